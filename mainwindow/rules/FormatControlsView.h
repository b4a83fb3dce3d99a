// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The main window's number-format controls: Check1 (fixed decimals),
// Digitchek (digit grouping) and Combo2 (the number of decimals). Setting
// them here never runs their handlers.

namespace ombrix {

class FormatControlsView {
public:
    virtual ~FormatControlsView() = default;
    virtual void SetFormatControlsEnabled(bool check1, bool digitchek, bool combo2) = 0;
    virtual void SetDecimalsEnabled(bool enabled) = 0;
    virtual bool PrecisionChecked() const = 0;
    virtual void SetPrecisionChecked(bool checked) = 0;
    virtual void SetDigitChecked(bool checked) = 0;
    virtual void SelectDecimals(int index) = 0;
    virtual int SelectedDecimals() const = 0;
};

} // namespace ombrix

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The main window's two value fields, their option buttons and the labels
// beside them, as the rules and the calculator see them.

#include "settings/ConversionLabels.h"

#include <string>

namespace ombrix {

class ValueFieldsView {
public:
    virtual ~ValueFieldsView() = default;
    // Fields: 1 is Text1, 2 is Text2.
    virtual std::string FieldText(int field) const = 0;
    virtual void SetFieldText(int field, const std::string& text) = 0;
    virtual void SetActiveOption(int field) = 0;
    // The field whose option button is selected: 2 for Option2, else 1.
    virtual int ActiveOption() const = 0;
    virtual void SetLabels(const PanelLabels& labels) = 0;
    // Marks the unit beside field 1 or 2 as holding a rounded result (the
    // field itself holds only the number); 0 marks neither. Labels set later
    // come unmarked.
    virtual void SetResultMark(int field) = 0;
};

} // namespace ombrix

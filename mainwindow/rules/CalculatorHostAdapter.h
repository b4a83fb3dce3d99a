// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The main window as the calculator sees it: its value fields and option
// buttons, the conversion its Enter runs, and the flags the two share.

#include "calculator/rules/CalculatorHost.h"
#include "mainwindow/rules/ConversionPanel.h"
#include "mainwindow/rules/ValueFieldsView.h"
#include "session/Session.h"

namespace ombrix {

class CalculatorHostAdapter : public CalculatorHost {
public:
    CalculatorHostAdapter(ValueFieldsView& view, ConversionPanel& panel, Session& session)
        : view_(view), panel_(panel), session_(session) {}

    std::string FieldText(int field) const override { return view_.FieldText(field); }
    void SetFieldText(int field, const std::string& text) override {
        view_.SetFieldText(field, text);
    }
    int SelectedField() const override { return view_.ActiveOption(); }
    bool ConvertField(int field) override {
        return panel_.ConvertField(field, ConversionPanel::WhenNothingConverted::KeepFields);
    }
    bool MainWindowEdited() const override { return session_.MainWindowEdited(); }
    void ClearMainWindowEdited() override { session_.SetMainWindowEdited(false); }
    void SetCalculatorOpen(bool open) override { session_.SetCalculatorOpen(open); }
    bool AlwaysOnTop() const override { return session_.AlwaysOnTop(); }

private:
    ValueFieldsView& view_;
    ConversionPanel& panel_;
    Session& session_;
};

} // namespace ombrix

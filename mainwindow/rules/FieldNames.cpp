// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "mainwindow/rules/FieldNames.h"

namespace ombrix {

namespace {

// Without surrounding blanks and a closing colon: a caption written as a
// label ("Amount:") reads wrongly in the middle of a name.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && (blank(text.back()) || text.back() == ':'))
        text.remove_suffix(1);
    return text;
}

std::string OptionName(std::string_view activeField, const std::string& field) {
    const std::string_view prefix = Trimmed(activeField);
    if (prefix.empty())
        return field;
    if (field.empty())
        return std::string(prefix);
    return std::string(prefix) + ": " + field;
}

} // namespace

std::string FieldAccessibleName(std::string_view caption, std::string_view unit) {
    caption = Trimmed(caption);
    unit = Trimmed(unit);
    if (unit.empty() || unit == caption)
        return std::string(caption);
    if (caption.empty())
        return std::string(unit);
    return std::string(caption) + ", " + std::string(unit);
}

FieldNames NameFields(const PanelLabels& labels, std::string_view activeField) {
    FieldNames names;
    // The caption above a field and the unit to its right; the symbol at
    // its left is a currency sign that says less than the unit.
    names.field1 = FieldAccessibleName(labels.label3, labels.label5);
    names.field2 = FieldAccessibleName(labels.label4, labels.label6);
    names.option1 = OptionName(activeField, names.field1);
    names.option2 = OptionName(activeField, names.field2);
    return names;
}

} // namespace ombrix

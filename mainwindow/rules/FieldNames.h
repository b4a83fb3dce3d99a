// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// What a screen reader calls the two value fields and their option buttons:
// the caption above a field and the unit beside it are separate labels, so
// the field's name joins them.

#include "settings/ConversionLabels.h"

#include <string>
#include <string_view>

namespace ombrix {

struct FieldNames {
    std::string field1;
    std::string field2;
    std::string option1;
    std::string option2;
};

// "Dutch guilders, NLG" from the caption "Dutch guilders" and the unit
// "NLG"; either alone when the other is empty or says the same.
std::string FieldAccessibleName(std::string_view caption, std::string_view unit);

// The fields as the labels show them now (they follow the switched sides),
// and each option button named "<activeField>: <field's name>".
FieldNames NameFields(const PanelLabels& labels, std::string_view activeField);

} // namespace ombrix

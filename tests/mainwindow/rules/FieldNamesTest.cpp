// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "mainwindow/rules/FieldNames.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

TEST(FieldNames, CaptionAndUnitMakeTheName) {
    const struct {
        const char* caption;
        const char* unit;
        const char* name;
    } cases[] = {
        {"Dutch guilders", "NLG", "Dutch guilders, NLG"},
        {"Amount:", "EUR", "Amount, EUR"},
        {"  Kilometres ", " km ", "Kilometres, km"},
        {"Text", "", "Text"},
        {"", "NLG", "NLG"},
        {"NLG", "NLG", "NLG"},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldAccessibleName(c.caption, c.unit), c.name) << c.caption << "|" << c.unit;
}

TEST(FieldNames, FieldsFollowTheirLabelsAndOptionsNameTheirField) {
    PanelLabels labels;
    labels.label1 = "\x83"; // the guilder sign left of the field is not read
    labels.label3 = "Dutch guilders";
    labels.label5 = "NLG";
    labels.label2 = "\x80";
    labels.label4 = "Euros";
    labels.label6 = "EUR";
    const FieldNames names = NameFields(labels, "Active field");
    EXPECT_EQ(names.field1, "Dutch guilders, NLG");
    EXPECT_EQ(names.field2, "Euros, EUR");
    EXPECT_EQ(names.option1, "Active field: Dutch guilders, NLG");
    EXPECT_EQ(names.option2, "Active field: Euros, EUR");

    // No prefix in the language file: the option is named as its field.
    EXPECT_EQ(NameFields(labels, "").option2, "Euros, EUR");
}

} // namespace
} // namespace ombrix

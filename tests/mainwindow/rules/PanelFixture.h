// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The conversion panel wired to scripted services.

#include "FakeMainWindowPorts.h"
#include "FakeRegistry.h"
#include "mainwindow/rules/ConversionPanel.h"

#include <gtest/gtest.h>

namespace ombrix::testing {

class PanelFixture : public ::testing::Test {
protected:
    // The fakes are declared above panel because members are built in declaration order and panel
    // is constructed from them.
    FakeConversion conversion;
    FakeCatalogue catalogue;
    FakeRegistry registry;
    Session session;
    FakeView view;
    FakeWindows windows;
    FakeTray tray;
    RecordingSink sink;
    MessageTexts texts;
    // Kept as a member so tests can compare against the same data folder that ProgramFolders
    // receives.
    std::string dataFolder = "/home/u/.local/share/Quavomat";
    ConversionPanel panel{{conversion, catalogue, registry, session, view, windows.dialogs,
                           windows.Tools(), tray, sink, texts,
                           platform::ProgramFolders{"/opt/quavomat", dataFolder}}};

    // Fills message texts 100 and 101 in the constructor body, which runs after panel is already
    // built but before any test body uses it.
    PanelFixture() {
        texts.Set(100, "Error");
        texts.Set(101, " cannot be read");
    }

    // Lists entries that all load, named after their files.
    void List(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // Each name becomes a catalogue entry with file "euro\\<name>", and the conversion
            // fake is keyed by that file plus ".nod"; for "DEM" that gives "euro\\DEM.nod", whose
            // first text is "Euro-DEM".
            const std::string file = std::string("euro\\") + name;
            catalogue.Add(name, file);
            conversion.files[file + ".nod"].texts = {
                std::string("Euro-") + name, "In", "Out", name, "EUR", "s3", "s4", ""};
        }
        // Reloading after the additions makes the panel's list show the new catalogue entries.
        panel.ReloadList();
    }
};

} // namespace ombrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Form1 on the offscreen platform, wired to scripted services.

#include "FakeMainWindowPorts.h"
#include "FakeRegistry.h"
#include "guikit/ImageButton.h"
#include "mainwindow/Form1.h"
#include "mainwindow/PanelSurface.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace ombrix::testing {

// An earlier start's options apply; the language file has nothing to change.
class NoSettings : public SettingsOps, public WindowLanguage {
public:
    // Creates nothing, so tests never touch the disk.
    void MakeDirPath(const std::string&) override {}
    // Returns "0" whatever it is given, and never runs any of the first-run steps.
    std::string ApplyStartupRule(const std::string&, const FirstRunWindowSteps&) override {
        return "0";
    }
    // Both report success without loading or applying any texts.
    bool LoadLanguage(const std::string&, std::int16_t) override { return true; }
    bool ApplyTexts(std::int16_t) override { return true; }
};

// The calculator the main window opens: the fake one, until a test puts a
// real one in its place.
class CalculatorSlot : public ToolWindow {
public:
    // Forwards every call to `target`, which starts as the fake calculator.
    explicit CalculatorSlot(ToolWindow& fake) : target(&fake) {}
    void Show() override { target->Show(); }
    void Hide() override { target->Hide(); }
    void SetTopmost(bool on) override { target->SetTopmost(on); }
    void SetEnabled(bool enabled) override { target->SetEnabled(enabled); }
    void ReloadTexts() override { target->ReloadTexts(); }
    // Public so that a test can point it at a real calculator. The window it points at must
    // outlive the form.
    ToolWindow* target;
};

// Members are built in declaration order, so every service exists before `form` is built, and
// members are destroyed in reverse order, so the form goes first.
class GuiFixture : public ::testing::Test {
protected:
    FakeRegistry registry;
    FakeConversion conversion;
    FakeCatalogue catalogue;
    NoSettings settings;
    MessageTexts texts;
    Session session;
    LinkTargets links;
    RecordingSink sink;
    FakeFileDialogs dialogs;
    FakeClipboard clipboard;
    FakeBeeper beeper;
    FakeShell shell;
    FakeStarter starter;
    FakeTray tray;
    FakeWindows windows;
    FakeChannel channel;
    // Declared after `windows`, so the fake calculator it points at already exists.
    CalculatorSlot calculatorSlot{windows.calculator};
    // `settings` is passed twice, once as each of its two bases. The wizard goes in directly, but
    // the calculator goes through the slot so that a test can change it later.
    std::unique_ptr<Form1> form = std::make_unique<Form1>(
        MainWindowServices{registry,
                           conversion,
                           catalogue,
                           settings,
                           settings,
                           texts,
                           session,
                           links,
                           sink,
                           dialogs,
                           clipboard,
                           beeper,
                           shell,
                           starter,
                           tray,
                           channel,
                           windows.dialogs,
                           ToolWindows{windows.wizard, calculatorSlot},
                           windows.unsaved,
                           platform::ProgramFolders{OMBRIX_DATA_DIR, OMBRIX_DATA_DIR},
                           OMBRIX_DATA_DIR "/ombrixgo /tray"});

    // The window's controls and menu items, found by their names as a user's
    // tools would find them.
    template <typename T> T* Child(const char* name) const {
        // findChild searches every level below the form by object name. It returns the first
        // match, so names are assumed to be unique.
        T* child = form->findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) {
            ADD_FAILURE() << "no control named " << name;
            // Stops the test run here, since the helpers below return the pointer and callers
            // dereference it without checking.
            std::abort(); // every caller would dereference it
        }
        return child;
    }
    QAction* Item(const char* name) const { return Child<QAction>(name); }
    QMenu* Menu(const char* name) const { return Child<QMenu>(name); }
    QLineEdit* Text1() const { return Child<QLineEdit>("Text1"); }
    QLineEdit* Text2() const { return Child<QLineEdit>("Text2"); }
    QComboBox* Combo1() const { return Child<QComboBox>("Combo1"); }
    QComboBox* Combo2() const { return Child<QComboBox>("Combo2"); }
    QCheckBox* Check1() const { return Child<QCheckBox>("Check1"); }
    QCheckBox* Digitchek() const { return Child<QCheckBox>("Digitchek"); }
    QRadioButton* Option1() const { return Child<QRadioButton>("Option1"); }
    QRadioButton* Option2() const { return Child<QRadioButton>("Option2"); }
    QLabel* Label1() const { return Child<QLabel>("Label1"); }
    QLabel* Label3() const { return Child<QLabel>("Label3"); }
    QLabel* Label7() const { return Child<QLabel>("Label7"); }
    ImageButton* Image1() const { return Child<ImageButton>("Image1"); }
    ImageButton* Image2() const { return Child<ImageButton>("Image2"); }
    ImageButton* Image3() const { return Child<ImageButton>("Image3"); }
    // The frames drawn around the image buttons.
    const std::vector<PanelSurface::Frame>& Frames() const {
        // Fails the same way as any other lookup when the surface is not found.
        return Child<PanelSurface>("surface")->Frames();
    }

    // Lists conversions that load, as the catalogue file would give them.
    void Catalogue(std::initializer_list<std::pair<const char*, bool>> entries) {
        // Clears only the catalogue's list. Conversion files from earlier calls stay in
        // conversion.files.
        catalogue.fileEntries.clear();
        for (auto [name, text] : entries) {
            // Example: {"DEM", true} gives the catalogue entry ("DEM", "euro\\DEM") and the
            // conversion key "euro\\DEM.nod", which has a change table.
            const std::string file = std::string("euro\\") + name;
            catalogue.fileEntries.emplace_back(name, file);
            // Keyed with ".nod" so that ReadConversionTitle, which appends it, finds the file.
            // LoadConversion finds it only when called with the extension included.
            auto& f = conversion.files[file + ".nod"];
            f.texts = {std::string("Conv ") + name, "Amount", "Euro", name, "EUR", "", "", ""};
            f.changeTable = text;
        }
    }
};

} // namespace ombrix::testing

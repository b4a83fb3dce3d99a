// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "wizard/rules/WizardRules.h"

#include "ChangeDefinition.h"
#include "FakeRegistry.h"
#include "FakeServices.h"
#include "RecordingSink.h"
#include "settings/SettingNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ombrix {
namespace {

// The four symbols of a definition, in their field order.
struct Symbols {
    const char* s1;
    const char* s2;
    const char* s3;
    const char* s4;
};

// Builds a new definition each time, so cases do not share state; it matches the wizard window's
// doubling conversion.
ConversionDefinition Doubling(Symbols symbols) {
    ConversionDefinition d;
    d.Name = "Doubling";
    d.Input1 = "first";
    d.Input2 = "second";
    d.Symbol1 = symbols.s1;
    d.Symbol2 = symbols.s2;
    d.Symbol3 = symbols.s3;
    d.Symbol4 = symbols.s4;
    d.ErrorText = "no amount";
    d.AppendMathStep("    * 2");
    return d;
}

// Records every call so tests can count how often the units were shown and read the latest status.
class FakeView : public WizardView {
public:
    void ShowStatus(WizardStatus s) override { statuses.push_back(s); }
    void ShowUnits(const UnitCaptions& c) override { units.push_back(c); }
    void CheckSymbolItem(bool checked) override { symbolChecked = checked; }
    void ApplyTopmostRule(bool on) override { topmost.push_back(on); }
    std::vector<WizardStatus> statuses;
    std::vector<UnitCaptions> units;
    std::vector<bool> topmost;
    bool symbolChecked = false;
};

// Public: the change cases below reach the fixture from their lambdas.
class WizardRulesTest : public ::testing::Test {
public:
    // Every test starts with the DM/EUR symbols. The fixture's engine uses "." as its decimal
    // separator.
    WizardRulesTest() { engine.UseDefinition(Doubling({"DM", "EUR", "", ""})); }

    // Presses OK and converts the whole table; false when OK converted nothing.
    bool PressOK() {
        // OK_Click returns null when there is nothing to convert. Otherwise the caller owns the
        // table, steps it until Step reports done, and must pass it to Converted before the status
        // changes.
        std::unique_ptr<ClipboardTable> table = rules.OK_Click();
        if (!table) {
            return false;
        }
        while (!table->Step(1000)) {
        }
        rules.Converted(*table);
        return true;
    }

    testing::RecordingSink sink;
    MessageGate gate{sink};
    MessageTexts texts;
    Engine engine{EngineServices{[] { return std::string("."); }, gate, texts, nullptr, {}}};
    Session session;
    FakeView view;
    testing::FakeRegistry registry;
    testing::FakeClipboard clipboard;
    // Declared last, so it is built after all the services it refers to and destroyed before them.
    WizardRules rules{WizardServices{session, engine, registry, clipboard, gate}, view};
};

// A third or fourth symbol replaces the first or second, and a missing second symbol falls back to
// the field caption "second". IdentifyingText follows option1 in every case.
TEST(WizardCaptions, SymbolsWrittenAfterFirstThenBeforeThenTheFieldCaptions) {
    struct Case {
        Symbols symbols;
        const char* option1;
        const char* option2;
        bool symbolsEnabled;
        const char* identifying;
    } cases[] = {
        {{"DM", "EUR", "", ""}, "DM", "EUR", true, "DM"},
        {{"DM", "EUR", "Mark", "Euro"}, "Mark", "Euro", true, "Mark"},
        // A second unit without symbols shows its field caption.
        {{"", "", "Mark", ""}, "Mark", "second", true, "Mark"},
        // Symbols of the second unit alone attach nothing: the captions stay.
        {{"", "EUR", "", "E"}, "first", "second", false, "first"},
        {{"", "", "", ""}, "first", "second", false, "first"},
    };
    for (const Case& c : cases) {
        const ConversionDefinition d = Doubling(c.symbols);
        const UnitCaptions captions = CaptionsFor(d);
        EXPECT_EQ(captions.option1, c.option1) << c.option1 << "|" << c.option2;
        EXPECT_EQ(captions.option2, c.option2) << c.option1 << "|" << c.option2;
        EXPECT_EQ(captions.symbolsEnabled, c.symbolsEnabled) << c.option1 << "|" << c.option2;
        EXPECT_EQ(IdentifyingText(d), c.identifying) << c.option1 << "|" << c.option2;
    }
}

// CanConvert is true only when the first entry holds something. An empty definition, or a first
// change or translation with an empty source, gives false.
TEST(WizardCanConvert, OnlyAConversionWhoseFirstEntryHoldsSomething) {
    struct Case {
        const char* name;
        std::function<void(ConversionDefinition&)> fill;
        bool canConvert;
    } cases[] = {
        {"nothing loaded", [](ConversionDefinition&) {}, false},
        {"a calculation", [](ConversionDefinition& d) { d.AppendMathStep("    * 2"); }, true},
        {"a change table", [](ConversionDefinition& d) { d.AppendChange("020", "0420"); }, true},
        {"a translation", [](ConversionDefinition& d) { d.AppendTranslation("Ja", "Yes"); }, true},
        {"an empty first change", [](ConversionDefinition& d) { d.AppendChange("", "x"); }, false},
        {"an empty first translation",
         [](ConversionDefinition& d) { d.AppendTranslation("", "x"); }, false},
    };
    for (const Case& c : cases) {
        ConversionDefinition d;
        c.fill(d);
        EXPECT_EQ(CanConvert(d), c.canConvert) << c.name;
    }
}

// Load reads the setting: the user value wins, an empty one falls back to the machine-wide value,
// and both empty writes "0" for the user.
TEST_F(WizardRulesTest, TheSymbolSettingIsPerUserThenMachineWideElseWrittenOff) {
    struct Case {
        const char* user;
        const char* machine;
        bool checked;
        const char* userAfter;
    } cases[] = {
        {"1", "", true, "1"},
        {"", "1", true, ""},
        {"0", "1", false, "0"},
        {"", "", false, "0"},
    };
    for (const Case& c : cases) {
        registry.values.clear();
        registry.Set(Hive::CurrentUser, SymbolSetting, c.user);
        registry.Set(Hive::LocalMachine, SymbolSetting, c.machine);
        rules.Load();
        EXPECT_EQ(view.symbolChecked, c.checked) << c.user << "|" << c.machine;
        EXPECT_EQ(registry.Get(SymbolSetting), c.userAfter) << c.user << "|" << c.machine;
        // A click toggles the item and writes the user's setting at once.
        rules.symbool_Click();
        EXPECT_EQ(view.symbolChecked, !c.checked);
        EXPECT_EQ(registry.Get(SymbolSetting), c.checked ? "0" : "1");
    }
}

// Option2_Click before Load has no lasting effect, since Load starts forward. Load applies the
// topmost rule once with the session's value and shows the units once; Unload marks the wizard
// closed.
TEST_F(WizardRulesTest, LoadMarksTheWizardOpenAndShowsTheUnitsUnderTheTopmostRule) {
    session.SetAlwaysOnTop(true);
    rules.Option2_Click();
    rules.Load();
    EXPECT_TRUE(session.WizardOpen());
    EXPECT_EQ(view.topmost, std::vector<bool>{true});
    ASSERT_EQ(view.units.size(), 1u);
    EXPECT_EQ(view.units[0].option1, "DM");
    EXPECT_TRUE(rules.OptionAlg()) << "a new window starts forward";
    EXPECT_EQ(rules.Status(), WizardStatus::Start);
    rules.Unload();
    EXPECT_FALSE(session.WizardOpen());
}

TEST_F(WizardRulesTest, OKConvertsInTheChosenDirectionWithSymbolsOnlyWhereTheyAttach) {
    struct Case {
        Symbols symbols;
        const char* symbool;
        bool reverse;
        const char* expected;
    } cases[] = {
        {{"DM", "EUR", "", ""}, "0", false, "20\r\n"},
        {{"DM", "EUR", "", ""}, "1", false, "EUR 20\r\n"},
        {{"DM", "EUR", "", ""}, "1", true, "DM 5\r\n"},
        {{"", "EUR", "DM", "E"}, "1", true, "5 DM\r\n"},
        // No symbol for the first unit: the setting is on, but nothing attaches.
        {{"", "EUR", "", "E"}, "1", false, "20\r\n"},
    };
    for (const Case& c : cases) {
        engine.UseDefinition(Doubling(c.symbols));
        registry.Set(Hive::CurrentUser, SymbolSetting, c.symbool);
        clipboard.text = "10\r\n";
        rules.Load();
        if (c.reverse) {
            rules.Option2_Click();
        }
        ASSERT_TRUE(PressOK()) << c.expected;
        EXPECT_EQ(clipboard.text, c.expected);
        EXPECT_EQ(rules.Status(), WizardStatus::Converted) << c.expected;
        EXPECT_EQ(view.statuses.back(), WizardStatus::Converted) << c.expected;
    }
    EXPECT_TRUE(sink.messages.empty());
}

// Neither case converts anything. The view never receives a status at all, so view.statuses stays
// empty.
TEST_F(WizardRulesTest, NothingToConvertLeavesClipboardAndStatusAlone) {
    struct Case {
        const char* name;
        const char* clipboard;
        bool loaded;
    } cases[] = {
        {"empty clipboard", "", true},
        {"a conversion whose file failed to load", "10\r\n", false},
    };
    for (const Case& c : cases) {
        if (!c.loaded) {
            engine.UseDefinition(ConversionDefinition());
        }
        clipboard.text = c.clipboard;
        rules.Load();
        EXPECT_FALSE(PressOK()) << c.name;
        EXPECT_EQ(clipboard.text, c.clipboard) << c.name;
        EXPECT_EQ(rules.Status(), WizardStatus::Start) << c.name;
    }
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_TRUE(sink.messages.empty());
}

// unitsShown is a count taken before the change. Only a new conversion relabels the buttons, and a
// second tick adds nothing, since each change is noticed once.
TEST_F(WizardRulesTest, AConvertedTableTurnsNotConvertedAtTheNextTickAfterAChangeOnly) {
    struct Case {
        const char* change;
        std::function<void(WizardRulesTest&)> apply;
        bool notConverted;
        bool relabelled;
    } cases[] = {
        {"nothing", [](WizardRulesTest&) {}, false, false},
        {"clipboard", [](WizardRulesTest& t) { t.clipboard.text = "copied"; }, true, false},
        {"direction", [](WizardRulesTest& t) { t.rules.Option2_Click(); }, true, false},
        {"direction and back",
         [](WizardRulesTest& t) {
             t.rules.Option2_Click();
             t.rules.Option1_Click();
         },
         false, false},
        {"conversion",
         [](WizardRulesTest& t) {
             t.engine.UseDefinition(Doubling({"FRF", "EUR", "", ""}));
         },
         true, true},
        // Two conversions may share their units; the name tells them apart.
        {"conversion of the same units",
         [](WizardRulesTest& t) {
             testing::ChangeDefinition(t.engine,
                                       [](ConversionDefinition& d) { d.Name = "Tripling"; });
         },
         true, true},
    };
    for (const Case& c : cases) {
        engine.UseDefinition(Doubling({"DM", "EUR", "Mark", "Euro"}));
        clipboard.text = "10\r\n";
        rules.Load();
        rules.Timer1_Timer();
        EXPECT_EQ(rules.Status(), WizardStatus::NotConverted) << "a table not yet converted";
        ASSERT_TRUE(PressOK());
        rules.Timer1_Timer();
        EXPECT_EQ(rules.Status(), WizardStatus::Converted) << c.change;
        const std::size_t unitsShown = view.units.size();
        c.apply(*this);
        rules.Timer1_Timer();
        EXPECT_EQ(rules.Status(),
                  c.notConverted ? WizardStatus::NotConverted : WizardStatus::Converted)
            << c.change;
        EXPECT_EQ(view.units.size(), unitsShown + (c.relabelled ? 1 : 0)) << c.change;
        // A change is noticed once: the next tick finds nothing new.
        rules.Timer1_Timer();
        EXPECT_EQ(view.units.size(), unitsShown + (c.relabelled ? 1 : 0)) << c.change;
    }
    // The last case only renamed the conversion, so option1 still reads "Mark".
    EXPECT_EQ(view.units.back().option1, "Mark");
}

// Trace: with no change, the second OK returns false and reports AlreadyConverted. A new clipboard
// of 3 converts to 6, and reverse turns 20 back into 10. ClipboardConverted is true in every case.
TEST_F(WizardRulesTest, OKOnAConvertedClipboardConvertsNothingAndSaysSo) {
    struct Case {
        const char* change;
        std::function<void(WizardRulesTest&)> apply;
        const char* clipboardAfterOK;
    } cases[] = {
        {"nothing", [](WizardRulesTest&) {}, "20\r\n"},
        // Not yet seen by a timer tick when OK is pressed.
        {"clipboard", [](WizardRulesTest& t) { t.clipboard.text = "3\r\n"; }, "6\r\n"},
        {"direction", [](WizardRulesTest& t) { t.rules.Option2_Click(); }, "10\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        clipboard.text = "10\r\n";
        rules.Load();
        ASSERT_TRUE(PressOK());
        c.apply(*this);
        const bool converted = PressOK();
        // Only the "nothing" case leaves nothing to convert.
        EXPECT_EQ(converted, std::string(c.change) != "nothing");
        EXPECT_EQ(clipboard.text, c.clipboardAfterOK);
        EXPECT_EQ(rules.Status(),
                  converted ? WizardStatus::Converted : WizardStatus::AlreadyConverted);
        EXPECT_EQ(view.statuses.back(), rules.Status());
        EXPECT_TRUE(rules.ClipboardConverted());
        rules.Unload();
    }
}

// Another program's text is never this conversion's table, so the status
// turns without reading it: an owner that never answers cannot freeze the
// windows, whether the desktop tells of the change or the timer looks.
TEST_F(WizardRulesTest, AnotherProgramsClipboardIsNotConvertedWithoutBeingRead) {
    // `own` and `answers` describe the fake clipboard's owner. When another program owns the
    // clipboard and never answers, the status must still turn NotConverted without reading the
    // text.
    for (const bool notifies : {true, false}) {
        SCOPED_TRACE(notifies ? "told of changes" : "polling");
        clipboard.notifies = notifies;
        clipboard.own = true;
        clipboard.answers = true;
        clipboard.text = "10\r\n";
        rules.Load();
        ASSERT_TRUE(PressOK());
        EXPECT_EQ(rules.Status(), WizardStatus::Converted);
        clipboard.own = false;
        clipboard.answers = false;
        clipboard.Change("whatever the frozen program holds");
        // When the clipboard does not notify, a timer tick is needed to notice the change.
        if (!notifies) {
            rules.Timer1_Timer();
        }
        EXPECT_EQ(rules.Status(), WizardStatus::NotConverted);
        rules.Unload();
    }
}

// Two unit entries: one from Load and one from the tick that noticed FRF. The topmost rule is
// applied again along with the new units.
TEST_F(WizardRulesTest, ANewConversionRelabelsTheDirectionButtons) {
    rules.Load();
    engine.UseDefinition(Doubling({"FRF", "EUR", "", ""}));
    rules.Timer1_Timer();
    ASSERT_EQ(view.units.size(), 2u);
    EXPECT_EQ(view.units[1].option1, "FRF");
    EXPECT_EQ(view.units[1].option2, "EUR");
    EXPECT_EQ(view.topmost.size(), 2u) << "the units are set up with the topmost rule";
}

} // namespace
} // namespace ombrix

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "PanelFixture.h"

#include "CaseName.h"

#include "mainwindow/rules/Knipname.h"

namespace ombrix::testing {
namespace {

// One scenario for an entry whose conversion file does not load: the default index set before
// selecting, the index made to fail, and the list, default index and view selection expected once
// that entry is removed and a neighbour loaded.
struct RemovalCase {
    const char* what;
    int defaultIndex;
    int failing;
    std::vector<std::string> remaining;
    int newDefault;
    int selected; // the entry loaded instead
};

// Runs the same removal check once for each RemovalCase given below.
class FailedEntryTest : public PanelFixture, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(FailedEntryTest, EntryIsRemovedAndNeighbourLoaded) {
    const RemovalCase& c = GetParam();
    // Four entries whose files, per the fixture, end in ".nod" after the stored path, so the key
    // erased below is catalogue.files[i] + ".nod".
    List({"ATS", "BEF", "DEM", "ESP"});
    catalogue.defaultIndex = static_cast<std::int16_t>(c.defaultIndex);
    // Erasing the file before selecting makes the load of that one entry fail while its neighbours
    // still load.
    conversion.files.erase(catalogue.files[static_cast<std::size_t>(c.failing)] + ".nod");

    // SelectEntry still reports success because a neighbour loaded in place of the removed entry.
    EXPECT_TRUE(panel.SelectEntry(static_cast<std::int16_t>(c.failing)));

    EXPECT_EQ(catalogue.names, c.remaining);
    EXPECT_EQ(view.items, c.remaining);
    EXPECT_EQ(catalogue.defaultIndex, c.newDefault);
    // The removal is written to the catalogue exactly once, with the shortened list and the moved
    // default.
    ASSERT_EQ(catalogue.saves.size(), 1u);
    EXPECT_EQ(catalogue.saves[0].names, c.remaining);
    EXPECT_EQ(catalogue.saves[0].defaultIndex, c.newDefault);
    EXPECT_EQ(view.selection, c.selected);
    // catalogue.files has already shrunk, so indexing it with the expected selection names the
    // neighbour's file, which must be the last one loaded.
    EXPECT_EQ(conversion.loads.back(),
              catalogue.files[static_cast<std::size_t>(c.selected)] + ".nod");
    EXPECT_EQ(session.Title(), "Euro-" + c.remaining[static_cast<std::size_t>(c.selected)]);
    // A removal that ends with a loaded neighbour opens no options dialog.
    EXPECT_EQ(windows.dialogs.options, 0);
}

// Trace of "middle, mark after it": DEM at 2 fails, ESP moves from 3 to 2 so the default becomes
// 2, and BEF at 1 loads; a removed first or last entry leaves index 0 selected, and a default at
// or after the removed index moves down by one, except at 0.
INSTANTIATE_TEST_SUITE_P(
    Panel, FailedEntryTest,
    ::testing::Values(RemovalCase{"middle, mark after it", 3, 2, {"ATS", "BEF", "ESP"}, 2, 1},
                      RemovalCase{"middle, mark before it", 0, 2, {"ATS", "BEF", "ESP"}, 0, 1},
                      RemovalCase{"marked middle entry", 2, 2, {"ATS", "BEF", "ESP"}, 1, 1},
                      RemovalCase{"marked first entry", 0, 0, {"BEF", "DEM", "ESP"}, 0, 0},
                      RemovalCase{"marked last entry", 3, 3, {"ATS", "BEF", "DEM"}, 2, 0},
                      RemovalCase{"last entry, mark before", 1, 3, {"ATS", "BEF", "DEM"}, 1, 0}),
    [](const auto& testCase) { return CaseName(testCase.param.what); });

// Selecting DEM fails, DEM is removed, and then BEF, the neighbour tried next, fails too; the
// panel stops there instead of removing BEF as well, so the call returns false.
TEST_F(PanelFixture, AFailingNeighbourStopsTheRemovals) {
    // Two entries in a row that do not load: their files are missing, as in a
    // damaged installation. One is removed, the rest stay, and one message
    // names the folder.
    List({"ATS", "BEF", "DEM", "ESP"});
    // Keys here are written out with the "euro\" folder that the fixture's stored paths use.
    conversion.files.erase("euro\\BEF.nod");
    conversion.files.erase("euro\\DEM.nod");
    EXPECT_FALSE(panel.SelectEntry(2));
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "BEF", "ESP"}));
    EXPECT_EQ(catalogue.names, view.items);
    ASSERT_EQ(catalogue.saves.size(), 1u);
    // One copy of the catalogue is recorded, at save count 0, so it was taken before the first
    // save of the run.
    EXPECT_EQ(catalogue.copiesBeforeSave, std::vector<std::size_t>{0}); // kept before the save
    ASSERT_EQ(sink.messages.size(), 1u);
    // The message names the folder of the failing files, not each entry, and says the list is left
    // as it is.
    EXPECT_EQ(sink.messages[0].text,
              "The conversion files in /opt/quavomat/euro could not be read. The list "
              "keeps its entries; once the files are back, they load again.");
    // With no loadable neighbour the options dialog is opened once.
    EXPECT_EQ(windows.dialogs.options, 1);
}

// Two separate removals in one run write two saves, but the catalogue is copied aside only once,
// before the first.
TEST_F(PanelFixture, CatalogueIsKeptAsideOnceARunBeforeItsFirstRemoval) {
    List({"ATS", "BEF", "DEM", "ESP"});
    conversion.files.erase("euro\\BEF.nod");
    conversion.files.erase("euro\\ESP.nod");
    // BEF at 1 fails, so it is removed and the entry before it, ATS, loads.
    EXPECT_TRUE(panel.SelectEntry(1)); // BEF goes, ATS loads
    // After the first removal the list is ATS, DEM, ESP, so index 2 is ESP; it fails and DEM
    // loads.
    EXPECT_TRUE(panel.SelectEntry(2)); // ESP goes, DEM loads
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "DEM"}));
    EXPECT_EQ(catalogue.saves.size(), 2u);
    EXPECT_EQ(catalogue.copiesBeforeSave, std::vector<std::size_t>{0});
    // Each removal found a neighbour that loaded, so no message is shown.
    EXPECT_TRUE(sink.messages.empty());
}

// With the only entry failing there is no neighbour: the list empties, the window hides, options
// open and the empty list is still saved.
TEST_F(PanelFixture, LastFailingEntryHidesWindowAndOpensOptions) {
    List({"ATS"});
    view.visible = true;
    // Clearing every file makes the single entry fail.
    conversion.files.clear();
    EXPECT_FALSE(panel.SelectEntry(0));
    EXPECT_TRUE(view.items.empty());
    EXPECT_EQ(catalogue.Count(), 0);
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(windows.dialogs.options, 1);
    ASSERT_EQ(catalogue.saves.size(), 1u);
    EXPECT_TRUE(catalogue.saves[0].names.empty());
}

// Selecting an entry raises ConversionChanged, stores the title under "Name" and fills the six
// field labels from the loaded conversion.
TEST_F(PanelFixture, SelectionAnnouncesTheConversionStoresItsNameAndSetsLabels) {
    List({"ATS", "DEM"});
    std::vector<std::string> heard;
    // The handler reads the title while the event is being delivered, which shows the title is
    // already set when listeners run.
    const Session::Subscription news = session.Listen([&](SessionEvent event) {
        if (event == SessionEvent::ConversionChanged) {
            heard.push_back(session.Title());
        }
    });
    // Before any conversion loads, the title is the program's own.
    EXPECT_EQ(session.Title(), Session::ProgramTitle) << "nothing loaded yet";
    panel.SelectEntry(1);
    EXPECT_EQ(heard, std::vector<std::string>{"Euro-DEM"});
    EXPECT_EQ(session.Conversion().symbol1, "DEM");
    EXPECT_EQ(registry.Get("Name"), "Euro-DEM");
    // Order is the two unit symbols, the two field captions, then the two further labels; the
    // switched case swaps each pair.
    EXPECT_EQ(view.labels, (PanelLabels{"DEM", "EUR", "In", "Out", "s3", "s4"}));
}

// The intro dialog shows only when the intro option is on and the loaded file has a non-empty
// intro text.
TEST_F(PanelFixture, IntroShownOnlyWhenEnabledAndPresent) {
    struct Case {
        bool enabled;
        std::string intro;
        int shown;
    };
    // Trace: enabled with "Hello" shows it once; disabled with "Hello", or enabled with an empty
    // text, shows nothing.
    for (const Case& c : {Case{true, "Hello", 1}, Case{false, "Hello", 0}, Case{true, "", 0}}) {
        // The counter is reset per case because the fixture is shared across the loop.
        windows.dialogs.intro = 0;
        // The file key "x.nod" matches the stored path "x" set just below plus the ".nod" ending.
        conversion.files["x.nod"].texts.intro = c.intro;
        catalogue.names = {"X"};
        catalogue.files = {"x"};
        session.SetIntroEnabled(c.enabled);
        panel.SelectEntry(0);
        EXPECT_EQ(windows.dialogs.intro, c.shown) << c.enabled << " " << c.intro;
    }
}

// RefreshFromCatalogue rereads the catalogue, selects the entry it marks as default and loads it,
// labels included.
TEST_F(PanelFixture, RefreshRereadsTheCatalogueAndShowsTheEntryItSelects) {
    struct Case {
        const char* what;
        bool switchSides;
        bool selectedLoads;
        std::vector<std::string> items;
        std::string caption;
        PanelLabels labels;
    };
    const std::vector<Case> cases{
        {"fields in place",
         false,
         true,
         {"ATS", "DEM"},
         "Euro-DEM",
         {"DEM", "EUR", "In", "Out", "s3", "s4"}},
        {"fields switched",
         true,
         true,
         {"ATS", "DEM"},
         "Euro-DEM",
         {"EUR", "DEM", "Out", "In", "s4", "s3"}},
        {"selected entry fails",
         false,
         false,
         {"ATS"},
         "Euro-ATS",
         {"ATS", "EUR", "In", "Out", "s3", "s4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The catalogue and files are reset per case so the reads and removals of an earlier case
        // do not carry over.
        catalogue = {};
        conversion.files.clear();
        List({"ATS", "DEM"});
        // fileEntries is what the reread returns; fileDefault 1 marks DEM.
        catalogue.fileEntries = {{"ATS", "euro\\ATS"}, {"DEM", "euro\\DEM"}};
        catalogue.fileDefault = 1;
        if (!c.selectedLoads) {
            // With DEM's file gone the refresh removes DEM and ATS loads instead, hence a one-item
            // list titled Euro-ATS.
            conversion.files.erase("euro\\DEM.nod");
        }
        session.SetSwitchSides(c.switchSides);
        // The view selection is set to ATS first; the refreshed selection follows the catalogue's
        // default, not this value.
        view.selection = 0;

        panel.RefreshFromCatalogue();
        // Exactly one read of kind CatalogueRefresh, with argument 0, is expected.
        EXPECT_EQ(catalogue.reads,
                  (std::vector<std::pair<CatalogueRead, std::int16_t>>{{CatalogueRefresh, 0}}));
        EXPECT_EQ(view.items, c.items);
        EXPECT_EQ(session.Title(), c.caption);
        EXPECT_EQ(registry.Get("Name"), c.caption);
        EXPECT_EQ(view.labels, c.labels);
    }
}

// No fileEntries are set, so the reread yields no entries: the list empties, nothing loads and no
// "Name" is stored.
TEST_F(PanelFixture, RefreshOfAnEmptyCatalogueLoadsNothing) {
    List({"ATS"});
    panel.RefreshFromCatalogue();
    EXPECT_TRUE(view.items.empty());
    EXPECT_TRUE(conversion.loads.empty());
    EXPECT_FALSE(registry.Has("Name"));
}

// A conversion with changeTable set disables the precision, grouping and decimals controls;
// decimals are enabled only when precision is on.
TEST_F(PanelFixture, TextConversionDisablesNumberFormatControls) {
    List({"ATS", "TXT"});
    conversion.files["euro\\TXT.nod"].changeTable = true;
    struct Step {
        int entry;
        bool precision;
        bool check1, digit, combo2;
    };
    // Trace: the text entry with precision on gives all three disabled; ATS with precision on
    // gives all enabled; ATS with precision off keeps check1 and digit but disables combo2.
    for (const Step& s : {Step{1, true, false, false, false}, Step{0, true, true, true, true},
                          Step{1, false, false, false, false}, Step{0, false, true, true, false}}) {
        session.SetPrecisionOn(s.precision);
        panel.SelectEntry(static_cast<std::int16_t>(s.entry));
        EXPECT_EQ(view.check1Enabled, s.check1) << s.entry << s.precision;
        EXPECT_EQ(view.digitEnabled, s.digit) << s.entry << s.precision;
        EXPECT_EQ(view.combo2Enabled, s.combo2) << s.entry << s.precision;
    }
}

// Which field Enter was pressed in, whether the sides are switched, and the direction the
// conversion is expected to run.
struct EnterCase {
    int field;
    bool swapped;
    bool forward;
};

// Runs the Enter conversion check once for each EnterCase given below.
class EnterTest : public PanelFixture, public ::testing::WithParamInterface<EnterCase> {};

// Direction is forward for field 1 in place and for field 2 when switched, so switching the sides
// reverses the direction of each field.
TEST_P(EnterTest, ConvertsIntoTheOtherFieldInTheFieldsDirection) {
    const EnterCase& c = GetParam();
    session.SetSwitchSides(c.swapped);
    view.text1 = "10";
    view.text2 = "20";
    conversion.result = "4,54";
    // Converting one field evaluates its own text and writes the result into the other field,
    // leaving the typed text untouched.
    panel.ConvertField(c.field);
    ASSERT_EQ(conversion.evaluations.size(), 1u);
    EXPECT_EQ(conversion.evaluations[0].first, c.field == 1 ? "10" : "20");
    EXPECT_EQ(conversion.evaluations[0].second, c.forward);
    EXPECT_EQ(c.field == 1 ? view.text2 : view.text1, "4,54");
    EXPECT_EQ(c.field == 1 ? view.text1 : view.text2, c.field == 1 ? "10" : "20");
    // Digit grouping is cleared once per conversion.
    EXPECT_EQ(conversion.groupingCleared, 1);
}

// Case names are built from the field number and the switch state, for example "Field1InPlace".
INSTANTIATE_TEST_SUITE_P(Panel, EnterTest,
                         ::testing::Values(EnterCase{1, false, true}, EnterCase{2, false, false},
                                           EnterCase{1, true, false}, EnterCase{2, true, true}),
                         [](const auto& testCase) {
                             const EnterCase& c = testCase.param;
                             return "Field" + std::to_string(c.field) +
                                    (c.swapped ? "Swapped" : "InPlace");
                         });

// At most one leading blank is taken off the result, and the typed field is re-formatted only when
// a format is current and a result came back.
TEST_F(PanelFixture, ResultLosesOneLeadingSpaceAndTypedFieldIsReformatted) {
    struct Case {
        std::string result;
        bool format;
        std::string other;
        std::string typed;
    };
    // Trace: " 12,00" becomes "12,00" while "  7" becomes " 7"; with a format the typed "5" reads
    // "[5]", but an empty result leaves it "5".
    for (const Case& c : {Case{" 12,00", false, "12,00", "5"}, Case{"  7", false, " 7", "5"},
                          Case{" 12,00", true, "12,00", "[5]"}, Case{"", true, "", "5"}}) {
        view.text1 = "5";
        conversion.result = c.result;
        conversion.currentFormat = c.format;
        panel.ConvertField(1);
        EXPECT_EQ(view.text2, c.other) << c.result;
        EXPECT_EQ(view.text1, c.typed) << c.result;
    }
}

// Blanks and tabs at either end are trimmed before evaluation; blanks inside the value are kept.
TEST_F(PanelFixture, BlanksAroundTheValueAreDroppedBeforeConverting) {
    for (const char* typed : {"100", " 100", "100 ", "  100  ", "\t100\t", " 1 00 "}) {
        conversion.evaluations.clear();
        view.text1 = typed;
        conversion.result = "45,38";
        conversion.currentFormat = true;
        panel.ConvertField(1);
        ASSERT_EQ(conversion.evaluations.size(), 1u);
        // Only " 1 00 " keeps an inner blank, giving "1 00"; every other input trims to "100".
        const std::string inner = std::string(typed) == " 1 00 " ? "1 00" : "100";
        EXPECT_EQ(conversion.evaluations[0].first, inner) << typed;
        // The brackets show the typed field was re-formatted from the trimmed text.
        EXPECT_EQ(view.text1, "[" + inner + "]") << typed; // re-formatted from the same text
    }
}

// A field that is empty or holds only blanks is not evaluated; the caller's choice decides whether
// the other field is emptied or kept.
TEST_F(PanelFixture, AnEmptyFieldConvertsToAnEmptyFieldWithoutAsking) {
    using Nothing = ConversionPanel::WhenNothingConverted;
    const struct {
        const char* typed;
        Nothing nothing;
        const char* other;
    } cases[] = {{"", Nothing::EmptyOtherField, ""},
                 {" \t ", Nothing::EmptyOtherField, ""},
                 {"", Nothing::KeepFields, "45,38"}};
    for (const auto& c : cases) {
        view.text1 = c.typed;
        view.text2 = "45,38";
        view.menu[MenuItem::AlwaysOnTop] = true;
        view.topmostCalls.clear();
        // ConvertField returns false when there was nothing to convert.
        EXPECT_FALSE(panel.ConvertField(1, c.nothing));
        EXPECT_TRUE(conversion.evaluations.empty()) << "nothing to evaluate, so no error box";
        EXPECT_EQ(view.text2, c.other);
        EXPECT_EQ(view.text1, c.typed);
        // Always-on-top is on, yet nothing toggles it, because no conversion runs.
        EXPECT_TRUE(view.topmostCalls.empty());
    }
}

// Selecting another conversion converts the text last typed again, in that field's direction,
// without an error box.
TEST_F(PanelFixture, ChangingTheConversionConvertsTheTypedFieldAgain) {
    List({"NLG", "TMP"});
    panel.SelectEntry(0);
    // With nothing typed yet, a selection evaluates nothing.
    EXPECT_TRUE(conversion.evaluations.empty()) << "nothing was typed yet";

    view.text1 = "1000";
    conversion.result = "453,78";
    panel.ConvertField(1);
    conversion.result = " 1832,00";
    // The new conversion's result " 1832,00" loses its leading blank in the other field.
    panel.SelectEntry(1);
    ASSERT_EQ(conversion.evaluations.size(), 2u);
    EXPECT_EQ(conversion.evaluations[1], (std::pair<std::string, bool>{"1000", true}));
    // The re-conversion goes through the quiet path, counted once.
    EXPECT_EQ(conversion.quietEvaluations, 1) << "no error box for a value the user did not send";
    EXPECT_EQ(view.text2, "1832,00");
    EXPECT_EQ(view.text1, "1000");

    // A value the new conversion does not read leaves no stale result.
    conversion.result = "";
    // An empty result from the new conversion empties the other field instead of leaving the old
    // number.
    panel.SelectEntry(0);
    EXPECT_EQ(view.text2, "");
    EXPECT_EQ(view.text1, "1000");

    // The field last typed into is the one converted, in its direction; it
    // moves with its text when the fields are switched.
    view.text2 = "7";
    // FieldEdited marks field 2 as the last typed, so the next re-conversion evaluates "7"
    // backward.
    panel.FieldEdited(2);
    conversion.result = "3,18";
    panel.SelectEntry(1);
    EXPECT_EQ(conversion.evaluations.back(), (std::pair<std::string, bool>{"7", false}));
    EXPECT_EQ(view.text1, "3,18");
    // Switching moves the texts, so "7" is now in field 1; with the sides switched field 1
    // converts backward, so the evaluation is again "7", backward.
    panel.Switchclick();
    panel.SelectEntry(0);
    EXPECT_EQ(conversion.evaluations.back(), (std::pair<std::string, bool>{"7", false}));
    EXPECT_EQ(view.text1, "7");
    EXPECT_EQ(view.text2, "3,18");
}

// Converting leaves the always-on-top band and returns to it, in that order.
TEST_F(PanelFixture, AlwaysOnTopIsLeftWhileConverting) {
    view.menu[MenuItem::AlwaysOnTop] = true;
    view.text1 = "5";
    panel.ConvertField(1);
    EXPECT_EQ(view.topmostCalls, (std::vector<bool>{false, true}));
}

// Each switch stores its state under "Switch" and swaps both texts and each pair of labels, so two
// switches give back the start.
TEST_F(PanelFixture, SwapTwiceRestoresTextsAndLabels) {
    List({"DEM"});
    panel.SelectEntry(0);
    view.text1 = "1";
    view.text2 = "0,51";
    const PanelLabels before = view.labels;

    panel.Switchclick();
    EXPECT_TRUE(session.SwitchSides());
    // The switch state is stored as "1" or "0".
    EXPECT_EQ(registry.Get("Switch"), "1");
    EXPECT_EQ(view.text1, "0,51");
    EXPECT_EQ(view.labels, (PanelLabels{"EUR", "DEM", "Out", "In", "s4", "s3"}));

    panel.Switchclick();
    EXPECT_FALSE(session.SwitchSides());
    EXPECT_EQ(registry.Get("Switch"), "0");
    EXPECT_EQ(view.text1, "1");
    EXPECT_EQ(view.text2, "0,51");
    EXPECT_EQ(view.labels, before);
}

// An inexact result marks the field holding it (1 or 2); the mark follows that field when the
// sides switch.
TEST_F(PanelFixture, ARoundedResultIsMarkedBesideTheFieldThatHoldsIt) {
    List({"DEM"});
    panel.SelectEntry(0);
    view.text1 = "1";
    view.text2 = "1";
    conversion.exact = false;
    panel.ConvertField(1);
    // Converting field 1 puts the result in field 2, so the mark is 2.
    EXPECT_EQ(view.resultMark, 2);
    EXPECT_EQ(view.text2, "1,00") << "the field holds only the number";
    panel.Switchclick();
    // After the switch the result text sits in field 1, and so does the mark.
    EXPECT_EQ(view.resultMark, 1) << "the mark moves with the result";
    panel.Switchclick();
    // Converting field 2 puts its result in field 1, so the mark is 1.
    panel.ConvertField(2);
    EXPECT_EQ(view.resultMark, 1);

    const struct {
        std::optional<bool> exact;
        std::string result;
    } unmarked[] = {{true, "1,00"}, {std::nullopt, "1,00"}, {false, ""}};
    for (const auto& c : unmarked) {
        // Each case first sets a mark with an inexact conversion, so the check shows the next
        // conversion clears it.
        conversion.exact = false;
        conversion.result = "1,00";
        panel.ConvertField(1);
        conversion.exact = c.exact;
        conversion.result = c.result;
        panel.ConvertField(1);
        EXPECT_EQ(view.resultMark, 0) << c.result;
    }
    conversion.exact = false;
    conversion.result = "1,00";
    panel.ConvertField(1);
    conversion.exact = true;
    // A new selection clears the mark even though the previous result was inexact.
    panel.SelectEntry(0); // another conversion: fresh labels, its own result unmarked
    EXPECT_EQ(view.resultMark, 0);
    panel.Switchclick();
    EXPECT_EQ(view.resultMark, 0);
}

// Precision off disables the decimals box and sets decimalPlaces to -1; decimals chosen then are
// neither stored nor applied.
TEST_F(PanelFixture, PrecisionOffDisablesDecimalsAndDecimalsStoreNothing) {
    view.decimals = 4;
    view.precision = true;
    // Turning precision on applies the decimals shown in the view, here 4, and stores "1".
    panel.Check1_Click(true);
    EXPECT_TRUE(view.combo2Enabled);
    EXPECT_EQ(conversion.decimalPlaces, 4);
    EXPECT_EQ(registry.Get("precision"), "1");

    view.precision = false;
    panel.Check1_Click(false);
    EXPECT_FALSE(view.combo2Enabled);
    EXPECT_FALSE(session.PrecisionOn());
    EXPECT_EQ(conversion.decimalPlaces, -1);
    EXPECT_EQ(registry.Get("precision"), "0");

    // With the checkbox off the choice of 7 decimals is ignored.
    panel.Combo2_Click(7);
    EXPECT_FALSE(registry.Has("decnum"));
    EXPECT_EQ(conversion.decimalPlaces, -1);

    // Only the view's checkbox is set back, with no Check1_Click, so Combo2_Click goes by the
    // checkbox as shown.
    view.precision = true;
    panel.Combo2_Click(7);
    EXPECT_EQ(registry.Get("decnum"), "7");
    EXPECT_EQ(conversion.decimalPlaces, 7);
}

// The grouping checkbox is applied to the conversion and stored as "1" or "0" under "Digit".
TEST_F(PanelFixture, DigitGroupingIsStoredAndApplied) {
    panel.Digitchek_Click(true);
    EXPECT_TRUE(conversion.grouping);
    EXPECT_EQ(registry.Get("Digit"), "1");
    panel.Digitchek_Click(false);
    EXPECT_FALSE(conversion.grouping);
    EXPECT_EQ(registry.Get("Digit"), "0");
}

// A key in a field selects that field's option; only an actual edit, and only with the calculator
// open, marks the main window edited.
TEST_F(PanelFixture, KeyInFieldMarksItsOptionAndOnlyAnEditTellsTheCalculator) {
    panel.FieldKey(2);
    EXPECT_EQ(view.activeOption, 2);
    panel.FieldEdited(2);
    EXPECT_FALSE(session.MainWindowEdited()) << "no calculator to tell";
    session.SetCalculatorOpen(true);
    panel.FieldKey(1);
    EXPECT_EQ(view.activeOption, 1);
    EXPECT_FALSE(session.MainWindowEdited()) << "a key that changes no text is no edit";
    panel.FieldEdited(1);
    EXPECT_TRUE(session.MainWindowEdited());
}

// A file whose title matches a listed name in another letter case is not added again; the listed
// entry is selected and nothing is saved.
TEST_F(PanelFixture, AddconfigSelectsTitleListedInOtherLetterCase) {
    List({"ATS", "Euro-NLG"});
    // The fourth member is the title the loader reports, here "EURO-nlg".
    conversion.files["/tmp/x/nlg2.nod"] = {
        {"Other", "", "", "", "", "", "", ""}, false, false, "EURO-nlg"};
    std::string file = "/tmp/x/nlg2.nod";
    EXPECT_EQ(panel.addconfig(file), AddResult::AlreadyListed);
    EXPECT_EQ(catalogue.names.size(), 2u);
    EXPECT_EQ(view.selection, 1);
    EXPECT_EQ(view.listText, "Euro-NLG");
    EXPECT_TRUE(catalogue.saves.empty());
}

// Added files are stored without their extension, relative to the data folder when they lie inside
// it, and titled by the file name alone.
TEST_F(PanelFixture, AddconfigStoresPathWithoutExtension) {
    struct Case {
        std::string given;
        std::string key; // the file as the loader knows it
        std::string stored;
        std::string title;
    };
    const std::vector<Case> cases{
        {"/opt/conv/Miles.NOD", "/opt/conv/Miles.NOD", "/opt/conv/Miles", "Miles"},
        {dataFolder + "/mine/km.nod", dataFolder + "/mine/km.nod", "mine/km", "km"},
        {dataFolder + "x/km.nod", dataFolder + "x/km.nod", dataFolder + "x/km", "km"},
        {std::string("/opt/a.nod\0junk", 15), "/opt/a.nod", "/opt/a", "a"},
    };
    for (const Case& c : cases) {
        catalogue.names.clear();
        catalogue.files.clear();
        catalogue.saves.clear();
        conversion.files[c.key] = {};
        std::string file = c.given;
        EXPECT_EQ(panel.addconfig(file), AddResult::Added) << c.given;
        EXPECT_EQ(catalogue.names, std::vector<std::string>{c.title});
        EXPECT_EQ(catalogue.files, std::vector<std::string>{c.stored});
        EXPECT_EQ(catalogue.saves.size(), 1u);
    }
}

// A file that cannot be loaded raises a critical error box and leaves both the catalogue and the
// view as they were.
TEST_F(PanelFixture, AddconfigOfUnreadableFileTellsUserAndChangesNothing) {
    List({"ATS"});
    std::string file = "/tmp/none.nod";
    EXPECT_EQ(panel.addconfig(file), AddResult::NotAdded);
    EXPECT_EQ(catalogue.names, std::vector<std::string>{"ATS"});
    EXPECT_EQ(view.items, std::vector<std::string>{"ATS"});
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(sink.messages[0].title, "Error");
    EXPECT_EQ(sink.messages[0].text, "/tmp/none.nod cannot be read");
}

// When the catalogue cannot be written the call reports NotAdded, yet the entry stays in the list
// for the current run.
TEST_F(PanelFixture, AddconfigWhoseCatalogueCannotBeWrittenKeepsEntryForTheRun) {
    conversion.files["/tmp/a.nod"] = {};
    catalogue.saveWorks = false;
    std::string file = "/tmp/a.nod";
    EXPECT_EQ(panel.addconfig(file), AddResult::NotAdded);
    EXPECT_EQ(catalogue.names, std::vector<std::string>{"a"});
}

// A full disk: entries the next start will not show are marked as such,
// until a save writes them.
TEST_F(PanelFixture, EntriesWhoseSaveFailedStayMarkedUntilASaveWritesThem) {
    // Entries whose save failed are flagged in view.unsavedItems, one flag per list item.
    List({"ATS"});
    for (const char* name : {"/tmp/a.nod", "/tmp/b.nod", "/tmp/c.nod"}) {
        conversion.files[name] = {};
    }
    catalogue.saveWorks = false;
    for (std::string file : {"/tmp/a.nod", "/tmp/b.nod"}) {
        EXPECT_EQ(panel.addconfig(file), AddResult::NotAdded);
    }
    EXPECT_EQ(view.items, (std::vector<std::string>{"ATS", "a", "b"}));
    EXPECT_EQ(view.unsavedItems, (std::vector<bool>{false, true, true}));
    // Rebuilding the list keeps the flags of entries still unsaved.
    panel.ReloadList();
    EXPECT_EQ(view.unsavedItems, (std::vector<bool>{false, true, true}));
    // The next save that works writes the earlier additions with its own.
    catalogue.saveWorks = true;
    std::string third = "/tmp/c.nod";
    // The first save that works writes all four entries, so every flag clears.
    EXPECT_EQ(panel.addconfig(third), AddResult::Added);
    EXPECT_EQ(view.unsavedItems, (std::vector<bool>{false, false, false, false}));
}

// A refresh rereads the catalogue, so entries that were never saved disappear along with their
// flags.
TEST_F(PanelFixture, ARefreshFromTheFileDropsTheMarksWithTheUnsavedEntries) {
    catalogue.fileEntries = {{"ATS", "euro\\ATS"}};
    List({"ATS"});
    conversion.files["/tmp/a.nod"] = {};
    catalogue.saveWorks = false;
    std::string file = "/tmp/a.nod";
    panel.addconfig(file);
    ASSERT_EQ(view.unsavedItems, (std::vector<bool>{false, true}));
    panel.RefreshFromCatalogue();
    EXPECT_EQ(view.items, std::vector<std::string>{"ATS"});
    EXPECT_EQ(view.unsavedItems, std::vector<bool>{false});
    // Added again, it is marked again.
    panel.addconfig(file);
    EXPECT_EQ(view.unsavedItems, (std::vector<bool>{false, true}));
}

// A title of "-1" from the loader adds no entry.
TEST_F(PanelFixture, AddconfigOfTitleMinusOneAddsNothing) {
    conversion.files["/tmp/a.nod"] = {{}, false, false, "-1"};
    std::string file = "/tmp/a.nod";
    EXPECT_EQ(panel.addconfig(file), AddResult::NotAdded);
    EXPECT_TRUE(catalogue.names.empty());
}

// Knipname keeps the text before the first NUL; without a NUL the whole string is kept, and a
// leading NUL gives an empty result.
TEST(Knipname, CutsBeforeFirstZero) {
    EXPECT_EQ(Knipname(std::string("abc\0def", 7)), "abc");
    EXPECT_EQ(Knipname("abc"), "abc");
    EXPECT_EQ(Knipname(std::string("\0x", 2)), "");
}

} // namespace
} // namespace ombrix::testing

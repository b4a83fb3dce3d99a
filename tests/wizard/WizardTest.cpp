// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "CaptionFit.h"
#include "ChangeDefinition.h"
#include "FakeRegistry.h"
#include "FakeServices.h"
#include "FileLanguage.h"
#include "RecordingSink.h"
#include "engine/TableConversion.h"
#include "wizard/WizardExpress.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace ombrix::testing {
namespace {

// The wizard over a doubling conversion, with the installed English texts,
// "," as the decimal separator and a fake clipboard. Public: the cases of a
// table act on the fixture.
class WizardWindow : public ::testing::Test {
public:
    // Every test starts from this definition. Its field captions "first" and "second" become the
    // direction buttons' labels when no symbol applies, and "* 2" makes 10 convert to 20 forward
    // and to 5 in reverse.
    WizardWindow()
        : engine(EngineServices{[] { return std::string(","); }, gate, texts, nullptr, {}}) {
        engine.SetDecimalPlaces(-1);
        // The definition is changed in place on the engine, so the wizard reads it from the engine
        // when it opens.
        testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
            d.Name = "Doubling";
            d.Input1 = "first";
            d.Input2 = "second";
            d.ErrorText = "no amount";
            d.AppendMathStep("    * 2");
        });
    }
    // Closes a window that a failed assertion left open, so the next test starts with none.
    void TearDown() override { Close(); }

    // The window is made with new and only its pointer is kept. Each Open must be matched by a
    // Close before the next Open, or the old window stays alive.
    WizardExpress* Open() {
        window = new WizardExpress({session, engine, registry, clipboard, gate, language});
        window->ShowWindow();
        return window;
    }
    // After close(), the deferred deletions are run, so a window deleted on close is really gone
    // before the next Open. A deleted window can no longer answer clipboard or session news.
    void Close() {
        if (window != nullptr) {
            window->close();
            window = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Looks the child up by objectName. A missing control aborts after recording the failure,
    // because every caller dereferences the result at once.
    template <typename T> T* In(const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) {
            ADD_FAILURE() << "no control named " << name;
            std::abort();
        }
        return child;
    }
    // Clicks a direction button on its round indicator (its middle may be blank).
    void Choose(const char* name) {
        QRadioButton* option = In<QRadioButton>(name);
        // x = 6 pixels puts the click on the indicator, which sits at the button's left edge.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    void PressOK() { QTest::mouseClick(In<QPushButton>("OK"), Qt::LeftButton); }
    // One tick of the status timer, without waiting half a second for it.
    void Tick() { QMetaObject::invokeMethod(In<QTimer>("Timer1"), "timeout"); }
    std::string StatusText() { return In<QLabel>("Label1")->text().toStdString(); }
    QColor StatusColour() { return In<QLabel>("Label1")->palette().color(QPalette::Window); }
    // Both the text and the background colour must match. A status with the right colour but
    // another text, such as "Already converted", is not Green.
    bool Green() { return StatusText() == "Converted" && StatusColour() == QColor(0, 255, 0); }
    bool Red() { return StatusText() == "Not converted" && StatusColour() == QColor(255, 0, 0); }
    void Symbols(const char* s1, const char* s2, const char* s3, const char* s4) {
        testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
            d.Symbol1 = s1;
            d.Symbol2 = s2;
            d.Symbol3 = s3;
            d.Symbol4 = s4;
        });
    }

    // Declaration order is construction order. The gate needs the sink, the engine needs the gate
    // and the texts, and the language needs the sink and the texts; destruction then runs in
    // reverse.
    RecordingSink sink;
    MessageGate gate{sink};
    MessageTexts texts;
    Engine engine;
    FakeRegistry registry;
    FakeClipboard clipboard;
    Session session;
    FileLanguage language{"eng.lng", sink, texts};
    WizardExpress* window = nullptr;
};

// The "exit" action closes the window, and the session no longer reports the wizard as open.
TEST_F(WizardWindow, OpensWithTheLanguageFilesTextsAndClosesFromItsMenu) {
    Open();
    EXPECT_TRUE(session.WizardOpen());
    EXPECT_EQ(window->windowTitle(), "Conversion Wizard");
    EXPECT_EQ(In<QPushButton>("OK")->text(), "&Convert");
    EXPECT_EQ(In<QGroupBox>("Status")->title(), "Clipboard");
    EXPECT_EQ(In<QMenu>("file")->title(), "&File");
    EXPECT_EQ(In<QAction>("exit")->text(), "E&xit");
    EXPECT_EQ(In<QMenu>("tool")->title(), "&Tools");
    EXPECT_EQ(In<QAction>("symbool")->text(), "Add Unit &Symbols");
    EXPECT_EQ(StatusText(), "Start");
    EXPECT_TRUE(In<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(In<QTimer>("Timer1")->isActive());
    EXPECT_EQ(In<QTimer>("Timer1")->interval(), 500);
    EXPECT_TRUE(sink.messages.empty());

    In<QAction>("exit")->trigger();
    EXPECT_FALSE(session.WizardOpen());
    // Clearing the pointer keeps TearDown from closing a window that no longer exists.
    window = nullptr; // deleted on close
}

// In every shipped language the wizard's texts are its own and no control
// cuts its caption.
TEST_F(WizardWindow, EveryCaptionIsTranslatedAndFitsInEveryLanguage) {
    // Each language is loaded before a fresh window opens, so the window is built with that
    // language's texts; Close runs before the next language.
    for (const auto& [file, start] : {std::pair{"eng.lng", "Start"}, std::pair{"nld.lng", "Begin"},
                                      std::pair{"deu.lng", "Bereit"}}) {
        SCOPED_TRACE(file);
        language.Use(file);
        Open();
        EXPECT_EQ(StatusText(), start);
        EXPECT_EQ(ClippedCaptions(*window), std::vector<std::string>{});
        Close();
    }
}

// Trace of the cases: a user value wins; an empty user value falls back to the machine-wide one,
// and the user value stays empty; both empty writes "0" for the user. Toggling then writes "1" or
// "0" whatever the start was.
TEST_F(WizardWindow, SymbolSettingIsPerUserThenMachineWideElseWrittenOff) {
    Symbols("DM", "EUR", "", "");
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
        registry.Set(Hive::CurrentUser, "symbool", c.user);
        registry.Set(Hive::LocalMachine, "symbool", c.machine);
        Open();
        EXPECT_EQ(In<QAction>("symbool")->isChecked(), c.checked) << c.user << "|" << c.machine;
        EXPECT_EQ(registry.Get("symbool"), c.userAfter) << c.user << "|" << c.machine;
        // The item toggles and writes at once.
        In<QAction>("symbool")->trigger();
        EXPECT_EQ(In<QAction>("symbool")->isChecked(), !c.checked);
        EXPECT_EQ(registry.Get("symbool"), c.checked ? "0" : "1");
        Close();
    }
}

// A third or fourth symbol takes the place of the first or second one. With neither, the field
// captions show. In these cases the symbol item is enabled only when the first unit has a symbol,
// either the first or the third.
TEST_F(WizardWindow, DirectionButtonsShowTheUnits) {
    struct Case {
        const char* symbols[4];
        const char* option1;
        const char* option2;
        bool symbolItem;
    } cases[] = {
        {{"DM", "EUR", "", ""}, "DM", "EUR", true},
        {{"DM", "EUR", "Mark", "Euro"}, "Mark", "Euro", true},
        {{"", "", "Mark", ""}, "Mark", "second", true},
        {{"", "EUR", "", "E"}, "first", "second", false},
        {{"", "", "", ""}, "first", "second", false},
    };
    for (const Case& c : cases) {
        Symbols(c.symbols[0], c.symbols[1], c.symbols[2], c.symbols[3]);
        Open();
        EXPECT_EQ(In<QRadioButton>("Option1")->text(), c.option1);
        EXPECT_EQ(In<QRadioButton>("Option2")->text(), c.option2);
        EXPECT_EQ(In<QAction>("symbool")->isEnabled(), c.symbolItem) << c.option1;
        Close();
    }
}

// Traces: "12,50" with "," as the separator gives 25 plus a line end. Forward with symbols on,
// DM/EUR, gives "EUR 20"; reverse gives "DM 5". When a third symbol replaces the first, it follows
// the number: "5 DM".
TEST_F(WizardWindow, OKConvertsTheClipboardTableAndTurnsGreen) {
    struct Case {
        const char* table;
        const char* symbols[4];
        const char* symbool;
        bool reverse;
        const char* expected;
    } cases[] = {
        // A value without a line end gets one.
        {"12,50", {"", "", "", ""}, "0", false, "25\r\n"},
        {"12 EUR\tEUR 12\t12 34\r\n", {"", "", "", ""}, "0", false, "24\t24\t68\r\n"},
        // The header row and its line end are dropped.
        {"Amount\tPrice\r\n10\t20\r\n", {"", "", "", ""}, "0", false, "20\t40\r\n"},
        {"1\r\n10\tn/a\r\n", {"", "", "", ""}, "0", false, "2\r\n20\tn/a\r\n"},
        {"10\r\n", {"DM", "EUR", "", ""}, "1", false, "EUR 20\r\n"},
        {"10\r\n", {"DM", "EUR", "", ""}, "1", true, "DM 5\r\n"},
        {"10\r\n", {"", "EUR", "DM", "E"}, "1", true, "5 DM\r\n"},
        {"10\r\n", {"DM", "EUR", "", ""}, "0", false, "20\r\n"},
        // No symbol for the first unit: the item is off and nothing is attached.
        {"10\r\n", {"", "EUR", "", "E"}, "1", false, "20\r\n"},
    };
    for (const Case& c : cases) {
        Symbols(c.symbols[0], c.symbols[1], c.symbols[2], c.symbols[3]);
        registry.Set(Hive::CurrentUser, "symbool", c.symbool);
        clipboard.text = c.table;
        Open();
        // Option2 is the reverse direction, so 10 halves to 5.
        if (c.reverse) {
            Choose("Option2");
        }
        PressOK();
        EXPECT_EQ(clipboard.text, c.expected) << c.table;
        EXPECT_TRUE(Green()) << c.table << ": " << StatusText();
        Close();
    }
    EXPECT_TRUE(sink.messages.empty());
}

// A second OK on the text that was just converted leaves it at 20. Only a new table converts
// again, and it does so without waiting for a tick.
TEST_F(WizardWindow, OKAgainOnTheConvertedTableConvertsNothingAndSaysSo) {
    clipboard.text = "10\r\n";
    Open();
    PressOK();
    ASSERT_EQ(clipboard.text, "20\r\n");
    PressOK();
    EXPECT_EQ(clipboard.text, "20\r\n") << "converted once only";
    EXPECT_EQ(StatusText(), "Already converted");
    EXPECT_EQ(StatusColour(), QColor(0, 255, 0));
    // A language file without its own text for it names the state in its own words.
    window->setProperty("AlreadyConvertedStatusText", QString());
    PressOK();
    EXPECT_EQ(clipboard.text, "20\r\n");
    EXPECT_TRUE(Green()) << StatusText();
    // Another table on the clipboard converts, before any tick has seen it.
    clipboard.text = "3\r\n";
    PressOK();
    EXPECT_EQ(clipboard.text, "6\r\n");
    EXPECT_TRUE(Green());
    EXPECT_TRUE(sink.messages.empty());
}

// Each case follows the same path: a tick sees an unconverted table and turns red, OK plus a tick
// turns green, then the change is made and one more tick tells whether it counts.
TEST_F(WizardWindow, StatusTurnsRedAtTheNextTickAfterAChangeOnly) {
    struct Case {
        const char* change;
        std::function<void(WizardWindow&)> apply;
        bool red;
    } cases[] = {
        {"nothing", [](WizardWindow&) {}, false},
        {"clipboard", [](WizardWindow& t) { t.clipboard.text = "copied"; }, true},
        {"direction", [](WizardWindow& t) { t.Choose("Option2"); }, true},
        {"direction and back",
         [](WizardWindow& t) {
             t.Choose("Option2");
             t.Choose("Option1");
         },
         false},
        {"conversion", [](WizardWindow& t) { t.Symbols("FRF", "EUR", "", ""); }, true},
        {"conversion of the same units",
         [](WizardWindow& t) {
             // Only the name changes and the units stay the same, yet it still counts as another
             // conversion.
             testing::ChangeDefinition(t.engine,
                                       [](ConversionDefinition& d) { d.Name = "Tripling"; });
         },
         true},
    };
    for (const Case& c : cases) {
        // The definition and the clipboard are reset in each case, because earlier cases change
        // both.
        Symbols("DM", "EUR", "Mark", "Euro");
        testing::ChangeDefinition(engine, [&](ConversionDefinition& d) { d.Name = "Doubling"; });
        clipboard.text = "10\r\n";
        Open();
        Tick();
        EXPECT_TRUE(Red()) << "a table not yet converted";
        PressOK();
        Tick();
        EXPECT_TRUE(Green()) << c.change;
        c.apply(*this);
        Tick();
        EXPECT_EQ(Red(), c.red) << c.change << ": " << StatusText();
        EXPECT_EQ(Green(), !c.red) << c.change;
        Close();
    }
    // A new conversion relabels the direction buttons.
    Symbols("DM", "EUR", "", "");
    Open();
    Symbols("FRF", "EUR", "", "");
    Tick();
    EXPECT_EQ(In<QRadioButton>("Option1")->text(), "FRF");
}

// Where the desktop tells of a changed clipboard, the status follows that news
// and the session's, and no timer polls the clipboard.
TEST_F(WizardWindow, StatusFollowsTheNewsOfTheDesktopAndTheSession) {
    // With a clipboard that sends notifications, the timer stays off, and Change and
    // ConversionLoaded update the status at once, with no Tick.
    clipboard.notifies = true;
    Symbols("DM", "EUR", "", "");
    clipboard.text = "10\r\n";
    Open();
    EXPECT_FALSE(In<QTimer>("Timer1")->isActive());
    EXPECT_EQ(StatusText(), "Start");
    PressOK();
    EXPECT_TRUE(Green());
    clipboard.Change("11\r\n");
    EXPECT_TRUE(Red()) << "another program's text";
    PressOK();
    EXPECT_TRUE(Green());
    Symbols("FRF", "EUR", "", "");
    session.ConversionLoaded({});
    EXPECT_TRUE(Red()) << "another conversion";
    EXPECT_EQ(In<QRadioButton>("Option1")->text(), "FRF");
    PressOK();
    Choose("Option2");
    EXPECT_TRUE(Red()) << "the other direction";

    Close();
    EXPECT_FALSE(session.WizardOpen());
    // After Close the clipboard handler must be cleared. The last ConversionLoaded must not reach
    // the destroyed window.
    EXPECT_FALSE(clipboard.handler) << "a closed window still listens";
    session.ConversionLoaded({});
}

// The translation matches whatever the case of the letters ("ja", "NEIN"). Each failing cell is
// left empty, and one OK shows a single box however many cells fail.
TEST_F(WizardWindow, OneErrorBoxPerOKAndEveryFailingCellEmpty) {
    testing::ChangeDefinition(engine, [&](ConversionDefinition& d) {
        d.Clear();
        d.ErrorText = "unknown word";
        d.AppendTranslation("Ja", "Yes");
        d.AppendTranslation("Nein", "No");
    });
    Open();
    clipboard.text = "ja\tvielleicht\r\nNEIN\tdoch\r\nnie\r\n";
    PressOK();
    EXPECT_EQ(clipboard.text, "Yes\t\r\nNo\t\r\n\r\n");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "unknown word");
    EXPECT_TRUE(Green());

    // The next OK shows its own box again.
    clipboard.text = "nie\tniemals\r\n";
    PressOK();
    EXPECT_EQ(sink.messages.size(), 2u);

    // Outside the wizard every failure shows its box again.
    std::string word = "nie";
    // Called directly on the engine, each failure shows a box, so two calls add two messages: 2 +
    // 2 = 4.
    engine.EvaluateConversion(word, Forward);
    engine.EvaluateConversion(word, Forward);
    EXPECT_EQ(sink.messages.size(), 4u);
}

// The empty clipboard and the cleared definition both give nothing to convert. The clipboard stays
// as it was, the status stays "Start", and no message is shown.
TEST_F(WizardWindow, NothingToConvertChangesNothing) {
    struct Case {
        const char* clipboard;
        bool loaded;
    } cases[] = {
        {"", true}, {"10\r\n", false}, // the conversion's file failed to load
    };
    for (const Case& c : cases) {
        if (!c.loaded) {
            testing::ChangeDefinition(engine, [&](ConversionDefinition& d) { d.Clear(); });
        }
        clipboard.text = c.clipboard;
        Open();
        PressOK();
        EXPECT_EQ(clipboard.text, c.clipboard);
        EXPECT_EQ(StatusText(), "Start");
        Close();
    }
    EXPECT_TRUE(sink.messages.empty());
}

// A table big enough to take several steps.
std::string LongTable() {
    // 150000 rows after a header. Each row holds a decimal number "n,5", an amount with "EUR", and
    // "n/a". The final "7" has no line end.
    std::string table = "Amount\tPrice\r\n";
    for (int row = 0; row < 150000; ++row) {
        table += std::to_string(row) + ",5\t" + std::to_string(row % 97) + " EUR\tn/a\r\n";
    }
    table += "7";
    return table;
}

TEST_F(WizardWindow, LongTableConvertsInStepsBehindAProgressDialog) {
    const std::string table = LongTable();
    // The expected text comes from converting the whole table in one call, so the wizard's
    // step-by-step result must equal it.
    const std::string expected = ConvertTable(engine, table, Forward, false).text;
    clipboard.text = table;
    Open();
    // A delay of 0 makes the progress dialog appear at the first chance. The cursor is captured
    // inside the slot because it must be restored once OK returns.
    window->SetProgressDelay(0);
    int shown = 0;
    bool busy = false;
    QObject::connect(window, &WizardExpress::progressShown, window, [&](QProgressDialog* progress) {
        ++shown;
        busy = QApplication::overrideCursor() != nullptr &&
               QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        EXPECT_TRUE(progress->isVisible());
    });
    PressOK();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(busy);
    // After the conversion the busy cursor is gone and the dialog has been deleted.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->findChild<QProgressDialog*>(), nullptr);
    // Comparing with == keeps gtest from printing two tables of 150000 rows each on failure.
    EXPECT_TRUE(clipboard.text == expected) << "the converted table differs";
    EXPECT_TRUE(Green());
}

TEST_F(WizardWindow, WindowsTakeNoInputWhileATableConverts) {
    clipboard.text = LongTable();
    Open();
    // A delay of 60 seconds means no dialog appears. The single-shot timer fires while events are
    // processed between two steps, and the click on Option2 there must be ignored: Option1 stays
    // checked and the direction stays forward.
    window->SetProgressDelay(60000);
    // A click that arrives between two steps, before any progress dialog.
    bool clickedWhileConverting = false;
    QTimer::singleShot(0, window, [&] {
        clickedWhileConverting = window->Converting();
        Choose("Option2");
    });
    PressOK();
    ASSERT_TRUE(clickedWhileConverting);
    EXPECT_TRUE(In<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(window->Rules().OptionAlg());
    EXPECT_TRUE(Green());
}

TEST_F(WizardWindow, CancelLeavesTheClipboardAsItWas) {
    const std::string table = LongTable();
    clipboard.text = table;
    Open();
    // The tick makes the status red before OK, and cancelling keeps it red, since nothing was
    // converted.
    Tick();
    window->SetProgressDelay(0);
    QObject::connect(window, &WizardExpress::progressShown, window,
                     [](QProgressDialog* progress) { progress->cancel(); });
    PressOK();
    EXPECT_TRUE(clipboard.text == table) << "the clipboard changed";
    EXPECT_TRUE(Red());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(window->Converting());
}

} // namespace
} // namespace ombrix::testing

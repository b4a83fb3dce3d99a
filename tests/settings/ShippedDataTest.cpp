// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The data files installed beside the executables: the language file, the
// conversions of the built-in catalogue and the help pages.

#include "ShippedData.h"
#include "SettingsTestSupport.h"
#include "base/TextCase.h"
#include "engine/ConversionPath.h"
#include "engine/Engine.h"
#include "settings/Catalogue.h"
#include "settings/LanguageFile.h"
#include "settings/QuotedFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ombrix {
namespace {

using testing::ReadFile;
using testing::RecordingSink;
using testing::TempTree;

// Bin is the folder the test executables run from, where the build copies the shipped data; Source
// is the data folder of the source tree, two folders above the fixtures folder.
const std::filesystem::path Bin = OMBRIX_BIN_DIR;
const std::filesystem::path Source = std::filesystem::path(OMBRIX_FIXTURES) / ".." / ".." / "data";

// Bin serves as the program folder, so loaders resolve "eng.lng", "help" and "euro\…" under it. A
// separate subfolder of Bin serves as the data folder.
platform::ProgramFolders Installed() {
    return {Bin.string(), (Bin / "no-data-folder").string()};
}

// Carriage return and line feed after every line, and only Windows-1252 characters.
void ExpectTextFile(const std::filesystem::path& file) {
    // Stopping on an empty file matters because the byte loop below would pass it without a single
    // check.
    const std::string bytes = ReadFile(file);
    ASSERT_FALSE(bytes.empty()) << file;
    EXPECT_TRUE(bytes.ends_with("\r\n")) << file;
    // Each line feed must follow a carriage return and each carriage return must precede a line
    // feed, so a lone one anywhere fails. For example, "a\r\nb\n" fails at 4, because byte 3 is
    // 'b'.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << file << " at " << i;
        }
        if (c == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << file << " at " << i;
        }
        // These five values are the codes Windows-1252 leaves undefined. A zero byte is refused as
        // well.
        EXPECT_FALSE(c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D || c == 0)
            << file << " holds byte " << int(c) << " at " << i;
    }
}

TEST(ShippedData, EveryDataFileIsCopiedBesideTheExecutables) {
    // Walks the whole source data tree. A copy missing under Bin reads as empty, so it fails
    // unless its source file is empty too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Source)) {
        const std::string name = entry.path().filename().string();
        // The relative path keeps subfolders, so a page under data/help is compared with the same
        // page under Bin/help.
        const auto relative = std::filesystem::relative(entry.path(), Source);
        // The unit table is not copied: the unit library is generated from it.
        if (!entry.is_regular_file() || name == "CMakeLists.txt" || name == ".gitattributes" ||
            *relative.begin() == "unit-table")
            continue;
        // Compares whole contents byte for byte, so a copy whose line endings were converted fails
        // too.
        EXPECT_EQ(ReadFile(Bin / relative), ReadFile(entry.path())) << relative;
    }
}

// Windows are numbered 0 through LastWindow. Each one gets its own sink, message table and link
// targets, so nothing carries over between windows.
TEST(ShippedLanguage, LoadsForEveryWindowWithoutAMessage) {
    ExpectTextFile(Bin / "eng.lng");
    for (std::int16_t window = 0; window <= LastWindow; ++window) {
        RecordingSink sink;
        MessageTexts texts;
        LinkTargets targets;
        const LanguageLoad load =
            LoadLanguage("eng.lng", window, {Installed(), sink, texts, targets});
        EXPECT_TRUE(load.ok) << window;
        // A load may succeed and still report problems through the sink, so both the result and an
        // empty sink are required.
        EXPECT_TRUE(sink.messages.empty()) << window;
        // Message numbers 100–107, 109, 110 and 201–204 must all have text. Message 109 must also
        // hold a CR LF line break.
        for (int number : {100, 101, 102, 103, 104, 105, 106, 107, 109, 110, 201, 202, 203, 204})
            EXPECT_FALSE(texts.Get(number).empty()) << number;
        EXPECT_NE(texts.Get(109).find("\r\n"), std::string::npos);
        // Each table entry got a text that is not empty, the block included.
        std::set<std::string> got;
        // Collects every target that received text. The next loop then checks that each entry in
        // the window's own table is among them.
        for (const WindowText& text : load.texts) {
            got.insert(text.target);
            EXPECT_FALSE(text.text.empty()) << window << " " << text.target;
        }
        for (const WindowTextEntry& entry : WindowTextTable(window))
            EXPECT_TRUE(got.count(std::string(entry.target))) << window << "/" << entry.index;
        // English help resolves to help/index.html under Bin, and that file must exist. The other
        // link targets need only contain ".example".
        if (window == MainWindow || window == EditorWindow) {
            EXPECT_EQ(targets.HelpTarget, (Bin / "help" / "index.html").string());
            EXPECT_TRUE(std::filesystem::exists(targets.HelpTarget));
            EXPECT_NE(targets.BugReportTarget.find(".example"), std::string::npos);
            EXPECT_NE(targets.WebLinkTarget.find(".example"), std::string::npos);
        }
        if (window == MainWindow) {
            EXPECT_NE(targets.DonateTarget.find(".example"), std::string::npos);
        }
    }
}

// Reads eng.lng raw, four fields per record. It maps the first field (the window) to the set of
// indexes in the second field, so the file itself can be checked apart from what the loader
// accepts.
TEST(ShippedLanguage, HasARecordForEveryIndexOfEveryWindowTable) {
    const std::string bytes = ReadFile(Bin / "eng.lng");
    QuotedFieldReader reader(bytes);
    std::map<std::string, std::set<int>> records;
    std::vector<std::string> fields;
    std::string last;
    while (reader.NextRecord(fields, 4) == QuotedFieldReader::RecordStatus::Record) {
        records[fields[0]].insert(std::stoi(fields[1]));
        last = fields[0];
    }
    // The loop ends at the first status other than Record, so the last record read must be "end".
    EXPECT_EQ(last, "end");
    // Window 0 holds message numbers rather than a window table. It is checked below for 100–110
    // and 201–204, a range that takes in 108 as well.
    for (std::int16_t window = 1; window <= LastWindow; ++window) {
        for (const WindowTextEntry& entry : WindowTextTable(window))
            EXPECT_TRUE(records[std::to_string(window)].count(entry.index))
                << window << "/" << entry.index;
    }
    for (int number = 100; number <= 110; ++number)
        EXPECT_TRUE(records["0"].count(number)) << number;
    for (int number = 201; number <= 204; ++number)
        EXPECT_TRUE(records["0"].count(number)) << number;
}

TEST(ShippedCatalogue, ListsTwentyTwoEntriesWithTheGuilderAsDefault) {
    // The data folder is a fresh temporary one, so the catalogue file written there cannot come
    // from an earlier run.
    TempTree tree;
    platform::ProgramFolders folders{Bin.string(), tree.folders.data};
    Catalogue catalogue(folders);
    ASSERT_TRUE(catalogue.WriteDefaultCatalogueFile(""));
    ExpectTextFile(tree.root / "data" / "ombrixgo.cfg");
    // Reading at startup returns the default index and also makes it the selected entry.
    EXPECT_EQ(catalogue.ReadCatalogue(CatalogueAtStartup), testing::CatalogueDefaultIndex);
    EXPECT_EQ(catalogue.SelectedIndex(), testing::CatalogueDefaultIndex);
    EXPECT_EQ(catalogue.Count(), testing::CatalogueEntryCount);
    EXPECT_EQ(catalogue.DefaultIndex(), testing::CatalogueDefaultIndex);
    EXPECT_EQ(catalogue.LanguageFile(), "eng.lng");
    ASSERT_EQ(catalogue.Names().size(), std::size_t{testing::CatalogueEntryCount});
    // Entries before CatalogueTextIndex are the euro conversions, in the order of EuroRates. Their
    // file is "euro\" plus the code, with the backslash the catalogue stores.
    for (int i = 0; i < testing::CatalogueTextIndex; ++i) {
        EXPECT_EQ(catalogue.Names()[i], testing::CatalogueEuroName(i));
        EXPECT_EQ(catalogue.File(i), std::string("euro\\") + testing::EuroRates[i].code);
    }
    EXPECT_EQ(catalogue.File(testing::CatalogueDefaultIndex), testing::CatalogueDefaultFile);
    EXPECT_TRUE(catalogue.File(testing::CatalogueTextIndex).starts_with("Text\\"));
    // Each entry's conversion file must carry a title equal to the catalogue name. After its path
    // is resolved against the folders, the file must also pass the text-file check.
    for (int i = 0; i < testing::CatalogueEntryCount; ++i) {
        std::string path = catalogue.File(i);
        const std::optional<std::string> title = ReadConversionTitle(path, folders);
        ASSERT_TRUE(title) << path;
        EXPECT_EQ(*title, catalogue.Names()[i]);
        ExpectTextFile(platform::ToFileSystemPath(ResolveConversionPath(path, folders)));
    }
}

// The folders hold the files ShippedData.h lists, the euro folder one per rate.
TEST(ShippedData, DefinitionFoldersHoldTheListedFiles) {
    // Every file in each listed folder must end in .nod. Stems are counted through a set, so the
    // count is of distinct names.
    for (const testing::DefinitionFolder& folder : testing::DefinitionFolders) {
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(Bin / folder.name)) {
            EXPECT_EQ(entry.path().extension(), ".nod") << entry.path();
            files.insert(entry.path().stem().string());
        }
        EXPECT_EQ(files.size(), folder.files) << folder.name;
        // The euro folder must hold exactly one file per rate code, with no extra and none
        // missing.
        if (std::string(folder.name) == "euro") {
            std::set<std::string> codes;
            for (const testing::EuroRate& rate : testing::EuroRates) {
                codes.insert(rate.code);
            }
            EXPECT_EQ(files, codes);
        }
    }
}

TEST(ShippedData, LanguageFilesAreTheListedOnes) {
    std::set<std::string> files;
    // Looks only at the top level of the source data folder, not at subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(Source)) {
        if (entry.path().extension() == ".lng")
            files.insert(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::set<std::string>(std::begin(testing::ShippedLanguages),
                                           std::end(testing::ShippedLanguages)));
}

// The engine's folders are the installed ones, so "euro\code" paths resolve under Bin.
class ShippedEuro : public ::testing::TestWithParam<testing::EuroRate> {
protected:
    RecordingSink sink;
    MessageTexts texts;
    Engine engine{{[] { return std::string("."); }, sink, texts, nullptr, Installed()}};
};

TEST_P(ShippedEuro, ConvertsByTheFixedRate) {
    const testing::EuroRate& c = GetParam();
    std::string path = std::string("euro\\") + c.code;
    // The file must first pass validation before it is loaded for use.
    ASSERT_TRUE(engine.LoadConversion(path, ombrix::ValidateMode)) << "every line is recognised";
    ASSERT_TRUE(engine.LoadConversion(path, ombrix::LoadMode));
    const ConversionDefinition& def = engine.Definition();
    EXPECT_FALSE(def.Name.empty());
    EXPECT_FALSE(def.Input1.empty());
    EXPECT_EQ(def.Input2, "Euros");
    EXPECT_EQ(def.Symbol2, "\x80");
    EXPECT_EQ(def.ResultFormat, "0.00");
    EXPECT_FALSE(def.ErrorText.empty());
    // Exactly one math step is allowed, so a rate applied through more steps fails.
    ASSERT_EQ(def.MathSteps().size(), 1u);

    // The operator stands in column 10 of the line and the operand starts in column 12.
    const std::string line = "MATH " + def.MathSteps()[0];
    EXPECT_EQ(line.substr(9, 1), "/");
    EXPECT_EQ(line.substr(11), c.unitsPerEuro);

    // EvaluateConversion takes a non-const string, hence the local copies. One euro in reverse
    // must give the listed amount, and the rate forward must give one euro in the "0.00" format.
    std::string one = "1";
    EXPECT_EQ(engine.EvaluateConversion(one, Reverse), c.oneEuro);
    std::string rate = c.unitsPerEuro;
    EXPECT_EQ(engine.EvaluateConversion(rate, Forward), "1.00");
    // Text that is not a number gives an empty result. Only this call may send a message, so the
    // sink must then hold exactly one: the definition's error text.
    std::string bad = "abc";
    EXPECT_EQ(engine.EvaluateConversion(bad, Forward), "");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, def.ErrorText);
}

// Each case is named by its currency code.
INSTANTIATE_TEST_SUITE_P(Currencies, ShippedEuro, ::testing::ValuesIn(testing::EuroRates),
                         [](const auto& testCase) { return testCase.param.code; });

TEST(ShippedText, ReplacesOldAreaCodesBothWays) {
    RecordingSink sink;
    MessageTexts texts;
    Engine engine{{[] { return std::string("."); }, sink, texts, nullptr, Installed()}};
    std::string path = "Text\\Dialcodes";
    ASSERT_TRUE(engine.LoadConversion(path, ombrix::ValidateMode));
    ASSERT_TRUE(engine.LoadConversion(path, ombrix::LoadMode));
    EXPECT_TRUE(engine.Definition().HasChangeTable());
    EXPECT_FALSE(engine.Definition().GetIntroText().empty());
    struct Case {
        std::string input;
        Direction direction;
        std::string output;
    };
    // Forward puts a 4 after the old trunk prefix, both with a leading 0 and after the +990
    // country part. Reverse takes it out again. For example, "079 55" becomes "0879 55".
    const std::vector<Case> cases = {
        {"020 123456", Forward, "0420 123456"}, {"+990 20 123456", Forward, "+990 420 123456"},
        {"0420 123456", Reverse, "020 123456"}, {"+990 420 123456", Reverse, "+990 20 123456"},
        {"079 55", Forward, "0879 55"},
    };
    for (const Case& c : cases) {
        std::string input = c.input;
        EXPECT_EQ(engine.EvaluateConversion(input, c.direction), c.output) << c.input;
    }
    EXPECT_TRUE(sink.messages.empty());
    // A code with no entry in the table gives an empty result and one message.
    std::string unknown = "099 1";
    EXPECT_EQ(engine.EvaluateConversion(unknown, Forward), "");
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST(ShippedHelp, PagesLinkOnlyToPagesThatExist) {
    // The five named pages must exist. Then every .html file under help, at any depth, has its
    // links checked.
    const std::filesystem::path help = Bin / "help";
    for (const char* page :
         {"index.html", "converting.html", "options.html", "definitions.html", "rates.html"})
        EXPECT_TRUE(std::filesystem::exists(help / page)) << page;
    // The translated pages in the language folders too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(help)) {
        if (entry.path().extension() != ".html")
            continue;
        const std::string html = ReadFile(entry.path());
        ASSERT_FALSE(html.empty()) << entry.path();
        // Each search resumes one byte past the last match. The target runs from after `href="` up
        // to the next quote and is resolved against the page's own folder.
        for (std::size_t at = html.find("href=\""); at != std::string::npos;
             at = html.find("href=\"", at + 1)) {
            const std::size_t start = at + 6;
            const std::string target = html.substr(start, html.find('"', start) - start);
            EXPECT_TRUE(std::filesystem::exists(entry.path().parent_path() / target))
                << entry.path() << " -> " << target;
        }
    }
}

// A record as a translation must repeat it: its window and index, and for the
// about box's block the keyword that the block reader looks for.
struct RecordKey {
    std::string window;
    int index;
    std::string keyword;
    // The defaulted comparison orders keys by window, then index, then keyword, which is what the
    // sets and maps below need.
    auto operator<=>(const RecordKey&) const = default;
};

struct RecordTexts {
    // The text comes from the third field and extra from the fourth.
    std::string text;
    std::string extra;
};

// The records of a language file in file order, up to its "end" record.
std::vector<std::pair<RecordKey, RecordTexts>> Records(const std::filesystem::path& file) {
    const std::string bytes = ReadFile(file);
    QuotedFieldReader reader(bytes);
    std::vector<std::pair<RecordKey, RecordTexts>> records;
    std::vector<std::string> fields;
    bool inBlock = false;
    while (reader.NextRecord(fields, 4) == QuotedFieldReader::RecordStatus::Record) {
        if (fields[0] == "end")
            break;
        // Only a first field that is a single digit from 0 to 8 counts as a window.
        if (fields[0].size() != 1 || fields[0][0] < '0' || fields[0][0] > '8')
            continue; // a comment record
        // A block opens at window 3, index 103, and lasts until a record whose third field is
        // "end", that record included. For example, 3/103/"A", 3/5/"B", 3/6/"end" are all block
        // records, and the next window-3 record is not.
        const bool blockRecord = fields[0] == "3" && (fields[1] == "103" || inBlock);
        inBlock = blockRecord && fields[2] != "end";
        records.push_back({{fields[0], std::stoi(fields[1]), blockRecord ? fields[2] : ""},
                           {fields[2], fields[3]}});
    }
    return records;
}

// Every language file shipped beside eng.lng, so a new one is checked as well.
std::vector<std::string> Translations() {
    // The names come from the source folder, while the tests read the copies under Bin; the first
    // test checks that those match. Sorting keeps the order of test cases stable.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Source)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".lng" && name != "eng.lng")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedTranslation : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedTranslation, HasEveryRecordOfTheEnglishFileAndNoOther) {
    const auto english = Records(Bin / "eng.lng");
    const auto translated = Records(Bin / GetParam());
    // Multisets count duplicate keys. Each English key must appear as often in the translation,
    // and the translation may hold no key that English lacks.
    std::multiset<RecordKey> englishKeys;
    std::multiset<RecordKey> translatedKeys;
    for (const auto& record : english)
        englishKeys.insert(record.first);
    for (const auto& record : translated)
        translatedKeys.insert(record.first);
    for (const RecordKey& key : englishKeys) {
        EXPECT_EQ(translatedKeys.count(key), englishKeys.count(key))
            << "record " << key.window << "/" << key.index << " " << key.keyword;
    }
    for (const RecordKey& key : translatedKeys) {
        EXPECT_TRUE(englishKeys.count(key))
            << "not in eng.lng: " << key.window << "/" << key.index << " " << key.keyword;
    }
    // A text or target that English has is not left out; an empty one stays empty.
    std::map<RecordKey, RecordTexts> byKey;
    // If a key appears twice in the translation, emplace keeps the first record for the emptiness
    // check.
    for (const auto& record : translated)
        byKey.emplace(record.first, record.second);
    for (const auto& [key, texts] : english) {
        const auto found = byKey.find(key);
        if (found == byKey.end())
            continue;
        const std::string where = key.window + "/" + std::to_string(key.index);
        // Only emptiness is compared, so the wording is free but a text present in English cannot
        // be dropped.
        EXPECT_EQ(found->second.text.empty(), texts.text.empty()) << where;
        EXPECT_EQ(found->second.extra.empty(), texts.extra.empty()) << where;
    }
}

TEST_P(ShippedTranslation, IsWindows1252TextThatLoadsForEveryWindowWithoutAMessage) {
    const std::string name = GetParam();
    ExpectTextFile(Bin / name);
    // Text saved as UTF-8 by mistake shows as "Ã" and a second byte in Windows-1252.
    const std::string bytes = ReadFile(Bin / name);
    // A lead byte C2 or C3 followed by a byte from 80 to BF is reported as UTF-8, wherever it
    // appears in the file.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        EXPECT_FALSE((c == 0xC2 || c == 0xC3) && next >= 0x80 && next <= 0xBF)
            << name << " holds UTF-8 at " << i;
    }
    // The load checks for English run again for each window.
    for (std::int16_t window = 0; window <= LastWindow; ++window) {
        RecordingSink sink;
        MessageTexts texts;
        LinkTargets targets;
        const LanguageLoad load = LoadLanguage(name, window, {Installed(), sink, texts, targets});
        EXPECT_TRUE(load.ok) << window;
        EXPECT_TRUE(sink.messages.empty()) << window;
        for (int number : {100, 101, 102, 103, 104, 105, 106, 107, 109, 110, 201, 202, 203, 204})
            EXPECT_FALSE(texts.Get(number).empty()) << number;
        std::set<std::string> got;
        for (const WindowText& text : load.texts) {
            got.insert(text.target);
            EXPECT_FALSE(text.text.empty()) << window << " " << text.target;
        }
        for (const WindowTextEntry& entry : WindowTextTable(window))
            EXPECT_TRUE(got.count(std::string(entry.target))) << window << "/" << entry.index;
        if (window == MainWindow || window == EditorWindow) {
            // The help pages of the file's own language.
            EXPECT_TRUE(std::filesystem::exists(targets.HelpTarget)) << targets.HelpTarget;
            // The help target must exist and must differ from the English index page.
            EXPECT_NE(targets.HelpTarget, (Bin / "help" / "index.html").string());
        }
    }
}

// The keyboard mnemonic of a caption: the character after its first single
// "&", in lower case; none when it has no mark.
std::optional<char> Mnemonic(const std::string& caption) {
    // For example, "Save &As" gives 'a' and "R&&D &Tools" gives 't'. A lone "&" as the last
    // character is never read, because the loop stops one character early.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return ToLower1252(caption[i + 1]);
        ++i; // "&&" is the sign itself
    }
    return std::nullopt;
}

// Within one menu, and among a menu bar's titles or a dialog's controls, no
// two captions share a mnemonic: Alt and the letter must reach one item.
struct MnemonicGroup {
    // The window number is passed to LoadLanguage. The targets are the control names whose
    // captions must not share a mnemonic.
    std::int16_t window;
    std::vector<std::string> targets;
};

// Each group is one menu, one menu bar or one dialog. Controls in different groups may share a
// letter.
const MnemonicGroup MnemonicGroups[] = {
    {MainWindow, {"File", "Config", "Tool", "Help", "edit"}},
    {MainWindow, {"openconv", "Exit"}},
    {MainWindow, {"Altop", "Indo", "Mtray", "startup", "Switchclick"}},
    {MainWindow, {"Wizard", "cal", "Opties"}},
    {MainWindow, {"Help2", "help1", "urllaunch", "Donate", "About"}},
    {MainWindow, {"ecopy", "epaste", "ecut", "Delete", "delall", "eselect"}},
    {MainWindow, {"mnuShow", "mnuHide", "mnuExit"}},
    {IntroWindow, {"Command1", "Check1"}},
    {WizardWindow, {"file", "tool", "OK"}},
    {OptionsWindow,
     {"Command1", "Command5", "Command6", "Command7", "Command2", "Command3", "Command4"}},
    {PropertiesWindow, {"Command1", "Command2", "Command3", "Command4", "Check1", "Command5"}},
    {EditorWindow, {"file", "edit", "help"}},
    {EditorWindow, {"new", "open", "save", "SaveAs", "close"}},
    {EditorWindow,
     {"paste", "cut", "copy", "eselect", "mnufind", "mnureplace", "Delete", "UndoClick",
      "Redoclick"}},
    {EditorWindow, {"help2", "help1", "help0", "about"}},
    {RatesWindow,
     {"OfferYes", "OfferNo", "UpdateNow", "CancelUpdate", "AutoUpdate", "AddCurrency", "MakePair",
      "UsePastDate"}},
};

class ShippedMnemonics : public ::testing::TestWithParam<std::string> {};

// Each group loads its window afresh from the language under test.
TEST_P(ShippedMnemonics, AreUniqueInEveryMenuAndDialog) {
    for (const MnemonicGroup& group : MnemonicGroups) {
        RecordingSink sink;
        MessageTexts texts;
        LinkTargets targets;
        const LanguageLoad load =
            LoadLanguage(GetParam(), group.window, {Installed(), sink, texts, targets});
        ASSERT_TRUE(load.ok);
        // A later record for the same target overrides an earlier one.
        std::map<std::string, std::string> captions;
        for (const WindowText& text : load.texts) {
            if (text.property == TextProperty::Caption &&
                std::find(group.targets.begin(), group.targets.end(), text.target) !=
                    group.targets.end())
                captions[text.target] = text.text;
        }
        // Each target in the group must have a caption, so a control whose name is missing from
        // the file fails here.
        EXPECT_EQ(captions.size(), group.targets.size()) << group.window;
        // taken maps each mnemonic to the first caption that claimed it. When emplace fails, at
        // points to that earlier caption, and both are reported. Captions are visited in order of
        // target name, not file order.
        std::map<char, std::string> taken;
        for (const auto& [target, caption] : captions) {
            const std::optional<char> key = Mnemonic(caption);
            if (!key)
                continue;
            const auto [at, added] = taken.emplace(*key, caption);
            EXPECT_TRUE(added) << GetParam() << ", window " << group.window << ": \"" << at->second
                               << "\" and \"" << caption << "\"";
        }
    }
}

// English comes first, followed by every translation.
std::vector<std::string> LanguageFiles() {
    std::vector<std::string> names = Translations();
    names.insert(names.begin(), "eng.lng");
    return names;
}

// A case is named by the file name up to its first dot, so "eng.lng" becomes "eng".
INSTANTIATE_TEST_SUITE_P(Languages, ShippedMnemonics, ::testing::ValuesIn(LanguageFiles()),
                         [](const auto& testCase) {
                             return testCase.param.substr(0, testCase.param.find('.'));
                         });

// The translation cases use the same naming, without eng.lng.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedTranslation, ::testing::ValuesIn(Translations()),
                         [](const auto& testCase) {
                             return testCase.param.substr(0, testCase.param.find('.'));
                         });

} // namespace
} // namespace ombrix

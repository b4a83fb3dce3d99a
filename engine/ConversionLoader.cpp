// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/ConversionLoader.h"

#include "base/Registry.h"
#include "base/TextCase.h"
#include "engine/ConversionPath.h"
#include "engine/DefinitionKeywords.h"
#include "engine/DefinitionLines.h"
#include "engine/DefinitionValues.h"
#include "engine/SignificantDigits.h"

#include <optional>
#include <string_view>

namespace ombrix {

namespace {

// The symbol a SYMB or SYMBA line sets.
std::string* SymbolOf(ConversionDefinition& def, Keyword keyword) {
    // Each SYMB keyword and the SYMBA keyword of the same number map to the same field. Load calls
    // this only for those eight keywords, so the null return is never dereferenced there.
    switch (keyword) {
    case Keyword::Symb1:
    case Keyword::Symba1:
        return &def.Symbol1;
    case Keyword::Symb2:
    case Keyword::Symba2:
        return &def.Symbol2;
    case Keyword::Symb3:
    case Keyword::Symba3:
        return &def.Symbol3;
    case Keyword::Symb4:
    case Keyword::Symba4:
        return &def.Symbol4;
    default:
        return nullptr;
    }
}

// Callers test only for Failed, so an Unrecognised result from Load, given for a skipped SYMBA
// line, lets the read go on just as Done does.
enum class Outcome { Done, Unrecognised, Failed };

// Keeps a message nobody is to see.
class NoMessages : public MessageSink {
public:
    // Answers Ok without showing anything, so FindLineFaults can run loader code that would
    // otherwise open message boxes.
    MessageAnswer Show(const Message&) override { return MessageAnswer::Ok; }
};

// Applies single lines to one definition and remembers where the latest failing line went wrong;
// ReadDefinition and FindLineFaults feed it lines in file order.
class Loader {
public:
    // Keeps only references, so the definition and the context must outlive the Loader.
    Loader(ConversionDefinition& def, const LoaderContext& ctx) : def_(def), ctx_(ctx) {}

    // One line of a load: its effect on the definition.
    Outcome Load(std::string_view line) {
        // Every line starting with an apostrophe is a comment and succeeds. Only one that
        // ReadDigitsComment accepts changes the significant digits, and a later one replaces an
        // earlier one.
        if (line.starts_with('\'')) {
            if (const std::optional<int> digits = ReadDigitsComment(line))
                def_.SignificantDigits = *digits;
            return Outcome::Done;
        }
        const ParsedLine parsed = ClassifyDefinitionLine(line);
        // A line with no keyword is reported as Unrecognised rather than Failed.
        if (!parsed.entry)
            return Outcome::Unrecognised;
        const std::string_view value = parsed.value;
        switch (parsed.entry->keyword) {
        case Keyword::Chg: {
            auto pair = SplitAtComma(value);
            // Offsets are 0-based within the line: a missing comma points at the start of the
            // value, and a full table points at the line's start.
            if (!pair)
                return Fail(LineFaultKind::MissingComma, parsed.valueOffset);
            return def_.AppendChange(std::move(pair->from), std::move(pair->to))
                       ? Outcome::Done
                       : Fail(LineFaultKind::TooManyPairs, 0);
        }
        case Keyword::Trans: {
            auto pair = SplitDelimited(value);
            // SplitDelimited gives no reason for refusing, so FailTranslation works out where the
            // fault lies.
            if (!pair)
                return FailTranslation(value, parsed.valueOffset);
            return def_.AppendTranslation(std::move(pair->from), std::move(pair->to))
                       ? Outcome::Done
                       : Fail(LineFaultKind::TooManyPairs, 0);
        }
        case Keyword::Ldnr: {
            auto pair = SplitAtComma(value);
            if (!pair)
                return Fail(LineFaultKind::MissingComma, parsed.valueOffset);
            // The prefix pair is a single pair, so a later LDNR line replaces it.
            def_.PrefixFrom = std::move(pair->from);
            def_.PrefixTo = std::move(pair->to);
            return Outcome::Done;
        }
        case Keyword::Math:
            return def_.AppendMathStep(std::string(value)) ? Outcome::Done
                                                           : Fail(LineFaultKind::TooManySteps, 0);
        case Keyword::Name:
            // The registry gets each NAME as it is read, so with several NAME lines the last one
            // stays. A validation's scratch context has no registry, so only a load writes it.
            def_.Name = value;
            if (ctx_.registry)
                ctx_.registry->RegWrite(Hive::CurrentUser, SettingsKey, ConversionNameSetting,
                                        value);
            return Outcome::Done;
        case Keyword::Symb1:
        case Keyword::Symb2:
        case Keyword::Symb3:
        case Keyword::Symb4:
            *SymbolOf(def_, parsed.entry->keyword) = value;
            return Outcome::Done;
        case Keyword::Symba1:
        case Keyword::Symba2:
        case Keyword::Symba3:
        case Keyword::Symba4: {
            // A symbol already set by an earlier line wins over the code.
            std::string* symbol = SymbolOf(def_, parsed.entry->keyword);
            // Returning Unrecognised skips the line without failing, because the callers stop only
            // on Failed.
            if (!symbol->empty())
                return Outcome::Unrecognised;
            auto code = ReadCharacterCode(value);
            if (!code)
                return Fail(LineFaultKind::BadCharacterCode, parsed.valueOffset);
            *symbol = std::string(1, *code);
            return Outcome::Done;
        }
        case Keyword::Input1:
            def_.Input1 = value;
            return Outcome::Done;
        case Keyword::Input2:
            def_.Input2 = value;
            return Outcome::Done;
        case Keyword::Errres:
            def_.ErrorText = value;
            return Outcome::Done;
        case Keyword::Phcode:
            // PHCODE is only checked: a value that fits keeps the load going but is stored
            // nowhere.
            return FitsSigned16(value) ? Outcome::Done
                                       : Fail(LineFaultKind::BadNumber, parsed.valueOffset);
        case Keyword::Indoprint:
        case Keyword::Indoend:
            // Intro lines are joined with one carriage return, with none before the first: "Hi"
            // then "there" give "Hi\rthere".
            if (!def_.IntroText.empty())
                def_.IntroText += '\r';
            def_.IntroText += value;
            return Outcome::Done;
        case Keyword::Format:
            def_.ResultFormat = value;
            return Outcome::Done;
        case Keyword::Tformat:
            def_.StepFormat = value;
            return Outcome::Done;
        case Keyword::Urln:
        case Keyword::End:
        case Keyword::Date:
        case Keyword::Result:
        case Keyword::Resfou:
            // These keywords are accepted and change nothing.
            return Outcome::Done;
        }
        // Reached only for a keyword value not listed in the switch.
        return Outcome::Done;
    }

    // Whether a validation recognises the line. The symbols are cleared
    // before a validation, so a SYMBA line always counts.
    static bool Recognised(std::string_view line) {
        // An empty line and any comment line count as recognised without a keyword.
        return line.empty() || line.starts_with('\'') || ClassifyDefinitionLine(line).entry;
    }

    // Why the last line failed, and at which 0-based offset of the line.
    LineFaultKind FaultKind() const { return faultKind_; }
    std::size_t FaultOffset() const { return faultOffset_; }

    // Shows one critical box with an OK button only, titled by message text 100.
    void Report(std::string text) const {
        Message message;
        message.icon = MessageIcon::Critical;
        message.buttons = MessageButtons::Ok;
        message.title = ctx_.texts.Get(100);
        message.text = std::move(text);
        ctx_.sink.Show(message);
    }

private:
    // Records the kind and offset that FaultKind and FaultOffset report, replacing those of any
    // earlier failure.
    Outcome Fail(LineFaultKind kind, std::size_t offset) {
        faultKind_ = kind;
        faultOffset_ = offset;
        return Outcome::Failed;
    }
    // The side of a TRANS value that is too short, or its missing comma.
    Outcome FailTranslation(std::string_view value, std::size_t valueOffset) {
        // With no comma at all, the offset is the end of the value, one past its last character.
        const std::size_t comma = value.find(',');
        if (comma == std::string_view::npos)
            return Fail(LineFaultKind::MissingComma, valueOffset + value.size());
        // A comma before position 2 means the left side has fewer than two characters, so the
        // offset is the value's start. Otherwise the right side is blamed and the offset is just
        // past the comma: for "a,bc" it is that of "a", and for "ab,c" that of "c".
        const std::size_t side = comma < 2 ? 0 : comma + 1;
        return Fail(LineFaultKind::ShortTranslationSide, valueOffset + side);
    }

    ConversionDefinition& def_;
    const LoaderContext& ctx_;
    // Stays None until a line fails.
    LineFaultKind faultKind_ = LineFaultKind::None;
    std::size_t faultOffset_ = 0;
};

} // namespace

namespace {

// Reads every line of `lines` as a load or a validation does; `shownName`
// is what the failure message calls the file. `opened`: false when the file
// could not be opened at all.
template <class Lines>
bool ReadDefinition(ConversionDefinition& def, Lines& lines, bool opened,
                    const std::string& shownName, LoaderMode mode, const LoaderContext& ctx) {
    // A validation clears only the intro text and the four symbols of `def`; a load empties
    // everything first with Clear.
    const bool validating = mode == ValidateMode;
    if (validating) {
        def.IntroText.clear();
        def.Symbol1.clear();
        def.Symbol2.clear();
        def.Symbol3.clear();
        def.Symbol4.clear();
    } else {
        def.Clear();
    }

    // Reads the lines in a load and reports failures in both modes, since it carries the caller's
    // context.
    Loader loader(def, ctx);
    // A validation loads the file into a definition of its own, so that it
    // fails wherever a load would, while the current conversion and the
    // settings stay untouched.
    ConversionDefinition scratch;
    // Has no registry and no fault pointer, so lines run through the checker touch neither the
    // settings nor the caller's fault record.
    const LoaderContext scratchContext{ctx.sink, ctx.texts, nullptr, ctx.folders};
    Loader checker(scratch, scratchContext);
    // A file that did not open skips the loop and ends in the failure message, with the fault left
    // at None.
    bool ok = opened;
    std::string line;
    int lineNumber = 0;
    while (ok) {
        const DefinitionLines::Status status = lines.Next(line);
        if (status == DefinitionLines::Status::End)
            break;
        if (status == DefinitionLines::Status::Unreadable) {
            // An unreadable line leaves the fault as the caller reset it, with kind None.
            ok = false;
            break;
        }
        // Counts only lines actually read, so the first line is 1.
        ++lineNumber;
        // An unrecognised line ends a validation at once with its own message (the line followed
        // by text 107). It returns before the general failure message, so only one box shows.
        if (validating && !Loader::Recognised(line)) {
            lines.Close();
            if (ctx.fault)
                *ctx.fault = LineFault{lineNumber, 1, LineFaultKind::Unrecognised};
            loader.Report(line + ctx.texts.Get(107));
            return false;
        }
        // A validation fills only the scratch definition; a load writes into `def`.
        Loader& reader = validating ? checker : loader;
        if (reader.Load(line) == Outcome::Failed) {
            // The column is the 0-based offset plus one. The loop stops after this line because
            // `ok` is now false.
            if (ctx.fault)
                *ctx.fault = LineFault{lineNumber, static_cast<int>(reader.FaultOffset()) + 1,
                                       reader.FaultKind()};
            ok = false;
        }
    }
    lines.Close();
    // Whatever was loaded before a failure stays usable.
    if (!validating)
        def.BuildIndexes();
    if (!ok)
        loader.Report(shownName + ctx.texts.Get(101));
    return ok;
}

} // namespace

bool LoadConversion(ConversionDefinition& def, std::string& path, LoaderMode mode,
                    const LoaderContext& ctx) {
    // Resets the fault first, so a fault recorded by an earlier read never survives a successful
    // one.
    if (ctx.fault)
        *ctx.fault = LineFault{};
    const std::string resolved = ResolveConversionPath(path, ctx.folders);
    DefinitionLines lines;
    const bool opened = lines.Open(resolved);
    // The resolved path, not the given one, names the file in a failure message.
    return ReadDefinition(def, lines, opened, resolved, mode, ctx);
}

bool LoadConversionText(ConversionDefinition& def, std::string_view text,
                        const std::string& shownName, LoaderMode mode, const LoaderContext& ctx) {
    if (ctx.fault)
        *ctx.fault = LineFault{};
    DefinitionTextLines lines(text);
    // Text held in memory always counts as opened.
    return ReadDefinition(def, lines, true, shownName, mode, ctx);
}

std::vector<LineFault> FindLineFaults(std::string_view text, std::size_t limit) {
    std::vector<LineFault> faults;
    NoMessages quiet;
    const MessageTexts texts;
    // Uses a silent sink, default texts, no registry and default folders, so nothing is shown or
    // written.
    const LoaderContext ctx{quiet, texts, nullptr, {}};
    ConversionDefinition scratch;
    // One scratch definition takes all lines, so a CHG or TRANS line beyond the 25566th, or a MATH
    // line beyond the 21st, is reported as a load would report it.
    Loader checker(scratch, ctx);
    DefinitionTextLines lines(text);
    std::string line;
    int lineNumber = 0;
    while (faults.size() < limit && lines.Next(line) == DefinitionLines::Status::Line) {
        ++lineNumber;
        // An unrecognised line is not loaded into the scratch definition.
        if (!Loader::Recognised(line)) {
            faults.push_back({lineNumber, 1, LineFaultKind::Unrecognised});
        } else if (checker.Load(line) == Outcome::Failed) {
            faults.push_back(
                {lineNumber, static_cast<int>(checker.FaultOffset()) + 1, checker.FaultKind()});
        }
    }
    // When the reader stopped on a line it could not take, that line (the one after the last one
    // read) is reported as too long, if the limit leaves room.
    if (faults.size() < limit && lines.Failed())
        faults.push_back({lineNumber + 1, 1, LineFaultKind::LineTooLong});
    return faults;
}

} // namespace ombrix

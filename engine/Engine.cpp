// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/Engine.h"

#include "engine/ConversionLoader.h"
#include "engine/ExactSteps.h"
#include "engine/NumberPattern.h"
#include "engine/PlainFormula.h"
#include "engine/SignificantDigits.h"

#include <utility>

namespace ombrix {

namespace {

// substr stops at the text's end, so a shorter text never matches; an empty prefix matches every
// text.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Applies one formula step to x; the operator is read backwards in reverse.
DecimalResult applyStep(char op, const Decimal& x, const Decimal& operand, bool forward) {
    // Reverse undoes the forward step, so each operator turns into its inverse: dividing by 2.54
    // forward becomes multiplying by 2.54 in reverse.
    switch (op) {
    case '/':
        return forward ? x.div(operand) : x.mul(operand);
    case '*':
        return forward ? x.mul(operand) : x.div(operand);
    case '+':
        return forward ? x.add(operand) : x.sub(operand);
    case '-':
        return forward ? x.sub(operand) : x.add(operand);
    default:
        return {Decimal(), DecimalStatus::NotANumber};
    }
}

bool isKnownOperator(char op) {
    return op == '/' || op == '*' || op == '+' || op == '-';
}

// Whether the step that gave r from x kept the exact value.
bool isExactStep(char op, const Decimal& x, const Decimal& operand, bool forward,
                 const Decimal& r) {
    // True when the operation actually done was a multiplication: "*" forward or "/" in reverse.
    const bool multiplies = (op == '*') == forward;
    switch (op) {
    case '*':
    case '/':
        return multiplies ? IsExactProduct(x, operand, r) : IsExactQuotient(x, operand, r);
    case '+':
    case '-':
        // A subtraction is checked as a sum with the negated operand.
        return IsExactSum(x, (op == '+') == forward ? operand : operand.negated(), r);
    default:
        return true;
    }
}

} // namespace

// numbers_ is declared before services_, so it reads services.separators before services is moved.
Engine::Engine(EngineServices services)
    : numbers_(services.separators), services_(std::move(services)) {}

void Engine::UseDefinition(ConversionDefinition definition) {
    definition_ = std::move(definition);
    definition_.BuildIndexes();
}

bool Engine::LoadConversion(std::string& path, LoaderMode mode) {
    LoaderContext context{services_.sink, services_.texts, services_.registry, services_.folders};
    return ombrix::LoadConversion(definition_, path, mode, context);
}

bool Engine::LoadConversionText(std::string_view text, const std::string& shownName,
                                LoaderMode mode) {
    LoaderContext context{services_.sink, services_.texts, services_.registry, services_.folders};
    return ombrix::LoadConversionText(definition_, text, shownName, mode, context);
}

void Engine::ShowConversionError() {
    // Set even when quiet, so a quiet failure still shows in LastConversionFailed and the
    // exactness questions.
    lastConversionFailed_ = true;
    if (quiet_)
        return;
    Message message;
    message.icon = MessageIcon::Critical;
    message.buttons = MessageButtons::Ok;
    message.title = services_.texts.Get(100);
    message.text = definition_.ErrorText;
    services_.sink.Show(message);
}

std::string Engine::EvaluateConversion(std::string& input, Direction direction) {
    // Cleared so the exactness questions describe only this call; a table conversion leaves no
    // formula remembered.
    lastConversionFailed_ = false;
    lastFormula_.reset();
    // The kind is chosen by which list has a non-empty first entry, in the order formula, change
    // table, translation; none gives the empty text without an error box.
    if (!definition_.MathSteps().empty() && !definition_.MathSteps().front().empty()) {
        std::string result;
        // Significant digits win; otherwise the plain path is tried, and only when it returns
        // nothing (not the empty text) does the general path run.
        if (definition_.SignificantDigits > 0) {
            result = EvaluateWithDigits(input, direction);
        } else if (std::optional<std::string> plain = EvaluatePlainFormula(input, direction)) {
            result = std::move(*plain);
        } else {
            result = EvaluateFormula(input, direction);
            // Only the general path needs this pass: the plain path already wrote the FORMAT.
            if (!definition_.ResultFormat.empty() && !result.empty()) {
                std::string shown = result;
                // A result the display rules cannot read back is still a valid result.
                if (std::optional<std::string> display =
                        numbers_.FormatForDisplay(shown, definition_.ResultFormat))
                    result = std::move(*display);
            }
        }
        // Set only after RunFormula succeeded; it stores the text the user sees, after display
        // formatting.
        if (lastFormula_)
            lastFormula_->shown = result;
        return result;
    }
    if (!definition_.ChangeTable().empty() && !definition_.ChangeTable().front().from.empty())
        return EvaluateChangeTable(input, direction);
    if (!definition_.TranslationTable().empty() &&
        !definition_.TranslationTable().front().from.empty())
        return EvaluateTranslation(input, direction);
    return std::string();
}

std::string Engine::EvaluateQuietly(std::string& input, Direction direction) {
    quiet_ = true;
    std::string result = EvaluateConversion(input, direction);
    quiet_ = false;
    return result;
}

void Engine::RememberFormula(const Decimal& start, Direction direction, const Decimal& result) {
    lastFormula_ = LastFormula{start, direction, result, std::string()};
}

std::optional<bool> Engine::LastResultExact() {
    if (!lastFormula_ || lastConversionFailed_)
        return std::nullopt;
    // The shown text read back as the user reads it: grouping and a minus
    // behind the number are part of the notation.
    const DecimalResult shown = numbers_.ToNumber(lastFormula_->shown);
    if (!shown.ok())
        return std::nullopt;
    // A display that changed the value is inexact whatever the steps did: 1.2345 shown as 1.23
    // reads back as 1.23 and gives false.
    if (shown.value != lastFormula_->result)
        return false;
    // The steps are rerun from the remembered start with the current definition, tracking
    // exactness; a failed rerun also gives false.
    bool exact = true;
    const std::optional<Decimal> again =
        RunSteps(lastFormula_->start, lastFormula_->direction, &exact);
    return again && exact;
}

std::optional<Decimal> Engine::LastUnroundedResult() const {
    if (!lastFormula_ || lastConversionFailed_)
        return std::nullopt;
    return lastFormula_->result;
}

std::optional<Decimal> Engine::RunFormula(const DecimalResult& start, Direction direction) {
    std::optional<Decimal> r;
    // An unreadable input gets the same error box as a failing step.
    if (start.ok())
        r = RunSteps(start.value, direction);
    if (!r) {
        ShowConversionError();
        return std::nullopt;
    }
    RememberFormula(start.value, direction, *r);
    return r;
}

std::optional<Decimal> Engine::RunSteps(const Decimal& start, Direction direction, bool* exact) {
    // Forward runs the steps first to last; reverse runs them last to first, each operator
    // inverted, so three steps are visited as indices 2, 1, 0.
    const bool forward = direction == Forward;
    const std::vector<std::string>& steps = definition_.MathSteps();
    const std::vector<DecimalResult>& operands = formulaOperands_.For(steps, numbers_);
    Decimal x = start;
    Decimal r; // a step that reads r before any step set it reads 0
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::size_t index = forward ? i : steps.size() - 1 - i;
        const std::string& step = steps[index];
        const DecimalResult& operand = operands[index];
        // An unreadable operand fails the whole formula, even on a step that does no arithmetic.
        if (!operand.ok())
            return std::nullopt;
        // The operator is the step's fifth character; a shorter step or an unknown one does no
        // arithmetic and passes the previous r on as the next x.
        const char op = step.size() > 4 ? step[4] : '\0';
        if (isKnownOperator(op)) {
            DecimalResult next = applyStep(op, x, operand.value, forward);
            if (!next.ok())
                return std::nullopt;
            if (exact && !isExactStep(op, x, operand.value, forward, next.value))
                *exact = false;
            r = next.value;
        }
        // Only the next step's input is rounded; r itself, and so the returned value, stays
        // unrounded.
        if (definition_.StepFormat.empty()) {
            x = r;
        } else {
            // The step format rounds every intermediate result.
            DecimalResult rounded = numbers_.ToNumber(
                FormatWithPattern(r, definition_.StepFormat, numbers_.NotationSeparator()));
            if (!rounded.ok())
                return std::nullopt;
            if (exact && rounded.value != r)
                *exact = false;
            x = rounded.value;
        }
    }
    return r;
}

std::optional<std::string> Engine::EvaluatePlainFormula(const std::string& input,
                                                        Direction direction) {
    const std::string d = numbers_.GetLocaleSeparators();
    // The fast path needs a separator of exactly "." or ",", no fixed decimals or grouping, a
    // plain-decimals FORMAT and a plain number; otherwise nothing is returned and the general path
    // runs.
    if ((d != "." && d != ",") || numbers_.FixedDecimals || numbers_.DigitGrouping ||
        numbers_.GroupingSeen || !IsPlainDecimalsPattern(definition_.ResultFormat) ||
        !IsPlainNumber(input, d.front()))
        return std::nullopt;
    // What normalising the input would have concluded about the notation.
    numbers_.PointDecimal = d == ".";
    // From here a failure returns the empty text after the error box, not nothing, so the general
    // path is not tried as well.
    const std::optional<Decimal> r = RunFormula(Decimal::parse(input, d), direction);
    if (!r)
        return std::string();
    // -3.5 with "0.00" is written "-3.50" and turned into "3.50-" below.
    std::string text = FormatWithPattern(*r, definition_.ResultFormat, d);
    // The display rules put the minus behind the number.
    if (text.front() == '-') {
        text.erase(0, 1);
        text += '-';
    }
    return text;
}

std::string Engine::EvaluateFormula(std::string& input, Direction direction) {
    std::string text = numbers_.NormalizeInput(input);
    if (!definition_.ResultFormat.empty())
        text = numbers_.StripGrouping(text);
    // An unreadable number ends in RunFormula's error box.
    const std::optional<Decimal> r =
        RunFormula(numbers_.ToNumber(numbers_.ToLocaleDecimal(text)), direction);
    if (!r)
        return std::string();
    // FormatResult writes the separators of the input's notation, so the
    // result needs no localizing: swapping its first "." would turn a grouping
    // FORMAT's separator into the decimal one.
    return NumberText::ApplyLeadingZero(numbers_.FormatResult(*r, definition_.ResultFormat));
}

std::string Engine::EvaluateWithDigits(std::string& input, Direction direction) {
    // Typed grouping is read as a FORMAT conversion reads it.
    std::string text = numbers_.NormalizeInput(input);
    // Unlike EvaluateFormula, grouping is stripped even without a FORMAT.
    text = numbers_.StripGrouping(text);
    const std::optional<Decimal> r =
        RunFormula(numbers_.ToNumber(numbers_.ToLocaleDecimal(text)), direction);
    if (!r)
        return std::string();
    // Fixed decimals, when the user has them on, win over the definition's digits.
    std::string shown =
        numbers_.FixedDecimals
            ? NumberText::ApplyLeadingZero(numbers_.FormatResult(*r, std::string_view()))
            : FormatSignificant(*r, definition_.SignificantDigits, numbers_.NotationSeparator());
    // Grouping is written back when the user has it on or the input itself was grouped.
    if (numbers_.GroupingSeen || numbers_.DigitGrouping)
        shown = numbers_.InsertGrouping(shown);
    return shown;
}

std::string Engine::EvaluateChangeTable(std::string& input, Direction direction) {
    const std::string& prefixFrom = definition_.PrefixFrom;
    const std::string& prefixTo = definition_.PrefixTo;
    std::string text = input;
    bool prefixReplaced = false;
    // With an empty PrefixFrom every input matches, so PrefixTo is put in front and later removed
    // from a result that starts with it.
    if (startsWith(text, prefixFrom)) {
        text = prefixTo + text.substr(prefixFrom.size());
        prefixReplaced = true;
    }
    int match = -1;
    // Any direction value other than Forward and Reverse ends in the error box.
    if (direction == Forward || direction == Reverse)
        match = definition_.FindChange(text, direction == Forward);
    if (match < 0) {
        ShowConversionError();
        return std::string();
    }
    const TextPair& entry = definition_.ChangeTable()[std::size_t(match)];
    const std::string& found = direction == Forward ? entry.from : entry.to;
    const std::string& replacement = direction == Forward ? entry.to : entry.from;
    // With PrefixFrom "A", PrefixTo "B", input "Akm" and a found forward entry "Bk" to "Bx", text
    // "Bkm" becomes "Bxm" and the prefix gives "Axm".
    std::string result = replacement + text.substr(found.size());
    if (prefixReplaced && startsWith(result, prefixTo))
        result = prefixFrom + result.substr(prefixTo.size());
    return result;
}

std::string Engine::EvaluateTranslation(std::string& input, Direction direction) {
    const bool forward = direction == Forward;
    // Unlike the change table, every direction other than Forward reads this table in reverse.
    int match = definition_.FindTranslation(input, forward);
    if (match < 0) {
        ShowConversionError();
        return std::string();
    }
    const TextPair& entry = definition_.TranslationTable()[std::size_t(match)];
    return forward ? entry.to : entry.from;
}

} // namespace ombrix

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The conversion engine of one program run: the current conversion, the
// number state, and the evaluation of a value in either direction.

#include "base/MessageSink.h"
#include "base/MessageTexts.h"
#include "engine/ConversionDefinition.h"
#include "engine/ConversionLoader.h"
#include "engine/FormulaOperands.h"
#include "engine/NumberText.h"
#include "platform/posix/Paths.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ombrix {

class Registry;

// -1 converts forward (first unit to second), 0 in reverse.
using Direction = std::int16_t;
inline constexpr Direction Forward = -1;
inline constexpr Direction Reverse = 0;

struct EngineServices {
    SeparatorSource separators;   // the user's decimal separator
    MessageSink& sink;            // message boxes
    const MessageTexts& texts;    // language message texts
    Registry* registry = nullptr; // receives the loaded conversion's name; may be null
    platform::ProgramFolders folders;
};

class Engine {
public:
    explicit Engine(EngineServices services);

    // The current conversion.
    const ConversionDefinition& Definition() const { return definition_; }
    // The number state and number-text rules.
    const NumberText& Numbers() const { return numbers_; }
    // The number-text rules for a part of the program that reads and writes
    // number text in the engine's notation, such as the calculator's display:
    // reading a text there moves PointDecimal for the conversions too, and a
    // separator pin holds for both. The number state itself is set through the
    // operations below.
    NumberText& SharedNumbers() { return numbers_; }

    void SetDecimalPlaces(std::int16_t places) { numbers_.SetDecimalPlaces(places); }
    void SetDigitGrouping(bool on) { numbers_.DigitGrouping = on; }
    // Before each conversion, so that only its own input counts as grouped.
    void ClearGroupingSeen() { numbers_.GroupingSeen = false; }
    // A converted text in the current conversion's display form (its FORMAT);
    // nothing when the text cannot be read as a number.
    std::optional<std::string> FormatForDisplay(std::string& text) {
        return numbers_.FormatForDisplay(text, definition_.ResultFormat);
    }

    // Makes a definition built in memory the current conversion, indexed for
    // lookups, as loading a file does.
    void UseDefinition(ConversionDefinition definition);
    // Loads or validates a definition file as the current conversion.
    bool LoadConversion(std::string& path, LoaderMode mode);
    // The same for a definition held in memory, such as an editor's text.
    bool LoadConversionText(std::string_view text, const std::string& shownName, LoaderMode mode);
    // The converted text, or the empty text when nothing could be converted.
    std::string EvaluateConversion(std::string& input, Direction direction);
    // The same without the conversion's error box: for a value converted
    // again on the program's own account, not because the user asked.
    std::string EvaluateQuietly(std::string& input, Direction direction);
    void ShowConversionError();

    std::string EvaluateFormula(std::string& input, Direction direction);
    // The everyday case of a formula conversion with its display rules
    // applied: a plain number and a FORMAT such as "0.00" or "#,##0.00", for
    // which those rules change nothing but the minus's place. Nothing when the
    // case does not apply; the empty text after showing the error when it
    // fails.
    std::optional<std::string> EvaluatePlainFormula(const std::string& input, Direction direction);
    // A formula conversion whose definition asks for significant digits.
    std::string EvaluateWithDigits(std::string& input, Direction direction);
    std::string EvaluateChangeTable(std::string& input, Direction direction);
    std::string EvaluateTranslation(std::string& input, Direction direction);

    // Whether the last EvaluateConversion ended in the conversion's error box.
    bool LastConversionFailed() const { return lastConversionFailed_; }
    // About the last EvaluateConversion, asked before the definition or the
    // number state changes. Whether its result, as shown, is the exact value
    // of the conversion: every step exact and nothing lost in the display.
    // Nothing when it was no formula conversion that gave a result, or when
    // the shown text is not a plain number (a FORMAT with other characters).
    std::optional<bool> LastResultExact();
    // The last formula result before it was formatted for display.
    std::optional<Decimal> LastUnroundedResult() const;
    const platform::ProgramFolders& Folders() const { return services_.folders; }

private:
    // The formula's steps from `start`; nothing when a step cannot be done.
    // With `exact`, also tells whether every step kept the exact value.
    std::optional<Decimal> RunSteps(const Decimal& start, Direction direction,
                                    bool* exact = nullptr);
    void RememberFormula(const Decimal& start, Direction direction, const Decimal& result);
    // The formula's steps from a parsed input, remembered for the exactness
    // question; nothing, after the conversion's error box, when the input is
    // no number or a step cannot be done.
    std::optional<Decimal> RunFormula(const DecimalResult& start, Direction direction);

    // What the last formula evaluation started from and gave.
    struct LastFormula {
        Decimal start;
        Direction direction = Forward;
        Decimal result;
        std::string shown;
    };
    std::optional<LastFormula> lastFormula_;

    ConversionDefinition definition_;
    NumberText numbers_;
    EngineServices services_;
    bool lastConversionFailed_ = false;
    bool quiet_ = false;
    FormulaOperands formulaOperands_;
};

} // namespace ombrix

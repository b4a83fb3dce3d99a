// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "calculator/rules/Keypad.h"

#include "calculator/rules/Puntkomma.h"

#include <cmath>
#include <string_view>

namespace ombrix {

namespace {

// A double's result as a decimal of at most fifteen significant digits;
// nothing when the double is not finite or does not fit.
std::optional<Decimal> FromDouble(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const DecimalResult result = Decimal::fromDouble(value);
    if (!result.ok()) {
        return std::nullopt;
    }
    return result.value;
}

} // namespace

// Each service the keypad uses is kept for its whole life: the host's fields, the shared number
// state, messages, texts and the beeper.
Keypad::Keypad(KeypadServices services) : s_(services) {}

// Both registers go back to their defaults, so nothing typed during an earlier opening survives,
// and the memory status box reads "0" again.
void Keypad::Load() {
    s_.host.SetCalculatorOpen(true);
    registers_ = {};
    memoryStatus_ = "0";
    // Only the selected field's register takes over its field's text here.
    const int number = RegisterInUse();
    Fetch(registers_[number], number);
}

void Keypad::Unload() {
    // Undoes the open flag that Load set on the host.
    s_.host.SetCalculatorOpen(false);
}

void Keypad::Fetch(CalculatorRegister& r, int number) const {
    const std::string text = s_.host.FieldText(number + 1);
    // A field reading "0" does not replace the display unless an entry is under way. Any other
    // text is taken over, even an empty one, and a non-empty text counts as an entry in progress.
    if (!r.EntryInProgress && text == "0") {
        return;
    }
    r.Display = text;
    if (!text.empty()) {
        r.EntryInProgress = true;
    }
}

bool Keypad::TakeOverEditedField(CalculatorRegister& r, int number) const {
    // The edited flag is left set here. Each caller decides whether to clear it, and
    // Command2_Click and Command7_Click clear it only after the key succeeded.
    if (!s_.host.MainWindowEdited()) {
        return false;
    }
    Fetch(r, number);
    return true;
}

void Keypad::Show(const CalculatorRegister& r, int number) {
    // Registers are numbered 0 and 1, fields 1 and 2.
    s_.host.SetFieldText(number + 1, r.Display);
}

std::optional<Decimal> Keypad::Value(const std::string& text) const {
    // Read as the conversions read their input, so "12.50" is twelve and a
    // half with either decimal separator.
    const DecimalResult result = s_.numbers.ToNumber(s_.numbers.ToLocaleDecimal(text));
    if (!result.ok()) {
        return std::nullopt;
    }
    return result.value;
}

std::string Keypad::TextOr(int number, std::string_view english) const {
    // An empty text counts as missing from the language file.
    const std::string& text = s_.texts.Get(number);
    return text.empty() ? std::string(english) : text;
}

void Keypad::Report(Failure failure) {
    std::string text;
    switch (failure) {
    case Failure::DivisionByZero:
        text = s_.texts.Get(DivisionMessage);
        if (text.empty()) {
            text = "Division by zero is not possible.";
        }
        break;
    case Failure::NotANumber:
        text = TextOr(NotANumberMessage, "The value in the field is not a number.");
        break;
    case Failure::NegativeRoot:
        text = TextOr(NegativeRootMessage, "A negative number has no square root.");
        break;
    case Failure::OutOfRange:
        text = TextOr(OutOfRangeMessage, "The result is too large to calculate with.");
        break;
    }
    // The message has no title and one OK button. Callers report before they store their copy, so
    // the register keeps its old state.
    s_.messages.Show({MessageIcon::None, MessageButtons::Ok, "", text});
}

void Keypad::Command1_Click(int index) {
    const int number = RegisterInUse();
    CalculatorRegister& r = registers_[number];
    // If the field was typed in since the calculator last looked, this digit continues the field's
    // text rather than replacing it.
    if (TakeOverEditedField(r, number)) {
        r.EntryInProgress = true;
        s_.host.ClearMainWindowEdited();
    }
    // After "=", a digit starts a new calculation. The accumulator goes to zero with Add waiting,
    // so the next operator adds the new entry to zero.
    if (r.PendingOperator == CalculatorRegister::Equals) {
        r.Accumulator = Decimal();
        r.PendingOperator = CalculatorRegister::Add;
        r.Display.clear();
    }
    r.OperatorPressed = false;
    // The first digit after an operator or a result replaces the shown value instead of being
    // appended to it.
    if (!r.EntryInProgress) {
        r.Display.clear();
    }
    r.EntryInProgress = true;
    if (index == DecimalKey) {
        const std::string d = DecimalSeparator();
        // Only one separator is allowed per entry, checked both by the flag and in the text. So a
        // display like "1,5" taken over from the field gets no second separator.
        if (!r.DecimalEntered && r.Display.find(d) == std::string::npos) {
            r.Display += d;
        }
        r.DecimalEntered = true;
    } else {
        const char digit = static_cast<char>('0' + index);
        // " 0", as KeyPress's C leaves it, is replaced by the digit with its leading space kept:
        // pressing 7 gives " 7".
        if (r.Display == " 0") {
            r.Display = std::string(" ") + digit;
        } else {
            r.Display += digit;
        }
    }
    Show(r, number);
}

std::optional<Keypad::Failure> Keypad::Unary(CalculatorRegister& r, int index) const {
    // An empty display makes any unary key do nothing and report nothing.
    if (r.Display.empty()) {
        return std::nullopt;
    }
    const std::optional<Decimal> value = Value(r.Display);
    if (!value) {
        return Failure::NotANumber;
    }
    // The value goes through double, so the result comes back with at most fifteen significant
    // digits.
    const double x = value->toDouble();
    double y = 0;
    switch (index) {
    case SquareRoot:
        if (value->isNegative()) {
            return Failure::NegativeRoot;
        }
        y = std::sqrt(x);
        break;
    case Reciprocal:
        // Zero is tested on the decimal before dividing, so 1/0 is reported as a division by zero
        // rather than produced as an infinity.
        if (value->isZero()) {
            return Failure::DivisionByZero;
        }
        y = 1 / x;
        break;
    case ChangeSign:
        y = x * -1;
        break;
    default: // Percent
        y = x / 100;
        break;
    }
    std::optional<Decimal> result = FromDouble(y);
    if (!result) {
        return Failure::OutOfRange;
    }
    // Percent takes that share of the accumulator, which itself stays unchanged. For "200 + 15 %":
    // 15/100 = 0.15, times 200 gives 30 as the new entry. A following "=" then gives 230.
    if (index == Percent) {
        const DecimalResult share = result->mul(r.Accumulator);
        if (!share.ok()) {
            return Failure::OutOfRange;
        }
        result = share.value;
    }
    r.Display = Text(*result);
    return std::nullopt;
}

std::optional<Keypad::Failure> Keypad::Arithmetic(CalculatorRegister& r, int index) const {
    // A second operator key in a row only replaces the waiting operator, so "5 + -" subtracts.
    // Otherwise the waiting operator combines the accumulator with the display. Example: 12 then
    // "*" gives 0 + 12 = 12 with Multiply waiting; 3 then "=" gives 36 with Equals waiting.
    if (!r.OperatorPressed || index == CalculatorRegister::Equals) {
        // An empty display, as "C" leaves it, is an entry of zero.
        std::optional<Decimal> value = r.Display.empty() ? Decimal() : Value(r.Display);
        if (!value) {
            return Failure::NotANumber;
        }
        // Starting from the accumulator makes a waiting Equals, the default case, change nothing.
        // Pressing "=" again just shows the same result.
        DecimalResult result{r.Accumulator, DecimalStatus::Ok};
        switch (r.PendingOperator) {
        case CalculatorRegister::Add:
            result = r.Accumulator.add(*value);
            break;
        case CalculatorRegister::Subtract:
            result = r.Accumulator.sub(*value);
            break;
        case CalculatorRegister::Divide:
            if (value->isZero()) {
                return Failure::DivisionByZero;
            }
            result = r.Accumulator.div(*value);
            break;
        case CalculatorRegister::Multiply:
            result = r.Accumulator.mul(*value);
            break;
        default:
            break;
        }
        if (!result.ok()) {
            return Failure::OutOfRange;
        }
        r.Accumulator = result.value;
        r.Display = Text(r.Accumulator);
        // The result on display is not an entry, so the next digit replaces it.
        r.EntryInProgress = false;
    }
    r.OperatorPressed = true;
    r.PendingOperator = static_cast<std::int16_t>(index);
    r.DecimalEntered = false;
    return std::nullopt;
}

void Keypad::Command2_Click(int index) {
    const int number = RegisterInUse();
    // Worked on a copy: a key that fails leaves the register as it was.
    CalculatorRegister r = registers_[number];
    // What the user put into the field is the operand, not what the register
    // showed there before.
    const bool tookOver = TakeOverEditedField(r, number);
    if (tookOver) {
        // A new operand: the pending operator applies to it, and after "="
        // it starts afresh as a digit would.
        r.OperatorPressed = false;
        if (r.PendingOperator == CalculatorRegister::Equals) {
            r.Accumulator = Decimal();
            r.PendingOperator = CalculatorRegister::Add;
        }
    } else if (r.Display == "0") {
        Fetch(r, number);
    }
    r.Display = s_.numbers.NormalizeInput(r.Display);
    // Indices 5 to 8 are the unary keys; 0 to 4 are the four operators and "=".
    const std::optional<Failure> failure =
        index >= Percent ? Unary(r, index) : Arithmetic(r, index);
    if (failure) {
        Report(*failure);
        return;
    }
    r.Display = s_.numbers.LocalizeResult(r.Display);
    // Only a key that succeeded replaces the stored register.
    registers_[number] = r;
    if (tookOver) {
        s_.host.ClearMainWindowEdited();
    }
    Show(r, number);
}

void Keypad::Command3_Click() {
    const int number = RegisterInUse();
    CalculatorRegister& r = registers_[number];
    // C empties only the display. The accumulator and waiting operator stay, and Arithmetic then
    // reads the empty entry as zero.
    r.DecimalEntered = false;
    r.Display.clear();
    Show(r, number);
}

void Keypad::Command4_Click() {
    const int number = RegisterInUse();
    CalculatorRegister& r = registers_[number];
    // With a stored memory, CE only arms its clearing, which the next MS carries out in Memory.
    // Without one, the memory is zeroed at once. memoryStatus_ is a single text for both
    // registers.
    if (r.MemoryStored) {
        r.MemoryClearArmed = true;
    } else {
        r.MemoryValue = Decimal();
        memoryStatus_ = "0";
    }
    r.DecimalEntered = false;
    r.Accumulator = Decimal();
    r.EntryInProgress = false;
    r.PendingOperator = CalculatorRegister::Add;
    r.OperatorPressed = false;
    r.Display.clear();
    Show(r, number);
}

std::optional<Keypad::Failure> Keypad::Memory(CalculatorRegister& r, int number, int index) const {
    switch (index) {
    case MemoryAdd: {
        // M+ rereads the field and turns a decimal comma into a point before reading it, so "12,5"
        // is read as "12.50".
        Fetch(r, number);
        r.Display = Puntkomma(r.Display);
        // Command7_Click turns an empty display into "0", so this catches only a field that Fetch
        // left empty; the memory is then unchanged.
        if (r.Display.empty()) {
            break;
        }
        const std::optional<Decimal> value = Value(r.Display);
        if (!value) {
            return Failure::NotANumber;
        }
        // A memory with no value yet counts as zero.
        const DecimalResult sum = r.MemoryValue.value_or(Decimal()).add(*value);
        if (!sum.ok()) {
            return Failure::OutOfRange;
        }
        r.MemoryValue = sum.value;
        break;
    }
    case MemoryStore:
        if (r.MemoryClearArmed) {
            // CE with a stored memory armed this: the store clears instead.
            r.MemoryValue = Decimal();
            r.MemoryStored = false;
            r.MemoryClearArmed = false;
        } else {
            const std::optional<Decimal> value = Value(r.Display);
            if (!value) {
                return Failure::NotANumber;
            }
            r.MemoryValue = *value;
            // MemoryStored changes what MR does and lets CE arm a clearing.
            r.MemoryStored = true;
        }
        r.EntryInProgress = false;
        break;
    case MemoryRecall:
        r.MemoryClearArmed = false;
        r.Display = r.MemoryValue ? Text(*r.MemoryValue) : std::string();
        // After an MS, the recalled value becomes the next operand. Otherwise it replaces the
        // accumulator, which becomes zero when the memory has no value.
        if (r.MemoryStored) {
            r.OperatorPressed = false;
        } else {
            r.Accumulator = r.MemoryValue.value_or(Decimal());
        }
        r.Display = s_.numbers.LocalizeResult(r.Display);
        // A leading space in the localised text is dropped before it is shown.
        if (!r.Display.empty() && r.Display.front() == ' ') {
            r.Display.erase(0, 1);
        }
        break;
    case MemoryClear:
        r.MemoryValue = Decimal();
        r.MemoryStored = false;
        r.MemoryClearArmed = false;
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::string Keypad::MemoryText(const CalculatorRegister& r) const {
    // Written with "." and then localised, so a memory of 12.5 reads "12,50"
    // when the decimal separator is a comma.
    return s_.numbers.LocalizeResult(r.MemoryValue.value_or(Decimal()).toString("."));
}

void Keypad::Command7_Click(int index) {
    const int number = RegisterInUse();
    CalculatorRegister r = registers_[number];
    const bool tookOver = TakeOverEditedField(r, number);
    // An empty display counts as "0" for every memory key, so MS on a cleared display stores zero.
    if (r.Display.empty()) {
        r.Display = "0";
    }
    if (const std::optional<Failure> failure = Memory(r, number, index)) {
        Report(*failure);
        return;
    }
    registers_[number] = r;
    if (tookOver) {
        s_.host.ClearMainWindowEdited();
    }
    // Only MR writes to the field, but the status box follows every memory key.
    if (index == MemoryRecall) {
        Show(r, number);
    }
    memoryStatus_ = MemoryText(r);
}

void Keypad::Convert_Click() {
    const int field = s_.host.SelectedField();
    // A failed conversion leaves both fields, and so both registers, as they were.
    if (!s_.host.ConvertField(field)) {
        return;
    }
    // The other field holds a new value: its register starts afresh.
    CalculatorRegister& other = registers_[field == 1 ? 1 : 0];
    other.Accumulator = Decimal();
    other.PendingOperator = CalculatorRegister::Add;
    other.DecimalEntered = false;
    other.EntryInProgress = false;
    other.OperatorPressed = false;
    // Both displays are reread, since the conversion wrote the other field.
    registers_[1].Display = s_.host.FieldText(2);
    registers_[0].Display = s_.host.FieldText(1);
}

KeyOutcome Keypad::KeyPress(char key) {
    int beeps = 1;
    if (key >= '0' && key <= '9') {
        Command1_Click(key - '0');
    } else if (key == '.' || key == ',') {
        // Whichever separator the keyboard's decimal key gives.
        Command1_Click(DecimalKey);
    } else if (key == '\x1b') {
        return KeyOutcome::Close;
    } else if (key == '+' || key == '-' || key == '/' || key == '*' || key == '=' || key == '\r') {
        // Positions in this text match the operator indices Add to Equals, so "*" gives 3; Enter
        // counts as "=".
        static constexpr std::string_view Operators = "+-/*=";
        Command2_Click(key == '\r' ? CalculatorRegister::Equals
                                   : static_cast<int>(Operators.find(key)));
    } else if (key == 'C' || key == 'c') {
        // The register starts afresh but keeps its memory; the field is left as it is.
        CalculatorRegister& r = registers_[RegisterInUse()];
        r.DecimalEntered = false;
        r.Accumulator = Decimal();
        r.EntryInProgress = false;
        r.PendingOperator = CalculatorRegister::Add;
        r.OperatorPressed = false;
        r.Display = " 0";
        // C beeps twice; every other keypad key beeps once. Neither C nor D writes anything to the
        // field.
        beeps = 2;
    } else if (key == 'D' || key == 'd') {
        // D resets only the display; the accumulator and waiting operator stay.
        registers_[RegisterInUse()].Display = " 0";
    } else {
        return KeyOutcome::Ignored;
    }
    for (int i = 0; i < beeps; ++i) {
        s_.beeper.Beep();
    }
    return KeyOutcome::Pressed;
}

} // namespace ombrix

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "engine/NumberText.h"

#include "engine/NumberPattern.h"

#include <algorithm>
#include <utility>

namespace ombrix {

namespace {

bool endsWithMinus(const std::string& text) {
    return !text.empty() && text.back() == '-';
}

// Removes at most one space, so a text with two leading spaces keeps one.
void dropOneLeadingSpace(std::string& text) {
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
}

// Turns "-12.5" into "12.5-", the trailing-minus form the display results take.
void moveLeadingMinusToEnd(std::string& text) {
    if (!text.empty() && text.front() == '-')
        text = text.substr(1) + "-";
}

// k counts from the end, 1 being the last character; k of 0 or larger than the text gives false,
// so callers may probe past the start of short texts.
bool charAtFromEnd(const std::string& text, std::size_t k, char c) {
    return k >= 1 && text.size() >= k && text[text.size() - k] == c;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "2,5", "1234,56" and "1.234,5": the last comma has one or two digits after
// it and nothing else but trailing spaces. "1,234" has three, so it is a
// number grouped in thousands.
bool isCommaNotation(std::string_view text) {
    const std::size_t comma = text.rfind(',');
    if (comma == std::string_view::npos)
        return false;
    std::string_view after = text.substr(comma + 1);
    // When the tail is all spaces, find_last_not_of gives npos and npos + 1 wraps to 0, leaving it
    // empty and so not comma notation.
    after = after.substr(0, after.find_last_not_of(' ') + 1);
    return !after.empty() && after.size() <= 2 && std::all_of(after.begin(), after.end(), isDigit);
}

} // namespace

NumberText::NumberText(SeparatorSource separatorSource)
    : separatorSource_(std::move(separatorSource)) {}

std::string NumberText::GetLocaleSeparators() const {
    if (pinnedSeparator_)
        return *pinnedSeparator_;
    // Without a source the separator is empty, which is not ".", so NormalizeInput then treats
    // every text as comma notation.
    std::string d = separatorSource_ ? separatorSource_() : std::string();
    // The answer ends at its first zero character, as an operating-system string does.
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (d[i] == '\0') {
            d.resize(i);
            break;
        }
    }
    return d;
}

std::string NumberText::NotationSeparator() const {
    std::string d = GetLocaleSeparators();
    // Only a "." user is switched: a user whose separator is "," reads and writes comma notation
    // whatever PointDecimal says.
    if (d == "." && !PointDecimal)
        return ",";
    return d;
}

// The pin stores what GetLocaleSeparators answers now; inside an outer pin that is the outer pin's
// value, so nested pins never ask the source again.
NumberText::SeparatorPin::SeparatorPin(NumberText& numbers)
    : numbers_(numbers), previous_(numbers.pinnedSeparator_) {
    numbers_.pinnedSeparator_ = numbers_.GetLocaleSeparators();
}

NumberText::SeparatorPin::~SeparatorPin() {
    // Restoring the saved value instead of clearing it lets an inner pin end without unpinning an
    // outer one.
    numbers_.pinnedSeparator_ = std::move(previous_);
}

void NumberText::SetDecimalPlaces(std::int16_t n) {
    DecimalPlaces = n;
    // -1 is the only value meaning no fixed decimals; 0 and other negatives still fix results to
    // whole numbers in FormatResult.
    FixedDecimals = n != -1;
}

// The caller's text loses its trailing minus; the returned copy keeps it at the end. With "." as
// the user's separator, "12-" leaves "12" behind and returns "12.00-", while "2,5" returns "2,5"
// and switches to comma notation. A text that was only "-" returns empty and leaves the notation
// as it was.
std::string NumberText::NormalizeInput(std::string& text) {
    const bool minus = endsWithMinus(text);
    if (minus)
        text.pop_back();
    if (text.empty())
        return text;
    std::string out;
    out.reserve(text.size() + 4);
    out = text;
    // This sets the notation that NotationSeparator, and so every later read and write, follows
    // until the next input.
    if (GetLocaleSeparators() != "." || isCommaNotation(text)) {
        PointDecimal = false;
    } else {
        PointDecimal = true;
        if (text.find('.') == std::string::npos)
            out += ".00";
    }
    if (minus)
        out += '-';
    return out;
}

std::string NumberText::WithoutGrouping(std::string_view text, bool& removed) const {
    removed = false;
    const bool minus = !text.empty() && text.back() == '-';
    if (minus)
        text.remove_suffix(1);
    // A separator is grouping only with at least three characters after it.
    const char separator = PointDecimal ? ',' : '.';
    // In point notation "1,234,567.5" has 11 characters, so limit is 8: the commas at 1 and 5 go,
    // giving "1234567.5". In "1,23" limit is 1 and the comma at 1 stays.
    const std::size_t limit = text.size() > 3 ? text.size() - 3 : 0;
    std::string out;
    out.reserve(text.size() + 1);
    std::size_t from = 0;
    // The loop ends at the first separator too close to the end, and also when none is left, since
    // npos is never below limit.
    for (std::size_t at = text.find(separator); at < limit; at = text.find(separator, from)) {
        out.append(text, from, at - from);
        removed = true;
        from = at + 1;
    }
    out.append(text, from);
    if (minus)
        out += '-';
    return out;
}

std::string NumberText::StripGrouping(std::string& text) {
    bool removed = false;
    std::string out = WithoutGrouping(text, removed);
    if (endsWithMinus(text))
        text.pop_back(); // the caller's text loses its trailing minus too
    // GroupingSeen is only ever turned on here, so once one input was grouped, later results are
    // grouped too.
    GroupingSeen = GroupingSeen || removed;
    return out;
}

std::string NumberText::InsertGrouping(std::string& text) const {
    const char decimal = PointDecimal ? '.' : ',';
    const char group = PointDecimal ? ',' : '.';
    // A text that is grouped already, such as a grouping FORMAT's, stays as it is.
    if (text.find(group) != std::string::npos)
        return text;
    // The caller's text loses one leading space only when it was not grouped already.
    dropOneLeadingSpace(text);
    std::string work = text;
    std::string minus;
    if (!work.empty() && work.front() == '-') {
        minus = "-";
        work.erase(0, 1);
    }
    // The integer part runs up to the first decimal separator; a minus is recognised only at the
    // front.
    std::size_t integerEnd = work.find(decimal);
    if (integerEnd == std::string::npos)
        integerEnd = work.size();
    if (integerEnd >= 4) {
        std::string grouped;
        for (std::size_t i = 0; i < integerEnd; ++i) {
            // A separator goes before each digit that has a multiple of three digits after it in
            // the integer part: for "1234567.5" integerEnd is 7, so separators go before indexes 1
            // and 4, giving "1,234,567.5".
            if (i > 0 && (integerEnd - i) % 3 == 0)
                grouped += group;
            grouped += work[i];
        }
        work = grouped + work.substr(integerEnd);
    }
    std::string result = minus + work;
    if (!result.empty() && result.front() == group)
        result.erase(0, 1);
    else if (result.size() > 1 && result[0] == '-' && result[1] == group)
        result.erase(1, 1);
    dropOneLeadingSpace(result);
    return result;
}

std::string NumberText::ToLocaleDecimal(const std::string& text) const {
    const bool commaDecimal = NotationSeparator() == ",";
    const char from = commaDecimal ? '.' : ',';
    const char to = commaDecimal ? ',' : '.';
    std::string out = text;
    // Only the first separator of the other kind is swapped, so in comma notation "1.5" becomes
    // "1,5"; any later one stays.
    std::size_t pos = out.find(from);
    if (pos != std::string::npos)
        out[pos] = to;
    return out;
}

std::string NumberText::LocalizeResult(const std::string& text) const {
    const std::string d = NotationSeparator();
    // A single fraction digit gets a zero: "12.5" becomes "12,50" when the separator is ",";
    // otherwise only the first "." is swapped.
    if (charAtFromEnd(text, 2, '.'))
        return text.substr(0, text.size() - 2) + d + text.back() + "0";
    std::size_t pos = text.find('.');
    if (pos != std::string::npos)
        return text.substr(0, pos) + d + text.substr(pos + 1);
    return text;
}

Decimal NumberText::RoundToWhole(const Decimal& value) {
    // A negative number rounds as its size does, so -10 and +10 of a unit
    // give results of the same size; only the sign differs.
    const Decimal size = value.abs();
    Decimal whole = size.truncated();
    DecimalResult fraction = size.sub(whole);
    DecimalResult half = Decimal::parse("0.5", ".");
    // Only a fraction above one half rounds up: 2.5 gives 2 and 2.6 gives 3. If the subtraction or
    // the addition fails, the truncated value stands.
    if (fraction.ok() && fraction.value > half.value) {
        DecimalResult up = whole.add(Decimal::fromInt(1));
        if (up.ok())
            whole = up.value;
    }
    // The zero check keeps -0.4 from coming back as a negated zero.
    return value.isNegative() && !whole.isZero() ? whole.negated() : whole;
}

std::string NumberText::FormatResult(const Decimal& value, std::string_view resultFormat) const {
    const std::string d = NotationSeparator();
    // Two fixed decimals give the pattern "##.00".
    if (FixedDecimals && DecimalPlaces > 0)
        return FormatWithPattern(value, "##." + std::string(std::size_t(DecimalPlaces), '0'), d);
    // Fixed decimals of zero or below, and a FORMAT with no required digit such as "#", both give
    // a whole number.
    if (FixedDecimals)
        return RoundToWhole(value).toString(d);
    if (!resultFormat.empty()) {
        if (resultFormat.find('0') == std::string_view::npos)
            return RoundToWhole(value).toString(d);
        return FormatWithPattern(value, resultFormat, d);
    }
    // Without a format the number is shown as it is, not as nothing.
    return value.toString(d);
}

std::string NumberText::ApplyLeadingZero(std::string text) {
    std::size_t at = (!text.empty() && text.front() == '-') ? 1 : 0;
    if (at < text.size() && (text[at] == '.' || text[at] == ','))
        text.insert(at, 1, '0');
    return text;
}

// "#,##0.00" gives 2, the digits after its '.'; "000", with no separator, gives 3; a format
// without '0' gives 0. A ',' is taken as the separator only when there is no '.'.
int NumberText::DisplayDecimals(std::string_view resultFormat) const {
    if (FixedDecimals)
        return DecimalPlaces;
    if (resultFormat.find('0') == std::string_view::npos)
        return 0;
    std::size_t separator = resultFormat.find('.');
    if (separator == std::string_view::npos)
        separator = resultFormat.find(',');
    if (separator == std::string_view::npos)
        return int(resultFormat.size());
    return int(resultFormat.size() - separator - 1);
}

std::optional<std::string> NumberText::FormatForDisplay(std::string& text,
                                                        std::string_view resultFormat) {
    const int n = DisplayDecimals(resultFormat);
    if (text.empty())
        return std::string();
    // The caller's text is stripped of grouping in place here and, in point notation, grouped
    // again below.
    if (GroupingWanted())
        text = StripGrouping(text);
    // A FORMAT that groups writes grouping separators whether or not grouping
    // is on; they are read as the evaluation reads them in its input, never as
    // the decimal separator.
    bool grouped = false;
    // The number is read from a grouping-free copy converted to the current notation; a text that
    // does not parse gives nothing.
    DecimalResult number = ToNumber(ToLocaleDecimal(WithoutGrouping(text, grouped)));
    if (!number.ok())
        return std::nullopt;

    auto groupedIfWanted = [this](std::string t) {
        return GroupingWanted() ? InsertGrouping(t) : t;
    };
    if (n <= 0)
        return groupedIfWanted(RoundToWhole(number.value).toString(NotationSeparator()));
    const std::size_t decimals = std::size_t(n);

    if (PointDecimal) {
        if (GroupingWanted())
            text = InsertGrouping(text);
        // The leading zero the evaluation gave is kept in this notation too.
        std::string out =
            groupedIfWanted(ApplyLeadingZero(FormatResult(number.value, resultFormat)));
        // A trailing minus is set aside so the separator search measures from the last digit.
        bool trailingMinus = endsWithMinus(out);
        if (trailingMinus)
            out.pop_back();
        bool found = false;
        // If the '.' is k characters from the end, k - 1 digits follow it, so decimals - k + 1
        // zeros bring the fraction to decimals digits: "1234.5" with two decimals has '.' at k = 2
        // and becomes "1234.50". A '.' further back is left as it is.
        for (std::size_t k = 1; k <= decimals && !found; ++k) {
            if (charAtFromEnd(out, k, '.')) {
                out.append(decimals - k + 1, '0');
                found = true;
            }
        }
        // A text with no '.' at all gets ".00", two zeros whatever the number of decimals.
        if (!found && !charAtFromEnd(out, decimals + 1, '.') && out.find('.') == std::string::npos)
            out += ".00";
        if (!out.empty() && out.front() == '-')
            moveLeadingMinusToEnd(out);
        else if (trailingMinus)
            out += "-";
        return out;
    }

    std::string out = ApplyLeadingZero(FormatResult(number.value, resultFormat));
    // Only a value of at least 1 loses a leading space at this point.
    if (number.value.abs() >= Decimal::fromInt(1))
        dropOneLeadingSpace(out);
    // FormatResult wrote the comma notation's own separators already; swapping
    // a "." now would only turn a grouping separator into the decimal one.
    out = groupedIfWanted(out);
    bool found = false;
    // Padding works as in the point branch; k is unsigned, so the loop ends once it reaches 0.
    for (std::size_t k = decimals; k >= 1 && !found; --k) {
        if (charAtFromEnd(out, k, ',')) {
            out.append(decimals - k + 1, '0');
            found = true;
        }
    }
    if (!found && out.find(',') == std::string::npos) {
        dropOneLeadingSpace(out);
        // Unlike the point branch, a text with no ',' gets as many zeros as are asked for: "12"
        // with three decimals becomes "12,000".
        out += "," + std::string(decimals, '0');
    }
    // Only a leading minus is moved; a trailing one stays where it is.
    moveLeadingMinusToEnd(out);
    return out;
}

DecimalResult NumberText::ToNumber(std::string_view text) const {
    // Parsing follows NotationSeparator, so after comma-notation input "2,5" reads as two and a
    // half even for a "." user.
    return Decimal::parse(text, NotationSeparator());
}

std::string NumberText::ToText(const Decimal& value) const {
    return value.toString(NotationSeparator());
}

} // namespace ombrix

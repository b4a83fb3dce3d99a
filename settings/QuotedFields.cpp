// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/QuotedFields.h"

namespace ombrix {

namespace {

// Blanks are spaces and tabs only. A bare field loses its leading blanks but keeps any trailing
// ones up to its comma or line end.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

void QuotedFieldReader::SkipBlanks() {
    while (pos_ < bytes_.size() && IsBlank(bytes_[pos_]))
        ++pos_;
}

// Used when no comma came before, so blank lines between records are passed over on the way to the
// next field.
void QuotedFieldReader::SkipBlanksAndLineEnds() {
    while (pos_ < bytes_.size() && (IsBlank(bytes_[pos_]) || IsLineEnd(bytes_[pos_])))
        ++pos_;
}

// Called with pos_ on the comma or line end that stopped the field scan, or at the end of the
// text. A carriage return and line feed are taken as one line end, and afterComma_ tells the next
// NextField that a field must follow even if the line ends at once.
void QuotedFieldReader::ConsumeSeparator() {
    afterComma_ = false;
    if (pos_ >= bytes_.size())
        return;
    const char c = bytes_[pos_++];
    if (c == ',')
        afterComma_ = true;
    else if (c == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n')
        ++pos_;
}

QuotedFieldReader::Status QuotedFieldReader::NextField(std::string& field) {
    field.clear();
    if (afterComma_)
        SkipBlanks();
    else
        SkipBlanksAndLineEnds();
    if (pos_ >= bytes_.size()) {
        if (!afterComma_)
            return Status::End;
        afterComma_ = false; // a comma at the very end leaves one empty field
        return Status::Field;
    }
    if (bytes_[pos_] == '"') {
        // A quoted field ends at its closing quote or, failing that, at the
        // end of its line: no field holds a line end.
        const std::size_t close = bytes_.find_first_of("\"\r\n", pos_ + 1);
        if (close == std::string_view::npos) {
            pos_ = bytes_.size();
            afterComma_ = false;
            return Status::Broken;
        }
        // When the field stopped at a line end, pos_ stays on it so that ConsumeSeparator ends the
        // line there.
        field.assign(bytes_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = bytes_[close] == '"' ? close + 1 : close;
        // Text after the closing quote is dropped: "ab"x,c gives the fields ab and c.
        while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_]))
            ++pos_;
    } else {
        // For "a,\r\n" the first call gives a, and the second finds the line end at once and gives
        // an empty field.
        const std::size_t start = pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_]))
            ++pos_;
        field.assign(bytes_.substr(start, pos_ - start));
    }
    ConsumeSeparator();
    return Status::Field;
}

// An End on the first field means the text is used up, while an End after some fields means the
// record was cut short.
QuotedFieldReader::RecordStatus QuotedFieldReader::NextRecord(std::vector<std::string>& fields,
                                                              std::size_t count) {
    fields.assign(count, std::string());
    for (std::size_t i = 0; i < count; ++i) {
        const Status status = NextField(fields[i]);
        if (status == Status::Broken)
            return RecordStatus::Broken;
        if (status == Status::End)
            return i == 0 ? RecordStatus::End : RecordStatus::Broken;
    }
    return RecordStatus::Record;
}

// Each input byte gives exactly one output byte, so the reserve covers the text and both quotes.
std::string QuoteField(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '\'';
        else if (IsLineEnd(c))
            out += ' ';
        else
            out += c;
    }
    out += '"';
    return out;
}

// An empty list gives just the line end.
std::string FormatRecord(const std::vector<std::string_view>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += QuoteField(fields[i]);
    }
    out += "\r\n";
    return out;
}

} // namespace ombrix

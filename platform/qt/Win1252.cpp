// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/qt/Win1252.h"

#include "platform/posix/NameEscape.h"
#include "platform/posix/Paths.h"

#include <QFile>

#include <optional>

namespace ombrix::platform {

// A text with NameEscape anywhere in it goes whole through CodePageToUtf8; otherwise each byte
// becomes exactly one QChar through FromCodePage, so the result has as many characters as the text
// has bytes.
QString FromWin1252(std::string_view text) {
    // A file name may hold escaped bytes: shown as the file system has it.
    if (text.find(NameEscape) != std::string_view::npos) {
        return QString::fromStdString(CodePageToUtf8(text));
    }
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text)
        result.append(QChar(static_cast<char16_t>(FromCodePage(static_cast<unsigned char>(c)))));
    return result;
}

std::string ToWin1252(const QString& text, bool* lossless) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    bool exact = true;
    // Works per UTF-16 unit and writes one byte for each, so the result is always text.size()
    // bytes long; a unit that ToCodePage cannot map still takes one '?' byte.
    for (QChar qc : text) {
        const std::optional<unsigned char> byte = ToCodePage(qc.unicode());
        exact = exact && byte.has_value();
        result.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    if (lossless != nullptr) {
        *lossless = exact;
    }
    return result;
}

// The stored name becomes file-system bytes, which Qt's decodeName then reads; StoredFileName runs
// the same two steps backwards.
QString QtFileName(std::string_view path) {
    return QFile::decodeName(QByteArray::fromStdString(ToFileSystemPath(path)));
}

std::string StoredFileName(const QString& name) {
    return FromFileSystemPath(QFile::encodeName(name).toStdString());
}

} // namespace ombrix::platform

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/LoaderValidator.h"

#include "engine/ConversionPath.h"
#include "engine/DefinitionLines.h"
#include "platform/posix/FileIo.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace ombrix {

namespace {

// Keeps the loader's message for the editor instead of showing it.
class KeptMessage : public MessageSink {
public:
    MessageAnswer Show(const Message& message) override {
        if (text.empty()) {
            text = message.text;
        }
        return MessageAnswer::Ok;
    }
    std::string text;
};

} // namespace

CheckResult LoaderValidator::Check(std::string& path) {
    ConversionDefinition scratch;
    KeptMessage kept;
    const LoaderContext ctx{kept, texts_, nullptr, folders_};
    if (LoadConversion(scratch, path, ValidateMode, ctx)) {
        return {};
    }
    std::string copy = path;
    return CheckResult{false, kept.text, FailingLine(ResolveConversionPath(copy, folders_))};
}

int LoaderValidator::FailingLine(const std::string& resolved) {
    std::vector<std::string> lines;
    DefinitionLines reader;
    if (!reader.Open(resolved)) {
        return 0;
    }
    std::string line;
    while (reader.Next(line) == DefinitionLines::Status::Line) {
        lines.push_back(line);
    }
    reader.Close();
    // The loader stops at the first line it cannot take, so the first k
    // lines pass exactly while k is below that line: a bisection finds it.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                          ("ombrix-check-" + std::to_string(::getpid()) + ".nod");
    auto passes = [&](std::size_t count) {
        std::string bytes;
        for (std::size_t i = 0; i < count; ++i) {
            bytes += lines[i] + "\r\n";
        }
        if (!WriteFileAtomically(scratch.string(), bytes)) {
            return true;
        }
        ConversionDefinition def;
        KeptMessage quiet;
        std::string name = scratch.string();
        return LoadConversion(def, name, ValidateMode,
                              LoaderContext{quiet, texts_, nullptr, folders_});
    };
    int found = 0;
    if (!passes(lines.size())) {
        std::size_t good = 0;
        std::size_t bad = lines.size(); // passes(good), !passes(bad)
        while (bad - good > 1) {
            const std::size_t mid = good + (bad - good) / 2;
            (passes(mid) ? good : bad) = mid;
        }
        found = static_cast<int>(bad);
    }
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    return found;
}

std::string LoaderValidator::Title(std::string& path) {
    return ReadConversionTitle(path, folders_).value_or(std::string());
}

} // namespace ombrix

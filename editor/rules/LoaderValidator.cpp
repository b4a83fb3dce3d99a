// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/LoaderValidator.h"

#include "engine/ConversionPath.h"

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

ClosingCheck LoaderValidator::Check(std::string& path) {
    ConversionDefinition scratch;
    KeptMessage kept;
    LineFault fault;
    const LoaderContext ctx{kept, texts_, nullptr, folders_, &fault};
    if (LoadConversion(scratch, path, ValidateMode, ctx)) {
        return {};
    }
    return ClosingCheck{false, kept.text, fault.line};
}

std::string LoaderValidator::Title(std::string& path) {
    return ReadConversionTitle(path, folders_).value_or(std::string());
}

} // namespace ombrix

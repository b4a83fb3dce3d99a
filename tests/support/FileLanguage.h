// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// A window language that reads a real language file and applies its texts to
// the open windows, as the programs do.

#include "guikit/WindowTexts.h"
#include "guikit/rules/WindowLanguage.h"
#include "settings/LanguageFile.h"

#include <string>
#include <utility>

namespace ombrix::testing {

class FileLanguage : public WindowLanguage {
public:
    FileLanguage(std::string file, MessageSink& sink, MessageTexts& texts)
        : file_(std::move(file)), sink_(sink), texts_(texts) {}
    // Windows built from now on take the texts of `file`.
    void Use(std::string file) { file_ = std::move(file); }
    bool ApplyTexts(std::int16_t window) override {
        const LanguageLoad load =
            LoadLanguage(file_, window, {{OMBRIX_DATA_DIR, ""}, sink_, texts_, links_});
        ApplyToOpenWindows(load.texts);
        return load.ok;
    }

private:
    std::string file_;
    MessageSink& sink_;
    MessageTexts& texts_;
    LinkTargets links_;
};

} // namespace ombrix::testing

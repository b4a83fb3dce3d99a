// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// The toolkit's own texts (the Yes/No buttons of a message box, the file
// dialogs, a field's context menu) in the language of the chosen language
// file, from the translations the system has installed.

#include <QTranslator>

#include <memory>
#include <string>
#include <string_view>

namespace ombrix {

class ToolkitTranslation {
public:
    ToolkitTranslation() = default;
    ToolkitTranslation(const ToolkitTranslation&) = delete;
    ToolkitTranslation& operator=(const ToolkitTranslation&) = delete;
    ~ToolkitTranslation();

    // Installs the translation that goes with `languageFile`, or none when
    // the file is English, unknown, or its translation is not installed.
    // Returns whether a translation is now installed.
    bool Follow(std::string_view languageFile);

    // The toolkit locale installed now; empty when none.
    const std::string& Locale() const { return locale_; }

private:
    std::unique_ptr<QTranslator> translator_;
    std::string locale_;
};

} // namespace ombrix

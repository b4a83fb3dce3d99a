// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The check before the editor closes: the conversion loader in validation
// mode, on a definition of the editor's own, so that a check never touches
// the conversion the main window shows. The loader's message is kept for
// the editor to show with the line it stopped at.

#include "editor/rules/EditorSession.h"
#include "engine/ConversionLoader.h"

namespace ombrix {

class LoaderValidator : public FileValidator {
public:
    // The loader's message is kept, never shown: the sink is not needed.
    LoaderValidator(MessageSink& /*sink*/, const MessageTexts& texts,
                    platform::ProgramFolders folders)
        : texts_(texts), folders_(std::move(folders)) {}

    ClosingCheck Check(std::string& path) override;
    std::string Title(std::string& path) override;

private:
    const MessageTexts& texts_;
    platform::ProgramFolders folders_;
};

} // namespace ombrix

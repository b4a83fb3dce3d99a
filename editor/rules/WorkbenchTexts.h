// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// The texts of the editor's workbench (status bar, problems, checks, Try),
// English until the language file's records of the editor replace them.
// "%1", "%2", ... stand for the values filled in.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

class WorkbenchTexts {
public:
    WorkbenchTexts();

    // Replaces the text named `name` (a language record's target).
    void Set(const std::string& name, std::string text);
    const std::string& Get(const std::string& name) const;
    // The text with %1, %2, ... replaced by `values` in order.
    std::string Format(const std::string& name, const std::vector<std::string>& values) const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

} // namespace ombrix

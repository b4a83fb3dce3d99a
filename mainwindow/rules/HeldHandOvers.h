// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#pragma once
// Command lines handed over while they cannot be applied yet (the options
// dialog holds the catalogue). The copy that sent them has already ended
// reporting success, so they are kept in a file until they have been
// applied: a copy that dies meanwhile applies them at its next start.

#include <cstddef>
#include <string>
#include <vector>

namespace ombrix {

class HeldHandOvers {
public:
    // `file` keeps the lines; empty keeps them in memory only.
    explicit HeldHandOvers(std::string file);

    // False when the list is full and the line was dropped.
    bool Hold(const std::string& text);
    // Adds what an earlier run left in the file, in the order it was handed over.
    void LoadLeftOver();
    // The lines held, in order, now to be applied; the file still keeps
    // them until Settle.
    std::vector<std::string> Take();
    // The taken lines are applied: the file keeps only what is held now.
    void Settle();

private:
    void Write() const;

    std::string file_;
    std::vector<std::string> lines_;
};

// Enough for a burst of opened files; a flood of hand-overs cannot grow it.
inline constexpr std::size_t MaxHeldHandOvers = 64;

} // namespace ombrix

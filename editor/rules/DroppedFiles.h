// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// What a drop on the editor window does. One file of this machine opens as
// File, Open opens a chosen one. Anything else that names files is refused
// as a whole: the window holds one text, and opening the first of several
// would leave the others unopened without a word. A drop that names no
// file is no business of the window (the text box may take it as text).

#include <string>
#include <vector>

namespace ombrix {

struct DroppedItem {
    bool localFile = false; // a file or folder of this machine, not a web address
    bool folder = false;
    std::string path;
};

struct DropVerdict {
    enum class Kind { NotFiles, OpenFile, Refused };
    Kind kind = Kind::NotFiles;
    std::string path; // of the file to open
};

DropVerdict JudgeDrop(const std::vector<DroppedItem>& items);

} // namespace ombrix

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/rules/FindRules.h"

#include "base/TextCase.h"

namespace ombrix {

namespace {

// Lower-cases the character first, so letters of either case count. Only the 26 plain letters and
// the 10 digits are word characters; every other character, such as an underscore, a blank,
// punctuation or an accented letter, ends a word.
bool IsWordCharacter(char c) {
    return WordCharacters.find(ToLower1252(c)) != std::string_view::npos;
}

// substr stops at the end of the text, so near the end `part` can be shorter than `find` and the
// two then differ. The caller must keep `at` within the text's length.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view find, std::int16_t mode) {
    const std::string_view part = text.substr(at, find.size());
    return mode == CompareExact ? part == find : EqualsIgnoreCase1252(part, find);
}

// The characters around the occurrence at 1-based `pos`, blanks past either end.
bool IsWholeWordAt(std::string_view text, int pos, std::size_t length) {
    // Turns the 1-based position into an index into `text`.
    const std::size_t at = static_cast<std::size_t>(pos - 1);
    // A position before the first character counts as a blank, so an occurrence at either end of
    // the text needs only the other side to be a non-word character.
    const char before = at == 0 ? ' ' : text[at - 1];
    const char after = at + length >= text.size() ? ' ' : text[at + length];
    return IsWholeWord(before, after);
}

} // namespace

std::int16_t CompareModeOf(std::uint32_t flags) {
    // Without Match Case the search ignores letter case.
    return (flags & FindFlag::MatchCase) != 0 ? CompareExact : CompareText;
}

bool IsWholeWord(char before, char after) {
    return !IsWordCharacter(before) && !IsWordCharacter(after);
}

// Example: "abcabc", find "bc", limit 5. The loop starts at n = 5 - 2 + 1 = 4, tries 4 and 3, and
// returns 2. The "bc" at 5 ends at 6, past the limit, so it is skipped.
int FindLastBefore(int limit, std::string_view text, std::string_view find, std::int16_t mode) {
    const int length = static_cast<int>(find.size());
    if (length == 0) {
        return 0;
    }
    // A limit past the end only means the whole text.
    if (limit > static_cast<int>(text.size())) {
        limit = static_cast<int>(text.size());
    }
    // When `limit` is shorter than `find`, the loop never runs and the result is 0.
    for (int n = limit - length + 1; n >= 1; --n) {
        if (MatchesAt(text, static_cast<std::size_t>(n - 1), find, mode)) {
            return n;
        }
    }
    return 0;
}

int FindFirstFrom(int start, std::string_view text, std::string_view find, std::int16_t mode) {
    if (find.empty() || start < 1) {
        return 0;
    }
    const std::size_t size = text.size();
    // The loop stops at the last start where the whole of `find` still fits.
    for (std::size_t at = static_cast<std::size_t>(start - 1); at + find.size() <= size; ++at) {
        if (MatchesAt(text, at, find, mode)) {
            return static_cast<int>(at) + 1;
        }
    }
    return 0;
}

namespace {

// The first occurrence at or after `start` (1-based) that the flags accept, or 0.
int NextMatch(std::string_view text, std::string_view find, std::uint32_t flags, int start) {
    const std::int16_t mode = CompareModeOf(flags);
    for (;;) {
        const int pos = FindFirstFrom(start, text, find, mode);
        if (pos == 0 || (flags & FindFlag::WholeWord) == 0 ||
            IsWholeWordAt(text, pos, find.size())) {
            return pos;
        }
        // Starts again one past the rejected occurrence, so an overlapping occurrence inside it is
        // still tried. `start` grows on each turn, so the loop ends.
        start = pos + 1;
    }
}

// The right-most accepted occurrence lying wholly within the first `limit` characters, or 0.
int PreviousMatch(std::string_view text, std::string_view find, std::uint32_t flags, int limit) {
    const std::int16_t mode = CompareModeOf(flags);
    for (;;) {
        const int pos = FindLastBefore(limit, text, find, mode);
        if (pos == 0 || (flags & FindFlag::WholeWord) == 0 ||
            IsWholeWordAt(text, pos, find.size())) {
            return pos;
        }
        // The rejected occurrence ends at pos + size - 1, so the new limit leaves it out but keeps
        // occurrences that start before it, even overlapping ones. For "aa" rejected at 5 the
        // limit becomes 5, so the next try starts at 4 or earlier. The limit falls on each turn.
        limit = pos + static_cast<int>(find.size()) - 2;
    }
}

} // namespace

bool FindRules::FindForward(SearchTarget& target, const std::string& find, std::uint32_t flags,
                            bool announce) {
    wrapped_ = false;
    const std::string text = target.Text();
    // SelStart is 0-based, so adding 1 makes it the 1-based insertion point.
    int start = target.SelStart() + 1;
    if (target.SelLength() > 0) {
        // With a selection the search starts one past the selection's start, so the selected
        // occurrence is not found again but one overlapping it can be. Example: selection at 4,
        // length 3, gives start 6.
        ++start;
    }
    int pos = NextMatch(text, find, flags, start);
    // A search the user asked for goes on from the start of the text, once;
    // Replace All (which does not announce) never comes round again.
    if (pos == 0 && announce && start > 1) {
        pos = NextMatch(text, find, flags, 1);
        wrapped_ = pos != 0;
    }
    if (pos != 0) {
        // Select takes a 0-based start.
        target.Select(pos - 1, static_cast<int>(find.size()));
        return true;
    }
    if (announce) {
        NotFound();
    }
    return false;
}

bool FindRules::FindBackward(SearchTarget& target, const std::string& find, std::uint32_t flags) {
    wrapped_ = false;
    const std::string text = target.Text();
    // The nearest occurrence that ends before the selection starts; the
    // character just before the insertion point may be part of it.
    const int limit = target.SelStart();
    int pos = PreviousMatch(text, find, flags, limit);
    if (pos == 0 && limit < static_cast<int>(text.size())) {
        // Going round searches the whole text and may find the selected occurrence itself.
        pos = PreviousMatch(text, find, flags, static_cast<int>(text.size()));
        wrapped_ = pos != 0;
    }
    if (pos != 0) {
        target.Select(pos - 1, static_cast<int>(find.size()));
        return true;
    }
    NotFound();
    return false;
}

bool FindRules::FindAgain(SearchTarget& target, const std::string& selected) {
    if (lastFind_.empty()) {
        // The selected text becomes the remembered search, so the next Find Again uses it as well.
        lastFind_ = selected;
    }
    if (lastFind_.empty()) {
        return false;
    }
    // Returns true even when nothing is found; the not-found message has then been shown.
    FindForward(target, lastFind_, lastFlags_ | FindFlag::Down, true);
    return true;
}

std::string FindRules::WrapNotice() const {
    return wrapped_ ? std::string(WrappedNotice) : std::string();
}

void FindRules::ReplaceOnce(SearchTarget& target, const std::string& find,
                            const std::string& replacement, std::uint32_t flags) {
    const std::string text = target.Text();
    const int start = target.SelStart();
    const int length = target.SelLength();
    // Whole Word is not checked here: any selection equal to `find` in the compare mode is
    // replaced.
    if (length == static_cast<int>(find.size()) && length > 0 &&
        MatchesAt(text, static_cast<std::size_t>(start), find, CompareModeOf(flags))) {
        target.ReplaceSelection(replacement);
    }
    // After the replacement nothing is selected, so the search starts just after the inserted
    // text.
    FindForward(target, find, flags, true);
}

int FindRules::ReplaceAll(SearchTarget& target, const std::string& find,
                          const std::string& replacement, std::uint32_t flags) {
    // Starts from the beginning with nothing selected. Because this search does not announce, it
    // never goes round and shows no message while the loop runs.
    target.Select(0, 0);
    int count = 0;
    while (FindForward(target, find, flags, false)) {
        // The next search starts past the replacement, so a replacement that contains `find` is
        // never searched again and the loop ends.
        target.ReplaceSelection(replacement);
        ++count;
        // The next search starts just after the inserted text.
    }
    if (count == 0) {
        NotFound();
    } else {
        // The count is put between two texts from the message table.
        sink_.Show(Message{MessageIcon::Information, MessageButtons::Ok, texts_.Get(202),
                           texts_.Get(203) + std::to_string(count) + texts_.Get(204)});
    }
    return count;
}

void FindRules::Handle(SearchTarget& target, const std::string& find,
                       const std::string& replacement, std::uint32_t flags) {
    wrapped_ = false;
    // Only a button press updates what Find Again repeats, and only Whole Word and Match Case are
    // kept. Find Again adds Down itself.
    if ((flags & (FindFlag::FindNext | FindFlag::Replace | FindFlag::ReplaceAll)) != 0) {
        lastFind_ = find;
        lastFlags_ = flags & (FindFlag::WholeWord | FindFlag::MatchCase);
    }
    // The three buttons are checked one by one, so flags holding more than one run in this order.
    if ((flags & FindFlag::FindNext) != 0) {
        if ((flags & FindFlag::Down) != 0) {
            FindForward(target, find, flags, true);
        } else {
            FindBackward(target, find, flags);
        }
    }
    if ((flags & FindFlag::Replace) != 0) {
        ReplaceOnce(target, find, replacement, flags);
    }
    if ((flags & FindFlag::ReplaceAll) != 0) {
        ReplaceAll(target, find, replacement, flags);
    }
}

void FindRules::NotFound() {
    sink_.Show(
        Message{MessageIcon::Exclamation, MessageButtons::Ok, texts_.Get(202), texts_.Get(201)});
}

} // namespace ombrix

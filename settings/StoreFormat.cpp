// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "settings/StoreFormat.h"

#include "base/TextCase.h"

#include <charconv>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>

namespace ombrix {

namespace {

// One decimal count of a record's first line, ended by `end`.
std::optional<std::size_t> ReadCount(std::string_view bytes, std::size_t& pos, char end) {
    // Scans the digits from pos, then requires the end character right after them. No digits, more
    // than 12 digits, running off the bytes or another character all yield nullopt, so a count
    // stays below 10^12. Example: "12 3\n" read with end ' ' gives 12 and leaves pos on the 3.
    const std::size_t start = pos;
    while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9')
        ++pos;
    if (pos == start || pos - start > 12 || pos >= bytes.size() || bytes[pos] != end)
        return std::nullopt;
    std::size_t value = 0;
    std::from_chars(bytes.data() + start, bytes.data() + pos, value);
    ++pos;
    return value;
}

using ValueIndex = std::map<std::pair<std::string, std::string>, std::size_t>;

// Keys meet without regard to case and names meet exactly. The first sighting fixes the value's
// position, and a later one overwrites it there, key spelling included. Example: ("A","x","1")
// then ("a","x","2") leave one value at position 0 with key "a" and text "2".
void Remember(std::vector<StoredValue>& values, ValueIndex& index, StoredValue value) {
    auto [it, added] = index.try_emplace({ToLower1252(value.key), value.name}, values.size());
    if (added)
        values.push_back(std::move(value));
    else
        values[it->second] = std::move(value);
}

} // namespace

// Drops a whole run of trailing separators, mixed or not: Soft\Q\/ becomes Soft\Q, and a path made
// only of separators becomes empty.
std::string NormalizeKeyPath(std::string_view keyPath) {
    while (!keyPath.empty() && (keyPath.back() == '\\' || keyPath.back() == '/'))
        keyPath.remove_suffix(1);
    return std::string(keyPath);
}

bool SameKeyPath(std::string_view a, std::string_view b) {
    return EqualsIgnoreCase1252(NormalizeKeyPath(a), NormalizeKeyPath(b));
}

// With the exact header, parsing starts at the first record. The same prefix with a version above
// 1 marks the store newer and reads from the next line. Any other version marks it damaged and
// restarts at byte 0, where the header's first letter fails the first count, so no values come
// back.
ParsedStore ParseStore(std::string_view bytes) {
    ParsedStore store;
    ValueIndex index;
    std::size_t pos = 0;
    if (bytes.starts_with(StoreHeader)) {
        pos = StoreHeader.size();
    } else if (std::size_t at = StoreHeaderStart.size(); bytes.starts_with(StoreHeaderStart)) {
        const std::optional<std::size_t> version = ReadCount(bytes, at, '\n');
        store.newer = version && *version > 1;
        store.damaged = !store.newer;
        pos = store.newer ? at : 0;
    } else if (!bytes.empty()) {
        store.damaged = true; // try the records all the same
    }
    while (pos < bytes.size()) {
        const std::optional<std::size_t> keyLength = ReadCount(bytes, pos, ' ');
        const std::optional<std::size_t> nameLength =
            keyLength ? ReadCount(bytes, pos, ' ') : std::nullopt;
        const std::optional<std::size_t> textLength =
            nameLength ? ReadCount(bytes, pos, '\n') : std::nullopt;
        const std::size_t left = bytes.size() - pos;
        // The bounds are checked by subtracting from what is left, so huge counts cannot overflow.
        // The text test is strict so that the closing line feed still fits. Example: "1 1
        // 2\nkNab\n" leaves 5 bytes, passes, and gives key k, name N and text ab. Values read
        // before a failure are kept.
        if (!textLength || *keyLength > left || *nameLength > left - *keyLength ||
            *textLength >= left - *keyLength - *nameLength ||
            bytes[pos + *keyLength + *nameLength + *textLength] != '\n') {
            store.damaged = true;
            break;
        }
        StoredValue value;
        value.key = NormalizeKeyPath(bytes.substr(pos, *keyLength));
        value.name = std::string(bytes.substr(pos + *keyLength, *nameLength));
        value.text = std::string(bytes.substr(pos + *keyLength + *nameLength, *textLength));
        pos += *keyLength + *nameLength + *textLength + 1;
        Remember(store.values, index, std::move(value));
    }
    return store;
}

// Keys are written as given and duplicates are not merged, so a later parse may normalize or merge
// what this writes.
std::string SerializeStore(const std::vector<StoredValue>& values) {
    std::string out(StoreHeader);
    for (const StoredValue& value : values) {
        out += std::to_string(value.key.size());
        out += ' ';
        out += std::to_string(value.name.size());
        out += ' ';
        out += std::to_string(value.text.size());
        out += '\n';
        out += value.key;
        out += value.name;
        out += value.text;
        out += '\n';
    }
    return out;
}

} // namespace ombrix

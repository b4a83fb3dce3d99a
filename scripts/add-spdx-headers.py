#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# Adds the licence and copyright lines to every file of the tree that can
# carry a comment and lacks them, in that file's comment syntax. Files that
# cannot (pictures, fuzzer seeds, byte-exact fixtures, language files, the
# Debian changelog) are covered by .reuse/dep5 instead. Idempotent: a file that
# already names its licence is left as it is, so it can run again after
# branches are merged.
#   scripts/add-spdx-headers.py [--check]   (--check: list what lacks them, change nothing)
import os
import re
import subprocess
import sys

# Spelt in two pieces, so that neither reuse nor this script reads these
# lines as this file's own licence.
TAG = "SPDX-" "License-Identifier:"
LICENCE = TAG + " GPL-3.0-or-later"
HOLDER = "SPDX-" "FileCopyrightText: The Quavomat developers"

HASH = ("# ", "")
SLASHES = ("// ", "")
XML = ("<!-- ", " -->")
CSS = ("/* ", " */")
ROFF = ('.\\" ', "")
NOD = ("' ", "")

BY_SUFFIX = {
    ".cpp": SLASHES, ".h": SLASHES,
    ".sh": HASH, ".py": HASH, ".cmake": HASH, ".supp": HASH, ".desktop": HASH,
    ".txt": HASH, ".gitignore": HASH, ".gitattributes": HASH,
    ".clang-format": HASH, ".clang-tidy": HASH,
    ".md": XML, ".html": XML, ".xml": XML, ".svg": XML,
    ".css": CSS,
    ".1": ROFF,
    ".nod": NOD,
}
BY_PATH = {
    ".ci/run": HASH,
    "packaging/completion/ombrixconv": HASH,
    "packaging/lintian/quavomat": HASH,
}
# Left to .reuse/dep5: their bytes are what a test or a reader expects.
COVERED_ELSEWHERE = re.compile(
    r"^(tests/fixtures/|fuzz/seeds/|LICENSE$|LICENSES/|\.reuse/|packaging/copyright$|"
    r"packaging/changelog(\.Debian)?$|packaging/README$)|\.(png|lng|cfg)$")


def syntax_of(path):
    if path in BY_PATH:
        return BY_PATH[path]
    name = os.path.basename(path)
    for suffix, syntax in BY_SUFFIX.items():
        if name.endswith(suffix) or name == suffix:
            return syntax
    return None


def with_header(path, data, syntax):
    opening, closing = syntax
    newline = b"\r\n" if b"\r\n" in data else b"\n"
    lines = [(opening + text + closing).encode() + newline for text in (LICENCE, HOLDER)]
    header = b"".join(lines)
    if syntax is NOD:
        # Comments anywhere are passed over; at the end they move no line number.
        return data + (b"" if data.endswith(b"\n") or not data else newline) + header
    keep = b""
    first_end = data.find(b"\n") + 1
    first = data[:first_end] if first_end else data
    # A first line that must stay first: a script's interpreter, an XML or
    # HTML declaration.
    if first.startswith(b"#!") or first.startswith(b"<?xml") or first.lower().startswith(b"<!doctype"):
        keep, data = first, data[len(first):]
    # A blank line parts the header from what follows; roff would print one.
    separate = b"" if syntax is ROFF or not data else newline
    return keep + header + separate + data


def main():
    check = "--check" in sys.argv[1:]
    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True,
                          text=True, check=True).stdout.strip()
    os.chdir(root)
    files = subprocess.run(["git", "ls-files"], capture_output=True, text=True,
                           check=True).stdout.splitlines()
    missing = []
    for path in files:
        if COVERED_ELSEWHERE.search(path) or not os.path.isfile(path):
            continue
        syntax = syntax_of(path)
        with open(path, "rb") as f:
            data = f.read()
        if TAG.encode() in data:
            continue
        if syntax is None:
            missing.append(path + " (no known comment syntax: add it to .reuse/dep5)")
            continue
        missing.append(path)
        if not check:
            with open(path, "wb") as f:
                f.write(with_header(path, data, syntax))
    for path in missing:
        print(("lacks a header: " if check else "header added: ") + path)
    return 1 if check and missing else 0


if __name__ == "__main__":
    sys.exit(main())

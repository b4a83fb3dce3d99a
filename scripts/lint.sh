#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# The style and fault checks CI runs: every C++ file as .clang-format lays it
# out, and the .clang-tidy checks over the C++ files changed since a base.
#   lint.sh [BUILD]            BUILD (default build/release) is a configured and
#                              built tree: its compile_commands.json and
#                              generated Qt files
#   OMBRIX_TIDY_BASE=COMMIT    the base; by default HEAD's first parent, so on
#                              main, where branches land as merges, everything
#                              the last landed branch changed. On a branch,
#                              OMBRIX_TIDY_BASE=main checks the branch's work.
#   OMBRIX_TIDY_BASE=all       the whole tree (slow: about a quarter of an hour)
# Changes not yet committed count as changed. A changed header is checked
# through the source file of its name, and only its own findings are shown.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
status=0

mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
echo "== clang-format over ${#sources[@]} files"
if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "clang-format: the files above differ from .clang-format; run clang-format -i on them"
    status=1
fi

base=${OMBRIX_TIDY_BASE:-HEAD^1}
if [ "$base" != all ] && git rev-parse -q --verify "$base^{commit}" >/dev/null; then
    mapfile -t changed < <({
        git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
        git ls-files --others --exclude-standard -- '*.cpp' '*.h'
    } | sort -u)
else
    # Asked for, or a clone without the parent commit: everything.
    changed=("${sources[@]}")
fi

# Only files the build compiles have the flags clang-tidy needs.
mapfile -t compiled < <(grep -o '"file": "[^"]*"' "$build/compile_commands.json" |
    sed 's/^"file": "//; s/"$//' | sort -u)
is_compiled() { printf '%s\n' "${compiled[@]}" | grep -qxF "$PWD/$1"; }
units=()
headers=()
for file in "${changed[@]}"; do
    case $file in
    *.h)
        headers+=("$(printf '%s' "$PWD/$file" | sed 's/[].[^$*+?(){}|\\]/\\&/g')")
        file=${file%.h}.cpp
        ;;
    esac
    if [ -f "$file" ] && is_compiled "$file"; then
        units+=("$file")
    fi
done
mapfile -t units < <(printf '%s\n' "${units[@]}" | sed '/^$/d' | sort -u)

echo "== clang-tidy over ${#units[@]} changed source files (base: $base)"
if ((${#units[@]})); then
    filter=()
    if ((${#headers[@]})); then
        filter=("--header-filter=^($(IFS='|'; echo "${headers[*]}"))\$")
    fi
    # "N warnings generated." counts what the filters hid; only findings matter.
    if ! printf '%s\n' "${units[@]}" |
        xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet "${filter[@]}" 2>&1 |
        { grep -v ' warnings\? generated\.$' || true; }; then
        status=1
    fi
fi
exit $status

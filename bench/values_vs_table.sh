#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# One million values on standard input, converted one per line and as a
# one-column `--table`, interleaved: the medians of REPEATS runs each and
# their ratio (values over table; the goal is at most 1.1).
#   bench/values_vs_table.sh [BIN_DIR] [REPEATS]   (default: build/release/bin 5)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/bin}
repeats=${2:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'NAME Bench\r\nINPUT1 DEM\r\nINPUT2 EUR\r\nMATH     / 1.95583\r\nFORMAT 0.00\r\nERRRES not a number\r\n' \
    >"$work/bench.nod"
awk 'BEGIN { srand(11); for (i = 0; i < 1000000; i++) printf "%.2f\n", rand() * 100000 }' \
    >"$work/values.txt"

now() { date +%s.%N; }
run() { # seconds of one run of ombrixconv with the given options
    local start
    start=$(now)
    "$bin/ombrixconv" --decimal-separator=. "$@" "$work/bench.nod" <"$work/values.txt" >"$work/out.txt"
    echo "$(now) - $start" | bc -l
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/values.s"
: >"$work/table.s"
for _ in $(seq "$repeats"); do
    run >>"$work/values.s"
    run --table >>"$work/table.s"
done
values=$(median <"$work/values.s")
table=$(median <"$work/table.s")
printf 'values on stdin:    %.3f s (median of %d)\n' "$values" "$repeats"
printf 'one-column --table: %.3f s (median of %d)\n' "$table" "$repeats"
printf 'ratio values/table: %.2fx\n' "$(echo "$values / $table" | bc -l)"

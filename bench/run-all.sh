#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# Reproduces every figure of docs/speed.md and of the README's Speed section:
# each of ours measured against its peer in the same run, interleaved, with
# the ratios printed. Build first with the benchmarks on:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBRIX_BENCH=ON
#   cmake --build build/release
#   bench/run-all.sh [BIN_DIR] [REPEATS]   (default: build/release/bin 3)
# The start-up figures need Xvfb (xvfb-run); the table figure needs GNU units
# (both installed by scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/bin}
repeats=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
section() { printf '\n== %s\n' "$1"; }
# Google Benchmark repetitions in random order, so drifts of the shared
# machine's speed fall on ours and the peer alike.
interleaved=(--benchmark_repetitions="$repeats" --benchmark_enable_random_interleaving=true
             --benchmark_report_aggregates_only=true --benchmark_format=json)

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $(uname -sr)"

section "decimal arithmetic against GCC's decimal128"
"$bin/bench_decimal" "${interleaved[@]}" >"$work/decimal.json" 2>/dev/null
bench/ratios.py "$work/decimal.json" \
    add/Decimal:add/decimal128:"add, 28 digits" \
    multiply/Decimal:multiply/decimal128:"multiply, 28 digits" \
    divide/Decimal:divide/decimal128:"divide, 28 digits" \
    amounts/add/Decimal:amounts/add/decimal128:"add, amounts and rates" \
    amounts/multiply/Decimal:amounts/multiply/decimal128:"multiply, amounts and rates" \
    amounts/divide/Decimal:amounts/divide/decimal128:"divide, amounts and rates"

section "lookups in a 25,566-entry table: index against a scan"
"$bin/bench_tables" "${interleaved[@]}" >"$work/tables.json" 2>/dev/null
bench/ratios.py "$work/tables.json" \
    ChangeLookup/scan:ChangeLookup/index:"prefix substitution, scan over index" \
    TranslationLookup/scan:TranslationLookup/index:"translation, scan over index"

section "1,000,000-cell table: ombrixconv --table against GNU units -t"
bench/table_vs_units.sh "$bin" "$repeats"

section "1,000,000-cell table: the wizard's path against ombrixconv --table"
bench/wizard_vs_table.sh "$bin"

section "1,000,000 values on standard input against the same values as a one-column --table"
bench/values_vs_table.sh "$bin" "$repeats"

section "typing into the editor (offscreen): 1 MB and 10 MB files against an empty text"
QT_QPA_PLATFORM=offscreen "$bin/bench_editor_typing" "${interleaved[@]}" >"$work/typing.json" \
    2>/dev/null
bench/ratios.py "$work/typing.json" \
    BM_TypeIntoOneMegabyteFile:BM_TypeIntoEmptyText:"a key press, 1 MB file" \
    BM_TypeIntoTenMegabyteFile:BM_TypeIntoEmptyText:"a key press, 10 MB file"

section "start-up on Xvfb: first window against a bare Qt window; a second start"
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
    "$bin/bench_startup" "${interleaved[@]}" >"$work/startup.json" 2>/dev/null
bench/ratios.py "$work/startup.json" \
    ConverterWindowShown:BareLabelWindowShown:"first window, against the bare window" \
    SecondStartHandsOver:ConverterWindowShown:"second start handing over, against the first window" \
    ConverterWindowShown:CommandLineHelp:"first window, against ombrixconv --help"

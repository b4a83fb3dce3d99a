#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# The wizard converts a table on the real X clipboard: the table is copied
# with xclip, the wizard opened from the main window's wizard image, its OK
# pressed (Alt+C, the button's mnemonic), and the clipboard read back.
#   wizard_clipboard.sh PROGRAM [SCREENSHOT]
# Exit status 77 (skipped) when the virtual display, the window manager or
# the X tools are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xclip
private_home "$1"
# Amounts are read and written with the C locale's decimal point.
export LC_ALL=C
export SCREENSHOT=${2:-}
# Guilders to euros: a header row, a text cell, amounts with a unit.
printf 'Bedrag\tPrijs\r\n100\t2.20371\r\nn/a\t220.371 NLG\r\n' >"$home/table.txt"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
"$PROGRAM" &
program=$!
window=$(wait_for_main_window)
echo "main: $window"
# The wizard image at the main window's top left.
xdotool mousemove --window "$window" 29 39 click 1
wait_until shown "^Conversion Wizard$"
wizard=$(find_window "^Conversion Wizard$")
echo "wizard: ${wizard:-none}"
# The clipboard as it reads now, in $HOME/now.txt.
read_clipboard() { xclip -o -selection clipboard >"$HOME/now.txt" 2>/dev/null; }
holds_table() { read_clipboard && cmp -s "$HOME/now.txt" "$HOME/table.txt"; }
# Something else than the table, and not the empty moment of its replacement.
replaced() {
    read_clipboard && [ -s "$HOME/now.txt" ] && ! cmp -s "$HOME/now.txt" "$HOME/table.txt"
}
xclip -i -selection clipboard <"$HOME/table.txt"
wait_until holds_table
xdotool windowactivate --sync "$wizard" 2>/dev/null || true
xdotool key --window "$wizard" alt+c
wait_until replaced
xclip -o -selection clipboard | od -An -c | tr -s ' ' >"$HOME/converted.txt"
cat "$HOME/converted.txt" | sed 's/^/clipboard:/'
[ -n "$SCREENSHOT" ] && import -window root "$SCREENSHOT"
kill "$program" "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -q "^wizard: [0-9]" <<<"$out"
expected=$(printf '45.38\t1.00\r\nn/a\t100.00\r\n' | od -An -c | tr -s ' ')
[ "$(sed -n 's/^clipboard://p' <<<"$out")" = "$expected" ]

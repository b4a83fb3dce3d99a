#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
#
# The calculator's keyboard in a locale whose decimal separator is a comma:
# "," and "." both press the decimal key, Enter presses "=" and Escape closes
# the window. The first field is read back through the PRIMARY selection of
# a drag across it, never by keys in it.
#   calculator_keyboard.sh PROGRAM
# Exit status 77 (skipped) when the virtual display, the window manager, the
# X tools or the Dutch locale's source are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xclip localedef
private_home "$1"
# A locale of the test's own, so the machine needs none installed.
mkdir -p "$home/locale"
if ! localedef -i nl_NL -f UTF-8 "$home/locale/nl_NL.UTF-8" >/dev/null 2>&1; then
    echo "skipped: the nl_NL locale cannot be made here"
    exit 77
fi
# Only the program runs in it: the tools keep the C locale.
export LC_ALL=C PROGRAM_LOCALE=nl_NL.UTF-8 PROGRAM_LOCPATH=$home/locale

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
# English texts with Dutch number formats: the language follows the
# messages locale, the decimal comma the numeric and monetary ones.
env -u LC_ALL LOCPATH="$PROGRAM_LOCPATH" LANG=C LC_NUMERIC="$PROGRAM_LOCALE" \
    LC_MONETARY="$PROGRAM_LOCALE" "$PROGRAM" &
program=$!
window=""
for _ in $(seq 10); do
    window=$(wait_for_main_window)
    [ -n "$window" ] && break
done
echo "main: ${window:-none}"
activate() { xdotool windowactivate --sync "$1" 2>/dev/null || true; }
# Dragging across the first field selects its whole text, which X offers as PRIMARY.
field1() {
    activate "$window"
    forget_primary
    xdotool mousemove --window "$window" 74 99 mousedown 1 \
        mousemove --window "$window" 263 99 mouseup 1
    wait_until primary_taken
    xclip -o -selection primary 2>/dev/null
}
field1_is() { [ "$(field1)" = "$1" ]; }
calculator_shown() {
    calculator=$(xdotool search --onlyvisible --name "^Calculator$" 2>/dev/null | head -1 || true)
    [ -n "$calculator" ]
}
calculator_gone() { ! xdotool search --onlyvisible --name "^Calculator$" >/dev/null 2>&1; }
on_calculator() {
    activate "$calculator"
    xdotool type --delay 150 "$1"
}

xdotool mousemove --window "$window" 61 39 click 1
wait_until calculator_shown
echo "calculator: ${calculator:-none}"
on_calculator "1,5*3"
xdotool key Return
wait_until field1_is "4,5"
echo "comma: $(field1)"
on_calculator "2.5*3"
xdotool key KP_Enter
wait_until field1_is "7,5"
echo "point: $(field1)"
activate "$calculator"
xdotool key Escape
wait_until calculator_gone && echo "escape: closed" || echo "escape: still open"
[ -n "${SCREENSHOT:-}" ] && import -window root "$SCREENSHOT"
kill "$program" "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -q "^calculator: [0-9]" <<<"$out"
grep -qx "comma: 4,5" <<<"$out"
grep -qx "point: 7,5" <<<"$out"
grep -qx "escape: closed" <<<"$out"

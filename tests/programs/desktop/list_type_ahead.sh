#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# Type-ahead in the main window's lists as a keyboard reaches them on a real
# (virtual) X display under a window manager: a click into the conversion
# list's text, Escape, then "eu" loads the first conversion beginning with
# "eu"; "sk" after clearing loads the first beginning with "sk". Typing in the
# decimals list selects a number instead of adding characters to its text.
#   list_type_ahead.sh PROGRAM
# Exit status 77 (skipped) when the virtual display, the window manager or
# the pointer tool is missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xclip
private_home "$1"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
"$PROGRAM" &
program=$!
window=$(wait_for_main_window)
title() { xdotool getwindowname "$window"; }
title_is() { [ "$(title)" = "$1" ]; }
copied() { [ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]; }
# The list's text sits right of the "Conversion:" caption. Clicks and keys
# are handled in the order they were made, so what follows a click needs no
# pause.
click_list() {
    xdotool mousemove --window "$window" 250 37 click 1
}
echo "start: $(title)"
click_list
xdotool key Escape
xdotool type --delay 120 sk
wait_until title_is "Slovak koruna - Euro"
echo "after sk: $(title)"
xdotool key Escape Escape
xdotool type --delay 120 eu
wait_until title_is "Dutch guilder - Euro"
echo "after eu: $(title)"
xdotool key Escape Escape
# The decimals list: tick "Fixed decimals", click its text, clear it, type 1 1.
xdotool mousemove --window "$window" 183 191 click 1
xdotool mousemove --window "$window" 290 190 click 1
xdotool key Escape
xdotool type --delay 120 11
xdotool key ctrl+a ctrl+c
wait_until copied
echo "decimals: $(xclip -o -selection clipboard 2>/dev/null || echo none)"
kill "$program" "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -qx "after sk: Slovak koruna - Euro" <<<"$out"
grep -qx "after eu: Dutch guilder - Euro" <<<"$out"
grep -qx "decimals: 11" <<<"$out"

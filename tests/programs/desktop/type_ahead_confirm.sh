#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
# The conversion list as a keyboard reaches it under a window manager: a
# click into the list's text, then "dem", searches afresh (the click leaves
# the caret after the whole title); Escape, "it" and Enter keep the entry the
# search found instead of loading the one highlighted before.
#   type_ahead_confirm.sh PROGRAM
# Exit status 77 (skipped) when the virtual display, the window manager or
# the pointer tool is missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xwininfo xclip
private_home "$1"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
# Up to a minute: a start under the address sanitizer on a loaded machine is slow.
start_window_manager
"$PROGRAM" &
program=$!
wait_until shown " - "
window=$(xdotool search --onlyvisible --name " - " | head -1)
title() { xdotool getwindowname "$window"; }
title_is() { [ "$(title)" = "$1" ]; }
echo "start: $(title)"
# The list's text sits right of the "Conversion:" caption. Clicks and keys
# are handled in the order they were made, so what follows a click needs no
# pause.
xdotool mousemove --window "$window" 250 37 click 1
xdotool type --delay 150 dem
wait_until title_is "German mark - Euro"
echo "after a click and dem: $(title)"
xdotool key Escape Escape
xdotool type --delay 150 it
wait_until title_is "Italian lira - Euro"
echo "after it: $(title)"
xdotool key Return
# Keys are handled in order: once a mark typed into the first value field
# after Enter is selected (the PRIMARY selection shows it), whatever Enter
# loaded has loaded.
xdotool mousemove --window "$window" 150 106 click 1
xdotool type --delay 100 7
xdotool key shift+Home
wait_until primary_is 7
echo "after Enter: $(title)"
kill "$program" "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -qx "after a click and dem: German mark - Euro" <<<"$out"
grep -qx "after it: Italian lira - Euro" <<<"$out"
grep -qx "after Enter: Italian lira - Euro" <<<"$out"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# A clipboard owner that never answers does not freeze the program while the
# wizard is open: another program takes the clipboard and is stopped, and the
# calculator still opens at once from the main window.
#   wizard_frozen_clipboard.sh PROGRAM
# Exit status 77 (skipped) when the virtual display, the window manager or
# the X tools are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xclip
private_home "$1"
export LC_ALL=C

cat >"$HOME/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
"$PROGRAM" &
program=$!
window=$(wait_for_main_window)
# The wizard image at the main window's top left.
xdotool mousemove --window "$window" 29 39 click 1
wizard_shown() { xdotool search --onlyvisible --name "^Conversion Wizard$" >/dev/null 2>&1; }
wait_until wizard_shown
wizard_shown && echo "wizard: open"
# Another program takes the clipboard, then stops answering.
printf 'frozen\n' | xclip -i -selection clipboard -quiet &
owner=$!
owns() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = frozen ]; }
wait_until owns
kill -STOP "$owner"
# Time for the program to hear of the new owner and ask it for its text: a
# bounded wait, since nothing outside the program shows that it has.
sleep 1
started=$(date +%s%N)
# The calculator image, beside the wizard's.
xdotool mousemove --window "$window" 61 39 click 1
calculator_shown() { xdotool search --onlyvisible --name "^Calculator$" >/dev/null 2>&1; }
wait_until calculator_shown
calculator_shown && echo "calculator: open after $((($(date +%s%N) - started) / 1000000)) ms"
kill -CONT "$owner"
kill "$owner" "$program" "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -q "^wizard: open" <<<"$out"
ms=$(sed -n 's/^calculator: open after \([0-9]*\) ms$/\1/p' <<<"$out")
# A read from the stopped owner would hold the program for the toolkit's 5 s
# clipboard timeout; under the address sanitizer on a loaded machine an
# unhindered calculator has taken up to a second.
[ -n "$ms" ] && [ "$ms" -lt 4000 ]

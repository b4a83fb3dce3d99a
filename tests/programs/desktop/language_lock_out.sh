#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
# A language file that does not exist, applied in the options dialog, is
# reported and not recorded: the program and the dialog stay open, and the
# next start opens without a message, in the language it had.
#   language_lock_out.sh PROGRAM
# Exit status 77 (skipped) when the virtual display, the window manager or
# the pointer tool is missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xwininfo
private_home "$1"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
running() { kill -0 "$program" 2>/dev/null; }
catalogue="$XDG_DATA_HOME/Quavomat/ombrixgo.cfg"

start_window_manager
"$PROGRAM" &
program=$!
wait_until shown " - "
main=$(find_window " - ")
xdotool windowactivate --sync "$main" key alt+t
wait_until popup_shown
xdotool key o
wait_until shown "^Options$"
options=$(find_window "^Options$")
# The language field has the focus: a name that names nothing, then Apply.
xdotool windowactivate --sync "$options" key ctrl+a
xdotool type --delay 50 "/nosuch/fr.lng"
xdotool key alt+a
if wait_until shown "^ERROR !!!$"; then echo "message: shown"; else echo "message: none"; fi
xdotool windowactivate --sync "$(find_window "^ERROR !!!$")" key Return
wait_until gone "^ERROR !!!$"
# Closing the message must not end the program a moment later: a bounded
# wait, since what is checked is that nothing happens.
sleep 1
running && echo "after the message: running" || echo "after the message: ended"
shown "^Options$" && echo "options: open" || echo "options: closed"
grep -q nosuch "$catalogue" && echo "recorded: yes" || echo "recorded: no"
xdotool windowactivate --sync "$options" key Escape
wait_until gone "^Options$"
xdotool windowactivate --sync "$main" key alt+f
wait_until popup_shown
xdotool key x
wait_until gone " - "
wait "$program" 2>/dev/null

# The next start: the main window, and no message.
"$PROGRAM" &
program=$!
started() { shown " - " || shown "ERROR"; }
wait_until started
shown "ERROR" && echo "restart: message" || echo "restart: no message"
kill "$program" "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -qx "message: shown" <<<"$out"
grep -qx "after the message: running" <<<"$out"
grep -qx "options: open" <<<"$out"
grep -qx "recorded: no" <<<"$out"
grep -qx "restart: no message" <<<"$out"

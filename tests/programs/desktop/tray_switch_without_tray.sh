#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
# Start at Login on a desktop without a notification area: the entry it
# writes names the program to try first, and the start it makes ("/tray")
# opens the main window as usual, without a message.
#   tray_switch_without_tray.sh PROGRAM
# Exit status 77 (skipped) when the virtual display, the window manager or
# the pointer tool is missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xwininfo
private_home "$1"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
entry="$XDG_CONFIG_HOME/autostart/ombrixgo.desktop"
written() { [ -f "$entry" ]; }

start_window_manager
# A first start turns the tray icon on; there is no notification area here.
"$PROGRAM" &
program=$!
wait_until shown " - "
main=$(find_window " - ")
# Options menu, Start at Login.
xdotool windowactivate --sync "$main" key alt+o
wait_until popup_shown
xdotool key s
wait_until written
try=$(sed -n 's/^TryExec=//p' "$entry")
echo "TryExec: ${try:-none}"
[ -n "$try" ] && [ -x "$try" ] && echo "TryExec names a program" || echo "TryExec names nothing"
xdotool windowactivate --sync "$main" key alt+f
wait_until popup_shown
xdotool key x
wait_until gone " - "
wait "$program" 2>/dev/null

# The start the desktop makes at login.
"$PROGRAM" /tray &
program=$!
started() { shown " - " || shown "Error"; }
wait_until started
shown "Error" && echo "/tray: message" || echo "/tray: no message"
shown " - " && echo "/tray: window shown" || echo "/tray: no window"
kill "$program" "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -qx "TryExec names a program" <<<"$out"
grep -qx "/tray: no message" <<<"$out"
grep -qx "/tray: window shown" <<<"$out"

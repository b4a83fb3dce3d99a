#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
# In tray mode under a window manager, the main window hidden with Exit of
# the File menu and shown again with a double click on the icon comes back
# where the user had moved it.
#   tray_position.sh PROGRAM
# Exit status 77 (skipped) when the virtual display, the window manager, the
# tray host or the pointer tool is missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox trayer xwininfo xdotool
private_home "$1"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
position() { xdotool getwindowgeometry "$main" | awk '/Position:/ {print $2}'; }
at() { [ "$(position)" = "$1" ]; }
start_window_manager
start_tray
# A first start is in tray mode.
"$PROGRAM" &
program=$!
wait_until shown " - "
main=$(find_window " - ")
before=$(position)
xdotool windowmove --sync "$main" 333 222
moved_away() { [ "$(position)" != "$before" ]; }
wait_until moved_away
moved=$(position)
echo "moved to $moved"
xdotool windowactivate --sync "$main" key alt+f
wait_until popup_shown
xdotool key x
wait_until main_window_is IsUnMapped
echo "hidden: $(window_state)"
icon_x=$(($(xdotool getdisplaygeometry | cut -d' ' -f1) - 12))
xdotool mousemove "$icon_x" 12 click --repeat 2 --delay 60 1
wait_until main_window_is IsViewable
# The window manager places a window in the moment it maps it.
wait_until at "$moved"
echo "shown again at $(position)"
kill "$program" "$tray" "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -qx "hidden: IsUnMapped" <<<"$out"
moved=$(sed -n 's/^moved to //p' <<<"$out")
grep -qx "shown again at $moved" <<<"$out"

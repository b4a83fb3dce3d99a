#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# Tray mode on a real (virtual) X display with a notification area: a copy
# started with "/tray" keeps its window hidden, and a second copy started
# without a command line brings that window back and ends with status 0.
#   tray_handover.sh PROGRAM
# Exit status 77 (skipped) when the virtual display or the tray host is missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run trayer xwininfo
private_home "$1"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_tray
"$PROGRAM" /tray &
first=$!
# The icon in the notification area: the first copy has reached tray mode,
# and only then is its window's state worth reading.
icon_shown=no
wait_until icon_in_tray && icon_shown=yes
# A wrong show of the window would follow the icon at once: a bounded wait,
# since what is checked is that nothing happens.
sleep 0.5
before=$(window_state)
"$PROGRAM"
second=$?
wait_until main_window_is IsViewable
after=$(window_state)
kill "$first" "$tray" 2>/dev/null
echo "icon=$icon_shown before=$before second=$second after=$after"
[ "$icon_shown" = yes ] && [ "$before" != IsViewable ] && [ "$second" = 0 ] &&
    [ "$after" = IsViewable ]
RUN
run_on_virtual_desktop

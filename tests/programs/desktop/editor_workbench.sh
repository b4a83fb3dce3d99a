#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
# The stand-alone editor as a workbench on a virtual X display: a shipped
# euro file opened, its rate broken, F5 runs the check lines and the status
# bar names the failing check as a screen reader reads it (AT-SPI); the rate
# mended, F5 again says every check held.
#   editor_workbench.sh OMBRIXEDITOR EURO-FILE [SCREENSHOT-FOLDER]
# Exit status 77 (skipped) when the virtual display, the window manager, the
# X tools or the accessibility bus are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool dbus-run-session /usr/bin/python3
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skipped: no pyatspi"; exit 77; }
private_home "$1"
cp "$2" "$home/euro.nod"
export SHOTS=${3:-} READER="$(dirname "$(realpath "$0")")/accessible_text.py"
# The line with the rate, as the file has it: the first MATH line.
rate_line=$(grep -n '^MATH' "$home/euro.nod" | head -1 | cut -d: -f1)
export RATE_LINE=$rate_line

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
shot() {
    if [ -n "$SHOTS" ] && command -v import >/dev/null; then
        import -window root "$SHOTS/$1.png"
    fi
}
# The status bar's note as a screen reader reads it.
note() {
    /usr/bin/python3 "$READER" OmbrixEditor "Problem or check at the cursor" 2>/dev/null | head -1
}
note_matches() { grep -q -- "$1" <<<"$(note)"; }
# Waits until the note matches $1; prints the note.
wait_for_note() {
    wait_until note_matches "$1"
    note
}
"$PROGRAM" "$HOME/euro.nod" &
program=$!
window=$(wait_for_window "euro.nod")
[ -n "$window" ] || { echo "no window"; exit 1; }
xdotool windowactivate --sync "$window"
# Break the rate: the last digit of the MATH line's operand becomes 9.
xdotool key ctrl+g
dialog=$(wait_for_window "^Go to Line$")
xdotool key ctrl+a
xdotool type "$RATE_LINE"
xdotool key Return
wait_until gone "^Go to Line$"
xdotool key End BackSpace
xdotool type "9"
xdotool key F5
echo "after break: $(wait_for_note 'failed')"
shot workbench-failed-check
# Mend it.
xdotool key ctrl+g
dialog=$(wait_for_window "^Go to Line$")
xdotool key ctrl+a
xdotool type "$RATE_LINE"
xdotool key Return
wait_until gone "^Go to Line$"
xdotool key End BackSpace
xdotool type "$(grep '^MATH' "$HOME/euro.nod" | head -1 | tr -d '\r' | tail -c 2)"
xdotool key F5
echo "after mending: $(wait_for_note ' 0 failed')"
# A broken line typed: the live diagnostic shows at its line.
xdotool key ctrl+End Return
xdotool type "MATH EUR x 2"
echo "diagnostic: $(wait_for_note 'column 10')"
shot workbench-diagnostic
kill "$program" 2>/dev/null
kill "$wm" 2>/dev/null
RUN

out=$(dbus-run-session -- bash -c 'xvfb-run -a -s "-screen 0 1024x768x24" bash "$HOME/run.sh"' 2>"$home/stderr.log")
echo "$out"
tail -20 "$home/stderr.log"
grep -q "^after break: [0-9]* checks: [0-9]* held, [1-9][0-9]* failed" <<<"$out"
grep -q "^after break: .*Line [0-9]*, column 1: Check failed: CHECK" <<<"$out"
grep -q "^after mending: [0-9]* checks: [0-9]* held, 0 failed$" <<<"$out"
grep -q "^diagnostic: Line [0-9]*, column 10: " <<<"$out"

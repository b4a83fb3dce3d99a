#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# The stand-alone editor end to end on a virtual X display under a window
# manager, checking the bytes on disk:
#  - another program changes the file: Ctrl+S asks, Escape writes nothing,
#    Yes reloads their text, the next save writes it with the new line;
#  - a second editor saves the same file: activating the first one asks,
#    and Yes shows the second one's text;
#  - F3 repeats the search without a dialog and goes round the end, so text
#    typed over its matches lands in the file;
#  - a file the check refuses closes after "close anyway";
#  - closing the editor ends the program while its about box is open.
#   editor_disk_and_find.sh OMBRIXEDITOR [SCREENSHOT-FOLDER]
# Exit status 77 (skipped) when the virtual display, the window manager or
# the X tools are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool
private_home "$1"
export SHOTS=${2:-}
export good='NAME Disk test\r\nURLN Disk\r\nMATH ATS / 13.7603\r\n'
printf "$good" >"$home/conv.nod"
printf "' cat dog cat dog\r\n$good" >"$home/find.nod"
printf "$good"'BADLINE here\r\n' >"$home/bad.nod"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
shot() {
    if [ -n "$SHOTS" ] && command -v import >/dev/null; then
        import -window root "$SHOTS/$1.png"
    fi
}
# Waits for the question box above the editor (a window titled as the
# editor's title word alone) and prints its id.
wait_for_box() {
    wait_for_window "^Conversion Editor$" 0.5
}
box_gone() { gone "^Conversion Editor$"; }
# Prints whether process $1 is still there.
ended() {
    if wait_for_end "$1"; then echo ended; else echo running; kill "$1"; fi
}

# 1. Changed by another program before Ctrl+S.
"$PROGRAM" "$HOME/conv.nod" &
program=$!
window=$(wait_for_window "conv.nod")
xdotool windowactivate --sync "$window"
xdotool key ctrl+End
xdotool type "FORMAT 0.00"
xdotool key Return
theirs='NAME Theirs\r\nURLN Theirs\r\nMATH ATS / 13.7603\r\n'
printf "$theirs" >"$HOME/conv.nod"
xdotool key ctrl+s
box=$(wait_for_box)
echo "at save: ${box:+asked}"
xdotool key Escape
wait_until box_gone
cp "$HOME/conv.nod" "$HOME/after-cancel.nod"
xdotool key ctrl+s
box=$(wait_for_box)
echo "at save again: ${box:+asked}"
shot reload-question
xdotool key alt+y
wait_until box_gone
xdotool key ctrl+End
xdotool type "FORMAT 0.0"
xdotool key Return ctrl+s
wait_until file_holds "$HOME/conv.nod" "$theirs"'FORMAT 0.0\r\n'
cp "$HOME/conv.nod" "$HOME/after-reload.nod"

# 2. A second editor saves the same file; the first asks when activated.
"$PROGRAM" "$HOME/conv.nod" &
second=$!
other=""
second_shown() {
    other=$(xdotool search --onlyvisible --pid "$second" 2>/dev/null | head -1)
    [ -n "$other" ]
}
wait_until second_shown
xdotool windowactivate --sync "$other"
xdotool key ctrl+End
xdotool type "'second"
xdotool key Return ctrl+s
wait_until file_holds "$HOME/conv.nod" "$theirs"'FORMAT 0.0\r\n'"'second\r\n"
xdotool key alt+F4
ended "$second" >/dev/null
xdotool windowactivate "$window" 2>/dev/null
box=$(wait_for_box)
echo "on activation: ${box:+asked}"
shot activation-question
xdotool key alt+y
wait_until box_gone
xdotool windowactivate --sync "$window"
xdotool key ctrl+End
xdotool type "'first"
xdotool key Return ctrl+s
wait_until file_holds "$HOME/conv.nod" "$theirs"'FORMAT 0.0\r\n'"'second\r\n'first\r\n"
xdotool key alt+F4
echo "first editor: $(ended "$program")"

# 3. F3 without a dialog.
"$PROGRAM" "$HOME/find.nod" &
program=$!
window=$(wait_for_window "find.nod")
xdotool windowactivate --sync "$window"
xdotool key ctrl+Home ctrl+f
wait_until shown "^Find$"
xdotool type "dog"
xdotool key Return Escape
wait_until gone "^Find$"
xdotool key F3
# Time for a wrong dialog to open: F3 finds again without one.
sleep 0.5
dialogs=$(xdotool search --onlyvisible --name "^(Find|Replace)$" 2>/dev/null | wc -l)
echo "dialogs after F3: $dialogs"
xdotool type "cow"
xdotool key F3
xdotool type "pig"
xdotool key ctrl+s
wait_until file_holds "$HOME/find.nod" "' cat pig cat cow\r\n$good"
xdotool key alt+F4
echo "find editor: $(ended "$program")"

# 4. A file the check refuses: close anyway.
"$PROGRAM" "$HOME/bad.nod" &
program=$!
window=$(wait_for_window "bad.nod")
xdotool windowactivate --sync "$window"
xdotool key alt+F4
box=$(wait_for_box)
echo "check: ${box:+asked}"
shot close-anyway-question
xdotool key alt+y
echo "bad editor: $(ended "$program")"

# 5. The about box does not keep the program running.
"$PROGRAM" &
program=$!
window=$(wait_for_window "Untitled")
xdotool windowactivate --sync "$window"
xdotool key alt+h
wait_until popup_shown
xdotool key a
about=$(wait_for_window "About")
echo "about: ${about:+open}"
xdotool windowactivate --sync "$window"
xdotool key alt+F4
echo "about editor: $(ended "$program")"
kill "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
theirs='NAME Theirs\r\nURLN Theirs\r\nMATH ATS / 13.7603\r\n'
grep -qx "at save: asked" <<<"$out"
cmp "$home/after-cancel.nod" <(printf "$theirs")
grep -qx "at save again: asked" <<<"$out"
cmp "$home/after-reload.nod" <(printf "$theirs"'FORMAT 0.0\r\n')
grep -qx "on activation: asked" <<<"$out"
grep -qx "first editor: ended" <<<"$out"
cmp "$home/conv.nod" <(printf "$theirs"'FORMAT 0.0\r\n'"'second\r\n'first\r\n")
grep -qx "dialogs after F3: 0" <<<"$out"
grep -qx "find editor: ended" <<<"$out"
cmp "$home/find.nod" <(printf "' cat pig cat cow\r\n$good")
grep -qx "check: asked" <<<"$out"
grep -qx "bad editor: ended" <<<"$out"
cmp "$home/bad.nod" <(printf "$good"'BADLINE here\r\n')
grep -qx "about: open" <<<"$out"
grep -qx "about editor: ended" <<<"$out"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# Closing the converter while its hosted editor holds unsaved text, on a
# virtual X display under a window manager, driven as a user would: the
# options dialog, the properties, Edit File, a typed line, then the main
# window's close box. The main window is held by the dialogs it owns, so the
# close changes nothing: the program, the editor and its text stay, and the
# file on disk is untouched. Closing the editor then asks in front; Cancel
# keeps it, No closes it without saving; once the dialogs are closed the main
# window's close box ends the program, the file still as it was.
#   hosted_editor_close.sh PROGRAM
# Exit status 77 (skipped) when the virtual display, the window manager or
# the X tools are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool wmctrl
private_home "$(readlink -f "$1")"
printf 'NAME Hosted close\r\nURLN Hosted\r\nMATH ATS / 13.7603\r\n' >"$home/hosted.nod"
cp "$home/hosted.nod" "$home/original.nod"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
# Each step waits for the window it opened, by title; the main window is
# titled with the conversion it shows.
# An activation the window manager does not grant would wait for ever.
activate() {
    timeout 30 xdotool windowactivate --sync "$1"
}
"$PROGRAM" "$HOME/hosted.nod" &
program=$!
main=$(wait_for_window "^Hosted close$")
activate "$main"
xdotool key alt+t o
options=$(wait_for_window "^Options$")
activate "$options"
xdotool key alt+p
properties=$(wait_for_window "^Conversion Properties$")
activate "$properties"
xdotool key alt+e
editor=$(wait_for_window "^Conversion Editor - ")
echo "editor: ${editor:+open}"
activate "$editor"
xdotool key ctrl+End
xdotool type "FORMAT 0.00"
xdotool key Return
# The close box, as the window manager delivers it to the window.
close_window() {
    wmctrl -i -c "$1"
}
question_active() { active_titled "Conversion Editor"; }
close_window "$main"
# A bounded wait: what is checked is that the close changes nothing.
sleep 2
kill -0 "$program" 2>/dev/null && echo "after main close: running" || echo "after main close: ended"
[ -n "$(xdotool search --onlyvisible --name "^Conversion Editor - " 2>/dev/null)" ] &&
    echo "editor after main close: open"
cmp -s "$HOME/hosted.nod" "$HOME/original.nod" && echo "file after main close: unchanged"
close_window "$editor"
if wait_until question_active; then echo "question: in front"; else
    echo "question: not in front ($(xdotool getactivewindow getwindowname 2>/dev/null))"
fi
xdotool key Escape
question_gone() { gone "^Conversion Editor$"; }
wait_until question_gone
# Cancel keeps the editor: a bounded wait, since a wrong close would follow
# the answer.
sleep 0.5
[ -n "$(xdotool search --onlyvisible --name "^Conversion Editor - " 2>/dev/null)" ] &&
    echo "editor after cancel: open"
close_window "$editor"
if wait_until question_active; then echo "question again: in front"; fi
xdotool key alt+n
editor_gone() { [ -z "$(xdotool search --onlyvisible --name "^Conversion Editor - " 2>/dev/null)" ]; }
wait_until editor_gone && echo "editor after no: closed"
cmp -s "$HOME/hosted.nod" "$HOME/original.nod" && echo "file after no: unchanged"
close_window "$properties"
close_window "$options"
options_gone() { [ -z "$(xdotool search --onlyvisible --name "^Options$" 2>/dev/null)" ]; }
wait_until options_gone
close_window "$main"
if wait_for_end "$program"; then
    wait "$program"
    echo "ended: $?"
else
    echo "still running"
    kill "$program"
fi
kill "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -qx "editor: open" <<<"$out"
grep -qx "after main close: running" <<<"$out"
grep -qx "editor after main close: open" <<<"$out"
grep -qx "file after main close: unchanged" <<<"$out"
grep -qx "question: in front" <<<"$out"
grep -qx "editor after cancel: open" <<<"$out"
grep -qx "question again: in front" <<<"$out"
grep -qx "editor after no: closed" <<<"$out"
grep -qx "file after no: unchanged" <<<"$out"
grep -qx "ended: 0" <<<"$out"
cmp "$home/hosted.nod" "$home/original.nod"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# File names outside ASCII end to end: the converter started with a file in
# a folder "josé" whose name is "€.nod" adds and loads it, and stores the name
# in its catalogue in Windows-1252; a second start in that folder hands over
# a file named relative to it; a second start with a name Windows-1252
# cannot hold ("ő") hands it over too, and the list adds it; the stand-alone
# editor opens and saves the "€" file and opens the "ő" one under its name.
#   non_ascii_names.sh OMBRIXGO   (OmbrixEditor is found beside it)
# Exit status 77 (skipped) when the virtual display, the window manager or
# the X tools are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xclip
private_home "$(readlink -f "$1")"
export EDITOR_PROGRAM=$(dirname "$PROGRAM")/OmbrixEditor
mkdir -p "$home/josé"
# The title holds the euro sign too: code 128 in the file.
printf 'NAME Peso \200 - Euro\r\nURLN Peso\r\nMATH PESO / 2\r\nFORMAT 0.00\r\n' >"$home/josé/€.nod"
printf 'NAME Forint \200 - Euro\r\nURLN Forint\r\nMATH HUF / 300\r\n' >"$home/ő.nod"
cp "$home/ő.nod" "$home/original-ő.nod"
cp "$home/josé/€.nod" "$home/original.nod"
printf 'NAME Dos \200 - Euro\r\nURLN Dos\r\nMATH PESO / 4\r\n' >"$home/josé/€2.nod"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
"$PROGRAM" "$HOME/josé/€.nod" &
program=$!
window=$(wait_for_main_window)
loaded=$(xdotool getwindowname "$window")
echo "loaded: $loaded"
title_changed() { [ "$(xdotool getwindowname "$window")" != "$loaded" ]; }
# Named relative to a start folder outside ASCII and handed over.
(cd "$HOME/josé" && timeout 15 "$PROGRAM" "€2.nod")
wait_until title_changed
echo "handed over: $(xdotool getwindowname "$window")"

"$PROGRAM" "$HOME/ő.nod" 2>"$HOME/second.err" &
second=$!
wait_for_end "$second"
handed_title() { [ "$(xdotool getwindowname "$window")" = "Forint € - Euro" ]; }
wait_until handed_title
kill "$second" 2>/dev/null && echo "second still running"
status=0
wait "$second" || status=$?
echo "second: status $status"
echo "after: $(xdotool getwindowname "$window")"
kill "$program"
wait "$program" 2>/dev/null

"$EDITOR_PROGRAM" "$HOME/josé/€.nod" &
editor=$!
window=$(wait_for_main_window)
echo "editor: $(xdotool getwindowname "$window")"
xdotool windowactivate --sync "$window"
touch "$HOME/before-save"
saved() { [ "$HOME/josé/€.nod" -nt "$HOME/before-save" ]; }
xdotool key ctrl+End
xdotool type "'saved"
xdotool key Return ctrl+s
wait_until saved
xdotool key alt+F4
wait_for_end "$editor"
kill "$editor" 2>/dev/null && echo "editor still running"

"$EDITOR_PROGRAM" "$HOME/ő.nod" 2>"$HOME/editor.err" &
editor=$!
window=$(wait_for_main_window)
echo "editor ő: $(xdotool getwindowname "$window")"
kill "$editor" 2>/dev/null
kill "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -qx "loaded: Peso € - Euro" <<<"$out"
# The catalogue names the file in Windows-1252 ("jos\351/\200"; it keeps no ".nod").
grep -qaF "$(printf 'jos\351/\200"')" "$home/data/Quavomat/ombrixgo.cfg"
grep -qx "second: status 0" <<<"$out"
grep -qx "handed over: Dos € - Euro" <<<"$out"
grep -qx "after: Forint € - Euro" <<<"$out"
grep -q "^editor: .*€.nod" <<<"$out"
cmp "$home/josé/€.nod" <(cat "$home/original.nod" && printf "'saved\r\n")
# The name as the file system has it, and the file left alone.
grep -q "^editor ő: .*ő.nod" <<<"$out"
cmp "$home/ő.nod" "$home/original-ő.nod"

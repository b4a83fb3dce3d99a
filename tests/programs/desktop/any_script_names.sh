#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
#
# File and folder names in any script, end to end, over a catalogue written
# the way earlier versions wrote it (Windows-1252, tests/fixtures/catalogue):
# the converter started with "~/Загрузки/Łódź.nod" adds and selects it and
# keeps the earlier entries as they were; started again it still shows the
# earlier default, and the same file handed over is found by the name the
# catalogue stored; the stand-alone editor opens "Zürich/Łódź.nod", shows its
# name, saves an edit into it and lists it among its recent files.
#   any_script_names.sh OMBRIXGO FIXTURES   (OmbrixEditor is found beside it)
# Exit status 77 (skipped) when the virtual display, the window manager or
# the X tools are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool
private_home "$(readlink -f "$1")"
export EDITOR_PROGRAM=$(dirname "$PROGRAM")/OmbrixEditor
data=$home/data/Quavomat
mkdir -p "$home/Загрузки" "$home/Zürich" "$data/josé"
# Definition contents stay Windows-1252: code 128 is the euro sign.
printf 'NAME Zloty \200 - Euro\r\nURLN Zloty\r\nMATH PLN / 4\r\nFORMAT 0.00\r\n' \
    >"$home/Загрузки/Łódź.nod"
printf 'NAME Peso \200 - Euro\r\nURLN Peso\r\nMATH PESO / 2\r\nFORMAT 0.00\r\n' >"$data/josé/€.nod"
cp "$home/Загрузки/Łódź.nod" "$home/Zürich/Łódź.nod"
cp "$home/Zürich/Łódź.nod" "$home/original.nod"
cp "$2/catalogue/ombrixgo-1252.cfg" "$data/ombrixgo.cfg"
cp "$data/ombrixgo.cfg" "$home/before.cfg"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
main_window_id() {
    xdotool search --onlyvisible --pid "$1" --name " - " 2>/dev/null | head -1
}
main_window_shown() { [ -n "$(main_window_id "$1")" ]; }
title_is() { [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ]; }
ended() { ! kill -0 "$1" 2>/dev/null; }

"$PROGRAM" "$HOME/Загрузки/Łódź.nod" &
program=$!
wait_until main_window_shown "$program"
window=$(main_window_id "$program")
wait_until title_is "$window" "Zloty € - Euro"
echo "added: $(xdotool getwindowname "$window")"
kill "$program"
wait "$program" 2>/dev/null

"$PROGRAM" &
program=$!
wait_until main_window_shown "$program"
window=$(main_window_id "$program")
wait_until title_is "$window" "Peso € - Euro"
echo "started: $(xdotool getwindowname "$window")"
# Listed already: the first copy loads it from the name the catalogue holds.
timeout 120 "$PROGRAM" "$HOME/Загрузки/Łódź.nod"
wait_until title_is "$window" "Zloty € - Euro"
echo "handed over: $(xdotool getwindowname "$window")"
kill "$program"
wait "$program" 2>/dev/null

"$EDITOR_PROGRAM" "$HOME/Zürich/Łódź.nod" &
editor=$!
wait_until main_window_shown "$editor"
window=$(main_window_id "$editor")
echo "editor: $(xdotool getwindowname "$window")"
xdotool windowactivate --sync "$window"
touch "$HOME/before-save"
saved() { [ "$HOME/Zürich/Łódź.nod" -nt "$HOME/before-save" ]; }
xdotool key ctrl+End
xdotool type "'saved"
xdotool key Return ctrl+s
wait_until saved
xdotool key alt+F4
wait_until ended "$editor"
kill "$editor" 2>/dev/null && echo "editor still running"
kill "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -qx "added: Zloty € - Euro" <<<"$out"
grep -qx "started: Peso € - Euro" <<<"$out"
grep -qx "handed over: Zloty € - Euro" <<<"$out"
# The window shows the name as the file system has it.
grep -q "^editor: .*Zürich/Łódź.nod" <<<"$out"
cmp "$home/Zürich/Łódź.nod" <(cat "$home/original.nod" && printf "'saved\r\n")
# The earlier entries are kept byte for byte, the fixture's comments aside.
grep -av "^\"'" "$home/before.cfg" | while IFS= read -r line; do
    grep -qaxF "$line" "$data/ombrixgo.cfg"
done
# The new entry holds the name with each byte Windows-1252 cannot hold
# escaped ("З" is D0 97): nothing of it is lost or turned into "?".
grep -qaF "$(printf '\201D0\20197')" "$data/ombrixgo.cfg"
if grep -qaF '?' "$data/ombrixgo.cfg"; then
    echo "a name was cut to question marks"
    exit 1
fi
# The editor's recent files hold the name in the same form ("Ł" is C5 81).
grep -rqaF "$(printf 'Z\374rich/\201C5\20181\363d\201C5\201BA.nod')" "$home/config"

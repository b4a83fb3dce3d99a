#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# A named pipe where a file belongs never hangs a program: the settings
# store, the autostart entry, the catalogue and a language file named in it are
# refused at once with a message (whose text the settings tests check), the
# converter's window then comes up and a second start still hands over at
# once; the editor started on a pipe shows its window.
#   named_pipes.sh CONVERTER EDITOR
# Exit status 77 (skipped) when the virtual display, the window manager or
# the X tools are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xclip
private_home "$(readlink -f "$1")"
export EDITOR_PROGRAM=$(readlink -f "$2")

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
store=$XDG_CONFIG_HOME/Quillfen/Quavomat/settings.store
entry=$XDG_CONFIG_HOME/autostart/ombrixgo.desktop
catalogue=$XDG_DATA_HOME/Quavomat/ombrixgo.cfg
# Answers message box $1 with Return; prints its title, "none" when there was none.
answer() {
    [ -n "$1" ] || { echo none; return; }
    xdotool getwindowname "$1"
    xdotool windowactivate --sync "$1" 2>/dev/null
    xdotool key Return
}
# A first start makes the folders and files; each case then puts a pipe in place.
"$PROGRAM" &
program=$!
wait_for_main_window >/dev/null
kill "$program"
wait "$program" 2>/dev/null
for case in store entry language catalogue; do
    rm -f "$store" "$entry"
    mkdir -p "$(dirname "$entry")"
    case $case in
    store) mkfifo "$store" ;;
    entry) mkfifo "$entry" ;;
    language)
        mkfifo "$HOME/pipe.lng"
        sed -i "s|\"eng.lng\"|\"$HOME/pipe.lng\"|" "$catalogue"
        ;;
    catalogue) rm -f "$catalogue" && mkfifo "$catalogue" ;;
    esac
    "$PROGRAM" &
    program=$!
    # The catalogue's case has two: it is not read, and the list written
    # in its place is not saved.
    for _ in 1 2; do
        echo "$case: message: $(answer "$(wait_for_window '^(Quavomat|ERROR !!!)$')")"
        [ "$case" = catalogue ] || break
    done
    main=$(wait_for_main_window)
    echo "$case: main window: ${main:+shown}"
    started=$(date +%s)
    timeout 15 "$PROGRAM" >/dev/null 2>&1
    echo "$case: second start: $? in $(($(date +%s) - started)) s"
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
done
rm -f "$catalogue" # the editor reads its language from it
mkfifo "$HOME/pipe.nod"
"$EDITOR_PROGRAM" "$HOME/pipe.nod" &
editor=$!
# Its message, if it shows one, is answered; its window must come.
window=""
for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --name '^(Quavomat|OmbrixEditor)$' 2>/dev/null | head -1)
    [ -n "$box" ] && answer "$box" >/dev/null
    window=$(for id in $(xdotool search --onlyvisible --classname ombrixeditor 2>/dev/null); do
        xdotool getwindowname "$id" | grep -qvxE 'Quavomat|OmbrixEditor' && echo "$id"
    done | head -1)
    [ -n "$window" ] && [ -z "$box" ] && break
    sleep 0.1
done
echo "editor: window: ${window:+shown}"
kill "$editor" "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
# What each message says is checked where the message is made (the settings
# tests); here, that one comes at once instead of a hang.
grep -qx "store: message: Quavomat" <<<"$out"
grep -qx "entry: message: Quavomat" <<<"$out"
grep -qx "language: message: ERROR !!!" <<<"$out"
grep -c "^catalogue: message: Quavomat$" <<<"$out" | grep -qx 2
for case in store entry language catalogue; do
    grep -qx "$case: main window: shown" <<<"$out"
    grep -qE "^$case: second start: 0 in [0-3] s$" <<<"$out"
done
grep -qx "editor: window: shown" <<<"$out"

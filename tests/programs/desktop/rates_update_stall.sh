#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
# Exchange rates on a virtual desktop, driven as a user would: with rates of
# 2024-03-15 in use and a dollar conversion selected, the line below the
# fields names that day; Update now against a local server that stalls keeps
# the main window working (a dollar amount typed meanwhile converts), Cancel
# ends the update long before its timeout, and the rates in use stay.
#   rates_update_stall.sh PROGRAM CONVERTER SERVER FIXTURES
# Exit status 77 (skipped) when the virtual display, the window manager or
# the X tools are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xclip python3
private_home "$(readlink -f "$1")"
export CONVERTER SERVER FIXTURES
CONVERTER=$(readlink -f "$2") SERVER=$(readlink -f "$3") FIXTURES=$(readlink -f "$4")

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
# True when "$@" prints something.
prints() { [ -n "$("$@")" ]; }
# One value of the settings store, appended: a later record wins.
set_setting() {
    local store=$XDG_CONFIG_HOME/Quillfen/Quavomat/settings.store
    local key='SOFTWARE\Quillfen\Quavomat Euro Edition'
    mkdir -p "$(dirname "$store")"
    [ -s "$store" ] || printf 'QUAVOMAT-SETTINGS 1\n' >"$store"
    printf '%d %d %d\n%s%s%s\n' "${#key}" "${#1}" "${#2}" "$key" "$1" "$2" >>"$store"
}

# The rates of 2024-03-15 in use, read from a local file.
"$CONVERTER" --update-rates --rates-source "$FIXTURES/good-daily.xml" >/dev/null
mkfifo "$HOME/server-in"
python3 "$SERVER" "$FIXTURES" <"$HOME/server-in" >"$HOME/port" &
exec 3>"$HOME/server-in"
wait_until test -s "$HOME/port"
set_setting RatesSource "http://127.0.0.1:$(cat "$HOME/port")/stall/eurofxref-daily.xml"
set_setting RatesAutoUpdate 0

start_window_manager
# The local server is reached directly, whatever proxy the machine names.
export no_proxy='*' NO_PROXY='*'
"$PROGRAM" "$XDG_DATA_HOME/Quavomat/Rates/USD.nod" &
program=$!
main_window() { xdotool search --onlyvisible --name "^US Dollar - Euro$" 2>/dev/null | head -1; }
wait_until prints main_window
window=$(main_window)
echo "main window: $(xdotool getwindowname "$window")"
# Room beside it for the dialog, which stays above its owner.
xdotool windowmove --sync "$window" 0 0

# The source line, selected with the mouse as a user copies it.
forget_primary
xdotool mousemove --window "$window" 9 214 mousedown 1 mousemove --window "$window" 340 214 \
    mouseup 1
wait_until primary_taken
echo "source line: $(xclip -o -selection primary 2>/dev/null || echo none)"

# Tool, Exchange Rates..., then Update now.
xdotool windowactivate --sync "$window" key alt+t
wait_until popup_shown
xdotool key e
dialog_is() { xdotool search --onlyvisible --name "^Exchange Rates$1\$" 2>/dev/null | head -1; }
wait_until prints dialog_is ""
dialog=$(dialog_is "")
xdotool windowmove --sync "$dialog" 480 0
xdotool windowactivate --sync "$dialog" key alt+u
started=$(date +%s)
wait_until prints dialog_is " - updating" && echo "updating: yes"

# Meanwhile the main window converts: 100 dollars are 92.11 euros.
xdotool windowactivate --sync "$window"
# Keys are handled in order: the typed amount goes where the click put the caret.
xdotool mousemove --window "$window" 150 101 click 1
xdotool type --delay 80 "100"
xdotool key Return
# A triple click selects the whole field, which X offers as its primary selection.
converted() {
    forget_primary
    xdotool mousemove --window "$window" 84 157 click --repeat 3 --delay 60 1
    wait_until primary_taken
    [ "$(xclip -o -selection primary 2>/dev/null)" = "92.11" ]
}
wait_until converted && echo "converted while updating: 92.11"
[ -n "$(dialog_is " - updating")" ] && echo "still updating: yes"

# Cancel ends it at once, not at the 30-second timeout.
xdotool windowactivate --sync "$dialog" key alt+c
cancelled=$(date +%s)
wait_until prints dialog_is ""
ended=$(date +%s)
echo "ended after cancel within 10 s: $([ $((ended - cancelled)) -le 10 ] && echo yes || echo no)"
echo "ended before the timeout: $([ $((ended - started)) -lt 30 ] && echo yes || echo no)"
grep -q "reference rate of 2024-03-15" "$XDG_DATA_HOME/Quavomat/Rates/USD.nod" &&
    echo "rates in use kept: yes"
kill "$program" "$wm" 2>/dev/null
exec 3>&-
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -qx "main window: US Dollar - Euro" <<<"$out"
grep -q "^source line: Rate of 2024-03-15 " <<<"$out"
grep -qx "updating: yes" <<<"$out"
grep -qx "converted while updating: 92.11" <<<"$out"
grep -qx "still updating: yes" <<<"$out"
grep -qx "ended after cancel within 10 s: yes" <<<"$out"
grep -qx "ended before the timeout: yes" <<<"$out"
grep -qx "rates in use kept: yes" <<<"$out"

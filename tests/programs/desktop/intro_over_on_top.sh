#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
# With Always on Top and Show Introductions on, the intro of the dialling
# codes opens above the main window, which leaves the always-on-top band
# while it is open: when the conversion is chosen by typing, when the options
# dialog's Cancel brings the main window back, and when its Apply opens the
# intro over the options dialog (closing the intro then leaves the main
# window out of the band while the options dialog is still open).
#   intro_over_on_top.sh PROGRAM [SCREENSHOT]
# Exit status 77 (skipped) when the virtual display, the window manager or
# the pointer tool is missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xprop xwininfo
private_home "$1"
export SCREENSHOT=${2:-}

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
# True when window $1 is stacked above window $2.
stacked_above() {
    local order upper lower
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g')
    upper=$(printf '0x%x' "$1")
    lower=$(printf '0x%x' "$2")
    local position=0 at_upper=-1 at_lower=-1 id
    for id in $order; do
        [ "$((id))" = "$((upper))" ] && at_upper=$position
        [ "$((id))" = "$((lower))" ] && at_lower=$position
        position=$((position + 1))
    done
    [ "$at_upper" -gt "$at_lower" ] && [ "$at_lower" -ge 0 ]
}
in_band() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
# The intro open above the main window (and $1, when given), the main
# window out of the band.
intro_in_front() {
    local intro
    intro=$(find_window "^Introduction")
    [ -n "$intro" ] && stacked_above "$intro" "$main" && ! in_band "$main" &&
        { [ -z "${1:-}" ] || stacked_above "$intro" "$1"; }
}
# A state that holds, not one passed through: checked again once settled.
holds() {
    wait_until "$@" || return 1
    sleep 1.5
    "$@"
}
close_intro() {
    xdotool windowactivate --sync "$(find_window "^Introduction")" key Return
    wait_until gone "^Introduction"
}

start_window_manager
# A first start: Always on Top is on, introductions off.
"$PROGRAM" &
program=$!
wait_until shown " - "
main=$(find_window " - ")
wait_until in_band "$main"
echo "first start on top: $(in_band "$main" && echo yes || echo no)"
# Options menu, Show Introductions.
xdotool windowactivate --sync "$main" key alt+o
wait_until popup_shown
xdotool key i
wait_until popup_gone

# The dialling codes chosen by typing in the list.
# Keys are handled in order after the click.
xdotool mousemove --window "$main" 250 37 click 1
xdotool key Escape
xdotool type --delay 150 v
wait_until shown "^Introduction"
if holds intro_in_front; then echo "typed: intro in front"; else echo "typed: intro behind"; fi
[ -n "${SCREENSHOT:-}" ] && import -window root "$SCREENSHOT"
close_intro
wait_until in_band "$main"
echo "after the intro on top: $(in_band "$main" && echo yes || echo no)"

# The options dialog, then Cancel: the main window refreshes and shows the intro.
xdotool windowactivate --sync "$main" key alt+t
wait_until popup_shown
xdotool key o
wait_until shown "^Options$"
options=$(find_window "^Options$")
if holds stacked_above "$options" "$main"; then echo "options in front"; else echo "options behind"; fi
xdotool windowactivate --sync "$options" key Escape
wait_until shown "^Introduction"
if holds intro_in_front; then echo "cancelled: intro in front"; else echo "cancelled: intro behind"; fi
close_intro

# The options dialog's Apply shows the intro over the dialog.
xdotool windowactivate --sync "$main" key alt+t
wait_until popup_shown
xdotool key o
wait_until shown "^Options$"
options=$(find_window "^Options$")
# Any change of the language field enables Apply; the name stays as it was.
xdotool windowactivate --sync "$options" key End x BackSpace alt+a
wait_until shown "^Introduction"
if holds intro_in_front "$options"; then echo "applied: intro in front"; else echo "applied: intro behind"; fi
close_intro
options_in_front() { stacked_above "$options" "$main" && ! in_band "$main"; }
if holds options_in_front; then echo "after the intro: options in front"; else echo "after the intro: options behind"; fi
kill "$program" "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -qx "first start on top: yes" <<<"$out"
grep -qx "typed: intro in front" <<<"$out"
grep -qx "after the intro on top: yes" <<<"$out"
grep -qx "options in front" <<<"$out"
grep -qx "cancelled: intro in front" <<<"$out"
grep -qx "applied: intro in front" <<<"$out"
grep -qx "after the intro: options in front" <<<"$out"

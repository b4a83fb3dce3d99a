#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
#
# The calculator takes over a value field's text only when the user changed
# it: 100 is converted, the calculator opened, Ctrl+A, Ctrl+C and the arrow
# keys used in the field, then "+5=" typed on the calculator reads 105; a
# value pasted with the Edit menu's Ctrl+V is the next operand. Opening the
# calculator leaves the clipboard as it was. Fields are read back through the
# PRIMARY selection of a drag across them, never by keys in them.
#   calculator_edited_field.sh PROGRAM [SCREENSHOT]
# Exit status 77 (skipped) when the virtual display, the window manager or
# the X tools are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xclip
private_home "$1"
# Amounts are read and written with the C locale's decimal point.
export LC_ALL=C
export SCREENSHOT=${2:-}

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
"$PROGRAM" &
program=$!
window=""
for _ in $(seq 10); do
    window=$(wait_for_main_window)
    [ -n "$window" ] && break
done
echo "main: ${window:-none}"
# The value fields' middles, in the main window.
field_x=168
field1_y=99
field2_y=155
activate() { xdotool windowactivate --sync "$1" 2>/dev/null || true; }
# Dragging across a field selects its whole text, which X offers as PRIMARY.
field() {
    local y=$field1_y
    [ "$1" = 2 ] && y=$field2_y
    activate "$window"
    forget_primary
    xdotool mousemove --window "$window" 74 "$y" mousedown 1 \
        mousemove --window "$window" 263 "$y" mouseup 1
    wait_until primary_taken
    xclip -o -selection primary 2>/dev/null
}
field_is() { [ "$(field "$1")" = "$2" ]; }
calculator_shown() {
    calculator=$(xdotool search --onlyvisible --name "^Calculator$" 2>/dev/null | head -1 || true)
    [ -n "$calculator" ]
}
# Typed on the calculator, which has the keyboard once activated.
on_calculator() {
    activate "$calculator"
    xdotool type --delay 150 "$1"
}

activate "$window"
xdotool type --delay 100 100
xdotool key Return
wait_until field_is 2 45.38
# Read last, the first field is the selected one again: the calculator's keys
# work on it.
echo "converted: $(field 1) -> 45.38"

echo -n "copied before" | xclip -i -selection clipboard
wait_until clipboard_is "copied before"
xdotool mousemove --window "$window" 61 39 click 1
wait_until calculator_shown
echo "calculator: ${calculator:-none}"
# A bounded wait: what is checked is that the clipboard does not change.
sleep 0.5
echo "clipboard after opening: $(xclip -o -selection clipboard 2>/dev/null)"

# Keys that leave the field's text as it was; keys are handled in order
# after the click.
activate "$window"
xdotool mousemove --window "$window" "$field_x" "$field1_y" click 1
xdotool key ctrl+a ctrl+c Left Right Home End shift+Home
wait_until clipboard_is 100.00
echo "copied: $(xclip -o -selection clipboard 2>/dev/null)"
on_calculator "+5="
wait_until field_is 1 105
echo "after +5=: $(field 1)"
[ -n "$SCREENSHOT" ] && import -window root "$SCREENSHOT"

# A value pasted with the Edit menu is the operand of the pending "+".
on_calculator "+"
echo -n 7 | xclip -i -selection clipboard
wait_until clipboard_is 7
activate "$window"
xdotool mousemove --window "$window" "$field_x" "$field1_y" click 1
xdotool key ctrl+v
wait_until field_is 1 7
on_calculator "="
wait_until field_is 1 112
echo "after paste and =: $(field 1)"
kill "$program" "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -q "^calculator: [0-9]" <<<"$out"
grep -qx "converted: 100.00 -> 45.38" <<<"$out"
grep -qx "clipboard after opening: copied before" <<<"$out"
grep -qx "copied: 100.00" <<<"$out"
grep -qx "after +5=: 105" <<<"$out"
grep -qx "after paste and =: 112" <<<"$out"

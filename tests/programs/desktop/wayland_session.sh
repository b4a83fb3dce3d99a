#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
# The converter as a native client of a Wayland compositor (a headless
# weston): it starts with Always on Top off and the item disabled, takes a
# file handed over by a second start, and opens its calculator window and
# the options dialog. The windows are seen over AT-SPI, as a screen reader
# sees them.
#   wayland_session.sh CONVERTER [SCREENSHOT]
# Exit status 77 (skipped) when weston, the toolkit's Wayland plugin, the
# session bus or the AT-SPI bindings are missing, or weston cannot start here.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools weston dbus-run-session
python=/usr/bin/python3
[ -x "$python" ] || python=python3
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: the Python AT-SPI bindings (python3-pyatspi) are not installed"
    exit 77
fi
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
    echo "skipped: the toolkit's Wayland plugin (qt6-wayland) is not installed"
    exit 77
fi
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
if [ -z "$launcher" ]; then
    echo "skipped: the accessibility bus (at-spi2-core) is not installed"
    exit 77
fi
private_home "$1"
export LAUNCHER=$launcher PYTHON=$python SHOT=${2:-} WALK
WALK=$(cd "$(dirname "$0")" && pwd)/screen_reader_walk.py
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LC_MESSAGES LANGUAGE DISPLAY

# --debug lets the screenshot client in, and pixman gives it pixels to take;
# the compositor is private to the test.
weston --backend=headless-backend.so --use-pixman --socket=wayland-ombrix --width=1024 --height=768 \
    --idle-time=0 --debug >"$home/weston.log" 2>&1 &
weston=$!
trap 'kill "$weston" 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-ombrix" ] && break
    kill -0 "$weston" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/wayland-ombrix" ]; then
    echo "skipped: weston cannot run here:"
    cat "$home/weston.log"
    exit 77
fi
export WAYLAND_DISPLAY=wayland-ombrix QT_QPA_PLATFORM=wayland
sed 's/^URLN .*/URLN Handed over/' "$(dirname "$0")/../../../data/euro/DEM.nod" >"$home/handed.nod"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
"$LAUNCHER" --launch-immediately &
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
catalogue=$XDG_DATA_HOME/Quavomat/ombrixgo.cfg
store=$XDG_CONFIG_HOME/Quillfen/Quavomat/settings.store
"$PROGRAM" &
program=$!
status=0
"$PYTHON" "$WALK" Quavomat "check: - " "disabled: - :Always on Top" || status=1
echo "platform: $(grep -c 'wayland' /proc/$program/maps >/dev/null 2>&1 && echo wayland || echo other)"
echo "on top setting: $(grep -a 'Ontop' "$store" | tr -dc '0-9' | head -c 1)"
# A second start hands its file over and ends; the first copy lists the file.
timeout 30 "$PROGRAM" "$HOME/handed.nod" && echo "second start: ended"
listed() { grep -q '^"Handed over",' "$catalogue"; }
for _ in $(seq 100); do listed && break; sleep 0.2; done
echo "handed over: $(listed && echo listed || echo missing)"
"$PYTHON" "$WALK" Quavomat "press: - :Calculator" "check:Calculator" \
    "menu: - :Options..." "dialog:Options" || status=1
if [ -n "$SHOT" ] && command -v weston-screenshooter >/dev/null; then
    (cd "$(dirname "$SHOT")" && timeout 10 weston-screenshooter >/dev/null 2>&1 &&
        mv "$(ls -t wayland-screenshot-*.png | head -1)" "$SHOT") || true
fi
echo "first copy: $(kill -0 "$program" 2>/dev/null && echo running || echo gone)"
kill "$program" 2>/dev/null
echo "walk status: $status"
RUN

out=$(dbus-run-session -- bash "$home/run.sh" 2>&1)
echo "$out"
grep -qx "walk status: 0" <<<"$out"
grep -qx "platform: wayland" <<<"$out"
grep -qx "on top setting: 0" <<<"$out"
grep -qx "second start: ended" <<<"$out"
grep -qx "handed over: listed" <<<"$out"
grep -qx "first copy: running" <<<"$out"

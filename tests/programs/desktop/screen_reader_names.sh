#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
# Every window of both programs as a screen reader sees it over AT-SPI:
# each control it would announce must have a name, and the dialogs must be
# dialogs. The main window's accessible tree is written to DUMP when given.
#   screen_reader_names.sh CONVERTER EDITOR [DUMP]
# Exit status 77 (skipped) when the virtual display, the session bus, the
# accessibility bus or the Python bindings are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool xprop dbus-run-session
python=/usr/bin/python3
[ -x "$python" ] || python=python3
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: the Python AT-SPI bindings (python3-pyatspi) are not installed"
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
export EDITOR_PROGRAM=$2 DUMP=${3:-$home/tree.txt} LAUNCHER=$launcher PYTHON=$python
export WALK
WALK=$(cd "$(dirname "$0")" && pwd)/screen_reader_walk.py
# Toolkit texts in English whatever the machine's locale.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LC_MESSAGES LANGUAGE

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
"$LAUNCHER" --launch-immediately &
# Qt speaks to the accessibility bus without a screen reader running.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
start_window_manager
"$PROGRAM" &
program=$!
wait_for_main_window >/dev/null
status=0
"$PYTHON" "$WALK" Quavomat \
    "dump: - :$DUMP" "has: - :Dutch guilders, NLG" "has: - :Active field: Euros, EUR" \
    "press: - :Calculator" "check:Calculator" "has:Calculator:minus" \
    "has:Calculator:square root" "has:Calculator:add to memory" "has:Calculator:memory" \
    "press: - :Conversion Wizard" "check:Conversion Wizard" \
    "menu: - :About Quavomat" "dialog:About" \
    "menu: - :Options..." "dialog:Options" \
    "press:Options:Properties..." "dialog:Conversion Properties" \
    "has:Conversion Properties:Name in the list:" \
    "press:Conversion Properties:Edit File..." "check:Conversion Editor" || status=1
kill "$program" 2>/dev/null
"$EDITOR_PROGRAM" &
editor=$!
"$PYTHON" "$WALK" OmbrixEditor "check:Conversion Editor" \
    "menu:Conversion Editor:Replace..." "dialog:Replace" || status=1
kill "$editor" 2>/dev/null
echo "walk status: $status"
RUN

out=$(xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- bash "$home/run.sh" 2>&1)
echo "$out"
grep -qx "walk status: 0" <<<"$out"

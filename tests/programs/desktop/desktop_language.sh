#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers
# A first start records the desktop's language in the new catalogue: German
# and Dutch locales get their language files, any other English, and a
# "/lng" command line still decides.
#   desktop_language.sh PROGRAM
# Exit status 77 (skipped) when the virtual display or the X tools are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool
private_home "$1"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
catalogue=$XDG_DATA_HOME/Quavomat/ombrixgo.cfg
first_start() { # LC_ALL LC_MESSAGES LANG [ARGUMENT]
    rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
    LC_ALL=$1 LC_MESSAGES=$2 LANG=$3 "$PROGRAM" ${4:+"$4"} &
    local program=$!
    wait_for_main_window >/dev/null
    echo "$1|$2|$3|${4:-}: $(head -1 "$catalogue" | tr -d '\r')"
    kill "$program"
    wait "$program" 2>/dev/null
}
first_start "" "" de_DE.UTF-8
first_start "" "" nl_BE.UTF-8
first_start "" "" fr_FR.UTF-8
first_start "" nl_NL.UTF-8 de_DE.UTF-8
first_start C.UTF-8 "" de_DE.UTF-8
first_start "" "" de_DE.UTF-8 "/lng nld.lng"
kill "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -qx '||de_DE.UTF-8|: "\[lang\]","deu.lng",""' <<<"$out"
grep -qx '||nl_BE.UTF-8|: "\[lang\]","nld.lng",""' <<<"$out"
grep -qx '||fr_FR.UTF-8|: "\[lang\]","eng.lng",""' <<<"$out"
grep -qx '|nl_NL.UTF-8|de_DE.UTF-8|: "\[lang\]","nld.lng",""' <<<"$out"
grep -qx 'C.UTF-8||de_DE.UTF-8|: "\[lang\]","eng.lng",""' <<<"$out"
grep -qx '||de_DE.UTF-8|/lng nld.lng: "\[lang\]","nld.lng",""' <<<"$out"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# The settings store and the catalogue kept as links into a folder of
# dotfiles stay links when the converter saves them: the files they lead to
# get the new contents and keep their mode, and no temporary file is left in
# either folder.
#   linked_saves.sh PROGRAM
# Exit status 77 (skipped) when the virtual display, the window manager or
# the X tools are missing.
set -euo pipefail
. "$(dirname "$0")/virtual_desktop.sh"
require_tools xvfb-run openbox xdotool
private_home "$(readlink -f "$1")"
printf 'NAME Linked test\r\nMATH     * 2\r\n' >"$home/linked.nod"

cat >"$home/run.sh" <<'RUN'
set -u
. "$HOME/state.sh"
start_window_manager
store=$XDG_CONFIG_HOME/Quillfen/Quavomat/settings.store
catalogue=$XDG_DATA_HOME/Quavomat/ombrixgo.cfg
# A first start makes both files; then they move into the dotfiles folder
# and links take their place.
"$PROGRAM" &
program=$!
wait_for_main_window >/dev/null
kill "$program"
wait "$program" 2>/dev/null
mkdir -p "$HOME/dotfiles"
for file in "$store" "$catalogue"; do
    mv "$file" "$HOME/dotfiles/"
    chmod 640 "$HOME/dotfiles/$(basename "$file")"
    ln -s "$HOME/dotfiles/$(basename "$file")" "$file"
done
# A start writes the settings (the loaded conversion's name); a second start
# hands a file over, which the catalogue saves.
"$PROGRAM" &
program=$!
wait_for_main_window >/dev/null
timeout 15 "$PROGRAM" "$HOME/linked.nod"
saved() {
    grep -q '^"linked",' "$HOME/dotfiles/ombrixgo.cfg" &&
        grep -q 'Linked test' "$HOME/dotfiles/settings.store"
}
wait_until saved
for file in "$store" "$catalogue"; do
    name=$(basename "$file")
    echo "$name: $([ -L "$file" ] && echo link || echo "no link")," \
        "mode $(stat -c %a "$HOME/dotfiles/$name")"
done
echo "catalogue lists the file: $(grep -c '^"linked",' "$HOME/dotfiles/ombrixgo.cfg")"
echo "store holds the name: $(grep -c 'Linked test' "$HOME/dotfiles/settings.store")"
echo "temporaries: $(ls -a "$HOME/dotfiles" "$(dirname "$store")" "$(dirname "$catalogue")" |
    grep -c -e '\.ombrix-tmp-' -e '\.new$')"
kill "$program" "$wm" 2>/dev/null
RUN

out=$(run_on_virtual_desktop 2>/dev/null)
echo "$out"
grep -qx "settings.store: link, mode 640" <<<"$out"
grep -qx "ombrixgo.cfg: link, mode 640" <<<"$out"
grep -qx "catalogue lists the file: 1" <<<"$out"
grep -qx "store holds the name: 1" <<<"$out"
grep -qx "temporaries: 0" <<<"$out"

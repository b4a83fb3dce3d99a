# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# Shared by the tests that run the converter on a virtual X display with a
# notification area; sourced, not run.
#   require_tools TOOL...  ends the test as skipped (77) when a tool is missing
#   private_home PROGRAM   a temporary HOME and XDG folders, gone at exit, and
#                          $HOME/state.sh, whose window_state prints the map
#                          state of the converter's main window and whose
#                          start_tray starts a notification area ($tray)
#                          start_window_manager and wait_for_main_window
#   run_on_virtual_desktop runs $HOME/run.sh on a virtual X display

require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

private_home() {
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    mkdir -p "$home/run" && chmod 700 "$home/run"
    export HOME=$home XDG_CONFIG_HOME=$home/config XDG_CONFIG_DIRS=$home/etc \
        XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run PROGRAM=$1
    unset QT_QPA_PLATFORM
    # The main window is the converter's widest window, wider than the tray
    # icon; "none" while it was never created.
    cat >"$home/state.sh" <<'STATE'
window_state() {
    local best="" width=100 id w
    for id in $(xwininfo -root -tree | awk '/"ombrixgo"/ {print $1}'); do
        w=$(xwininfo -id "$id" | awk '/Width:/ {print $2}')
        if [ "$w" -gt "$width" ]; then width=$w; best=$id; fi
    done
    [ -n "$best" ] && xwininfo -id "$best" | awk '/Map State:/ {print $3}' || echo none
}
# True while window_state prints $1.
main_window_is() {
    [ "$(window_state)" = "$1" ]
}

# How many tenths of a second a wait polls before it gives up: generous, since
# a wait ends as soon as its condition holds, and a program under the address
# sanitizer on a loaded machine can take many seconds to show a window or end.
polls() {
    echo $((${OMBRIX_WAIT_SECONDS:-60} * 10))
}

# The id of a visible window whose title matches $1 (empty when none), and
# whether one is shown or gone.
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shown() { [ -n "$(find_window "$1")" ]; }
gone() { [ -z "$(find_window "$1")" ]; }

# Polls the command "$@" until it succeeds, for up to OMBRIX_WAIT_SECONDS
# (however long each try takes); true once it has.
wait_until() {
    local end=$((SECONDS + ${OMBRIX_WAIT_SECONDS:-60}))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# True while a menu or a drop-down list is open: a window the window manager
# leaves alone (override-redirect) taller than a one-line tool tip. The
# toolkit's window type does not tell, as it marks a menu shown again as an
# ordinary window. Keys and clicks meant for its items wait for it.
popup_shown() {
    local id
    for id in $(xdotool search --onlyvisible --maxdepth 1 --class . 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | awk '/Override Redirect State: yes/ {o = 1}
            /Height:/ {h = $2} END {exit !(o && h > 30)}' && return 0
    done
    return 1
}
popup_gone() { ! popup_shown; }

# True while the window that has the focus is titled exactly $1.
active_titled() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }

# True while the PRIMARY selection (the text last selected anywhere) or the
# clipboard holds exactly $1.
primary_is() { [ "$(xclip -o -selection primary 2>/dev/null)" = "$1" ]; }
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
# A selection made with the pointer reaches PRIMARY a moment later: empty it
# first, and wait until the new text has taken its place.
forget_primary() { printf '' | xclip -i -selection primary 2>/dev/null; }
primary_taken() { [ -n "$(xclip -o -selection primary 2>/dev/null)" ]; }

# True while file $1 holds exactly what printf makes of $2: a save has landed.
file_holds() { cmp -s "$1" <(printf "$2"); }

# A window manager, as on a desktop ($wm), managing once this returns: it has
# announced itself on the root window. Like the notification area below, it
# now and then cannot open a display that has just started and ends at once:
# it is started again then.
start_window_manager() {
    for _ in 1 2 3; do
        openbox 2>/dev/null &
        wm=$!
        wait_until window_manager_settled
        window_manager_announced && return 0
    done
    return 1
}
window_manager_announced() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
window_manager_settled() { window_manager_announced || ! kill -0 "$wm" 2>/dev/null; }

# Waits up to polls for a window whose title matches $1, lets it settle for
# $2 seconds (default 0.5) and prints its id.
wait_for_window() {
    local id=""
    for _ in $(seq "$(polls)"); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    sleep "${2:-0.5}"
    echo "$id"
}

# Waits for the converter's main window, whose title names the conversion
# ("Dutch guilder - Euro"), and prints its id.
wait_for_main_window() {
    wait_for_window " - "
}

# Waits up to polls for process $1 to end; true once it has.
wait_for_end() {
    for _ in $(seq "$(polls)"); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# A notification area 24 pixels high at the top right; icons take its last
# slot. Its panel shows only after it has taken the tray selection. Now and
# then it cannot open a display that has just started and ends at once: it
# is started again then, or a program would find no notification area.
start_tray() {
    for _ in 1 2 3; do
        trayer --edge top --align right --widthtype pixel --width 100 --height 24 &
        tray=$!
        wait_until tray_settled
        tray_panel_shown && return 0
    done
    return 1
}
tray_panel_shown() {
    xdotool search --onlyvisible --class "^trayer$" >/dev/null 2>&1
}
tray_settled() { tray_panel_shown || ! kill -0 "$tray" 2>/dev/null; }
# True once the converter's icon sits in the notification area: a window of
# the converter's the size of an icon, shown (the panel maps it once embedded).
icon_in_tray() {
    local id
    for id in $(xdotool search --onlyvisible --classname "^ombrixgo$" 2>/dev/null); do
        [ "$(xwininfo -id "$id" | awk '/Height:/ {print $2}')" -le 24 ] && return 0
    done
    return 1
}
STATE
}

run_on_virtual_desktop() {
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$home/run.sh"
}

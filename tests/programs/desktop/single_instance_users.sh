#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# Single instance without a runtime folder, between two local users sharing
# the temporary folder: the copies meet below the user's own home, so a name
# another user takes in the temporary folder neither receives a hand-over
# nor breaks single instance; a listener of another user in the user's own
# folder is not trusted; and nothing the test starts outlives it.
#   single_instance_users.sh PROGRAM
# Runs as root (it starts the copies as two unprivileged users); exit status
# 77 (skipped) otherwise.
set -uo pipefail
program=$(readlink -f "$1")
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null || ! command -v python3 >/dev/null; then
    echo "skipped: needs root, setpriv and python3"
    exit 77
fi
# Ids nobody else on the machine uses, picked per run so parallel runs never meet.
alice=$((40000 + $$ % 10000 * 2))
mallory=$((alice + 1))
shared=$(mktemp -d)
chmod 1777 "$shared"
pids=()
# Copies are started inside command substitutions, so their ids go to a file
# the clean-up reads; it ends every process the test started, and waits.
started=$shared/started.pids
end_all() {
    local pid
    for pid in "${pids[@]}" $(cat "$started" 2>/dev/null); do kill "$pid" 2>/dev/null; done
    for _ in $(seq 50); do
        pgrep -u "$alice,$mallory" >/dev/null || break
        sleep 0.1
    done
}
cleanup() {
    end_all
    rm -rf "$shared"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

user_command() { # UID COMMAND...: sets cmd to the command run as the user with the
    # user's private home and no runtime folder; env and setpriv each replace
    # themselves, so the command keeps the process id it was started with
    local uid=$1 home=$shared/home-$1
    shift
    mkdir -p "$home" && chown "$uid:$uid" "$home" && chmod 700 "$home"
    cmd=(env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen
        LC_ALL=C.UTF-8 HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CONFIG_DIRS="$home/etc"
        XDG_DATA_HOME="$home/data" TMPDIR="$shared"
        setpriv --reuid="$uid" --regid="$uid" --clear-groups "$@")
}
as_user() { # UID COMMAND...
    local cmd
    user_command "$@"
    "${cmd[@]}"
}

# A listener that records whatever connects: the other user's trap.
listener() { # PATH RECORD
    python3 - "$1" "$2" <<'PY' &
import os, socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
os.chmod(sys.argv[1], 0o777)
server.listen(50)
open(sys.argv[2], "w").close()
while True:
    connection, _ = server.accept()
    with open(sys.argv[2], "ab") as record:
        record.write(b"connected:" + connection.recv(65536))
    connection.close()
PY
    pids+=($!)
    for _ in $(seq 50); do [ -e "$2" ] && return; sleep 0.1; done
}

# A copy started in the background; prints the program's own process id.
start_copy() { # UID NAME ARGS...
    local uid=$1 name=$2 cmd
    shift 2
    user_command "$uid" "$program" "$@"
    "${cmd[@]}" >"$shared/$name.out" 2>&1 &
    echo $! >>"$started"
    echo $!
}
# A bounded wait: what is checked is that the copy does not end.
still_running() { sleep 3; kill -0 "$1" 2>/dev/null; }
# Ends the copies given and waits until they are gone.
stop() {
    kill "$@" 2>/dev/null
    for pid in "$@"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    done
}

# A second start of the user's, which hands its file over and ends with 0
# when it finds the user's first copy.
second_start() { # NAME
    as_user "$alice" timeout 15 "$program" /tmp/x.nod >"$shared/$1.out" 2>&1
    local status=$?
    [ "$status" = 0 ] || fail "the second start ended with $status: $(cat "$shared/$1.out")"
    grep -q "runs on its own" "$shared/$1.out" && fail "the second start ran on its own"
}
meeting=$shared/home-$alice/.cache/Quavomat
# A first copy listens once its start-up is done, which takes long on a
# loaded machine; a second start before then would itself be the first. The
# name of a copy killed before is cleared first, so only a live one counts.
forget_listener() { rm -f "$meeting/ombrixgo-$alice"; }
listening() { # NAME
    for _ in $(seq 600); do [ -S "$meeting/ombrixgo-$alice" ] && return 0; sleep 0.1; done
    fail "the first copy never listened: $(cat "$shared/$1.out")"
}

echo "1. Another user listens in the temporary folder at the name copies once met at"
listener "$shared/ombrixgo-$alice" "$shared/trap1"
chown "$mallory" "$shared/ombrixgo-$alice"
forget_listener
copy=$(start_copy "$alice" trap1 /home/alice/secret.nod)
still_running "$copy" || fail "the copy did not run: $(cat "$shared/trap1.out")"
grep -q "runs on its own" "$shared/trap1.out" && fail "the copy ran on its own"
listening trap1
second_start trap1-second
[ -s "$shared/trap1" ] && fail "the other user's listener got: $(tr -d '\0' <"$shared/trap1")"
stop "$copy" "${pids[0]}"
rm -rf "${shared:?}/ombrixgo-$alice"

echo "2. Another user planted a folder at that name first"
as_user "$mallory" mkdir -m 700 "$shared/ombrixgo-$alice"
forget_listener
first=$(start_copy "$alice" plant1)
still_running "$first" || fail "the first copy did not run: $(cat "$shared/plant1.out")"
grep -q "runs on its own" "$shared/plant1.out" && fail "the first copy ran on its own"
listening plant1
second_start plant2
stop "$first"
rm -rf "${shared:?}/ombrixgo-$alice"

echo "3. Each user's copies meet in a private folder below their own home"
forget_listener
first=$(start_copy "$alice" own1)
listening own1
[ "$(stat -c '%u %a %F' "$meeting")" = "$alice 700 directory" ] ||
    fail "the folder is $(stat -c '%u %a %F' "$meeting")"
second_start own2
kill -0 "$first" 2>/dev/null || fail "the first copy ended: $(cat "$shared/own1.out")"
other=$(start_copy "$mallory" other1)
still_running "$other" || fail "the other user's copy did not run: $(cat "$shared/other1.out")"
grep -q "runs on its own" "$shared/other1.out" && fail "the other user's copy ran alone"
stop "$first" "$other"

echo "4. A listener of another user inside the user's own folder"
rm -f "$meeting/ombrixgo-$alice"
listener "$meeting/ombrixgo-$alice" "$shared/trap4"
chown "$alice" "$meeting/ombrixgo-$alice"
copy=$(start_copy "$alice" trap4 /home/alice/secret.nod)
still_running "$copy" || fail "the copy did not run: $(cat "$shared/trap4.out")"
grep -q "another user" "$shared/trap4.out" || fail "no word of the other user: $(cat "$shared/trap4.out")"
grep -q secret "$shared/trap4" && fail "the listener got the command line"

echo "5. Nothing the test started outlives it"
end_all
left=$(pgrep -u "$alice,$mallory" -l)
for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && left+=" listener $pid"; done
[ -z "$left" ] || fail "still running after the clean-up: $left"

[ "$failures" = 0 ] && echo "all passed"
exit $((failures > 0))

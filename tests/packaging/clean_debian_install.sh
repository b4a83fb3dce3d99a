#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# The package installed with apt into a fresh Debian 12 root, as on a machine
# that never saw the build: apt must pull every dependency, the installed
# programs must run (a shipped definition by its base name, --version,
# --help without a display), and removing the package must leave none of its
# files behind; what remains of it is listed.
#   clean_debian_install.sh BUILD_DIR
# Opt-in, since debootstrap fetches a whole base system from a Debian mirror:
#   OMBRIX_DEBOOTSTRAP_MIRROR=<mirror URL>   runs it (as root)
#   OMBRIX_DEBOOTSTRAP_CACHE=<file.tgz>      keeps the base system between runs
# Exit status 77 (skipped, with the reason) otherwise.
set -euo pipefail
build=$1
skip() { echo "skipped: $*"; exit 77; }
mirror=${OMBRIX_DEBOOTSTRAP_MIRROR:-}
[ -n "$mirror" ] || skip "set OMBRIX_DEBOOTSTRAP_MIRROR to a Debian mirror to run it"
[ "$(id -u)" -eq 0 ] || skip "debootstrap and chroot need root"
for tool in debootstrap chroot cpack; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
root=$work/root
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/quavomat_*.deb)

# The base system's packages, fetched once into the cache when one is named.
cache=${OMBRIX_DEBOOTSTRAP_CACHE:-}
options=(--variant=minbase)
if [ -n "$cache" ]; then
    cache=$(realpath "$cache")
    if [ ! -f "$cache" ]; then
        debootstrap --variant=minbase --make-tarball="$cache" bookworm "$work/fetch" "$mirror" \
            >"$work/fetch.log" 2>&1 || { tail -20 "$work/fetch.log"; fail "debootstrap --make-tarball"; }
    fi
    options+=(--unpack-tarball="$cache")
fi
debootstrap "${options[@]}" bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; fail "debootstrap"; }
mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"; }

before=$(in_root dpkg-query -W -f='${Package}\n' | sort)
cp "$deb" "$root/tmp/quavomat.deb"
in_root apt-get update -qq >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    /tmp/quavomat.deb >"$work/install.log" 2>&1 || { tail -30 "$work/install.log"; fail "apt install"; }
echo "installed with $(($(in_root dpkg-query -W -f='${Package}\n' | wc -l) - $(wc -l <<<"$before"))) packages it pulled in"

out=$(in_root ombrixconv --decimal-separator . NLG 100) || fail "ombrixconv NLG 100"
[ "$out" = 45.38 ] || fail "ombrixconv NLG 100 gave '$out'"
version=$(in_root ombrixgo --version) || fail "ombrixgo --version"
grep -q 'GPL' <<<"$version" || fail "ombrixgo --version names no licence: $version"
in_root OmbrixEditor --help | grep -q '^Usage: OmbrixEditor' || fail "OmbrixEditor --help"
echo "ombrixconv NLG 100 = $out; ombrixgo --version and OmbrixEditor --help answer"

in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quavomat >/dev/null 2>&1 ||
    fail "apt remove"
left=$(cd "$root" && find usr etc -path '*quavomat*' 2>/dev/null || true)
echo "left of the package after removal: ${left:-nothing}"
echo "dependencies apt would now remove as unused:"
in_root apt-get autoremove --dry-run -qq | awk '/^Remv/ {printf " %s", $2} END {print ""}'
[ -z "$left" ] || fail "files left after removal"

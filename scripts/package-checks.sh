#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# Builds the Debian package from a release build and checks it as a
# distribution would: lintian (pedantic; errors and warnings fail),
# hardening-check on every program, the software-centre description with both
# validators, the menu entries, and the licence information of every file of
# the tree (reuse lint). Prints each tool's findings and fails when any fails.
#   package-checks.sh [BUILD_DIR]    (default build/release, already built)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

check() {
    local name=$1
    shift
    echo "== $name"
    if "$@"; then
        echo "-- $name: passed"
    else
        echo "-- $name: FAILED"
        status=1
    fi
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "-- cpack: FAILED"
    exit 1
fi
deb=$(ls "$work"/out/quavomat_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr

# Info tags are shown; the ones left are explained in packaging/README.
check "lintian --pedantic" lintian --pedantic --display-info --fail-on error,warning "$deb"
# Control-flow marks are asked for (-fcf-protection) but cannot reach the
# program: Debian 12's C start files (crti.o, crtn.o) carry none, and the
# linker keeps a mark only when every object has it; /usr/bin/ls fails that
# check the same way. Every other check must pass.
hardening() {
    local program ok=0
    for program in "$usr"/bin/* "$usr"/libexec/quavomat/*; do
        hardening-check --nocfprotection "$program" || ok=1
    done
    return $ok
}
check "hardening-check" hardening
check "appstreamcli validate --pedantic" \
    appstreamcli validate --pedantic --no-net "$usr"/share/metainfo/*.metainfo.xml
check "appstream-util validate" appstream-util validate --nonet "$usr"/share/metainfo/*.metainfo.xml
check "desktop-file-validate" desktop-file-validate "$usr"/share/applications/*.desktop
check "reuse lint" reuse lint
exit $status

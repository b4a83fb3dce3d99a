#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# Installs the Debian packages the build, the tests and the benchmarks need.
# Quick when everything is already present: apt is asked only for what is missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config python3
    qt6-base-dev libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
    libxml2-dev libcurl4-openssl-dev nlohmann-json3-dev iso-codes libboost-locale-dev
    clang libclang-rt-14-dev clang-format clang-tidy
    xvfb xauth imagemagick units trayer x11-utils xdotool xclip openbox bc wmctrl
    desktop-file-utils appstream libxml2-utils shared-mime-info dpkg-dev libglib2.0-bin
    qt6-translations-l10n qt6-wayland weston dbus dbus-daemon at-spi2-core python3-pyatspi
    lintian devscripts reuse appstream-util debootstrap locales
    libproxy-dev libproxy1-plugin-gsettings gsettings-desktop-schemas
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

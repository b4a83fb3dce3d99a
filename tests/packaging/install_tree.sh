#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# "cmake --install" into a temporary root: the programs in bin/, the
# converter's window program in libexec/quavomat/, the data in
# share/quavomat/, the desktop files (checked by the freedesktop tools), and
# the installed ombrixconv finding its data there without writing into the
# installed tree.
#   install_tree.sh BUILD_DIR PROGRAM...   (the programs the build made)
# Exit status 77 (skipped) when a checking tool is missing.
set -euo pipefail
build=$1
shift
programs=("$@")
for tool in desktop-file-validate appstreamcli xmllint update-mime-database; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log"
usr=$root/usr
data_dir=$usr/share/quavomat

fail() { echo "FAIL: $*"; exit 1; }

# The programs in bin/, their data in share/quavomat/, and nothing in lib/.
for program in "${programs[@]}"; do
    [ -f "$usr/bin/$program" ] && [ -x "$usr/bin/$program" ] || fail "bin/$program missing"
done
if [[ " ${programs[*]} " == *" ombrixgo "* ]]; then
    [ -x "$usr/libexec/quavomat/ombrixgo-window" ] || fail "libexec/quavomat/ombrixgo-window missing"
fi
[ ! -e "$usr/lib/quavomat" ] || fail "lib/quavomat is installed"
[ -f "$usr/share/doc/quavomat/copyright" ] || fail "no copyright file"
[ -f "$usr/share/bash-completion/completions/ombrixconv" ] || fail "no bash completion"
source_data=$(cd "$(dirname "$0")/../../data" && pwd)
(cd "$source_data" && find . -type f ! -name CMakeLists.txt ! -name .gitattributes \
    ! -path './unit-table/*') |
    while read -r file; do
        cmp -s "$source_data/$file" "$data_dir/$file" || fail "data file $file not installed"
    done
[ ! -e "$data_dir/unit-table" ] || fail "the unit table is installed"
# The unit library is generated from that table at build time.
units=$(ls "$build/bin/Units"/*.nod | wc -l)
[ "$units" -gt 0 ] || fail "no generated unit files in the build"
for file in "$build/bin/Units"/*.nod; do
    cmp -s "$file" "$data_dir/Units/$(basename "$file")" ||
        fail "unit file $(basename "$file") not installed"
done
[ "$(ls "$data_dir/Units" | wc -l)" -eq "$units" ] || fail "installed Units/ holds other files"
[ -f "$data_dir/nld.lng" ] && [ -f "$data_dir/deu.lng" ] || fail "translations missing"

# Desktop integration, checked as a distribution's tools check it.
# The editor's entry too, which is installed only once the editor is built.
packaging=$(cd "$(dirname "$0")/../../packaging" && pwd)
desktop-file-validate "$packaging"/*.desktop
grep -qx 'Categories=Utility;Calculator;' "$packaging/example.quavomat.ombrixgo.desktop" ||
    fail "converter's categories"
grep -qx 'Categories=Utility;TextEditor;' "$packaging/example.quavomat.OmbrixEditor.desktop" ||
    fail "editor's categories"
grep -qx 'Exec=OmbrixEditor %f' "$packaging/example.quavomat.OmbrixEditor.desktop" ||
    fail "editor's command"
grep -qx 'MimeType=text/x-quavomat-definition;' \
    "$packaging/example.quavomat.OmbrixEditor.desktop" || fail "editor's file type"
xmllint --noout "$usr"/share/mime/packages/quavomat.xml
# The MIME database accepts the type and maps *.nod to it.
cp -r "$usr/share/mime" "$work/mime"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database"
grep -q 'text/x-quavomat-definition:\*\.nod' "$work/mime/globs" || fail "*.nod not in globs"
# Every icon that an entry or the file type names exists in each hicolor size.
for icon in $(sed -n 's/^Icon=//p' "$packaging"/*.desktop) text-x-quavomat-definition; do
    for size in 16 24 32 48 64 128 256; do
        ls "$usr/share/icons/hicolor/${size}x${size}"/*/"$icon.png" >/dev/null ||
            fail "icon $icon missing at $size"
    done
    [ "$icon" = text-x-quavomat-definition ] && continue
    [ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable $icon"
    [ -f "$usr/share/icons/hicolor/symbolic/apps/$icon-symbolic.svg" ] || fail "no symbolic $icon"
done
for page in "${programs[@]}"; do
    man_page=$usr/share/man/man1/$page.1.gz
    [ -f "$man_page" ] || fail "man page $page.1.gz missing"
    cmp -s <(gzip -dc "$man_page") "$packaging/man/$page.1" || fail "man page $page.1.gz differs"
done
# A window program's menu entry comes with the program; only the converter
# has a software-centre description.
for program in "${programs[@]}"; do
    [ "$program" = ombrixconv ] && continue
    [ -f "$usr/share/applications/example.quavomat.$program.desktop" ] ||
        fail "no menu entry for $program"
done
entries=$(find "$usr/share" -path '*/applications/*.desktop' | wc -l)
[ "$entries" -eq "$(("${#programs[@]}" - 1))" ] ||
    fail "menu entries for programs that were not built"
if [ -d "$usr/share/applications" ]; then
    desktop-file-validate "$usr"/share/applications/*.desktop
fi
if [[ " ${programs[*]} " == *" ombrixgo "* ]]; then
    appstreamcli validate --pedantic --no-net \
        "$usr"/share/metainfo/example.quavomat.ombrixgo.metainfo.xml
fi

# The installed converter, with a fresh user and the data in share/quavomat/;
# the tree stays as installed.
touch "$work/stamp"
# Until a file written now is newer than the stamp, where file times are coarse too.
until touch "$work/probe" && [ "$work/probe" -nt "$work/stamp" ]; do sleep 0.05; done
home=$work/home
mkdir -p "$home"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data LC_ALL=C
out=$("$usr/bin/ombrixconv" --decimal-separator . Euro-NLG 100)
[ "$out" = "45.38" ] || fail "Euro-NLG 100 gave '$out'"
out=$(cd "$work" && "$usr/bin/ombrixconv" --decimal-separator . -r "$data_dir/euro/DEM.nod" 1)
[ "$out" = "1.96" ] || fail "DEM reverse 1 gave '$out'"
"$usr/bin/ombrixconv" --list | grep -q 'Veldmark dialling codes' || fail "catalogue not listed"
out=$("$usr/bin/ombrixconv" --decimal-separator . NLG 100)
[ "$out" = "45.38" ] || fail "NLG 100 (a shipped definition by its base name) gave '$out'"
written=$(find "$root" -newer "$work/stamp")
[ -z "$written" ] || fail "written into the installed tree: $written"
echo "installed tree complete; ombrixconv finds its data in share/quavomat/"

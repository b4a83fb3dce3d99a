#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

# Kills rate updates (SIGKILL) at random moments and checks after every kill
# that the rates in use are one whole set: every file of the old update or
# every file of the new one, all of one day, passing their checks; never a
# mixture, never none.
#   rates_kill_campaign.sh OMBRIXCONV FIXTURES [KILLS]
# FIXTURES is tests/fixtures/rates (two daily files of different days and
# currencies); KILLS defaults to 300. Exit status 0 when no check failed.
set -uo pipefail
conv=$(readlink -f "$1")
fixtures=$(readlink -f "$2")
target=${3:-300}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export XDG_DATA_HOME=$root LC_ALL=C no_proxy='*'
rates=$root/Quavomat/Rates
"$conv" --update-rates --rates-source "$fixtures/good-daily.xml" >/dev/null ||
    { echo "the first update failed"; exit 1; }

# The files each update writes, by the day of its rates.
declare -A expected=(
    [2024-03-15]="CHF GBP HUF IDR JPY PLN SEK USD"
    [2024-03-14]="GBP JPY USD"
)

kills=0 rounds=0 broken=0 seen14=0 seen15=0
while [ "$kills" -lt "$target" ]; do
    source_file=$fixtures/good-daily.xml
    [ $((rounds % 2)) = 0 ] && source_file=$fixtures/older-daily.xml
    "$conv" --update-rates --rates-source "$source_file" >/dev/null 2>&1 &
    pid=$!
    # 0 to 30 ms: before, during and after the update's writes and rename.
    sleep "0.0$(printf '%02d' $((RANDOM % 30)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ $? = 137 ] && kills=$((kills + 1))
    rounds=$((rounds + 1))

    # A reader first puts back a set left aside, as the programs do.
    [ -d "$rates" ] || { [ -d "$rates.old" ] && mv "$rates.old" "$rates"; }
    problem=""
    if [ ! -d "$rates" ]; then
        problem="no rates in use"
    else
        days=$(grep -h "^'SOURCE" "$rates"/*.nod 2>/dev/null | sed 's/.* of //; s/\r$//' | sort -u)
        names=$(cd "$rates" && ls *.nod 2>/dev/null | sed 's/\.nod$//' | tr '\n' ' ' | sed 's/ $//')
        if [ "$(echo "$days" | wc -l)" != 1 ] || [ -z "${expected[$days]+x}" ]; then
            problem="files of several days or none: $days"
        elif [ "$names" != "${expected[$days]}" ]; then
            problem="the files of $days are not the whole set: $names"
        elif ! grep -q "time='$days'" "$rates/eurofxref-daily.xml"; then
            problem="the cached XML is not of $days"
        elif ! "$conv" --check "$rates" >/dev/null; then
            problem="a check failed"
        fi
        [ "$days" = 2024-03-14 ] && seen14=$((seen14 + 1))
        [ "$days" = 2024-03-15 ] && seen15=$((seen15 + 1))
    fi
    if [ -n "$problem" ]; then
        broken=$((broken + 1))
        kept=$(mktemp -d)
        cp -a "$root/." "$kept/"
        echo "after $kills kills: $problem (files kept in $kept)"
    fi
done
echo "kills: $kills in $rounds rounds; sets found: $seen14 of 2024-03-14, $seen15 of 2024-03-15"
echo "checks failed: $broken"
[ "$broken" = 0 ]

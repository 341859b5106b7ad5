#!/usr/bin/env bash
# Energy across a real restart of the executable: run 1 spends energy and quits, run 2 starts
# later (--clock) and must credit the offline time; the save inspector shows the result.
set -euo pipefail
game="$1"
here="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" prefs --data-dir "$data" set-int Adult 1 >/dev/null  # a certified adult plays

"$game" --headless --data-dir "$data" --dt 0.5 --clock 2026-12-23T10:00:00 --script "$here/spend.scenario"
prefs=$("$game" prefs --data-dir "$data")
echo "after run 1: $prefs"
grep -q '"endGameTime":"2026/12/23 10:00:12"' <<<"$prefs" || { echo "quit time not stored"; exit 1; }
grep -q '"ExitGameEnergyTime":289' <<<"$prefs" || { echo "remainder not stored"; exit 1; }

"$game" --headless --data-dir "$data" --dt 0.5 --clock 2026-12-23T10:11:52 --script "$here/return.scenario"
prefs=$("$game" prefs --data-dir "$data")
echo "after run 2: $prefs"
grep -q '"Energy":29' <<<"$prefs" || { echo "offline energy not credited"; exit 1; }

#!/usr/bin/env bash
# Runs one menu scenario headless on a fresh data folder. Lines of the scenario starting with
# "#!" set the run up (the scenario runner reads them as comments):
#   #! device MODEL     the device model for every run of this scenario
#   #! autoplay N       before the scenario, win level N with the autoplayer on the same folder
#   #! then FILE        after the scenario, restart the game on the same folder and play FILE
set -euo pipefail
game="$1"
scenario="$2"
here=$(dirname "$scenario")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# These scenarios are about the menus, not real-name certification: a certified adult plays.
"$game" prefs --data-dir "$data" set-int Adult 1 >/dev/null

device=()
while read -r _ key value; do
    if [[ "$key" == device ]]; then device=(--device "$value"); fi
done < <(grep '^#! device ' "$scenario" || true)

while read -r _ key value; do
    echo "== autoplay level $value"
    "$game" --headless --data-dir "$data" "${device[@]}" --level "$value" --autoplay
done < <(grep '^#! autoplay ' "$scenario" || true)

play() {
    echo "== $1"
    "$game" --headless --data-dir "$data" "${device[@]}" --script "$1"
}
play "$scenario"
while read -r _ key value; do
    play "$here/$value"
done < <(grep '^#! then ' "$scenario" || true)
echo "== saved progress: $("$game" prefs --data-dir "$data")"

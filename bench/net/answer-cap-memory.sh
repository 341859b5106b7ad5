#!/usr/bin/env bash
# Peak memory of the game while the time site sends a body that never ends, next to the same run
# with a well-behaved time site: a certified minor, headless, for about four minutes of game time
# with every retry of the check. Usage: bench/net/answer-cap-memory.sh [build preset, default dev]
set -euo pipefail
cd "$(dirname "$0")/../.."
preset="${1:-dev}"
game="build/$preset/app/snugglefill"
services="build/$preset/tools/devservices/snugglefill-devservices"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scenario() {
    echo "#! time 2026-10-02T20:15:00+08:00"
    echo "#! pref-int Adult 0"
    [ -n "$1" ] && echo "#! fault time=$1"
    echo "frames 2"
    for _ in $(seq 1 12); do
        echo "wait 20"
        echo "wait-net 30"
    done
}

for mode in none endless; do
    scenario "$([ "$mode" = none ] || echo "$mode")" > "$work/$mode.scenario"
    SNUGGLEFILL_WRAP="/usr/bin/time -v -o $work/$mode.time" \
        bash tests/e2e/compliance/run.sh "$game" "$services" "$work/$mode.scenario" \
        > "$work/$mode.out" 2>&1 || true
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$mode.time")
    checks=$(grep -c "network time unavailable\|CheckNonAdultTip" "$work/$mode.out" || true)
    echo "time site $mode: peak resident ${peak} KiB over $checks checks"
done

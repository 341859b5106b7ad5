#!/usr/bin/env bash
# Each row: the arguments, then the text the refusal must hold. A refused value ends the program
# with exit status 2 before anything starts; nothing is written to the data folder.
set -uo pipefail
game="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0
row() {
    local want="$1"
    shift
    local out status=0
    out=$("$game" --headless --data-dir "$data/save" "$@" 2>&1) || status=$?
    if [ "$status" -ne 2 ] || ! grep -qF -- "$want" <<<"$out"; then
        echo "FAILED: $* -> exit $status: $out (expected 2 and \"$want\")"
        failed=1
    fi
}
row '--dt: "inf" is not a number of seconds' --dt inf
row '--dt: "nan" is not a number of seconds' --dt nan
row '--dt: "-0.1" is not a number of seconds' --dt -0.1
row '--dt: "1e400" is not a number of seconds' --dt 1e400
row '--level: 99999999999 is outside 1..80' --level 99999999999
row '--level: 0 is outside 1..80' --level 0
row '--level: "+3" is not a whole number' --level +3
row '--frames: -5 is outside 0..1000000000' --frames -5
row '--frames: "5x" is not a whole number' --frames 5x
row '--screen: "10x10" is not a whole number' --screen 0x10x10
out=$("$game" prefs --data-dir "$data/save" set-int Energy 2147483648 2>&1)
status=$?
if [ "$status" -ne 2 ] || ! grep -qF "set-int: 2147483648 is outside" <<<"$out"; then
    echo "FAILED: prefs set-int Energy 2147483648 -> exit $status: $out"
    failed=1
fi
if [ -e "$data/save/prefs.db" ]; then
    echo "FAILED: a refused command line wrote the store"
    failed=1
fi
"$game" --headless --data-dir "$data/ok" --frames 0 --dt 10 --level 80 >/dev/null 2>&1 ||
    { echo "FAILED: the edges of the ranges are refused"; failed=1; }
exit "$failed"

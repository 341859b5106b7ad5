#!/usr/bin/env bash
# Runs one scenario (or autoplay) with a fresh data folder: run-scenario.sh EXE ARGS...
set -eu
exe="$1"; shift
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# Puzzle play, not real-name certification: a certified adult plays.
"$exe" prefs --data-dir "$data" set-int Adult 1 >/dev/null
"$exe" --headless --data-dir "$data" "$@"

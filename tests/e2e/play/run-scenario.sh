#!/usr/bin/env bash
# Runs one scenario (or autoplay) with a fresh data folder: run-scenario.sh EXE ARGS...
# A scenario's "#! set-int KEY N" lines are saved first (the runner reads them as comments).
set -eu
exe="$1"; shift
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# Puzzle play, not real-name certification: a certified adult plays.
"$exe" prefs --data-dir "$data" set-int Adult 1 >/dev/null
script=""
previous=""
for arg in "$@"; do
  if [ "$previous" = "--script" ]; then script="$arg"; fi
  previous="$arg"
done
if [ -n "$script" ]; then
  while read -r _ command key value; do
    "$exe" prefs --data-dir "$data" "$command" "$key" "$value" >/dev/null
  done < <(grep -E '^#! set-(int|text) ' "$script" || true)
fi
"$exe" --headless --data-dir "$data" "$@"

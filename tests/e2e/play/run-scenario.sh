#!/usr/bin/env bash
# Runs one scenario (or autoplay) with a fresh data folder: run-scenario.sh EXE ARGS...
set -eu
exe="$1"; shift
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$exe" --headless --data-dir "$data" "$@"

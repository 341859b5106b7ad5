#!/usr/bin/env bash
# Runs one compliance scenario headless against the local stand-ins (devservices on free ports,
# a fresh data folder each). Lines of the scenario starting with "#!" set the run up:
#   #! device MODEL       the device model
#   #! time ISO-8601      the services' time and the device clock (e.g. 2026-10-02T20:15:00+08:00)
#   #! pref-int KEY N     a saved value before the run
#   #! clock ISO-8601     the device clock alone (after "time": a device in another zone)
#   #! fault SERVICE=MODE a fault of the stand-ins from the start (more than one allowed)
#   #! args ARGS...       run the game with these arguments instead of the script's lines
#   #! exit N             with args: the exit status the run must end with
#   #! no-pref KEY        with args: a key the saved progress must not hold afterwards
# SNUGGLEFILL_WRAP, when set, is a command the game runs under (bench/net measures with it).
set -euo pipefail
game=$(realpath "$1")
services=$(realpath "$2")
scenario=$(realpath "$3")
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
pid=""
read -r -a wrap <<<"${SNUGGLEFILL_WRAP:-}"

device=()
time_args=()
clock=()
faults=()
args=()
want_exit=""
no_prefs=()
while read -r _ key value; do
    case "$key" in
        device) device=(--device "$value") ;;
        time) time_args=(--fixed-time "$value"); clock=(--clock "$value") ;;
        clock) clock=(--clock "$value") ;;
        fault) faults+=(--fault "$value") ;;
        args) read -r -a args <<<"$value" ;;
        exit) want_exit="$value" ;;
        no-pref) no_prefs+=("$value") ;;
        pref-int) "$game" prefs --data-dir "$work/save" set-int ${value} >/dev/null ;;
    esac
done < <(grep '^#! ' "$scenario" || true)

"$services" --http-port 0 --https-port 0 --data-dir "$work/services" --quiet "${time_args[@]}" \
    "${faults[@]}" \
    > "$work/services.out" 2> "$work/services.err" &
pid=$!
for _ in $(seq 1 200); do
    grep -q listening "$work/services.out" 2>/dev/null && break
    sleep 0.05
done
line=$(grep -m1 listening "$work/services.out") || { cat "$work/services.err"; exit 1; }
http=$(sed -n 's/.*http=\([^ ]*\).*/\1/p' <<<"$line")
https=$(sed -n 's/.*https=\([^ ]*\).*/\1/p' <<<"$line")
cat > "$work/settings.json" <<JSON
{
  "content_host": "http://$http",
  "idcheck_host": "https://$https",
  "time_host": "http://$http",
  "holiday_host": "https://$https",
  "share_host": "https://$https",
  "policy_host": "https://$https",
  "ca_file": "$work/services/ca.pem"
}
JSON
shots="${SNUGGLEFILL_SHOTS:-$work/shots}"
mkdir -p "$shots"
if [ "${#args[@]}" -eq 0 ]; then
    (cd "$shots" && "${wrap[@]}" "$game" --headless --data-dir "$work/save" --settings "$work/settings.json" \
        "${device[@]}" "${clock[@]}" --script "$scenario")
    echo "== saved progress: $("$game" prefs --data-dir "$work/save")"
    exit 0
fi
status=0
(cd "$shots" && "${wrap[@]}" "$game" --headless --data-dir "$work/save" --settings "$work/settings.json" \
    "${device[@]}" "${clock[@]}" "${args[@]}") || status=$?
progress=$("$game" prefs --data-dir "$work/save")
echo "== exit status $status; saved progress: $progress"
failed=0
if [ -n "$want_exit" ] && [ "$status" != "$want_exit" ]; then
    echo "expected exit status $want_exit" >&2
    failed=1
fi
for key in "${no_prefs[@]}"; do
    if grep -q "\"$key\"" <<<"$progress"; then
        echo "the saved progress holds \"$key\"" >&2
        failed=1
    fi
done
exit "$failed"

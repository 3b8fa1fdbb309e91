#!/usr/bin/env bash
# Starts the stand-in server on loopback on a free port, plays the save transfer against
# it and stops it again.   transfer-test.sh SERVER PLAYTEST [PLAYTEST OPTIONS...]
set -euo pipefail
server="$1" playtest="$2"
shift 2
work="$(mktemp -d)"
pid=""
stop() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT
"$server" --dir "$work/cert" >"$work/settings.yaml" &
pid=$!
# The server prints its three settings lines once it listens.
for _ in $(seq 1 200); do
    [ "$(wc -l <"$work/settings.yaml")" -ge 3 ] && break
    kill -0 "$pid" 2>/dev/null || { echo "transfer-test: the server did not start" >&2; exit 1; }
    sleep 0.05
done
[ "$(wc -l <"$work/settings.yaml")" -ge 3 ] || { echo "transfer-test: the server printed no settings" >&2; exit 1; }
"$playtest" --transfer --settings "$work/settings.yaml" "$@"

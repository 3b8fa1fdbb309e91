#!/usr/bin/env bash
# A package whose title clip file is cut short: the game and the playtester each end with
# one line naming the file, and a non-zero status, instead of a black window.
# Usage: damaged.sh PATH_TO_MIREL PATH_TO_PLAYTEST APP_DIR
set -euo pipefail
game="$1" playtest="$2" app="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$app" "$work/app"
head -c 300 "$app/clips/TitleScreen.yaml" >"$work/app/clips/TitleScreen.yaml"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

check() {
    local what="$1" status="$2" log="$3" want="$4"
    [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || { echo "$what: status $status"; tail -5 "$log"; exit 1; }
    grep -q "^$want: stopped: the app package is damaged: clips/TitleScreen.yaml:[0-9]*: " "$log" ||
        { echo "$what: no line naming the file"; tail -5 "$log"; exit 1; }
}

status=0
MIREL_APP_DIR="$work/app" timeout 60 "$game" --data-dir "$work/data" >"$work/game.log" 2>&1 || status=$?
check "the game" "$status" "$work/game.log" mirel
status=0
timeout 120 "$playtest" --app-dir "$work/app" --episode TUTORIAL >"$work/playtest.log" 2>&1 || status=$?
check "the playtester" "$status" "$work/playtest.log" mirel-playtest
echo "damaged package: both ended with the file's line"

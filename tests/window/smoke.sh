#!/usr/bin/env bash
# The real window under a virtual X display: it opens with its icon, shows the title through
# the cover, answers a real click with a scene change, and ends cleanly on SIGTERM. It
# clears the scratch files a killed copy left, and a second game on the same data
# directory says in one line that the first runs, and ends before it opens the save.
# Usage: smoke.sh PATH_TO_MIREL
set -euo pipefail
game="$1"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 1; }
work="$(mktemp -d)"
trap 'kill "$game_pid" "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

unset SDL_VIDEODRIVER
# The display libraries keep allocations of their own to the end; leaks are the unit tests' job.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$work/data"
echo "half a copy" >"$work/data/.mirelDB_BACKUP.db.part123456"
echo "kept" >"$work/data/notes.part7"
DISPLAY="$display" SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
for _ in $(seq 100); do grep -q "appStartCallback" "$work/game.log" && break; sleep 0.1; done
[ ! -e "$work/data/.mirelDB_BACKUP.db.part123456" ] || { echo "the scratch file was left"; exit 1; }
[ -e "$work/data/notes.part7" ] || { echo "a file of another kind was removed"; exit 1; }

second=0
DISPLAY="$display" SDL_AUDIODRIVER=dummy timeout 20 "$game" --data-dir "$work/data" >"$work/second.log" 2>&1 || second=$?
[ "$second" -eq 1 ] || { echo "the second game's status: $second"; cat "$work/second.log"; exit 1; }
[ "$(wc -l <"$work/second.log")" -eq 1 ] && grep -q "already running with the data directory" "$work/second.log" ||
    { echo "the second game did not say it in one line:"; cat "$work/second.log"; exit 1; }
sleep 1.5
# A loaded machine can be slow to map the window and set its icon: look for a while.
window="" icon=""
for _ in $(seq 100); do
    window="$(DISPLAY="$display" xdotool search --class mirel 2>/dev/null | head -n 1 || true)"
    if [ -n "$window" ]; then
        # Read whole: a reader that stops early would break the pipe under pipefail.
        icon="$(DISPLAY="$display" xprop -id "$window" _NET_WM_ICON 2>/dev/null || true)"
        [[ "$icon" == *"Icon (128 x 128)"* ]] && break
    fi
    sleep 0.1
done
[ -n "$window" ] || { echo "no window"; cat "$work/game.log"; exit 1; }
[[ "$icon" == *"Icon (128 x 128)"* ]] || { echo "the window shows no icon"; cat "$work/game.log"; exit 1; }
eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$window")"
DISPLAY="$display" xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 900 / 1120)) click 1  # the start button
for _ in $(seq 150); do grep -q "次のシーン: GameScene" "$work/game.log" && break; sleep 0.1; done
grep -q "次のシーン: GameScene" "$work/game.log" || { echo "the click was not answered"; cat "$work/game.log"; exit 1; }

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
grep -q "exitCallback() @ アプリ終了。" "$work/game.log" || { echo "no clean exit"; cat "$work/game.log"; exit 1; }
[ "$status" -eq 0 ] || { echo "exit status $status"; exit 1; }
echo "window smoke: opened, answered a click, refused a second game, ended cleanly"

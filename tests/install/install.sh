#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks it as a player's desktop would see it:
# the launcher runs from another directory and finds its package, the desktop entry is
# valid and says what it should, and the icon is there at every size.
# Usage: install.sh BUILD_DIR VERSION
set -euo pipefail
build="$1" version="$2"
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate missing"; exit 1; }
work="$(mktemp -d)"
game_pid=""
trap '[ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "install: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }

# The launcher, started from elsewhere with nothing pointing it at its package.
unset MIREL_APP_DIR
mkdir "$work/elsewhere"
cd "$work/elsewhere"
[ -x "$prefix/bin/mirel" ] || fail "no bin/mirel"
got="$("$prefix/bin/mirel" --version)"
[ "$got" = "$version" ] || fail "--version said '$got', not '$version'"

# The package beside the program, whole.
for part in textfile pictures clips sound fonts web icon mirelDB_Master.db mirel-app.xml; do
    [ -e "$prefix/lib/mirel/$part" ] || fail "lib/mirel/$part is missing"
done
[ -z "$(find "$prefix" -name '*.part')" ] || fail "half-written bake files were installed"

# It starts its title from there: the dummy driver gives a window without a display.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/bin/mirel" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
for _ in $(seq 100); do grep -q "次のシーン: TitleScene" "$work/game.log" && break; sleep 0.1; done
grep -q "次のシーン: TitleScene" "$work/game.log" || { cat "$work/game.log"; fail "the installed game did not reach its title"; }
! grep -q "window: no icon" "$work/game.log" || { cat "$work/game.log"; fail "the window found no icon"; }
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/game.log"; fail "exit status $status"; }

# The desktop entry.
entry="$prefix/share/applications/mirel.desktop"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
for line in "Name=ヨルテミア" "Comment=ステージ型短編ストーリー" "Exec=mirel" "Icon=mirel" "Categories=Game;"; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks '$line'"
done

# The icon, a PNG of its own size in each size's folder.
for size in 48 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/mirel.png"
    [ -f "$png" ] || fail "no icon at $size"
    head -c 24 "$png" | od -An -tx1 | tr -d ' \n' | grep -q "^89504e47" || fail "the $size icon is no PNG"
    read -r w h < <(od -An -j16 -N8 -tu1 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" -eq "$size" ] && [ "$h" -eq "$size" ] || fail "the $size icon is ${w}x${h}"
done
echo "install: runs from elsewhere, reaches its title; desktop entry and icons in place"

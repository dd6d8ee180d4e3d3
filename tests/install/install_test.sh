#!/usr/bin/env bash
# The game as installed: `cmake --install` into a temporary DESTDIR, the installed files checked
# against dist/install-manifest.txt, then the installed programs started from a folder outside
# the source and build trees with nothing pointing them at either: --version, a headless
# battle of the game, the bot's whole battle, and (with a display server at hand) the window's
# first frames drawn from the installed atlas with nothing failing to load.
# Usage: install_test.sh BUILD_DIR MANIFEST CHECKER VERSION
set -euo pipefail
build=$1 manifest=$2 checker=$3 want=$4
work=$(mktemp -d /tmp/kel-install-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
python3 "$checker" "$manifest" "$stage/usr"

unset KELTROVIA_ASSETS
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
game=$stage/usr/games/keltrovia
version=$("$game" --version)
[ "$version" = "keltrovia $want" ] ||
  { echo "error: --version printed '$version'" >&2; exit 1; }
echo "$version"

out=$("$game" --headless --level 1 --frames 600 --data-dir "$work/data" --signal-file "$work/signals" 2>&1) ||
  { echo "$out" >&2; echo "error: the installed game failed its battle" >&2; exit 1; }
grep -q "600 frames on the headless backend, scene Gameplay" <<<"$out" ||
  { echo "$out" >&2; echo "error: the installed game did not run the battle" >&2; exit 1; }
grep -qx "status Playing" "$work/signals" || { cat "$work/signals" >&2; echo "error: the battle never played" >&2; exit 1; }
if grep -E "^error:" <<<"$out"; then echo "error: the installed game logged errors" >&2; exit 1; fi
echo "headless battle: $(tail -n 1 <<<"$out")"

bot=$("$stage/usr/games/keltrovia-bot" --level 1) || { echo "$bot" >&2; echo "error: the installed bot failed" >&2; exit 1; }
grep -q "^victory" <<<"$bot" || { echo "$bot" >&2; echo "error: the installed bot did not win level 1" >&2; exit 1; }
echo "bot: $bot"

if command -v xvfb-run >/dev/null; then
  # A sanitized build: the display libraries keep memory to the end, which is no leak of ours.
  export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  shot=$work/title.png
  out=$(SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$game" --frames 30 --screenshot "$shot" \
        --data-dir "$work/data" 2>&1) || { echo "$out" >&2; echo "error: the installed game's window failed" >&2; exit 1; }
  if grep -E "^error:" <<<"$out"; then echo "error: the installed game's window logged errors" >&2; exit 1; fi
  [ -s "$shot" ] || { echo "error: no screenshot of the installed game" >&2; exit 1; }
  echo "window: the title screen drawn from the installed atlas"
fi
echo "installed and played"

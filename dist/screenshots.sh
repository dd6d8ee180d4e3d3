#!/usr/bin/env bash
# The screenshots the AppStream metainfo shows (its <screenshot> images), taken from the built
# game in a virtual display at 1280 x 720: the title screen and a battle. They are published at
# the metainfo's image addresses with each release.
# Usage: dist/screenshots.sh [GAME] [OUT_DIR]   (default build/release/bin/keltrovia, build/screenshots)
set -euo pipefail
game=${1:-build/release/bin/keltrovia}
out=${2:-build/screenshots}
mkdir -p "$out"
data=$(mktemp -d /tmp/kel-screenshots-XXXXXX)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy
shoot() {
  local name=$1
  shift
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$data" --window 1280x720 "$@" --screenshot "$out/$name.png" >/dev/null 2>&1
  echo "$out/$name.png"
}
shoot title --frames 60
shoot battle --level 4 --mode Hard --showcase --frames 120

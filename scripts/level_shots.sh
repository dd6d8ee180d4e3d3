#!/bin/bash
# A picture of every level the game ships, as a player would see it crowded: keltrovia --showcase
# puts a top-level tower on every build spot and shows every wave mark; the picture is taken once
# the game says "showcase ready". The levels are the unbroken run of Levels/LEVEL_N templates.
# usage: scripts/level_shots.sh GAME ASSETS_DIR OUT_DIR   (under X, or started through xvfb-run)
set -u
# A sanitized build: the display and font libraries keep memory for the life of the process.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
game=$1 assets=$2 out=$3
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=1
while [ -f "$assets/Levels/LEVEL_$n.json" ]; do
  sig="$work/signals-$n" data="$work/data-$n"
  : > "$sig"
  # Hard: the first level's tutorial opens only in Normal.
  "$game" --level "$n" --mode Hard --showcase --window 1920x1080 --data-dir "$data" \
    --signal-file "$sig" --screenshot "$out/level_$n.png" > "$work/log-$n" 2>&1 & pid=$!
  deadline=$((SECONDS + 120))
  until grep -q '^showcase ready$' "$sig"; do
    if ! kill -0 "$pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
      echo "level $n: the game never said 'showcase ready'; its log:" >&2
      cat "$work/log-$n" >&2
      kill "$pid" 2>/dev/null
      exit 1
    fi
    sleep 0.1
  done
  kill -TERM "$pid"
  wait "$pid" || { echo "level $n: the picture was not saved" >&2; cat "$work/log-$n" >&2; exit 1; }
  echo "$out/level_$n.png: $(grep -o 'showcase: .*' "$work/log-$n")"
  n=$((n + 1))
done
[ "$n" -gt 1 ] || { echo "no level template in $assets/Levels" >&2; exit 1; }

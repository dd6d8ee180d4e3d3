# Helpers for the cases that drive the real window with xdotool, sourced inside the X session.
# The game announces its milestones in a signal file (--signal-file: "ready", "popup shown
# KIND", "pressed PATH", "scrolled PATH", "window WxH"); these wait for them, with a generous
# bound, instead of sleeping and hoping that a slow start is over.

# start_game SIGNAL_FILE ARGS...: the game in the background, waited for until its first frame
# of the scene asked for is on the screen; sets pid and win.
start_game() {
  sig=$1; shift
  : > "$sig"
  game --signal-file "$sig" "$@" & pid=$!
  await_window || return 1
}

# await_window: waits for the first frame of the game just started and for its window; sets win.
await_window() {
  wait_signal '^ready$' 0 180 || return 1
  win=$(timeout 60 xdotool search --sync --onlyvisible --name "^Keltrovia$" | head -1)
  [ -n "$win" ] || { echo "the game's window never showed" >&2; return 1; }
}

# signal_count: the lines the game has announced so far.
signal_count() { wc -l < "$sig"; }

# wait_signal PATTERN AFTER SECONDS: waits until a line after the first AFTER lines matches.
wait_signal() {
  local pattern=$1 after=$2 bound=$3 deadline=$((SECONDS + $3))
  while [ $SECONDS -lt $deadline ]; do
    awk -v after="$after" -v pattern="$pattern" 'NR > after && $0 ~ pattern { found = 1; exit } END { exit !found }' "$sig" && return 0
    kill -0 "$pid" 2>/dev/null || { echo "the game ended before announcing '$pattern'" >&2; return 1; }
    sleep 0.05
  done
  echo "no '$pattern' from the game within ${bound} s; it announced:" >&2
  cat "$sig" >&2
  return 1
}

# click_for X Y PATTERN: a real click at window point X Y until the game announces PATTERN.
# The test is about the click reaching its target, not about how soon, so a click the game did
# not see (its window still settling) is tried again, a few times.
click_for() {
  local x=$1 y=$2 pattern=$3 n
  for attempt in 1 2 3; do
    n=$(signal_count)
    xdotool mousemove --window "$win" "$x" "$y" click 1
    wait_signal "$pattern" "$n" 20 2>/dev/null && return 0
  done
  echo "three clicks at $x $y and still no '$pattern'; the game announced:" >&2
  cat "$sig" >&2
  return 1
}

# board_button NAME AFTER: "X Y", the window point of the shown board's button NAME, as the game
# announced it ("button PATH X Y") after its first AFTER lines.
board_button() {
  wait_signal "^button .*/$1 [0-9]+ [0-9]+\$" "$2" 20 2>/dev/null || return 1
  awk -v after="$2" -v name="/$1" 'NR > after && $1 == "button" && substr($2, length($2) - length(name) + 1) == name { p = $3 " " $4 } END { print p }' "$sig"
}

# finish_game: asks the game to save its --screenshot and quit, and waits for it.
finish_game() {
  kill -TERM "$pid"
  wait "$pid"
}

# points_of LEVEL_TEMPLATE GROUP: the window points of the objects under one group of a level
# ("TowerPos": the build spots, "MARK_GROUP": the wave marks), "x y low" a line (low: in the
# lower part of the map), read from the level's own template so a moved spot moves the clicks.
points_of() {
  python3 - "$1" "$2" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
group = next(n for n in level["children"] if n["name"] == sys.argv[2])["children"]
for o in group:
    x, y = o["position"][0], o["position"][1]
    # The battle camera shows 19.2 x 10.8 units on the 1920 x 1080 picture, centred.
    print(round(960 + 100 * x), round(540 - 100 * y), 1 if y < -1.8 else 0)
PY
}

# battle_over: the battle (the one since line $battle_from of the signals) has been won or lost.
battle_over() {
  awk -v after="${battle_from:-0}" 'NR > after && /^status (Victory|Gameover)$/ { f = 1 } END { exit !f }' "$sig"
}

# build_while_affordable: archers on the next free spots (of $spots, from $next_spot) until the
# coins run out, which the game says with its note (closed again here).
build_while_affordable() {
  local x y low n at m
  while [ "$next_spot" -lt "${#spots[@]}" ] && ! battle_over; do
    read -r x y low <<< "${spots[$next_spot]}"
    n=$(signal_count)
    local bought=no
    for attempt in 1 2 3; do
      m=$(signal_count)
      xdotool mousemove --window "$win" "$x" "$y" click 1
      at=$(board_button Buy_tower_archer "$m") || continue
      # shellcheck disable=SC2086
      if click_for $at '^pressed .*/Buy_tower_archer$' 2>/dev/null; then bought=yes; break; fi
    done
    if [ $bought = no ]; then
      battle_over && return 0  # the battle ended under the clicks: nothing more to build
      echo "the archer on the spot at $x $y was never bought; the game announced:" >&2
      cat "$sig" >&2
      return 1
    fi
    if note_shown_since "$n"; then
      close_short_of_coins_note
      return 0
    fi
    next_spot=$((next_spot + 1))
  done
  [ "$next_spot" -ge "${#spots[@]}" ] && upgrade_while_affordable
  return 0
}

# note_shown_since N: the message popup has opened since the first N lines.
note_shown_since() {
  awk -v after="$1" 'NR > after && /^popup shown Note$/ { f = 1 } END { exit !f }' "$sig"
}

# close_short_of_coins_note: the note closed by its corner button (its OK would open the shop's
# coins tab, and the cautious player buys nothing there).
close_short_of_coins_note() {
  click_for 1380 300 '^popup hidden Note$'
}

# upgrade_while_affordable: once every spot holds a tower, the purse goes to upgrades, tower
# after tower, until the note says the coins are short (a tower at its top level, or one whose
# board the clicks did not open, is passed over).
upgrade_while_affordable() {
  local x y low at n tries=0
  while ! battle_over && [ "$upgrades" -lt $((3 * ${#spots[@]})) ] && [ $tries -lt ${#spots[@]} ]; do
    read -r x y low <<< "${spots[$((upgrades % ${#spots[@]}))]}"
    n=$(signal_count)
    # The tower's body, above its spot.
    xdotool mousemove --window "$win" "$x" "$((y - 80))" click 1
    # shellcheck disable=SC2086
    if ! at=$(board_button Upgrade "$n") || ! click_for $at '^pressed .*/UpgradeBoard/Upgrade$' 2>/dev/null; then
      # A board still open where the tower's body is took the click on its own button instead,
      # and that may have raised the note.
      if note_shown_since "$n"; then
        close_short_of_coins_note
        return 0
      fi
      tries=$((tries + 1)); upgrades=$((upgrades + 1)); continue
    fi
    if note_shown_since "$n"; then
      close_short_of_coins_note
      return 0
    fi
    tries=0; upgrades=$((upgrades + 1))
  done
}

# win_battle LEVEL_TEMPLATE WAVES: plays the open battle as a cautious new player: builds what
# the purse allows, calls the first wave at its mark, and builds again as each wave begins,
# until the battle ends.
win_battle() {
  battle_from=$(signal_count)
  mapfile -t spots < <(points_of "$1" TowerPos)
  local mark x y low called=no
  mark=$(points_of "$1" MARK_GROUP | head -1)
  read -r x y low <<< "$mark"
  next_spot=0 upgrades=0
  local wave=1 waves=$2
  build_while_affordable
  for attempt in 1 2 3; do
    local n; n=$(signal_count)
    xdotool mousemove --window "$win" "$x" "$y" click 1
    if wait_signal '^wave 1$' "$n" 20 2>/dev/null; then called=yes; break; fi
  done
  [ $called = yes ] || { echo "the first wave was never called at its mark ($x, $y)" >&2; return 1; }
  # And at double speed, as players of the genre play the waves they have built for.
  click_for 1700 60 '^pressed HUD/Faster$'
  while :; do
    wave=$((wave + 1))
    wait_signal "^wave $wave\$|^status (Victory|Gameover)\$" "$battle_from" 900
    battle_over && break
    build_while_affordable
    [ "$wave" -ge "$waves" ] && break
  done
  wait_signal '^status (Victory|Gameover)$' "$battle_from" 900
}

# win_level_from_map X Y LEVEL_TEMPLATE [SHOTS]: on the level map, the level whose medallion
# stands at window point X Y opened from its ready popup, won as a cautious player would (the
# first level's tutorial closed first), and the victory popup's Continue back to the map, until
# its cover has lifted. With SHOTS, pictures of the ready popup (SHOTS-ready.png) and of the
# victory with its stars (SHOTS-victory.png).
win_level_from_map() {
  local x=$1 y=$2 level=$3 shots=${4:-} n
  click_for "$x" "$y" '^popup shown Ready$'
  [ -z "$shots" ] || snap "$shots-ready.png"
  n=$(signal_count)
  click_for 959 870 '^scene shown Gameplay$'
  if [ "$(basename "$level")" = LEVEL_1.json ]; then
    wait_signal '^popup shown Tutorial$' "$n" 120
    click_for 1659 117 '^popup hidden Tutorial$'
  fi
  win_battle "$level" 99
  wait_signal '^status Victory$' "$battle_from" 10
  wait_signal '^victory shown [123] stars$' "$battle_from" 120
  [ -z "$shots" ] || snap "$shots-victory.png"
  n=$(signal_count)
  click_for 1195 820 '^pressed .*/Victory/Panel/Continue$'
  close_advertisement_after "$n"
  wait_signal '^scene shown LevelSelection$' "$n" 120
  wait_signal '^cover lifted$' "$n" 60
}

# battle_script FILE < BODY: writes an executable script that, in the X session with these
# helpers, opens the battle of level 1 on the data folder $1 with the screenshot $2 (as data
# and shot, tutorial closed: start_battle_of_level_1), then runs BODY; BODY reads any further
# arguments from $3 on. Every battle case starts so.
battle_script() {
  { printf '%s\n' '#!/usr/bin/env bash' 'set -euo pipefail' '. "$E2E_DRIVE"' 'data=$1 shot=$2' \
      'start_battle_of_level_1 "$data" "$shot"'; cat; } > "$1"
  chmod +x "$1"
}

# start_battle_of_level_1 DATA SHOT: the battle of level 1 straight from the command line, on
# the data folder DATA, its --screenshot SHOT and its signals beside it (SHOT.signals), until
# its tutorial has been closed; sets sig, pid and win.
start_battle_of_level_1() {
  sig=$2.signals
  : > "$sig"
  "$KELTROVIA" --data-dir "$1" --no-vsync --level 1 --window 1920x1080 --screenshot "$2" --signal-file "$sig" & pid=$!
  await_window || return 1
  wait_signal '^popup shown Tutorial$' 0 120
  click_for 1659 117 '^popup hidden Tutorial$'
}

# snap NAME: a picture of the next frame, saved as NAME (the game must run with --screenshot).
snap() {
  local n; n=$(signal_count)
  kill -USR1 "$pid"
  wait_signal '^screenshot saved ' "$n" 60
  local file; file=$(awk -v after="$n" 'NR > after && /^screenshot saved / { f = substr($0, 18) } END { print f }' "$sig")
  mv "$file" "$1"
}

# close_advertisement: the house advertisement's card, if one comes up within a few seconds
# of game time, closed by its button.
close_advertisement_after() {
  if wait_signal '^advertisement shown card$' "$1" 15 2>/dev/null; then
    click_for 1704 112 '^pressed HouseCard/Card/Close$'
  fi
}

# corner_spots LEVEL_TEMPLATE: the build spots nearest the four corners of the picture, "x y" a
# line, each once.
corner_spots() {
  points_of "$1" TowerPos | python3 -c '
import sys
spots = [tuple(map(int, l.split()[:2])) for l in sys.stdin if l.strip()]
seen = []
for cx, cy in ((0, 0), (1920, 0), (0, 1080), (1920, 1080)):
    best = min(spots, key=lambda p: (p[0] - cx) ** 2 + (p[1] - cy) ** 2)
    if best not in seen:
        seen.append(best)
for x, y in seen:
    print(x, y)'
}

# open_buy_board X Y: a real click on the build spot at X Y until the game announces its buy
# board's buttons; prints the line count before the click that opened it.
open_buy_board() {
  local n
  for attempt in 1 2 3; do
    n=$(signal_count)
    xdotool mousemove --window "$win" "$1" "$2" click 1
    if wait_signal "^button .*/Buy_tower_thunder [0-9]+ [0-9]+\$" "$n" 20 2>/dev/null; then echo "$n"; return 0; fi
  done
  echo "the buy board of the spot at $1 $2 never opened; the game announced:" >&2
  cat "$sig" >&2
  return 1
}

# clock_rate AFTER LINES: game seconds per real second between the first clock line after the
# first AFTER lines and the one LINES clock lines later (waited for).
clock_rate() {
  local after=$1 lines=$2
  wait_signal '^clock ' "$after" 30 >/dev/null || return 1
  local deadline=$((SECONDS + 60))
  while [ "$(awk -v after="$after" 'NR > after && /^clock /' "$sig" | wc -l)" -le "$lines" ]; do
    [ $SECONDS -lt $deadline ] || { echo "fewer than $lines clock lines in a minute" >&2; return 1; }
    sleep 0.1
  done
  awk -v after="$after" -v lines="$lines" 'NR > after && /^clock / { n++; if (n == 1) { g = $2; r = $3 } if (n == lines + 1) { printf "%.3f\n", ($2 - g) / ($3 - r); exit } }' "$sig"
}

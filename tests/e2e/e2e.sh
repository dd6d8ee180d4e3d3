#!/usr/bin/env bash
# End-to-end tests of the real window: the game under Xvfb, driven by real X input (xdotool)
# and by input scripts, checked through its own screenshots.
#   e2e.sh CASE   with KELTROVIA, PROBE and WORK in the environment
set -euo pipefail
case_name=$1
: "${KELTROVIA:?}" "${PROBE:?}" "${WORK:?}"
here=$(cd "$(dirname "$0")" && pwd)
out="$WORK/$case_name"
rm -rf "$out" && mkdir -p "$out"
# The display and GL libraries keep allocations for the life of the process and unload
# themselves at exit, so leak reports here would be about them: the unit tests check ours.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export SDL_AUDIODRIVER=dummy
data="$out/data"

# Runs a command on a fresh X server of the given screen size.
on_x() {
  local size=$1; shift
  timeout "${E2E_BOUND:-300}" xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" "$@"
}
# The game as each case starts it (a file, since xvfb-run's shell drops exported functions).
cat > "$out/game" <<GAME
#!/usr/bin/env bash
exec "$KELTROVIA" --scene Gallery --data-dir "$data" --no-vsync "\$@"
GAME
chmod +x "$out/game"
export PATH="$out:$PATH"
export E2E_DRIVE="$here/drive.sh"

# Points below are of a 1920 x 1080 picture (top-left origin): the sky, the PLAY button's
# green face, the lamp beside the PRESS ME button (a gold lock, a green tick once pressed),
# the coin icon's gold, the tab page's parchment.
case "$case_name" in
  gallery)
    on_x 1920x1080 bash -c 'game --window 1920x1080 --frames 40 --screenshot "$0"' "$out/gallery.png"
    "$PROBE" "$out/gallery.png" size 1920 1080 \
      colour 20 20 6ec5ff 24  colour 150 330 7cd646 36  colour 822 725 fcdf97 40 \
      colour 1108 320 ffe680 40  colour 100 900 ecd3a0 28
    ;;
  press_by_xdotool)
    # A real X pointer click on PRESS ME (ref 290, 725), then two notches of the real wheel
    # over the list.
    on_x 1920x1080 bash -c '. "$E2E_DRIVE"
      start_game "$1" --window 1920x1080 --screenshot "$0"
      click_for 290 725 "^pressed .*/Press Me$"
      n=$(signal_count)
      xdotool mousemove --window "$win" 1250 880 click 5 click 5
      wait_signal "^scrolled " "$n" 60
      finish_game' "$out/after.png" "$out/signals.txt"
    on_x 1920x1080 bash -c 'game --window 1920x1080 --frames 5 --screenshot "$0"' "$out/before.png"
    "$PROBE" "$out/before.png" colour 822 725 fcdf97 40
    # The handler lit the lamp (a green tick) and rewrote the counter beside it; the list scrolled.
    "$PROBE" "$out/after.png" colour 822 725 6fd63a 48 differs "$out/before.png" 620 700 760 750 \
      differs "$out/before.png" 1090 800 1430 970
    ;;
  press_by_script)
    printf '%s\n' "# press the button, look, quit" "20 tap 290 725" "40 screenshot $out/after.png" "41 quit" > "$out/press.txt"
    on_x 1920x1080 bash -c 'game --window 1920x1080 --input-script "$0"' "$out/press.txt"
    "$PROBE" "$out/after.png" colour 822 725 6fd63a 48
    ;;
  dropdown_and_scroll_by_script)
    # Open the language dropdown and pick its third option, then drag the list up by 120.
    printf '%s\n' "5 screenshot $out/before.png" "10 tap 1250 700" "20 tap 1250 910" \
      "24 down 1250 900" "25 move 1250 860" "26 move 1250 820" "27 move 1250 780" "28 up 1250 780" \
      "34 screenshot $out/after.png" "35 quit" > "$out/steps.txt"
    on_x 1920x1080 bash -c 'game --window 1920x1080 --input-script "$0"' "$out/steps.txt"
    # The caption and the label beside it show the new language; the list moved; the PLAY
    # button elsewhere is as it was.
    "$PROBE" "$out/after.png" differs "$out/before.png" 1090 670 1400 730 differs "$out/before.png" 1480 670 1800 730 \
      differs "$out/before.png" 1090 800 1430 970 colour 150 330 7cd646 36
    ;;
  letterbox_4_3)
    on_x 1920x1080 bash -c 'game --window 1440x1080 --frames 20 --screenshot "$0"' "$out/4_3.png"
    # A 1440 x 810 picture in the middle, black bands of 135 above and below.
    "$PROBE" "$out/4_3.png" size 1440 1080 black 0 0 1439 133 black 0 946 1439 1079 notblack 0 137 1439 942 \
      colour 15 150 6ec5ff 30  colour 112 382 7cd646 40
    ;;
  letterbox_21_9)
    on_x 2560x1200 bash -c 'game --window 2520x1080 --frames 20 --screenshot "$0"' "$out/21_9.png"
    # A 1920 x 1080 picture in the middle, black columns of 300 at both sides.
    "$PROBE" "$out/21_9.png" size 2520 1080 black 0 0 298 1079 black 2221 0 2519 1079 notblack 302 0 2218 1079 \
      colour 320 20 6ec5ff 24  colour 450 330 7cd646 36
    ;;
  resize_then_press)
    # The window is made 1440 x 1080 while the game runs: the picture follows (letterboxed to
    # 1440 x 810 at y 135), and a real click on PRESS ME where it is now drawn reaches it.
    on_x 1920x1080 bash -c '. "$E2E_DRIVE"
      start_game "$1" --window 800x450 --screenshot "$0"
      n=$(signal_count)
      xdotool windowsize "$win" 1440 1080
      wait_signal "^window 1440x1080$" "$n" 60
      click_for 218 679 "^pressed .*/Press Me$"
      finish_game' "$out/resized.png" "$out/signals.txt"
    "$PROBE" "$out/resized.png" size 1440 1080 black 0 0 1439 133 black 0 946 1439 1079 \
      colour 112 382 7cd646 40 colour 617 679 6fd63a 56
    ;;
  fullscreen_without_window_manager)
    # Xvfb runs no window manager: F11 must still give a window that really covers the screen,
    # the game's size following it (clicks land where buttons are drawn), and F11 again gives
    # the window back as it was.
    on_x 1920x1080 bash -c '. "$E2E_DRIVE"
      real_size() { xwininfo -id "$win" | awk "/Width:/ { w = \$2 } /Height:/ { h = \$2 } END { print w \"x\" h }"; }
      start_game "$1" --window 1920x600 --screenshot "$0"
      n=$(signal_count)
      xdotool key --window "$win" F11
      wait_signal "^window 1920x1080$" "$n" 60
      [ "$(real_size)" = 1920x1080 ] || { echo "the X window is $(real_size), the game took it for 1920x1080" >&2; exit 1; }
      click_for 290 725 "^pressed .*/Press Me$"
      n=$(signal_count)
      xdotool key --window "$win" F11
      wait_signal "^window 1920x600$" "$n" 60
      [ "$(real_size)" = 1920x600 ] || { echo "back from full screen the X window is $(real_size)" >&2; exit 1; }
      xdotool key --window "$win" F11
      wait_signal "^window 1920x1080$" "$n" 60
      finish_game' "$out/full.png" "$out/signals.txt"
    "$PROBE" "$out/full.png" size 1920 1080 colour 20 20 6ec5ff 24 colour 822 725 6fd63a 48
    ;;
  build_tower_by_xdotool)
    # The battle of level 1 with real X clicks: close the tutorial, touch the build spot at the
    # left (ref 170, 670), press the archer's buy button where the game says it stands. A second run closes the
    # tutorial only. The spot's picture changed (a tower stands there); the far sky and trees
    # did not.
    cat > "$out/battle" <<'BATTLE'
#!/usr/bin/env bash
set -euo pipefail
. "$E2E_DRIVE"
start_battle_of_level_1 "$1" "$2"
if [ "$3" = build ]; then
  # The spot opens the buy board, whose archer button builds; a spot touch the game missed
  # leaves no board, so the pair is tried again.
  built=no
  for attempt in 1 2 3; do
    n=$(signal_count)
    xdotool mousemove --window "$win" 170 670 click 1
    at=$(board_button Buy_tower_archer "$n") || continue
    # shellcheck disable=SC2086
    if click_for $at '^pressed .*/Buy_tower_archer$' 2>/dev/null; then built=yes; break; fi
  done
  [ $built = yes ] || { echo "the archer was never bought; the game announced:" >&2; cat "$sig" >&2; exit 1; }
fi
finish_game
BATTLE
    chmod +x "$out/battle"
    on_x 1920x1080 "$out/battle" "$out/data_build" "$out/built.png" build
    on_x 1920x1080 "$out/battle" "$out/data_empty" "$out/empty.png" none
    "$PROBE" "$out/built.png" size 1920 1080 differs "$out/empty.png" 110 430 230 650
    ;;
  level_map_to_ready)
    # A new player on the level map: a tap on level 1 (ref 170, 542) once the map is up opens
    # the ready popup over it: its parchment beside the map icon, its play button's green face.
    printf '%s\n' "5 screenshot $out/map.png" "20 tap 170 542" "40 screenshot $out/ready.png" "41 quit" > "$out/steps.txt"
    on_x 1920x1080 bash -c '"$KELTROVIA" --scene LevelSelection --data-dir "$1" --no-vsync --window 1920x1080 --input-script "$0"' \
      "$out/steps.txt" "$data"
    "$PROBE" "$out/ready.png" colour 470 640 fbeccb 30 colour 790 895 6ccf3c 50 differs "$out/map.png" 440 120 1480 1000
    ;;
  first_play_through)
    # A new player's first session, with real X clicks: the title screen, the level map (and
    # the once-a-run advertisement), level 1's ready popup, the battle played as a cautious
    # player would (the window runs at a fixed step and draws one frame in sixteen, so the
    # battle takes a fraction of its real length), the victory popup with its stars, and back on the
    # map with level 2 open. The saved record holds the day's gift, the stars and the gems afterwards.
    # A whole battle: on a small busy machine it may take many minutes.
    E2E_BOUND=1500 on_x 1920x1080 bash -c 'set -eE; . "$E2E_DRIVE"
      trap "echo \"first play-through: stopped at: \$BASH_COMMAND\" >&2" ERR
      out=$1
      # The game from its first screen (the other cases open the gallery).
      game() { exec "$KELTROVIA" --data-dir "$out/data" --no-vsync "$@"; }
      start_game "$0" --window 1920x1080 --fixed-step --draw-every 16 --screenshot "$out/last.png"
      # A new record is offered the first daily gift a moment after the title opens.
      wait_signal "^popup shown CheckIn$" 0 120
      snap "$out/0_check_in.png"
      click_for 360 550 "^pressed .*/CheckIn/Panel/Days/Day 1$"
      click_for 1710 100 "^popup hidden CheckIn$"
      snap "$out/1_title.png"
      n=$(signal_count)
      click_for 960 571 "^scene shown LevelSelection$"
      wait_signal "^cover lifted$" "$n" 60
      close_advertisement_after "$n"
      snap "$out/2_map.png"
      win_level_from_map 169 521 "$2" "$out/3_level_1"
      snap "$out/5_map.png"
      finish_game' "$out/signals.txt" "$out" "$(dirname "$KELTROVIA")/../assets/Levels/LEVEL_1.json"
    # The title's PLAY button; the map's first level medallion (gold) and the second still a
    # grey locked stone; the ready popup's PLAY button; a filled yellow star on the victory
    # popup; after it, level 2 is a gold medallion too.
    "$PROBE" "$out/1_title.png" size 1920 1080 colour 760 600 72d140 40
    "$PROBE" "$out/2_map.png" colour 140 540 ffdc5a 40 colour 355 470 a8a196 40
    "$PROBE" "$out/3_level_1-ready.png" colour 800 890 75d241 40
    "$PROBE" "$out/3_level_1-victory.png" colour 728 470 ffd23a 50
    "$PROBE" "$out/5_map.png" colour 140 540 ffdc5a 40 colour 355 470 ffd749 40
    # The record: level 1 won in Normal, and the victory's gems on top of the 80 a player starts with.
    "$SAVE_TOOL" decode "$out/data/PlayerData.xml" > "$out/record.xml"
    grep -q "<LIST_STAR_NORMAL>" "$out/record.xml" || { echo "no Normal stars in the record" >&2; exit 1; }
    grep -q "<iNumberOfGiftsReceived>1</iNumberOfGiftsReceived>" "$out/record.xml" ||
      { echo "the first daily gift is not in the record" >&2; exit 1; }
    python3 - "$out/record.xml" <<'PY'
import re, sys
xml = open(sys.argv[1]).read()
gem = int(re.search(r"<GEM>(-?\d+)</GEM>", xml).group(1))
stars = re.search(r"<LIST_STAR_NORMAL>(.*?)</LIST_STAR_NORMAL>", xml, re.S).group(1)
first = int(re.findall(r"<int>(-?\d+)</int>", stars)[0])
assert 1 <= first <= 3, "level 1 has %d Normal stars" % first
assert gem >= 80 + 30, "the record holds %d gems" % gem
print("record: level 1 won with %d stars, %d gems" % (first, gem))
PY
    ;;
  progression_by_xdotool)
    # A new player's progress, bought with real X clicks and kept over a restart: from a fresh
    # record on the level map, levels 1 and 2 won as a cautious player would (the tree's
    # cheapest upgrade costs four stars, more than one level gives), then on the upgrade tree
    # the archers' cheaper build bought with the Normal stars just won, and in the shop (the map
    # opens it on its power-ups tab) the free-gem clip watched to its end and three freezes
    # bought with gems. SIGTERM quits; the next run shows the upgrade still bought and the
    # freezes still there, and the saved record holds both.
    E2E_BOUND=1500 on_x 1920x1080 bash -c 'set -eE; . "$E2E_DRIVE"
      trap "echo \"progression: stopped at: \$BASH_COMMAND\" >&2" ERR
      out=$1 levels=$2
      game() { exec "$KELTROVIA" --data-dir "$out/data" --no-vsync "$@"; }
      # A run that opens on the map, its once-a-run advertisement closed.
      open_map() {
        start_game "$1" --scene LevelSelection --window 1920x1080 --fixed-step --draw-every 16 --screenshot "$out/last.png"
        close_advertisement_after 0
      }
      # The map bar button at X Y to the scene NAME, until its cover has lifted.
      scene_by_button() {
        local n; n=$(signal_count)
        click_for "$1" "$2" "^scene shown $3\$"
        wait_signal "^cover lifted\$" "$n" 60
      }
      open_map "$out/signals_1.txt"
      win_level_from_map 169 521 "$levels/LEVEL_1.json"
      win_level_from_map 356 440 "$levels/LEVEL_2.json"
      "$SAVE_TOOL" decode "$out/data/PlayerData.xml" > "$out/record_won.xml"
      scene_by_button 1290 1008 Upgrade
      snap "$out/tree_before.png"
      click_for 409 577 "^pressed UpgradeCanvas/Tree/GROUP_UPGRADE_BUTTON/towerarcher_reducepricetobuild\$"
      click_for 1600 844 "^pressed UpgradeCanvas/Info/Upgrade\$"
      snap "$out/tree_bought.png"
      scene_by_button 79 59 LevelSelection
      click_for 200 1008 "^popup shown Shop\$"
      # Gems as the game gives them to a player: the free-gem clip, run to its end (the note of
      # the gift opens under it), closed by its corner, then the note by its own.
      n=$(signal_count)
      click_for 1517 969 "^advertisement shown clip\$"
      wait_signal "^popup shown Note\$" "$n" 60
      click_for 1705 115 "^pressed HouseClip/Card/Close\$"
      click_for 1380 300 "^popup hidden Note\$"
      snap "$out/shop_before.png"
      "$SAVE_TOOL" decode "$out/data/PlayerData.xml" > "$out/record_before_shop.xml"
      click_for 659 833 "^pressed .*/Shop/Panel/Panel_PowerUps/PowerUp_freeze/ButtonBuy\$"
      snap "$out/shop_bought.png"
      finish_game
      open_map "$out/signals_2.txt"
      scene_by_button 1290 1008 Upgrade
      snap "$out/tree_after_restart.png"
      scene_by_button 79 59 LevelSelection
      click_for 200 1008 "^popup shown Shop\$"
      snap "$out/shop_after_restart.png"
      finish_game' progression "$out" "$(dirname "$KELTROVIA")/../assets/Levels"
    "$SAVE_TOOL" decode "$out/data/PlayerData.xml" > "$out/record_after_restart.xml"
    python3 - "$out" "$(dirname "$KELTROVIA")/../assets/Scenes/Boot.json" <<'PY'
import json, sys
import xml.etree.ElementTree as ET
out = sys.argv[1]
def find(node, key):  # a field of the Boot scene's managers, wherever it stands
    if isinstance(node, dict):
        if key in node: return node[key]
        node = list(node.values())
    for v in node if isinstance(node, list) else []:
        found = find(v, key)
        if found is not None: return found
gift = find(json.load(open(sys.argv[2])), "iGemFormWatchingAds")
def record(name):
    root = ET.parse(f"{out}/{name}.xml").getroot()
    ids = [e.text for e in root.find("LIST_ID_OF_UPGRADE_SYSTEM")]
    flags = [e.text == "true" for e in root.find("LIST_VALUE_OF_UPGRADE_SYSTEM")]
    stars = sum(int(e.text) for e in root.find("LIST_STAR_NORMAL"))
    return dict(zip(ids, flags)), stars, int(root.findtext("GEM")), int(root.findtext("iSkillFreeze"))
up, stars, won_gems, _ = record("record_won")
assert stars >= 4, "levels 1 and 2 gave %d Normal stars, fewer than the upgrade's four" % stars
assert not any(up.values()), "an upgrade was bought before the tree opened"
bought, _, gems, freezes = record("record_before_shop")
assert gems == won_gems + gift, "gems %d after the victories, %d after the %d-gem clip" % (won_gems, gems, gift)
assert bought["TowerArcher_ReducePriceToBuild"], "the tree's purchase is not in the record"
kept, _, gems_after, freezes_after = record("record_after_restart")
assert kept["TowerArcher_ReducePriceToBuild"], "the upgrade is not bought after the restart"
assert [u for u, on in kept.items() if on] == ["TowerArcher_ReducePriceToBuild"], "other upgrades bought: %s" % kept
assert freezes_after == freezes + 3, "freezes %d before the shop, %d after the restart" % (freezes, freezes_after)
assert gems_after == gems - 25, "gems %d before the shop, %d after the restart" % (gems, gems_after)
print("record: %d Normal stars won, the archers' cheaper build bought; %d gems, %d with the clip's; freezes %d -> %d for 25"
      % (stars, won_gems, gems, freezes, freezes_after))
PY
    # The archers' cheaper build (its button at 409 577) grey before the purchase, in its
    # bought colours after it and after the restart; the gold star board counts the four stars
    # in use (0/6 before, 4/6 after). The shop's freeze count (its badge at 737 489) and the gem board (at 392 972) moved
    # with the purchase, and the count is still the raised one after the restart.
    "$PROBE" "$out/tree_bought.png" size 1920 1080 differs "$out/tree_before.png" 380 545 440 605 \
      differs "$out/tree_before.png" 1350 35 1395 85
    "$PROBE" "$out/tree_after_restart.png" differs "$out/tree_before.png" 380 545 440 605 \
      differs "$out/tree_before.png" 1350 35 1395 85
    "$PROBE" "$out/shop_bought.png" differs "$out/shop_before.png" 720 472 754 506 \
      differs "$out/shop_before.png" 340 950 460 995
    "$PROBE" "$out/shop_after_restart.png" differs "$out/shop_before.png" 720 472 754 506
    ;;
  power_up_by_xdotool)
    # The battle of level 1 with real X clicks: close the tutorial, open the power-up board
    # (ref 110, 990), arm the freeze (its button at ref 410, 990) and touch the road (ref 790,
    # 540). A second run only opens the board. The freeze's button shows its stock going from 2
    # to 1 under the cooldown circle, and its ring lies on the road around the touch; the fire's
    # button beside it is as it was.
    cat > "$out/battle" <<'BATTLE'
#!/usr/bin/env bash
set -euo pipefail
. "$E2E_DRIVE"
start_battle_of_level_1 "$1" "$2"
click_for 110 990 '^pressed .*/PowerUps$'
if [ "$3" = use ]; then
  click_for 410 990 '^power-up armed freeze$'
  click_for 790 540 '^power-up used freeze$'
fi
finish_game
BATTLE
    chmod +x "$out/battle"
    on_x 1920x1080 "$out/battle" "$out/data_use" "$out/used.png" use
    on_x 1920x1080 "$out/battle" "$out/data_open" "$out/open.png" none
    "$PROBE" "$out/used.png" size 1920 1080 differs "$out/open.png" 390 960 440 1000 differs "$out/open.png" 432 1012 464 1044 \
      differs "$out/open.png" 640 390 700 420 differs "$out/open.png" 880 520 950 560
    # Only the freeze's own button changed on the board.
    if "$PROBE" "$out/used.png" differs "$out/open.png" 500 950 560 1030 2>/dev/null; then
      echo "the fire's button changed too" >&2; exit 1
    fi
    ;;
  boards_in_corners_by_xdotool)
    # The battle of level 1 with real X clicks: the buy board of the build spot nearest each
    # corner of the picture, its buttons where the game says they stand, the preview panel of
    # the buy button a resting mouse points at, and (while the coins last) the upgrade and sell
    # buttons of the archer bought there: every one lies inside the picture and off the HUD's
    # top bar (116 high) and power-up corner (200 x 180 at the bottom left).
    cat > "$out/battle" <<'BATTLE'
#!/usr/bin/env bash
set -euo pipefail
. "$E2E_DRIVE"
data=$1 shot=$2 level=$3
start_battle_of_level_1 "$data" "$shot"
corners=0 towers=0
while read -r x y; do
  n=$(open_buy_board "$x" "$y")
  # The first button's centre, where a mouse rests: its preview's panel is announced.
  read -r bx by < <(board_button Buy_tower_archer "$n")
  m=$(signal_count)
  xdotool mousemove --window "$win" "$bx" "$by"
  wait_signal '^preview tower_archer level_1 ' "$m" 20
  python3 - "$sig" "$n" "$x" "$y" <<'PY'
import sys
lines = open(sys.argv[1]).read().splitlines()[int(sys.argv[2]):]
spot = sys.argv[3] + " " + sys.argv[4]
hud = [(0, 0, 1920, 116), (0, 900, 200, 1080)]  # left, top, right, bottom
def check(what, box):
    l, t, r, b = box
    assert 0 <= l and r <= 1920 and 0 <= t and b <= 1080, "%s of the spot at %s leaves the picture: %s" % (what, spot, box)
    for h in hud:
        assert r <= h[0] or l >= h[2] or b <= h[1] or t >= h[3], "%s of the spot at %s covers the HUD %s: %s" % (what, spot, h, box)
buttons = [l.split() for l in lines if l.startswith("button ") and "/Buy_" in l]
assert len(buttons) >= 7, "the board announced %d buttons" % len(buttons)
for _, path, cx, cy in buttons[-7:]:
    cx, cy = int(cx), int(cy)
    # A buy button with its price tag: 136 x 170 round its centre, reaching 5 lower than high.
    check(path.split("/")[-1], (cx - 68, cy - 80, cx + 68, cy + 90))
preview = [l.split() for l in lines if l.startswith("preview ")][-1]
check("the preview panel", tuple(int(v) for v in preview[7:11]))
print("the board of the spot at %s and its preview panel are clear" % spot)
PY
  # The archer bought there (while the coins last), its tower's upgrade and sell buttons.
  m=$(signal_count)
  click_for "$bx" "$by" '^pressed .*/Buy_tower_archer$'
  if awk -v after="$m" 'NR > after && /^popup shown Note$/ { f = 1 } END { exit !f }' "$sig"; then
    close_short_of_coins_note
  else
    towers=$((towers + 1))
    for attempt in 1 2 3; do
      m=$(signal_count)
      xdotool mousemove --window "$win" "$x" "$((y - 80))" click 1
      wait_signal '^button .*/UpgradeBoard/Sell [0-9]+ [0-9]+$' "$m" 20 2>/dev/null && break
    done
    python3 - "$sig" "$m" "$x" "$y" <<'PY'
import sys
lines = open(sys.argv[1]).read().splitlines()[int(sys.argv[2]):]
spot = sys.argv[3] + " " + sys.argv[4]
hud = [(0, 0, 1920, 116), (0, 900, 200, 1080)]
found = {}
for l in lines:
    w = l.split()
    if w[0] == "button" and "/UpgradeBoard/" in w[1]:
        found[w[1].split("/")[-1]] = (int(w[2]), int(w[3]))
assert set(found) == {"Upgrade", "Sell"}, "the tower's board announced %s" % found
for name, (cx, cy) in found.items():
    # The action button with its caption: 260 x 132 round its centre.
    l, t, r, b = cx - 130, cy - 66, cx + 130, cy + 66
    assert 0 <= l and r <= 1920 and 0 <= t and b <= 1080, "%s of the tower at %s leaves the picture" % (name, spot)
    for h in hud:
        assert r <= h[0] or l >= h[2] or b <= h[1] or t >= h[3], "%s of the tower at %s covers the HUD %s" % (name, spot, h)
print("the tower's board at %s is clear" % spot)
PY
  fi
  corners=$((corners + 1))
  # Away from the board: a click on the open sky above the map closes it.
  xdotool mousemove --window "$win" 960 160 click 1
done < <(corner_spots "$level")
[ "$towers" -ge 2 ] || { echo "only $towers towers were built in the corners" >&2; exit 1; }
[ "$corners" -ge 3 ] || { echo "only $corners corner spots" >&2; exit 1; }
finish_game
BATTLE
    chmod +x "$out/battle"
    on_x 1920x1080 "$out/battle" "$data" "$out/last.png" "$(dirname "$KELTROVIA")/../assets/Levels/LEVEL_1.json"
    ;;
  hover_preview_by_xdotool)
    # The battle of level 1: a real click on the build spot at the left (ref 170, 670) opens the
    # buy board; the real mouse then rests on the archer's button, without a click. The range
    # circle shows round the spot (its ring at the bottom and at the right of the spot, where the
    # game says it stands) and the panel of numbers beside the button; nothing was bought.
    cat > "$out/battle" <<'BATTLE'
#!/usr/bin/env bash
set -euo pipefail
. "$E2E_DRIVE"
data=$1 shot=$2 out=$3
start_battle_of_level_1 "$data" "$shot"
n=$(open_buy_board 170 670)
read -r bx by < <(board_button Buy_tower_archer "$n")
# The board open, the mouse off it on the sky: no preview yet.
xdotool mousemove --window "$win" 960 160
snap "$out/board.png"
m=$(signal_count)
xdotool mousemove --window "$win" "$bx" "$by"
wait_signal '^preview tower_archer level_1 ' "$m" 20
snap "$out/preview.png"
awk -v after="$m" 'NR > after && /^preview tower_archer level_1 / { line = $0 } END { print line }' "$sig" > "$out/preview.txt"
if grep -q '^pressed .*/Buy_tower_archer$' "$sig"; then echo "resting on the button bought the tower" >&2; exit 1; fi
finish_game
BATTLE
    chmod +x "$out/battle"
    on_x 1920x1080 "$out/battle" "$data" "$out/last.png" "$out"
    read -r _ _ _ cx cy r _ l t rr b < "$out/preview.txt"
    # The ring below and to the right of the spot (dashed: a stretch along it holds some dash),
    # and the middle of the panel, changed; the sky far from them did not.
    "$PROBE" "$out/preview.png" differs "$out/board.png" $((cx - 24)) $((cy + r - 8)) $((cx + 24)) $((cy + r + 8))       differs "$out/board.png" $((cx + r - 8)) $((cy - 24)) $((cx + r + 8)) $((cy + 24))       differs "$out/board.png" $(((l + rr) / 2 - 20)) $(((t + b) / 2 - 20)) $(((l + rr) / 2 + 20)) $(((t + b) / 2 + 20))
    if "$PROBE" "$out/preview.png" differs "$out/board.png" 1500 150 1700 250 2>/dev/null; then
      echo "the far sky changed too" >&2; exit 1
    fi
    ;;
  keys_by_xdotool)
    # The battle of level 1 with real X keys: Space calls the first wave (the game says "wave 1"),
    # F doubles the speed (game time against real time, from the game's clock lines, before and
    # after), 1 buys the first kind on the open buy board, and Escape opens the settings.
    cat > "$out/battle" <<'BATTLE'
#!/usr/bin/env bash
set -euo pipefail
. "$E2E_DRIVE"
data=$1 shot=$2
start_battle_of_level_1 "$data" "$shot"
n=$(signal_count)
xdotool key --window "$win" space
wait_signal '^wave 1$' "$n" 30
n=$(signal_count)
normal=$(clock_rate "$n" 3)
n=$(signal_count)
xdotool key --window "$win" f
wait_signal '^pressed HUD/Faster$' "$n" 20
n=$(signal_count)
faster=$(clock_rate "$n" 3)
echo "game seconds per real second: $normal, after F $faster"
python3 -c 'import sys; a, b = map(float, sys.argv[1:]); assert 0.8 <= a <= 1.2, "normal speed runs at %.2f" % a; assert 1.6 <= b / a <= 2.4, "F made the speed %.2f times as fast" % (b / a)' "$normal" "$faster"
m=$(open_buy_board 170 670)
xdotool key --window "$win" 1
wait_signal '^pressed .*/Buy_tower_archer$' "$m" 20
n=$(signal_count)
xdotool key --window "$win" Escape
wait_signal '^popup shown Setting$' "$n" 20
finish_game
BATTLE
    chmod +x "$out/battle"
    on_x 1920x1080 "$out/battle" "$data" "$out/last.png"
    ;;
  back_key)
    # Escape (the back key) leaves the gallery; without it the game would run on.
    on_x 1920x1080 bash -c '. "$E2E_DRIVE"
      start_game "$0" --window 1280x720
      xdotool key --window "$win" Escape
      deadline=$((SECONDS + 60))
      while kill -0 $pid 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
      if kill -0 $pid 2>/dev/null; then kill $pid; echo "the game did not leave on Escape" >&2; exit 1; fi
      wait $pid' "$out/signals.txt"
    ;;
  missing_font)
    # A font setting that no installed font satisfies stops the start with the setting named.
    cp -r "$(dirname "$KELTROVIA")/../assets" "$out/assets"
    printf '%s\n' '{"fonts": [{"name": "default", "pattern": "No Such Typeface:bold"}]}' > "$out/assets/config/Fonts.json"
    set +e
    msg=$(on_x 1280x720 "$KELTROVIA" --assets "$out/assets" --scene Gallery --data-dir "$data" --frames 3 2>&1)
    rc=$?
    set -e
    echo "$msg" | grep -v '^ \|^$' | head -5
    [ "$rc" -ne 0 ] || { echo "expected a failure with a missing font" >&2; exit 1; }
    echo "$msg" | grep -q "font setting 'default'.*config/Fonts.json.*No Such Typeface" || { echo "the message does not name the setting" >&2; exit 1; }
    ;;
  no_display)
    set +e
    msg=$(env -u DISPLAY -u WAYLAND_DISPLAY "$KELTROVIA" --scene Gallery --data-dir "$data" --frames 3 2>&1)
    rc=$?
    set -e
    echo "$msg" | grep -v '^ \|^$' | head -5
    [ "$rc" -ne 0 ] || { echo "expected a failure without a display" >&2; exit 1; }
    echo "$msg" | grep -q -- "--headless" || { echo "the message does not suggest --headless" >&2; exit 1; }
    ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
echo "e2e $case_name: passed"

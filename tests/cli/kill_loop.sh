#!/bin/sh
# Starts of the game killed, doubled and restored on one data folder; every wait is for an
# event in a log or for a process to end, never for the clock.
#   kill_loop.sh GAME SAVE_TOOL DIR PAIRS
# 1. Starts killed with SIGKILL around their save (when the record has loaded, or right after
#    the save): the save reads every time, and the start after leaves no temporary file.
# 2. PAIRS pairs of copies on the one folder, started together: A claims the daily gift (a
#    save), B runs longer and quits (a save at quit). One copy holds the folder, the other saves
#    nothing and says so; the writer's progress is never lost.
# 3. The save deleted, then damaged, between two starts comes back from the newest backup; the
#    save tool lists the copies and restores one, and refuses while a game holds the folder.
set -u
game=$1 tool=$2 dir=$3 pairs=$4
d=$dir/data
rm -rf "$dir" && mkdir -p "$d" || exit 1
fail() { echo "FAILED: $*"; exit 1; }
fire() { "$tool" --data-dir "$d" check "$1" | sed -n 's/.*fire_of_lord \([0-9]*\).*/\1/p'; }
# Waits until the log names the event or the process has ended.
await() { until grep -Eq "$2" "$1" || ! kill -0 "$3" 2>/dev/null; do sleep 0.01; done; }

for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
  if [ $((i % 2)) = 0 ]; then ev='SAVE DONE'; else ev='GET PLAYER DATA DONE|NO FILE EXITS'; fi
  "$game" --headless --frames 100000000 --data-dir "$d" > "$dir/log" 2>&1 & pid=$!
  await "$dir/log" "$ev" $pid
  kill -9 $pid; wait $pid 2>/dev/null
  if [ -f "$d/PlayerData.xml" ]; then "$tool" --data-dir "$d" check "$d/PlayerData.xml" > /dev/null || fail "unreadable after kill $i"; fi
done
"$game" --headless --frames 5 --data-dir "$d" > /dev/null 2>&1 && "$tool" --data-dir "$d" check "$d/PlayerData.xml" | head -1
echo "temporary files left: $(ls "$d" | grep -c 'tmp-')"

# The daily gift of day 1 (two fire power-ups), claimed by a tap on its card.
printf '180 tap 360 541\n240 tap 360 541\n' > "$dir/claim.txt"
cp "$d/PlayerData.xml" "$dir/base.xml"
base=$(fire "$dir/base.xml")
overlapped=0 kept=0 lost=0 i=0
while [ $i -lt "$pairs" ]; do
  i=$((i + 1))
  rm -f "$d"/PlayerData*.xml && cp "$dir/base.xml" "$d/PlayerData.xml"
  "$game" --headless --frames 300 --input-script "$dir/claim.txt" --data-dir "$d" > "$dir/a.log" 2>&1 & a=$!
  "$game" --headless --frames 600 --data-dir "$d" > "$dir/b.log" 2>&1 & b=$!
  wait $a; wait $b
  now=$(fire "$d/PlayerData.xml")
  [ -n "$now" ] || fail "pair $i: the save does not read"
  a_ro=0; b_ro=0
  grep -q "this copy saves nothing" "$dir/a.log" && a_ro=1
  grep -q "this copy saves nothing" "$dir/b.log" && b_ro=1
  [ $((a_ro + b_ro)) -le 1 ] || fail "pair $i: both copies refused to save"
  overlapped=$((overlapped + a_ro + b_ro))
  # The claim is on disk unless the copy that made it was told it saves nothing.
  if [ $a_ro = 0 ]; then
    if [ "$now" = $((base + 2)) ]; then kept=$((kept + 1)); else lost=$((lost + 1)); echo "pair $i: the gift claimed by the writer is lost"; fi
  fi
  if [ $a_ro = 1 ] && [ "$now" != "$base" ]; then fail "pair $i: the copy that saves nothing wrote"; fi
done
echo "pairs: $pairs, run together: $overlapped, claims kept by the writer: $kept, progress lost: $lost"

# The save deleted between two starts, then damaged: back from the newest good backup (the
# gift claimed alone makes some: it saves more than once).
rm -f "$d"/PlayerData*.xml && cp "$dir/base.xml" "$d/PlayerData.xml"
"$game" --headless --frames 300 --input-script "$dir/claim.txt" --data-dir "$d" > /dev/null 2>&1
[ "$(fire "$d/PlayerData.xml")" = $((base + 2)) ] || fail "the gift alone was not claimed"
expect=$(fire "$d/PlayerData.backup-1.xml")
rm "$d/PlayerData.xml"
"$game" --headless --frames 5 --data-dir "$d" > "$dir/log" 2>&1
grep -q "is missing; the progress comes from .*PlayerData.backup-1.xml" "$dir/log" || fail "the deleted save was not restored"
[ "$(fire "$d/PlayerData.xml")" = "$expect" ] || fail "the restored save lost progress"
printf 'not a save at all' > "$d/PlayerData.xml"
"$game" --headless --frames 5 --data-dir "$d" > "$dir/log" 2>&1
grep -q "the progress comes from .*PlayerData.backup-1.xml" "$dir/log" || fail "the damaged save was not restored"
[ "$(fire "$d/PlayerData.xml")" = "$expect" ] || fail "the restored save lost progress"
ls "$d" | grep -q '^PlayerData.unreadable-' || fail "the damaged save was not kept aside"
"$tool" --data-dir "$d" restore | grep -c 'PlayerData\.\(backup-[123]\.\)\{0,1\}xml: readable, stars' | sed 's/^/copies listed: /'
# A running game holds the folder: the tool refuses; killed, it holds nothing.
"$game" --headless --frames 100000000 --data-dir "$d" > "$dir/log" 2>&1 & pid=$!
await "$dir/log" 'GET PLAYER DATA DONE' $pid
"$tool" --data-dir "$d" restore 1 2>&1 | grep -o 'the game is open with the folder'
kill -9 $pid; wait $pid 2>/dev/null
"$tool" --data-dir "$d" restore 1 | grep -o 'restored from .*backup-1.xml'

#!/usr/bin/env bash
# Runs every fuzz target of a KEL_FUZZ build for SECONDS, all at once, the machine's cores
# shared among them (a target gets -fork=N of its own when there are more cores than targets).
# Working corpora live in BUILD/corpus (seeded from tests/fuzz/corpus); a crash input lands in
# BUILD/crashes/NAME/ and is to be kept as a regression file in tests/fuzz/crashes/NAME/.
#   tests/fuzz/run.sh BUILD SECONDS
set -uo pipefail
build=$1
seconds=$2
src=$(cd "$(dirname "$0")" && pwd)
read -r -a names <<<"$(tr ';' ' ' <"$build/fuzz-targets.txt")"
cores=$(nproc 2>/dev/null || echo 1)
per=$((cores / ${#names[@]}))
[ "$per" -lt 1 ] && per=1

dict_of() {
  case $1 in
    save_xml) echo "$src/dict/xml.dict" ;;
    language_map) echo "$src/dict/language_map.dict" ;;
    template | table_*) echo "$src/dict/json.dict" ;;
    *) echo "" ;;
  esac
}

mkdir -p "$build/logs"
pids=()
for n in "${names[@]}"; do
  mkdir -p "$build/corpus/$n" "$build/crashes/$n"
  cp -n "$src/corpus/$n/"* "$build/corpus/$n/" 2>/dev/null
  # Leaks are left to the replay tests (LeakSanitizer at their exit): checked after every input,
  # the engine's lasting caches and log make libFuzzer scan the heap each time, ten times slower.
  args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/crashes/$n/" -close_fd_mask=3
        -detect_leaks=0)
  d=$(dict_of "$n")
  [ -n "$d" ] && args+=(-dict="$d")
  [ "$per" -gt 1 ] && args+=(-fork="$per")
  "$build/bin/fuzz_$n" "${args[@]}" "$build/corpus/$n" >"$build/logs/$n.log" 2>&1 &
  pids+=($!)
done
status=0
codes=()
for i in "${!pids[@]}"; do
  wait "${pids[$i]}"
  codes[$i]=$?
  [ "${codes[$i]}" -ne 0 ] && status=1
done

printf '%-24s %14s  %s\n' target executions result
for i in "${!names[@]}"; do
  n=${names[$i]}
  log="$build/logs/$n.log"
  runs=$(grep -aoE 'stat::number_of_executed_units: [0-9]+' "$log" | awk '{s += $2} END {print s + 0}')
  [ "$runs" = 0 ] && runs=$(grep -aoE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  found=$(find "$build/crashes/$n" -type f | wc -l)
  result=ok
  [ "$found" -gt 0 ] && result="$found crash input(s) in $build/crashes/$n (keep them in tests/fuzz/crashes/$n)"
  [ "${codes[$i]}" -ne 0 ] && [ "$found" = 0 ] && result="failed (exit ${codes[$i]}), see $log"
  printf '%-24s %14s  %s\n' "$n" "${runs:-?}" "$result"
done
exit $status

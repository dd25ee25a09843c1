#!/usr/bin/env bash
# Runs every fuzz program of a fuzz build for SECONDS each, four at a time, and fails when
# any of them finds a crash, a hang or a leak. New inputs go to <workdir>/<target>/; the seed
# inputs in fuzz/corpus/<target>/ are only read. Findings are kept in <workdir>/ as
# crash-*, timeout-*, leak-* and oom-* files with the log of each run.
#   fuzz/run-all.sh BUILD_DIR SECONDS [WORKDIR]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
seconds="$2"
work="${3:-$build/fuzz-work}"
mkdir -p "$work"

# The longest input each program is given: at least what the game itself reads (a deep or large
# file has to fit), so the faults of big inputs can be reached.
max_len() {
  case "$1" in
    engine_prefs_json|shell_legacy_prefs|platform_settings|app_script) echo $((1024 * 1024)) ;;
    monetization_crosspromo) echo $((128 * 1024)) ;;  # the server's answers are capped at 64 KB
    engine_picture) echo $((256 * 1024)) ;;
    *) echo 65536 ;;
  esac
}

status=0
pids=()
names=()
for prog in "$build"/fuzz_*; do
  [ -x "$prog" ] || continue
  name="$(basename "$prog")"; name="${name#fuzz_}"
  mkdir -p "$work/$name"
  echo "== $name: $seconds s (log $work/$name.log)"
  TMPDIR="${TMPDIR:-/tmp}" "$prog" -max_total_time="$seconds" -max_len="$(max_len "$name")" \
    -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$work/$name-" \
    "$work/$name" "$here/corpus/$name" >"$work/$name.log" 2>&1 &
  pids+=($!); names+=("$name")
  if [ ${#pids[@]} -ge 4 ]; then
    wait "${pids[0]}" || { echo "!! ${names[0]} failed: see $work/${names[0]}.log"; status=1; }
    pids=("${pids[@]:1}"); names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "!! ${names[$i]} failed: see $work/${names[$i]}.log"; status=1; }
done
ls "$build"/fuzz_* >/dev/null 2>&1 || { echo "No fuzz programs in $build."; exit 1; }
for log in "$work"/*.log; do
  [ -f "$log" ] || continue
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  echo "   $(basename "$log" .log): ${runs:-?} runs"
done
exit $status

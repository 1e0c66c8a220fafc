#!/usr/bin/env bash
# The long soak: builds test_soak and runs its two sessions (the client dataset and the SQLite
# file) for each seed, each in a process of its own and both in one process, one after the
# other (a fault that needs what the first session left in the process shows up there), and
# prints per run its events, posts, deletes and records, and for a failure the fault and the
# line that replays it.
#
#   scripts/soak.sh [EVENTS] [SEEDS...]      (defaults: 200000 events, seed 20261215)
#
# SOAK_BUILD=ci (default) builds the sanitizer preset; SOAK_BUILD=rwdi an optimized build with
# assertions in build/rwdi, several times faster, for runs the sanitizer build is too slow for;
# SOAK_BUILD=dev the dev preset (assertions, no sanitizers).
# SOAK_JOBS runs that many sessions at once (default 2). Logs go to build/<build>/soak/.
# CI keeps its short run: test_soak under ctest runs 1,000 events of the default seed.
set -euo pipefail
cd "$(dirname "$0")/.."

events=${1:-200000}
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(20261215)
case $events in '' | *[!0-9]*) echo "soak.sh: EVENTS must be a number, not '$events'" >&2; exit 2 ;; esac
for seed in "${seeds[@]}"; do
  case $seed in '' | *[!0-9]*) echo "soak.sh: a seed must be a number, not '$seed'" >&2; exit 2 ;; esac
done

build=${SOAK_BUILD:-ci}
jobs=${SOAK_JOBS:-2}
case $build in
  ci)
    cmake --preset ci >/dev/null
    cmake --build --preset ci -j 4 --target test_soak
    dir=build/ci
    ;;
  dev)
    cmake --preset dev >/dev/null
    cmake --build --preset dev -j 4 --target test_soak
    dir=build/dev
    ;;
  rwdi)
    cmake -S . -B build/rwdi -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNIX_ASSERTS=ON \
      -DVARNIX_BUILD_BENCH=OFF >/dev/null
    cmake --build build/rwdi -j 4 --target test_soak
    dir=build/rwdi
    ;;
  *) echo "soak.sh: SOAK_BUILD is ci, rwdi or dev, not '$build'" >&2; exit 2 ;;
esac
program=$PWD/$dir/tests/test_soak
logs=$PWD/$dir/soak
mkdir -p "$logs"

# The runs of a seed: each session alone, then both in one process.
filters=(SoakSession.AClientDataSetKeepsWhatTheUserLeft SoakSession.AnSQLiteFileKeepsWhatTheUserLeft
  "SoakSession.AClientDataSetKeepsWhatTheUserLeft:SoakSession.AnSQLiteFileKeepsWhatTheUserLeft")
names=(client SQLite both)

# One run: its log, then one summary line (per session in it).
run() {
  local seed=$1 index=$2
  local name=${names[$index]} filter=${filters[$index]} log="$logs/seed-$seed-${names[$index]}.log" started=$SECONDS
  local status=passed
  VARNIX_SOAK_SEED=$seed VARNIX_SOAK_EVENTS=$events nice -n 10 "$program" \
    --gtest_filter="$filter" >"$log" 2>&1 || status=FAILED
  local took="$((SECONDS - started)) s"
  local totals
  totals=$(grep -o '[0-9]* posts ([0-9]* new records), [0-9]* deletes, [0-9]* records at the end' "$log" |
    paste -s -d ';' - | sed 's/;/; then /g' || true)
  if [ $status = passed ]; then
    printf 'soak: seed %s, %s: %s events, %s: passed (%s)\n' "$seed" "$name" "$events" "$totals" "$took"
  else
    local fault replay crash
    fault=$(grep -m 1 -o 'soak fault at event .*' "$log" || true)
    crash=$(grep -m 1 -o 'soak: crashed at event .*' "$log" || true)
    replay=$(grep -m 1 -o 'replay: .*' "$log" || true)
    [ $index -lt 2 ] || replay="replay: VARNIX_SOAK_SEED=$seed VARNIX_SOAK_EVENTS=$events test_soak --gtest_filter=$filter"
    printf 'soak: seed %s, %s: FAILED (%s): %s\n  %s\n  log: %s\n' "$seed" "$name" "$took" \
      "${fault:-${crash:-no fault line; see the log}}" "${replay:-replay: VARNIX_SOAK_SEED=$seed VARNIX_SOAK_EVENTS=$events test_soak --gtest_filter=$filter}" "$log"
    return 1
  fi
}

failed=0
running=0
for seed in "${seeds[@]}"; do
  for index in 0 1 2; do
    run "$seed" "$index" &
    running=$((running + 1))
    if [ $running -ge "$jobs" ]; then
      wait -n || failed=1
      running=$((running - 1))
    fi
  done
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed

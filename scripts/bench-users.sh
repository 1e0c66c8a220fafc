#!/usr/bin/env bash
# The user-action table (bench/user_actions_bench.cpp): builds the release preset and, when Qt 5
# is installed (Debian: qtbase5-dev libqt5sql5-sqlite), the Qt peer benchmark in build/peer-qt;
# runs both in the same run on the same data and prints one table with our time, the floor and
# Qt's figure for each action. Without Qt (or without the peer's sources) the Qt column shows the
# peer's recorded figures, marked "rec".
#
#   scripts/bench-users.sh [--qt-filters] [--cpu N] [-- user_actions_bench options]
#
#   --qt-filters  also run the peer's live-filter figures (about 3 more minutes); otherwise the
#                 filter line shows the recorded figure (its Qt column: a custom filter switched
#                 on with invalidate(), the fastest of Qt's live filters)
#   --cpu N       pin both programs to vCPU N (taskset), so that they share one core's noise
#   --first-paints N  processes per side for the first-paint row (default 5): each side's first
#                 paint of a fresh process, the median of N (0: the row gives the grid's later
#                 paints in the table's own run)
# VARNIX_QT_PEER names the peer's folder (default: shared/peers/qt beside the repository).
# The showcase's lines run its grid page over the sample database of 1,000,000 orders that
# `varnix-demo --rows 1000000` uses (made on the first run, about 190 MB in the user's data
# folder); VARNIX_SAMPLE_DB names another file of that size.
# Qt is only needed here, for measuring; the build and the tests never need it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

qt_sections=cefgh
first_paint_runs=5
pin=()
bench_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --qt-filters) qt_sections=cdefgh ;;
    --cpu) pin=(taskset -c "$2"); shift ;;
    --first-paints) first_paint_runs="$2"; shift ;;
    --) shift; bench_args=("$@"); break ;;
    *) echo "usage: scripts/bench-users.sh [--qt-filters] [--cpu N] [--first-paints N] [-- bench options]" >&2; exit 2 ;;
  esac
  shift
done

cd "$root"
(
  cmake --preset release
  cmake --build --preset release -j3 --target user_actions_bench
) >&2
bench="$root/build/release/bench/user_actions_bench"

peer_dir="${VARNIX_QT_PEER:-}"
if [ -z "$peer_dir" ]; then
  for candidate in "$root/../shared/peers/qt" "$root/../../shared/peers/qt"; do
    if [ -f "$candidate/qt_grid_peer.cpp" ]; then peer_dir="$(cd "$candidate" && pwd)"; break; fi
  done
fi

qt_results=()
qt_built=false
if [ -n "$peer_dir" ] && [ -f "$peer_dir/CMakeLists.txt" ] &&
   cmake -S "$peer_dir" -B build/peer-qt -DCMAKE_BUILD_TYPE=Release >build/peer-qt.log 2>&1 &&
   cmake --build build/peer-qt -j3 >>build/peer-qt.log 2>&1; then
  qt_built=true
  results="$root/build/peer-qt/results-users.txt"
  echo "running the Qt peer (sections $qt_sections) into $results" >&2
  # One repetition per figure past a second's budget: the slow ones run once.
  QT_QPA_PLATFORM=offscreen "${pin[@]}" build/peer-qt/qt_grid_peer --rows 1000000 --reps 3 --budget-s 1 \
    --sections "$qt_sections" >"$results"
  qt_results=(--qt-results "$results")
else
  echo "Qt 5 or the peer's sources are missing (see build/peer-qt.log): the Qt column shows recorded figures" >&2
fi

# The first-paint row: each side's first paint of a fresh process. Ours: a process that opens the
# records and shows its grids (user_actions_bench --first-paint-process). Qt's: the peer's first
# setModel frame of the million-row view in a process of its own (its paint section, one
# repetition), the peer stopped once it printed that figure.
first_paint_args=()
if [ "$first_paint_runs" -gt 0 ]; then
  ours=() qts=()
  for ((run = 0; run < first_paint_runs; ++run)); do
    ours+=("$("${pin[@]}" "$bench" --first-paint-process | awk '/^first_paint_cpu_ms/ {print $2}')")
    if $qt_built; then
      fifo="$(mktemp -u)"
      mkfifo "$fifo"
      QT_QPA_PLATFORM=offscreen "${pin[@]}" build/peer-qt/qt_grid_peer --rows 1000000 --reps 1 --sections h >"$fifo" &
      peer=$!
      qts+=("$(awk '/^h_view_setmodel_first_frame_n1000000 / {sub("cpu=", "", $3); print $3; exit}' <"$fifo")")
      kill "$peer" 2>/dev/null || true
      wait "$peer" 2>/dev/null || true
      rm -f "$fifo"
    fi
  done
  join() { local IFS=,; echo "$*"; }
  echo "first paints, ours: $(join "${ours[@]}"); Qt: $(join "${qts[@]}")" >&2
  first_paint_args=(--first-paints "$(join "${ours[@]}")")
  if [ ${#qts[@]} -gt 0 ]; then first_paint_args+=(--qt-first-paints "$(join "${qts[@]}")"); fi
fi

"${pin[@]}" "$bench" "${qt_results[@]}" "${first_paint_args[@]}" "${bench_args[@]}"

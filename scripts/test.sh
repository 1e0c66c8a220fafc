#!/usr/bin/env bash
# The test command: installs what is missing, builds with the sanitizers on and runs every test.
# Each phase prints how long it took, so every run shows the budget (CI allows 90 minutes).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
started=$SECONDS
phase_start=$SECONDS
phase() {
  local name=$1
  shift
  phase_start=$SECONDS
  "$@"
  printf 'test.sh: %-9s %4d s\n' "$name" $((SECONDS - phase_start))
}

phase set-up scripts/setup.sh
phase configure cmake --preset ci
phase build cmake --build --preset ci
phase tests ctest --preset ci -j "$jobs"
printf 'test.sh: %-9s %4d s on %d cores\n' total $((SECONDS - started)) "$jobs"

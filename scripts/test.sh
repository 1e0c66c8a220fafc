#!/usr/bin/env bash
# The test command: installs what is missing, builds with the sanitizers on and runs every test.
# Each phase prints how long it took and the CPU time it used, so every run shows the budget
# (CI allows 90 minutes on two cores).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
started=$SECONDS
phase() {
  local name=$1
  shift
  local TIMEFORMAT
  TIMEFORMAT=$(printf 'test.sh: %-9s %%0R s (CPU: %%0U s user, %%0S s system)' "$name")
  time "$@"
}

phase set-up scripts/setup.sh
phase configure cmake --preset ci
phase build cmake --build --preset ci -j "$jobs"
# A failed test still gets the total line and the list of what failed; the exit code says it.
status=0
phase tests ctest --preset ci -j "$jobs" || status=$?
printf 'test.sh: %-9s %4d s on %d cores\n' total $((SECONDS - started)) "$jobs"
if [ "$status" -ne 0 ]; then
  failed_list=build/ci/Testing/Temporary/LastTestsFailed.log
  echo "test.sh: tests failed (ctest exit code $status):"
  if [ -s "$failed_list" ]; then sed 's/^[0-9]*:/  /' "$failed_list"; fi
fi
exit "$status"

#!/usr/bin/env bash
# Runs the pack's showcase: installs what is missing, builds varnix-demo with the showcase preset
# (optimised as the release preset is, compiled in unity batches, without the tests and the
# benchmarks, so that a fresh clone opens the window within minutes) and starts it with the given
# arguments (see varnix-demo --help). With a display it opens the window; without one it writes
# one PNG per page and style into out/ at the repository's root and prints their paths.
# Everything but the demo's own output goes to standard error.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

(
  cd "$root"
  scripts/setup.sh
  cmake --preset showcase
  cmake --build --preset showcase --target varnix-demo
) >&2

demo="$root/build/showcase/demo/showcase/varnix-demo"
args=("$@")
headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then headless=1; fi
if [ -n "${VARNIX_HEADLESS:-}" ] && [ "${VARNIX_HEADLESS}" != "0" ]; then headless=1; fi
chosen_output=0
for arg in "$@"; do
  case "$arg" in
    --headless) headless=1 ;;
    --out | --screenshot) chosen_output=1 ;;
  esac
done
# Pages go to the repository's out/ unless the caller chose a place.
if [ "$headless" -eq 1 ] && [ "$chosen_output" -eq 0 ]; then
  args+=(--out "$root/out")
fi
exec "$demo" "${args[@]}"

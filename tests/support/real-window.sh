# shellcheck shell=bash
# Sourced by the real-window checks: a script runs again as itself on a private X server
# (xvfb-run), with --inside after its arguments, and works the program's window from there.

# Before the run inside: exit 77 (skipped) without Xvfb, telling what is then not tested; else the
# work folder made, the program on X rather than Wayland or headless, its files in the work folder.
#   real_window_setup WORK WHAT
real_window_setup() {
  if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
    echo "xvfb-run or Xvfb is not installed: $2 is not tested"
    exit 77
  fi
  mkdir -p "$1"
  unset WAYLAND_DISPLAY VARNIX_HEADLESS
  export SDL_VIDEODRIVER=x11 XDG_DATA_HOME="$1/data" XDG_CONFIG_HOME="$1/config"
}

# Runs the calling script again inside, then exits with its code: 1 if it ran past SECONDS, told
# as WHO did not end in time.
#   real_window_run SECONDS WHO SCRIPT-ARGUMENTS...
real_window_run() {
  local seconds="$1" who="$2" code
  shift 2
  timeout "$seconds" xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@" --inside
  code=$?
  if [ "$code" -eq 124 ]; then echo "$who did not end in time"; exit 1; fi
  exit "$code"
}

# Inside: the close box, by x-drive DRIVE; the program PID must end by itself within 10 s, with 0
# and no sanitizer's report in ERRORS. Otherwise each fault is told (after TOLD), ERRORS is shown
# and the function fails.
#   real_window_close DRIVE PID ERRORS TOLD
real_window_close() {
  local drive="$1" pid="$2" errors="$3" told="$4" code ended=0
  "$drive" "$pid" close
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "  ${told}the program is still running"
    kill -KILL "$pid"
    ended=1
  fi
  wait "$pid"
  code=$?
  if [ "$code" -ne 0 ] || grep -q "Sanitizer\|runtime error" "$errors"; then
    echo "  ${told}exit code $code"
    cat "$errors" >&2
    ended=1
  fi
  return "$ended"
}

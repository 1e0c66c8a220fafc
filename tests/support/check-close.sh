#!/usr/bin/env bash
# Opens a program in a real window on a private X server (xvfb-run) and ends it each way its
# window can be closed: the close box (as a window manager sends it), SIGTERM and SIGINT. Each
# run must end with exit code 0 and no sanitizer report. Exit 77 (skipped) without Xvfb.
#   check-close.sh CLOSE-WINDOW PROGRAM [ARGUMENTS...]
set -u
closer="$1"
shift
if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "xvfb-run or Xvfb is not installed: closing a real window is not tested"
  exit 77
fi
unset WAYLAND_DISPLAY VARNIX_HEADLESS
export SDL_VIDEODRIVER=x11
failed=0
for way in close-box SIGTERM SIGINT; do
  errors="$(mktemp)"
  # The program and the closer share one display; the inner shell reports the program's exit code.
  # Job control on: a job started in the background of a script would otherwise ignore SIGINT.
  timeout 150 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c '
    set -m
    closer="$1" way="$2"; shift 2
    "$@" &
    pid=$!
    if [ "$way" = close-box ]; then
      "$closer" "$pid" || kill -KILL "$pid"
    else
      "$closer" "$pid" wait && kill -s "$way" "$pid" || kill -KILL "$pid"
    fi
    wait "$pid"
  ' check-close "$closer" "$way" "$@" 2>"$errors"
  code=$?
  if [ "$code" -ne 0 ] || grep -q "Sanitizer\|runtime error" "$errors"; then
    echo "closed by $way: exit code $code"
    cat "$errors"
    failed=1
  else
    echo "closed by $way: ended cleanly"
  fi
  rm -f "$errors"
done
exit "$failed"

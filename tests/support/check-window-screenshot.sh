#!/usr/bin/env bash
# Opens a program in a real window on a private X server (xvfb-run), lets it save its first frame
# (--screenshot FILE) and checks the picture. Exit 77 (skipped) when xvfb-run or Xvfb is not
# installed.
#   check-window-screenshot.sh PNGCHECK FILE PROGRAM [ARGUMENT...]
set -u
check="$1" file="$2" program="$3"
shift 3
if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "xvfb-run or Xvfb is not installed: the real window is not tested"
  exit 77
fi
mkdir -p "$(dirname "$file")"
rm -f "$file"
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT
# A display of its own, whatever display the caller has; SDL on X11 through it.
unset WAYLAND_DISPLAY VARNIX_HEADLESS
export SDL_VIDEODRIVER=x11
timeout 120 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$program" "$@" --screenshot "$file" 2>"$errors"
code=$?
cat "$errors" >&2
if [ "$code" -ne 0 ]; then
  echo "$(basename "$program") --screenshot exited with $code"
  exit 1
fi
if grep -q "cannot be opened" "$errors"; then
  echo "no real window was opened"
  exit 1
fi
[ -s "$file" ] || { echo "$file is missing or empty"; exit 1; }
"$check" "$file"

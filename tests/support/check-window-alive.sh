#!/usr/bin/env bash
# The showcase's window stays alive while a long action holds its loop: a real window on a private
# X server (xvfb-run), worked by real X input (x-drive). On a table of many orders that the run
# makes, the tool menu's Refresh reads every order again; the busy cursor must show within 0.15 s
# of the click, what a window of x-drive's uncovers meanwhile must be repainted while the work
# still runs, and the cursor must come back once it has ended, with the orders and the footer on
# the screen. Exit 77 (skipped) without Xvfb.
#   check-window-alive.sh X-DRIVE DEMO WORK-FOLDER [ORDERS]
# ORDERS (default 200000) must make the Refresh last about half a second or more: more for a
# release build (1000000).
set -u
# shellcheck source=real-window.sh
. "$(dirname "$0")/real-window.sh"
drive="$1" demo="$2" work="$3" orders="${4:-200000}"

if [ "${5:-}" != --inside ]; then
  real_window_setup "$work" "the real window's liveness"
  # The X server's own cursors rather than a theme's animated ones: the watch has one picture.
  export XCURSOR_PATH="$work/no-cursor-themes"
  # A layout of an earlier run would change what the grid shows first; the table is kept.
  rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"/varnix/*.ini 2>/dev/null
  real_window_run 600 "the check" "$drive" "$demo" "$work" "$orders"
fi

state="$work/alive-state.txt"
errors="$work/alive-errors.txt"
rm -f "$state" "$errors"
failed=0

value() { sed -n "s/^$1=//p" "$state" 2>/dev/null | head -n 1; }
# Waits (up to seconds, 10 by default) until the dump shows name=wanted.
expect() {
  local name="$1" wanted="$2" tries=$((${3:-10} * 20))
  for _ in $(seq "$tries"); do
    [ "$(value "$name")" = "$wanted" ] && return 0
    sleep 0.05
  done
  echo "  $name is '$(value "$name")', expected '$wanted'"
  failed=1
  return 1
}

VARNIX_DEMO_STATE="$state" "$demo" --rows "$orders" 2>"$errors" &
pid=$!
# The first run makes the table before the window shows.
shown=0
for _ in 1 2 3 4 5; do
  if "$drive" "$pid" wait 2>/dev/null; then shown=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
done
if [ "$shown" -ne 1 ]; then echo "no window"; kill -KILL "$pid" 2>/dev/null; cat "$errors"; exit 1; fi
expect footer "$orders orders" 120

echo "the tool menu's Refresh over $orders orders"
read -r x y <<<"$(value at.toolbutton | tr , ' ')"
"$drive" "$pid" click "$x" "$y"
expect toolmenu open
read -r x y <<<"$(value at.toolmenu.refresh | tr , ' ')"
if [ -z "$x" ]; then
  echo "  no Refresh in the tool menu"
  failed=1
else
  alive="$("$drive" "$pid" alive "$x" "$y" 60)"
  echo "$alive" | sed 's/^/  /'
  [ "$alive" = "$(printf 'busy\nrepainted\nback')" ] || { echo "  expected busy, repainted, back"; failed=1; }
fi
expect dataset browse
expect records "$orders"
expect footer "$orders orders"
expect cursor crDefault
expect errors 0

real_window_close "$drive" "$pid" "$errors" "" || failed=1
[ "$failed" -eq 0 ] && echo "the window stayed alive" || exit 1

#!/usr/bin/env bash
# The showcase's start and its tool menu's Open and Refresh timed in a real window on a private X
# server (xvfb-run), worked by real X input (x-drive), over the sample database of 1,000,000 orders
# (the user's own file, see bench/README.md; the layout the run writes stays in the work folder).
# Build the release preset first (targets varnix-demo and x-drive). Prints, per run and action,
# the wall milliseconds:
#   start    from the program's launch to the first state dump with the footer's count
#   open     from the click on the tool menu's Open (after its Close) to the cursor back from the
#            watch, and to the first dump with the footer's count
#   refresh  the same for the tool menu's Refresh
# The showcase writes its state dump (VARNIX_DEMO_STATE) every 40 ms and the dump is read every
# 10 ms: the "to the footer" figures are up to about 50 ms late. The cursor comes back from the
# watch when the work has ended and the frame with the rows and footer is the next one painted.
#   bench/showcase-window-times.sh X-DRIVE DEMO WORK-FOLDER [RUNS]
set -u
drive="$1" demo="$2" work="$3" runs="${4:-3}"
orders=1000000

if [ "${5:-}" != --inside ]; then
  if ! command -v xvfb-run >/dev/null; then echo "xvfb-run is not installed" >&2; exit 77; fi
  database="${VARNIX_SAMPLE_DB:-${XDG_DATA_HOME:-$HOME/.local/share}/varnix/varnix-sample-$orders.db}"
  [ -f "$database" ] || { echo "no sample database at $database (run varnix-demo --rows $orders once)" >&2; exit 1; }
  mkdir -p "$work/data/varnix"
  ln -sf "$(readlink -f "$database")" "$work/data/varnix/varnix-sample-$orders.db"
  unset WAYLAND_DISPLAY VARNIX_HEADLESS
  export SDL_VIDEODRIVER=x11 XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
  export XCURSOR_PATH="$work/no-cursor-themes"
  exec timeout 900 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$drive" "$demo" "$work" "$runs" --inside
fi

state="$work/times-state.txt"
now_ms() { date +%s%3N; }
value() { sed -n "s/^$1=//p" "$state" 2>/dev/null | head -n 1; }
# Waits (up to a minute) for the dump to show name=wanted; prints the time it did.
wait_for() {
  for _ in $(seq 6000); do
    [ "$(value "$1")" = "$2" ] && { now_ms; return 0; }
    sleep 0.01
  done
  echo "timeout waiting for $1=$2" >&2
  return 1
}
# Clicks the tool menu's item (after opening the menu by its button) and times the work.
menu_action() {
  local item="$1" x y start back shown
  read -r x y <<<"$(value at.toolbutton | tr , ' ')"
  "$drive" "$pid" click "$x" "$y"
  wait_for toolmenu open >/dev/null
  read -r x y <<<"$(value "at.toolmenu.$item" | tr , ' ')"
  rm -f "$state"
  start=$(now_ms)
  "$drive" "$pid" busy "$x" "$y" 60 >/dev/null
  back=$(now_ms)
  shown=$(wait_for footer "$orders orders") || return 1
  # x-drive moves the pointer and waits 30 ms before its click.
  echo "$((back - start - 30)) $((shown - start - 30))"
}

for run in $(seq "$runs"); do
  rm -f "$state" "$work"/data/varnix/*.ini
  start=$(now_ms)
  VARNIX_DEMO_STATE="$state" "$demo" --rows "$orders" 2>"$work/times-errors.txt" &
  pid=$!
  shown=$(wait_for footer "$orders orders") || { kill "$pid"; exit 1; }
  "$drive" "$pid" wait
  wait_for dataset browse >/dev/null
  echo "run $run: start to the footer $((shown - start)) ms"
  read -r x y <<<"$(value at.toolbutton | tr , ' ')"
  "$drive" "$pid" click "$x" "$y"
  wait_for toolmenu open >/dev/null
  read -r x y <<<"$(value at.toolmenu.close | tr , ' ')"
  "$drive" "$pid" click "$x" "$y"
  wait_for dataset inactive >/dev/null
  read -r back footer <<<"$(menu_action open)"
  echo "run $run: tool menu Open: cursor back $back ms, footer in the dump $footer ms"
  sleep 0.5
  read -r back footer <<<"$(menu_action refresh)"
  echo "run $run: tool menu Refresh: cursor back $back ms, footer in the dump $footer ms"
  "$drive" "$pid" close
  wait "$pid"
done

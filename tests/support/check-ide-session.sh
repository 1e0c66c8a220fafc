#!/usr/bin/env bash
# A short design session with the host in a real window on a private X server (xvfb-run),
# worked by real X input (x-drive, the X test extension), over a form with a grid: a drag of the
# grid's corner handle in ten steps let go outside the grid, Ctrl+S, Ctrl+Z and Ctrl+Y from the
# designed form, a drag let go after a pause, Ctrl+Z from the inspector, a value chosen from the
# inspector's list by keys, and Alt+F4 there, which ends the host. After each step the saved form
# file must show what the step did. Then, in a host of its own, the String List Editor closed by
# Escape and by its close box, and data components copied into a new form and saved. Every step runs; the failed ones
# are listed at the end. Exit 77 (skipped) without Xvfb or x-drive.
#   check-ide-session.sh X-DRIVE IDE PACKAGE WORK-FOLDER
set -u
# shellcheck source=real-window.sh
. "$(dirname "$0")/real-window.sh"
drive="$1" ide="$2" package="$3" work="$4"

if [ "${5:-}" != --inside ]; then
  if [ ! -x "$drive" ]; then
    echo "x-drive is missing: the host's real window is not tested"
    exit 77
  fi
  real_window_setup "$work" "the host's real window"
  # The design windows' places of an earlier run would change where things stand.
  rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  real_window_run 240 "the session" "$drive" "$ide" "$package" "$work"
fi

form="$work/form.dfm"
errors="$work/errors.txt"
cat >"$form" <<'FORM'
object GridForm: TGridForm
  Left = 0
  Top = 0
  Width = 480
  Height = 360
  Caption = 'Orders'
  object Grid: TVnDBGrid
    Left = 16
    Top = 16
    Width = 300
    Height = 200
    TabOrder = 0
  end
end
FORM
failed=()
step="start"

# The grid's size in the saved file, as "WIDTHxHEIGHT".
size() {
  sed -n '/object Grid/,/end/p' "$form" | tr -d ' \r' |
    awk -F= '$1=="Width"{w=$2} $1=="Height"{h=$2} END{print w "x" h}'
}
# Saves with Ctrl+S and waits until the reader ($1) finds what is wanted ($3) in the file; a failure
# of the step otherwise, told as "$2 <what the file holds>".
saved_shows() {
  local reader="$1" told="$2" wanted="$3"
  "$drive" "$pid" key Control_L s
  for _ in $(seq 40); do
    [ "$("$reader")" = "$wanted" ] && return 0
    sleep 0.1
  done
  echo "  [$step] $told $("$reader") in the saved file, expected $wanted"
  failed+=("$step")
}
expect_saved() { saved_shows size "the grid is" "$1"; }

# Alt+F4 to the host, which must end within 5 s, with 0 and no sanitizer's report; a failure of
# the step otherwise, or of the end ($2) for the host named $1.
end_host() {
  local host="$1" end="$2" code
  "$drive" "$pid" key Alt_L F4
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "  [$step] the host is still open"
    failed+=("$step")
    kill "$pid"
  fi
  wait "$pid"
  code=$?
  if [ "$code" -ne 0 ] || grep -q "Sanitizer\|runtime error" "$errors"; then
    echo "$host ended with $code"
    cat "$errors"
    failed+=("$end")
  fi
}

"$ide" --package "$package" "$form" 2>"$errors" &
pid=$!
"$drive" "$pid" wait || { echo "the host shows no window"; cat "$errors"; kill "$pid"; exit 1; }
sleep 1

# The host stands at 0,0: the designed form's client area begins near 284,161, the grid's
# bottom right corner (its handle, once chosen) at 600,377. Handles snap to the form's grid of 8.
step="choose the grid"
"$drive" "$pid" click 400 300
sleep 0.3
step="drag the corner handle in ten steps, let go outside the grid"
"$drive" "$pid" drag 600 377 660 417 10
expect_saved 360x240
step="Ctrl+Z in the designed form"
"$drive" "$pid" key Control_L z
expect_saved 300x200
step="Ctrl+Y in the designed form"
"$drive" "$pid" key Control_L y
expect_saved 360x240
step="drag the handle back and let go after a pause"
"$drive" "$pid" drag 660 417 620 397 10 0.5
expect_saved 320x224
step="Ctrl+Z in the inspector"
"$drive" "$pid" click 130 400
sleep 0.3
"$drive" "$pid" key Control_L z
expect_saved 360x240
# The grid's Cursor row (the inspector's rows are 18 pixels high from 140): Alt+Down opens its
# list, the start of a value typed chooses it there, Enter sets it.
step="the grid's cursor chosen from the inspector's list by keys"
# The grid's Cursor in the saved file.
cursor() { sed -n '/object Grid/,/end/p' "$form" | tr -d ' \r' | awk -F= '$1=="Cursor"{c=$2} END{print c}'; }
"$drive" "$pid" click 50 329
sleep 0.3
"$drive" "$pid" key Alt_L Down
"$drive" "$pid" type crha
"$drive" "$pid" key Return
saved_shows cursor "the grid's cursor is" crHandPoint

# ---- A caption move ----
# The form's file place is 0,0; the surface shows it beside the tools, its caption near y 150.
# Dragged by its caption, the file gets its place plus the move; dragged over the tools, it stops
# at the surface's edge, 16 pixels above and left of where the host first put it; dragged back,
# it follows the mouse again. Each save is waited for until the file shows the place.
# The form's Left and Top in the saved file, as "LEFT,TOP".
place() {
  tr -d ' \r' <"$form" | awk -F= '/^object/{n++} n==1&&$1=="Left"{l=$2} n==1&&$1=="Top"{t=$2} END{print l "," t}'
}
expect_place() { saved_shows place "the form is at" "$1"; }
step="drag the form by its caption by 60,30"
"$drive" "$pid" drag 400 150 460 180 10
expect_place 60,30
step="drag the form by its caption over the tools"
"$drive" "$pid" drag 460 180 100 20 10
expect_place -16,-16
step="drag it back"
"$drive" "$pid" drag 340 135 380 155 10
expect_place 24,4
# The inspector has the keys again for the step below.
"$drive" "$pid" click 130 400

step="Alt+F4 in the inspector"
end_host "the host" end

# ---- Copy and paste of data components, in a host of its own ----
# A form with a grid over an open query (Active = True, its connection, its data source): the four
# chosen by a band, Ctrl+C, Ctrl+N, a click on the new form, Ctrl+V, Ctrl+S with the name typed in
# the save dialog. The saved file links the pasted components to each other and holds none of the
# query's own fields; the example program shows it. Each step waits for the host's title to show it
# was handled. Needs the example program (VARNIX_GRID_FORM), which makes the
# database.
example="${VARNIX_GRID_FORM:-}"
if [ -x "$example" ]; then
  database="$work/orders.db" data="$work/data.dfm" pasted="$work/pasted.dfm"
  rm -f "$database" "$pasted"
  "$example" --headless --database "$database" >/dev/null
  cat >"$data" <<FORM
object DataForm: TDataForm
  Left = 0
  Top = 0
  Width = 480
  Height = 360
  Caption = 'Data'
  object Grid: TVnDBGrid
    Left = 16
    Top = 72
    Width = 300
    Height = 160
    DataSource = OrdersSource
    TabOrder = 0
  end
  object Connection: TADOConnection
    ConnectionString = 'Data Source=$database'
    Left = 16
    Top = 8
  end
  object Orders: TADOQuery
    Connection = Connection
    SQL.Strings = (
      'SELECT * FROM orders')
    Active = True
    Left = 64
    Top = 8
  end
  object OrdersSource: TDataSource
    DataSet = Orders
    Left = 112
    Top = 8
  end
end
FORM
  # Runs the step's command; a failure of the step when it fails.
  run_step() { "$@" || { echo "  [$step] $* failed"; failed+=("$step"); }; }
  "$ide" --package "$package" "$data" 2>"$errors" &
  pid=$!
  step="open the form over an open query"
  run_step "$drive" "$pid" wait
  run_step "$drive" "$pid" title "Varnix IDE - data.dfm"
  # The query's SQL (its icon at 362,183; the row at 383) in the String List Editor, closed by
  # Escape and then by its close box: the steps below find the host free again.
  step="the String List Editor closed by Escape and by its close box"
  "$drive" "$pid" click 362 183
  sleep 0.3
  "$drive" "$pid" click 50 383
  sleep 0.3
  "$drive" "$pid" click 255 383
  sleep 0.5
  "$drive" "$pid" key Escape
  sleep 0.3
  "$drive" "$pid" click 255 383
  sleep 0.5
  "$drive" "$pid" click 698 179
  sleep 0.3
  # The form's client area begins near 284,161: the band goes from its empty bottom right over the
  # icons and the grid.
  step="choose the grid, the connection, the query and the source by a band; Ctrl+C, Ctrl+N"
  "$drive" "$pid" drag 724 461 290 165 10
  "$drive" "$pid" key Control_L c
  "$drive" "$pid" key Control_L n
  run_step "$drive" "$pid" title "Varnix IDE - Form1"
  step="a click on the new form, Ctrl+V"
  "$drive" "$pid" click 600 450
  "$drive" "$pid" key Control_L v
  run_step "$drive" "$pid" title "Varnix IDE - Form1 *"
  step="Ctrl+S, the file's name typed in the dialog"
  # The dialog is a window of the host's own desktop: the keys go to it in turn, its name box
  # chosen (the name there selected) as it opens.
  "$drive" "$pid" key Control_L s
  "$drive" "$pid" type "$pasted"
  "$drive" "$pid" key Return
  run_step "$drive" "$pid" title "Varnix IDE - pasted.dfm"
  step="the saved file links the pasted components"
  block() { sed -n "/object $1:/,/^  end/p" "$pasted" | tr -d '\r'; }
  if [ ! -f "$pasted" ]; then
    echo "  [$step] no file $pasted"
    failed+=("$step")
  else
    [ "$(grep -c 'object ' "$pasted")" = 5 ] || { echo "  [$step] not the form and four components:"; cat "$pasted"; failed+=("$step"); }
    block Orders | grep -q "Connection = Connection" || { echo "  [$step] the query has no connection"; failed+=("$step"); }
    block Orders | grep -q "Active = True" || { echo "  [$step] the query is not open"; failed+=("$step"); }
    block OrdersSource | grep -q "DataSet = Orders" || { echo "  [$step] the source has no dataset"; failed+=("$step"); }
    block Grid | grep -q "DataSource = OrdersSource" || { echo "  [$step] the grid has no source"; failed+=("$step"); }
    step="the example shows the saved form"
    shown=$("$example" --headless --form "$pasted" --database "$database" 2>&1)
    case "$shown" in
      "Form1: 12 orders in "*) ;;
      *) echo "  [$step] $shown"; failed+=("$step") ;;
    esac
  fi
  step="Alt+F4 ends the host"
  end_host "the host of the paste" "end of the paste"
else
  echo "no example program (VARNIX_GRID_FORM): copy and paste not tried"
fi

if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed steps: ${failed[*]}"
  exit 1
fi
echo "every step did what it should"

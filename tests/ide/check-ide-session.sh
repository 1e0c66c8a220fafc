#!/usr/bin/env bash
# A short design session with the host in a real window on a private X server (xvfb-run),
# worked by real X input (x-drive, the X test extension), over a form with a grid: a drag of the
# grid's corner handle in ten steps let go outside the grid, Ctrl+S, Ctrl+Z and Ctrl+Y from the
# designed form, a drag let go after a pause, Ctrl+Z from the inspector, a value chosen from the
# inspector's list by keys, and Alt+F4 there, which ends the host. After each step the saved form
# file must show what the step did. Then, in a host of its own, the String List Editor closed by
# Escape and by its close box, and data components copied into a new form and saved. Then a page
# control's tab clicked (the page read from the screen) and saved, and one file saved from two
# hosts: the later save asks, answered No and then Yes, and the file read each time; a missing
# file named on the command line opens the host over a new form, and a host over such a form ends
# by SIGTERM while the error's box is up; last, a form larger than the host's surface, scrolled to
# its corner, sized by that corner, saved, and the size undone there. Every step
# waits on a state (the title, the saved file, a point's colour, a box shown or gone) with a
# deadline and checks its own outcome, never one that held before its gesture; the failed ones
# are listed at the end. Exit 77 (skipped) without Xvfb, x-drive or
# x-look.
#   check-ide-session.sh X-DRIVE X-LOOK IDE PACKAGE WORK-FOLDER (each run's folder goes inside it)
set -u
# shellcheck source=../support/real-window.sh
. "$(dirname "$0")/../support/real-window.sh"
drive="$1" look="$2" ide="$3" package="$4" work="$5"
# The form files the headless design journey opens too.
forms="$(dirname "$0")/forms"

if [ "${6:-}" != --inside ]; then
  if [ ! -x "$drive" ] || [ ! -x "$look" ]; then
    echo "x-drive or x-look is missing: the host's real window is not tested"
    exit 77
  fi
  # Each run works in a folder of its own inside the one named: two runs at once share no form
  # file, and the design windows' places of an earlier run change nothing. A passed (or skipped)
  # run leaves nothing; a failed one keeps its files to look at.
  # Named by this script's process, unique among the runs going on (digits only: the session
  # types the folder's name into the save dialog).
  work="$work/run-$$"
  rm -rf "$work"
  trap 'code=$?; if [ "$code" -eq 0 ] || [ "$code" -eq 77 ]; then rm -rf "$work"; else echo "its files: $work"; fi' EXIT
  real_window_setup "$work" "the host's real window"
  real_window_run 420 "the session" "$drive" "$look" "$ide" "$package" "$work"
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
cp "$form" "$work/pristine.dfm"
failed=()
step="start"

# Fails the step unless the host's title becomes exactly $1 within 10 s.
expect_title() {
  "$look" "$pid" title "$1" 10 || { echo "  [$step] the title is not \"$1\""; failed+=("$step"); }
}
# Fails the step unless the host's point $1,$2 shows the colour $3 (RRGGBB) within 10 s.
expect_colour() {
  "$look" "$pid" pixel "$1" "$2" "$3" 10 || { echo "  [$step] the point $1,$2 is not $3"; failed+=("$step"); }
}

# A box of the host's own desktop (a dialog, a message) over the surface: its caption, in the
# active caption's colour, crosses the column x 500 below the designed form's caption, wherever
# the box's size puts it. Fails the step unless the box shows, or is gone, within 10 s.
expect_box() {
  "$look" "$pid" column 500 165 600 99B4D1 10 || { echo "  [$step] no box shows"; failed+=("$step"); }
}
expect_no_box() {
  "$look" "$pid" column 500 165 600 '!99B4D1' 10 || { echo "  [$step] the box is still there"; failed+=("$step"); }
}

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

# Waits up to 5 s for the host to end; one still open fails the step and is sent the signal $1.
# The host's exit code is left in $? for the caller.
await_end() {
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "  [$step] the host is still open"
    failed+=("$step")
    kill -"$1" "$pid"
  fi
  wait "$pid"
}

# Alt+F4 to the host, which must end within 5 s, with 0 and no sanitizer's report; a failure of
# the step otherwise, or of the end ($2) for the host named $1.
end_host() {
  local host="$1" end="$2" code
  "$drive" "$pid" key Alt_L F4
  await_end TERM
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
step="open the form"
expect_title "Varnix IDE - form.dfm"

# The host stands at 0,0: the designed form's client area begins near 284,161, the grid's
# bottom right corner (its handle, once chosen) at 600,377. Handles snap to the form's grid of 8.
step="choose the grid"
"$drive" "$pid" click 400 300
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
"$drive" "$pid" key Control_L z
expect_saved 360x240
# The grid's Cursor row (the inspector's rows are 18 pixels high from 140): Alt+Down opens its
# list, the start of a value typed chooses it there, Enter sets it.
step="the grid's cursor chosen from the inspector's list by keys"
# The grid's Cursor in the saved file.
cursor() { sed -n '/object Grid/,/end/p' "$form" | tr -d ' \r' | awk -F= '$1=="Cursor"{c=$2} END{print c}'; }
"$drive" "$pid" click 50 329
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
  # Escape and then by its close box: the steps below find the host free again. Each time the
  # editor is waited for and its line typed, and it must be gone (its memo, white at 650,300,
  # gives back the form's face) before the next gesture. The form stays unchanged: the title
  # without its "*" once the editor is gone, and the query copied below keeps its SQL.
  step="the String List Editor closed by Escape"
  "$drive" "$pid" click 362 183
  "$drive" "$pid" click 50 383
  "$drive" "$pid" click 255 383
  expect_colour 650 300 FFFFFF
  "$drive" "$pid" type "dropped"
  "$drive" "$pid" key Escape
  expect_colour 650 300 F0F0F0
  expect_no_box
  expect_title "Varnix IDE - data.dfm"
  step="the String List Editor closed by its close box"
  "$drive" "$pid" click 255 383
  expect_colour 650 300 FFFFFF
  "$drive" "$pid" type "dropped"
  "$drive" "$pid" click 698 179
  expect_colour 650 300 F0F0F0
  expect_no_box
  expect_title "Varnix IDE - data.dfm"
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
  # The dialog is a window of the host's own desktop (the host's title stays): it is waited for
  # by its look, its name box white at 512,448 where the new form shows its face below the grid.
  # The keys go to it in turn, its name box chosen (the name there selected) as it opens.
  "$drive" "$pid" key Control_L s
  "$look" "$pid" pixel 512 448 FFFFFF 10 || { echo "  [$step] no save dialog"; failed+=("$step"); }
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
    # What was typed in the String List Editor and not kept there.
    ! block Orders | grep -q "dropped" || { echo "  [$step] the query's SQL took the dropped line:"; block Orders; failed+=("$step"); }
    block OrdersSource | grep -q "DataSet = Orders" || { echo "  [$step] the source has no dataset"; failed+=("$step"); }
    block Grid | grep -q "DataSource = OrdersSource" || { echo "  [$step] the grid has no source"; failed+=("$step"); }
    # The grid fits the new form: it stays where it stood on the copied one.
    { block Grid | grep -q "Left = 16" && block Grid | grep -q "Top = 72"; } ||
      { echo "  [$step] the grid is not at 16,72:"; block Grid; failed+=("$step"); }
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

# ---- A page control's pages, in a host of its own ----
# Two pages with a red and a green shape at the same place: the colour there tells the page the
# surface shows. The page control's tabs begin near 292,169, the shapes' middle at 372,249.
pages="$work/pages.dfm"
cp "$forms/Pages.dfm" "$pages"
form="$pages"
active() { tr -d ' \r' <"$form" | awk -F= '$1=="ActivePage"{a=$2} END{print a}'; }
"$ide" --package "$package" "$pages" 2>"$errors" &
pid=$!
step="open the form with pages"
"$drive" "$pid" wait || failed+=("$step")
expect_title "Varnix IDE - pages.dfm"
expect_colour 372 249 FF0000
step="a click on the second tab shows its page"
"$drive" "$pid" click 360 180
expect_colour 372 249 00FF00
expect_title "Varnix IDE - pages.dfm *"
saved_shows active "the active page is" Second
step="Ctrl+Z shows the first page again"
"$drive" "$pid" key Control_L z
expect_colour 372 249 FF0000
saved_shows active "the active page is" First
step="Alt+F4 ends the host of the pages"
end_host "the host of the pages" "end of the pages"

# ---- One file in two hosts ----
# Both open it; the later host moves the grid by a key and saves, then ends. The earlier one moves
# it the other way and saves: it asks first. Answered No, the file keeps the other host's move;
# answered Yes, it holds this one's.
shared="$work/shared.dfm"
sed 's/Orders/Shared/' "$work/pristine.dfm" >"$shared"
form="$shared"
grid_at() { sed -n '/object Grid/,/end/p' "$form" | tr -d ' \r' | awk -F= '$1=="Left"{l=$2} $1=="Top"{t=$2} END{print l "," t}'; }
# Ctrl+S, whose question is answered by the key $1. The question is waited for, and its answer is
# handled once the question is gone: the title ($2) and the grid's place in the file ($3) are read
# only then.
save_answered() {
  local answer="$1" title="$2" at="$3"
  "$drive" "$pid" key Control_L s
  expect_box
  "$drive" "$pid" key "$answer"
  expect_no_box
  expect_title "$title"
  [ "$(grid_at)" = "$at" ] || { echo "  [$step] the grid is at $(grid_at) in the file, expected $at"; failed+=("$step"); }
}
"$ide" --package "$package" "$shared" 2>"$work/errors-first.txt" &
first=$!
pid=$first
step="the first host opens the file"
"$drive" "$pid" wait || failed+=("$step")
expect_title "Varnix IDE - shared.dfm"
"$ide" --package "$package" "$shared" 2>"$errors" &
pid=$!
step="the second host opens it, moves the grid right and saves"
"$drive" "$pid" wait || failed+=("$step")
expect_title "Varnix IDE - shared.dfm"
"$drive" "$pid" click 400 300
"$drive" "$pid" key Right
saved_shows grid_at "the grid is at" 17,16
step="the second host ends"
end_host "the second host" "end of the second host"
pid=$first
errors="$work/errors-first.txt"
step="the first host moves the grid down; its save asks, answered No"
"$drive" "$pid" wait || failed+=("$step")
"$drive" "$pid" click 400 300
"$drive" "$pid" key Down
expect_title "Varnix IDE - shared.dfm *"
save_answered n "Varnix IDE - shared.dfm *" 17,16
step="saved again, the question answered Yes"
save_answered y "Varnix IDE - shared.dfm" 16,17
step="Alt+F4 ends the first host"
end_host "the first host" "end of the first host"

# ---- A missing file named on the command line ----
# The host opens over a new form with the error in a box; Return closes the box, Alt+F4 the host.
errors="$work/errors.txt"
"$ide" --package "$package" "$work/missing.dfm" 2>"$errors" &
pid=$!
step="a missing file opens the host over a new form"
"$drive" "$pid" wait || { echo "  [$step] no window"; cat "$errors"; failed+=("$step"); }
expect_title "Varnix IDE - Form1"
grep -q "Cannot open $work/missing.dfm" "$errors" || { echo "  [$step] the error is not told"; failed+=("$step"); }
expect_box
step="Return closes the error's box"
"$drive" "$pid" key Return
expect_no_box
expect_title "Varnix IDE - Form1"
step="Alt+F4 ends the host over the new form"
end_host "the host over the new form" "end of the host over the new form"
# Again, ended by SIGTERM while the box is up: the host ends as by its close box, at once.
"$ide" --package "$package" "$work/missing.dfm" 2>"$errors" &
pid=$!
step="SIGTERM while the error's box is up ends the host"
"$drive" "$pid" wait || { echo "  [$step] no window"; cat "$errors"; failed+=("$step"); }
expect_box
kill -TERM "$pid"
await_end KILL
code=$?
if [ "$code" -ne 0 ] || grep -q "Sanitizer\|runtime error" "$errors"; then
  echo "the host ended by SIGTERM ended with $code"
  cat "$errors"
  failed+=("$step")
fi

# ---- A form larger than the surface, sized by its corner on the scrolled surface ----
# A form of the host's own size (1000 x 640) does not fit the surface beside the tools. The wheel
# over the surface scrolls it down and, with Shift, across to the form's bottom right corner: its
# outer edge (dark, 696969) then stands at 962,580. That corner dragged 62,40 inwards sizes the
# form by the drag alone; the saved file tells.
large="$work/large.dfm"
cat >"$large" <<'FORM'
object LargeForm: TForm
  Left = 0
  Top = 0
  Width = 1000
  Height = 640
  Caption = 'Large'
end
FORM
form="$large"
# The designed form's size in the saved file, as "WIDTHxHEIGHT".
form_size() {
  tr -d ' \r' <"$form" | awk -F= '/^object/{n++} n==1&&$1=="Width"{w=$2} n==1&&$1=="Height"{h=$2} END{print w "x" h}'
}
"$ide" --package "$package" "$large" 2>"$errors" &
pid=$!
step="open a form larger than the surface"
"$drive" "$pid" wait || { echo "  [$step] no window"; cat "$errors"; failed+=("$step"); }
expect_title "Varnix IDE - large.dfm"
step="the wheel scrolls the surface down and across to the form's corner"
"$drive" "$pid" wheel 630 370 -10
"$drive" "$pid" wheel 630 370 -10 Shift_L
expect_colour 962 580 696969
step="the corner dragged inwards on the scrolled surface sizes the form by the drag"
"$drive" "$pid" drag 960 578 898 538 6
saved_shows form_size "the form is" 938x600
# Undone, the surface shows the form where its bars stand (its face, not the empty surface, in the
# middle), and scrolled to their ends they reach the form's corner again.
step="Ctrl+Z on the scrolled surface shows the form, and the bars reach its corner"
"$drive" "$pid" key Control_L z
expect_colour 630 370 F0F0F0
"$drive" "$pid" wheel 630 370 -10
"$drive" "$pid" wheel 630 370 -10 Shift_L
expect_colour 962 580 696969
saved_shows form_size "the form is" 1000x640
step="Alt+F4 ends the host of the large form"
end_host "the host of the large form" "end of the large form"

if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed steps: ${failed[*]}"
  exit 1
fi
echo "every step did what it should"

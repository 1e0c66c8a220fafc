#!/usr/bin/env bash
# A user's short session with the showcase in a real window on a private X server (xvfb-run),
# worked by real X input (x-drive, the X test extension): the navigator's ends, a tick in the
# customer's filter list, a period chosen in the filter form's period list by clicks and another
# by keys, the period list's groups opened and closed by +, -, keypad + and keypad -, a new order's
# customer chosen by typing its name into the open list, Ctrl+Delete in
# that list (which deletes no customer), a cell editor's text, Alt+D, an error box answered, a
# short sort that leaves the arrow when done, a new order refused for its date, completed in the
# record form and posted (its cells and the file alike, no editor left open, the discount's
# default read back), a category renamed on the trees page that the close
# box asks for there, keys typed while the search text filters the rows, and the close box;
# then a second start with the layout the first stored, whose tool menu closes and opens the
# orders. Each input is followed by a wait until the program has taken it (the dump's count of handled clicks and key releases), and after each step the
# showcase's own state dump (VARNIX_DEMO_STATE) must show what the step did, and no error box the
# step did not ask for. The footer is read from the first dump after the input was taken: the
# frame that ends the work must hold it.
# Every step runs; the failed ones are listed at the end. Exit 77 (skipped) without Xvfb.
#   check-showcase-session.sh X-DRIVE DEMO WORK-FOLDER
set -u
# shellcheck source=real-window.sh
. "$(dirname "$0")/real-window.sh"
drive="$1" demo="$2" work="$3"
orders=5000  # a sort of them still takes a moment under the sanitizers

if [ "${4:-}" != --inside ]; then
  real_window_setup "$work" "the real window's session"
  # The X server's own cursors rather than a theme's animated ones: the watch has one picture.
  export XCURSOR_PATH="$work/no-cursor-themes"
  # The layout of an earlier run would change what the grid shows first.
  rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"/varnix/*.ini "$XDG_DATA_HOME"/varnix/*.layout 2>/dev/null
  # Orders an earlier run added (a failed one may not have taken them away) would change the counts.
  database="$XDG_DATA_HOME/varnix/varnix-sample-$orders.db"
  [ -f "$database" ] && sqlite3 "$database" "DELETE FROM orders WHERE id > $orders"
  real_window_run 330 "the session" "$drive" "$demo" "$work"
fi
database="$XDG_DATA_HOME/varnix/varnix-sample-$orders.db"
stored() { sqlite3 "$database" "$1" 2>&1; }

state="$work/state.txt"
errors="$work/errors.txt"
rm -f "$state" "$errors"
failed=()
step="start"

value() { sed -n "s/^$1=//p" "$state" 2>/dev/null | head -n 1; }
# Until 4 s from now (what a step waits for at most), in milliseconds.
deadline() { echo $((${EPOCHREALTIME/./} / 1000 + 4000)); }
waiting() { [ $((${EPOCHREALTIME/./} / 1000)) -lt "$1" ]; }
# Waits until the dump shows name=wanted; a failure of the step otherwise.
expect() {
  local name="$1" wanted="$2" limit
  limit="$(deadline)"
  while waiting "$limit"; do
    [ "$(value "$name")" = "$wanted" ] && return 0
    sleep 0.05
  done
  [ "$(value "$name")" = "$wanted" ] && return 0
  echo "  [$step] $name is '$(value "$name")', expected '$wanted'"
  failed+=("$step")
  return 1
}
# The same for a value that must differ.
expect_not() {
  local name="$1" unwanted="$2" limit
  limit="$(deadline)"
  while waiting "$limit"; do
    [ "$(value "$name")" != "$unwanted" ] && [ -n "$(value "$name")" ] && return 0
    sleep 0.05
  done
  echo "  [$step] $name stays '$(value "$name")'"
  failed+=("$step")
  return 1
}
# Every dump shows the footer of the rows it shows: read at once after drive (the frame that
# ended the work) and from one dump, never an old footer beside new rows.
footer_of_rows() {
  local dump records footer
  dump="$(cat "$state" 2>/dev/null)"
  records="$(sed -n 's/^records=//p' <<<"$dump" | head -n 1)"
  footer="$(sed -n 's/^footer=//p' <<<"$dump" | head -n 1)"
  [ "$footer" = "$records orders" ] && return 0
  echo "  [$step] the footer is '$footer' beside $records rows"
  failed+=("$step")
  return 1
}
# No error box unless the step asked for one.
no_error_box() {
  expect activeform TShowcaseForm
  expect errors "${1:-0}"
}
begin() {
  step="$1"
  echo "${SECONDS}s: $step"
}
at() { value "at.$1" | tr , ' '; }
# Works the window with x-drive, then waits until the program has taken the input: its count of
# handled clicks and key releases grew.
drive() {
  local before limit
  before="$(value input)"
  "$drive" "$pid" "$@" || return 1
  limit="$(deadline)"
  while waiting "$limit"; do
    [ "$(value input)" -gt "${before:-0}" ] 2>/dev/null && return 0
    sleep 0.02
  done
  echo "  [$step] the program did not take: $*"
  failed+=("$step")
  return 1
}
# Waits until the dump has a place to click.
expect_place() { place_is shown "$1"; }
# Waits until the dump has no such place (a row closed away).
expect_gone() { place_is gone "$1"; }
place_is() {
  local wanted="$1" place="$2" limit
  limit="$(deadline)"
  while waiting "$limit"; do
    if [ -n "$(at "$place")" ]; then [ "$wanted" = shown ] && return 0; else [ "$wanted" = gone ] && return 0; fi
    sleep 0.05
  done
  echo "  [$step] the place $place is not $wanted in the dump"
  failed+=("$step")
  return 1
}
click() {
  local place
  expect_place "$1" || return 1
  place="$(at "$1")"
  # shellcheck disable=SC2086
  drive click $place ${2:-}
}
key() { drive key "$@"; }
type_text() { drive type "$1"; }

VARNIX_DEMO_STATE="$state" "$demo" --rows "$orders" 2>"$errors" &
pid=$!

begin "the window opens on the first order"
"$drive" "$pid" wait || { echo "no window"; kill -KILL "$pid"; cat "$errors"; exit 1; }
expect dataset browse
expect order 1
expect footer "$orders orders"
no_error_box

begin "the navigator's last button: > and >| greyed, |< and < not"
click nav.last
expect order "$orders"
expect nav.next 0 && expect nav.last 0 && expect nav.first 1 && expect nav.prior 1
no_error_box

begin "the navigator's first button: |< and < greyed, > and >| not"
click nav.first
expect order 1
expect nav.first 0 && expect nav.prior 0 && expect nav.next 1 && expect nav.last 1
no_error_box

begin "a tick in the customer's filter list keeps that customer's orders"
click titlebutton.customer
expect filterlist open
click filterlist.tick0
expect_not customerfilter ""
expect_not records "$orders"
key Return
expect filterlist closed
filtered="$(value records)"
expect footer "$filtered orders"
no_error_box

[ "$(value filterlist)" = open ] && click cell.order_no

begin "the tick taken back shows every order again"
click titlebutton.customer
expect filterlist open
click filterlist.tick0
expect customerfilter ""
key Return
footer_of_rows
expect filterlist closed
expect records "$orders"
expect footer "$orders orders"
no_error_box

# A list left open by a failed step is closed by a click on the grid, so that the next steps run.
[ "$(value filterlist)" = open ] && click cell.order_no

# The sample's orders lie in 2019 to 2023: this decade holds most of them, not all.
begin "the period list: Decade clicked open, This decade clicked, OK filters by it"
click titlebutton.order_date
expect activeform TVnDBGridFilterForm
click filterform.periodbutton
expect periodlist open
click period.decade
expect periodlist open
click period.thisdecade
expect periodlist closed
expect filterform.period "This decade"
click filterform.ok
footer_of_rows
expect activeform TShowcaseForm
expect_not datefilter ""
expect_not records "$orders"
expect_not records 0
expect footer "$(value records) orders"
no_error_box

begin "the period list again: a click opens Week; \"Select period\" typed, Enter, OK: every order again"
click titlebutton.order_date
expect activeform TVnDBGridFilterForm
expect filterform.period "This decade"
click filterform.periodbutton
expect periodlist open
click period.week
expect periodlist open
expect_place period.thisweek
type_text "Sel"
key Return
expect periodlist closed
expect filterform.period "Select period"
key Return
expect activeform TShowcaseForm
expect datefilter ""
expect records "$orders"
expect footer "$orders orders"
no_error_box

begin "the period list's groups: +, - and the keypad's + and - open and close Year"
click titlebutton.order_date
expect activeform TVnDBGridFilterForm
click filterform.periodbutton
expect periodlist open
type_text "Y"
expect_place period.year
for keys in "plus minus" "KP_Add KP_Subtract"; do
  read -r open close <<<"$keys"
  key "$open"
  expect_place period.thisyear
  expect periodlist open
  key "$close"
  expect_gone period.thisyear
  expect periodlist open
done
key Escape
expect periodlist closed
key Escape
expect activeform TShowcaseForm
expect datefilter ""
no_error_box

# A new order (the navigator's +) whose customer, the current order's, is typed into the open
# list of its Name cell and written by Enter.
new_order_of_this_customer() {
  local name
  name="$(value recordform.customer)"
  click nav.insert
  expect dataset insert
  click cell.customer
  [ "$(value editor)" = 1 ] || key F2
  expect editor 1
  key Alt_L Down
  expect celllist open
  expect celllist.chosen 0
  type_text "$name"
  expect celllist.chosen 1
  key Return
  expect celllist closed
  expect recordform.customer "$name"
}

begin "a new order's customer list: a typed name chooses its row, Enter writes it"
new_order_of_this_customer
expect dataset insert
key Escape
key Escape
expect dataset browse
expect records "$orders"
no_error_box

begin "Ctrl+Delete in the customer's dropped-down list deletes no customer and asks nothing"
click cell.customer
[ "$(value editor)" = 1 ] || key F2
expect editor 1
key Alt_L Down
expect celllist open
key Control_L Delete
expect activeform TShowcaseForm
expect celllist open
key Escape
key Escape
expect editor 0
expect dataset browse
no_error_box

begin "the amount's editor shows what is typed"
click cell.amount
key F2
expect editor 1
key Control_L a
type_text "1234.5"
expect editortext "1234.5"
key Escape
key Escape
expect editor 0
expect dataset browse
no_error_box

begin "Alt+D goes to the record form's date and types nothing"
click cell.order_date
key Alt_L d
expect focus recordform.date
expect editor 0
expect dataset browse
no_error_box
click cell.customer
expect focus grid

begin "a refused amount: the error box, answered with Enter, leaves the text to correct"
click cell.amount
key F2
key Control_L a
type_text "1.2.3"
key Return
expect_not activeform TShowcaseForm
expect errors 1
case "$(value lasterror)" in
  *"'1.2.3' is not a valid floating point value"*) ;;
  *) echo "  [$step] the box says '$(value lasterror)'"; failed+=("$step") ;;
esac
key Return  # OK
expect activeform TShowcaseForm
expect editor 1
expect editortext "1.2.3"
key Escape
key Escape
expect editor 0
expect dataset browse
no_error_box 1

# A sort of these orders is short: the busy cursor may show for it or not (no flash is asked of
# work under the busy watch's delay), but never late and never after the result
# (demo_window_alive reads it through a long wait).
begin "a sort by the customer's name leaves the arrow when it is done"
read -r x y <<<"$(at title.customer)"
busy="$("$drive" "$pid" busy "$x" "$y" 5)"
expect sort customer
expect cursor crDefault
case "$busy" in
  "$(printf 'busy\nback')" | "$(printf 'idle\nback')") ;;
  *) echo "  [$step] the cursor: $busy"; failed+=("$step") ;;
esac
no_error_box 1

# The close box: the program ends by itself, well.
end_program() {
  if real_window_close "$drive" "$pid" "$errors" "[$step] "; then
    cat "$errors" >&2  # what it said on the way, warnings too
  else
    failed+=("$step")
  fi
}

begin "a new order refused for its date, completed in the record form, posted by the navigator"
new_order_of_this_customer
key Return
expect_not activeform TShowcaseForm
expect errors 2
case "$(value lasterror)" in
  *"Field 'order_date' must have a value"*) ;;
  *) echo "  [$step] the box says '$(value lasterror)'"; failed+=("$step") ;;
esac
key Return  # OK
expect activeform TShowcaseForm
click recordform.status
key Control_L a
type_text "Open"
click recordform.date
key Control_L a
type_text "3/4/2022"
click recordform.amount
key Control_L a
type_text "12.5"
click nav.post
expect dataset browse
expect editor 0
expect records "$((orders + 1))"
new_order="$(value order)"
expect cell.order_date "3/4/2022"
expect cell.status "Open"
expect cell.amount "12.50"
# The file's default for the discount, read back: unticked, as the file holds it.
expect cell.discounted "0"
stored_order="$(stored "SELECT order_date || ' ' || status || ' ' || amount || ' ' || discounted FROM orders WHERE id = $new_order")"
[ "$stored_order" = "2022-03-04 open 12.5 0" ] || { echo "  [$step] the file holds '$stored_order'"; failed+=("$step"); }
no_error_box 2

begin "a category renamed on the trees page: the close box asks there, Esc goes back to it"
click page.2
expect page 2
click tree.category.2
key F2
key Control_L a
type_text "Renamed"
key Return
expect trees.categories edit
click page.0
expect page 0
"$drive" "$pid" close
expect_not activeform TShowcaseForm
expect page 2
key Escape  # Cancel: back at the rename
expect activeform TShowcaseForm
expect focus TVnDBGrid
expect trees.categories edit
key Escape  # the rename dropped
expect trees.categories browse
click page.0
expect page 0
no_error_box 2

# Keys typed while the search panel filters the rows by its text are handled at once: the filter
# running gives way to them and the text they leave is filtered after them, whether or not the
# first filter ended before they came. The rows end as those of the last text, never as those of
# an earlier one or of none.
begin "keys typed while the rows are filtered by the search text: the last text's rows"
click cell.customer
key Control_L f
expect search open
click search.filterrows
type_text "Harb"
key Return
key End  # the search selects its text: End keeps it to type on
type_text "o"
key Return
expect searchbox "Harbo"
expect searchtext "Harbo"
expect_not records "$((orders + 1))"  # the order added above counts too
key Control_L a
key BackSpace
key Return
expect searchtext ""
expect records "$((orders + 1))"
key Escape
expect search closed
no_error_box 2

begin "the close box ends the program"
end_program
# The new order goes again: the second start counts the sample's orders.
stored "DELETE FROM orders WHERE id > $orders" >/dev/null

# A second start finds the layout the first one stored (its sort by the customer's name); the
# tool menu, opened by the button in the grid's corner, closes the orders and opens them again.
rm -f "$state"
VARNIX_DEMO_STATE="$state" "$demo" --rows "$orders" 2>"$errors" &
pid=$!

begin "a second start shows the stored sort"
"$drive" "$pid" wait || { echo "no window"; kill -KILL "$pid"; cat "$errors"; exit 1; }
expect dataset browse
expect sort customer
expect records "$orders"
no_error_box

begin "the tool menu's Close closes the orders"
click toolbutton
expect toolmenu open
expect toolmenu.close 1
click toolmenu.close
expect toolmenu closed
expect dataset inactive
expect nav.first 0 && expect nav.last 0
expect recordform.customer ""
no_error_box

begin "its Open brings them back: rows, footer, navigator and record form"
click toolbutton
expect toolmenu open
expect toolmenu.open 1
click toolmenu.open
footer_of_rows
expect toolmenu closed
expect dataset browse
expect records "$orders"
expect footer "$orders orders"
expect sort customer
expect nav.next 1 && expect nav.last 1
expect_not recordform.customer ""
expect_not order ""
no_error_box

begin "the close box ends the program again"
end_program

if [ ${#failed[@]} -ne 0 ]; then
  echo "failed steps:"
  printf '  %s\n' "${failed[@]}" | uniq
  echo "the last state:"
  grep -v '^at\.' "$state" | sed 's/^/  /'
  exit 1
fi
echo "every step passed"

// The list box's keyboard and mouse: moving the focus, selecting as the selection mode asks,
// typing to search, dragging over the items with scrolling, and the wheel.
#include <algorithm>

#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/ListPressDrag.h"
#include "platform/ui/Timers.h"

namespace vcl {

namespace {
// Only this timer id is handled in WMTimer; any other id goes on to the inherited handler.
constexpr NativeUInt ListScrollTimerId = 1;
// SetTimer takes milliseconds, so while the pointer stays outside the list, TrackTo runs about
// sixteen times a second and moves one row each time.
constexpr Cardinal ListScrollInterval = 60;
}  // namespace

// ---- Selecting -----------------------------------------------------------------------------------

void TCustomListBox::KeySelect(Integer index, TShiftState shift) {
  // Targets outside the items are ignored, so callers may pass any index; KeyDown clamps its own
  // targets before calling.
  if (index < 0 || index >= Count()) return;
  // Cleared here so that only a change made by this call can fire OnClick at the end.
  FSelectionChanged = false;
  if (!FMultiSelect) {
    SetItemIndex(index);
  } else if (FExtendedSelect) {
    if (shift.Contains(ssShift)) {
      // Shift with no anchor yet ranges from the focused item, or from item 0 when nothing has the
      // focus. Example: anchor 2 and index 5 select items 2 to 5; Ctrl as well keeps the other
      // selected items.
      if (FAnchor < 0) FAnchor = std::max(FCaret, 0);
      SelectRange(FAnchor, index, shift.Contains(ssCtrl));
    } else if (!shift.Contains(ssCtrl)) {
      SelectOnly(index);
      FAnchor = index;
    }
    SetCaretIndex(index);
  } else {
    // Without ExtendedSelect the keys only move the focus; Space toggles the item in KeyDown.
    SetCaretIndex(index);
  }
  ScrollIntoView(index);
  if (FSelectionChanged) SelectionChangedByUser();
}

void TCustomListBox::MouseSelect(Integer index, TShiftState shift, bool dragging) {
  if (index < 0 || index >= Count()) return;
  FSelectionChanged = false;
  if (!FMultiSelect) {
    SetItemIndex(index);
  } else if (FExtendedSelect) {
    if (shift.Contains(ssShift) || dragging) {
      // A drag in extended mode acts as Shift, widening the range from the item the press made the
      // anchor.
      if (FAnchor < 0) FAnchor = index;
      SelectRange(FAnchor, index, shift.Contains(ssCtrl));
    } else if (shift.Contains(ssCtrl)) {
      // Ctrl+click toggles just this item and makes it the anchor for a later Shift+click.
      SetItemSelectedFlag(index, !FItems->Item(index).Selected);
      FAnchor = index;
    } else {
      SelectOnly(index);
      FAnchor = index;
    }
    SetCaretIndex(index);
  } else {
    // Only the press toggles; a drag only moves the focus, so passing over items does not flip
    // each one.
    if (!dragging) SetItemSelectedFlag(index, !FItems->Item(index).Selected);
    SetCaretIndex(index);
  }
  ScrollIntoView(index);
  // A press on an item is a choice even when it was selected already.
  if (FSelectionChanged || (!dragging && !FMultiSelect)) SelectionChangedByUser();
}

bool TCustomListBox::TypeToSearch(Char ch) {
  // Control characters (below 32) are left to other handlers; an empty list takes no key.
  if (!FAutoComplete || ch < 32 || Count() == 0) return false;
  const Integer found = FTypeSearch.Find(FItems, ch, FCaret, FAutoCompleteDelay);
  // An empty shift state selects only the found item, even in an extended multi-selection; the key
  // is taken even when nothing matches.
  if (found >= 0) KeySelect(found, {});
  return true;
}

// ---- Keyboard ------------------------------------------------------------------------------------

void TCustomListBox::WMGetDlgCode(TWMGetDlgCode& message) { message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomListBox::KeyDown(Word& key, TShiftState shift) {
  // The inherited call fires OnKeyDown, which may destroy the control; the token tells whether it
  // still exists.
  auto alive = AliveToken();
  inherited::KeyDown(key, shift);
  if (!*alive || key == 0 || Count() == 0) return;
  const Integer caret = FCaret;
  // A page is the rows shown less one, so that one row stays in sight.
  Integer page = 0;
  // Counts the rows wholly shown from TopIndex. Example: a 100-pixel client with 16-pixel rows
  // fits 6 rows (96 pixels), so a page is 5.
  for (Integer i = FTopIndex, y = 0; i < Count(); ++i) {
    y += RowHeight(i);
    if (y > ClientHeight()) break;
    ++page;
  }
  page = std::max(1, page - 1);
  Integer target;
  switch (key) {
    case VK_UP:
    // With no focused item, both Up and Down go to the first item.
    case VK_LEFT: target = caret < 0 ? 0 : caret - 1; break;
    case VK_DOWN:
    case VK_RIGHT: target = caret < 0 ? 0 : caret + 1; break;
    // From no focus this gives a negative target, and the clamp below turns it into 0.
    case VK_PRIOR: target = caret - page; break;
    case VK_NEXT: target = caret < 0 ? page : caret + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = Count() - 1; break;
    case VK_SPACE: {
      // Space is left unhandled in a single-selection list or when no item has the focus.
      if (!FMultiSelect || caret < 0) return;
      key = 0;
      FSelectionChanged = false;
      if (!FExtendedSelect || shift.Contains(ssCtrl)) {
        SetItemSelectedFlag(caret, !FItems->Item(caret).Selected);
        FAnchor = caret;
      } else if (shift.Contains(ssShift)) {
        // Shift+Space selects from the anchor to the focused item and clears the rest.
        SelectRange(FAnchor < 0 ? caret : FAnchor, caret, false);
      } else {
        SelectOnly(caret);
        FAnchor = caret;
      }
      if (FSelectionChanged) SelectionChangedByUser();
      return;
    }
    default: return;
  }
  key = 0;
  // The clamp keeps Home, End and the page keys inside the items; Count is at least 1 here.
  KeySelect(std::clamp(target, 0, Count() - 1), shift);
}

void TCustomListBox::KeyPress(Char& key) {
  auto alive = AliveToken();
  inherited::KeyPress(key);
  if (!*alive || key == 0) return;
  // Space selects in a multi-selection list (KeyDown); it types nothing there.
  if (key == ' ' && FMultiSelect) {
    key = 0;
    return;
  }
  // Characters that search are consumed so they go no further.
  if (TypeToSearch(key)) key = 0;
}

void TCustomListBox::WMSetFocus(TWMSetFocus& message) {
  Inherited(message);
  if (!HandleAllocated()) return;
  // An empty list repaints all of itself, because Paint draws its focus rectangle in the first
  // row.
  if (Count() == 0) Invalidate();
  else InvalidateItem(FCaret);
  // The frame is invalidated too, so that it is painted again now that the focus has changed.
  RedrawWindow(FHandle, nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
}

void TCustomListBox::WMKillFocus(TWMKillFocus& message) {
  // Tracking ends before the focus goes, so the scroll timer does not outlive the press.
  StopTracking();
  if (HandleAllocated()) {
    if (Count() == 0) Invalidate();
    else InvalidateItem(FCaret);
    RedrawWindow(FHandle, nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
  }
  Inherited(message);
}

// ---- Mouse ---------------------------------------------------------------------------------------

void TCustomListBox::WndProc(TMessage& message) {
  // When the helper takes the message, the normal dispatch is skipped.
  if (!PressSelectsBeforeAutoDrag(this, message)) inherited::WndProc(message);
}

void TCustomListBox::WMLButtonDown(TWMLButtonDown& message) {
  auto alive = AliveToken();
  if (CanFocus() && !Focused() && !ComponentState().Contains(csDesigning)) {
    // Focusing can run OnEnter handlers that free the control.
    SetFocus();
    if (!*alive) return;
  }
  const TShiftState shift = KeysToShiftState(static_cast<Word>(message.Keys()));
  // A press below the last item finds -1: it selects nothing but still starts tracking.
  const Integer index = ItemAtPos(message.Pos(), true);
  const bool autoDrag = DragMode() == dmAutomatic && !ComponentState().Contains(csDesigning);
  // Dragging a selected item of a multi-selection list drags the whole selection.
  if (autoDrag && FMultiSelect && index >= 0 && FItems->Item(index).Selected && !shift.Contains(ssShift) &&
      !shift.Contains(ssCtrl)) {
    SetCaretIndex(index);
    // Returns before the default handling, so no tracking starts and the selection stays whole.
    BeginDrag(false);
    return;
  }
  if (index >= 0) {
    MouseSelect(index, shift, false);
    if (!*alive) return;
  }
  // With automatic dragging, the drag takes over the mouse instead of range tracking.
  FTracking = !autoDrag;
  FTrackShift = shift;
  Inherited(message);
  if (!*alive) return;
  // A Shift or Ctrl press in a multi-selection list edits the selection rather than starting a
  // drag.
  if (autoDrag && !(FMultiSelect && (shift.Contains(ssShift) || shift.Contains(ssCtrl)))) BeginDrag(false);
}

void TCustomListBox::WMLButtonDblClk(TWMLButtonDblClk& message) {
  auto alive = AliveToken();
  Inherited(message);
  // The list's own double click notice: the control style has no click events of its own.
  if (*alive && !ComponentState().Contains(csDesigning)) DblClick();
}

void TCustomListBox::MouseMove(TShiftState shift, Integer x, Integer y) {
  inherited::MouseMove(shift, x, y);
  // Tracking follows only while the mouse is captured; FTrackY keeps the last point for the timer.
  if (!FTracking || !MouseCapture()) return;
  FTrackY = y;
  TrackTo(y, FTrackShift);
  // Outside the items the list scrolls on its own while the button is held.
  if (HandleAllocated()) {
    if (y < 0 || y >= ClientHeight()) SetTimer(FHandle, ListScrollTimerId, ListScrollInterval);
    else KillTimer(FHandle, ListScrollTimerId);
  }
}

void TCustomListBox::TrackTo(Integer y, TShiftState shift) {
  if (Count() == 0) return;
  Integer index;
  if (y < 0) {
    // Above the list, aims at the row just above the top one, so each call scrolls up by one row.
    index = std::max(0, FTopIndex - 1);
  } else if (y >= ClientHeight()) {
    // One past the last row wholly shown.
    index = FTopIndex;
    for (Integer i = FTopIndex, bottom = 0; i < Count(); ++i) {
      bottom += RowHeight(i);
      index = i;
      if (bottom > ClientHeight()) break;
    }
    index = std::min(index + 1, Count() - 1);
  } else {
    index = ItemAtPos(TPoint(0, y), true);
    // A point below the last item tracks to the last item.
    if (index < 0) index = Count() - 1;
  }
  // Returns early when nothing would change, so repeated timer ticks at an edge do not select
  // again.
  if (index == FCaret && FItems->Item(index).Selected) return;
  MouseSelect(index, shift, true);
}

void TCustomListBox::WMTimer(TWMTimer& message) {
  if (message.TimerID() != ListScrollTimerId) {
    Inherited(message);
    return;
  }
  // A tick that arrives after tracking ended stops the timer.
  if (!FTracking) {
    KillTimer(FHandle, ListScrollTimerId);
    return;
  }
  TrackTo(FTrackY, FTrackShift);
}

void TCustomListBox::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft) StopTracking();
  inherited::MouseUp(button, shift, x, y);
}

void TCustomListBox::StopTracking() {
  if (FTracking && HandleAllocated()) KillTimer(FHandle, ListScrollTimerId);
  FTracking = false;
}

// When the system cancels the mouse mode, for example when capture is taken away, tracking ends as
// it does on release.
void TCustomListBox::WMCancelMode(TWMCancelMode& message) {
  StopTracking();
  Inherited(message);
}

bool TCustomListBox::DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) {
  auto alive = AliveToken();
  // Wheel handlers run first; once one takes the wheel, or the control is gone, the list does not
  // scroll.
  if (inherited::DoMouseWheel(shift, wheelDelta, mousePos) || !*alive) return true;
  Integer lines = Mouse ? Mouse->WheelScrollLines() : 3;
  // Page mode scrolls by the rows that show from the last top index, at least 1.
  if (Mouse && Mouse->WheelScrollsPage()) lines = std::max(1, Count() - LastTopIndex());
  // Integer division ignores partial notches. Example: a delta of 240 with 3 lines moves the top
  // up 6 rows; a negative delta scrolls down.
  SetTopIndex(FTopIndex - wheelDelta / WHEEL_DELTA * lines);
  return true;
}

}  // namespace vcl

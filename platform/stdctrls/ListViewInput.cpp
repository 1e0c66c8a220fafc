// The list view's keyboard and mouse: moving the focus as the view lays the items out,
// selecting as the selection mode asks, the column header, the wheel, and dragging items.
#include <algorithm>

#include "platform/rtl/Clock.h"
#include "platform/stdctrls/ListPressDrag.h"
#include "platform/stdctrls/ListView.h"
#include "platform/ui/Cursors.h"

namespace vcl {

// ---- Selecting -----------------------------------------------------------------------------------

void TCustomListView::UserSelect(Integer index, TShiftState shift, bool byMouse) {
  const bool ctrl = shift.Contains(ssCtrl), extend = shift.Contains(ssShift);
  auto alive = AliveToken();
  if (index < 0 || index >= FItems->Count()) {
    // A press on empty space clears the selection, unless it asks to add to it.
    if (byMouse && !ctrl && !extend) ClearSelection();
    return;
  }
  TListViewItem* item = FItems->Item(index);
  if (!FMultiSelect) {
    SelectOnly(item);
    FAnchor = item;
  } else if (extend) {
    if (!FAnchor) FAnchor = FFocused ? FFocused : item;
    SelectRange(FAnchor->Index(), index, ctrl);
  } else if (ctrl) {
    // Ctrl+click toggles; Ctrl with a key moves the focus only.
    if (byMouse) SetItemSelected(item, !item->FSelected, index);
    FAnchor = item;
  } else {
    SelectOnly(item);
    FAnchor = item;
  }
  if (!*alive || item->ListView() != this) return;
  SetFocusedItem(item);
  if (!*alive || item->ListView() != this) return;
  ScrollIntoView(item->Index(), false);
}

// ---- Keyboard ------------------------------------------------------------------------------------

void TCustomListView::WMGetDlgCode(TWMGetDlgCode& message) { message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomListView::KeyDown(Word& key, TShiftState shift) {
  auto alive = AliveToken();
  inherited::KeyDown(key, shift);
  const Integer count = FItems->Count();
  if (!*alive || key == 0 || count == 0) return;
  const TLayout layout = Layout();
  const Integer focused = FFocused ? FFocused->Index() : -1;
  // Down the items or across them, as the view lays them out.
  const Integer vertical = layout.ColumnMajor || FViewStyle == vsReport ? 1 : layout.PerLine;
  const Integer horizontal = layout.ColumnMajor ? layout.PerLine : 1;
  const Integer page = std::max<Integer>(1, layout.VisibleLines - 1) * layout.PerLine;
  Integer target;
  switch (key) {
    case VK_UP: target = focused - vertical; break;
    case VK_DOWN: target = focused + vertical; break;
    case VK_LEFT:
    case VK_RIGHT:
      if (FViewStyle == vsReport) {
        // The report's rows go nowhere sideways: the columns scroll.
        SetScrollX(FScrollX + (key == VK_LEFT ? -1 : 1) * ScaleValue(16));
        key = 0;
        return;
      }
      target = focused + (key == VK_LEFT ? -horizontal : horizontal);
      break;
    case VK_PRIOR: target = focused - page; break;
    case VK_NEXT: target = focused + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_SPACE:
      key = 0;
      if (focused < 0) return;
      if (FMultiSelect && shift.Contains(ssCtrl)) {
        SetItemSelected(FFocused, !FFocused->FSelected, focused);
        FAnchor = FFocused;
      } else {
        UserSelect(focused, shift, false);
      }
      return;
    case VK_F2:
      key = 0;
      if (FFocused) EditItem(FFocused);
      return;
    case 'A':
      if (!shift.Contains(ssCtrl) || !FMultiSelect) return;
      key = 0;
      SelectAll();
      return;
    default: return;
  }
  key = 0;
  // Without a focused item any move goes to the first one.
  if (focused < 0) target = 0;
  UserSelect(std::clamp(target, 0, count - 1), shift, false);
}

Integer TCustomListView::FindCaptionPrefix(const String& prefix, Integer from) const {
  const Integer count = FItems->Count();
  if (prefix.empty() || count == 0) return -1;
  const Integer length = Length(prefix);
  from = ((from % count) + count) % count;
  for (Integer k = 0; k < count; ++k) {
    const Integer i = (from + k) % count;
    if (AnsiCompareText(Copy(FItems->Item(i)->Caption(), 1, length), prefix) == 0) return i;
  }
  return -1;
}

void TCustomListView::KeyPress(Char& key) {
  auto alive = AliveToken();
  inherited::KeyPress(key);
  if (!*alive || key < 32 || FItems->Count() == 0) return;
  if (key == ' ') {  // Space selects (KeyDown); it types nothing
    key = 0;
    return;
  }
  const Cardinal now = GetTickCount();
  if (now - FTypedTime > 500) FTyped.clear();
  FTypedTime = now;
  const Integer current = FFocused ? FFocused->Index() : 0;
  const String typed = FTyped + CharToString(key);
  // The focused item may go on matching a longer text; a new search starts after it.
  Integer found = FindCaptionPrefix(typed, FTyped.empty() ? current + 1 : current);
  // The same letter again and again steps through the items it begins.
  if (found < 0 && Length(typed) > 1) {
    const std::u32string chars = ToUtf32(typed);
    if (std::all_of(chars.begin(), chars.end(), [&](Char c) { return UnicodeFold(c) == UnicodeFold(key); }))
      found = FindCaptionPrefix(CharToString(key), current + 1);
  }
  FTyped = typed;
  key = 0;
  if (found >= 0) UserSelect(found, {}, false);
}

void TCustomListView::WMSetFocus(TWMSetFocus& message) {
  Inherited(message);
  // The selection's colours change with the focus.
  Invalidate();
  if (HandleAllocated()) RedrawWindow(FHandle, nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
}

void TCustomListView::WMKillFocus(TWMKillFocus& message) {
  Invalidate();
  if (HandleAllocated()) RedrawWindow(FHandle, nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
  Inherited(message);
}

// ---- Mouse ---------------------------------------------------------------------------------------

void TCustomListView::WndProc(TMessage& message) {
  if (!PressSelectsBeforeAutoDrag(this, message)) inherited::WndProc(message);
}

void TCustomListView::WMLButtonDown(TWMLButtonDown& message) {
  auto alive = AliveToken();
  if (CanFocus() && !Focused() && !ComponentState().Contains(csDesigning)) {
    SetFocus();
    if (!*alive) return;
  }
  const TPoint pos = message.Pos();
  const TShiftState shift = KeysToShiftState(static_cast<Word>(message.Keys()));
  if (pos.Y < HeaderHeight()) {
    // A section's right edge sizes its column; the rest of a section clicks it.
    FSizingColumn = ColumnEdgeAtPos(pos);
    if (FSizingColumn >= 0) {
      FSizingX = pos.X;
      FSizingWidth = FColumns->Items(FSizingColumn)->Width();
    } else if (const Integer column = ColumnAtPos(pos); column >= 0) {
      ColClick(FColumns->Items(column));
      if (!*alive) return;
    }
    Inherited(message);
    return;
  }
  TListViewItem* item = GetItemAt(pos.X, pos.Y);
  const Integer index = item ? item->Index() : -1;
  const bool autoDrag = DragMode() == dmAutomatic && !ComponentState().Contains(csDesigning);
  const bool adding = shift.Contains(ssShift) || shift.Contains(ssCtrl);
  // Dragging a selected item drags the whole selection: the press keeps it.
  if (autoDrag && item && item->FSelected && !adding) {
    SetFocusedItem(item);
    if (!*alive) return;
    BeginDrag(false);
    return;
  }
  UserSelect(index, shift, true);
  if (!*alive) return;
  Inherited(message);
  if (!*alive) return;
  if (autoDrag && item && !adding) BeginDrag(false);
}

Integer TCustomListView::ColumnEdgeAtPos(TPoint pos) {
  if (pos.Y < 0 || pos.Y >= HeaderHeight()) return -1;
  // From the last: a column sized to nothing can be pulled open again.
  const Integer reach = ScaleValue(3);
  for (Integer i = FColumns->Count() - 1; i >= 0; --i) {
    const Integer edge = ColumnRect(i).Right;
    if (pos.X >= edge - reach && pos.X <= edge + reach) return i;
  }
  return -1;
}

void TCustomListView::MouseMove(TShiftState shift, Integer x, Integer y) {
  inherited::MouseMove(shift, x, y);
  if (FSizingColumn < 0 || FSizingColumn >= FColumns->Count() || !MouseCapture()) return;
  FColumns->Items(FSizingColumn)->SetWidth(std::max<Integer>(0, FSizingWidth + x - FSizingX));
}

void TCustomListView::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft) FSizingColumn = -1;
  inherited::MouseUp(button, shift, x, y);
}

void TCustomListView::WMCancelMode(TWMCancelMode& message) {
  FSizingColumn = -1;
  Inherited(message);
}

void TCustomListView::WMSetCursor(TWMSetCursor& message) {
  bool sizing = FSizingColumn >= 0;
  if (!sizing && message.HitTest() == HTCLIENT) {
    TPoint point;
    GetCursorPos(point);
    sizing = ColumnEdgeAtPos(ScreenToClient(point)) >= 0;
  }
  if (sizing) {
    ::vcl::SetCursor(CursorHandle(crHSplit));
    message.Result = 1;
    return;
  }
  Inherited(message);
}

void TCustomListView::WMRButtonDown(TWMRButtonDown& message) {
  // A right click chooses the item under it for a context menu, unless it is selected already.
  auto alive = AliveToken();
  const TPoint pos = message.Pos();
  if (pos.Y >= HeaderHeight()) {
    TListViewItem* item = GetItemAt(pos.X, pos.Y);
    if (item && !item->FSelected) UserSelect(item->Index(), {}, true);
    if (!*alive) return;
  }
  Inherited(message);
}

bool TCustomListView::DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) {
  auto alive = AliveToken();
  if (inherited::DoMouseWheel(shift, wheelDelta, mousePos) || !*alive) return true;
  const Integer lines = Layout().ColumnMajor ? 1 : (Mouse ? Mouse->WheelScrollLines() : 3);
  SetTopLine(FTopLine - wheelDelta / WHEEL_DELTA * lines);
  return true;
}

// ---- Dragging over the view ----------------------------------------------------------------------

void TCustomListView::DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) {
  inherited::DragOver(source, x, y, state, accept);
  // The item under the mouse shows where an accepted drop would land.
  SetDropTarget(accept && state != dsDragLeave ? GetItemAt(x, y) : nullptr);
}

void TCustomListView::DragDrop(TObject* source, Integer x, Integer y) {
  auto alive = AliveToken();
  inherited::DragDrop(source, x, y);
  if (*alive) SetDropTarget(nullptr);
}

void TCustomListView::DoEndDrag(TObject* target, Integer x, Integer y) {
  SetDropTarget(nullptr);
  inherited::DoEndDrag(target, x, y);
}

}  // namespace vcl

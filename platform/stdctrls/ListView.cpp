// The list view: its settings, what it does when its items change, the selection and focus,
// and sorting.
#include "platform/stdctrls/ListView.h"

#include <algorithm>

#include "platform/rtl/ComponentReference.h"
#include "platform/ui/Application.h"

namespace vcl {

TCustomListView::TCustomListView(TComponent* owner)
    : TCustomControl(owner), FItems(TListViewItems::Create(this)), FColumns(TListColumns::Create(this)) {
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque, csGestures};
  FWidth = 250;
  FHeight = 150;
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetBorderStyle(bsSingle);
}

TCustomListView::~TCustomListView() {
  // The items go first: their OnDeletion still finds the view whole, and it lays out nothing
  // more.
  FItems->BeginUpdate();
  FItems->Clear();
  FreeAndNil(FItems);
  FreeAndNil(FColumns);
}

void TCustomListView::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  params.Style |= WS_VSCROLL | WS_HSCROLL;
}

void TCustomListView::CreateWnd() {
  inherited::CreateWnd();
  // The scroll bars' ranges can only be set once the window exists.
  UpdateScrollBars();
}

void TCustomListView::Loaded() {
  inherited::Loaded();
  // Properties read while loading may have changed what the layout depends on.
  LayoutChanged();
}

void TCustomListView::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  // A freed image list is cleared through its setter, so the layout is redone without it.
  if (component == FSmallImages) SetSmallImages(nullptr);
  if (component == FLargeImages) SetLargeImages(nullptr);
}

// ---- Settings ------------------------------------------------------------------------------------

void TCustomListView::SetViewStyle(TViewStyle value) {
  if (value == FViewStyle) return;
  FViewStyle = value;
  // A new style lays the items out anew, so scrolling restarts from the top left.
  FTopLine = 0;
  FScrollX = 0;
  LayoutChanged();
}

void TCustomListView::SetMultiSelect(bool value) {
  if (value == FMultiSelect) return;
  FMultiSelect = value;
  // Turning multiselect on changes no selection.
  if (value) return;
  // With nothing selected keep is null, and SelectOnly then clears everything.
  TListViewItem* keep = FFocused && FFocused->FSelected ? FFocused : Selected();
  SelectOnly(keep);
}

void TCustomListView::SetRowSelect(bool value) {
  if (value == FRowSelect) return;
  FRowSelect = value;
  Invalidate();
}

void TCustomListView::SetHideSelection(bool value) {
  if (value == FHideSelection) return;
  FHideSelection = value;
  Invalidate();
}

void TCustomListView::SetShowColumnHeaders(bool value) {
  if (value == FShowColumnHeaders) return;
  FShowColumnHeaders = value;
  LayoutChanged();
}

void TCustomListView::SetSmallImages(TCustomImageList* value) {
  if (!ReplaceComponentReference(this, FSmallImages, value)) return;
  // Small images set the list cell width, so it is measured again; large images do not.
  FListCellWidth = -1;
  LayoutChanged();
}

void TCustomListView::SetLargeImages(TCustomImageList* value) {
  if (!ReplaceComponentReference(this, FLargeImages, value)) return;
  LayoutChanged();
}

// ---- Notifications from the items ----------------------------------------------------------------

void TCustomListView::ItemAdded(TListViewItem* item) {
  // The cell widens to the new caption before the layout is redone.
  WidenListCell(item);
  LayoutChanged();
}

void TCustomListView::ItemRemoving(TListViewItem* item) {
  // Every reference the view holds to the leaving item is dropped before OnDeletion runs, so none
  // outlives it.
  if (FEditItem == item) EndEditing(false);
  if (FFocused == item) FFocused = nullptr;
  if (FDropTarget == item) FDropTarget = nullptr;
  if (FAnchor == item) FAnchor = nullptr;
  // The item goes whatever the handler does: a failure is shown, not passed on, so that no
  // item is left half freed.
  try {
    Delete(item);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
}

void TCustomListView::ItemsReordered() {
  // With no items left the cell width is measured from scratch later; otherwise it stays as wide
  // as it was.
  if (FItems->Count() == 0) FListCellWidth = -1;
  LayoutChanged();
}

void TCustomListView::ItemChanged(TListViewItem* item, TItemChange change) {
  // The width before the change, to tell whether a rename widened the cell.
  const Integer width = FListCellWidth;
  if (change == ctText) WidenListCell(item);
  // Only the list and small-icon views lay items out in cells of that width, so only they need a
  // new layout; a longer caption in the report just repaints its item.
  if (width != FListCellWidth && (FViewStyle == vsList || FViewStyle == vsSmallIcon)) LayoutChanged();
  else InvalidateItem(item);
  Change(item, change);
}

void TCustomListView::ItemsUpdating(bool updating) {
  // The layout waits for the outermost EndUpdate.
  if (!updating) LayoutChanged();
}

void TCustomListView::ColumnsChanged() {
  // Columns affect only the report.
  if (FViewStyle == vsReport) LayoutChanged();
}

void TCustomListView::Change(TListViewItem* item, TItemChange change) {
  if (OnChange) OnChange(this, item, change);
}

void TCustomListView::DoSelectItem(TListViewItem* item, bool selected) {
  if (OnSelectItem) OnSelectItem(this, item, selected);
}

void TCustomListView::Delete(TListViewItem* item) {
  if (OnDeletion) OnDeletion(this, item);
}

void TCustomListView::ColClick(TListColumn* column) {
  if (OnColumnClick) OnColumnClick(this, column);
}

// ---- Selection -----------------------------------------------------------------------------------

void TCustomListView::SetItemSelected(TListViewItem* item, bool value, Integer index) {
  // A null or unchanged item repaints nothing and fires no event.
  if (!item || item->FSelected == value) return;
  item->FSelected = value;
  InvalidateItem(item, index);
  // OnSelectItem fires only if the view is still alive after OnChange and the item still belongs
  // to it.
  auto alive = AliveToken();
  Change(item, ctState);
  if (!*alive || item->ListView() != this) return;
  DoSelectItem(item, value);
}

void TCustomListView::SetFocusedItem(TListViewItem* item) {
  if (item == FFocused) return;
  TListViewItem* old = FFocused;
  FFocused = item;
  // Flags and repaints for both items are set before any handler runs, so handlers see the new
  // focus.
  if (old) {
    old->FFocused = false;
    InvalidateItem(old);
  }
  if (item) {
    item->FFocused = true;
    InvalidateItem(item);
  }
  auto alive = AliveToken();
  if (old) Change(old, ctState);
  // If the old item's handler ended the view, no change is fired for the new item.
  if (!*alive) return;
  if (item && item->ListView() == this) Change(item, ctState);
}

void TCustomListView::SelectOnly(TListViewItem* keep) {
  // Deselect first, so that a handler sees at most one item selected in a single selection.
  for (Integer i = 0; i < FItems->Count(); ++i) {
    TListViewItem* item = FItems->Item(i);
    if (item != keep) SetItemSelected(item, false, i);
  }
  // keep is checked again because a handler run during the deselection may have taken it out of
  // the view.
  if (keep && keep->ListView() == this) SetItemSelected(keep, true);
}

void TCustomListView::SelectRange(Integer from, Integer to, bool keepOthers) {
  // Reversed bounds are accepted: 5 to 2 selects items 2 through 5.
  if (from > to) std::swap(from, to);
  for (Integer i = 0; i < FItems->Count(); ++i) {
    const bool inside = i >= from && i <= to;
    // With keepOthers, items outside the range stay as they are, which adds a range to the
    // selection.
    if (inside) SetItemSelected(FItems->Item(i), true, i);
    else if (!keepOthers) SetItemSelected(FItems->Item(i), false, i);
  }
}

TListViewItem* TCustomListView::Selected() const { return GetNextSelected(nullptr); }

void TCustomListView::SetSelected(TListViewItem* item) {
  // An item of another view is ignored.
  if (item && item->ListView() != this) return;
  SelectOnly(item);
  if (item) {
    SetFocusedItem(item);
    // The anchor moves too, so a later Shift selection starts from here.
    FAnchor = item;
  }
}

Integer TCustomListView::SelCount() const {
  Integer n = 0;
  for (Integer i = 0; i < FItems->Count(); ++i)
    if (FItems->Item(i)->FSelected) ++n;
  return n;
}

Integer TCustomListView::ItemIndex() const {
  TListViewItem* item = Selected();
  return item ? item->Index() : -1;
}

void TCustomListView::SetItemIndex(Integer value) {
  // An index outside 0..Count-1, such as -1, clears the selection.
  SetSelected(value >= 0 && value < FItems->Count() ? FItems->Item(value) : nullptr);
}

void TCustomListView::SetItemFocused(TListViewItem* item) {
  if (item && item->ListView() != this) return;
  SetFocusedItem(item);
}

TListViewItem* TCustomListView::GetNextSelected(TListViewItem* start) const {
  // A start that is not among the items gives -1 + 1 = 0, so the search begins at the first item.
  Integer from = start ? FItems->IndexOf(start) + 1 : 0;
  for (Integer i = std::max(from, 0); i < FItems->Count(); ++i)
    if (FItems->Item(i)->FSelected) return FItems->Item(i);
  return nullptr;
}

void TCustomListView::ClearSelection() { SelectOnly(nullptr); }

void TCustomListView::SelectAll() {
  // Single selection ignores SelectAll.
  if (!FMultiSelect) return;
  for (Integer i = 0; i < FItems->Count(); ++i) SetItemSelected(FItems->Item(i), true, i);
}

void TCustomListView::AlphaSort() {
  // Captions are compared case-insensitively, and Sort keeps equal items in their order.
  FItems->Sort([](TListViewItem* a, TListViewItem* b) { return AnsiCompareText(a->Caption(), b->Caption()); });
}

void TCustomListView::CustomSort(const std::function<Integer(TListViewItem*, TListViewItem*)>& compare) {
  FItems->Sort(compare);
}

void TCustomListView::SetDropTarget(TListViewItem* item) {
  if (item == FDropTarget) return;
  // Both the old and the new target are repainted, so the highlight moves.
  InvalidateItem(FDropTarget);
  FDropTarget = item;
  InvalidateItem(FDropTarget);
}

void TCustomListView::CMFontChanged(TMessage& message) {
  Inherited(message);
  // A new font invalidates the measured text height and cell width; both are measured again when
  // next needed.
  FTextHeight = -1;
  FListCellWidth = -1;
  LayoutChanged();
}

void TCustomListView::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
  // RDW_FRAME repaints the non-client frame as well, which Invalidate alone does not reach.
  if (HandleAllocated()) RedrawWindow(FHandle, nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace vcl

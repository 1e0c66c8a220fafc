// The list view's columns and items: each change goes to the view, which lays out, repaints and
// tells its events.
#include <algorithm>

#include "platform/stdctrls/ListView.h"

namespace vcl {

// ---- Columns -------------------------------------------------------------------------------------

TListColumn::TListColumn(TCollection* collection) : TCollectionItem(collection) {}

// Copies all three fields directly and then calls Changed(false) once, so the view hears a single
// change rather than one for each field.
void TListColumn::Assign(TPersistent* source) {
  if (auto* column = dynamic_cast<TListColumn*>(source)) {
    FCaption = column->FCaption;
    FWidth = column->FWidth;
    FAlignment = column->FAlignment;
    Changed(false);
    return;
  }
  inherited::Assign(source);
}

void TListColumn::SetCaption(const String& value) { Change(FCaption, value); }
// Negative widths are stored as zero. For example, dragging a column edge 50 pixels left of a
// 30-pixel column asks for -20 and gets 0.
void TListColumn::SetWidth(Integer value) { Change(FWidth, std::max<Integer>(value, 0)); }
void TListColumn::SetAlignment(TAlignment value) { Change(FAlignment, value); }

// A column with no caption falls back to the collection's default display name.
String TListColumn::GetDisplayName() { return FCaption.empty() ? inherited::GetDisplayName() : FCaption; }

TListColumns::TListColumns(TCustomListView* owner) : TCollection(TListColumn::StaticClass()), FOwner(owner) {
  SetPropName("Columns");
}

TPersistent* TListColumns::GetOwner() { return FOwner; }

// Every column change, whichever item it comes from, sends the view back through ColumnsChanged.
void TListColumns::Update(TCollectionItem*) {
  if (FOwner) FOwner->ColumnsChanged();
}

// ---- Items ---------------------------------------------------------------------------------------

TListViewItem::TListViewItem(TListViewItems* owner) : FOwner(owner), FSubItems(TStringList::Create()) {
  // Edits to the sub-item strings are reported to the view as text changes, the same as a caption
  // change.
  FSubItems->OnChange = TNotifyEvent(this, &TListViewItem::SubItemsChanged);
}

TListViewItem::~TListViewItem() { FreeAndNil(FSubItems); }

// Leaves the owning list before destruction goes on, so the view's ItemRemoving still sees the
// item whole, sub items included.
void TListViewItem::BeforeDestruction() {
  if (FOwner) FOwner->Detach(this);
  inherited::BeforeDestruction();
}

// Returns null once the item is detached. The setters below then only store the value and notify
// no view.
TCustomListView* TListViewItem::ListView() const { return FOwner ? FOwner->Owner() : nullptr; }

Integer TListViewItem::Index() const { return FOwner ? FOwner->IndexOf(this) : -1; }

void TListViewItem::Assign(TPersistent* source) {
  if (auto* item = dynamic_cast<TListViewItem*>(source)) {
    SetCaption(item->FCaption);
    FSubItems->Assign(item->FSubItems);
    SetImageIndex(item->FImageIndex);
    FData = item->FData;
    return;
  }
  inherited::Assign(source);
}

void TListViewItem::SetCaption(const String& value) {
  if (value == FCaption) return;
  FCaption = value;
  if (TCustomListView* view = ListView()) view->ItemChanged(this, ctText);
}

void TListViewItem::SubItemsChanged(TObject*) {
  if (TCustomListView* view = ListView()) view->ItemChanged(this, ctText);
}

void TListViewItem::SetImageIndex(Integer value) {
  if (value == FImageIndex) return;
  FImageIndex = value;
  if (TCustomListView* view = ListView()) view->ItemChanged(this, ctImage);
}

// In a single-select view, selecting goes through SelectOnly so every other item is deselected.
// Deselecting, or any change in a multi-select view, touches only this item.
void TListViewItem::SetSelected(bool value) {
  if (TCustomListView* view = ListView()) {
    if (value && !view->MultiSelect()) view->SelectOnly(this);
    else view->SetItemSelected(this, value);
  } else {
    FSelected = value;
  }
}

// Clearing the focus reaches the view only when this item holds it, so it never takes the focus
// from another item.
void TListViewItem::SetFocused(bool value) {
  if (TCustomListView* view = ListView()) {
    if (value) view->SetFocusedItem(this);
    else if (FFocused) view->SetFocusedItem(nullptr);
  } else {
    FFocused = value;
  }
}

TRect TListViewItem::DisplayRect(TDisplayCode code) const {
  TCustomListView* view = ListView();
  return view ? view->ItemPartRect(Index(), code) : TRect();
}

void TListViewItem::MakeVisible(bool partialOK) {
  if (TCustomListView* view = ListView()) view->ScrollIntoView(Index(), partialOK);
}

// Freeing runs BeforeDestruction, which removes the item from its list and the view.
void TListViewItem::Delete() { Free(); }

TListViewItems::TListViewItems(TCustomListView* owner) : FOwner(owner) {}

TListViewItems::~TListViewItems() { Clear(); }

TPersistent* TListViewItems::GetOwner() { return FOwner; }

// The clear and the copies run inside one update bracket. Finally ends that bracket even when Add
// or an item's Assign throws.
void TListViewItems::Assign(TPersistent* source) {
  if (auto* items = dynamic_cast<TListViewItems*>(source)) {
    BeginUpdate();
    auto end = Finally([&] { EndUpdate(); });
    Clear();
    for (TListViewItem* item : items->FItems) Add()->Assign(item);
    return;
  }
  inherited::Assign(source);
}

void TListViewItems::CheckIndex(Integer index) const {
  if (index < 0 || index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

TListViewItem* TListViewItems::Item(Integer index) const {
  CheckIndex(index);
  return FItems[static_cast<size_t>(index)];
}

TListViewItem* TListViewItems::Add() { return Insert(Count()); }

// Index may equal Count, which appends; Add relies on this.
TListViewItem* TListViewItems::Insert(Integer index) {
  if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  TListViewItem* item = TListViewItem::Create(this);
  FItems.insert(FItems.begin() + index, item);
  // Items before FNumbered carry a valid FIndex. For example, with 3 items all numbered, Add at 3
  // sets FIndex 3 and FNumbered 4. An insert at 1 instead cuts FNumbered to 1, leaving later items
  // to be renumbered lazily.
  if (index == FNumbered) {  // appending keeps the numbering
    item->FIndex = index;
    ++FNumbered;
  } else {
    FNumbered = std::min(FNumbered, index);
  }
  if (FOwner) FOwner->ItemAdded(item);
  return item;
}

void TListViewItems::Delete(Integer index) { Item(index)->Free(); }

// Each Free detaches its item, which erases it from FItems, so the loop ends. Taking items from
// the back keeps the numbered prefix as long as possible.
void TListViewItems::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  auto end = Finally([&] { EndUpdate(); });
  while (!FItems.empty()) FItems.back()->Free();
}

Integer TListViewItems::IndexOf(const TListViewItem* item) const {
  if (!item || item->FOwner != this) return -1;
  // A cached index outside the valid prefix renumbers the whole tail once, so later lookups cost
  // nothing.
  if (item->FIndex < 0 || item->FIndex >= FNumbered) {
    for (Integer i = FNumbered; i < Count(); ++i) FItems[static_cast<size_t>(i)]->FIndex = i;
    FNumbered = Count();
  }
  const Integer index = item->FIndex;
  // The final check confirms the slot really holds this item and returns -1 otherwise.
  return index >= 0 && index < Count() && FItems[static_cast<size_t>(index)] == item ? index : -1;
}

void TListViewItems::Move(Integer curIndex, Integer newIndex) {
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  if (curIndex == newIndex) return;
  TListViewItem* item = FItems[static_cast<size_t>(curIndex)];
  FItems.erase(FItems.begin() + curIndex);
  FItems.insert(FItems.begin() + newIndex, item);
  // Everything from the lowest moved position onward may have shifted, so numbering stays valid
  // only below it.
  FNumbered = std::min({FNumbered, curIndex, newIndex});
  if (FOwner) FOwner->ItemsReordered();
}

void TListViewItems::Sort(const std::function<Integer(TListViewItem*, TListViewItem*)>& compare) {
  if (!compare || FItems.size() < 2) return;
  // Stable, so items that compare equal keep their order. A negative result from compare puts a
  // before b.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [&](TListViewItem* a, TListViewItem* b) { return compare(a, b) < 0; });
  FNumbered = 0;
  if (FOwner) FOwner->ItemsReordered();
}

void TListViewItems::Detach(TListViewItem* item) {
  // Items already out of this list are ignored, so detaching twice does nothing.
  if (IndexOf(item) < 0) return;
  // The view lets go of the item while it is still whole (OnDeletion reads it).
  if (FOwner) FOwner->ItemRemoving(item);
  // A handler may have moved items: look again.
  const Integer index = IndexOf(item);
  if (index >= 0) {
    FItems.erase(FItems.begin() + index);
    FNumbered = std::min(FNumbered, index);
  }
  // The item is unlinked even if a handler already removed it from FItems.
  item->FOwner = nullptr;
  item->FIndex = -1;
  if (FOwner) FOwner->ItemsReordered();
}

void TListViewItems::BeginUpdate() {
  // Begin and End calls nest. Only the outermost pair tells the view, and an unmatched EndUpdate
  // is ignored.
  if (FUpdateCount++ == 0 && FOwner) FOwner->ItemsUpdating(true);
}

void TListViewItems::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0 && FOwner) FOwner->ItemsUpdating(false);
}

}  // namespace vcl

#include "platform/rtl/Collections.h"

#include <algorithm>
#include <string>

#include "platform/rtl/Lists.h"

namespace vcl {

namespace {

TCollectionItemDestroyedHook& DestroyedHook() {
  static TCollectionItemDestroyedHook hook;
  return hook;
}

}  // namespace

TCollectionItemDestroyedHook SetCollectionItemDestroyedHook(TCollectionItemDestroyedHook hook) {
  TCollectionItemDestroyedHook previous = std::move(DestroyedHook());
  DestroyedHook() = std::move(hook);
  return previous;
}

// ---- TCollectionItem -----------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* collection) {
  // Only the list entry and the ID here: the collection hears of the item once it is whole.
  if (collection) collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
  // Reached without BeforeDestruction only when construction failed or the item was deleted
  // directly: leave the collection quietly so that it holds no dangling entry.
  if (FConstructed && !FHookCalled) {
    FHookCalled = true;
    try {
      if (auto& hook = DestroyedHook()) hook(this);
    } catch (...) {
      // No exception may leave a destructor.
    }
  }
  if (FCollection) FCollection->DropItem(this);
}

void TCollectionItem::AfterConstruction() {
  inherited::AfterConstruction();
  FConstructed = true;
  if (FCollection) FCollection->AnnounceItem(this);
}

void TCollectionItem::BeforeDestruction() {
  inherited::BeforeDestruction();
  if (!FHookCalled) {
    if (auto& hook = DestroyedHook()) hook(this);
    FHookCalled = true;
  }
  if (FCollection) FCollection->RemoveItem(this, cnDeleting);
}

void TCollectionItem::SetCollection(TCollection* value) {
  if (value == FCollection) return;
  if (FCollection) FCollection->RemoveItem(this, cnExtracting);
  if (!value) return;
  value->InsertItem(this);
  if (!FConstructed) return;  // AfterConstruction announces it
  try {
    value->AnnounceItem(this);
  } catch (...) {
    value->DropItem(this);
    throw;
  }
}

Integer TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& items = FCollection->FItems;
  auto hintHolds = [&] {
    return FIndexHint >= 0 && static_cast<size_t>(FIndexHint) < items.size() &&
           items[static_cast<size_t>(FIndexHint)] == this;
  };
  if (hintHolds()) return FIndexHint;
  // An insert, a move or a removal shifted the item: every item's position is taken in the same
  // pass, so that walking the items after such a change costs one pass, not one per item.
  for (size_t i = 0; i < items.size(); ++i) items[i]->FIndexHint = static_cast<Integer>(i);
  const bool listed = hintHolds();
  VCL_ASSERT(listed);  // an item's collection lists it
  return listed ? FIndexHint : -1;
}

void TCollectionItem::SetIndex(Integer value) {
  const Integer current = Index();
  if (current < 0 || current == value) return;
  if (value < 0 || value >= FCollection->Count()) RaiseListIndexError(value);
  auto first = FCollection->FItems.begin();
  if (current < value)
    std::rotate(first + current, first + current + 1, first + value + 1);
  else
    std::rotate(first + value, first + current, first + current + 1);
  Changed(true);
}

void TCollectionItem::SetDisplayName(const String& value) { Changed(false); }

String TCollectionItem::GetDisplayName() { return ClassName(); }

TPersistent* TCollectionItem::GetOwner() { return FCollection; }

String TCollectionItem::GetNamePath() {
  if (!FCollection) return ClassName();
  return FCollection->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

void TCollectionItem::Changed(bool allItems) {
  // Before the announcement the item is still being built; its announcement reports it whole.
  if (!FCollection || !FAnnounced || FCollection->FUpdateCount != 0) return;
  FCollection->Update(allItems ? nullptr : this);
}

// ---- TCollectionEnumerator -----------------------------------------------------------------

TCollectionItem* TCollectionEnumerator::GetCurrent() { return FCollection->Items(FIndex); }

bool TCollectionEnumerator::MoveNext() {
  if (FIndex >= FCollection->Count() - 1) return false;
  ++FIndex;
  return true;
}

TCollectionItem* TCollectionIterator::operator*() const { return FCollection->Items(FIndex); }

bool TCollectionIterator::AtEnd() const { return FIndex >= FCollection->Count(); }

bool TCollectionIterator::operator==(const TCollectionIterator& other) const {
  if (AtEnd() || other.AtEnd()) return AtEnd() && other.AtEnd();
  return FCollection == other.FCollection && FIndex == other.FIndex;
}

// ---- TCollection ---------------------------------------------------------------------------

TCollection::TCollection(TClass itemClass) : FItemClass(itemClass) {
  if (!itemClass || !itemClass->InheritsFrom(TCollectionItem::StaticClass()))
    throw EInvalidOperation("A collection needs an item class descending from TCollectionItem, not " +
                            (itemClass ? itemClass->ClassName() : String("nil")));
}

TCollection::~TCollection() {
  // Only after a direct delete are items left; they go without notices, and nothing may
  // raise out of a destructor.
  ++FUpdateCount;
  while (!FItems.empty()) {
    TCollectionItem* item = FItems.back();
    try {
      item->Free();
    } catch (...) {
      delete item;
    }
  }
}

void TCollection::BeforeDestruction() {
  inherited::BeforeDestruction();
  ++FUpdateCount;  // a dying collection asks for no more updates
  FreeAllItems();
}

void TCollection::FreeAllItems() {
  while (!FItems.empty()) {
    const size_t before = FItems.size();
    FItems.back()->Free();
    VCL_ASSERT(FItems.size() < before);  // a freed item leaves the list, or this never ends
  }
}

TCollectionItem* TCollection::Items(Integer index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)];
}

void TCollection::SetItems(Integer index, TCollectionItem* source) { Items(index)->Assign(source); }

TCollectionItem* TCollection::Add() {
  TCollectionItem* item = FItemClass->Create<TCollectionItem>(this);
  if (item->Collection() != this) {
    // An item class whose constructor drops the collection argument would leak here.
    item->Free();
    throw EInvalidOperation("Class " + FItemClass->ClassName() + " did not join the collection it was created for");
  }
  return item;
}

TCollectionItem* TCollection::Insert(Integer index) {
  if (index < 0 || index > Count()) RaiseListIndexError(index);
  TCollectionItem* item = Add();
  item->SetIndex(index);
  return item;
}

void TCollection::Delete(Integer index) { Items(index)->Free(); }

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  try {
    FreeAllItems();
  } catch (...) {
    --FUpdateCount;  // close the bracket without an Update call on the failure path
    throw;
  }
  EndUpdate();
}

void TCollection::ClearAndResetID() {
  Clear();
  FNextID = 0;
}

void TCollection::Exchange(Integer index1, Integer index2) {
  Items(index1);
  Items(index2);
  if (index1 == index2) return;
  std::swap(FItems[static_cast<size_t>(index1)], FItems[static_cast<size_t>(index2)]);
  Changed();
}

void TCollection::Move(Integer curIndex, Integer newIndex) { Items(curIndex)->SetIndex(newIndex); }

TCollectionItem* TCollection::FindItemID(Integer id) const {
  for (TCollectionItem* item : FItems)
    if (item->FID == id) return item;
  return nullptr;
}

void TCollection::Assign(TPersistent* source) {
  auto* from = dynamic_cast<TCollection*>(source);
  if (!from) {
    inherited::Assign(source);
    return;
  }
  if (from == this) return;  // clearing first would lose the items to copy
  BeginUpdate();
  try {
    Clear();
    for (Integer i = 0; i < from->Count(); ++i) Add()->Assign(from->Items(i));
  } catch (...) {
    --FUpdateCount;
    throw;
  }
  EndUpdate();
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  if (FUpdateCount <= 0) return;  // unbalanced: never below zero
  --FUpdateCount;
  Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

String TCollection::GetNamePath() {
  TPersistent* owner = GetOwner();
  if (!owner || FPropName.empty()) return ClassName();
  const String ownerPath = owner->GetNamePath();
  if (ownerPath.empty()) return ClassName();
  return ownerPath + "." + FPropName;
}

void TCollection::InsertItem(TCollectionItem* item) {
  VCL_ASSERT(!item->FCollection);  // it left its old collection first
  FItems.push_back(item);
  item->FIndexHint = static_cast<Integer>(FItems.size()) - 1;
  item->FCollection = this;
  item->FID = FNextID++;
}

void TCollection::AnnounceItem(TCollectionItem* item) {
  if (!item->InheritsFrom(FItemClass))
    throw EListError("A " + item->ClassName() + " cannot join a collection of " + FItemClass->ClassName());
  Notify(item, cnAdded);
  item->FAnnounced = true;
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* item, TCollectionNotification action) {
  const bool announced = item->FAnnounced;
  if (announced) Notify(item, action);
  DropItem(item);
  if (announced) Changed();
}

void TCollection::DropItem(TCollectionItem* item) noexcept {
  VCL_ASSERT(item->FCollection == this);
  auto it = std::find(FItems.rbegin(), FItems.rend(), item);
  VCL_ASSERT(it != FItems.rend());
  if (it != FItems.rend()) FItems.erase(std::next(it).base());
  item->FCollection = nullptr;
  item->FAnnounced = false;
  item->FIndexHint = -1;
}

}  // namespace vcl

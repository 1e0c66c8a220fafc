/*
 * Keeps a grid's selected rows and selected columns. Rows are dataset bookmarks held sorted in the
 * dataset's scan order, so membership is a bisection with a one-entry cache of the last answer.
 * Any change to the array clears that cache. Columns are held sorted by column index and built
 * lazily from the grid's selected column range. Changes are bracketed by the grid's BeginSelect
 * and EndSelect and reported through SelectionChanged. Save and Restore carry a selection across
 * reloads by key-field text or column ID. The enumerators walk the selection, or when it is empty,
 * every record or column, or the current one.
 */
#include "grid/model/SelectionLists.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/Columns.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Lists.h"

namespace VnDBGrids {

// ---- Row list: access to the dataset ----

TDataSet* TVnBookmarkList::DataSet() const {
  // Every dataset access goes through here, so a closed link or a missing dataset raises here
  // rather than reaching a null.
  if (!FLinkActive || !FGrid->DataLink() || !FGrid->DataLink()->DataSet()) RaiseGridError(SDataSetClosed);
  return FGrid->DataLink()->DataSet();
}

Integer TVnBookmarkList::Compare(const TBookmark& a, const TBookmark& b) const {
  return DataSet()->CompareBookmarks(a, b);
}

TBookmark TVnBookmarkList::Items(Integer index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FList[static_cast<size_t>(index)];
}

TBookmark TVnBookmarkList::CurrentRow() const { return DataSet()->Bookmark(); }

void TVnBookmarkList::SetCurrentRow(const TBookmark& bookmark) { DataSet()->GotoBookmark(bookmark); }

namespace {

// Bisection over a sorted list: true when item is in it; index is its place or where it would go.
template <class TList, class TItem, class TCompare>
bool BisectSorted(const TList& list, const TItem& item, TCompare compare, Integer& index) {
  // Returns at the first equal item it meets; otherwise lo ends where the item would be inserted.
  // For [10,20,30] and 25, lo goes 0, 2, 2 and gives index 2, not found; for 20, mid 1 matches and
  // gives index 1. An empty list gives index 0.
  bool found = false;
  Integer lo = 0;
  Integer hi = static_cast<Integer>(list.size()) - 1;
  while (lo <= hi) {
    const Integer mid = lo + (hi - lo) / 2;
    const Integer cmp = compare(list[static_cast<size_t>(mid)], item);
    if (cmp < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (cmp == 0) {
        found = true;
        lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

}  // namespace

// ---- Row list: the sorted array ----

// Bisection needs the bookmarks in the dataset's current scan order. Bookmark order is the scan
// order of the platform datasets, but a sort, an index or a filter changes that order for the
// bookmarks already listed; so after such a change the list is put back in order once.
void TVnBookmarkList::CheckOrder() {
  if (FOrderChecked) return;
  // The flag is set first, so the check runs once until the flag is cleared again.
  FOrderChecked = true;
  if (FList.size() < 2) return;
  TDataSet* dataSet = DataSet();
  auto less = [dataSet](const TBookmark& a, const TBookmark& b) { return dataSet->CompareBookmarks(a, b) < 0; };
  // A list already in order is not sorted again; after a sort, DataChanged drops the cache because
  // the indexes moved.
  if (FList.IsSorted(less)) return;
  FList.Sort(less);
  DataChanged();
}

bool TVnBookmarkList::Find(const TBookmark& item, Integer& index) {
  CheckOrder();
  // Repeated lookups of the same bookmark return the stored answer. CheckOrder has already run, so
  // a re-sort clears the cache before it is read.
  if (FCacheIndex >= 0 && item == FCache) {
    index = FCacheIndex;
    return FCacheFind;
  }
  const bool found = BisectSorted(FList, item, [this](const auto& a, const auto& b) { return Compare(a, b); }, index);
  FCache = item;
  FCacheIndex = index;
  FCacheFind = found;
  return found;
}

Integer TVnBookmarkList::IndexOf(const TBookmark& item) {
  Integer index = -1;
  return Find(item, index) ? index : -1;
}

void TVnBookmarkList::InsertItem(Integer index, const TBookmark& item) {
  // index may equal Count, which appends.
  if (index < 0 || index > Count()) RaiseListIndexError(index);
  FList.insert(static_cast<size_t>(index), item);
  DataChanged();
}

void TVnBookmarkList::DeleteItem(Integer index) {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  FList.erase(static_cast<size_t>(index));
  DataChanged();
}

void TVnBookmarkList::AppendItem(const TBookmark& item) {
  FList.push_back(item);
  DataChanged();
}

void TVnBookmarkList::AppendItems(TBookmarkArray&& items) {
  // Into an empty list the array is swapped in rather than copied; either way items ends empty.
  if (FList.empty())
    FList.swap(items);
  else
    for (size_t i = 0; i < items.size(); ++i) FList.push_back(items[i]);
  items.clear();
  DataChanged();
}

void TVnBookmarkList::ClearItems() {
  ReleaseItems();
  DataChanged();
}

// The room goes with the bookmarks: a list once grown to all the records (select all) would
// otherwise keep that much memory for as long as the grid lives.
void TVnBookmarkList::ReleaseItems() { TBookmarkArray().swap(FList); }

void TVnBookmarkList::DataChanged() {
  FCache.clear();
  FCacheIndex = -1;
  FCacheFind = false;
}

// ---- Row list: selecting ----

bool TVnBookmarkList::CurrentRowSelected() {
  Integer index = -1;
  return Find(CurrentRow(), index);
}

void TVnBookmarkList::SetCurrentRowSelected(bool value) {
  const TBookmark current = CurrentRow();
  // An empty bookmark, with no current record, changes nothing.
  if (current.empty()) return;
  Integer index = -1;
  // When the answer already matches, nothing is done. Otherwise index is where the bookmark goes
  // in, or the entry to remove.
  if (Find(current, index) == value) return;
  FGrid->BeginSelect();
  // EndSelect runs even when the insert or the events throw.
  auto close = Finally([this] { FGrid->EndSelect(); });
  if (value) {
    InsertItem(index, current);
  } else {
    DeleteItem(index);
  }
  FGrid->InvalidateRow(FGrid->Row());
  FGrid->SelectionChanged(value ? saSelect : saUnselect);
}

void TVnBookmarkList::Clear() {
  // An empty selection sends no events.
  if (FList.empty()) return;
  FGrid->BeginSelect();
  auto close = Finally([this] { FGrid->EndSelect(); });
  ReleaseItems();
  DataChanged();
  FGrid->InvalidateData();
  FGrid->SelectionChanged(saClear);
}

void TVnBookmarkList::LinkActive(bool value) {
  // Bookmarks of the old dataset mean nothing to a new one, so the list is emptied; an empty list
  // is in order by itself.
  Clear();
  FLinkActive = value;
  FOrderChecked = true;
}

// ---- Row list: keeping the selection by key values ----

namespace {

// The values of the key fields of the current record as one text: null apart from every text.
String SelectionKeyText(const std::vector<TField*>& fields) {
  String text;
  for (TField* field : fields) {
    // Fields are joined by 0x1f, a null is 0x01 and any other value is 0x02 plus its text, so a
    // null differs from an empty string.
    if (!text.empty()) text += '\x1f';
    if (field->IsNull())
      text += '\x01';
    else
      text += '\x02' + field->AsString();
  }
  return text;
}

}  // namespace

String TVnBookmarkList::KeyOf(const String& keyFields) const {
  const String key = !keyFields.empty() ? keyFields : FGrid->KeyFields();
  if (key.empty()) RaiseGridError("KeyFields property cannot be blank");
  return key;
}

void TVnBookmarkList::Save(const String& keyFields) {
  TDataSet* dataSet = DataSet();
  const String key = KeyOf(keyFields);
  dataSet->CheckBrowseMode();
  FSave.clear();
  FSaveText.clear();
  // With nothing selected, both saved lists are left empty.
  if (FList.empty()) return;
  try {
    const std::vector<TField*> fields = dataSet->GetFieldList(key);
    FSave.reserve(FList.size());
    FSaveText.reserve(FList.size());
    FGrid->DisablePosition();
    auto enable = Finally([this] { FGrid->EnablePosition(false); });
    for (size_t i = 0; i < FList.size(); ++i) {
      dataSet->GotoBookmark(FList[i]);
      FSave.push_back(dataSet->FieldValues(key));
      // FSave and FSaveText grow in step, one entry per selected bookmark.
      FSaveText.push_back(SelectionKeyText(fields));
    }
  } catch (...) {
    // A failure part way leaves no partial save.
    FSave.clear();
    FSaveText.clear();
    throw;
  }
}

// One walk of the dataset against a hash of the kept values, rather than a search per kept
// record: the records come in scan order, so they are appended without searching. A kept value
// selects the first record that carries it; values no record carries are skipped.
void TVnBookmarkList::Restore(const String& keyFields) {
  TDataSet* dataSet = DataSet();
  const String key = KeyOf(keyFields);
  dataSet->CheckBrowseMode();
  FGrid->BeginSelect();
  auto close = Finally([this] { FGrid->EndSelect(); });
  Clear();
  if (FSaveText.empty()) return;
  // Equal key texts collapse into one entry, so only one record is selected for them.
  std::unordered_set<String> wanted(FSaveText.begin(), FSaveText.end());
  const std::vector<TField*> fields = dataSet->GetFieldList(key);
  bool any = false;
  {
    FGrid->DisablePosition();
    auto enable = Finally([this] { FGrid->EnablePosition(false); });
    for (dataSet->First(); !dataSet->Eof() && !wanted.empty(); dataSet->Next()) {
      // erase succeeds only the first time, so a later record with the same key is not selected.
      if (wanted.erase(SelectionKeyText(fields)) == 0) continue;
      // Records arrive in scan order, so appending keeps the array sorted without a Find.
      AppendItem(dataSet->Bookmark());
      any = true;
      FGrid->SelectionChanged(saSelect);
    }
  }
  if (any) FGrid->InvalidateData();
}

// ---- Row list: work on the dataset ----

void TVnBookmarkList::Delete() {
  TDataSet* dataSet = DataSet();
  bool processed = false;
  FGrid->BeginSelect();
  {
    // Finally objects run in reverse order, so EnableControls and saDelete come before EndSelect
    // and the grid updates.
    auto close = Finally([&] {
      FGrid->EndSelect();
      if (processed) {
        FGrid->UpdateTreeView(true);
        FGrid->UpdateListItems(true);
        FGrid->UpdateSequence(true);
        FGrid->UpdateTotals(true);
      }
    });
    dataSet->DisableControls();
    auto enable = Finally([&] {
      dataSet->EnableControls();
      if (processed) FGrid->SelectionChanged(saDelete);
    });
    // Deleting from the end keeps the indexes still to be visited valid. processed is set before
    // the dataset delete, so the grid updates run even if that delete throws.
    for (Integer i = Count() - 1; i >= 0; --i) {
      processed = true;
      dataSet->GotoBookmark(FList[static_cast<size_t>(i)]);
      dataSet->Delete();
      DeleteItem(i);
    }
  }
}

bool TVnBookmarkList::Refresh() {
  TDataSet* dataSet = DataSet();
  bool dropped = false;
  FGrid->BeginSelect();
  auto close = Finally([&] {
    FGrid->EndSelect();
  });
  dataSet->CheckBrowseMode();
  {
    auto announce = Finally([&] {
      // The cursor is resynced even when the check throws; the grid is repainted and told only
      // when a bookmark was dropped.
      dataSet->UpdateCursorPos();
      if (dropped) {
        FGrid->InvalidateData();
        FGrid->SelectionChanged(saRefresh);
      }
    });
    for (Integer i = Count() - 1; i >= 0; --i) {
      // Bookmarks whose records are gone are removed, walking backwards for the same reason as in
      // Delete.
      if (!dataSet->BookmarkValid(FList[static_cast<size_t>(i)])) {
        DeleteItem(i);
        dropped = true;
      }
    }
    // The scan order changes with the dataset's index or sort; bisection needs the array
    // to follow it, so it is sorted again here rather than answering membership wrongly.
    auto less = [dataSet](const TBookmark& a, const TBookmark& b) { return dataSet->CompareBookmarks(a, b) < 0; };
    if (!FList.IsSorted(less)) {
      FList.Sort(less);
      DataChanged();
    }
  }
  // True when at least one stale bookmark was removed.
  return dropped;
}

// ---- Column list ----

void TVnColumnList::RefreshList() const {
  // The list is built only once, until NeedRefresh clears FBuilt.
  if (FBuilt) return;
  FList.clear();
  FBuilt = true;
  if (FGrid->ColsSelection() && FGrid->FSelectionMaxCol >= 0) {
    TVnDBGridColumns* columns = FGrid->Columns();
    // The grid's selected column range is clamped to the columns that exist.
    const Integer last = std::min(FGrid->FSelectionMaxCol, columns->Count() - 1);
    for (Integer i = std::max(FGrid->FSelectionMinCol, 0); i <= last; ++i) FList.push_back(columns->GetColumn(i));
  }
  ListChanged(true);
}

void TVnColumnList::NeedRefresh() {
  FList.clear();
  FBuilt = false;
  FCache = nullptr;
  FCacheIndex = -1;
  FCacheFind = false;
}

void TVnColumnList::ListChanged(bool value) const {
  FCache = nullptr;
  FCacheIndex = -1;
  FCacheFind = false;
  FAutoRefresh = value;
  if (!value) FGrid->SetColsChanged(false);
}

bool TVnColumnList::GetColumn(Integer index) {
  TVnDBGridColumns* columns = FGrid->Columns();
  // An index outside the columns reads as not selected.
  if (index < 0 || index >= columns->Count()) return false;
  Integer place = -1;
  return Find(columns->GetColumn(index), place);
}

void TVnColumnList::SetColumn(Integer index, bool value) {
  TVnDBGridColumns* columns = FGrid->Columns();
  if (index < 0 || index >= columns->Count()) return;
  TVnColumn* item = columns->GetColumn(index);
  Integer place = -1;
  if (Find(item, place) == value) return;
  // place comes from Find, so inserting there keeps the list sorted by column index.
  if (value)
    FList.insert(FList.begin() + place, item);
  else
    FList.erase(FList.begin() + place);
  ListChanged(false);
}

bool TVnColumnList::CurrentColSelected() {
  TVnColumn* column = FGrid->SelectedColumn();
  Integer place = -1;
  return column && Find(column, place);
}

void TVnColumnList::SetCurrentColSelected(bool value) { SetColumn(FGrid->SelectedIndex(), value); }

void TVnColumnList::Clear() {
  if (!FBuilt || FList.empty()) return;
  FList.clear();
  ListChanged(false);
}

void TVnColumnList::Remove(TVnColumn* column) {
  // Every entry for the column is removed.
  FList.erase(std::remove(FList.begin(), FList.end(), column), FList.end());
  // Indexes after the removed entry moved, so any cached answer may be stale.
  FCache = nullptr;
  FCacheIndex = -1;
  FCacheFind = false;
}

void TVnColumnList::Save() {
  FSave.clear();
  try {
    // IDs are kept rather than indexes so that Restore can find the columns after they have been
    // moved.
    for (Integer i = 0; i < Count(); ++i) FSave.push_back(Items(i)->ID());
  } catch (...) {
    FSave.clear();
    throw;
  }
}

void TVnColumnList::Restore() {
  FGrid->BeginSelect();
  auto close = Finally([this] { FGrid->EndSelect(); });
  Clear();
  TVnDBGridColumns* columns = FGrid->Columns();
  for (Integer id : FSave)
    if (TCollectionItem* item = columns->FindItemID(id)) SetColumn(item->Index(), true);
}

Integer TVnColumnList::Compare(TVnColumn* a, TVnColumn* b) {
  const Integer diff = a->Index() - b->Index();
  return diff < 0 ? -1 : (diff > 0 ? 1 : 0);
}

bool TVnColumnList::Find(TVnColumn* item, Integer& index) {
  RefreshList();
  if (FCacheIndex >= 0 && item == FCache) {
    index = FCacheIndex;
    return FCacheFind;
  }
  const bool found = BisectSorted(FList, item, [this](const auto& a, const auto& b) { return Compare(a, b); }, index);
  FCache = item;
  FCacheIndex = index;
  FCacheFind = found;
  return found;
}

Integer TVnColumnList::IndexOf(TVnColumn* item) {
  Integer index = -1;
  return Find(item, index) ? index : -1;
}

// ---- Loop objects: made on first use, freed with their list ----

TVnBookmarkList::~TVnBookmarkList() {
  // Loop objects are made on first use and owned by the list.
  vcl::Free(FOrAllRows);
  vcl::Free(FOrCurrent);
}

TVnBookmarkListOrAllRows* TVnBookmarkList::OrAllRows() {
  if (!FOrAllRows) FOrAllRows = TVnBookmarkListOrAllRows::Create(this);
  return FOrAllRows;
}

TVnBookmarkListOrCurrent* TVnBookmarkList::OrCurrent() {
  if (!FOrCurrent) FOrCurrent = TVnBookmarkListOrCurrent::Create(this);
  return FOrCurrent;
}

TVnColumnList::~TVnColumnList() {
  vcl::Free(FOrAllCols);
  vcl::Free(FOrCurrent);
}

TVnColumnListOrAllCols* TVnColumnList::OrAllCols() {
  if (!FOrAllCols) FOrAllCols = TVnColumnListOrAllCols::Create(this);
  return FOrAllCols;
}

TVnColumnListOrCurrent* TVnColumnList::OrCurrent() {
  if (!FOrCurrent) FOrCurrent = TVnColumnListOrCurrent::Create(this);
  return FOrCurrent;
}

// ---- Row loops ----

TBookmark TVnBookmarkListEnumerator::GetCurrent() {
  // When there is no selection, the loop stands on the dataset's current record.
  if (FKind == TLoopKind::Records) return FList->CurrentRow();
  return FList->Items(FIndex);
}

bool TVnBookmarkListEnumerator::MoveNext() {
  if (FIndex >= FList->Count() - 1) return false;
  ++FIndex;
  // Each step moves the dataset to the selected bookmark, so the loop body sees that record as
  // current.
  FList->SetCurrentRow(FList->Items(FIndex));
  return true;
}

void TVnBookmarkListEnumerator::Restart() {
  FIndex = -1;
  FKind = TLoopKind::Undecided;
}

bool TVnBookmarkListEnumerator::OverSelection() {
  // Decided at the first step: an empty selection switches the loop to the records.
  if (FKind == TLoopKind::Undecided) FKind = FList->Count() > 0 ? TLoopKind::Selection : TLoopKind::Records;
  return FKind == TLoopKind::Selection;
}

bool TVnBookmarkListOrAllRowsEnumerator::MoveNext() {
  if (OverSelection()) return inherited::MoveNext();
  if (!FList->LinkIsActive()) return false;
  TDataSet* dataSet = FList->DataSet();
  // The first step goes to the first record; after that each step moves on until Eof.
  if (FIndex < 0) {
    dataSet->First();
    FIndex = 0;
  } else if (!dataSet->Eof()) {
    dataSet->Next();
  }
  return !dataSet->Eof();
}

bool TVnBookmarkListOrCurrentEnumerator::MoveNext() {
  if (OverSelection()) return inherited::MoveNext();
  // A single step, and only when the link is active and the dataset has records.
  if (FIndex >= 0) return false;
  FIndex = 0;
  return FList->LinkIsActive() && !FList->DataSet()->IsEmpty();
}

// ---- Column loops ----

TVnColumn* TVnColumnListEnumerator::GetCurrent() { return FList->Items(FIndex); }

bool TVnColumnListEnumerator::MoveNext() {
  if (FIndex >= FList->Count() - 1) return false;
  ++FIndex;
  return true;
}

void TVnColumnListEnumerator::Restart() {
  FIndex = -1;
  FKind = TLoopKind::Undecided;
}

bool TVnColumnListEnumerator::OverSelection() {
  // An empty selection switches the loop to the fallback columns.
  if (FKind == TLoopKind::Undecided) FKind = FList->Count() > 0 ? TLoopKind::Selection : TLoopKind::Others;
  return FKind == TLoopKind::Selection;
}

TVnColumn* TVnColumnListOrAllColsEnumerator::GetCurrent() {
  if (OverSelection()) return inherited::GetCurrent();
  return FList->Grid()->Columns()->GetColumn(FIndex);
}

bool TVnColumnListOrAllColsEnumerator::MoveNext() {
  if (OverSelection()) return inherited::MoveNext();
  if (FIndex >= FList->Grid()->Columns()->Count() - 1) return false;
  ++FIndex;
  return true;
}

TVnColumn* TVnColumnListOrCurrentEnumerator::GetCurrent() {
  if (OverSelection()) return inherited::GetCurrent();
  return FList->Grid()->SelectedColumn();
}

bool TVnColumnListOrCurrentEnumerator::MoveNext() {
  if (OverSelection()) return inherited::MoveNext();
  if (FIndex >= 0) return false;
  FIndex = 0;
  // A single step, taken only when the grid has a selected column.
  return FList->Grid()->SelectedIndex() >= 0 && FList->Grid()->SelectedColumn();
}

}  // namespace VnDBGrids

#include "grid/model/SelectionLists.h"

#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Lists.h"

namespace VnDBGrids {

// ---- Row list: access to the dataset ----

TDataSet* TVnBookmarkList::DataSet() const {
  if (!FLinkActive || !FGrid->DataLink() || !FGrid->DataLink()->DataSet()) RaiseGridError(SDataSetClosed);
  return FGrid->DataLink()->DataSet();
}

Integer TVnBookmarkList::Compare(const TBookmark& a, const TBookmark& b) const {
  return DataSet()->CompareBookmarks(a, b);
}

TBookmark TVnBookmarkList::CurrentRow() const { return DataSet()->Bookmark(); }

void TVnBookmarkList::SetCurrentRow(const TBookmark& bookmark) { DataSet()->GotoBookmark(bookmark); }

namespace {

// Bisection over a sorted list: true when item is in it; index is its place or where it would go.
template <class TList, class TItem, class TCompare>
bool BisectSorted(const TList& list, const TItem& item, TCompare compare, Integer& index) {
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

bool TVnBookmarkList::Find(const TBookmark& item, Integer& index) {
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
  if (index < 0 || index > Count()) RaiseListIndexError(index);
  FList.insert(FList.begin() + index, item);
  DataChanged();
}

void TVnBookmarkList::DeleteItem(Integer index) {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  FList.erase(FList.begin() + index);
  DataChanged();
}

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
  if (current.empty()) return;
  Integer index = -1;
  if (Find(current, index) == value) return;
  FGrid->BeginSelect();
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
  if (FList.empty()) return;
  FGrid->BeginSelect();
  auto close = Finally([this] { FGrid->EndSelect(); });
  FList.clear();
  DataChanged();
  FGrid->InvalidateData();
  FGrid->SelectionChanged(saClear);
}

void TVnBookmarkList::LinkActive(bool value) {
  Clear();
  FLinkActive = value;
}

// ---- Row list: work on the dataset ----

void TVnBookmarkList::Delete() {
  TDataSet* dataSet = DataSet();
  bool processed = false;
  FGrid->BeginSelect();
  {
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
      dataSet->UpdateCursorPos();
      if (dropped) {
        FGrid->InvalidateData();
        FGrid->SelectionChanged(saRefresh);
      }
    });
    for (Integer i = Count() - 1; i >= 0; --i) {
      if (!dataSet->BookmarkValid(FList[static_cast<size_t>(i)])) {
        DeleteItem(i);
        dropped = true;
      }
    }
    // The scan order changes with the dataset's index or sort; bisection needs the array
    // to follow it, so it is sorted again here rather than answering membership wrongly.
    auto less = [dataSet](const TBookmark& a, const TBookmark& b) { return dataSet->CompareBookmarks(a, b) < 0; };
    if (!std::is_sorted(FList.begin(), FList.end(), less)) {
      std::sort(FList.begin(), FList.end(), less);
      DataChanged();
    }
  }
  return dropped;
}

// ---- Column list ----

void TVnColumnList::Clear() {
  FList.clear();
  FCache = nullptr;
  FCacheIndex = -1;
  FCacheFind = false;
  FAutoRefresh = true;
}

void TVnColumnList::Remove(TVnColumn* column) {
  FList.erase(std::remove(FList.begin(), FList.end(), column), FList.end());
  // Indexes after the removed entry moved, so any cached answer may be stale.
  FCache = nullptr;
  FCacheIndex = -1;
  FCacheFind = false;
}

Integer TVnColumnList::Compare(TVnColumn* a, TVnColumn* b) {
  const Integer diff = a->Index() - b->Index();
  return diff < 0 ? -1 : (diff > 0 ? 1 : 0);
}

bool TVnColumnList::Find(TVnColumn* item, Integer& index) {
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

}  // namespace VnDBGrids

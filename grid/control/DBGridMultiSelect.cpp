// The grid's multi-selection: which kind is in force (rows, columns, or the cells where selected
// rows and columns meet), the column range that a drag or a Shift step builds, the anchor that
// ranges of rows are measured from, the operations on rows, select all and invert, and keeping
// the selection by key values across a sort, a refilter or a reopening.
#include <utility>
#include <vector>

#include "grid/control/DBGrid.h"
#include "grid/control/PackGridClass.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnFieldText.h"
#include "grid/model/Columns.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

// ---- Kind in force ----

void TVnCustomDBGrid::UpdateMultiSelect() {
  TMultiSelect mode;
  if (FOptions.Contains(dgRowSelect))
    mode = msRows;
  else if (FSelectionColumn)
    mode = msCols;
  else if (FSelectionBegCol < 0)
    mode = msRows;
  else if (FMultiSelectOptions.Contains(msCells))
    mode = msCells;
  else if (FMultiSelectOptions.Contains(msRows))
    mode = msRows;
  else
    mode = msCols;
  FMultiSelect = FMultiSelectOptions.Contains(mode) ? mode : msNone;
}

void TVnCustomDBGrid::SetMultiSelectOptions(TMultiSelectOptions value) {
  value.Exclude(msNone);
  if (value == FMultiSelectOptions) return;
  ClearSelection();
  // The cleared selection's delayed announcements go out under the old options.
  PerformDelayed();
  FMultiSelectOptions = value;
  UpdateMultiSelect();
  UpdateSelectionOffset();
}

void TVnCustomDBGrid::UpdateSelectionOffset() { FSelectionOffset = FMultiSelectOptions.Contains(msFixed) ? 0 : FFixedCols; }

void TVnCustomDBGrid::SetMultiSelect(TMultiSelect value) {
  if (value == FMultiSelect) return;
  const bool rows = value == msRows && FMultiSelectOptions.Contains(msRows);
  const bool cols = (value == msCols || value == msCells) && FMultiSelectOptions.Contains(value) &&
                    !FOptions.Contains(dgRowSelect);
  if (!rows && !cols) return;
  BeginSelect();
  auto close = Finally([this] { EndSelect(); });
  ClearSelection();
  if (cols) {
    SetSelectionColumn(value == msCols);
    SetSelectionBegCol(SelectedIndex());
  }
}

bool TVnCustomDBGrid::RowsSelected() const { return RowsSelection() && FBookmarks->Count() > 0; }

bool TVnCustomDBGrid::ColsSelected() const {
  if (!ColsSelection()) return false;
  if (!FSelectedCols->AutoRefresh()) return FSelectedCols->Count() > 0;
  return FSelectionBegCol >= 0 && FSelectionEndCol >= 0;
}

// ---- Column range ----

void TVnCustomDBGrid::UpdateSelectionMinMax() {
  if (FSelectionEndCol < 0 || FSelectionBegCol < FSelectionEndCol) {
    FSelectionMinCol = FSelectionBegCol;
    FSelectionMaxCol = FSelectionEndCol;
  } else {
    FSelectionMinCol = FSelectionEndCol;
    FSelectionMaxCol = FSelectionBegCol;
  }
}

void TVnCustomDBGrid::SetColsChanged(bool rebuild) {
  if (rebuild && FSelectedCols) FSelectedCols->NeedRefresh();
  BeginSelect();
  FColsChanged = true;
  EndSelect();
}

void TVnCustomDBGrid::SetSelectionBegCol(Integer value) {
  if (value < FSelectionOffset) value = -1;
  if (value == FSelectionBegCol) return;
  const bool wasCols = ColsSelection();
  FSelectionBegCol = value;
  if (value < 0) FSelectionColumn = false;
  UpdateSelectionMinMax();
  UpdateMultiSelect();
  if ((ColsSelection() && FSelectionBegCol >= 0 && FSelectionEndCol >= 0) ||
      (wasCols && !ColsSelection() && FSelectionEndCol >= 0))
    SetColsChanged(true);
}

void TVnCustomDBGrid::SetSelectionColumn(bool value) {
  if (value == FSelectionColumn) return;
  const bool wasCols = ColsSelection();
  FSelectionColumn = value;
  if (FSelectionBegCol < 0) FSelectionBegCol = SelectedIndex();
  UpdateSelectionMinMax();
  UpdateMultiSelect();
  if (wasCols && !ColsSelection() && FSelectionEndCol >= 0) SetColsChanged(true);
}

void TVnCustomDBGrid::SetSelectionEndCol(Integer value) {
  if (FSelectionBegCol < 0)
    value = -1;
  else if (value >= 0 && value < FSelectionOffset)
    value = FFixedCols;
  if (value == FSelectionEndCol) return;
  FSelectionEndCol = value;
  UpdateSelectionMinMax();
  if (ColsSelection()) SetColsChanged(true);
}

// ---- Anchor and order ----

void TVnCustomDBGrid::SetSelectionAnchor(const TBookmark& value) {
  FSelectionAnchor = value;
  // The indicator marks the anchor row of an extended selection.
  if (FOptions.Contains(dgIndicator) && ExtendedSelect()) InvalidateCol(0);
}

void TVnCustomDBGrid::CheckIsAnchorSelected() {
  if (FSelectionAnchor.empty()) FSelectionAnchor = FDataLink->DataSet()->Bookmark();
}

Integer TVnCustomDBGrid::CompareRows() {
  return FBookmarks->Compare(FDataLink->DataSet()->Bookmark(), FSelectionAnchor);
}

void TVnCustomDBGrid::CheckIsAnyColSelected() {
  if (FMultiSelect == msCells && FSelectionEndCol < 0) SetSelectionEndCol(FSelectionBegCol);
}

void TVnCustomDBGrid::CheckIsAnyRowSelected() {
  if (FMultiSelect == msCells && FBookmarks->Count() == 0) FBookmarks->SetCurrentRowSelected(true);
}

// ---- One record ----

void TVnCustomDBGrid::MarkCurrentRow(bool select, bool invert) {
  const TBookmark bookmark = FDataLink->DataSet()->Bookmark();
  if (bookmark.empty()) return;
  Integer index = -1;
  const bool found = FBookmarks->Find(bookmark, index);
  if (invert) select = !found;
  if (found == select) return;
  BeginSelect();
  auto close = Finally([this] { EndSelect(); });
  if (select)
    FBookmarks->InsertItem(index, bookmark);
  else
    FBookmarks->DeleteItem(index);
  // Walks over many records repaint the data rows once at their end.
  if (!FDataLink->DataSet()->ControlsDisabled()) InvalidateRow(Row());
  SelectionChanged(select ? saSelect : saUnselect);
}

void TVnCustomDBGrid::SelectRow() { MarkCurrentRow(true, false); }
void TVnCustomDBGrid::UnselectRow() { MarkCurrentRow(false, false); }
void TVnCustomDBGrid::InvertRow() { MarkCurrentRow(false, true); }

// ---- A range to the anchor ----

void TVnCustomDBGrid::MarkRowsToAnchor(bool select, bool invert) {
  if (!FDataLink->Active() || !RowsSelection()) return;
  TDataSet* dataSet = FDataLink->DataSet();
  dataSet->CheckBrowseMode();
  BeginSelect();
  auto close = Finally([this] { EndSelect(); });
  {
    DisablePosition();
    auto enable = Finally([this] { EnablePosition(false); });
    CheckIsAnchorSelected();
    auto mark = [&] { MarkCurrentRow(select, invert); };
    if (CompareRows() > 0) {
      do {
        mark();
        dataSet->Prior();
      } while (!dataSet->Bof() && CompareRows() > 0);
    } else if (CompareRows() < 0) {
      do {
        mark();
        dataSet->Next();
      } while (!dataSet->Eof() && CompareRows() < 0);
    }
    if (CompareRows() == 0) mark();
  }
  InvalidateData();
}

void TVnCustomDBGrid::SelectRows() { MarkRowsToAnchor(true, false); }
void TVnCustomDBGrid::UnselectRows() { MarkRowsToAnchor(false, false); }
void TVnCustomDBGrid::InvertRows() { MarkRowsToAnchor(false, true); }

// ---- All records and columns ----

namespace {
// The view's bookmarks handed over by the dataset stand in for the walk from First to Eof that
// appends each record's bookmark and calls SelectionChanged with that record current: only
// where nothing could hear the walk - SelectionChanged the pack's own, no OnRowSelect, and the
// dataset's walk unheard (DataSetWalkUnheard).
bool SelectAllUnheard(TVnCustomDBGrid& grid, TDataSet* dataSet) {
  return IsPackGridClass(grid) && !grid.OnRowSelect && DataSetWalkUnheard(dataSet);
}
}  // namespace

void TVnCustomDBGrid::SelectAll() {
  if (!FDataLink->Active() || (!RowsSelection() && !ColsSelection())) return;
  TDataSet* dataSet = FDataLink->DataSet();
  dataSet->CheckBrowseMode();
  BeginSelect();
  auto close = Finally([this] { EndSelect(); });
  if (RowsSelection()) {
    {
      DisablePosition();
      auto enable = Finally([&] {
        EnablePosition(false);
        FSelectionAnchor = dataSet->Bookmark();
      });
      FBookmarks->ClearItems();
      SelectionChanged(saClear);
      // The walk is the scan order: every bookmark goes to the end without a search.
      TBookmarkArray marks;
      if (SelectAllUnheard(*this, dataSet) && dataSet->ReadViewBookmarks(marks)) {
        const size_t count = marks.size();
        FBookmarks->AppendItems(std::move(marks));
        for (size_t i = 0; i < count; ++i) SelectionChanged(saSelect);
      } else {
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
          FBookmarks->AppendItem(dataSet->Bookmark());
          SelectionChanged(saSelect);
        }
      }
    }
    SetSelectionAnchor(FSelectionAnchor);
    InvalidateData();
  }
  if (ColsSelection())
    for (Integer i = FSelectionOffset; i < FColumns->Count(); ++i) FSelectedCols->SetColumn(i, true);
}

void TVnCustomDBGrid::InvertAll() {
  if (!FDataLink->Active() || RowsSelection() == ColsSelection()) return;
  TDataSet* dataSet = FDataLink->DataSet();
  dataSet->CheckBrowseMode();
  BeginSelect();
  auto close = Finally([this] { EndSelect(); });
  if (ColsSelection()) {
    for (Integer i = FSelectionOffset; i < FColumns->Count(); ++i)
      FSelectedCols->SetColumn(i, !FSelectedCols->GetColumn(i));
    return;
  }
  // The selected bookmarks and the walk share the scan order: one merge inverts every record
  // without a search per record.
  FBookmarks->CheckOrder();
  TBookmarkArray old;
  old.swap(FBookmarks->FList);
  FBookmarks->ClearItems();
  size_t next = 0;
  {
    DisablePosition();
    auto enable = Finally([&] {
      EnablePosition(false);
      // Whatever the walk did not reach stays selected.
      for (; next < old.size(); ++next) FBookmarks->AppendItem(old[next]);
    });
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
      TBookmark bookmark = dataSet->Bookmark();
      if (bookmark.empty()) continue;
      while (next < old.size() && FBookmarks->Compare(old[next], bookmark) < 0) FBookmarks->AppendItem(old[next++]);
      if (next < old.size() && FBookmarks->Compare(old[next], bookmark) == 0) {
        ++next;
        SelectionChanged(saUnselect);
      } else {
        FBookmarks->AppendItem(bookmark);
        SelectionChanged(saSelect);
      }
    }
  }
  InvalidateData();
}

// ---- Tests for painting ----

bool TVnCustomDBGrid::IsColMultiSelected(Integer index) {
  if (!ColsSelection()) return true;
  if (FSelectedCols->AutoRefresh()) return FSelectionMinCol <= index && index <= FSelectionMaxCol && index >= 0;
  if (index < 0 || index >= FColumns->Count()) return false;
  Integer place = -1;
  return FSelectedCols->Find(FColumns->GetColumn(index), place);
}

bool TVnCustomDBGrid::IsCellMultiSelected(Integer dataCol) {
  if (!FOptions.Contains(dgMultiSelect) && !FOptions.Contains(dgInternalSelect)) return false;
  auto rowSelected = [this] {
    return FDataLink->Active() && FBookmarks->Count() > 0 && FBookmarks->CurrentRowSelected();
  };
  switch (FMultiSelect) {
    case msRows: return rowSelected();
    case msCols: return IsColMultiSelected(dataCol);
    case msCells: return IsColMultiSelected(dataCol) && rowSelected();
    default: return false;
  }
}

// ---- Saving and restoring by key values ----

void TVnCustomDBGrid::SaveSelection(const String& keyFields) {
  FSavedSelect = FMultiSelect;
  FBookmarks->Save(keyFields);
  FSelectedCols->Save();
}

void TVnCustomDBGrid::RestoreSelection(const String& keyFields) {
  if (FSavedSelect == msNone) return;
  BeginSelect();
  auto close = Finally([this] { EndSelect(); });
  SetMultiSelect(FSavedSelect);
  FBookmarks->Restore(keyFields);
  FSelectedCols->Restore();
}

}  // namespace VnDBGrids

// The grid's loop objects and the selectors that turn a kind of walk into an enumerator.
#include "grid/control/DBGrid.h"
#include "grid/control/GridLoopObjects.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

// The current row is the record under the dataset cursor, read as a bookmark. MoveNext moves that
// cursor, so walking the rows changes the grid's current record.
TBookmark TVnDBGridDataRowsEnumerator::GetCurrent() { return FGrid->DataLink()->DataSet()->Bookmark(); }

// The first call goes to the first record and later calls step with Next. The walk ends at Eof, or
// at once when the link is inactive.
bool TVnDBGridDataRowsEnumerator::MoveNext() {
  if (!FGrid->DataLink()->Active()) return false;
  TDataSet* dataSet = FGrid->DataLink()->DataSet();
  if (FFirst) {
    dataSet->First();
    // On an empty dataset FFirst stays true, so the next call starts again from First instead of
    // stepping past the end.
    if (!dataSet->Eof()) FFirst = false;
  } else {
    dataSet->Next();
  }
  return !dataSet->Eof();
}

// Yields at most once, and only when the link is active and the dataset has a record. The cursor
// is not moved.
bool TVnDBGridCurrentRowEnumerator::MoveNext() {
  if (!FFirst || !FGrid->DataLink()->Active()) return false;
  if (FGrid->DataLink()->DataSet()->IsEmpty()) return false;
  FFirst = false;
  return true;
}

bool TVnDBGridCurrentColEnumerator::MoveNext() {
  const Integer selected = FColumns->Grid()->SelectedIndex();
  // Yields the selected column's index once. A negative SelectedIndex gives an empty walk.
  if (FIndex != -1 || selected < 0) return false;
  FIndex = selected;
  return true;
}

TVnColumnEnumerator* TVnDBGridCurrentCol::GetEnumerator() {
  return TVnDBGridCurrentColEnumerator::Create(FGrid->Columns());
}

TVnDBGridDataRows* TVnCustomDBGrid::DataRows() {
  // Created on first use and kept in the field, so later calls return the same object.
  if (!FDataRows) FDataRows = TVnDBGridDataRows::Create(this);
  return static_cast<TVnDBGridDataRows*>(FDataRows);
}

TVnDBGridDataRows* TVnCustomDBGrid::CurrentRow() {
  if (!FCurrentRow) FCurrentRow = TVnDBGridCurrentRow::Create(this);
  return static_cast<TVnDBGridDataRows*>(FCurrentRow);
}

TVnDBGridCurrentCol* TVnCustomDBGrid::CurrentCol() {
  if (!FCurrentCol) FCurrentCol = TVnDBGridCurrentCol::Create(this);
  return static_cast<TVnDBGridCurrentCol*>(FCurrentCol);
}

// Each kind maps to one enumerator. The "or" kinds come from the bookmark views OrAllRows and
// OrCurrent. A value the switch does not list gives nullptr, which callers must handle.
TVnBookmarkEnumerator* TVnCustomDBGrid::GetDataRowEnum(TDataRowEnum rowEnum) {
  switch (rowEnum) {
    case reAllRows: return DataRows()->GetEnumerator();
    case reSelectedRows: return FBookmarks->GetEnumerator();
    case reSelectedRowsOrAllRows: return FBookmarks->OrAllRows()->GetEnumerator();
    case reSelectedRowsOrCurrent: return FBookmarks->OrCurrent()->GetEnumerator();
    case reCurrentRow: return CurrentRow()->GetEnumerator();
  }
  return nullptr;
}

TVnColumnEnumerator* TVnCustomDBGrid::GetDataColEnum(TDataColEnum colEnum) {
  switch (colEnum) {
    case ceAllCols: return FColumns->GetEnumerator();
    case ceSelectedCols: return FSelectedCols->GetEnumerator();
    case ceSelectedColsOrAllCols: return FSelectedCols->OrAllCols()->GetEnumerator();
    case ceSelectedColsOrCurrent: return FSelectedCols->OrCurrent()->GetEnumerator();
    case ceCurrentCol: return CurrentCol()->GetEnumerator();
  }
  return nullptr;
}

// Beside the column's cell in the current row: right of it (left under right-to-left), or just
// past the image margin when the column has one.
TPoint TVnCustomDBGrid::CellExpandPoint(TVnColumn* column, Integer width) {
  const TPoint point = DropDownPoint(column, false);
  const Integer margin = column ? column->ImageMargin() : 0;
  const Integer columnWidth = column ? column->Width() : 0;
  // Example with point.X 200, width 50 and column width 80: left-to-right without a margin gives
  // 281, and with a margin of 16 gives 217. Right-to-left without a margin gives 200-50-80-1 = 69.
  if (UseRightToLeftAlignment()) {
    const bool columnRightToLeft = column && UseRightToLeftAlignmentForColumn(column);
    return TPoint(margin > 0 && columnRightToLeft ? point.X - width - margin - 1 : point.X - width - columnWidth - 1,
                  point.Y);
  }
  return TPoint(margin > 0 ? point.X + margin + 1 : point.X + columnWidth + 1, point.Y);
}

}  // namespace VnDBGrids

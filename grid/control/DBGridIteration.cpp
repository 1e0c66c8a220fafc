// Walks over the grid's records and columns for code that works on the grid's data (copying,
// exporting, computing over a selection). Every walk runs with the dataset's controls disabled
// and puts the cursor back on the record that was current, also when the caller's procedure
// raises.
//
// While a walk moves from record to record the grid keeps a window of one record: a move reads
// the record it goes to alone (its calculated and lookup fields worked out once) rather than the
// screen of records around it, which nothing shows until the walk ends. Each record is still
// made current as a move makes it, with the dataset's scroll events.
#include <vector>

#include "grid/control/DBGrid.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

namespace {

// The records of one walk as bookmarks to visit, or every record from the first one on.
struct TIterationRows {
  bool AllRows = false;
  bool CurrentOnly = false;
  std::vector<TBookmark> Marks;
};

TIterationRows IterationRowsOf(TVnCustomDBGrid* grid, TDataRowEnum rowEnum) {
  TIterationRows rows;
  TVnBookmarkList* selected = grid->SelectedRows();
  const bool anySelected = selected->Count() > 0;
  auto takeSelected = [&] {
    for (Integer i = 0; i < selected->Count(); ++i) rows.Marks.push_back(selected->Items(i));
  };
  switch (rowEnum) {
    case reAllRows: rows.AllRows = true; break;
    case reSelectedRows: takeSelected(); break;
    case reSelectedRowsOrAllRows:
      if (anySelected)
        takeSelected();
      else
        rows.AllRows = true;
      break;
    case reSelectedRowsOrCurrent:
      if (anySelected)
        takeSelected();
      else
        rows.CurrentOnly = true;
      break;
    case reCurrentRow: rows.CurrentOnly = true; break;
  }
  return rows;
}

std::vector<TVnColumn*> IterationColsOf(TVnCustomDBGrid* grid, TDataColEnum colEnum) {
  std::vector<TVnColumn*> cols;
  TVnColumnList* selected = grid->SelectedCols();
  auto all = [&] {
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) cols.push_back(grid->Columns()->GetColumn(i));
  };
  auto takeSelected = [&] {
    for (Integer i = 0; i < selected->Count(); ++i) cols.push_back(selected->Items(i));
  };
  auto current = [&] {
    if (TVnColumn* column = grid->SelectedColumn()) cols.push_back(column);
  };
  switch (colEnum) {
    case ceAllCols: all(); break;
    case ceSelectedCols: takeSelected(); break;
    case ceSelectedColsOrAllCols:
      if (selected->Count() > 0)
        takeSelected();
      else
        all();
      break;
    case ceSelectedColsOrCurrent:
      if (selected->Count() > 0)
        takeSelected();
      else
        current();
      break;
    case ceCurrentCol: current(); break;
  }
  return cols;
}

// Narrows the grid's window of records to count for a walk; the Finally it answers gives the
// window back, before the grid goes back to its position (EnablePosition), which reads the
// records around it again.
auto NarrowWindow(TDataLink* link, Integer count) {
  const Integer screen = link->BufferCount();
  link->SetBufferCount(count);
  return Finally([link, screen] { link->SetBufferCount(screen); });
}

}  // namespace

void TVnCustomDBGrid::ForEachDataRow(TDataRowEnum rowEnum, const TDataRowProc& proc) {
  if (!FDataLink->Active()) return;
  TDataSet* dataSet = FDataLink->DataSet();
  const TIterationRows rows = IterationRowsOf(this, rowEnum);
  DisablePosition();
  auto restore = Finally([this] { EnablePosition(false); });
  auto window = NarrowWindow(FDataLink, rows.CurrentOnly ? FDataLink->BufferCount() : 1);
  if (rows.CurrentOnly) {
    if (!dataSet->IsEmpty()) proc();
  } else if (rows.AllRows) {
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) proc();
  } else {
    for (const TBookmark& mark : rows.Marks) {
      if (!dataSet->BookmarkValid(mark)) continue;
      dataSet->GotoBookmark(mark);
      proc();
    }
  }
}

void TVnCustomDBGrid::ForEachDataCol(TDataColEnum colEnum, const TDataColProc& proc) {
  if (!FDataLink->Active()) return;
  DisablePosition();
  auto restore = Finally([this] { EnablePosition(false); });
  for (TVnColumn* column : IterationColsOf(this, colEnum)) proc(column);
}

void TVnCustomDBGrid::ForEachDataCell(TDataRowEnum rowEnum, TDataColEnum colEnum, const TDataColProc& proc) {
  const std::vector<TVnColumn*> cols = IterationColsOf(this, colEnum);
  ForEachDataRow(rowEnum, [&] {
    for (TVnColumn* column : cols) proc(column);
  });
}

void TVnCustomDBGrid::ForEachDataCell(const TForEachCellProc& proc, TForEachCellScope scope) {
  if (!FDataLink->Active()) return;
  const bool multiSelected = FBookmarks->Count() > 0 || FSelectedCols->Count() > 0;
  if (scope == fsAutoSelect) scope = multiSelected ? fsSelectedOnly : fsWholeDataSet;
  if (scope == fsSelectedOnly && !multiSelected) return;
  TDataSet* dataSet = FDataLink->DataSet();
  // The columns: all of them, under a rows selection those from the selection offset on, else
  // the selected columns in list order.
  std::vector<TVnColumn*> cols;
  if (scope == fsWholeDataSet || FMultiSelect == msRows) {
    const Integer from = scope == fsWholeDataSet ? 0 : std::max(FSelectionOffset, 0);
    for (Integer i = from; i < FColumns->Count(); ++i) cols.push_back(FColumns->GetColumn(i));
  } else {
    cols = IterationColsOf(this, ceSelectedCols);
  }
  if (cols.empty()) return;
  auto cellsOf = [&](Integer i, Integer firstRow, Integer lastRow) {
    for (size_t c = 0; c < cols.size(); ++c) {
      TForEachCellFlags flags;
      if (c == 0) flags.Include(feFirstCol);
      if (c + 1 == cols.size()) flags.Include(feLastCol);
      if (i == firstRow) flags.Include(feFirstRow);
      if (i == lastRow) flags.Include(feLastRow);
      proc(cols[c], flags);
    }
  };
  DisablePosition();
  auto restore = Finally([this] { EnablePosition(false); });
  auto window = NarrowWindow(FDataLink, 1);
  if (scope == fsWholeDataSet || FMultiSelect == msCols) {
    // A look ahead finds the last record before its cells.
    dataSet->First();
    for (Integer i = 0; !dataSet->Eof(); ++i) {
      Integer lastRow = -1;
      dataSet->Next();
      if (dataSet->Eof())
        lastRow = i;
      else
        dataSet->Prior();
      cellsOf(i, 0, lastRow);
      if (lastRow >= 0) break;
      dataSet->Next();
    }
  } else {
    const Integer count = FBookmarks->Count();
    for (Integer i = 0; i < count; ++i) {
      dataSet->GotoBookmark(FBookmarks->Items(i));
      cellsOf(i, 0, count - 1);
    }
  }
}

}  // namespace VnDBGrids

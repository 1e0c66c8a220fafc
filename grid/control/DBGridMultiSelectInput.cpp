// Selecting with the mouse: the click table (plain, Ctrl, Shift and Alt presses on cells and
// titles) and dragging, where the current cell follows the mouse and the rows and columns it
// passes join the selection (or leave it again when the drag turns back toward the anchor).
#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/Columns.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

// ---- Click selection ----

void TVnCustomDBGrid::ClickSelect(TGridCoord cell, TShiftState shift, const TBookmark& before) {
  const Integer column = RawToDataColumn(cell.X);
  const bool inTitle = cell.Y < FTitleOffset;
  const bool shiftKey = shift.Contains(ssShift);
  const bool altKey = shift.Contains(ssAlt);
  const bool ctrlKey = shift.Contains(ssCtrl);
  const bool extended = FOptions.Contains(dgExtendedSelect);
  const bool unselectOff = FOptions.Contains(dgAutoUnselectOff);
  FSelecting = false;
  if (!inTitle && extended && shiftKey && altKey) {
    SelectAll();
    return;
  }
  if (!inTitle && extended && altKey && ctrlKey) {
    InvertAll();
    return;
  }
  if (!inTitle && (extended || unselectOff) && altKey) {
    UnselectAll();
    return;
  }
  if (shiftKey || (inTitle && !altKey && !ctrlKey)) {
    // A range: a title starts or extends a columns selection, a cell extends the rows to the
    // anchor and the columns to the pressed one.
    if (!FOptions.Contains(dgRowSelect)) {
      if (inTitle) {
        if (column >= FSelectionOffset && FMultiSelectOptions.Contains(msCols) && !(FMultiSelect == msCols && shiftKey)) {
          ClearSelection();
          SetSelectionColumn(true);
          SetSelectionBegCol(column);
        }
      } else if (column >= FSelectionOffset && FBookmarks->Count() == 0 && FSelectionBegCol < 0 &&
                 (!FMultiSelectOptions.Contains(msRows) || FMultiSelectOptions.Contains(msCols))) {
        SetSelectionColumn(FMultiSelectOptions.Contains(msCols));
        SetSelectionBegCol(column);
      }
    }
    if (RowsSelection() && !inTitle) {
      FBookmarks->Clear();
      if (FSelectionAnchor.empty()) SetSelectionAnchor(before);
      SelectRows();
      FSelecting = true;
    }
    if (ColsSelection()) SetSelectionEndCol(column);
    return;
  }
  if (!inTitle && (ctrlKey || (unselectOff && FMultiSelect == msRows && !FMultiSelectOptions.Contains(msCells)))) {
    // A toggle of the pressed row or column.
    switch (FMultiSelect) {
      case msCols: FSelectedCols->SetCurrentColSelected(!FSelectedCols->CurrentColSelected()); break;
      case msRows:
        FBookmarks->SetCurrentRowSelected(!FBookmarks->CurrentRowSelected());
        SetSelectionAnchor(FDataLink->DataSet()->Bookmark());
        break;
      default: ClearSelection(); break;
    }
    return;
  }
  // A plain press starts afresh on the pressed cell.
  const bool clickSelectOff = FOptionsEx.Contains(dgClickSelectOff);
  ClearSelection();
  SetSelectionColumn(false);
  SetSelectionBegCol(column);
  SetSelectionEndCol(clickSelectOff ? -1 : FSelectionBegCol);
  if (!RowsSelection()) return;
  SetSelectionAnchor(FDataLink->DataSet()->Bookmark());
  if (!clickSelectOff || FMultiSelect == msCells) SelectRow();
}

// ---- Dragging to a point ----

void TVnCustomDBGrid::ScrollToCellAt(Integer x, Integer y, bool onlyChanged, bool columns) {
  BeginSelect();
  auto close = Finally([this] { EndSelect(); });
  if (columns && (!onlyChanged || x != FScrollMousePos.X)) ScrollToColAt(x, y);
  if (!onlyChanged || y != FScrollMousePos.Y) ScrollToRowAt(x, y);
}

void TVnCustomDBGrid::ScrollToColAt(Integer x, Integer y) {
  if (FOptions.Contains(dgRowSelect)) return;
  const Integer target = inherited::MouseCoord(x, y).X;
  auto extend = [this](Integer rawCol) {
    if (!FOptions.Contains(dgMultiSelect) || !ColsSelection() || !FScrollTracking) return;
    BeginSelect();
    auto close = Finally([this] { EndSelect(); });
    SetSelectionEndCol(RawToDataColumn(rawCol));
    CheckIsAnyRowSelected();
  };
  if (target != Col() && target >= FIndicatorOffset + FFixedCols) {
    const Integer lastFull = LeftCol() + VisibleColCount() - 1;
    if (target <= lastFull) {
      MoveCol(target, 1);
      extend(Col());
    }
  } else if (target >= FIndicatorOffset + FSelectionOffset) {
    extend(target);
  }
}

// The data row at the height of the point, the first or last one beyond them. Rows are found by
// their rectangles (heights and grid lines vary), not by a fixed row height.
void TVnCustomDBGrid::ScrollToRowAt(Integer, Integer y) {
  const Integer bottom = ClientHeight() - GetTotalHeight() - GetBlankHeight() - 1;
  const Integer target = std::min(std::max(y, GetTitleHeight()), bottom);
  const Integer lastData = inherited::RowCount() - FTotalOffset - 1;
  if (lastData < FTitleOffset) return;
  Integer row = lastData;
  for (Integer r = FTitleOffset; r < lastData; ++r) {
    if (target < CellRect(0, r).Bottom + GetGridLineWidth()) {
      row = r;
      break;
    }
  }
  if (row != Row()) ScrollToRowBy(row - Row());
}

void TVnCustomDBGrid::ScrollToRowBy(Integer count) {
  if (!FDataLink->Active()) return;
  if (!FOptions.Contains(dgMultiSelect) || !RowsSelection() || !FScrollTracking) {
    FDataLink->MoveBy(count);
    return;
  }
  BeginSelect();
  auto close = Finally([this] { EndSelect(); });
  CheckIsAnchorSelected();
  // Mark: the drag's own effect on a row it reaches; unmark: undoing it on a row it leaves
  // while turning back toward the anchor.
  auto mark = [this] { MarkCurrentRow(!FScrollUnselect, false); };
  auto unmark = [this] { MarkCurrentRow(FScrollUnselect, false); };
  if ((FOptions.Contains(dgAutoUnselectOff) || FOptionsEx.Contains(dgClickSelectOff)) && count != 0 &&
      CompareRows() == 0) {
    mark();
    CheckIsAnyColSelected();
  }
  for (Integer i = 0; i < count; ++i) {
    if (CompareRows() < 0) {
      unmark();
      FDataLink->MoveBy(1);
    } else {
      FDataLink->MoveBy(1);
      mark();
    }
  }
  for (Integer i = 0; i < -count; ++i) {
    if (CompareRows() > 0) {
      unmark();
      FDataLink->MoveBy(-1);
    } else {
      FDataLink->MoveBy(-1);
      mark();
    }
  }
  FSelecting = true;
}

}  // namespace VnDBGrids

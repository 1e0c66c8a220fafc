// Following the mouse: the hit tests (cells with multi-level titles, image margins, title expand
// buttons), the pressed and hot title buttons and check-box cells, and drag scrolling with its
// auto-scroll timer, which runs faster the farther the mouse is outside the cells.
#include <algorithm>

#include "grid/control/ActiveRecordSwitch.h"
#include "grid/control/DBGrid.h"
#include "grid/model/GridTreeView.h"
#include "grid/model/ColumnTitle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Timers.h"

namespace VnDBGrids {

// ---- Hit tests ----

TGridCoord TVnCustomDBGrid::MouseCoord(Integer x, Integer y) {
  // The hit test reads the current layout, so it is brought up to date before the base grid maps
  // the point.
  EnsureLayout();
  TGridCoord cell = inherited::MouseCoord(x, y);
  // Only title cells of data columns are remapped; data rows, totals, the indicator and a grid
  // without columns keep the base result.
  if (cell.Y < 0 || cell.Y >= FTitleOffset || cell.X < FIndicatorOffset || !FColumns) return cell;
  const Integer data = RawToDataColumn(cell.X);
  // A raw column past the last data column, such as a filler, keeps the base result.
  if (data >= FColumns->Count()) return cell;
  // A title row below a parent heading belongs to that heading.
  TVnColumn* owner = ColumnAtDepth(FColumns->GetColumn(data), cell.Y);
  // With multi-level titles a lower title row under a parent heading reports the heading's raw
  // column, so clicks and hot tracking treat the spanned cells as one title; without an owner the
  // cell stays as it was.
  if (owner) cell.X = DataToRawColumn(owner->Index());
  return cell;
}

bool TVnCustomDBGrid::MouseInMargin(Integer x, Integer y) {
  const TGridCoord cell = inherited::MouseCoord(x, y);
  // Only data cells count, between the title rows and the totals band.
  if (cell.X < FIndicatorOffset || cell.Y < FTitleOffset || cell.Y >= inherited::RowCount() - FTotalOffset)
    return false;
  const Integer data = RawToDataColumn(cell.X);
  if (!FColumns || data >= FColumns->Count()) return false;
  TVnColumn* column = FColumns->GetColumn(data);
  if (column->ImageMargin() <= 0) return false;
  if (TreeCellExpands(column, cell.Y - FTitleOffset)) return true;
  // The margin grows with the image level: a margin of 16 at level 2 reaches 48 pixels into the
  // cell.
  const Integer reach = column->ImageMargin() * (column->ImageLevel() + 1);
  const bool mirrored = column->UseRightToLeftAlignment();
  // The point is moved back by the reach (forward in a mirrored column); if that lands in another
  // column, the point lies within the margin. With the cell starting at x=100 and reach 48, x=130
  // tests 82 and is in the margin, while x=160 tests 112 and is not.
  const TGridCoord shifted = inherited::MouseCoord(mirrored ? x + reach : x - reach, y);
  return shifted.X != cell.X;
}

// With the tree view's CellExpand the whole cell of an expandable row in a tree column counts as
// its expand box.
bool TVnCustomDBGrid::TreeCellExpands(TVnColumn* column, Integer dataRow) {
  if (!column->ExpandBoxTree() || !FTreeView->CellExpand() || !FTreeView->Active() || !FDataLink->Active()) return false;
  if (dataRow < 0 || dataRow >= FDataLink->RecordCount()) return false;
  // The data link's active record is switched to the hovered row, so IsExpandableBox answers for
  // that record.
  TActiveRecordSwitch record(FDataLink);
  record.Switch(dataRow);
  return column->IsExpandableBox();
}

bool TVnCustomDBGrid::PtInExpandButton(Integer x, Integer y, TVnColumn*& column) {
  // The out column is cleared first and filled by FullTitleRect; it can stay set when the result
  // is false because the title is too narrow or has no button.
  column = nullptr;
  const TGridCoord cell = MouseCoord(x, y);
  if (cell.Y < 0 || cell.Y >= FTitleOffset || cell.X < FIndicatorOffset || !FColumns) return false;
  const Integer data = RawToDataColumn(cell.X);
  if (data >= FColumns->Count()) return false;
  TRect rect = FullTitleRect(FColumns->GetColumn(data), cell.Y, column);
  if (!column) return false;
  // The button is as wide as the DPI-scaled vertical scroll bar plus 2 pixels.
  const Integer arrow = GetSystemMetricsForDpi(SM_CXVSCROLL, CurrentPPI()) + 2;
  if (rect.Width() < arrow || !column->HasExpandButton()) return false;
  InflateRect(rect, 1, 1);
  if (UseRightToLeftAlignment())
    rect.Right = rect.Left + arrow;
  else
    rect.Left = rect.Right - arrow;
  // The button sits at the right end of the title (left when mirrored); points on a header row
  // never hit it.
  return PtInRect(rect, TPoint(x, y)) && HeaderRow(y, column) < 0;
}

// ---- Pressed title buttons ----

void TVnCustomDBGrid::TrackButton(Integer x, Integer y) {
  // Negative coordinates mean the mouse is gone, as StopTracking passes, so neither drag branch
  // can fire and only the pressed look is cleared.
  const bool inside = x >= 0 && y >= 0;
  // Only horizontal movement counts towards the drag threshold.
  const bool beyondThreshold = std::abs(x - FPressXY.X) > Mouse->DragThreshold();
  const Integer firstMovable = FIndicatorOffset + FFixedCols;
  if (FOptions.Contains(dgColumnResize) && !FOptions.Contains(dgRightMoving) &&
      FResizeOptions.Contains(roColumnMoving) && inside && FTracked >= firstMovable && !FExpandButton &&
      beyondThreshold) {
    // Dragging the button sideways moves the column from where it was pressed.
    StopTracking();
    SetMouseCapture(true);
    inherited::MouseDown(mbLeft, {}, FPressXY.X, FPressXY.Y);
    return;
  }
  if (FOptions.Contains(dgMultiSelect) && !FOptions.Contains(dgRowSelect) && FMultiSelectOptions.Contains(msCols) &&
      inside && FTracked >= FIndicatorOffset + FSelectionOffset && !FExpandButton &&
      (beyondThreshold || y >= GetTitleHeight())) {
    // Dragging a title selects columns: a Shift press at the press point starts the range.
    StopTracking();
    UpdateHotButtons(-1, -1);
    BeginSelect();
    // EndSelect runs even if the Shift press raises, keeping BeginSelect and EndSelect paired.
    auto close = Finally([this] { EndSelect(); });
    ClearSelection();
    MouseDown(mbLeft, TShiftState{ssShift}, FPressXY.X, FPressXY.Y);
    return;
  }
  bool pressed = false;
  if (inside) {
    const TGridCoord cell = MouseCoord(x, y);
    TVnColumn* owner = nullptr;
    // The button stays pressed only while the mouse is over the same title cell, off its header
    // rows, and, for an expand button, over the button itself.
    pressed = cell.Y >= 0 && cell.Y < FTitleOffset && cell.X == FTracked && HeaderRow(y, FTrackCol) < 0 &&
              (!FExpandButton || PtInExpandButton(x, y, owner));
  }
  // The title is repainted only when the pressed state changes.
  if (pressed != FPressed) {
    FPressed = pressed;
    InvalidateTitle(FTrackCol);
  }
}

void TVnCustomDBGrid::StopTracking() {
  if (!FTracking) return;
  // TrackButton runs while FTracking is still set, so the pressed look is cleared and repainted
  // before tracking ends.
  TrackButton(-1, -1);
  FTracking = false;
  SetMouseCapture(false);
}

// ---- Hot title buttons ----

void TVnCustomDBGrid::UpdateHotButtons(Integer x, Integer y) {
  if (ComponentState().Contains(csDesigning) || FTracking || FCellTracking) return;
  const TGridState state = GridState();
  // No hot state during sizing or column moving, while designing, or while a button or cell is
  // being tracked.
  if (state == gsColSizing || state == gsRowSizing || state == gsColMoving) return;
  bool button = false;
  TVnColumn* column = nullptr;
  if (FOptions.Contains(dgTitleButtons) && x >= 0 && y >= 0) {
    const TGridCoord cell = MouseCoord(x, y);
    if (cell.Y >= 0 && cell.Y < FTitleOffset && cell.X >= 0) {
      const Integer data = RawToDataColumn(cell.X);
      if (data >= 0 && FColumns && data < FColumns->Count()) column = FColumns->GetColumn(data);
      TVnColumn* owner = nullptr;
      if (column)
        button = (column->Title()->Button() || PtInExpandButton(x, y, owner)) && HeaderRow(y, column) < 0;
      else
        button = cell.X < FIndicatorOffset && FFillerButton;
      // Where the grid would start sizing, the point is not a hot button.
      if (button && CheckSizingState(x, y) != gsNormal) button = false;
    }
  }
  TVnColumn* owner = nullptr;
  const bool expand = button && PtInExpandButton(x, y, owner);
  const bool oldExpand = FExpandButton;
  FExpandButton = expand;
  // Nothing changes while the hot state stays the same and, when hot, the expand part and the
  // column stay the same too.
  if (button == FHotButton && (!button || (expand == oldExpand && column == FTrackCol))) return;
  TVnColumn* oldColumn = FTrackCol;
  // FTrackCol follows the hot column even without dgHotButtons, because pressing a title tracks
  // that column.
  if (button) FTrackCol = column;
  if (!FOptions.Contains(dgHotButtons)) return;
  const bool wasHot = FHotButton;
  FHotButton = button;
  // The old title loses its hot look and the new one gains it.
  if (wasHot) InvalidateTitle(oldColumn);
  if (button) InvalidateTitle(FTrackCol);
}

// ---- Pressed and hot cells ----

void TVnCustomDBGrid::RepaintTrackedCell(TGridCoord cell, bool force) {
  if (cell.X < FIndicatorOffset || cell.Y < 0) return;
  const Integer data = RawToDataColumn(cell.X);
  if (!FColumns || data >= FColumns->Count()) return;
  // Only themed check-box drawing shows pressed or hot cells, so other cells are not invalidated;
  // force asks for themed drawing regardless of the column.
  if (IsGridThemed(force || FColumns->GetColumn(data)->CheckBoxThemed())) InvalidateCell(cell.X, cell.Y);
}

void TVnCustomDBGrid::TrackCell(Integer x, Integer y) {
  // A cell is pressed only while the mouse is over the cell that was pressed; (-1,-1) unpresses
  // it.
  const bool pressed = x >= 0 && y >= 0 && MouseCoord(x, y) == FTrackCell;
  if (pressed == FCellPressed) return;
  FCellPressed = pressed;
  RepaintTrackedCell(FTrackCell, false);
}

void TVnCustomDBGrid::StopCellTracking() {
  if (!FCellTracking) return;
  TrackCell(-1, -1);
  FCellTracking = false;
  SetMouseCapture(false);
}

void TVnCustomDBGrid::UpdateHotCells(Integer x, Integer y) {
  if (ComponentState().Contains(csDesigning) || FTracking || FCellTracking) return;
  const TGridState state = GridState();
  if (state == gsColSizing || state == gsRowSizing || state == gsColMoving) return;
  TGridCoord cell{-1, -1};
  bool hot = false;
  if (x >= 0 && y >= 0) {
    cell = MouseCoord(x, y);
    const Integer data = RawToDataColumn(cell.X);
    hot = cell.Y >= FTitleOffset && cell.Y < inherited::RowCount() - FTotalOffset && data >= 0 && FColumns &&
          data < FColumns->Count() && FColumns->GetColumn(data)->CanCellTrack();
  }
  if (!hot && !FHotCell) return;
  // Moving within the same hot cell costs no repaint.
  if (hot && FHotCell && cell == FTrackCell) return;
  const TGridCoord old = FTrackCell;
  const bool wasHot = FHotCell;
  FHotCell = hot;
  FTrackCell = cell;
  if (wasHot) RepaintTrackedCell(old, false);
  if (hot) RepaintTrackedCell(cell, false);
}

// ---- Drag scrolling ----

void TVnCustomDBGrid::StartScrollTracking() {
  SetMouseCapture(true);
  FScrollTracking = true;
  // With dgAutoUnselectOff a drag from an unselected row unselects the rows it passes.
  FScrollUnselect = FOptions.Contains(dgAutoUnselectOff) && FOptions.Contains(dgMultiSelect) && FDataLink->Active() &&
                    RowsSelection() && !FBookmarks->CurrentRowSelected();
}

void TVnCustomDBGrid::StopScrollTracking() {
  if (!FScrollTracking) return;
  StopScrollTimer();
  FScrollTracking = false;
  SetMouseCapture(false);
}

void TVnCustomDBGrid::StopScrollTimer() {
  TTimer* timer = FScrollTimer;
  // The field is cleared before the timer is freed, so it never points at a freed timer.
  FScrollTimer = nullptr;
  vcl::Free(timer);
}

// Serves as both the first call and the timer's handler, rebound on every tick, and always reads
// the latest FScrollMousePos.
void TVnCustomDBGrid::StartScrollTimer(TObject*) {
  const TPoint mouse = FScrollMousePos;
  Integer distance = 0;
  BeginSelect();
  {
    auto close = Finally([this] { EndSelect(); });
    const Integer posX = RTLPosX(mouse.X);
    const bool rowSelect = FOptions.Contains(dgRowSelect);
    if (posX < FScrollStartPos.X) {
      distance = FScrollStartPos.X - posX;
      if (rowSelect) {
        Perform(WM_HSCROLL, SB_LINELEFT, 0);
        Perform(WM_HSCROLL, SB_ENDSCROLL, 0);
      } else {
        // Without row select the drag moves the current column one step instead of scrolling.
        MoveCol(Col() - 1, -1);
      }
    } else if (posX >= ClientWidth()) {
      distance = posX - ClientWidth() + 1;
      if (rowSelect) {
        Perform(WM_HSCROLL, SB_LINERIGHT, 0);
        Perform(WM_HSCROLL, SB_ENDSCROLL, 0);
      } else {
        MoveCol(Col() + 1, 1);
      }
    }
    if (ColsSelection() && FSelectionEndCol >= FFixedCols) SetSelectionEndCol(SelectedIndex());
    // The totals band counts as below the rows, so dragging into it scrolls down.
    const Integer bottom = ClientHeight() - GetTotalHeight();
    if (mouse.Y < FScrollStartPos.Y) {
      distance = FScrollStartPos.Y - mouse.Y;
      // Rows step by distance/5 + 1: 12 pixels above gives -3 rows. A vertical distance replaces a
      // horizontal one when both apply.
      ScrollToRowBy(-(distance / 5) - 1);
    } else if (mouse.Y >= bottom) {
      distance = mouse.Y - bottom + 1;
      ScrollToRowBy(distance / 5 + 1);
    }
  }
  // The mouse is back inside the cells, so automatic scrolling stops.
  if (distance == 0) {
    StopScrollTimer();
    return;
  }
  if (!FScrollTimer) {
    // Without a timer the drag still follows every move, without scrolling on its own.
    try {
      FScrollTimer = new TTimer(nullptr);
    } catch (const Exception&) {
      FScrollTimer = nullptr;
      return;
    }
  }
  // The interval shrinks 15 ms per pixel outside, with a floor of 5 ms: a distance of 4 gives 140
  // ms, and 13 or more gives 5 ms.
  const Integer interval = 200 - 15 * distance;
  FScrollTimer->SetInterval(static_cast<Cardinal>(interval <= 5 ? 5 : interval));
  FScrollTimer->SetOnTimer([this](TObject* sender) { StartScrollTimer(sender); });
  FScrollTimer->SetEnabled(true);
}

void TVnCustomDBGrid::TimedScroll(TGridScrollDirection direction) {
  if (FDataLink->Active()) {
    // The data link moves past the buffered records: with ActiveRecord 3 and RecordCount 10, up
    // moves by -4 and down by 7. Only the remaining sideways directions reach the base grid.
    if (direction.Contains(sdUp)) FDataLink->MoveBy(-(FDataLink->ActiveRecord() + 1));
    if (direction.Contains(sdDown)) FDataLink->MoveBy(FDataLink->RecordCount() - FDataLink->ActiveRecord());
    direction -= TGridScrollDirection{sdUp, sdDown};
    if (direction.Empty()) return;
  }
  inherited::TimedScroll(direction);
}

// ScrollToRowBy lives with the selecting by mouse (DBGridMultiSelectInput.cpp).

}  // namespace VnDBGrids

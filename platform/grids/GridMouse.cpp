// The mouse: clicking a cell, drag-selecting with a timer that scrolls while the mouse is
// outside the cells, sizing rows and columns by their borders in the fixed cells, moving rows
// and columns by their fixed cells, and the sizing cursors.
#include <algorithm>

#include "platform/grids/CustomGrid.h"
#include "platform/grids/InplaceEdit.h"
#include "platform/rtl/Component.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Timers.h"

namespace vcl {

namespace {
// The same id is checked in WMTimer to tell the scroll timer from other timers.
constexpr NativeUInt ScrollTimerId = 1;
constexpr Cardinal ScrollTimerInterval = 60;
}  // namespace

void TCustomGrid::StartTimer() {
  // FTimerActive is set only when SetTimer succeeds, so StopTimer kills only a timer that exists.
  if (HandleAllocated() && SetTimer(Handle(), ScrollTimerId, ScrollTimerInterval) != 0) FTimerActive = true;
}

void TCustomGrid::StopTimer() {
  if (FTimerActive && HandleAllocated()) KillTimer(Handle(), ScrollTimerId);
  // The flag is cleared even without a handle, so a later StartTimer starts fresh.
  FTimerActive = false;
}

// ---- Feedback while sizing and moving: painted over the cells by Paint ------------------------

namespace {

TRect LineRect(bool vertical, Integer pos, Integer width, Integer clientWidth, Integer clientHeight) {
  // A band width pixels wide, centred on pos, across the client area. Example: pos 100, width 2
  // gives 99 to 101.
  return vertical ? TRect(pos - width / 2, 0, pos - width / 2 + width, clientHeight)
                  : TRect(0, pos - width / 2, clientWidth, pos - width / 2 + width);
}

}  // namespace

void TCustomGrid::DrawSizingLine(const TGridDrawInfo&) {
  if (!HandleAllocated()) return;
  const bool vertical = FGridState == gsColSizing;
  TRect r = LineRect(vertical, FSizingPos, 2, ClientWidth(), ClientHeight());
  r = MirrorRect(r);
  ::vcl::InvalidateRect(Handle(), &r, false);
  FSizingDrawn = true;
}

void TCustomGrid::DrawMove() {
  if (!HandleAllocated()) return;
  Invalidate();  // the marker moves with the cells it lies between
  FMoveDrawn = true;
}

// ---- Sizing and moving helpers ---------------------------------------------------------------

Integer TCustomGrid::ResizeLine(const TGridAxisDrawInfo& axis) const {
  const bool columns = FGridState == gsColSizing;
  Integer result = axis.FixedBoundary;
  // The new size is the dragged position minus the sized cell's leading edge. Example:
  // FixedBoundary 65, FirstGridCell 1, FSizingIndex 3, spans of 65: the edge is 195, so a position
  // of 250 gives 55.
  for (Integer i = axis.FirstGridCell; i < FSizingIndex; ++i) result += columns ? ColSpan(i) : RowSpan(i);
  return FSizingPos - result;
}

void TCustomGrid::MoveAndScroll(Integer mouse, Integer cellHit, TGridDrawInfo& info, bool horizontal,
                                const TPoint& mousePt) {
  if (horizontal && UseRightToLeftAlignment()) mouse = ClientWidth() - mouse;
  const TGridAxisDrawInfo* axis = horizontal ? &info.Horz : &info.Vert;
  // Nothing happens while the pointer stays over the drop position.
  if (cellHit == FMovePos) return;
  // Already at the first or last movable place with the pointer beyond it: there is nowhere
  // further to go.
  if (FMovePos == axis->FixedCellCount && mouse < axis->FixedBoundary) return;
  if (FMovePos == axis->GridCellCount - 1 && mouse > axis->GridBoundary) return;
  if (mouse < axis->FixedBoundary) {
    if (FMovePos > axis->FixedCellCount) {
      // Scrolling changes the layout, so info is recomputed and the axis pointer taken again
      // before use.
      ModifyScrollBar(horizontal ? SB_HORZ : SB_VERT, SB_LINEUP, 0, false);
      CalcDrawInfo(info);
      axis = horizontal ? &info.Horz : &info.Vert;
    }
    cellHit = axis->FirstGridCell;
  } else if (mouse >= axis->FullVisBoundary) {
    if (FMovePos == axis->LastFullVisibleCell && FMovePos < axis->GridCellCount - 1) {
      ModifyScrollBar(horizontal ? SB_HORZ : SB_VERT, SB_LINEDOWN, 0, false);
      CalcDrawInfo(info);
      axis = horizontal ? &info.Horz : &info.Vert;
    }
    cellHit = axis->LastFullVisibleCell;
  } else if (cellHit < 0) {
    // Over no cell inside the shown area, the drop position stays put.
    cellHit = FMovePos;
  }
  const bool accepted = FGridState == gsColMoving ? CheckColumnDrag(FMoveIndex, cellHit, mousePt)
                                                  : CheckRowDrag(FMoveIndex, cellHit, mousePt);
  // A descendant may veto through the Check hook, and the result must stay among the movable
  // cells.
  if (accepted && cellHit >= axis->FixedCellCount && cellHit < axis->GridCellCount) FMovePos = cellHit;
  DrawMove();
}

// The default drag hooks accept every drag and leave the indices unchanged.
bool TCustomGrid::BeginColumnDrag(Integer&, Integer&, const TPoint&) { return true; }
bool TCustomGrid::CheckColumnDrag(Integer&, Integer&, const TPoint&) { return true; }
bool TCustomGrid::EndColumnDrag(Integer&, Integer&, const TPoint&) { return true; }
bool TCustomGrid::BeginRowDrag(Integer&, Integer&, const TPoint&) { return true; }
bool TCustomGrid::CheckRowDrag(Integer&, Integer&, const TPoint&) { return true; }
bool TCustomGrid::EndRowDrag(Integer&, Integer&, const TPoint&) { return true; }

// ---- Mouse -------------------------------------------------------------------------------------

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  // Checked after each call that can run outside code. Once it reads false, the method leaves
  // without touching the grid's fields.
  auto alive = AliveToken();
  // The editor is hidden first, which hands its text back to the cell.
  HideEdit();
  if (!ComponentState().Contains(csDesigning) && CanFocus()) {
    SetFocus();
    if (!*alive) return;
    // If focus was refused, capture is released and the click is ignored.
    if (!Focused() && !(FInplaceEdit && FInplaceEdit->Focused())) {
      SetMouseCapture(false);
      return;
    }
  }
  if (button == mbLeft && shift.Contains(ssDouble)) {
    DblClick();
    if (!*alive) return;
  } else if (button == mbLeft) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    // Writes straight into the grid's state and sizing fields; gsNormal means the press is not on
    // a border.
    CalcSizingState(x, y, FGridState, FSizingIndex, FSizingPos, FSizingOfs, info);
    if (FGridState != gsNormal) {
      DrawSizingLine(info);
      inherited::MouseDown(button, shift, x, y);
      return;
    }
    const TGridCoord cellHit = CalcCoordFromPoint(x, y, info);
    // On a data cell: with editing, the editor opens on the current cell or follows the click to a
    // new cell; without editing, a drag-selection starts with the scroll timer running.
    if (cellHit.X >= FFixedCols && cellHit.Y >= FFixedRows) {
      if (FOptions.Contains(goEditing)) {
        if (cellHit.X == FCurrent.X && cellHit.Y == FCurrent.Y)
          ShowEditor();
        else {
          MoveCurrent(cellHit.X, cellHit.Y, true, true);
          UpdateEdit();
        }
        Click();
        if (!*alive) return;
      } else {
        FGridState = gsSelecting;
        StartTimer();
        if (shift.Contains(ssShift))
          MoveAnchor(cellHit);
        else
          MoveCurrent(cellHit.X, cellHit.Y, true, true);
      }
    } else if (FOptions.Contains(goRowMoving) && cellHit.X >= 0 && cellHit.X < FFixedCols && cellHit.Y >= FFixedRows) {
      FMoveIndex = cellHit.Y;
      FMovePos = FMoveIndex;
      if (BeginRowDrag(FMoveIndex, FMovePos, TPoint(x, y))) {
        FGridState = gsRowMoving;
        DrawMove();
        StartTimer();
      }
    } else if (FOptions.Contains(goColMoving) && cellHit.Y >= 0 && cellHit.Y < FFixedRows && cellHit.X >= FFixedCols) {
      FMoveIndex = cellHit.X;
      FMovePos = FMoveIndex;
      if (BeginColumnDrag(FMoveIndex, FMovePos, TPoint(x, y))) {
        FGridState = gsColMoving;
        DrawMove();
        StartTimer();
      }
    }
  }
  // If the base handling throws, an ongoing drag is abandoned before the exception goes on.
  try {
    inherited::MouseDown(button, shift, x, y);
  } catch (...) {
    if (*alive) {
      StopTimer();
      FGridState = gsNormal;
    }
    throw;
  }
}

void TCustomGrid::MouseMove(TShiftState shift, Integer x, Integer y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  switch (FGridState) {
    case gsSelecting:
    case gsColMoving:
    case gsRowMoving: {
      const TGridCoord cellHit = CalcCoordFromPoint(x, y, info);
      if (FGridState == gsColMoving)
        MoveAndScroll(x, cellHit.X, info, true, TPoint(x, y));
      else if (FGridState == gsRowMoving)
        MoveAndScroll(y, cellHit.Y, info, false, TPoint(x, y));
      else if (cellHit.X >= FFixedCols && cellHit.Y >= FFixedRows &&
               cellHit.X <= info.Horz.LastFullVisibleCell + 1 && cellHit.Y <= info.Vert.LastFullVisibleCell + 1 &&
               !(cellHit == FAnchor))
        MoveAnchor(cellHit);
      break;
    }
    case gsRowSizing:
    case gsColSizing:
      // Invalidating both the old and the new band moves the sizing line.
      DrawSizingLine(info);
      FSizingPos = (FGridState == gsRowSizing ? y : MirrorX(x)) + FSizingOfs;
      DrawSizingLine(info);
      break;
    default: break;
  }
  inherited::MouseMove(shift, x, y);
}

void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  // Kept because FGridState is reset partway through the cases below.
  const TGridState state = FGridState;
  // Runs both on normal exit and on exceptions. Feedback that was drawn is cleared by a full
  // repaint.
  auto reset = [&] {
    if (!*alive) return;
    StopTimer();
    FGridState = gsNormal;
    if (FSizingDrawn || FMoveDrawn) Invalidate();
    FSizingDrawn = FMoveDrawn = false;
  };
  try {
    TGridDrawInfo info;
    switch (state) {
      case gsSelecting:
        // One last move brings the anchor to the point where the button was released.
        MouseMove(shift, x, y);
        if (!*alive) return;
        StopTimer();
        UpdateEdit();
        Click();
        break;
      case gsRowSizing:
      case gsColSizing: {
        CalcDrawInfo(info);
        DrawSizingLine(info);
        const Integer newSize = ResizeLine(state == gsColSizing ? info.Horz : info.Vert);
        FGridState = gsNormal;
        // A result of 1 pixel or less is dropped and the size stays as it was.
        if (newSize > 1) {
          if (state == gsColSizing)
            SetColWidths(FSizingIndex, newSize);
          else
            SetRowHeights(FSizingIndex, newSize);
          UpdateDesigner();
        }
        break;
      }
      case gsColMoving:
      case gsRowMoving: {
        StopTimer();
        FGridState = gsNormal;
        DrawMove();
        const bool accepted = state == gsColMoving ? EndColumnDrag(FMoveIndex, FMovePos, TPoint(x, y))
                                                   : EndRowDrag(FMoveIndex, FMovePos, TPoint(x, y));
        if (!*alive) return;
        // The move is made only if the End hook accepts it and the drop position differs from the
        // start.
        if (accepted && FMoveIndex != FMovePos) {
          if (state == gsColMoving)
            MoveColumn(FMoveIndex, FMovePos);
          else
            MoveRow(FMoveIndex, FMovePos);
          UpdateDesigner();
        }
        UpdateEdit();
        break;
      }
      default: UpdateEdit(); break;
    }
    if (!*alive) return;
    inherited::MouseUp(button, shift, x, y);
  } catch (...) {
    reset();
    throw;
  }
  reset();
}

void TCustomGrid::TimedScroll(TGridScrollDirection direction) {
  TGridCoord newAnchor = FAnchor;
  // Each tick moves the anchor one cell per direction, never past the non-fixed cells.
  if (direction.Contains(sdLeft) && FAnchor.X > FFixedCols) --newAnchor.X;
  if (direction.Contains(sdRight) && FAnchor.X < FColCount - 1) ++newAnchor.X;
  if (direction.Contains(sdUp) && FAnchor.Y > FFixedRows) --newAnchor.Y;
  if (direction.Contains(sdDown) && FAnchor.Y < FRowCount - 1) ++newAnchor.Y;
  if (!(newAnchor == FAnchor)) MoveAnchor(newAnchor);
}

void TCustomGrid::WMTimer(TWMTimer& message) {
  if (message.TimerID() != ScrollTimerId) {
    Inherited(message);
    return;
  }
  // Ticks that arrive after a drag has ended are ignored.
  if (FGridState != gsSelecting && FGridState != gsColMoving && FGridState != gsRowMoving) return;
  TPoint point;
  GetCursorPos(point);
  point = ScreenToClient(point);
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const TGridCoord cellHit = CalcCoordFromPoint(point.X, point.Y, info);
  if (FGridState == gsColMoving) {
    MoveAndScroll(point.X, cellHit.X, info, true, point);
  } else if (FGridState == gsRowMoving) {
    MoveAndScroll(point.Y, cellHit.Y, info, false, point);
  } else {
    const Integer x = MirrorX(point.X);
    TGridScrollDirection direction;
    // Directions come from where the pointer sits against the fixed and fully visible boundaries.
    // One horizontal and one vertical direction can combine for a diagonal move.
    if (x < info.Horz.FixedBoundary)
      direction.Include(sdLeft);
    else if (x > info.Horz.FullVisBoundary)
      direction.Include(sdRight);
    if (point.Y < info.Vert.FixedBoundary)
      direction.Include(sdUp);
    else if (point.Y > info.Vert.FullVisBoundary)
      direction.Include(sdDown);
    if (!direction.Empty()) TimedScroll(direction);
  }
}

void TCustomGrid::WMCancelMode(TWMCancelMode& message) {
  Inherited(message);
  StopTimer();
  // Losing the mouse abandons any drag; a repaint clears its feedback.
  if (FGridState != gsNormal) {
    FGridState = gsNormal;
    if (HandleAllocated()) Invalidate();
  }
  FSizingDrawn = FMoveDrawn = false;
}

void TCustomGrid::WMSetCursor(TWMSetCursor& message) {
  TGridState state = FGridState;
  // The cursor is worked out from the pointer only in the normal state. While sizing, the current
  // state decides it.
  if (message.HitTest() == HTCLIENT && FGridState == gsNormal) {
    TPoint point;
    GetCursorPos(point);
    point = ScreenToClient(point);
    TGridDrawInfo info;
    CalcDrawInfo(info);
    Integer index = 0, pos = 0, ofs = 0;
    CalcSizingState(point.X, point.Y, state, index, pos, ofs, info);
  }
  if (state == gsColSizing || state == gsRowSizing) {
    ::vcl::SetCursor(CursorHandle(state == gsColSizing ? crHSplit : crVSplit));
    // A result of 1 reports that the cursor has been set, so the base handling is skipped.
    message.Result = 1;
    return;
  }
  Inherited(message);
}

void TCustomGrid::CMDesignHitTest(TCMDesignHitTest& message) {
  const TPoint pos = message.Pos();
  // Nonzero when the point lies on a sizable border, so at design time the grid takes the mouse
  // there.
  message.Result = Sizing(pos.X, pos.Y) ? 1 : 0;
}

}  // namespace vcl

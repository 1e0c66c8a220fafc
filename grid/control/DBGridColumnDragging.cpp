// Sizing and moving columns by the mouse: which borders may be dragged (not inside a heading's
// header levels, never the blank and total rows' or an edited record's row borders), which
// columns a title drag moves (a heading drags its whole group) and where they may land (within
// their own group, past whole sibling groups), and the veto of OnColumnMoving.
#include "grid/control/DBGrid.h"

namespace VnDBGrids {

void TVnCustomDBGrid::CalcSizingState(Integer x, Integer y, TGridState& state, Integer& index, Integer& sizingPos,
                                      Integer& sizingOfs, TGridDrawInfo& fixedInfo) {
  inherited::CalcSizingState(x, y, state, index, sizingPos, sizingOfs, fixedInfo);
  FSizingCol = nullptr;
  if (state == gsColSizing) {
    if (!FResizeOptions.Contains(roColumnResize)) {
      state = gsNormal;
      return;
    }
    // The border's own column: the cell just left of the sizing position.
    const Integer probe = sizingPos - (FOptions.Contains(dgColLines) ? 1 : 2);
    const Integer clientX = UseRightToLeftAlignment() ? ClientWidth() - probe : probe;
    const TGridCoord cell = inherited::MouseCoord(clientX, y);
    const Integer data = RawToDataColumn(cell.X);
    if (!FColumns || data < 0 || data >= FColumns->Count()) return;
    TVnColumn* column = FColumns->GetColumn(data);
    if (cell.Y >= column->Depth() && HeaderRow(y, column) < 0)
      FSizingCol = column;
    else
      state = gsNormal;
  } else if (state == gsRowSizing) {
    if (FDataLink->Editing() || index >= inherited::RowCount() - FTotalOffset) state = gsNormal;
  }
}

TGridState TVnCustomDBGrid::CheckSizingState(Integer x, Integer y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridState state = gsNormal;
  Integer index = -1, pos = 0, ofs = 0;
  CalcSizingState(x, y, state, index, pos, ofs, info);
  return state;
}

namespace {

// The column at a raw grid column, or nil.
TVnColumn* DragColumnAt(TVnDBGridColumns* columns, Integer data) {
  return columns && data >= 0 && data < columns->Count() ? columns->GetColumn(data) : nullptr;
}

bool DragAllowedOn(TVnDBGridColumns* columns, TVnColumn* column) {
  return column && (columns->State() == csCustomized || column->Field());
}

}  // namespace

bool TVnCustomDBGrid::BeginColumnDrag(Integer& origin, Integer& destination, const TPoint& mousePt) {
  TVnColumn* column = DragColumnAt(FColumns, RawToDataColumn(origin));
  if (!FResizeOptions.Contains(roColumnMoving) || !inherited::BeginColumnDrag(origin, destination, mousePt) ||
      !DragAllowedOn(FColumns, column))
    return false;
  // A press on a heading drags its whole group.
  FDragCol = ColumnAtDepth(column, MouseCoord(mousePt.X, mousePt.Y).Y);
  if (!FDragCol) return true;
  if (HeaderRow(mousePt.Y, FDragCol) >= 0) {
    FDragCol = nullptr;
    return false;
  }
  origin = DataToRawColumn(FDragCol->Index());
  destination = origin;
  InvalidateEditor();
  return true;
}

bool TVnCustomDBGrid::CheckColumnDrag(Integer& origin, Integer& destination, const TPoint& mousePt) {
  if (!inherited::CheckColumnDrag(origin, destination, mousePt) ||
      !DragAllowedOn(FColumns, DragColumnAt(FColumns, RawToDataColumn(destination))) || !FDragCol)
    return false;
  if (destination != origin) {
    const Integer depth = FDragCol->Depth();
    TVnColumn* parent = FDragCol->ParentColumn();
    TVnColumn* target = ColumnAtDepth(DragColumnAt(FColumns, RawToDataColumn(destination)), depth);
    if (target && target->ParentColumn() != parent) {
      // Outside its own group a column lands at the group's edge.
      if (destination < origin) {
        target = parent ? DragColumnAt(FColumns, parent->Index() + 1) : target;
      } else {
        Integer i = target->Index();
        while (i > 0 && FColumns->GetColumn(i)->ParentColumn() != parent) --i;
        target = FColumns->GetColumn(i);
      }
    }
    if (target && FDragCol->Index() < target->Index()) {
      // Moving right passes the target's group as a whole.
      Integer last = target->Index();
      while (last + 1 < FColumns->Count() && ColumnAtDepth(FColumns->GetColumn(last + 1), depth) == target) ++last;
      target = FColumns->GetColumn(last);
    }
    if (target) destination = DataToRawColumn(target->Index());
  }
  // Past the visible columns the base grid scrolls by one column per move of the mouse.
  return true;
}

bool TVnCustomDBGrid::EndColumnDrag(Integer& origin, Integer& destination, const TPoint& mousePt) {
  const bool result = inherited::EndColumnDrag(origin, destination, mousePt);
  FDragCol = nullptr;
  return result;
}

void TVnCustomDBGrid::ColumnMoving(Integer fromIndex, Integer toIndex, bool& accept) {
  if (!accept || !OnColumnMoving) return;
  try {
    OnColumnMoving(this, RawToDataColumn(fromIndex), RawToDataColumn(toIndex), accept);
  } catch (...) {
    // Whatever the handler throws, the column stays where it is and the drag ends quietly.
    accept = false;
  }
}

}  // namespace VnDBGrids

// Title geometry: the rectangles of the title cells. A column's title cell starts in the title
// row of its depth; an expanded column's cell spans its children below it, a leaf column's cell
// reaches down to the last title row. The mouse handling, the drop-downs, the hints and the
// title painting read them.
//
// The rectangles are worked out left to right and handed out in client coordinates, mirrored
// for a right-to-left grid like the base grid's CellRect.
#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"

namespace VnDBGrids {

TRect TVnCustomDBGrid::MirroredTitleRect(const TRect& rect) {
  // The base grid leaves empty rectangles unmirrored; so does the way back.
  if (!UseRightToLeftAlignment() || rect.IsEmpty()) return rect;
  const Integer width = ClientWidth();
  return TRect(width - rect.Right, rect.Top, width - rect.Left, rect.Bottom);
}

TRect TVnCustomDBGrid::CalcTitleRect(TVnColumn* column, Integer depth, TVnColumn*& owner) {
  owner = ColumnAtDepth(column, depth);
  if (!owner) return TRect();
  const Integer ownerRaw = DataToRawColumn(owner->Index());
  TRect rect;
  if (ownerRaw >= LeftCol() || ownerRaw < inherited::FixedCols()) {
    rect = MirroredTitleRect(CellRect(ownerRaw, owner->Depth()));
  } else {
    // The owner is scrolled out to the left: its cell starts at the first scrolled column.
    rect = MirroredTitleRect(CellRect(LeftCol(), std::min(depth, column->Depth())));
  }
  // The columns under the owner widen the cell to the right.
  for (Integer i = column->Index(); i < FColumns->Count(); ++i) {
    TVnColumn* covered = FColumns->GetColumn(i);
    if (ColumnAtDepth(covered, depth) != owner) break;
    const TRect cell = MirroredTitleRect(CellRect(DataToRawColumn(i), depth));
    if (!cell.IsEmpty()) rect.Right = std::max(rect.Right, cell.Right);
  }
  // A leaf column's cell reaches down to the last title row.
  const Integer lastTitleRow = inherited::FixedRows() - 1;
  if (!owner->Expanded() && depth >= column->Depth() && column->Depth() < lastTitleRow) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    rect.Bottom = info.Vert.FixedBoundary - RowLineWidth();
  }
  return MirroredTitleRect(rect);
}

TRect TVnCustomDBGrid::FullTitleRect(TVnColumn* column, Integer depth, TVnColumn*& owner) {
  const TRect visible = CalcTitleRect(column, depth, owner);
  if (!owner) return visible;
  TRect rect = MirroredTitleRect(visible);
  const Integer line = GetColLineWidth();
  if (owner->Expanded()) {
    const Integer expandWidth = owner->ExpandWidth();
    const Integer ownerRaw = DataToRawColumn(owner->Index());
    if (rect.Width() < expandWidth - line && ownerRaw >= inherited::FixedCols()) {
      // The children scrolled out to the left belong to the cell too.
      for (Integer raw = ownerRaw; raw < LeftCol() && raw < inherited::ColCount(); ++raw) {
        const Integer width = inherited::ColWidths(raw);
        if (width > 0) rect.Left -= width + line;
      }
      rect.Right = rect.Left + expandWidth - line;
    }
  } else if (rect.Width() < owner->Width()) {
    rect.Right = rect.Left + owner->Width();
  }
  if (depth >= 0 && depth < inherited::RowCount()) {
    const Integer height = inherited::RowHeights(depth);
    if (rect.Height() < height) rect.Bottom = rect.Top + height;
  }
  return MirroredTitleRect(rect);
}

}  // namespace VnDBGrids

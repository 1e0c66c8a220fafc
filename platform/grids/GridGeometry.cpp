// The grid's geometry: extents of rows and columns, the layout of one pass (CalcDrawInfo),
// cell and box rectangles, hit tests and the sizing areas.
#include <algorithm>

#include "platform/grids/CustomGrid.h"
#include "platform/rtl/Component.h"

namespace vcl {

// ---- Extents -----------------------------------------------------------------------------------

TGridOptions TCustomGrid::EffectiveOptions() const {
  TGridOptions result = FOptions;
  // At design time the FDesignOptionsBoost options are added to the grid's own. CalcSizingState
  // reads this set, so sizing can work while designing.
  if (ComponentState().Contains(csDesigning)) result = result + FDesignOptionsBoost;
  return result;
}

Integer TCustomGrid::ColLineWidth() const {
  // Lines take room only if some vertical-line option is set; otherwise adjacent columns touch.
  return (FOptions * TGridOptions{goFixedVertLine, goVertLine}).Empty() ? 0 : FGridLineWidth;
}

Integer TCustomGrid::RowLineWidth() const {
  return (FOptions * TGridOptions{goFixedHorzLine, goHorzLine}).Empty() ? 0 : FGridLineWidth;
}

Integer TCustomGrid::ColSpan(Integer aCol) const {
  const Integer width = ColWidths(aCol);
  // A column of width 0 or less takes no room at all, not even its line. Example: width 64 with a
  // 1-pixel line spans 65.
  return width <= 0 ? 0 : width + ColLineWidth();
}

Integer TCustomGrid::RowSpan(Integer aRow) const {
  // Unlike columns, only the sum is clamped. With a 1-pixel line, a row of height 0 still spans 1,
  // while a row of height -1 spans 0.
  return std::max(0, RowHeights(aRow) + RowLineWidth());
}

Integer TCustomGrid::ColExtent(Integer aCol) const { return std::max(0, ColWidths(aCol)); }

// The pixels of the cell itself, without its line. Never negative, and never more than the row's
// span.
Integer TCustomGrid::RowExtent(Integer aRow) const { return std::min(std::max(0, RowHeights(aRow)), RowSpan(aRow)); }

// ---- One layout pass -------------------------------------------------------------------------

void TCustomGrid::InitializeAxis(TGridAxisDrawInfo& axis, Integer fixedCells, Integer firstCell, Integer cellCount,
                                 Integer extent, bool columns) const {
  axis.EffectiveLineWidth = columns ? ColLineWidth() : RowLineWidth();
  axis.FixedBoundary = 0;
  // The fixed area is the sum of the fixed cells' spans. Example: two fixed columns of width 64
  // with 1-pixel lines give a FixedBoundary of 130.
  for (Integer i = 0; i < fixedCells; ++i) axis.FixedBoundary += columns ? ColSpan(i) : RowSpan(i);
  axis.FixedCellCount = fixedCells;
  axis.FirstGridCell = firstCell;
  axis.GridCellCount = cellCount;
  axis.GridExtent = extent;
  // Returns raw widths or heights, which may be zero or negative for hidden cells.
  if (columns)
    axis.GetExtent = [this](Integer i) { return ColWidths(i); };
  else
    axis.GetExtent = [this](Integer i) { return RowHeights(i); };
}

void TCustomGrid::CalcDrawInfo(TGridDrawInfo& drawInfo) {
  SettleLayout();
  // Every layout rests on these; the code that changes counts or scrolls keeps them.
  VCL_ASSERT(FFixedCols >= 0 && FFixedCols < FColCount && FFixedRows >= 0 && FFixedRows < FRowCount);
  VCL_ASSERT(FTopLeft.X >= FFixedCols && FTopLeft.X < FColCount);
  VCL_ASSERT(FTopLeft.Y >= FFixedRows && FTopLeft.Y < FRowCount);
  VCL_ASSERT(FColWidths.empty() || static_cast<Integer>(FColWidths.size()) == FColCount);
  VCL_ASSERT(FRowHeights.empty() || static_cast<Integer>(FRowHeights.size()) == FRowCount);
  const TRect client = ClientRect();
  InitializeAxis(drawInfo.Horz, FFixedCols, FTopLeft.X, FColCount, client.Width(), true);
  InitializeAxis(drawInfo.Vert, FFixedRows, FTopLeft.Y, FRowCount, client.Height(), false);
  // Adds spans from the first shown cell while the boundary stays within the extent plus one line.
  // Example: FixedBoundary 65, extent 200, spans of 65: 130 and 195 fit (both ≤ 201), 260 does
  // not, so GridBoundary becomes 200 and the second cell is the last fully visible.
  auto calc = [](TGridAxisDrawInfo& axis, auto span) {
    axis.GridBoundary = axis.FixedBoundary;
    axis.FullVisBoundary = axis.FixedBoundary;
    // Starts at the first shown cell even when that cell does not fit, so LastFullVisibleCell is
    // never below FirstGridCell.
    axis.LastFullVisibleCell = axis.FirstGridCell;
    for (Integer i = axis.FirstGridCell; i < axis.GridCellCount; ++i) {
      axis.GridBoundary += span(i);
      // A cell whose line alone falls off the edge still counts as fully visible.
      if (axis.GridBoundary > axis.GridExtent + axis.EffectiveLineWidth) {
        axis.GridBoundary = axis.GridExtent;
        break;
      }
      axis.LastFullVisibleCell = i;
      axis.FullVisBoundary = axis.GridBoundary;
    }
  };
  calc(drawInfo.Horz, [this](Integer i) { return ColSpan(i); });
  calc(drawInfo.Vert, [this](Integer i) { return RowSpan(i); });
}

Integer TCustomGrid::VisibleColCount() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // Counts from the top-left cell through the last fully visible one. Example: top-left 2, last
  // full 6 gives 5.
  return std::max(0, info.Horz.LastFullVisibleCell - FTopLeft.X + 1);
}

Integer TCustomGrid::VisibleRowCount() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return std::max(0, info.Vert.LastFullVisibleCell - FTopLeft.Y + 1);
}

Integer TCustomGrid::GridWidth() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Horz.GridBoundary;
}

Integer TCustomGrid::GridHeight() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Vert.GridBoundary;
}

// ---- Rectangles --------------------------------------------------------------------------------

namespace {

// The span [lo, hi] of cells on one axis in pixels from the leading edge, lines excluded; false
// when no part of it shows.
template <class Span, class Extent>
bool AxisRange(const TGridAxisDrawInfo& axis, Integer lo, Integer hi, Integer& from, Integer& to, Span span,
               Extent extent) {
  // The range is first clipped to the axis's cells; a range lying wholly outside them gives false.
  hi = std::min(hi, axis.GridCellCount - 1);
  lo = std::max(lo, 0);
  if (lo > hi) return false;
  // Scrolled-off cells between the fixed ones and the first shown one have no place.
  if (lo >= axis.FixedCellCount && lo < axis.FirstGridCell) {
    if (hi < axis.FirstGridCell) return false;
    lo = axis.FirstGridCell;
  }
  // A range running from the fixed cells into the scrolled-off gap is cut at the last fixed cell.
  if (lo < axis.FixedCellCount && hi >= axis.FixedCellCount && hi < axis.FirstGridCell) hi = axis.FixedCellCount - 1;
  Integer pos = 0;
  Integer i = 0;
  // A range starting past the fixed cells is measured from the fixed boundary at the first shown
  // cell, not from 0.
  if (lo >= axis.FixedCellCount) {
    pos = axis.FixedBoundary;
    i = axis.FirstGridCell;
  }
  for (; i < lo; ++i) {
    pos += span(i);
    if (pos >= axis.GridExtent) return false;
  }
  if (pos >= axis.GridExtent) return false;
  from = pos;
  // Walk on to the last cell of the range (or the edge), jumping the scrolled-off gap.
  Integer last = lo;
  while (last < hi) {
    pos += span(last);
    ++last;
    // Stepping off the last fixed cell skips straight to the first shown cell, so hidden-by-scroll
    // spans are never added.
    if (last == axis.FixedCellCount && last < axis.FirstGridCell) last = axis.FirstGridCell;
    if (pos >= axis.GridExtent) break;
  }
  // The right or bottom edge is the last cell's own extent, clamped to the client edge. Example:
  // cell at 130 with width 64 gives [130, 194], leaving its line out.
  to = pos >= axis.GridExtent ? axis.GridExtent : std::min(pos + extent(last), axis.GridExtent);
  VCL_ASSERT(from <= to);
  return true;
}

}  // namespace

TRect TCustomGrid::LogicalBoxRect(Integer aLeft, Integer aTop, Integer aRight, Integer aBottom,
                                  const TGridDrawInfo& info) const {
  TRect r;
  // Both axes must show some part, otherwise the whole rectangle is empty.
  if (!AxisRange(
          info.Horz, aLeft, aRight, r.Left, r.Right, [this](Integer i) { return ColSpan(i); },
          [this](Integer i) { return ColExtent(i); }))
    return TRect();
  if (!AxisRange(
          info.Vert, aTop, aBottom, r.Top, r.Bottom, [this](Integer i) { return RowSpan(i); },
          [this](Integer i) { return RowExtent(i); }))
    return TRect();
  return r;
}

// Turns a logical x, measured from the leading edge, into a client x, and back, when right-to-left
// alignment is in use.
Integer TCustomGrid::MirrorX(Integer x) { return UseRightToLeftAlignment() ? ClientWidth() - x : x; }

TRect TCustomGrid::MirrorRect(const TRect& r) {
  // An empty rectangle is passed through unchanged, so callers still see it as empty after
  // mirroring.
  if (!UseRightToLeftAlignment() || r.IsEmpty()) return r;
  const Integer width = ClientWidth();
  return TRect(width - r.Right, r.Top, width - r.Left, r.Bottom);
}

TRect TCustomGrid::BoxRect(Integer aLeft, Integer aTop, Integer aRight, Integer aBottom) {
  // A reversed range gives an empty rectangle without a layout pass.
  if (aLeft > aRight || aTop > aBottom) return TRect();
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return MirrorRect(LogicalBoxRect(aLeft, aTop, aRight, aBottom, info));
}

TRect TCustomGrid::CellRect(Integer aCol, Integer aRow) { return BoxRect(aCol, aRow, aCol, aRow); }

// ---- Hit tests ---------------------------------------------------------------------------------

TGridCoord TCustomGrid::CalcCoordFromPoint(Integer x, Integer y, const TGridDrawInfo& drawInfo) {
  // A point in the fixed area is searched among the fixed cells from 0; any other point is
  // searched from the first shown cell. The line after a cell counts as part of that cell. A point
  // past the last cell gives -1.
  auto find = [](const TGridAxisDrawInfo& axis, Integer n, auto span) -> Integer {
    if (n < 0) return -1;
    Integer start = axis.FirstGridCell, line = axis.FixedBoundary;
    if (n < axis.FixedBoundary) {
      start = 0;
      line = 0;
    }
    const Integer stop = n < axis.FixedBoundary ? axis.FixedCellCount : axis.GridCellCount;
    for (Integer i = start; i < stop; ++i) {
      line += span(i);
      if (n < line) return i;
    }
    return -1;
  };
  // In right-to-left layout the pixel is mirrored into a logical position before the search.
  const Integer logicalX = UseRightToLeftAlignment() ? ClientWidth() - x - 1 : x;
  return {find(drawInfo.Horz, logicalX, [this](Integer i) { return ColSpan(i); }),
          find(drawInfo.Vert, y, [this](Integer i) { return RowSpan(i); })};
}

TGridCoord TCustomGrid::MouseCoord(Integer x, Integer y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return CalcCoordFromPoint(x, y, info);
}

void TCustomGrid::CalcSizingState(Integer x, Integer y, TGridState& state, Integer& index, Integer& sizingPos,
                                  Integer& sizingOfs, TGridDrawInfo& fixedInfo) {
  state = gsNormal;
  index = -1;
  const TGridOptions options = EffectiveOptions();
  // Neither sizing option set means no border can be dragged.
  if ((options * TGridOptions{goColSizing, goRowSizing}).Empty()) return;
  auto axisState = [&](const TGridAxisDrawInfo& axis, Integer pos, TGridState newState, auto span) {
    Integer line = axis.FixedBoundary;
    // Borders thinner than 7 pixels are easier to catch in a band around them.
    Integer range = axis.EffectiveLineWidth, back = 0;
    if (range < 7) {
      range = 7;
      back = (range - axis.EffectiveLineWidth) / 2;
    }
    for (Integer i = axis.FirstGridCell; i < axis.GridCellCount; ++i) {
      const Integer s = span(i);
      if (s <= 0) continue;  // a hidden cell has no border to drag
      // line now sits at the start of cell i's line, the border being dragged.
      line += s - axis.EffectiveLineWidth;
      if (line > axis.GridBoundary) break;
      if (pos >= line - back && pos <= line - back + range) {
        state = newState;
        sizingPos = line;
        // The mouse's distance from the border is kept, so the border does not jump to the pointer
        // when the drag starts.
        sizingOfs = line - pos;
        index = i;
        return;
      }
      line += axis.EffectiveLineWidth;
    }
  };
  const Integer logicalX = UseRightToLeftAlignment() ? ClientWidth() - x : x;
  if (logicalX > fixedInfo.Horz.FixedBoundary && options.Contains(goColSizing)) {
    // Columns are sized only from within the fixed rows.
    if (y >= fixedInfo.Vert.FixedBoundary) return;
    axisState(fixedInfo.Horz, logicalX, gsColSizing, [this](Integer i) { return ColSpan(i); });
  } else if (y > fixedInfo.Vert.FixedBoundary && options.Contains(goRowSizing)) {
    // Rows are sized only from within the fixed columns, below the fixed rows.
    if (logicalX >= fixedInfo.Horz.FixedBoundary) return;
    axisState(fixedInfo.Vert, y, gsRowSizing, [this](Integer i) { return RowSpan(i); });
  }
}

bool TCustomGrid::Sizing(Integer x, Integer y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridState state = gsNormal;
  Integer index = 0, pos = 0, ofs = 0;
  CalcSizingState(x, y, state, index, pos, ofs, info);
  return state != gsNormal;
}

TGridCoord TCustomGrid::CalcMaxTopLeft(TGridCoord coord, const TGridDrawInfo& drawInfo) {
  auto maxCell = [](const TGridAxisDrawInfo& axis, Integer start, auto span) {
    Integer result = start;
    Integer line = axis.GridExtent + axis.EffectiveLineWidth;
    for (Integer i = start; i >= axis.FixedCellCount; --i) {
      const Integer s = span(i);
      if (s <= 0) continue;
      line -= s;
      if (line < axis.FixedBoundary) {
        // Keeps the result off a hidden start cell when not even one shown cell fits.
        if (result == start && span(start) <= 0) result = i;
        break;
      }
      result = i;
    }
    return result;
  };
  return {maxCell(drawInfo.Horz, coord.X, [this](Integer i) { return ColSpan(i); }),
          maxCell(drawInfo.Vert, coord.Y, [this](Integer i) { return RowSpan(i); })};
}

}  // namespace vcl

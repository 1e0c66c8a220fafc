// Scrolling the list view: by lines (rows, or the list's columns) and, in the report, sideways
// by pixels; the scroll bars; repainting what changed; and scaling.
#include <algorithm>

#include "platform/rtl/Math.h"
#include "platform/stdctrls/ListView.h"

namespace vcl {

// ---- Scrolling -----------------------------------------------------------------------------------

Integer TCustomListView::LastTopLine() {
  const TLayout layout = Layout();
  // The last top line that still fills the view: 23 lines with 5 visible give 18; with no more
  // lines than fit it is 0.
  return std::max<Integer>(0, layout.Lines - layout.VisibleLines);
}

void TCustomListView::SetTopLine(Integer value) {
  // Clamped first, so a negative step or SB_BOTTOM's overshoot lands on a valid line.
  value = std::clamp<Integer>(value, 0, LastTopLine());
  if (value == FTopLine) return;
  // The edit stays over its caption: scrolling ends the editing.
  if (FEditItem) EndEditing(true);
  FTopLine = value;
  UpdateScrollBars();
  Invalidate();
}

void TCustomListView::SetScrollX(Integer value) {
  // Only the report scrolls sideways, by as far as the columns overrun the client: 600 pixels of
  // columns in a 450-wide client allow 0 to 150.
  const Integer room = FViewStyle == vsReport ? std::max<Integer>(0, ColumnsWidth() - ClientWidth()) : 0;
  value = std::clamp<Integer>(value, 0, room);
  if (value == FScrollX) return;
  if (FEditItem) EndEditing(true);
  FScrollX = value;
  UpdateScrollBars();
  Invalidate();
}

void TCustomListView::Scroll(Integer dx, Integer dy) {
  const TLayout layout = Layout();
  if (layout.ColumnMajor) {
    // The list turns a pixel step into whole columns, dropping the rest, so a step narrower than a
    // cell does nothing; dy is ignored.
    SetTopLine(FTopLine + dx / layout.CellWidth);
    return;
  }
  SetScrollX(FScrollX + dx);
  // Rows also move only by whole rows; dx here moves pixels.
  SetTopLine(FTopLine + dy / layout.CellHeight);
}

void TCustomListView::ScrollIntoView(Integer index, bool partialOK) {
  if (index < 0 || index >= FItems->Count()) return;
  const TLayout layout = Layout();
  const Integer line = index / layout.PerLine;
  // An item above the top becomes the top line; one below becomes the last visible line, unless
  // partialOK holds and it is the partly shown line just after the visible ones.
  if (line < FTopLine) SetTopLine(line);
  else if (line >= FTopLine + layout.VisibleLines && !(partialOK && line == FTopLine + layout.VisibleLines))
    SetTopLine(line - layout.VisibleLines + 1);
}

void TCustomListView::UpdateScrollBars() {
  // Nothing happens with no window, while the bars are being set, or while the items are in an
  // update.
  if (!HandleAllocated() || FUpdatingBars || FItems->UpdateCount() > 0) return;
  // Showing or hiding a bar resizes the client area: no second round from there.
  FUpdatingBars = true;
  // Clears the guard when the function returns, including by an exception.
  auto done = Finally([&] { FUpdatingBars = false; });
  const TLayout layout = Layout();
  TScrollInfo lines;
  lines.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  lines.nMin = 0;
  // The line bar runs from 0 to Lines - 1 with a page of VisibleLines, e.g. 23 lines and 5 visible
  // give a range 0..22 and a page of 5.
  lines.nMax = std::max<Integer>(0, layout.Lines - 1);
  lines.nPage = static_cast<Cardinal>(layout.VisibleLines);
  lines.nPos = FTopLine;
  TScrollInfo none;
  none.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The list moves along the horizontal bar and empties the vertical one.
  if (layout.ColumnMajor) {
    SetScrollInfo(FHandle, SB_VERT, none, true);
    SetScrollInfo(FHandle, SB_HORZ, lines, true);
    return;
  }
  SetScrollInfo(FHandle, SB_VERT, lines, true);
  TScrollInfo across = none;
  if (FViewStyle == vsReport) {
    // The report's horizontal bar is in pixels over the column width; the other row views empty
    // it.
    across.nMax = std::max<Integer>(0, ColumnsWidth() - 1);
    across.nPage = static_cast<Cardinal>(std::max<Integer>(1, ClientWidth()));
    across.nPos = FScrollX;
  }
  SetScrollInfo(FHandle, SB_HORZ, across, true);
}

void TCustomListView::LayoutChanged() {
  if (FItems->UpdateCount() > 0) return;
  // After a resize or style change the old positions may be past the end, so both are clamped
  // again.
  FTopLine = std::clamp<Integer>(FTopLine, 0, LastTopLine());
  if (FViewStyle == vsReport) FScrollX = std::clamp<Integer>(FScrollX, 0, std::max(0, ColumnsWidth() - ClientWidth()));
  else FScrollX = 0;
  UpdateScrollBars();
  Invalidate();
}

void TCustomListView::Resize() {
  inherited::Resize();
  // A resize caused by UpdateScrollBars showing or hiding a bar does not start another layout
  // pass.
  if (FUpdatingBars) return;
  LayoutChanged();
}

void TCustomListView::InvalidateItem(TListViewItem* item, Integer index) {
  if (!item || !HandleAllocated() || FItems->UpdateCount() > 0) return;
  // The report's row reaches across the sub-items.
  TRect r = CellRect(index >= 0 ? index : item->Index());
  if (r.IsEmpty()) return;
  if (FViewStyle == vsReport) {
    // A report row is invalidated across the full client width, so sub-items are repainted too.
    r.Left = 0;
    r.Right = ClientWidth();
  }
  // Passing false leaves the background unerased; Paint fills it.
  InvalidateRect(FHandle, &r, false);
}

void TCustomListView::WMVScroll(TWMScroll& message) {
  const TLayout layout = Layout();
  // The list has no vertical scrolling.
  if (layout.ColumnMajor) return;
  const Integer page = std::max<Integer>(1, layout.VisibleLines);
  switch (message.ScrollCode()) {
    case SB_LINEUP: SetTopLine(FTopLine - 1); break;
    case SB_LINEDOWN: SetTopLine(FTopLine + 1); break;
    case SB_PAGEUP: SetTopLine(FTopLine - page); break;
    case SB_PAGEDOWN: SetTopLine(FTopLine + page); break;
    case SB_TOP: SetTopLine(0); break;
    // layout.Lines overshoots on purpose; SetTopLine clamps it to LastTopLine.
    case SB_BOTTOM: SetTopLine(layout.Lines); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      TScrollInfo info;
      info.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(FHandle, SB_VERT, info)) SetTopLine(info.nTrackPos);
      break;
    }
    default: break;
  }
}

void TCustomListView::WMHScroll(TWMScroll& message) {
  const TLayout layout = Layout();
  // The list scrolls by its columns, the report by pixels.
  const Integer line = layout.ColumnMajor ? 1 : ScaleValue(16);
  // The report's page is the client width less one step, so part of the old view stays in sight.
  const Integer page = layout.ColumnMajor ? layout.VisibleLines : std::max(1, ClientWidth() - line);
  const Integer pos = layout.ColumnMajor ? FTopLine : FScrollX;
  auto go = [&](Integer value) {
    if (layout.ColumnMajor) SetTopLine(value);
    else SetScrollX(value);
  };
  switch (message.ScrollCode()) {
    case SB_LINELEFT: go(pos - line); break;
    case SB_LINERIGHT: go(pos + line); break;
    case SB_PAGELEFT: go(pos - page); break;
    case SB_PAGERIGHT: go(pos + page); break;
    case SB_LEFT: go(0); break;
    // A huge value that SetTopLine or SetScrollX clamps to the far end.
    case SB_RIGHT: go(MaxInt / 2); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      TScrollInfo info;
      info.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(FHandle, SB_HORZ, info)) go(info.nTrackPos);
      break;
    }
    default: break;
  }
}

void TCustomListView::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  inherited::ChangeScale(m, d, isDpiChange);
  // With m equal to d nothing scales, so cached sizes are kept.
  if (m == d) return;
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TListColumn* column = FColumns->Items(i);
    // e.g. a column 100 wide with m = 144 and d = 96 becomes 150.
    column->SetWidth(MulDiv(column->Width(), m, d));
  }
  // Both cached sizes are measured again in the scaled font.
  FTextHeight = -1;
  FListCellWidth = -1;
  LayoutChanged();
}

}  // namespace vcl

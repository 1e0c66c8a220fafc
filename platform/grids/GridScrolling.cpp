// Scrolling: the top-left cell, keeping a cell in view, the window's scroll bars (positions are
// cell indexes, so a million rows scroll as cheaply as ten), the scroll messages and the wheel.
#include <algorithm>

#include "platform/grids/CustomGrid.h"
#include "platform/grids/InplaceEdit.h"
#include "platform/ui/WindowStyles.h"

namespace vcl {

// Does nothing when the cell is unchanged. Otherwise the old corner is passed on so TopLeftMoved
// can compare it.
void TCustomGrid::MoveTopLeft(Integer aLeft, Integer aTop) {
  if (aLeft == FTopLeft.X && aTop == FTopLeft.Y) return;
  const TGridCoord oldTopLeft = FTopLeft;
  FTopLeft = {aLeft, aTop};
  TopLeftMoved(oldTopLeft);
}

// The scroll bars are updated and the grid repainted before TopLeftChanged notifies, so handlers
// see the new state.
void TCustomGrid::TopLeftMoved(TGridCoord oldTopLeft) {
  if (oldTopLeft == FTopLeft) return;
  UpdateScrollPos();
  InvalidateGrid();
  TopLeftChanged();
}

// Scrolls as little as possible. A cell left of or above the top-left becomes the top-left, but
// never inside the fixed part: with one fixed column, cell 3 gives 3 and cell 0 gives 1. A cell
// beyond the last fully visible one moves the top-left to CalcMaxTopLeft.
void TCustomGrid::ClampInView(TGridCoord coord) {
  if (!HandleAllocated()) return;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  if (coord.X > info.Horz.LastFullVisibleCell || coord.Y > info.Vert.LastFullVisibleCell || coord.X < FTopLeft.X ||
      coord.Y < FTopLeft.Y) {
    // FTopLeft is assigned directly below, so the old value is kept for TopLeftMoved.
    const TGridCoord oldTopLeft = FTopLeft;
    const TGridCoord maxTopLeft = CalcMaxTopLeft(coord, info);
    if (coord.X < FTopLeft.X)
      FTopLeft.X = std::max(coord.X, FFixedCols);
    else if (coord.X > info.Horz.LastFullVisibleCell)
      FTopLeft.X = maxTopLeft.X;
    if (coord.Y < FTopLeft.Y)
      FTopLeft.Y = std::max(coord.Y, FFixedRows);
    else if (coord.Y > info.Vert.LastFullVisibleCell)
      FTopLeft.Y = maxTopLeft.Y;
    TopLeftMoved(oldTopLeft);
  }
}

// ---- Scroll bars -------------------------------------------------------------------------------

void TCustomGrid::UpdateScrollRange() {
  // The guard stops re-entry: showing a bar resizes the client area, and Resize calls this again.
  if (FScrollBars == ssNone || !HandleAllocated() || FUpdatingScrollBars) return;
  FUpdatingScrollBars = true;
  const TGridCoord oldTopLeft = FTopLeft;
  // Showing one bar narrows the room for the other: two rounds settle it.
  for (Integer round = 0; round < 2; ++round) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    const TGridCoord maxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
    // Sets the range from fixed to count-1 and the page to count minus maxFirst. For example, 100
    // rows, 1 fixed and maxFirst 80 give range 1 to 99 and page 20, so the thumb stops at 80. A
    // top-left past maxFirst is pulled back, but never below fixed.
    auto setBar = [&](Integer bar, Integer fixed, Integer count, Integer maxFirst, Integer& first) {
      TScrollInfo si;
      si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      si.nMin = fixed;
      si.nMax = count - 1;
      si.nPage = static_cast<Cardinal>(std::max(1, count - maxFirst));
      if (first > maxFirst) first = std::max(maxFirst, fixed);
      si.nPos = first;
      SetScrollInfo(Handle(), bar, si, true);
    };
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth)
      setBar(SB_HORZ, FFixedCols, FColCount, maxTopLeft.X, FTopLeft.X);
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
      setBar(SB_VERT, FFixedRows, FRowCount, maxTopLeft.Y, FTopLeft.Y);
  }
  FUpdatingScrollBars = false;
  // Called after the guard is cleared, so UpdateScrollPos can run.
  if (!(FTopLeft == oldTopLeft)) TopLeftMoved(oldTopLeft);
}

// Skipped while the range is being updated, because that update sets the positions itself.
void TCustomGrid::UpdateScrollPos() {
  if (!HandleAllocated() || FUpdatingScrollBars) return;
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) SetScrollPos(Handle(), SB_HORZ, FTopLeft.X, true);
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) SetScrollPos(Handle(), SB_VERT, FTopLeft.Y, true);
}

void TCustomGrid::ModifyScrollBar(Integer scrollBar, Integer scrollCode, Integer pos, bool useRightToLeft) {
  if (!HandleAllocated()) return;
  const bool horizontal = scrollBar == SB_HORZ;
  // Right to left, the horizontal bar runs the other way round.
  if (horizontal && useRightToLeft && UseRightToLeftAlignment()) {
    if (scrollCode == SB_LINELEFT)
      scrollCode = SB_LINERIGHT;
    else if (scrollCode == SB_LINERIGHT)
      scrollCode = SB_LINELEFT;
    else if (scrollCode == SB_PAGELEFT)
      scrollCode = SB_PAGERIGHT;
    else if (scrollCode == SB_PAGERIGHT)
      scrollCode = SB_PAGELEFT;
  }
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const TGridAxisDrawInfo& axis = horizontal ? info.Horz : info.Vert;
  const TGridCoord maxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
  const Integer fixed = horizontal ? FFixedCols : FFixedRows;
  const Integer maxFirst = std::max(fixed, horizontal ? maxTopLeft.X : maxTopLeft.Y);
  Integer first = horizontal ? FTopLeft.X : FTopLeft.Y;
  // A page is the number of cells from the first to the last fully visible one, at least 1.
  const Integer page = std::max(1, axis.LastFullVisibleCell - first);
  auto visible = [&](Integer i) { return horizontal ? !IsColHidden(i) : !IsRowHidden(i); };
  switch (scrollCode) {
    case SB_LINEUP:
      // A single step skips hidden cells but stops at the fixed boundary or the maximum.
      do --first;
      while (first > fixed && !visible(first));
      break;
    case SB_LINEDOWN:
      do ++first;
      while (first < maxFirst && !visible(first));
      break;
    case SB_PAGEUP:
      first -= page;
      break;
    case SB_PAGEDOWN:
      first += page;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // Without goThumbTracking, dragging is ignored, and only the final thumb position scrolls.
      if (scrollCode == SB_THUMBTRACK && !FOptions.Contains(goThumbTracking)) return;
      first = pos;
      break;
    case SB_TOP:
      first = fixed;
      break;
    case SB_BOTTOM:
      first = maxFirst;
      break;
    // Other codes, such as the end of a scroll, change nothing.
    default:
      return;
  }
  // Page steps and thumb positions can overshoot, so the result is clamped. MoveTopLeft ignores an
  // unchanged result.
  first = std::clamp(first, fixed, maxFirst);
  if (horizontal)
    MoveTopLeft(first, FTopLeft.Y);
  else
    MoveTopLeft(FTopLeft.X, first);
}

namespace {

// The thumb's position: the message's 16 bits serve short ranges; longer ones read the bar's
// 32-bit track position.
Integer TrackPosition(HWND window, Integer bar, const TWMScroll& message) {
  TScrollInfo si;
  si.fMask = SIF_RANGE | SIF_TRACKPOS;
  // Message positions are only 16 bits, so ranges above 0x7FFF read the full track position from
  // the bar. The message value is taken unsigned.
  if (GetScrollInfo(window, bar, si) && si.nMax > 0x7FFF) return si.nTrackPos;
  return static_cast<Word>(message.Pos());
}

}  // namespace

void TCustomGrid::WMHScroll(TWMHScroll& message) {
  // Only the horizontal bar asks for right-to-left swapping.
  ModifyScrollBar(SB_HORZ, message.ScrollCode(), TrackPosition(Handle(), SB_HORZ, message), true);
  message.Result = 0;
}

void TCustomGrid::WMVScroll(TWMVScroll& message) {
  ModifyScrollBar(SB_VERT, message.ScrollCode(), TrackPosition(Handle(), SB_VERT, message), false);
  message.Result = 0;
}

// ---- Wheel -------------------------------------------------------------------------------------

bool TCustomGrid::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
  // If the inherited handler does not take the wheel, it moves the current row down but not past
  // the last row. It always reports the wheel as handled.
  if (inherited::DoMouseWheelDown(shift, mousePos)) return true;
  if (FCurrent.Y < FRowCount - 1) SetRow(FCurrent.Y + 1);
  return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
  if (inherited::DoMouseWheelUp(shift, mousePos)) return true;
  // It stops at the first non-fixed row.
  if (FCurrent.Y > FFixedRows) SetRow(FCurrent.Y - 1);
  return true;
}

// ---- Window ------------------------------------------------------------------------------------

void TCustomGrid::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) params.Style |= WS_VSCROLL;
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) params.Style |= WS_HSCROLL;
}

void TCustomGrid::CreateWnd() {
  inherited::CreateWnd();
  // The scroll ranges need a window handle, so they are set once it exists. Loaded and Resize
  // recompute them after streaming or size changes alter what fits.
  UpdateScrollRange();
}

void TCustomGrid::Loaded() {
  inherited::Loaded();
  UpdateScrollRange();
}

void TCustomGrid::Resize() {
  inherited::Resize();
  UpdateScrollRange();
  // An open editor follows its cell's new rectangle.
  if (FEditorMode && FInplaceEdit) FInplaceEdit->UpdateLoc(CellRect(FCurrent.X, FCurrent.Y));
}

}  // namespace vcl

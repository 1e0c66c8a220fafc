// Invalidation and the paint entry: the grid marks only the parts of its window that changed
// (a cell, a column, a row, the record rows, titles, totals) for the next paint, and paints
// through the base grid without ever moving the dataset's cursor.
#include <algorithm>

#include "grid/control/ActiveRecordSwitch.h"
#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "platform/db/DataSet.h"
#include "platform/gfx/DeviceContext.h"

namespace VnDBGrids {

namespace {

// Marks a client rectangle for the next paint, keeping the background.
void InvalidateGridArea(TVnCustomDBGrid* grid, const TRect& rect) {
  if (rect.IsEmpty()) return;
  ::vcl::InvalidateRect(grid->Handle(), &rect, false);
}

}  // namespace

void TVnCustomDBGrid::Invalidate() {
  if (DoubleBuffered() || FInvalidateLock == 0) inherited::Invalidate();
}

void TVnCustomDBGrid::InvalidateBox(Integer aCol, Integer aRow) {
  if (!HandleAllocated()) return;
  TRect rect = BoxRect(aCol, aRow, aCol, aRow);
  if (rect.IsEmpty()) return;
  const bool totalRow = FTotalOffset > 0 && aRow > inherited::RowCount() - FTotalOffset;
  if (totalRow && aCol > FIndicatorOffset && FOptions.Contains(dgColLines) &&
      !FOptionsEx.Contains(dgTotalColLines)) {
    if (BiDiMode() == bdRightToLeft)
      ++rect.Right;
    else
      --rect.Left;
  }
  InvalidateGridArea(this, rect);
}

void TVnCustomDBGrid::InvalidateCol(Integer aCol) {
  if (!HandleAllocated() || aCol < 0 || aCol >= inherited::ColCount()) return;
  InvalidateGridArea(this, BoxRect(aCol, 0, aCol, inherited::RowCount() - 1));
}

void TVnCustomDBGrid::InvalidateRow(Integer aRow) {
  if (!HandleAllocated() || aRow < 0 || aRow >= inherited::RowCount()) return;
  Integer first = 0;
  if (!FOptions.Contains(dgIndicator))
    while (first < inherited::ColCount() - 1 && inherited::ColWidths(first) <= 0) ++first;
  InvalidateGridArea(this, BoxRect(first, aRow, inherited::ColCount() - 1, aRow));
}

void TVnCustomDBGrid::InvalidateData() {
  if (!HandleAllocated()) return;
  const Integer rows = inherited::RowCount();
  Integer last = rows - FTotalOffset - 1;
  if (FOptionsEx.Contains(dgBlankRow) && FTotalOffset > 0) ++last;
  if (last < FTitleOffset) return;
  InvalidateGridArea(this, BoxRect(0, FTitleOffset, inherited::ColCount() - 1, last));
}

void TVnCustomDBGrid::InvalidateTitle(TVnColumn* column) {
  if (!HandleAllocated() || !FOptions.Contains(dgTitles) || FTitleOffset == 0) return;
  const Integer lastTitleRow = FTitleOffset - 1;
  if (!column) {
    InvalidateGridArea(this, BoxRect(0, 0, 0, lastTitleRow));
    return;
  }
  const Integer raw = DataToRawColumn(column->Index());
  const Integer depth = std::min(column->Depth(), lastTitleRow);
  if (column->Expanded()) {
    const Integer right = std::min(DataToRawColumn(column->ExpandIndex()) + 1, inherited::ColCount() - 1);
    InvalidateGridArea(this, BoxRect(raw, depth, right, depth));
  } else {
    InvalidateGridArea(this, BoxRect(raw, depth, raw, lastTitleRow));
  }
}

void TVnCustomDBGrid::InvalidateTitles() {
  if (!HandleAllocated() || !FOptions.Contains(dgTitles) || FTitleOffset == 0) return;
  const TRect titles = BoxRect(0, 0, inherited::ColCount() - 1, FTitleOffset - 1);
  if (titles.IsEmpty()) return;
  InvalidateGridArea(this, TRect(0, 0, ClientWidth(), titles.Bottom));
}

void TVnCustomDBGrid::InvalidateTotals() {
  if (!HandleAllocated() || FTotalOffset <= 0) return;
  const Integer rows = inherited::RowCount();
  Integer first = rows - FTotalOffset;
  // Without double buffering the last record row's line is drawn with the blank row.
  if (!DoubleBuffered() && FOptions.Contains(dgRowLines)) --first;
  first = std::max<Integer>(first, FTitleOffset);
  TRect rect = BoxRect(0, first, inherited::ColCount() - 1, rows - 1);
  if (rect.IsEmpty()) return;
  if (UseRightToLeftAlignment())
    rect.Left -= GetColLineWidth();
  else
    rect.Right += GetColLineWidth();
  InvalidateGridArea(this, rect);
}

bool TVnCustomDBGrid::InvalidateTile(TImageDraw imageDraw) {
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    if (!column->Visible()) continue;
    if (column->ImageDraw() == imageDraw || column->ImageDraw() == idTileGrid) {
      Invalidate();
      return true;
    }
  }
  return false;
}

void TVnCustomDBGrid::PaintColumnCell(const TRect& rect, Integer dataCol, TVnColumn* column, bool highlight,
                                      TSelections selections, TColor& color, TFont* font, TPersistent*& image) {
  if (OnPaintColumnCell) OnPaintColumnCell(this, rect, dataCol, column, highlight, selections, color, font, image);
}

// ---- The paint entry ----

// While DisableGrid holds the position, the rows belong to the held record, not to the cursor.
bool TVnCustomDBGrid::HeldPaintPosition(Integer& position, TBookmark& bookmark) {
  if (!GridDisabled()) return false;
  position = FGridPosition;
  bookmark = FGridBookmark;
  return true;
}

bool TVnCustomDBGrid::HeldRowsInWindow(Integer position, const TBookmark& bookmark) {
  if (!FDataLink || !FDataLink->Active() || bookmark.empty()) return false;
  if (position < 0 || position >= FDataLink->RecordCount()) return false;
  TDataSet* dataSet = FDataLink->DataSet();
  TActiveRecordSwitch row(FDataLink, position);
  const TBookmark shown = dataSet->Bookmark();
  return !shown.empty() && shown == bookmark;
}

// The cell under the in-place editor is painted with the others: where the editor leaves part
// of it uncovered, the cell shows and not what was there before.
bool TVnCustomDBGrid::PaintsEditorCell() const { return true; }

void TVnCustomDBGrid::Paint() {
  EnsureLayout();
  TotalsBeforeFrame();
  if (FCellPictures) FCellPictures->BeginPaint();
  TActiveRecordSwitch keep(FDataLink);
  Integer position = 0;
  TBookmark bookmark;
  const bool heldAway = FDataLink && FDataLink->Active() && HeldPaintPosition(position, bookmark) &&
                        !HeldRowsInWindow(position, bookmark);
  if (!heldAway) {
    inherited::Paint();
    return;
  }
  // The record window shows other records than the held ones: the record rows keep what the
  // screen shows, the rest paints as usual.
  const HDC dc = Canvas()->Handle();
  const HRGN callerClip = CreateRectRgn(0, 0, 0, 0);
  const bool hadClip = GetClipRgn(dc, callerClip) == 1;
  auto restore = Finally([dc, callerClip, hadClip] {
    SelectClipRgn(dc, hadClip ? callerClip : HRGN(0));
    DeleteObject(callerClip);
  });
  const Integer rows = inherited::RowCount();
  const TRect records = BoxRect(0, FTitleOffset, inherited::ColCount() - 1, rows - FTotalOffset - 1);
  if (!records.IsEmpty()) {
    const TRect kept(0, records.Top, ClientWidth(), records.Bottom + GetRowLineWidth());
    // A double-buffered paint starts from a blank bitmap: it takes over what the window shows.
    if (DoubleBuffered()) {
      const HDC windowDC = GetDC(Handle());
      BitBlt(dc, kept.Left, kept.Top, kept.Width(), kept.Height(), windowDC, kept.Left, kept.Top, SRCCOPY);
      ReleaseDC(Handle(), windowDC);
    }
    ExcludeClipRect(dc, kept.Left, kept.Top, kept.Right, kept.Bottom);
  }
  inherited::Paint();
}

}  // namespace VnDBGrids

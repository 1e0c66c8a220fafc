// The grid's row bands: the heights of title, data, blank and total rows, the row count of the
// data window, and the geometry queries painting, mouse and scrolling read.
#include <algorithm>
#include <functional>
#include <vector>

#include "grid/control/DBGrid.h"
#include "grid/control/GridSizeLimits.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/SystemMetrics.h"

namespace VnDBGrids {

// ---- Text heights ----

// The height of "Wg" in the font, measured on the grid's canvas; without a window the screen's
// device context serves for the moment of the measurement.
Integer TVnCustomDBGrid::TextHeightIn(TFont* font) {
  if (!font) return 0;
  if (HandleAllocated()) {
    Canvas()->Font()->Assign(font);
    return Canvas()->TextHeight("Wg");
  }
  TCanvas screenCanvas;
  const HDC dc = GetDC(0);
  auto release = Finally([&screenCanvas, dc] {
    screenCanvas.SetHandle(0);
    ReleaseDC(0, dc);
  });
  screenCanvas.SetHandle(dc);
  screenCanvas.Font()->Assign(font);
  return screenCanvas.TextHeight("Wg");
}

// ---- Row heights ----

namespace {

// The title rows' heights from the columns' title fonts: an expanded column sets the height of
// its own level, a leaf column needs the rows from its level down to the last title row, and
// what the rows above do not give goes to the last one.
class TTitleHeightWalk {
 public:
  TTitleHeightWalk(TVnDBGridColumns* columns, std::vector<Integer>& heights, std::function<Integer(TVnColumn*)> need)
      : FColumns(columns), FHeights(heights), FNeed(std::move(need)) {}

  void Run() {
    Walk(0, FColumns->Count() - 1, 0, true);
    Walk(0, FColumns->Count() - 1, 0, false);
  }

 private:
  void Walk(Integer from, Integer to, Integer depth, bool expandedPass) {
    const Integer rows = static_cast<Integer>(FHeights.size());
    for (Integer i = from; i <= to && i < FColumns->Count();) {
      TVnColumn* column = FColumns->GetColumn(i);
      const Integer last = std::max(column->ExpandIndex(), i);
      // A column of another level or a hidden one has no say in the heights.
      if (column->Depth() != depth || !column->Visible() || depth >= rows) {
        i = last + 1;
        continue;
      }
      if (column->Expanded()) {
        if (expandedPass) FHeights[depth] = std::max(FHeights[depth], FNeed(column));
        Walk(i + 1, last, depth + 1, expandedPass);
      } else if (!expandedPass) {
        Integer rest = FNeed(column);
        for (Integer d = depth; d < rows - 1; ++d) rest -= FHeights[d];
        FHeights[rows - 1] = std::max(FHeights[rows - 1], rest);
      }
      i = last + 1;
    }
  }

  TVnDBGridColumns* FColumns;
  std::vector<Integer>& FHeights;
  std::function<Integer(TVnColumn*)> FNeed;
};

// The height of a row's text lines. It stops at a height no screen shows, so that a count from a
// damaged form or layout file cannot overflow the row's height.
Integer LinesHeight(Integer lines, Integer lineHeight) {
  constexpr Int64 MaxTextHeight = 32767;
  return static_cast<Integer>(std::min<Int64>(Int64{lines} * lineHeight, MaxTextHeight));
}

// A row height made of text, spaces (which may be negative) and a line: no less than nothing,
// no more than a row can be.
Integer FitRowHeight(Int64 height) { return static_cast<Integer>(std::clamp<Int64>(height, 0, MaxGridExtent)); }

}  // namespace

Integer TVnCustomDBGrid::TitleHeightNeed(TVnColumn* column) {
  TVnColumnTitle* title = column->Title();
  return LinesHeight(FTitleLinesCount, TextHeightIn(title->Font())) + FGridStyle->TitleRowSpace() +
         title->HeaderRowCount() * FHeaderRowHeight;
}

bool TVnCustomDBGrid::TitleRowFits(TVnColumn* column) {
  if (!FOptions.Contains(dgTitles) || FTitleOffset == 0 || !column->Visible()) return true;
  return inherited::RowCount() > 0 && FitRowHeight(TitleHeightNeed(column)) == inherited::RowHeights(0);
}

void TVnCustomDBGrid::CalcRowHeights() {
  FLineHeight = TextHeightIn(Font());
  inherited::SetDefaultRowHeight(FitRowHeight(Int64{LinesHeight(FLinesCount, FLineHeight)} +
                                              FGridStyle->DataRowSpace() + GetRowLineWidth()));
  FHeaderRowHeight = 0;
  FHeaderRowCount = 0;

  if (FOptions.Contains(dgTitles) && FTitleOffset > 0) {
    if (FOptions.Contains(dgTitleHeaders))
      FHeaderRowHeight =
          LinesHeight(FHeaderLinesCount, TextHeightIn(FHeaderFont)) + FGridStyle->HeaderRowSpace() + GetRowLineWidth();
    std::vector<Integer> heights(FTitleOffset, 0);
    TTitleHeightWalk walk(FColumns, heights, [this](TVnColumn* column) { return TitleHeightNeed(column); });
    walk.Run();
    if (heights[0] == 0)
      heights[0] = LinesHeight(FTitleLinesCount, TextHeightIn(FTitleFont)) + FGridStyle->TitleRowSpace();
    for (Integer row = 0; row < FTitleOffset && row < inherited::RowCount(); ++row)
      inherited::SetRowHeights(row, FitRowHeight(heights[row]));
  }

  FTotalRowHeight = 0;
  if (FTotalOffset > 0) {
    if (FTotalOffset > 1) {
      const Integer lines = FTotals->LinesCount();
      for (Integer i = 0; i < FColumns->Count(); ++i) {
        TVnColumn* column = FColumns->GetColumn(i);
        Integer text = 0;
        if (FOptionsEx.Contains(dgTotalHeader)) text = std::max(text, TextHeightIn(column->TotalHeader()->Font()));
        if (FOptionsEx.Contains(dgTotalValues))
          for (Integer v = 0; v < column->TotalValues()->Count(); ++v)
            text = std::max(text, TextHeightIn(column->TotalValues()->Items(v)->Font()));
        if (FOptionsEx.Contains(dgTotalFields)) text = std::max(text, TextHeightIn(column->TotalFields()->Font()));
        if (FOptionsEx.Contains(dgTotalFooter)) text = std::max(text, TextHeightIn(column->TotalFooter()->Font()));
        if (text > 0)
          FTotalRowHeight = std::max(FTotalRowHeight, LinesHeight(lines, text) + FGridStyle->TotalRowSpace());
      }
      if (FTotalRowHeight == 0)
        FTotalRowHeight = LinesHeight(lines, TextHeightIn(FTotals->Font())) + FGridStyle->TotalRowSpace();
    }
    FTotalRowHeight = FitRowHeight(FTotalRowHeight);
    PlaceBottomRows();
  }
  FRowCalculated = true;
}

// The total rows stick to the bottom edge: the blank row above them takes what the data rows
// leave of the client height.
void TVnCustomDBGrid::PlaceBottomRows() {
  if (FTotalOffset <= 0) return;
  const Integer count = inherited::RowCount();
  for (Integer row = count - 1; row > count - FTotalOffset && row >= 0; --row)
    inherited::SetRowHeights(row, FTotalRowHeight);
  const Integer blank = count - FTotalOffset;
  if (blank >= FTitleOffset && blank >= 0) inherited::SetRowHeights(blank, std::max(GetBlankHeight(), 0) - GetRowLineWidth());
}

// ---- The data window ----

void TVnCustomDBGrid::UpdateRowCount() {
  const Integer old = inherited::RowCount();
  inherited::SetRowCount(std::max(old, FTitleOffset + FTotalOffset + 1));
  inherited::SetFixedRows(FTitleOffset);
  ++FInvalidateLock;
  {
    auto lower = Finally([this] { --FInvalidateLock; });
    const Integer fixedRows = inherited::FixedRows();
    const Integer line = GetRowLineWidth();
    if (FDataLink && FDataLink->Active() && FDataLink->RecordCount() > 0 && HandleAllocated()) {
      // Provisional heights make the base grid count the rows the data area holds beside the
      // total rows.
      if (FTotalOffset > 0) {
        for (Integer row = inherited::RowCount() - FTotalOffset; row < inherited::RowCount(); ++row)
          inherited::SetRowHeights(row, DefaultRowHeight());
        for (Integer row = fixedRows + 1; row < fixedRows + FTotalOffset; ++row)
          inherited::SetRowHeights(row, FTotalRowHeight);
        inherited::SetRowHeights(fixedRows, -line);
      }
      {
        // Under row scrolling the anchor stands in the current column while the rows are
        // counted: the base grid then leaves the columns scrolled where the user put them.
        const bool rowScroll = RowScroll();
        const TGridCoord anchor = Anchor();
        if (rowScroll) SetAnchor(TGridCoord{inherited::Col(), anchor.Y});
        auto restoreAnchor = Finally([&] {
          if (rowScroll) SetAnchor(TGridCoord{anchor.X, std::min(Anchor().Y, inherited::RowCount() - 1)});
        });
        inherited::SetRowCount(1000);
        FDataLink->SetBufferCount(GetVisibleRowCount());
        inherited::SetRowCount(FDataLink->RecordCount() + FTitleOffset + FTotalOffset);
      }
      if (FTotalOffset > 0) {
        for (Integer row = fixedRows; row < fixedRows + FTotalOffset && row < inherited::RowCount(); ++row)
          inherited::SetRowHeights(row, DefaultRowHeight());
        PlaceBottomRows();
      }
      inherited::SetTopRow(fixedRows);
      UpdateActive();
    } else {
      inherited::SetRowCount(FTitleOffset + FTotalOffset + 1);
      if (FTotalOffset > 0) PlaceBottomRows();
    }
  }
  if (inherited::RowCount() != old) Invalidate();
}

// ---- Geometry queries ----

Integer TVnCustomDBGrid::GetTitleHeight() const {
  Integer height = 0;
  for (Integer row = 0; row < FTitleOffset && row < inherited::RowCount(); ++row)
    height += inherited::RowHeights(row) + GetRowLineWidth();
  return height;
}

Integer TVnCustomDBGrid::GetDataRowCount() const {
  return FDataLink && FDataLink->Active() ? FDataLink->RecordCount() : 0;
}

// Every total row has the height FTotalRowHeight once placed (the rows' own heights are
// provisional while the data window is counted). Totals aligned to the border hand their last
// line to the border: one pixel less.
Integer TVnCustomDBGrid::GetTotalHeight() {
  if (FTotalOffset < 2) return 0;
  const Integer height = (FTotalOffset - 1) * (FTotalRowHeight + GetRowLineWidth());
  return GetAlignTotalsToBorder() ? height - 1 : height;
}

Integer TVnCustomDBGrid::GetBlankHeight() {
  Integer height = ClientHeight() - GetTitleHeight() - GetTotalHeight() - GetDataRowsHeight();
  if (FTotalOffset == 1 && GetAlignTotalsToBorder()) ++height;
  return height;
}

Integer TVnCustomDBGrid::GetVisibleRowCount() { return std::max(inherited::VisibleRowCount() - FTotalOffset, 1); }

Integer TVnCustomDBGrid::GetScrollBarWidth() {
  if ((FScrollBars != ssVertical && FScrollBars != ssBoth) || !HandleAllocated()) return 0;
  Integer minPos = 0, maxPos = 0;
  if (!FlatSB_GetScrollRange(Handle(), SB_VERT, minPos, maxPos) || minPos == maxPos) return 0;
  return GetSystemMetricsForDpi(SM_CXVSCROLL, CurrentPPI());
}

Integer TVnCustomDBGrid::GetScrollBarHeight() {
  const TScrollStyle bars = inherited::ScrollBars();
  if ((bars != ssHorizontal && bars != ssBoth) || !HandleAllocated()) return 0;
  Integer minPos = 0, maxPos = 0;
  if (!FlatSB_GetScrollRange(Handle(), SB_HORZ, minPos, maxPos) || minPos == maxPos) return 0;
  return GetSystemMetricsForDpi(SM_CYHSCROLL, CurrentPPI());
}

bool TVnCustomDBGrid::GetAlignStretchToBorder() {
  return FStretchActive && GetScrollBarWidth() == 0 && !IsGridThemed(false) &&
         !(BorderStyle() == bsSingle && Ctl3D());
}

bool TVnCustomDBGrid::GetAlignTotalsToBorder() {
  return FTotalOffset > 0 && GetScrollBarHeight() == 0 && !IsGridThemed(false) &&
         !(BorderStyle() == bsSingle && Ctl3D());
}

void TVnCustomDBGrid::SetDataLeftCol(Integer value) {
  inherited::SetLeftCol(DataToRawColumn(value));
  LayoutChanged();
}

void TVnCustomDBGrid::SetLeftCol(Integer value) {
  inherited::SetLeftCol(std::max<Integer>(value, FIndicatorOffset + FFixedCols));
}

// ---- Header geometry ----

Integer TVnCustomDBGrid::HeaderRow(Integer y, TVnColumn* column) {
  if (!column || !FOptions.Contains(dgTitleHeaders)) return -1;
  const TRect cell = CellRect(DataToRawColumn(column->Index()), column->Depth());
  const Integer offset = y - cell.Top;
  if (FHeaderRowHeight <= 0 || offset < 0 || offset >= column->Title()->HeaderRowCount() * FHeaderRowHeight)
    return -1;
  return offset / FHeaderRowHeight;
}

TRect TVnCustomDBGrid::HeaderRect(TVnColumn* column, Integer index, const TRect& cellRect, TRect& textRect) {
  TRect result = cellRect;
  result.Top = cellRect.Top + index * FHeaderRowHeight;
  result.Bottom = result.Top + FHeaderRowHeight;
  textRect = result;
  if (!column) return result;
  const Integer line = GetColLineWidth();
  // Which side of the left scroll boundary a data column lies on.
  const Integer boundary = LeftCol() - FIndicatorOffset;
  auto scrolled = [boundary](Integer dataIndex) { return dataIndex >= boundary; };
  const bool side = scrolled(column->ExpandIndex());
  TVnColumnTitle* title = column->Title();
  for (TVnColumn* left = title->HeaderLeft(index); left; left = left->Title()->HeaderLeft(index)) {
    result.Left -= left->ExpandWidth();
    if (!left->Expanded()) {
      if (scrolled(left->Index()) == side) textRect.Left -= left->Width() + line;
    } else {
      for (Integer i = left->ExpandIndex(); i > left->Index(); --i) {
        TVnColumn* covered = FColumns->GetColumn(i);
        if (!covered->Expanded() && scrolled(i) == side) textRect.Left -= covered->Width() + line;
      }
    }
  }
  for (TVnColumn* right = title->HeaderRight(index); right; right = right->Title()->HeaderRight(index)) {
    const Integer width = right->ExpandWidth();
    result.Right += width;
    if (scrolled(right->Index()) == side) textRect.Right += width;
  }
  return result;
}

}  // namespace VnDBGrids

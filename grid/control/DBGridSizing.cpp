// The grid's reactions to sizes changed by the user or by scaling: dragged row heights become
// text lines, scrolling passes the left column along the grid ring, and a new pixel density
// scales widths and fonts.
#include <algorithm>
#include <cstdlib>

#include "grid/control/DBGrid.h"
#include "grid/control/OrderText.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "platform/rtl/Math.h"
#include "platform/ui/SystemMetrics.h"

namespace VnDBGrids {

// Returns at once while ChangeScale holds FLockChangeScale or invalidation is locked, so row
// heights set during scaling never become a lines count.
void TVnCustomDBGrid::RowHeightsChanged() {
  if (FLockChangeScale || FInvalidateLock > 0) return;
  inherited::RowHeightsChanged();
  // Also keeps the division by FLineHeight below from dividing by zero.
  if (FLineHeight == 0) return;
  if (AcquireLayoutLock()) {
    auto end = Finally([this] { EndLayout(); });
    // Only data rows count (title rows above and total rows below are left out), and only the
    // first one off the default height decides.
    for (Integer row = FTitleOffset; row < inherited::RowCount() - FTotalOffset; ++row) {
      const Integer height = inherited::RowHeights(row);
      if (height == DefaultRowHeight()) continue;
      const Integer text = std::max(height - GetRowLineWidth() - FLineHeight / 2 - 3, 0);
      SetLinesCount(text / FLineHeight + 1);
      break;
    }
  }
  InvalidateEditor();
  // Fires only when the default height has moved more than a grid line width since the last notice
  // and FRowCalculated is set; from 20, a new 22 fires at line width 1, a new 21 does not.
  if (std::abs(DefaultRowHeight() - FLastRowHeight) > GetGridLineWidth() && FRowCalculated) {
    FLastRowHeight = DefaultRowHeight();
    FRowCalculated = false;
    if (OnRowResize) OnRowResize(this);
  }
}

void TVnCustomDBGrid::TopLeftChanged() {
  UpdateHorzFlatSB();
  // A picture tiled along a row follows the columns' scroll only when repainted whole.
  InvalidateTile(idTileRow);
  if (CanEditShow()) inherited::TopLeftChanged();
  // Stops a left column passed along the ring from coming back to this grid and being passed on
  // again.
  if (!FManagement) {
    FManagement = true;
    auto clear = Finally([this] { FManagement = false; });
    if (FManageGrid) FManageGrid->SetLeftCol(LeftCol());
  }
  if (LeftCol() != FLastLeftCol) {
    FLastLeftCol = LeftCol();
    // Reports the data column index, not the raw grid column.
    if (OnColumnScroll) OnColumnScroll(this, RawToDataColumn(LeftCol()));
  }
}

void TVnCustomDBGrid::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  FLockChangeScale = true;
  {
    auto unlock = Finally([this] { FLockChangeScale = false; });
    inherited::ChangeScale(m, d, isDpiChange);
  }
  // RecreateMarkers follows because it rebuilds only when CurrentPPI differs from the PPI its
  // lists were loaded at.
  if (!(ParentFont() && FOptionsExt.Contains(dgScaleByParentFont))) ScaleColumnsBy(m, d, false);
  RecreateMarkers();
}

namespace {

void ScaleFontHeight(TFont* font, Integer m, Integer d) {
  if (font) font->SetHeight(MulDiv(font->Height(), m, d));
}

// -1 means no bound and stays -1; 200 at m=120, d=96 becomes 250.
Integer ScaleBound(Integer value, Integer m, Integer d) { return value == -1 ? -1 : MulDiv(value, m, d); }

// Each number of a ";"-separated width list, scaled.
String ScaleWidthList(String text, Integer m, Integer d) {
  // A ";" goes before every number but the first, so "100;60" at m=3, d=2 comes back as "150;90"
  // with no trailing separator.
  String result;
  while (!text.empty()) {
    if (!result.empty()) result += ";";
    result += IntToStr(MulDiv(ScanInt(text, 0, ";"), m, d));
  }
  return result;
}

}  // namespace

void TVnCustomDBGrid::ScaleColumnsBy(Integer m, Integer d, bool scaleFont) {
  // Equal factors change nothing, and d = 0 would divide by zero in MulDiv.
  if (m == d || d == 0) return;
  FColumns->BeginUpdate();
  auto end = Finally([this] { FColumns->EndUpdate(); });
  // Held at 1 at least: width 1 at m=1, d=3 gives 0, raised to 1.
  if (!UnicodeData15Available()) inherited::SetGridLineWidth(std::max(MulDiv(inherited::GridLineWidth(), m, d), 1));
  FIndicatorWidth = MulDiv(FIndicatorWidth, m, d);
  FDefaultWidthMin = ScaleBound(FDefaultWidthMin, m, d);
  FDefaultWidthMax = ScaleBound(FDefaultWidthMax, m, d);
  FStretchWidthMin = ScaleBound(FStretchWidthMin, m, d);
  FStretchWidthMax = ScaleBound(FStretchWidthMax, m, d);
  // The grid's own font is scaled only on request; the title, header and totals fonts also
  // whenever the grid has its own font.
  if (scaleFont || !ParentFont()) {
    if (scaleFont) ScaleFontHeight(Font(), m, d);
    ScaleFontHeight(FTitleFont, m, d);
    ScaleFontHeight(FHeaderFont, m, d);
    ScaleFontHeight(FTotals->Font(), m, d);
  }
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    // -1 means no value and is left as is.
    if (column->WidthMin() != -1) column->FWidthMin = MulDiv(column->WidthMin(), m, d);
    if (column->WidthMax() != -1) column->FWidthMax = MulDiv(column->WidthMax(), m, d);
    if (column->FDesignedWidth != -1) column->FDesignedWidth = MulDiv(column->FDesignedWidth, m, d);
    column->SetWidthBase(MulDiv(column->WidthBase(), m, d));
    column->SetImageMargin(MulDiv(column->ImageMargin(), m, d));
    if (!column->LookupListWidths().empty())
      column->SetLookupListWidths(ScaleWidthList(column->LookupListWidths(), m, d));
    const TVnColumnValues assigned = column->AssignedValues();
    if (assigned.Contains(cvFont)) ScaleFontHeight(column->Font(), m, d);
    if (assigned.Contains(cvTitleFont)) ScaleFontHeight(column->Title()->Font(), m, d);
    for (TVnColumnTotal* total : {static_cast<TVnColumnTotal*>(column->TotalHeader()),
                                  static_cast<TVnColumnTotal*>(column->TotalFields()),
                                  static_cast<TVnColumnTotal*>(column->TotalFooter())})
      if (total->AssignedValues().Contains(cvTotalFont)) ScaleFontHeight(total->Font(), m, d);
    for (Integer v = 0; v < column->TotalValues()->Count(); ++v) {
      TVnColumnTotal* total = column->TotalValues()->Items(v);
      if (total->AssignedValues().Contains(cvTotalFont)) ScaleFontHeight(total->Font(), m, d);
    }
  }
}

void TVnCustomDBGrid::AdjustColumnsWidth(bool optimalWidth, bool buttonPlace) {
  BeginLayout();
  auto end = Finally([this] { EndLayout(); });
  // If the metric is 17, each column grows by 18.
  const Integer extra = buttonPlace ? GetSystemMetricsForDpi(SM_CXHSCROLL, CurrentPPI()) + 1 : 0;
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    column->SetWidth(extra + (optimalWidth ? column->OptimalWidth() : column->DesignedWidth()));
  }
}

}  // namespace VnDBGrids

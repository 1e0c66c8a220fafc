// The column's widths: the default width measured from its field and title, the own width
// and its limits, and the base width the grid stretches from.
#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/control/GridSizeLimits.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {

namespace {

// The grid's canvas, drawing on the screen's device context while the grid has no window.
class TGridMeasureCanvas {
 public:
  // Borrows the screen's device context only while the grid has no window, so text can be measured
  // before the grid is shown. FScreen stays 0 otherwise, and the destructor then does nothing.
  explicit TGridMeasureCanvas(TVnCustomDBGrid* grid) : FCanvas(grid->Canvas()) {
    if (!grid->HandleAllocated()) {
      FPrevious = FCanvas->HandleAllocated() ? FCanvas->Handle() : 0;
      FScreen = GetDC(0);
      FCanvas->SetHandle(FScreen);
    }
  }
  // Puts back the canvas's earlier handle (0 if it had none) before releasing the screen context,
  // so the canvas is never left holding a released context.
  ~TGridMeasureCanvas() {
    if (FScreen) {
      FCanvas->SetHandle(FPrevious);
      ReleaseDC(0, FScreen);
    }
  }
  // Copying is deleted because two copies would restore the handle and release the screen context
  // twice.
  TGridMeasureCanvas(const TGridMeasureCanvas&) = delete;
  TGridMeasureCanvas& operator=(const TGridMeasureCanvas&) = delete;

  TCanvas* operator->() const { return FCanvas; }
  TTextMetric Metrics() const {
    TTextMetric tm{};
    GetTextMetrics(FCanvas->Handle(), tm);
    return tm;
  }

 private:
  TCanvas* FCanvas;
  HDC FScreen = 0;
  HDC FPrevious = 0;
};

// The widest line of a caption (lines end at CR, LF or CR LF).
Integer WidestLine(TCanvas* canvas, const String& caption) {
  Integer widest = 0;
  size_t start = 0;
  // The test is <= so that an empty caption still measures one empty line (width 0). A caption
  // ending in a break also measures a final empty line.
  while (start <= caption.size()) {
    size_t end = caption.find_first_of("\r\n", start);
    if (end == String::npos) end = caption.size();
    widest = std::max(widest, canvas->TextWidth(caption.substr(start, end - start)));
    if (end == caption.size()) break;
    // CR LF counts as one break and a lone CR or LF as one. For example, "Ab\r\nC" measures "Ab"
    // and then "C".
    start = end + (caption.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return widest;
}
}  // namespace

// Without a grid the width is 64. Without a measured field it is the grid's plain default column
// width.
Integer TVnColumn::DefaultWidth() {
  TVnCustomDBGrid* grid = Grid();
  if (!grid) return 64;
  TField* field = MeasuredField();
  if (!field) return grid->TCustomGrid::DefaultColWidth();
  TGridMeasureCanvas canvas(grid);
  canvas->Font()->Assign(Font());
  const TTextMetric tm = canvas.Metrics();
  // Gives room for DisplayWidth digits plus a 4-pixel margin. For example, DisplayWidth 10 with a
  // digit width of 7 and no overhang gives 10*7+0+4 = 74.
  Integer width = field->DisplayWidth() * (canvas->TextWidth("0") - tm.tmOverhang) + tm.tmOverhang + 4;
  if (grid->Options().Contains(dgTitles) && !grid->Options().Contains(dgTitleWidthOff)) {
    canvas->Font()->Assign(FTitle->Font());
    // The title wins when its widest caption line, plus 4 and both title margins, is wider than
    // the field.
    const Integer title = WidestLine(canvas.operator->(), FTitle->Caption()) + 4 + 2 * grid->GridStyle()->TitleColMargin();
    width = std::max(width, title);
  }
  // The grid's minimum is applied before its maximum, so the maximum wins when the two conflict. A
  // negative limit means no limit.
  if (grid->DefaultWidthMin() >= 0 && width < grid->DefaultWidthMin()) width = grid->DefaultWidthMin();
  if (grid->DefaultWidthMax() >= 0 && width > grid->DefaultWidthMax()) width = grid->DefaultWidthMax();
  return width;
}

Integer TVnColumn::TrueWidth() { return FAssignedValues.Contains(cvWidth) ? FWidth : DefaultWidth(); }

Integer TVnColumn::DesignedWidth() { return FDesignedWidth >= 0 ? FDesignedWidth : DefaultWidth(); }

bool TVnColumn::GridWriting() const {
  TVnCustomDBGrid* grid = Grid();
  return grid && (grid->ComponentState().Contains(csWriting) || grid->ColumnsState().Contains(csWriting));
}

bool TVnColumn::GridReading() const {
  TVnCustomDBGrid* grid = Grid();
  return grid && (grid->ComponentState().Contains(csReading) || grid->ColumnsState().Contains(csReading));
}

// Returns -1 without a grid. A hidden column, outside writing, reports the negative of the grid's
// column-line width.
Integer TVnColumn::Width() {
  TVnCustomDBGrid* grid = Grid();
  if (!grid) return -1;
  const bool writing = GridWriting();
  if (writing || Showing()) {
    if (!FAssignedValues.Contains(cvWidth)) return DefaultWidth();
    // While the grid is being written with stretching on, the base width is what gets stored, not
    // the stretched one.
    if (writing && grid->StretchActive()) return FBaseWidth;
    return FWidth;
  }
  return -grid->GetColLineWidth();
}

void TVnColumn::SetWidth(Integer value) {
  CheckAtMost("Width", value, -1, MaxGridExtent);
  TVnCustomDBGrid* grid = Grid();
  // The reverse of DefaultWidth: it derives the field's DisplayWidth from the pixel width, rounded
  // to the nearest digit. For example, 74 pixels with digit 7 and no overhang gives (74+3-4)/7 =
  // 10.
  if (!FStored && grid && grid->HandleAllocated())
    if (TField* field = Field()) {
      TGridMeasureCanvas canvas(grid);
      canvas->Font()->Assign(Font());
      const TTextMetric tm = canvas.Metrics();
      const Integer digit = canvas->TextWidth("0") - tm.tmOverhang;
      Integer chars;
      if (digit != 0)
        chars = (value - tm.tmOverhang + digit / 2 - 4) / digit;
      else
        chars = tm.tmAveCharWidth != 0 ? (value + tm.tmAveCharWidth / 2 - tm.tmOverhang - 3) / tm.tmAveCharWidth : 0;
      // Only a positive count that differs from the current one is written to the field.
      if (chars > 0 && chars != field->DisplayWidth()) field->SetDisplayWidth(chars);
    }
  // When the grid lays out from the dataset, an unstored column whose width was never assigned
  // ignores the value, and Changed is not called either.
  const bool accepted = FStored || !grid || FAssignedValues.Contains(cvWidth) || !grid->LayoutFromDataSet();
  if (!accepted) return;
  // Negative values skip the column's limits. A value below the minimum takes the minimum;
  // otherwise a value above the maximum takes the maximum.
  if (value >= 0) {
    if (FWidthMin >= 0 && value < FWidthMin)
      value = FWidthMin;
    else if (FWidthMax >= 0 && value > FWidthMax)
      value = FWidthMax;
  }
  const bool lines = grid && grid->Options().Contains(dgColLines);
  const bool take = (FAssignedValues.Contains(cvWidth) || value != DefaultWidth() || GridReading()) &&
                    (lines ? value > -1 : value > 0);
  if (take) {
    // The old width is read before any field changes, to tell whether the visible width really
    // moved.
    const Integer old = Width();
    // Scales the new width back to the base layout in 64-bit arithmetic. For example, 100 pixels
    // with base columns 300 and base grid 600 gives a base width of 50.
    if (grid && grid->StretchActive() && !grid->Stretching() && value != FWidth &&
        grid->StretchBaseColsWidth() > 0 && grid->StretchBaseGridWidth() > 0)
      FBaseWidth = static_cast<Integer>(static_cast<Int64>(value) * grid->StretchBaseColsWidth() /
                                        grid->StretchBaseGridWidth());
    // Widths set while loading are also kept as the designed width.
    if (grid && grid->IsLoading()) FDesignedWidth = value;
    FWidth = value;
    FAssignedValues.Include(cvWidth);
    if (grid) {
      if (Width() != old) grid->SetLastResizedCol(grid->DataToRawColumn(Index()));
      grid->StretchGrid();
    }
    Synchronize();
  }
  // Runs even when the width was not taken, as long as it was accepted.
  Changed(false);
}

Integer TVnColumn::WidthBase() {
  TVnCustomDBGrid* grid = Grid();
  return grid && grid->StretchActive() ? FBaseWidth : TrueWidth();
}

// Without a grid or without stretching, the base width is the width itself.
void TVnColumn::SetWidthBase(Integer value) {
  CheckAtMost("WidthBase", value, 0, MaxGridExtent);
  TVnCustomDBGrid* grid = Grid();
  if (!grid || !grid->StretchActive()) {
    SetWidth(value);
    return;
  }
  // Restretches only when a non-negative base width actually changes.
  if (value >= 0 && value != FBaseWidth) {
    FBaseWidth = value;
    grid->StretchGrid();
  }
}

void TVnColumn::SetWidthMax(Integer value) {
  CheckAtMost("WidthMax", value, -1, MaxGridExtent);
  if (value < -1) return;
  // -1 means no maximum. Any other maximum is raised to at least the minimum.
  if (value != -1 && value < FWidthMin) value = FWidthMin;
  if (value == FWidthMax) return;
  FWidthMax = value;
  // A current width above the new maximum is cut down at once through SetWidth.
  if (value >= 0 && TrueWidth() > value) SetWidth(value);
  Changed(false);
}

void TVnColumn::SetWidthMin(Integer value) {
  CheckAtMost("WidthMin", value, -1, MaxGridExtent);
  if (value < -1) return;
  // The minimum is lowered to the maximum when both are set and the minimum is larger.
  if (value != -1 && FWidthMax != -1 && value > FWidthMax) value = FWidthMax;
  if (value == FWidthMin) return;
  FWidthMin = value;
  if (value >= 0 && TrueWidth() < value) SetWidth(value);
  Changed(false);
}

bool TVnColumn::IsWidthStored() {
  if (!FAssignedValues.Contains(cvWidth)) return false;
  TVnCustomDBGrid* grid = Grid();
  const Integer written = grid && grid->StretchActive() ? FBaseWidth : FWidth;
  // Compares the value that gets written (the base width while stretching) with the default. A
  // width of 64 is always written.
  return written != DefaultWidth() || written == 64;
}

}  // namespace VnDBGrids

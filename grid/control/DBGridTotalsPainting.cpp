// Total cells: their colours (with the colouring of totals over a selection), text, image, box,
// and the band a row of totals forms when it draws no column lines.
#include "grid/control/CellImages.h"
#include "grid/control/CellText.h"
#include "grid/control/DBGrid.h"
#include "grid/model/ColumnTotals.h"
#include "grid/model/GridHelpers.h"
#include "platform/gfx/Images.h"
#include "platform/rtl/Math.h"

namespace VnDBGrids {

namespace {

bool IsLoweredTotalBox(TCheckBoxStyle style) {
  return style == cbLoweredDark || style == cbLoweredGray || style == cbLoweredMild;
}

}  // namespace

void TVnCustomDBGrid::PaintTotalCell(TVnColumn* column, const TRect& cellRect, TGridDrawState& state) {
  TCanvas* canvas = Canvas();
  FTotalPaint = TTotalCellPaint();
  auto clear = Finally([this] { FTotalPaint = TTotalCellPaint(); });
  const Integer blankRow = inherited::RowCount() - FTotalOffset;
  const Integer index = FPaintCell.Y - blankRow - 1;
  const Integer rowCount = TotalRowCount();
  const bool headerRow = index < FTotalHeader;
  const bool footerRow = index >= rowCount - FTotalFooter;
  const bool valueRow = !headerRow && index < FTotalHeader + FTotalValues;
  TRect rect = cellRect;

  // Without lines of their own the cells of a total row cover the column lines between them.
  if (FOptions.Contains(dgColLines) && !FOptionsEx.Contains(dgTotalColLines)) {
    const Integer dataCol = column->Index();
    const Integer leftData = RawToDataColumn(LeftCol());
    Integer first = inherited::FixedCols() > FIndicatorOffset || leftData <= 0 ? 0 : leftData;
    while (first < FColumns->Count() && !FColumns->GetColumn(first)->Showing()) ++first;
    Integer last = FColumns->Count() - 1;
    while (last > 0 && !FColumns->GetColumn(last)->Showing()) --last;
    FTotalPaint.Spans = true;
    FTotalPaint.First = dataCol == first;
    FTotalPaint.Last = dataCol == last;
    if (!FTotalPaint.First) rect.Left -= GridLineWidth();
    if (!FTotalPaint.Last) ++rect.Right;
  }

  TVnColumnTotal* total = column->TotalRows(index);
  canvas->Font()->Assign(total ? total->Font() : FTotals->Font());
  canvas->Brush()->SetColor(total ? total->Color() : FTotals->Color());

  // Totals over a selection: the selected columns show them in the selection's colour, the
  // other columns leave them empty.
  bool hideText = false;
  if (FTotals->SelectedColor() != clNone && FTotals->Selected() && total &&
      (total->TotalResult() == trCaption || total->TotalResult() == trCalcValue)) {
    const bool valueKind = dynamic_cast<TVnColumnTotalValue*>(total) != nullptr;
    const bool overSelection = FOptionsEx.Contains(dgCalcSelectedRows) ||
                               (headerRow && FOptionsEx.Contains(dgTotalHeaderSelected)) ||
                               (valueKind && FOptionsEx.Contains(dgTotalValuesSelected)) ||
                               (footerRow && FOptionsEx.Contains(dgTotalFooterSelected));
    if (overSelection) {
      if (IsColMultiSelected(column->Index())) {
        TColor brush;
        if (!FCellLook.SystemData)
          brush = GetTrueColor(FTotals->SelectedColor(), FTotals->DefaultSelectedColor(), clDefault);
        else
          brush = IsThemeTransparent() ? clGradientInactiveCaption : GetFixedTextSelected();
        canvas->Brush()->SetColor(brush);
        if ((FFixedLook.Themed && !IsThemeTransparent()) || FFixedLook.CustomStyle || FFixedLook.SystemFixed)
          canvas->Font()->SetColor(brush);
      } else {
        hideText = true;
      }
    }
  }
  const String text = hideText ? String() : GetTotalText(column, index, tkDisplay);

  const bool rowBox = headerRow   ? FOptionsEx.Contains(dgTotalHeaderBox)
                      : footerRow ? FOptionsEx.Contains(dgTotalFooterBox)
                      : valueRow  ? FOptionsEx.Contains(dgTotalValuesBox)
                                  : FOptionsEx.Contains(dgTotalFieldsBox);
  FTotalPaint.Box = ((total && total->TotalBox() == tbTrue) || rowBox) && (!total || total->TotalBox() != tbFalse) &&
                    (!text.empty() || !FOptionsEx.Contains(dgTotalDataBoxOnly));

  if (FFixedLook.Themed)
    PaintThemedBackground(rect, column, false);
  else if (FFixedLook.Gradient)
    PaintGradientBackground(rect, column, false);
  else
    canvas->FillRect(rect);

  if (total) {
    const Integer margin = FGridStyle ? FGridStyle->TotalColMargin() : 0;
    TRect textRect = rect;
    textRect.Left += margin;
    textRect.Right -= margin;
    if (FTotalPaint.Spans) {
      if (!FTotalPaint.First) ++textRect.Left;
      if (!FTotalPaint.Last) --textRect.Right;
    } else if (FTotalPaint.Box) {
      InflateRect(textRect, -1, 0);
    }
    TCustomImageList* images = FTotals->Images();
    const Integer imageIndex = total->ImageIndex();
    if (images && imageIndex >= 0 && imageIndex < images->Count()) {
      const Integer distance = MulDiv(2, CurrentPPI(), 96);
      TRect imageRect = textRect;
      imageRect.Right = std::min(imageRect.Right, textRect.Left + images->Width() + distance);
      textRect.Left += images->Width() + distance;
      const Integer top = ((rect.Top + rect.Bottom) >> 1) - (images->Height() >> 1);
      DrawClippedImage(images, canvas, imageRect, imageRect.Left + FFixedLook.Margin, top, imageIndex, false,
                       FFixedLook.Themed || FFixedLook.Gradient);
    }
    if (!textRect.IsEmpty() && !text.empty())
      DrawCellText(canvas, textRect, FFixedLook.Margin, FFixedLook.Margin, text, total->Alignment(),
                   UseRightToLeftAlignmentForColumn(column), total->Ellipsis(), total->WordWrap(), total->VAlignment(),
                   nullptr, 0);
  }
  // The cell's frame is drawn here, over the span; DrawCell's own frame step must not draw it
  // again over the cell alone.
  DrawFixedCellFrame(rect, column, false);
  state.Exclude(gdFixed);
}

// ---- Frame steps ----

bool TVnCustomDBGrid::DrawTotalBandEdges(const TRect& rect) {
  if (!FTotalPaint.Spans) return false;
  if (FFixedLook.GradientFlat) return true;
  TCanvas* canvas = Canvas();
  const HDC dc = canvas->Handle();
  const bool rightToLeft = canvas->CanvasOrientation() == coRightToLeft;
  // The flat edge goes on the right of the first and the last cell (of the first only on a
  // mirrored canvas), the soft one on the left of the first (of the last when mirrored); the
  // columns towards a neighbour are painted over below.
  const bool closesRight = rightToLeft ? FTotalPaint.First : FTotalPaint.First || FTotalPaint.Last;
  const bool opensLeft = rightToLeft ? FTotalPaint.Last : FTotalPaint.First;
  TRect edge = rect;
  DrawEdge(dc, edge, BDR_RAISEDINNER, BF_BOTTOM | (closesRight ? BF_RIGHT : 0u) | FFixedLook.FlatEdge);
  edge = rect;
  DrawEdge(dc, edge, BDR_RAISEDINNER, BF_TOP | (opensLeft ? BF_LEFT : 0u) | FFixedLook.SoftEdge);
  if (!FFixedLook.Gradient) {
    const TColor brush = canvas->Brush()->Color();
    canvas->Brush()->SetStyle(bsSolid);
    auto paintColumn = [&](Integer x) { canvas->FillRect(TRect(x, rect.Top + 1, x + 1, rect.Bottom - 1)); };
    const Integer towardsFirst = rightToLeft ? rect.Right - 1 : rect.Left;
    const Integer awayFromFirst = rightToLeft ? rect.Left : rect.Right - 1;
    if (!FTotalPaint.First) paintColumn(towardsFirst);
    if (!FTotalPaint.First && !FTotalPaint.Last) paintColumn(awayFromFirst);
    canvas->Brush()->SetColor(brush);
  }
  return true;
}

void TVnCustomDBGrid::DrawTotalBoxFrame(const TRect& rect) {
  if (!FTotalPaint.Box) return;
  const bool lowered = IsLoweredTotalBox(CheckBoxStyle(FTotals->BoxStyle()));
  const Integer rowSpace = FGridStyle ? FGridStyle->TotalRowSpace() : 0;
  const Integer inset = rowSpace >= 6 && lowered ? 2 : 1;
  TRect box = rect;
  InflateRect(box, -inset, -inset);
  // A lowered box continuing a band from its left lines up with its neighbour's.
  if (rowSpace > 5 && lowered && FTotalPaint.Spans && !FTotalPaint.First) OffsetRect(box, -1, 0);
  DrawCheckBox(Canvas(), box, FTotals->BoxStyle());
}

void TVnCustomDBGrid::DrawThemedTotalBox(const TRect& rect) {
  if (!FTotalPaint.Box) return;
  TRect box = rect;
  InflateRect(box, -2, -2);
  if (FTotalPaint.Spans && !FTotalPaint.First) --box.Left;
  DrawEdge(Canvas()->Handle(), box, FFixedLook.CustomStyle ? BDR_SUNKENINNER : BDR_SUNKENOUTER, BF_RECT);
}

}  // namespace VnDBGrids

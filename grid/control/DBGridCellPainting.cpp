// Cell painting: the dispatch of DrawCell by cell kind and the record cells with their colours,
// selection, stripes, grid lines, pictures, text, search match and focus rectangle.
#include <algorithm>

#include "grid/control/ActiveRecordSwitch.h"
#include "grid/control/CellImages.h"
#include "grid/control/CellText.h"
#include "grid/control/DBGrid.h"
#include "grid/control/GridStrips.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/GridHelpers.h"
#include "grid/model/GridSearch.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Forms.h"

namespace VnDBGrids {

namespace {

// Light silver stripes are painted a shade lighter, so that they stay apart from the lines.
TColor LightenedStripe(TColor color) {
  return ColorToRGB(color) == ColorToRGB(clSilver) ? static_cast<TColor>(0xE8E8E8) : color;
}

void DrawCellPaintLine(TCanvas* canvas, TColor color, Integer x1, Integer y1, Integer x2, Integer y2) {
  canvas->Pen()->SetStyle(psSolid);
  canvas->Pen()->SetMode(pmCopy);
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetColor(color);
  canvas->MoveTo(x1, y1);
  canvas->LineTo(x2, y2);
}

}  // namespace

bool TVnCustomDBGrid::SearchTextShown() const { return FSearch && FSearch->Visible(); }

void TVnCustomDBGrid::DrawCell(Integer aCol, Integer aRow, const TRect& aRect, TGridDrawState state) {
  if (aRect.Height() <= 0) return;
  TCanvas* canvas = Canvas();
  if (IsLoading()) {
    // GAP: the style's grid colour fills the cell under a VCL style with the client element.
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(aRect);
    return;
  }
  FNoColLine = false;
  FNoRowLine = false;
  FPaintCell = TGridCoord{aCol, aRow};
  const Integer dataCol = RawToDataColumn(aCol);
  const Integer dataRow = aRow - FTitleOffset;
  const Integer blankRow = inherited::RowCount() - FTitleOffset - FTotalOffset;
  if (dataRow > blankRow) state.Include(gdFixed);
  TRect rect = aRect;
  // The filler covers all title rows.
  if (FTitleOffset >= 2 && dataCol < 0 && dataRow < 0) {
    rect.Top = 0;
    rect.Bottom = CellRect(aCol, FTitleOffset - 1).Bottom;
  }
  SetupFixedCellLook(dataCol, rect, state);

  if (dataCol < 0) {
    PaintIndicatorCell(aRow, rect, state);
    return;
  }
  if (dataCol >= FColumns->Count()) return;
  TVnColumn* column = FColumns->GetColumn(dataCol);
  if (!column->Showing()) return;
  if (dataRow < 0) {
    PaintTitleCell(column, rect, state);
  } else if (dataRow > blankRow) {
    PaintTotalCell(column, rect, state);
  } else {
    canvas->Font()->Assign(column->Font());
    canvas->Brush()->SetColor(DataRowBrushColor(dataRow, column, state.Contains(gdFixed)));
    if (state.Contains(gdFixed)) PaintFixedBackground(rect, column, false);
    if (dataRow < blankRow && FDataLink && FDataLink->Active())
      PaintRecordCell(dataCol, dataRow, column, rect, state);
    else
      PaintBlankCell(dataCol, dataRow, column, rect);
  }
  if (state.Contains(gdFixed)) DrawFixedCellFrame(rect, column, false);
}

TColor TVnCustomDBGrid::DataRowBrushColor(Integer dataRow, TVnColumn* column, bool fixedColumn) {
  if (fixedColumn) return FixedColor();
  // GAP: the multi-selected column's blank-row colour comes with the multi-selection, the style
  // colours with the styled painting.
  if (FStripeColor == clNone) return column->Color();
  const Integer blankRow = inherited::RowCount() - FTitleOffset - FTotalOffset;
  const bool tallBlankRow = dataRow == blankRow && RowHeights(FTitleOffset + blankRow) > DefaultRowHeight();
  if (dataRow % 2 == 0 || tallBlankRow) return LightenedStripe(Color());
  return LightenedStripe(GetTrueColor(FStripeColor, DefaultStripeColor(), clDefault));
}

void TVnCustomDBGrid::DrawCenteredGlyph(TCustomImageList* images, const TRect& rect, Integer index,
                                        bool drawDirect) {
  if (!images || index < 0 || index >= images->Count()) return;
  const Integer left = ((rect.Left + rect.Right) >> 1) - (images->Width() >> 1);
  const Integer top = ((rect.Top + rect.Bottom) >> 1) - (images->Height() >> 1);
  DrawClippedImage(images, Canvas(), rect, left, top, index, drawDirect, false);
}

void TVnCustomDBGrid::CalcImageIndex(TVnColumn* column, Integer& index) {
  if (OnCalcImageIndex) OnCalcImageIndex(this, column, index);
}

void TVnCustomDBGrid::PaintTotalCell(TVnColumn*, const TRect& rect, TGridDrawState) {
  // GAP: the total values and captions; until then a plain fixed cell.
  Canvas()->Brush()->SetColor(FixedColor());
  Canvas()->FillRect(rect);
}

void TVnCustomDBGrid::PaintBlankCell(Integer dataCol, Integer dataRow, TVnColumn*, const TRect& rect) {
  Canvas()->FillRect(rect);
  DrawDataCellLines(dataCol, dataRow, rect, false);
}

void TVnCustomDBGrid::PaintRecordCell(Integer dataCol, Integer dataRow, TVnColumn* column, const TRect& rect,
                                      TGridDrawState state) {
  // GAP: a column that suppresses right-to-left reading is painted left to right with the
  // right-to-left painting.
  TCanvas* canvas = Canvas();
  {
    TActiveRecordSwitch record(FDataLink);
    const Integer previous = FDataLink->ActiveRecord();
    record.Switch(dataRow);
    FRowNumber = dataRow - previous;
    auto resetRowNumber = Finally([this] { FRowNumber = 0; });
    const String text = column->DisplayText();

    FHighlight = HighlightCell(dataCol, dataRow, text, state);
    if (FHighlight) canvas->Font()->SetColor(GetTrueColor(FHighlightText, DefaultHighlightText(), canvas->Font()->Color()));
    if (!DrawEnabled()) canvas->Font()->SetColor(clGrayText);

    FSelections = TSelections();
    if (state.Contains(gdSelected) &&
        (FOptions.Contains(dgAlwaysShowSelection) || SearchTextShown() || Focused()) &&
        (FUpdateLock == 0 || FOptions.Contains(dgRowSelect)))
      FSelections.Include(slCellSelected);
    if (dataRow == previous) FSelections.Include(slRowSelected);
    // GAP: slMultiSelected and its colours come with the multi-selection.
    if (state.Contains(gdFixed)) FSelections.Include(slCellFixed);
    if (FStripeColor != clNone && dataRow % 2 == 1) FSelections.Include(slRowStriped);

    if (!state.Contains(gdFixed) && FSelections.Contains(slRowSelected) && FSelectRowColor != clNone)
      canvas->Brush()->SetColor(GetTrueColor(FSelectRowColor, DefaultSelectRowColor(), clDefault));
    if (FHighlight && FSelections.Contains(slCellSelected)) {
      if (FSelectCellColor != clNone)
        canvas->Brush()->SetColor(GetTrueColor(FSelectCellColor, DefaultSelectCellColor(), clDefault));
      else
        canvas->Font()->SetColor(column->Font()->Color());
    }
    // GAP: gradient and style fills of selected and striped cells come with the styled painting;
    // until then no cell is marked for a fill.
    DrawDataCellLines(dataCol, dataRow, rect, false);

    if (FDefaultDrawing) {
      const bool bothLines = FOptions.Contains(dgColLines) && FOptions.Contains(dgRowLines);
      const Integer margin = state.Contains(gdFixed) && bothLines ? 1 : 2;
      DrawRecordCellContent(rect, dataCol, column, text, margin);
    }
    if (FColumns->State() == csDefault) DrawDataCell(rect, column->Field(), state);
    DrawColumnCell(rect, dataCol, column, state);
  }
  if (FDefaultDrawing) DrawRecordFocusRect(rect, state);
}

void TVnCustomDBGrid::DrawRecordCellContent(const TRect& rect, Integer dataCol, TVnColumn* column,
                                            const String& text, Integer margin) {
  TCanvas* canvas = Canvas();
  // GAP: column images (Images, ImageIndex through CalcImageIndex), expand boxes and blob
  // pictures come with the column's pictures; a check box is drawn here directly.
  TPersistent* picture = nullptr;
  TColor color = canvas->Brush()->Color();
  FStyleFontColor = false;
  PaintColumnCell(rect, dataCol, column, FHighlight, FSelections, color, canvas->Font(), picture);
  canvas->Brush()->SetColor(color);
  // GAP: the style font colours under a VCL style come with the styled painting.
  if (!DrawEnabled()) canvas->Font()->SetColor(clGrayText);

  if (column->CheckBox()) {
    canvas->FillRect(rect);
    DrawCheckBoxPicture(rect, column);
    return;
  }
  const bool rightToLeft = UseRightToLeftAlignmentForColumn(column);
  const String searchText = FSearch ? FSearch->Text() : String();
  const bool searchShown = SearchTextShown();
  DrawCellText(canvas, rect, margin, margin, text, column->Alignment(), rightToLeft, column->Ellipsis(),
               column->WordWrap(), column->VAlignment(), searchShown ? &searchText : nullptr,
               FSearch ? SearchMatchFlags(FSearch->Options()) : Byte(0));
  if (searchShown && !SearchMatchRect.IsEmpty() &&
      (!FSearch->Options().Contains(soCurrentCol) || dataCol == SelectedIndex()))
    HighlightSearchMatch();
}

void TVnCustomDBGrid::DrawCheckBoxPicture(const TRect& rect, TVnColumn* column) {
  TCanvas* canvas = Canvas();
  const Integer side = std::max<Integer>(std::min<Integer>({13, rect.Width() - 2, rect.Height() - 2}), 0);
  if (side < 5) return;
  const Integer left = rect.Left + (rect.Width() - side) / 2;
  const Integer top = rect.Top + (rect.Height() - side) / 2;
  const TRect box(left, top, left + side, top + side);
  canvas->Brush()->SetColor(clWindow);
  canvas->FillRect(box);
  DrawCheckBox(canvas, box, column->CheckBoxStyle());
  // The first of the column's check-box values means checked.
  TField* field = column->Field();
  if (!field || field->IsNull()) return;
  String checkedText = column->CheckBoxValues();
  checkedText = checkedText.substr(0, checkedText.find(';'));
  if (CompareText(field->AsString(), checkedText) != 0) return;
  // GAP: the check-box strip pictures (kinds, looks and densities) replace this drawn mark.
  const TColor markColor = DrawEnabled() ? clWindowText : clGrayText;
  const Integer x0 = box.Left + 3, y0 = box.Top + side / 2;
  for (Integer i = 0; i < 2; ++i) {
    DrawCellPaintLine(canvas, markColor, x0, y0 + i, x0 + 2, y0 + 2 + i);
    DrawCellPaintLine(canvas, markColor, x0 + 2, y0 + 2 + i, box.Right - 3, box.Top + 3 + i);
  }
}

void TVnCustomDBGrid::HighlightSearchMatch() {
  if (FSearch->Color() == clNone) return;
  // GAP: the styled match (the selected grid cell element) comes with the styled painting.
  TCanvas* canvas = Canvas();
  const TColor savedColor = canvas->Brush()->Color();
  const TBrushStyle savedStyle = canvas->Brush()->Style();
  TRect rect = CanvasOrientedRect(canvas, SearchMatchRect);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(GetTrueColor(FSearch->Color(), FSearch->DefaultColor(), clDefault));
  canvas->FillRect(TRect(rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1));
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextRect(rect, rect.Left, rect.Top, SearchMatchText);
  canvas->Brush()->SetStyle(savedStyle);
  canvas->Brush()->SetColor(savedColor);
}

void TVnCustomDBGrid::DrawDataCellLines(Integer dataCol, Integer dataRow, const TRect& rect, bool marked) {
  TCanvas* canvas = Canvas();
  const Integer width = GetGridLineWidth();
  const Integer blankRow = inherited::RowCount() - FTitleOffset - FTotalOffset;
  const bool lastRecordRow = dataRow == blankRow - 1;
  const bool blankBelow = lastRecordRow && ClientHeight() - (rect.Bottom + width) > DefaultRowHeight();
  const bool lastColumn = dataCol == FColumns->Count() - 1;
  const bool plainLook = !IsCustomStyleActive() && !IsSystemStyle(TSystemStyleElements{sseData}) && width <= 1;
  const TColor brush = canvas->Brush()->Color();

  TColor rowColor = FDataRowLineColor;
  if (FOptions.Contains(dgRowLines)) {
    if ((rowColor == clNone || (rowColor == clDefault && !FOptionsEx.Contains(dgBlankRow))) && blankBelow)
      rowColor = plainLook ? GetFixedLineColor() : clDefault;
    if (rowColor == clNone && marked) {
      FNoRowLine = true;
    } else if (rowColor != clDefault) {
      const TColor line = rowColor == clNone ? brush : rowColor;
      const Integer extend = FDataColLineColor == clNone && rowColor != clNone ? width : 0;
      DrawCellLine(line, TRect(rect.Left, rect.Bottom, rect.Right + extend, rect.Bottom + width));
    }
  }
  if (FOptions.Contains(dgColLines)) {
    TColor colColor = FDataColLineColor;
    if ((colColor == clNone || colColor == clDefault) && lastColumn)
      colColor = plainLook ? GetFixedLineColor() : clDefault;
    if (colColor == clNone && marked) {
      FNoColLine = true;
    } else if (colColor != clDefault) {
      const TColor line = colColor == clNone ? brush : colColor;
      Integer bottom = rect.Bottom + width;
      if (colColor == clNone && FDataRowLineColor != clNone) bottom -= width;
      DrawCellLine(line, TRect(rect.Right, rect.Top, rect.Right + width, bottom));
    }
  }
  // GAP: mirrored lines on a right-to-left canvas and the fixed-look lines of the system theme.
}

// The base grid has drawn its lines before the cells: a cell's own lines go over them.
void TVnCustomDBGrid::DrawCellLine(TColor color, const TRect& line) {
  TCanvas* canvas = Canvas();
  const TBrushStyle style = canvas->Brush()->Style();
  const TColor brush = canvas->Brush()->Color();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  canvas->FillRect(line);
  canvas->Brush()->SetColor(brush);
  canvas->Brush()->SetStyle(style);
}

void TVnCustomDBGrid::DrawRecordFocusRect(TRect rect, TGridDrawState state) {
  if (!state.Contains(gdSelected)) return;
  if (!FOptions.Contains(dgAlwaysShowSelection) && !SearchTextShown() && !Focused()) return;
  if (ComponentState().Contains(csDesigning) || FOptions.Contains(dgRowSelect) || FUpdateLock != 0) return;
  auto* form = dynamic_cast<TCustomForm*>(GetParentForm(this));
  if (!form || form->ActiveControl() != this) return;
  if (FNoColLine) rect.Right += GetGridLineWidth();
  TCanvas* canvas = Canvas();
  // GAP: the system data style's and the VCL styles' focus come with the styled painting.
  switch (FocusRectStyle()) {
    case frGray:
      DrawEdge(canvas->Handle(), rect, BDR_SUNKENINNER, BF_TOPLEFT);
      DrawEdge(canvas->Handle(), rect, BDR_RAISEDOUTER, BF_BOTTOMRIGHT);
      break;
    case frMild:
      DrawEdge(canvas->Handle(), rect, BDR_SUNKENOUTER, BF_TOPLEFT);
      DrawEdge(canvas->Handle(), rect, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
      break;
    case frNone: break;
    default: canvas->DrawFocusRect(rect); break;
  }
}

}  // namespace VnDBGrids

namespace VnDBGrids {

void TVnCustomDBGrid::DefaultDrawColumnCell(const TRect& rect, Integer dataCol, TVnColumn* column,
                                            TGridDrawState state) {
  if (!column) return;
  const bool bothLines = FOptions.Contains(dgColLines) && FOptions.Contains(dgRowLines);
  const Integer margin = state.Contains(gdFixed) && bothLines ? 1 : 2;
  // GAP: themed, gradient and style fills of the cell come with the styled painting.
  DrawRecordCellContent(rect, dataCol, column, column->DisplayText(), margin);
}

void TVnCustomDBGrid::DefaultDrawDataCell(const TRect& rect, TField* field, TGridDrawState) {
  const String text = field ? field->DisplayText() : String();
  const TAlignment alignment = field ? field->Alignment() : taLeftJustify;
  DrawCellText(Canvas(), rect, 2, 2, text, alignment, UseRightToLeftAlignmentForField(field, alignment), true, true,
               tvCenter, nullptr, 0);
}

}  // namespace VnDBGrids

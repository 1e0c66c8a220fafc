// Cell painting: the dispatch of DrawCell by cell kind and the record cells with their colours,
// selection, stripes, grid lines, pictures, text, search match and focus rectangle.
#include "grid/control/ActiveRecordSwitch.h"
#include "grid/control/CellImages.h"
#include "grid/control/CellText.h"
#include "grid/control/DBGrid.h"
#include "grid/control/GridStrips.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/GridGradient.h"
#include "grid/model/GridHelpers.h"
#include "grid/model/GridSearch.h"
#include "platform/db/DataSet.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Forms.h"

namespace VnDBGrids {

// True only while a search object exists and is visible; a shown search keeps the selection and
// focus rectangle painted without focus and passes its text to the cell text for matching.
bool TVnCustomDBGrid::SearchTextShown() const { return FSearch && FSearch->Visible(); }

// Paints one grid cell: a loading grid gets only a background fill, otherwise the raw column and
// row are mapped to data coordinates and the cell goes to the indicator, title, total, record or
// blank painting.
void TVnCustomDBGrid::DrawCell(Integer aCol, Integer aRow, const TRect& aRect, TGridDrawState state) {
  // A rectangle with no height paints nothing.
  if (aRect.Height() <= 0) return;
  TCanvas* canvas = Canvas();
  // While loading, the columns and data are not read; the cell is only filled with the style's
  // grid colour or the control colour.
  if (IsLoading()) {
    FCellLook = CellLookFor(state);
    canvas->Brush()->SetColor(FCellLook.StyleClient ? StyleServices()->GetStyleColor(scGrid) : Color());
    canvas->FillRect(aRect);
    return;
  }
  // These flags are set by DrawDataCellLines and read by DrawRecordFocusRect, so they are cleared
  // for each cell; a stale value would widen another cell's focus rectangle.
  FNoColLine = false;
  FNoRowLine = false;
  FPaintCell = TGridCoord{aCol, aRow};
  const Integer dataCol = RawToDataColumn(aCol);
  const Integer dataRow = aRow - FTitleOffset;
  const Integer blankRow = inherited::RowCount() - FTitleOffset - FTotalOffset;
  // Rows past the blank row are painted in the fixed state, so CellLookFor and the frame at the
  // end treat them as fixed.
  if (dataRow > blankRow) state.Include(gdFixed);
  FCellLook = CellLookFor(state);
  TRect rect = aRect;
  // The filler covers all title rows.
  if (FTitleOffset >= 2 && dataCol < 0 && dataRow < 0) {
    // Stretched from the grid's top to the bottom of the last title row, so the indicator column's
    // corner is painted once over all title rows.
    rect.Top = 0;
    rect.Bottom = CellRect(aCol, FTitleOffset - 1).Bottom;
  }
  // Called for every kind of cell, before the branches.
  SetupFixedCellLook(dataCol, rect, state);

  if (dataCol < 0) {
    PaintIndicatorCell(aRow, rect, state);
    return;
  }
  // A column index past the collection, or a column that is not showing, paints nothing.
  if (dataCol >= FColumns->Count()) return;
  TVnColumn* column = FColumns->GetColumn(dataCol);
  if (!column->Showing()) return;
  if (dataRow < 0) {
    PaintTitleCell(column, rect, state);
  } else if (dataRow > blankRow) {
    PaintTotalCell(column, rect, state);
  } else {
    const bool fixed = state.Contains(gdFixed);
    // The system theme's plain cells keep the fixed look's lines.
    if (!fixed && IsSystemTheme() && !FCellLook.Styled) DrawFixedLookLines(rect, clBtnFace);
    canvas->Font()->Assign(column->Font());
    bool marked = false;
    // DataRowBrushColor also reports through marked whether the cell is marked; only the
    // blank-cell path uses that value, since PaintRecordCell decides marking again from the
    // selections.
    canvas->Brush()->SetColor(DataRowBrushColor(dataRow, column, fixed, marked));
    if (fixed) PaintFixedBackground(rect, column, false);
    // A record is read only for rows above the blank row and only with an active data link; every
    // other data row is painted blank.
    if (dataRow < blankRow && FDataLink && FDataLink->Active())
      PaintRecordCell(dataCol, dataRow, column, rect, state);
    else
      PaintBlankCell(dataCol, dataRow, column, rect, marked);
  }
  // Reached only for data columns, so column is never null here; titles, totals and fixed record
  // cells all get the frame.
  if (state.Contains(gdFixed)) DrawFixedCellFrame(rect, column, false);
}

// Centres the glyph by the rectangle's midpoint less half the image size: a cell from 10 to 30
// with a 16-pixel image gives left 20 - 8 = 12.
void TVnCustomDBGrid::DrawCenteredGlyph(TCustomImageList* images, const TRect& rect, Integer index,
                                        bool drawDirect) {
  // No list or an index outside it draws nothing.
  if (!images || index < 0 || index >= images->Count()) return;
  const Integer left = ((rect.Left + rect.Right) >> 1) - (images->Width() >> 1);
  const Integer top = ((rect.Top + rect.Bottom) >> 1) - (images->Height() >> 1);
  DrawClippedImage(images, Canvas(), rect, left, top, index, drawDirect, false);
}

void TVnCustomDBGrid::CalcImageIndex(TVnColumn* column, Integer& index) {
  if (!OnCalcImageIndex) return;
  // A handler that fails while the grid paints must not break the paint: the cell shows no image.
  try {
    OnCalcImageIndex(this, column, index);
  } catch (...) {
    // RecordCellPicture passes -1 on to the column's GetImage.
    index = -1;
  }
}

void TVnCustomDBGrid::PaintBlankCell(Integer dataCol, Integer dataRow, TVnColumn*, const TRect& rect, bool marked) {
  // Themed and gradient looks have painted their own background, so only the plain look is filled
  // here; a marked cell is filled by FillMarkedCell after its lines.
  if (!marked && !FCellLook.Themed && !FCellLook.Gradient) Canvas()->FillRect(rect);
  if (marked) {
    DrawDataCellLines(dataCol, dataRow, rect, true);
    FillMarkedCell(rect, dataCol, false, false);
  } else {
    DrawDataCellLines(dataCol, dataRow, rect, false);
  }
}

void TVnCustomDBGrid::PaintRecordCell(Integer dataCol, Integer dataRow, TVnColumn* column, const TRect& cellRect,
                                      TGridDrawState state) {
  TCanvas* canvas = Canvas();
  // A column that suppresses right-to-left reading is painted left to right on a canvas that is
  // not mirrored, in the mirrored rectangle.
  const bool mirrored = column->SuppressRTL() && canvas->CanvasOrientation() == coRightToLeft;
  const Integer textFlags = canvas->TextFlags();
  TRect rect = cellRect;
  if (mirrored) {
    // The canvas is switched to left-to-right and the rectangle is mirrored about the client
    // width: client 500 and a cell from 100 to 180 give 320 to 400.
    ChangeGridOrientation(false);
    canvas->SetTextFlags(textFlags & ~Integer(ETO_RTLREADING));
    rect = TRect(ClientWidth() - cellRect.Right, cellRect.Top, ClientWidth() - cellRect.Left, cellRect.Bottom);
  }
  // Declared outside the record block, so the orientation and text flags come back after the focus
  // rectangle too, and also when painting throws.
  auto remirror = Finally([&] {
    if (!mirrored) return;
    ChangeGridOrientation(true);
    canvas->SetTextFlags(textFlags);
  });
  {
    TActiveRecordSwitch record(FDataLink);
    // Read before the switch, so it is the active record; FRowNumber is the painted row's offset
    // from it, e.g. active 3 and painted row 5 give 2, and is set back to 0 when the block ends.
    const Integer previous = FDataLink->ActiveRecord();
    record.Switch(dataRow);
    FRowNumber = dataRow - previous;
    auto resetRowNumber = Finally([this] { FRowNumber = 0; });
    const String text = column->DisplayText();

    // Kept in a field because DrawRecordCellContent and DefaultDrawColumnCell read the last
    // painted cell's highlight.
    FHighlight = HighlightCell(dataCol, dataRow, text, state);
    if (FHighlight) canvas->Font()->SetColor(GetTrueColor(FHighlightText, DefaultHighlightText(), canvas->Font()->Color()));
    // A disabled grid greys the text even over the highlight colour.
    if (!DrawEnabled()) canvas->Font()->SetColor(clGrayText);

    // Rebuilt for each cell, since DrawRecordCellContent and handlers read the painted cell's set.
    FSelections = TSelections();
    // The cell counts as selected only while the selection is shown (option, visible search or
    // focus) and updates are not locked, unless whole rows are selected.
    if (state.Contains(gdSelected) &&
        (FOptions.Contains(dgAlwaysShowSelection) || SearchTextShown() || Focused()) &&
        (FUpdateLock == 0 || FOptions.Contains(dgRowSelect)))
      FSelections.Include(slCellSelected);
    // The row of the active record is the selected row.
    if (dataRow == previous) FSelections.Include(slRowSelected);
    if (IsCellMultiSelected(dataCol)) FSelections.Include(slMultiSelected);
    if (state.Contains(gdFixed)) FSelections.Include(slCellFixed);
    // Odd data rows 1, 3, 5 and so on are striped when a stripe colour is set.
    if (FStripeColor != clNone && dataRow % 2 == 1) FSelections.Include(slRowStriped);

    const bool multiSelected = FSelections.Contains(slMultiSelected);
    // Brush colours are applied in order multi-selection, selected row, selected cell, so a later
    // one wins.
    if (FHighlight && multiSelected && FSelectionColor != clNone)
      canvas->Brush()->SetColor(GetTrueColor(FSelectionColor, DefaultSelectionColor(), clDefault));

    if (!state.Contains(gdFixed) && FSelections.Contains(slRowSelected) && FSelectRowColor != clNone)
      canvas->Brush()->SetColor(GetTrueColor(FSelectRowColor, DefaultSelectRowColor(), clDefault));
    if (FHighlight && FSelections.Contains(slCellSelected)) {
      if (FSelectCellColor != clNone)
        canvas->Brush()->SetColor(GetTrueColor(FSelectCellColor, DefaultSelectCellColor(), clDefault));
      else if (!multiSelected)
        canvas->Font()->SetColor(column->Font()->Color());
    }
    if (multiSelected && FSelections.Contains(slCellFixed) && FMultiSelectOptions.Contains(msFixed))
      PaintMultiSelectedFixedCell(rect, column);
    const bool marked = RecordCellMarked(FSelections);
    // Lines are drawn before the content, so the content and the focus rectangle lie over them.
    DrawDataCellLines(dataCol, dataRow, rect, marked, mirrored);

    // Default content is drawn only with default drawing on; DrawDataCell only while the columns
    // are in their default state; DrawColumnCell always.
    if (FDefaultDrawing) DrawRecordCellContent(rect, dataCol, column, text, marked, mirrored);
    if (FColumns->State() == csDefault) DrawDataCell(rect, column->Field(), state);
    DrawColumnCell(rect, dataCol, column, state);
  }
  if (FDefaultDrawing) DrawRecordFocusRect(rect, state, mirrored);
}

// A fixed cell in the multi-selection keeps its fixed look: the themed background shows the
// selection by the text's colour (the background painting picks the selected text colour for a
// text as coloured as the brush), the gradient by its own background.
void TVnCustomDBGrid::PaintMultiSelectedFixedCell(const TRect& rect, TVnColumn* column) {
  TCanvas* canvas = Canvas();
  const bool transparent = IsThemeTransparent();
  // The system data look under a transparent theme starts from the inactive caption colour.
  if (FCellLook.SystemData && transparent) canvas->Brush()->SetColor(clGradientInactiveCaption);
  if (FCellLook.Themed) {
    if ((transparent && !FCellLook.SystemFixed) || !DrawEnabled() || FSelectionColor == clNone)
      PaintFixedBackground(rect, column, false);
    else
      canvas->Font()->SetColor(canvas->Brush()->Color());
  } else if (FCellLook.Gradient) {
    PaintFixedBackground(rect, column, false);
  }
}

// The first source that applies wins: the image list, then check box, expand box and blob picture;
// the caller frees what is returned.
TPersistent* TVnCustomDBGrid::RecordCellPicture(TVnColumn* column) {
  if (column->Images()) {
    Integer index = column->ImageIndex();
    // The handler may change the index; a failing handler leaves -1.
    CalcImageIndex(column, index);
    return column->GetImage(index);
  }
  if (column->CheckBox()) return column->GetCheckBoxImage();
  if (column->ExpandBox()) return column->GetExpandBoxImage();
  if (column->ShowBlob()) return CellGraphic(column);
  return nullptr;
}

TGraphic* TVnCustomDBGrid::CellGraphic(TVnColumn* column) {
  TField* field = column->Field();
  // Only a non-null graphic field attached to a data set yields a picture.
  if (!field || field->DataType() != ftGraphic || field->IsNull() || !field->DataSet()) return nullptr;
  // The picture cache is made on the first graphic cell and kept for later cells.
  if (!FCellPictures) FCellPictures = std::make_unique<TCellPictures>();
  // The field's contents are read as a string and limited to CellPictureMaxBytes.
  return FCellPictures->Picture(field->AsString(), CellPictureMaxBytes);
}

void TVnCustomDBGrid::DrawRecordCellContent(const TRect& rect, Integer dataCol, TVnColumn* column,
                                            const String& text, bool marked, bool mirrored) {
  TCanvas* canvas = Canvas();
  const bool fixed = FSelections.Contains(slCellFixed);
  TPersistent* picture = RecordCellPicture(column);
  // The picture the hook leaves is freed with the cell, whoever made it.
  auto freePicture = Finally([&picture] { vcl::Free(picture); });
  // PaintColumnCell receives the brush colour by reference and may change it; the result is put
  // back on the brush.
  TColor color = canvas->Brush()->Color();
  FStyleFontColor = false;
  PaintColumnCell(rect, dataCol, column, FHighlight, FSelections, color, canvas->Font(), picture);
  canvas->Brush()->SetColor(color);
  ApplyStyleFontColor(fixed);
  if (!DrawEnabled()) canvas->Font()->SetColor(clGrayText);
  bool elementFill = false;
  // ApplyStyleBrush reports whether a style element fills the cell, and FillMarkedCell is told so.
  ApplyStyleBrush(marked, elementFill);

  const Integer imageMargin = column->ImageMargin();
  if (marked) {
    FillMarkedCell(rect, dataCol, elementFill, mirrored);
  } else if (imageMargin >= 1 && (!fixed || (!(FGradient && FGradient->IsActive(true)) && !FCellLook.CustomStyle))) {
    canvas->FillRect(rect);
  }
  const bool themedLook = FCellLook.Themed || FCellLook.Gradient;
  // The picture goes to the right of a right-to-left cell unless the column reads left to right.
  const bool imageAtRight = UseRightToLeftAlignment() && !UseRightToLeftAlignmentForColumn(column) && !column->SuppressRTL();
  const bool rightToLeft = UseRightToLeftAlignmentForColumn(column);
  auto* graphic = dynamic_cast<TGraphic*>(picture);
  const Integer level = column->ImageLevel();
  // Drawn when there is a graphic or when the margin reserves image space.
  if (graphic || imageMargin >= 1)
    DrawCellImage(canvas, CellImageRect(rect, level, imageMargin, imageAtRight), graphic, column->Alignment(), rightToLeft,
                  column->VAlignment(), column->ImageDraw(), column->ImageOffsetX(), column->ImageOffsetY(),
                  column->QuickDraw(), column->Transparent(), themedLook || marked, StyleServices(), CurrentPPI());
  const TBrushStyle brushStyle = canvas->Brush()->Style();
  // The brush style comes back on every exit, the early return below included.
  auto restoreBrush = Finally([&] { canvas->Brush()->SetStyle(brushStyle); });
  // A clear brush keeps the text from painting over themed, marked or wallpaper backgrounds.
  if ((graphic && column->Wallpaper() && imageMargin == 0) || themedLook || marked) canvas->Brush()->SetStyle(bsClear);
  // A graphic that fills the whole cell without wallpaper hides the text.
  if (graphic && !column->Wallpaper() && imageMargin < 1) return;

  const Integer margin = FCellLook.Margin;
  // Held in a local so the pointer passed to DrawCellText stays valid for the call.
  const String searchText = FSearch ? FSearch->Text() : String();
  const bool searchShown = SearchTextShown();
  DrawCellText(canvas, CellTextRect(rect, level, imageMargin, imageAtRight), margin, margin, text, column->Alignment(),
               rightToLeft, column->Ellipsis(), column->WordWrap(), column->VAlignment(),
               searchShown ? &searchText : nullptr, FSearch ? SearchMatchFlags(FSearch->Options()) : Byte(0));
  // The match is highlighted only when a match rectangle was found; soCurrentCol limits it to the
  // selected column.
  if (searchShown && !SearchMatchRect.IsEmpty() &&
      (!FSearch->Options().Contains(soCurrentCol) || dataCol == SelectedIndex()))
    HighlightSearchMatch();
}

// Paints the row line under the cell and the column line to its right, or to its left when
// mirrored, in the line width just outside the rectangle.
void TVnCustomDBGrid::DrawDataCellLines(Integer dataCol, Integer dataRow, const TRect& rect, bool marked,
                                        bool mirrored) {
  TCanvas* canvas = Canvas();
  const Integer width = GetGridLineWidth();
  const Integer blankRow = inherited::RowCount() - FTitleOffset - FTotalOffset;
  const bool isBlankRow = dataRow == blankRow;
  const bool lastRecordRow = dataRow == blankRow - 1;
  // True for the last record row when more than one default row height of client area stays empty
  // below it: client height 400, bottom 300 and width 1 leave 99.
  const bool blankBelow = lastRecordRow && ClientHeight() - (rect.Bottom + width) > DefaultRowHeight();
  const bool lastColumn = dataCol == FColumns->Count() - 1;
  const bool plainLook = !IsCustomStyleActive() && !IsSystemStyle(TSystemStyleElements{sseData}) && width <= 1;
  const TColor brush = canvas->Brush()->Color();

  TColor rowColor = FDataRowLineColor;
  if (FOptions.Contains(dgRowLines)) {
    // Over that empty area a none line, or a default line without a blank row, gets a visible
    // colour to close the records.
    if ((rowColor == clNone || (rowColor == clDefault && !FOptionsEx.Contains(dgBlankRow))) && blankBelow)
      rowColor = plainLook ? GetFixedLineColor() : clDefault;
    // A none line on a marked cell is left out and recorded, so the focus rectangle can take its
    // place.
    if (rowColor == clNone && marked) {
      FNoRowLine = true;
    } else if (rowColor != clDefault) {
      const TColor line = rowColor == clNone ? brush : rowColor;
      // The row line covers the corner where no column line is drawn.
      const Integer extend = FDataColLineColor == clNone && rowColor != clNone ? width : 0;
      if (mirrored) DrawCellLine(line, TRect(rect.Left - extend, rect.Bottom, rect.Right, rect.Bottom + width));
      else DrawCellLine(line, TRect(rect.Left, rect.Bottom, rect.Right + extend, rect.Bottom + width));
    }
  }
  if (FOptions.Contains(dgColLines)) {
    TColor colColor = FDataColLineColor;
    // The last column always gets a closing line unless its colour is set.
    if ((colColor == clNone || colColor == clDefault) && lastColumn)
      colColor = plainLook ? GetFixedLineColor() : clDefault;
    if (colColor == clNone && marked) {
      FNoColLine = true;
    } else if (colColor != clDefault) {
      const TColor line = colColor == clNone ? brush : colColor;
      Integer bottom = rect.Bottom + width;
      // A brush-coloured column line stops at the cell bottom when a row line is drawn, or when
      // the row is blank or above the empty area, so the corner keeps its other colour.
      if (colColor == clNone && FDataRowLineColor != clNone) bottom -= width;
      if (colColor == clNone && FDataRowLineColor == clNone && (isBlankRow || blankBelow)) bottom -= width;
      if (mirrored) DrawCellLine(line, TRect(rect.Left - width, rect.Top, rect.Left, bottom));
      else DrawCellLine(line, TRect(rect.Right, rect.Top, rect.Right + width, bottom));
    }
  }
}

// Right and bottom lines in one colour, giving plain cells the fixed cells' lines.
void TVnCustomDBGrid::DrawFixedLookLines(const TRect& rect, TColor color) {
  const Integer width = GetGridLineWidth();
  DrawCellLine(color, TRect(rect.Right, rect.Top, rect.Right + width, rect.Bottom + width));
  DrawCellLine(color, TRect(rect.Left, rect.Bottom, rect.Right + 1, rect.Bottom + width));
}

// The base grid has drawn its lines before the cells: a cell's own lines go over them.
void TVnCustomDBGrid::DrawCellLine(TColor color, const TRect& line) {
  // The brush style and colour are saved and restored, so the caller's text painting sees the
  // brush it set.
  TCanvas* canvas = Canvas();
  const TBrushStyle style = canvas->Brush()->Style();
  const TColor brush = canvas->Brush()->Color();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  canvas->FillRect(line);
  canvas->Brush()->SetColor(brush);
  canvas->Brush()->SetStyle(style);
}

// Drawn only for the selected cell when the selection is shown, not while designing, in row
// selection or under an update lock.
void TVnCustomDBGrid::DrawRecordFocusRect(TRect rect, TGridDrawState state, bool mirrored) {
  if (!state.Contains(gdSelected)) return;
  if (!FOptions.Contains(dgAlwaysShowSelection) && !SearchTextShown() && !Focused()) return;
  if (ComponentState().Contains(csDesigning) || FOptions.Contains(dgRowSelect) || FUpdateLock != 0) return;
  auto* form = dynamic_cast<TCustomForm*>(GetParentForm(this));
  // Only the active control of its form shows the focus rectangle.
  if (!form || form->ActiveControl() != this) return;
  // Where the column line was left out, the rectangle covers its space.
  if (FNoColLine) {
    if (mirrored) rect.Left -= GetGridLineWidth();
    else rect.Right += GetGridLineWidth();
  }
  TCanvas* canvas = Canvas();
  // The system data look draws the standard focus rectangle one pixel inside the cell.
  if (FCellLook.SystemData && FFocusRect != frNone) {
    InflateRect(rect, -1, -1);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->DrawFocusRect(rect);
    return;
  }
  // A custom style shows the focused cell by its selected element.
  if (FCellLook.Styled) return;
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

// Draws a cell's default content from an owner-draw handler with the grid's current look.
void TVnCustomDBGrid::DefaultDrawColumnCell(const TRect& rect, Integer dataCol, TVnColumn* column,
                                            TGridDrawState state) {
  if (!column) return;
  // The looks of the grid as it is now; the cell is not selected again, the last painted
  // cell's highlight and selections stand.
  FCellLook = CellLookFor(state);
  // Any margin other than 1 turns off the themed and gradient looks for this cell.
  if (FCellLook.Margin != 1) FCellLook.Themed = FCellLook.Gradient = false;
  const bool fixed = state.Contains(gdFixed);
  bool marked = false;
  // Marking is decided only for non-fixed cells under an active gradient; otherwise the cell is
  // unmarked.
  if (!fixed && FGradient && FGradient->IsActive(true)) {
    // The gradient's test alone; under a style the style brush step decides again.
    const bool styled = FCellLook.Styled;
    FCellLook.Styled = false;
    marked = RecordCellMarked(FSelections);
    FCellLook.Styled = styled;
  }
  // Decides only the placement inside DrawRecordCellContent; the canvas orientation is not changed
  // here.
  const bool mirrored = column->SuppressRTL() && Canvas()->CanvasOrientation() == coRightToLeft;
  DrawRecordCellContent(rect, dataCol, column, column->DisplayText(), marked, mirrored);
}

// No field gives empty, left-aligned text; the text gets margins of 2, ellipsis, word wrap,
// vertical centring and no search match.
void TVnCustomDBGrid::DefaultDrawDataCell(const TRect& rect, TField* field, TGridDrawState) {
  const String text = field ? field->DisplayText() : String();
  const TAlignment alignment = field ? field->Alignment() : taLeftJustify;
  DrawCellText(Canvas(), rect, 2, 2, text, alignment, UseRightToLeftAlignmentForField(field, alignment), true, true,
               tvCenter, nullptr, 0);
}

}  // namespace VnDBGrids

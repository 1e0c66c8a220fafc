// The looks of the record cells: which style paints a cell (the system style's data part, a
// custom style, the gradient), the colours they give its text and background, the gradient and
// style-element fills of selected and striped cells, and the highlight of a search match.
#include "grid/control/CellText.h"
#include "grid/control/DBGrid.h"
#include "grid/model/GridGradient.h"
#include "grid/model/GridHelpers.h"
#include "grid/model/GridSearch.h"
#include "platform/styles/StyleServices.h"

namespace VnDBGrids {

namespace {

// White grid colours of a style become its light gradient colours, so that stripes show.
TColor StripedStyleColor(TCustomStyleServices* services, TColor color) {
  // Colours are compared after ColorToRGB, so a system colour that resolves to white counts as
  // white too. If the gradient base colour is also white, the gradient end colour is tried next.
  // If both are white, white is returned unchanged.
  constexpr TColorRef white = 0xFFFFFF;
  if (ColorToRGB(color) == white) color = services->GetStyleColor(scGenericGradientBase);
  if (ColorToRGB(color) == white) color = services->GetStyleColor(scGenericGradientEnd);
  return color;
}

// The selected-cell element of each drawing style; the row-selected left, centre and right
// elements follow it.
TThemedGrid SelectedCellElement(TGridDrawingStyle style) {
  // FillMarkedCell adds 1, 2 or 3 to the value returned here. It picks the leading, middle or
  // trailing element of a run this way, so the three row elements must follow each selected
  // element in this order.
  switch (style) {
    case gdsThemed: return tgCellSelected;
    case gdsGradient: return tgGradientCellSelected;
    default: return tgClassicCellSelected;
  }
}

// Paints a selected-cell element of the drawing style over rect, clipped to clip: its fill
// colour (classic), the element over the style's grid colour (themed) or its gradient.
void PaintSelectedElement(TCanvas* canvas, TCustomStyleServices* services, TGridDrawingStyle drawingStyle,
                          TThemedGrid element, const TRect& rect, const TRect& clip, bool systemData, Integer ppi) {
  const TThemedElementDetails details = TCustomStyleServices::GetElementDetails(element);
  switch (drawingStyle) {
    case gdsThemed:
      // Under the system data style the brush keeps the colour ApplyStyleBrush gave it; otherwise
      // the style's grid colour is used. The clip area is filled first so the element lies on a
      // solid background. The element is clipped to clip, so a rect widened beyond the cell does
      // not paint its neighbours.
      if (!systemData) canvas->Brush()->SetColor(services->GetStyleColor(scGrid));
      canvas->FillRect(clip);
      services->DrawElement(canvas->Handle(), details, rect, &clip, static_cast<Cardinal>(ppi));
      break;
    case gdsGradient: {
      // Both gradient ends start as the current brush colour, and the element's gradient colours
      // replace them. The gradient fills the whole of rect.
      TColor start = canvas->Brush()->Color(), end = start;
      services->GetElementColor(details, ecGradientColor1, start);
      services->GetElementColor(details, ecGradientColor2, end);
      VktGraph::TVkGradient::FillCanvas(canvas, start, end, rect, VktGraph::gdVertical);
      break;
    }
    default: {
      // The element's fill colour stays on the brush after this call.
      TColor fill = canvas->Brush()->Color();
      services->GetElementColor(details, ecFillColor, fill);
      canvas->Brush()->SetColor(fill);
      canvas->FillRect(rect);
      break;
    }
  }
}

}  // namespace

TCustomStyleServices* TVnCustomDBGrid::StyleServices() { return vcl::StyleServices(this); }

TCustomStyleServices* TVnCustomDBGrid::StyleServices(TControl* control) { return vcl::StyleServices(control); }

// Colours are tried in order: the grid part's element text colour, then the style's font colour,
// then clWindowText. clWindowText is also the answer when there are no style services or when
// either lookup yields clNone.
TColor TVnCustomDBGrid::GetStyleFontColor(TStyleFont font, TThemedGrid gridPart) {
  TCustomStyleServices* services = StyleServices();
  if (!services) return clWindowText;
  TColor color = clWindowText;
  if (services->GetElementColor(TCustomStyleServices::GetElementDetails(gridPart), ecTextColor, color) &&
      color != clNone)
    return color;
  color = services->GetStyleFontColor(font);
  return color == clNone ? clWindowText : color;
}

// Styled is true when either the system data style or a custom style applies. The fixed-cell
// fields keep their TCellLook defaults for record cells, and for fixed cells unless both line
// options are set. Gradient is never set together with Themed.
TCellLook TVnCustomDBGrid::CellLookFor(TGridDrawState state) {
  TCellLook look;
  look.SystemData = IsSystemStyle(TSystemStyleElements{sseData});
  look.CustomStyle = IsCustomStyleActive();
  look.Styled = look.SystemData || look.CustomStyle;
  look.StyleFont = (look.SystemData && FSystemStyleElements.Contains(sseFont)) ||
                   (look.CustomStyle && StyleElements().Contains(seFont));
  look.StyleClient = (look.SystemData && FSystemStyleElements.Contains(sseClient)) ||
                     (look.CustomStyle && StyleElements().Contains(seClient));
  // Fixed cells keep a one-pixel edge and their own look only with both line options.
  if (state.Contains(gdFixed) && FOptions.Contains(dgColLines) && FOptions.Contains(dgRowLines)) {
    look.Margin = 1;
    look.Themed = IsGridThemed(false);
    look.Gradient = !look.Themed && FGradient && FGradient->IsActive(true);
    look.SystemFixed = IsSystemStyle(TSystemStyleElements{sseFixed});
    look.SystemText = look.SystemFixed && FSystemStyleElements.Contains(sseText);
  }
  return look;
}

// marked tells the caller that the style or the gradient, rather than a plain fill, must paint the
// cell. The blank row index is RowCount minus both offsets; with RowCount 12, one title row and
// one total row it is 10.
TColor TVnCustomDBGrid::DataRowBrushColor(Integer dataRow, TVnColumn* column, bool fixedColumn, bool& marked) {
  marked = false;
  if (fixedColumn) return FixedColor();
  const bool styleClient = FCellLook.StyleClient;
  const TColor base = styleClient ? StyleServices()->GetStyleColor(scGrid) : column->Color();
  const Integer blankRow = inherited::RowCount() - FTitleOffset - FTotalOffset;
  const bool isBlankRow = dataRow == blankRow;
  // Selected columns run on through the blank row below the records.
  if (isBlankRow && FMultiSelect == msCols && FSelectionColor != clNone && IsColMultiSelected(column->Index())) {
    // Styled grids leave the fill to the style: clWindow under the system data style, or the base
    // colour.
    if (FCellLook.Styled) {
      marked = true;
      return FCellLook.SystemData ? clWindow : base;
    }
    // Unstyled grids use the selection colour, falling back to the default selection colour. The
    // cell is marked only if an active gradient covers multi-selected cells.
    marked = FGradient && FGradient->IsActive(true) && FGradient->Cells().Contains(VktGraph::gcMultiSelected);
    return GetTrueColor(FSelectionColor, DefaultSelectionColor(), clDefault);
  }
  if (FStripeColor == clNone) return base;
  // The blank row's grid index adds the title offset back.
  const bool tallBlankRow = isBlankRow && RowHeights(FTitleOffset + blankRow) > DefaultRowHeight();
  TColor color;
  // With stripes on, odd data rows take the stripe colour and even rows the plain colour. For
  // example, row 3 is striped and row 4 is not. A blank row taller than the default height is
  // never striped.
  if (dataRow % 2 == 0 || tallBlankRow) {
    color = styleClient ? base : Color();
  } else if (styleClient) {
    color = StripedStyleColor(StyleServices(), base);
    marked = isBlankRow;
  } else {
    color = GetTrueColor(FStripeColor, DefaultStripeColor(), clDefault);
    marked = isBlankRow && FGradient && FGradient->IsActive(true) && FGradient->Cells().Contains(VktGraph::gcStripedRows);
  }
  // Light silver is painted a shade lighter, so that it stays apart from the lines.
  return ColorToRGB(color) == ColorToRGB(clSilver) ? static_cast<TColor>(0xE8E8E8) : color;
}

// Fixed cells are never marked. Under a style, any selection kind with a colour set marks the
// cell. Otherwise an active gradient must also cover that kind of cell.
bool TVnCustomDBGrid::RecordCellMarked(TSelections selections) {
  if (selections.Contains(slCellFixed)) return false;
  const bool cell = selections.Contains(slCellSelected) && FSelectCellColor != clNone;
  const bool row = selections.Contains(slRowSelected) && FSelectRowColor != clNone;
  const bool multi = selections.Contains(slMultiSelected) && FSelectionColor != clNone;
  const bool striped = selections.Contains(slRowStriped) && FStripeColor != clNone;
  if (FCellLook.Styled) return cell || row || multi || striped;
  if (!FGradient || !FGradient->IsActive(true)) return false;
  const VktGraph::TVkGradientCells cells = FGradient->Cells();
  return (cell && cells.Contains(VktGraph::gcSelectedCell)) || (row && cells.Contains(VktGraph::gcSelectedRow)) ||
         (multi && cells.Contains(VktGraph::gcMultiSelected)) || (striped && cells.Contains(VktGraph::gcStripedRows));
}

// Nothing changes when the cell is unstyled or FStyleFontColor is set. For fixed cells, the
// multi-selected colour is applied after the style's fixed colour, so it wins. The gray text of a
// disabled grid is set last and overrides every earlier choice.
void TVnCustomDBGrid::ApplyStyleFontColor(bool fixed) {
  if (!FCellLook.Styled || FStyleFontColor) return;
  TFont* font = Canvas()->Font();
  if (fixed) {
    if (FCellLook.CustomStyle || FHighlight || FCellLook.SystemText)
      font->SetColor(StyleServices()->GetStyleFontColor(sfGridItemFixedNormal));
    if (FSelections.Contains(slMultiSelected) && FMultiSelectOptions.Contains(msFixed) &&
        !(FCellLook.SystemData && IsThemeTransparent() && !FCellLook.SystemFixed))
      font->SetColor(GetFixedTextSelected());
  } else if (FCellLook.StyleFont || FHighlight) {
    font->SetColor(FHighlight ? GetStyleFontColor(sfGridItemSelected, tgCellSelected)
                              : GetStyleFontColor(sfGridItemNormal, tgCellNormal));
  }
  if (!DrawEnabled()) font->SetColor(clGrayText);
}

// The branches go by priority: a row-only selection first, then a selected or multi-selected cell,
// then a striped row. Fixed cells and unstyled grids leave marked and elementFill as the caller
// passed them.
void TVnCustomDBGrid::ApplyStyleBrush(bool& marked, bool& elementFill) {
  if (!FCellLook.Styled || FSelections.Contains(slCellFixed)) return;
  TBrush* brush = Canvas()->Brush();
  TCustomStyleServices* services = StyleServices();
  if (FCellLook.StyleClient) brush->SetColor(services->GetStyleColor(scGrid));
  // The style decides the fill afresh: only the cases below are filled.
  marked = false;
  elementFill = false;
  const bool rowOnly = FSelections.Contains(slRowSelected) && !FSelections.Contains(slCellSelected);
  if (rowOnly && FSelectRowColor != clNone) {
    // Windows 11 paints the selected row in the style's own row colour.
    if (IsWindows11OrLater()) FCellLook.SystemData = false;
    // Under the system data style, clWindow is only the background under the element that
    // elementFill asks for. Otherwise the row colour itself is the fill.
    brush->SetColor(FCellLook.SystemData ? clWindow : GetSelectRowSelected());
    elementFill = FCellLook.SystemData;
    marked = true;
  } else if (FSelections.Contains(slCellSelected) || FSelections.Contains(slMultiSelected)) {
    if (FCellLook.SystemData) {
      // These system colours are the background the selected element is drawn over.
      if (FOptions.Contains(dgRowSelect) && !FSelections.Contains(slMultiSelected)) brush->SetColor(clWindow);
      else if (FSelections.Contains(slCellSelected)) brush->SetColor(clGradientInactiveCaption);
      else brush->SetColor(clInactiveBorder);
    }
    elementFill = true;
    marked = true;
  } else if (FSelections.Contains(slRowStriped) && FStripeColor != clNone) {
    // A style's client colour is striped through StripedStyleColor. Otherwise only an active
    // gradient covering striped rows marks the cell.
    if (FCellLook.StyleClient) {
      brush->SetColor(StripedStyleColor(services, brush->Color()));
      marked = true;
    } else {
      marked = FGradient && FGradient->IsActive(true) && FGradient->Cells().Contains(VktGraph::gcStripedRows);
    }
  }
}

void TVnCustomDBGrid::FillMarkedCell(TRect rect, Integer dataCol, bool elementFill, bool mirrored) {
  TCanvas* canvas = Canvas();
  const Integer width = GetGridLineWidth();
  // When a line is switched off, the fill is widened by the line width to cover the gap the line
  // leaves. In a mirrored grid the column gap lies on the left.
  if (FNoColLine) {
    if (mirrored) rect.Left -= width;
    else rect.Right += width;
  }
  if (FNoRowLine) rect.Bottom += width;
  const TGridDrawingStyle drawingStyle = DrawingStyle();
  const bool flat = drawingStyle == gdsClassic || (drawingStyle == gdsThemed && IsFlatStyle());
  // Without an element fill, the gradient fills the cell in the brush colour if there is one;
  // otherwise the brush fills it plainly.
  if (!elementFill) {
    if (FGradient) FGradient->FillCell(canvas, rect, canvas->Brush()->Color(), flat);
    else canvas->FillRect(rect);
    return;
  }
  // The unwidened cell becomes the clip, so widening rect below only moves the element's ends out
  // of sight.
  const TRect cell = rect;
  const auto selected = static_cast<Integer>(SelectedCellElement(drawingStyle));
  Integer element = selected;
  // A selected row is one run of cells from the first showing column to the last; multi-selected
  // cells join their multi-selected neighbours (selected columns side by side, selected rows).
  const bool rowRun = (FCellLook.SystemData && FSelections.Contains(slRowSelected) &&
                       !FSelections.Contains(slCellSelected) && FSelectRowColor != clNone) ||
                      FOptions.Contains(dgRowSelect);
  const bool multiRun = (FOptions.Contains(dgMultiSelect) || FOptions.Contains(dgInternalSelect)) &&
                        !FSelections.Contains(slCellSelected);
  if (rowRun || multiRun) {
    // The lambda walks in the given step to the nearest showing column and gives -1 when none is
    // left.
    auto neighbour = [this, dataCol](Integer step) {
      for (Integer i = dataCol + step; i >= 0 && i < FColumns->Count(); i += step)
        if (FColumns->GetColumn(i)->Showing()) return i;
      return Integer(-1);
    };
    const Integer left = neighbour(-1), right = neighbour(1);
    bool leading, trailing;
    if (rowRun) {
      // In a row run, a cell is leading when no showing column lies to its left outside the fixed
      // columns, unless msFixed counts the fixed columns too. For example, with one fixed column,
      // column 1's left neighbour 0 is below 1, so column 1 leads.
      leading = left < (FMultiSelectOptions.Contains(msFixed) ? 0 : FFixedCols);
      trailing = right < 0;
    } else {
      leading = left < 0 || !IsCellMultiSelected(left);
      trailing = right < 0 || !IsCellMultiSelected(right);
    }
    // A middle cell is widened by 4 pixels on both sides, and an end cell on its inner side only,
    // so that the element's rounded ends fall outside the clip. A cell that both leads and trails
    // keeps the plain selected element and its rect.
    if (!leading && !trailing) {
      element = selected + 2;
      InflateRect(rect, 4, 0);
    } else if (leading && !trailing) {
      element = selected + 1;
      if (mirrored) rect.Left -= 4;
      else rect.Right += 4;
    } else if (trailing && !leading) {
      element = selected + 3;
      if (mirrored) rect.Right += 4;
      else rect.Left -= 4;
    }
  }
  GetCellFrameRect(rect);
  PaintSelectedElement(canvas, StyleServices(), drawingStyle, static_cast<TThemedGrid>(element), rect, cell,
                       FCellLook.SystemData, CurrentPPI());
}

void TVnCustomDBGrid::HighlightSearchMatch() {
  // No highlight is drawn without a search colour. Nothing is drawn for a selected cell under a
  // style, since its selected element is already there.
  if (FSearch->Color() == clNone) return;
  const bool styled = FCellLook.CustomStyle || IsSystemStyle(TSystemStyleElements{sseData, sseSearch});
  if (FSelections.Contains(slCellSelected) && styled) return;
  TCanvas* canvas = Canvas();
  const TColor savedColor = canvas->Brush()->Color();
  const TBrushStyle savedStyle = canvas->Brush()->Style();
  const TColor savedFont = canvas->Font()->Color();
  // The brush and font of the canvas are put back even if drawing fails part way.
  auto restore = Finally([&] {
    canvas->Brush()->SetStyle(savedStyle);
    canvas->Brush()->SetColor(savedColor);
    canvas->Font()->SetColor(savedFont);
  });
  TRect rect = CanvasOrientedRect(canvas, SearchMatchRect);
  canvas->Brush()->SetStyle(bsSolid);
  InflateRect(rect, 1, 1);
  // An even data row space leaves one more pixel below the text, which the highlight covers.
  if (FGridStyle && FGridStyle->DataRowSpace() % 2 == 0) rect.Bottom += 1;
  if (styled) {
    const HDC dc = canvas->Handle();
    // The DC state is saved and restored around the element, so the text drawn next uses the
    // canvas state as it was.
    const Integer state = SaveDC(dc);
    PaintSelectedElement(canvas, StyleServices(), DrawingStyle(), SelectedCellElement(DrawingStyle()), rect, rect,
                         FCellLook.SystemData, CurrentPPI());
    RestoreDC(dc, state);
    canvas->Font()->SetColor(StyleServices()->GetStyleFontColor(sfGridItemSelected));
  } else {
    // The classic look keeps the search colour as chosen; the gradient lightens it like a cell.
    canvas->Brush()->SetColor(GetTrueColor(FSearch->Color(), FSearch->DefaultColor(), clDefault));
    const TGridDrawingStyle drawingStyle = DrawingStyle();
    const bool flat = drawingStyle == gdsClassic || (drawingStyle == gdsThemed && IsFlatStyle());
    if (FGradient && FGradient->IsActive(true)) FGradient->FillCell(canvas, rect, canvas->Brush()->Color(), flat);
    else canvas->FillRect(rect);
  }
  // The rect shrinks back to the match area. A clear brush keeps the text from repainting over the
  // highlight.
  InflateRect(rect, -1, -1);
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextRect(rect, rect.Left, rect.Top, SearchMatchText);
}

}  // namespace VnDBGrids

// Title cells: the header levels over their shared columns, the title background, the title
// button, image, sort marker and caption. A title is laid out on its whole cell (the parts
// scrolled out of view included) and drawn clipped to what shows.
#include <algorithm>

#include "grid/control/CellImages.h"
#include "grid/control/CellText.h"
#include "grid/control/DBGrid.h"
#include "grid/control/TitleCellLayout.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/GridGradient.h"
#include "platform/gfx/Images.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/rtl/Math.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/SystemMetrics.h"

namespace VnDBGrids {

namespace {

// Narrows the canvas's clip to a rectangle while it lives; the caller's clip comes back.
class TTitleClip {
 public:
  TTitleClip(TCanvas* canvas, const TRect& rect) : FDC(canvas->Handle()) {
    FSaved = CreateRectRgn(0, 0, 0, 0);
    if (GetClipRgn(FDC, FSaved) != 1) {
      DeleteObject(FSaved);
      FSaved = 0;
    }
    IntersectClipRect(FDC, rect.Left, rect.Top, rect.Right, rect.Bottom);
  }
  ~TTitleClip() {
    SelectClipRgn(FDC, FSaved);
    if (FSaved) DeleteObject(FSaved);
  }
  TTitleClip(const TTitleClip&) = delete;
  TTitleClip& operator=(const TTitleClip&) = delete;

 private:
  HDC FDC;
  HRGN FSaved;
};

void TitlePaintLine(TCanvas* canvas, TColor color, const TRect& line) {
  const TColor brush = canvas->Brush()->Color();
  const TBrushStyle style = canvas->Brush()->Style();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  canvas->FillRect(line);
  canvas->Brush()->SetColor(brush);
  canvas->Brush()->SetStyle(style);
}

}  // namespace

void TVnCustomDBGrid::PaintTitleCell(TVnColumn* column, const TRect& rect, TGridDrawState& state) {
  TCanvas* canvas = Canvas();
  const Integer row = FPaintCell.Y;
  TVnColumn* owner = nullptr;
  // The title rectangles are client rectangles; the canvas draws left to right and mirrors.
  TRect full = MirroredTitleRect(FullTitleRect(column, row, owner));
  if (!owner) {
    canvas->Brush()->SetColor(FixedColor());
    canvas->FillRect(rect);
    return;
  }
  const TRect clip = MirroredTitleRect(CalcTitleRect(column, row, owner));
  const Integer shift = clip.Left - full.Left;
  if (owner->ParentColumn()) FFixedLook.FirstPiece = false;
  // Header levels shared with columns scrolled out reach under the fixed columns: a scrolling
  // title keeps to the scrolling part of the grid.
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const bool scrolling = FPaintCell.X >= inherited::FixedCols();
  const TTitleClip scrollingPart(canvas, TRect(scrolling ? info.Horz.FixedBoundary : 0, 0, ClientWidth(),
                                               ClientHeight()));
  const bool bothLines = FOptions.Contains(dgColLines) && FOptions.Contains(dgRowLines);
  const Integer margin = FFixedLook.Margin;
  TVnColumnTitle* title = owner->Title();

  if (FOptions.Contains(dgTitleHeaders)) PaintTitleHeaderLevels(owner, full, shift);

  canvas->Font()->Assign(title->Font());
  canvas->Brush()->SetColor(title->Color());
  canvas->Brush()->SetStyle(bsSolid);
  if (bothLines) InflateRect(full, -1, -1);
  TRect background = full;
  background.Left += shift;
  if (FFixedLook.Themed || FFixedLook.Gradient)
    PaintFixedBackground(background, owner, true);
  else
    canvas->FillRect(background);

  // A pressed title shows its content moved by a pixel; a pressed button alone keeps the text.
  const bool pressed = FPressed && FTrackCol == owner && PressedOffset();
  if (pressed) OffsetRect(full, 1, 1);
  TRect text = full;
  if (pressed && FExpandButton) OffsetRect(text, -1, -1);

  const Integer buttonWidth = GetSystemMetricsForDpi(SM_CXHSCROLL, CurrentPPI());
  if (owner->HasExpandButton()) {
    const TRect button = SplitTitleButton(text, full, buttonWidth);
    if (!button.IsEmpty()) PaintTitleButton(owner, button);
  }
  const Integer space = FGridStyle ? FGridStyle->TitleColMargin() : 0;
  text.Left += space;
  text.Right -= space;

  const Integer distance = MulDiv(2, CurrentPPI(), 96);
  const bool copyBackground = FFixedLook.Themed || FFixedLook.Gradient;
  const String caption = title->Caption();
  const Integer imageIndex = title->ImageIndex();
  if (FTitleImages && imageIndex >= 0 && imageIndex < FTitleImages->Count()) {
    const bool alone = Trim(caption).empty() && title->MarkerIndex() < 0;
    const TRect image = PlaceTitleImage(text, FTitleImages->Width(), distance, alone);
    const Integer top = ((full.Top + full.Bottom) >> 1) - (FTitleImages->Height() >> 1);
    DrawClippedImage(FTitleImages, canvas, image, image.Left + margin, top, imageIndex, false, copyBackground);
  }
  const bool sortAbove = PaintTitleMarker(owner, text, full);

  if (!text.IsEmpty()) {
    TTitleClip visible(canvas, clip);
    DrawCellText(canvas, text, margin, margin, caption, title->Alignment(), IsRightToLeft(), title->Ellipsis(),
                 title->WordWrap(), title->VAlignment(), nullptr, 0);
  }
  // Over the caption, which paints its own background.
  if (sortAbove) {
    TTitleClip visible(canvas, clip);
    PaintSortArrowAbove(title->MarkerIndex() % 2 == 0, text, full);
  }
  if (pressed) OffsetRect(full, -1, -1);
  DrawFixedCellFrame(background, owner, true);
  state.Exclude(gdFixed);
}

void TVnCustomDBGrid::PaintTitleHeaderLevels(TVnColumn* owner, TRect& fullRect, Integer shift) {
  TCanvas* canvas = Canvas();
  TVnColumnTitle* title = owner->Title();
  const Integer levels = title->HeaderRowCount();
  if (levels <= 0) return;
  const bool bothLines = FOptions.Contains(dgColLines) && FOptions.Contains(dgRowLines);
  const Integer lineWidth = GetRowLineWidth();
  for (Integer i = 0; i < levels; ++i) {
    TRect text;
    TRect cell = HeaderRect(owner, i, fullRect, text);
    const Integer bandBottom = cell.Bottom;
    cell.Left += shift;
    cell.Bottom -= lineWidth;
    text.Bottom -= lineWidth;
    if (bothLines) {
      InflateRect(cell, -1, -1);
      InflateRect(text, -1, -1);
    }
    canvas->Font()->Assign(FHeaderFont);
    canvas->Brush()->SetColor(FHeaderColor);
    canvas->Brush()->SetStyle(bsSolid);
    if (FFixedLook.Themed || FFixedLook.Gradient)
      PaintFixedBackground(cell, nullptr, false);
    else
      canvas->FillRect(cell);
    {
      TTitleClip clip(canvas, cell);
      DrawCellText(canvas, text, FFixedLook.Margin, FFixedLook.Margin, title->HeaderRows(i), taCenter, IsRightToLeft(),
                   true, true, tvCenter, nullptr, 0);
    }
    DrawFixedCellFrame(cell, nullptr, false);
    // The lines that part the level from what lies below it.
    for (Integer k = 1; k <= lineWidth; ++k) {
      const Integer y = bandBottom - lineWidth + k - 1;
      const TRect line(cell.Left - 1, y, cell.Right + (bothLines ? 1 : 0), y + 1);
      if (!FFixedLook.CustomStyle || (FFixedTheme != ftNone && k == 1)) {
        if (FFixedLook.Themed) {
          if (k >= 2) TitlePaintLine(canvas, static_cast<TColor>(0xDCDCDC), line);
        } else if (k == 1) {
          if (!FFixedLook.Raised3D) TitlePaintLine(canvas, clBlack, TRect(line.Left + 1, y, line.Right, y + 1));
        } else {
          TitlePaintLine(canvas, static_cast<TColor>(0xDCDCDC), line);
        }
      } else {
        TColor border = clNone;
        const auto details = TCustomStyleServices::GetElementDetails(tgClassicFixedCellNormal);
        if (StyleServices(this)->GetElementColor(details, ecBorderColor, border) && border != clNone)
          TitlePaintLine(canvas, border, line);
      }
    }
  }
  fullRect.Top += levels * FHeaderRowHeight;
}

void TVnCustomDBGrid::PaintTitleButton(TVnColumn* owner, const TRect& buttonRect) {
  TCanvas* canvas = Canvas();
  TCustomStyleServices* services = StyleServices(this);
  const bool tracked = FTrackCol == owner && FExpandButton;
  TFixedCellState state = fcsNormal;
  if (!DrawEnabled())
    state = fcsDisabled;
  else if (tracked && FPressed)
    state = fcsPressed;
  else if (tracked && FHotButton)
    state = fcsHot;
  const bool filterButton = owner->HasFilterButton() && !owner->HasExpandableButton() && !owner->HasDropDownButton();
  const bool dropDown = owner->HasDropDownButton();
  const bool mirrored = canvas->CanvasOrientation() == coRightToLeft;
  const HDC dc = canvas->Handle();
  const Cardinal dpi = CurrentPPI();
  auto draw = [&](TThemedElement element, Integer ordinal, const TRect& r) {
    services->DrawElement(dc, TCustomStyleServices::Details(element, ordinal), r, &buttonRect, dpi);
  };
  // Normal, pressed, hot, disabled.
  auto ordinalOf = [state](Integer normal, Integer pressed, Integer hot, Integer disabled) {
    return state == fcsPressed ? pressed : state == fcsHot ? hot : state == fcsDisabled ? disabled : normal;
  };
  const bool systemLook = FFixedLook.SystemButton || FOptionsExt.Contains(dgForceSystemButton) || filterButton;
  if (FFixedLook.CustomStyle || FFixedLook.SystemButton ||
      (FFixedLook.Themed && (FOptionsExt.Contains(dgForceSystemButton) || filterButton))) {
    if (systemLook) {
      // The button covers the lines above, below and beside it.
      TRect r = buttonRect;
      InflateRect(r, 0, 1);
      if (!IsWindows8OrLater() && !FFixedLook.CustomStyle) ++r.Bottom;
      if (mirrored)
        --r.Left;
      else
        ++r.Right;
      if (state != fcsNormal) {
        const Integer ordinal = ordinalOf(tgFixedCellNormal, tgFixedCellPressed, tgFixedCellHot, tgFixedCellNormal);
        services->DrawElement(dc, TCustomStyleServices::Details(teGrid, ordinal), r, nullptr, dpi);
      }
      const Integer glyph = TitleButtonGlyph(filterButton, owner->Filtered(), dropDown, owner->Expanded(), false);
      TCustomImageList* indicators = GetIndicators();
      if (indicators && glyph < indicators->Count()) {
        const Integer left = ((r.Left + r.Right) >> 1) - (indicators->Width() >> 1);
        const Integer top = ((r.Top + r.Bottom) >> 1) - (indicators->Height() >> 1);
        DrawClippedImage(indicators, canvas, buttonRect, left, top, glyph, false, true);
      }
    } else if (dropDown) {
      draw(teScrollBar, ordinalOf(tsArrowBtnDownNormal, tsArrowBtnDownPressed, tsArrowBtnDownHot, tsArrowBtnDownDisabled),
           buttonRect);
    } else {
      const bool left = owner->Expanded() != (mirrored && !FFixedLook.CustomStyle);
      draw(teScrollBar,
           left ? ordinalOf(tsArrowBtnLeftNormal, tsArrowBtnLeftPressed, tsArrowBtnLeftHot, tsArrowBtnLeftDisabled)
                : ordinalOf(tsArrowBtnRightNormal, tsArrowBtnRightPressed, tsArrowBtnRightHot,
                            tsArrowBtnRightDisabled),
           buttonRect);
    }
    return;
  }
  // Themes before Vista drew this button with the scroll-bar arrows, its top and bottom moved by
  // the fixed look. That look is not built: the grid draws as on the newest system, and an older
  // system profile gets the spin buttons below too.
  if (FFixedLook.Themed) {
    // The button's top follows the fixed look: a pixel up where the system style paints the
    // fixed cells, a pixel down under the tabs and the first piece of the buttons.
    TRect r = buttonRect;
    if (FFixedLook.SystemFixed) --r.Top;
    if (FFixedTheme == ftTabs || (FFixedTheme == ftButtons && FFixedLook.FirstPiece)) ++r.Top;
    InflateRect(r, -1, -1);
    if (dropDown) {
      draw(teSpin, ordinalOf(tsDownNormal, tsDownPressed, tsDownHot, tsDownDisabled), r);
    } else {
      const bool closing = owner->Expanded() != mirrored;
      draw(teSpin,
           closing ? ordinalOf(tsDownHorzNormal, tsDownHorzPressed, tsDownHorzHot, tsDownHorzDisabled)
                   : ordinalOf(tsUpHorzNormal, tsUpHorzPressed, tsUpHorzHot, tsUpHorzDisabled),
           r);
    }
    return;
  }
  TCustomImageList* indicators = GetIndicators();
  if (!indicators || indicators->Count() <= 11) return;
  if (FFixedLook.Gradient && tracked && (state == fcsPressed || state == fcsHot)) {
    TRect r = buttonRect;
    if (FFixedLook.GradientFlat && FHotButtons == hbNone && !FGradient->Options().Contains(VktGraph::goHotTrack))
      InflateRect(r, 1, 1);
    FGradient->FillRect(canvas, r, owner->Title()->Color(), true, FPressed);
  }
  const Integer glyph = TitleButtonGlyph(filterButton, owner->Filtered(), dropDown, owner->Expanded(), mirrored);
  const Integer left = ((buttonRect.Left + buttonRect.Right) >> 1) - (indicators->Width() >> 1);
  const Integer top = ((buttonRect.Top + buttonRect.Bottom) >> 1) - (indicators->Height() >> 1);
  DrawClippedImage(indicators, canvas, buttonRect, left, top, glyph, false, FFixedLook.Gradient);
}

bool TVnCustomDBGrid::PaintTitleMarker(TVnColumn* owner, TRect& textRect, const TRect& cellRect) {
  TCanvas* canvas = Canvas();
  TCustomImageList* markers = GetMarkers();
  TVnColumnTitle* title = owner->Title();
  const Integer index = title->MarkerIndex();
  if (!markers || index < 0 || index >= markers->Count() || textRect.IsEmpty()) return false;
  const bool rightToLeft = canvas->CanvasOrientation() == coRightToLeft;
  TTitleMarkerInput input;
  input.MarkerWidth = markers->Width();
  input.Distance = MulDiv(2, CurrentPPI(), 96);
  input.Margin = FFixedLook.Margin;
  input.AutoAlign = FOptions.Contains(dgMarkerAutoAlign);
  input.Alignment = title->Alignment();
  input.RightToLeft = rightToLeft;
  input.CaptionWidth = MaxTextLineWidth(title->Caption(), canvas);
  if (TitleMarkerAbove(textRect, input)) return true;
  const TRect markerRect = PlaceTitleMarker(textRect, input);
  const Integer left = TitleMarkerLeft(markerRect, input.Margin);
  const Integer centre = (cellRect.Top + cellRect.Bottom) >> 1;
  Integer top = centre - (markers->Height() >> 1);
  if (FFixedLook.Themed && !FFixedLook.CustomStyle && !IsWindowsVistaOrLater()) top += FFixedTheme - 2;
  const bool copyBackground = FFixedLook.Themed || FFixedLook.Gradient;
  DrawClippedImage(markers, canvas, markerRect, left, top, index, false, copyBackground);
  if (!(FFixedLook.SystemMarker || FOptionsExt.Contains(dgForceSystemMarker)) || FTitleMarkers) return false;
  // The system look puts a small sort arrow over the marker.
  const bool ascending = index % 2 == 0;
  const TRect band = SortArrowRect(markerRect, top, TSize{markers->Width(), markers->Height()}, index, centre,
                                   input.Margin, rightToLeft);
  if (FFixedLook.SystemFixed) {
    const auto details =
        TCustomStyleServices::GetElementDetails(ascending ? thHeaderSortArrowSortedUp : thHeaderSortArrowSortedDown);
    StyleServices(this)->DrawElement(canvas->Handle(), details, band, nullptr, CurrentPPI());
    return false;
  }
  TCustomImageList* indicators = GetIndicators();
  const Integer frame = ascending ? 8 : 9;
  if (!indicators || frame >= indicators->Count()) return false;
  const Integer arrowLeft = ((band.Left + band.Right) >> 1) - (indicators->Width() >> 1);
  const Integer arrowTop = ((band.Top + band.Bottom) >> 1) - (indicators->Height() >> 1) - (ascending ? 0 : 1);
  DrawClippedImage(indicators, canvas, band, arrowLeft, arrowTop, frame, false, true);
  return false;
}

// A narrow title keeps its caption: the sort shows as the small arrow at the middle of its top
// edge, as headers show it, ascending pointing up (the grid's own arrows, in the style's colours).
void TVnCustomDBGrid::PaintSortArrowAbove(bool ascending, const TRect& textRect, const TRect& cellRect) {
  TCanvas* canvas = Canvas();
  TCustomImageList* indicators = GetIndicators();
  const Integer frame = ascending ? 8 : 9;
  if (!indicators || frame >= indicators->Count()) return;
  // The arrow stands in rows 6 to 9 of its frame, in the middle of the frame's width.
  const Integer arrowTop = MulDiv(6, indicators->Height(), 16);
  const TRect band = SortArrowAboveRect(textRect, cellRect.Top, indicators->Width(), indicators->Height() / 4);
  DrawClippedImage(indicators, canvas, band, band.Left, cellRect.Top + 1 - arrowTop, frame, false, true);
}

}  // namespace VnDBGrids

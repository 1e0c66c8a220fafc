// Fixed cells: the look of a fixed cell, the indicator column with its filler, the themed,
// styled and gradient backgrounds shared by every fixed cell, and the lines and edges that
// frame fixed cells in the classic looks.
#include <algorithm>

#include "grid/control/ActiveRecordSwitch.h"
#include "grid/control/CellImages.h"
#include "grid/control/DBGrid.h"
#include "grid/model/GridGradient.h"
#include "platform/db/DataSet.h"
#include "platform/gfx/Images.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/styles/StyleServices.h"

namespace VnDBGrids {

namespace {

TThemedElementDetails FixedPaintDetails(TThemedElement element, Integer ordinal) {
  return TCustomStyleServices::Details(element, ordinal);
}

// A glyph of the image list centred in rect.
void DrawFixedGlyph(TCanvas* canvas, TCustomImageList* images, const TRect& rect, Integer index, bool drawDirect,
                    bool copyBackground) {
  if (!images || index < 0 || index >= images->Count()) return;
  const Integer left = ((rect.Left + rect.Right) >> 1) - (images->Width() >> 1);
  const Integer top = ((rect.Top + rect.Bottom) >> 1) - (images->Height() >> 1);
  DrawClippedImage(images, canvas, rect, left, top, index, drawDirect, copyBackground);
}

void FixedPaintLine(TCanvas* canvas, TColor color, const TRect& line) {
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  canvas->FillRect(line);
}

bool SameFixedColor(TColor a, TColor b) { return (ColorToRGB(a) & 0xFFFFFF) == (ColorToRGB(b) & 0xFFFFFF); }

}  // namespace

// ---- The look ----------------------------------------------------------------------------------

void TVnCustomDBGrid::SetupFixedCellLook(Integer dataCol, TRect& rect, TGridDrawState state) {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  FFixedLook = TFixedCellLook();
  if (!state.Contains(gdFixed)) return;
  const bool bothLines = FOptions.Contains(dgColLines) && FOptions.Contains(dgRowLines);
  TFixedCellLook& look = FFixedLook;
  // The style flags hold for every fixed cell, so that a grid without both lines still shows
  // the style's indicators, buttons and markers.
  look.CustomStyle = IsCustomStyleActive();
  look.SystemFixed = IsSystemStyle(TSystemStyleElements{sseFixed});
  look.SystemText = look.SystemFixed && FSystemStyleElements.Contains(sseText);
  look.SystemButton = (look.SystemFixed && FSystemStyleElements.Contains(sseButton)) ||
                      (look.CustomStyle && FOptionsExt.Contains(dgForceSystemButton));
  look.SystemMarker = (look.SystemFixed && FSystemStyleElements.Contains(sseMarker)) ||
                      (look.CustomStyle && FOptionsExt.Contains(dgForceSystemMarker));
  look.Raised3D = IsRaised3DFixedStyle(FFixedStyle);
  look.FirstPiece = true;
  if (bothLines) {
    InflateRect(rect, -1, -1);
    look.Margin = 1;
    look.Themed = IsGridThemed(false);
    look.Gradient = !look.Themed && FGradient && FGradient->IsActive(true);
    look.GradientFlat = look.Gradient && IsSoftEdgeFixedStyle(FFixedStyle);
    look.SoftEdge = IsSoftEdgeFixedStyle(FFixedStyle) ? Cardinal(BF_SOFT) : 0u;
    look.FlatEdge = FFixedStyle >= fsNice ? Cardinal(BF_FLAT) : 0u;
  }
  // The first fixed column keeps its line on the leading side of a right-to-left grid.
  if (canvas->CanvasOrientation() == coRightToLeft && dataCol == -FIndicatorOffset &&
      (Ctl3D() || BorderStyle() == bsNone) && FOptions.Contains(dgColLines) && !look.Themed)
    ++rect.Left;
}

TFixedCellState TVnCustomDBGrid::FixedCellState(TVnColumn* column, bool title) {
  if (!DrawEnabled()) return fcsDisabled;
  if (title && column == FTrackCol && FPaintCell.Y < FTitleOffset && !FExpandButton) {
    if (FPressed) return fcsPressed;
    if (FHotButton) return fcsHot;
  }
  return fcsNormal;
}

bool TVnCustomDBGrid::PressedOffset() {
  const bool styled = FFixedLook.CustomStyle || FFixedLook.SystemFixed;
  const bool hotTrack = FGradient && FGradient->Options().Contains(VktGraph::goHotTrack);
  return PressedOffsetApplies(styled, GetDrawingStyle(), FFixedLook.Themed, FFixedLook.Gradient, hotTrack);
}

// The base control's handler repaints the control; a style change reaches the grid through it
// (here the default handler alone would not repaint).
void TVnCustomDBGrid::CMStyleChanged(TMessage& message) {
  inherited::CMStyleChanged(message);
  if (!IsLoading() && FConstructed) RecreateMarkers();
  UpdateSearchPanel();
  InvalidateCorner();
  ApplyFixedLines();
}

// ---- Backgrounds -------------------------------------------------------------------------------

void TVnCustomDBGrid::PaintFixedBackground(const TRect& rect, TVnColumn* column, bool title) {
  if (FFixedLook.Themed)
    PaintThemedBackground(rect, column, title);
  else if (FFixedLook.Gradient)
    PaintGradientBackground(rect, column, title);
}

void TVnCustomDBGrid::PaintGradientBackground(TRect rect, TVnColumn* column, bool title) {
  TCanvas* canvas = Canvas();
  const TFixedCellState state = FixedCellState(column, title);
  const bool hotOrPressed = (state == fcsPressed || state == fcsHot) && DrawEnabled();
  const bool hotTrack = FGradient->Options().Contains(VktGraph::goHotTrack);
  const TColor color = canvas->Brush()->Color();
  if (FFixedLook.GradientFlat) {
    InflateRect(rect, 1, 1);
    if (hotOrPressed && hotTrack) {
      FGradient->FillRect(canvas, rect, color, false, false);
      InflateRect(rect, -1, -1);
    }
  }
  // A total cell of a band grows over its column line.
  if (FTotalPaint.Spans && !FFixedLook.GradientFlat) InflateRect(rect, 1, 0);
  FGradient->FillRect(canvas, rect, color, hotOrPressed, state == fcsPressed);
  canvas->Brush()->SetColor(color);
  canvas->Brush()->SetStyle(bsClear);
}

// Right to left the grid paints on a mirrored canvas, and the device layer mirrors rectangles
// and the elements' pictures exactly to the pixel (a rectangle [L, R) lands on [W - R, W - L)).
// The rectangles worked out here therefore serve both ways: the header item drawn over its
// lines, the system style's fixed cell, the themed fixed cell one pixel wider and higher, and
// the classic sunken edges all come out as the mirror image of the left-to-right cell. The
// one-pixel shifts that a mirroring off by one pixel needs would put them a pixel off here.
void TVnCustomDBGrid::PaintThemedBackground(TRect rect, TVnColumn* column, bool title) {
  TCanvas* canvas = Canvas();
  TCustomStyleServices* services = StyleServices(this);
  const TFixedCellState state = FixedCellState(column, title);
  const HDC dc = canvas->Handle();
  const Cardinal dpi = CurrentPPI();
  auto draw = [&](TThemedElement element, Integer ordinal, const TRect& r, const TRect* clip = nullptr) {
    services->DrawElement(dc, FixedPaintDetails(element, ordinal), r, clip, dpi);
  };
  InflateRect(rect, 1, 1);
  if (rect.Top < rect.Bottom && services) {
    const bool vista = IsWindowsVistaOrLater();
    if (FFixedLook.CustomStyle || FFixedLook.SystemFixed) {
      PaintStyledBackground(rect, state);
    } else if (FFixedTheme == ftDefault) {
      static constexpr Integer headerItem[] = {thHeaderItemNormal, thHeaderItemPressed, thHeaderItemHot,
                                               thHeaderItemNormal};
      if (IsSystemTheme()) {
        // The header item covers the cell with its lines.
        const TRect wide(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1);
        draw(teHeader, thHeaderItemNormal, wide);
        if (state != fcsNormal) draw(teHeader, headerItem[state], wide);
      } else if (vista) {
        TRect grown = rect;
        InflateRect(grown, 1, 2);
        const TRect clip(grown.Left, grown.Top + 1, grown.Right, grown.Bottom - 1);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(clip);
        draw(teFixedCell, tfcFixedCellNormal, grown, &clip);
        TRect inner = rect;
        InflateRect(inner, -1, -1);
        if (state == fcsPressed || state == fcsHot) {
          const TRect innerClip(inner.Left, inner.Top + 1, inner.Right, inner.Bottom - 1);
          draw(teHeader, headerItem[state], inner, &innerClip);
        }
      } else {
        TRect grown = rect;
        InflateRect(grown, 1, 1);
        draw(teFixedCell, tfcFixedCellNormal, grown);
        if (state == fcsHot) draw(teHeader, thHeaderItemHot, grown);
        if (state == fcsPressed) draw(teFixedCell, tfcFixedCellPressed, grown);
        if (state == fcsDisabled) draw(teFixedCell, tfcFixedCellDisabled, grown);
      }
    } else if (FFixedTheme == ftButtons) {
      static constexpr Integer button[] = {tbPushButtonNormal, tbPushButtonPressed, tbPushButtonHot,
                                           tbPushButtonDisabled};
      InflateRect(rect, 2, 2);
      const TGridCoord cell = FPaintCell;
      if (cell.X == 0 || rect.Left + 2 <= 0) ++rect.Left;
      const bool topRow = cell.Y == 0 || cell.Y >= FTitleOffset;
      if (FFixedLook.FirstPiece && topRow) ++rect.Top;
      // The cell with its grid lines: our buttons have their border on their outermost pixels,
      // which thus fall on the lines.
      const TRect face(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
      TRect clip = face;
      if (vista && (state == fcsPressed || state == fcsHot)) {
        draw(teButton, tbPushButtonNormal, face, &clip);
        InflateRect(clip, -1, -1);
      }
      draw(teButton, button[state], face, &clip);
    } else if (FFixedTheme == ftTabs) {
      static constexpr Integer tab[] = {ttTabItemNormal, ttTabItemSelected, ttTabItemHot, ttTabItemDisabled};
      TRect grown(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1);
      const bool dataRow = FPaintCell.Y >= FTitleOffset && (FTitleOffset > 0 || FPaintCell.Y > 0);
      if (dataRow) --grown.Top;
      TRect clip = grown;
      if (vista && (state == fcsPressed || state == fcsHot)) {
        draw(teTab, ttTabItemNormal, grown);
        InflateRect(clip, -1, -1);
      }
      draw(teTab, tab[state], grown, &clip);
      // A line under a title proper and under the grid's last row closes the tabs.
      const bool lastRow = FPaintCell.Y == inherited::RowCount() - 1;
      const bool ownTitle = title && column && FPaintCell.Y < FTitleOffset &&
                            (FPaintCell.Y == FTitleOffset - 1 || FPaintCell.Y != column->Depth());
      if (lastRow || ownTitle) {
        const TColor line = vista && !IsWindows8OrLater() ? static_cast<TColor>(0x808080) : DefaultDataLineColor();
        const TColor brush = canvas->Brush()->Color();
        FixedPaintLine(canvas, line, TRect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom));
        canvas->Brush()->SetColor(brush);
      }
    }
  }
  DrawThemedTotalBox(rect);
  FFixedLook.FirstPiece = false;
  canvas->Brush()->SetStyle(bsClear);
}

void TVnCustomDBGrid::PaintStyledBackground(const TRect& rect, TFixedCellState state) {
  TCanvas* canvas = Canvas();
  TCustomStyleServices* services = StyleServices(this);
  const HDC dc = canvas->Handle();
  const Cardinal dpi = CurrentPPI();
  const TGridDrawingStyle drawing = GetDrawingStyle();
  const TThemedElementDetails element = TCustomStyleServices::GetElementDetails(StyledFixedCellElement(drawing, state));
  const TThemedElementDetails normal = TCustomStyleServices::GetElementDetails(tgFixedCellNormal);
  const TRect wide(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1);
  const bool pressedOrHot = state == fcsPressed || state == fcsHot;
  if (!FFixedLook.CustomStyle) {
    services->DrawElement(dc, normal, wide, nullptr, dpi);
    if (pressedOrHot) services->DrawElement(dc, element, wide, nullptr, dpi);
    if (IsWindows8OrLater()) {
      const TColor brush = canvas->Brush()->Color();
      FixedPaintLine(canvas, static_cast<TColor>(0xE5E5E5), TRect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom));
      canvas->Brush()->SetColor(brush);
    }
  } else if (drawing == gdsClassic) {
    TColor fill = clNone;
    if (services->GetElementColor(element, ecFillColor, fill) && fill != clNone) {
      const TColor brush = canvas->Brush()->Color();
      FixedPaintLine(canvas, fill, rect);
      canvas->Brush()->SetColor(brush);
    }
    if (state == fcsPressed) {
      TRect edge = rect;
      services->DrawEdge(dc, element, edge, TElementEdges{eeSunkenOuter}, TElementEdgeFlags{efTop, efLeft});
      edge = rect;
      services->DrawEdge(dc, element, edge, TElementEdges{eeSunkenOuter}, TElementEdgeFlags{efBottom, efRight});
    }
  } else if (drawing == gdsThemed) {
    services->DrawElement(dc, normal, wide, nullptr, dpi);
    if (pressedOrHot) services->DrawElement(dc, element, wide, nullptr, dpi);
  } else {
    TColor from = clNone, to = clNone;
    if (services->GetElementColor(element, ecGradientColor1, from) &&
        services->GetElementColor(element, ecGradientColor2, to))
      VktGraph::TVkGradient::FillCanvas(canvas, from, to, rect, VktGraph::gdVertical);
  }
  // The text takes the style's colour unless it would vanish into the brush.
  TFont* font = canvas->Font();
  if (SameFixedColor(canvas->Brush()->Color(), font->Color())) {
    font->SetColor(GetFixedTextSelected());
  } else if (FFixedLook.SystemText) {
    font->SetColor(services->GetStyleFontColor(sfGridItemFixedNormal));
  } else {
    TColor text = clNone;
    if (services->GetElementColor(element, ecTextColor, text) && text != clNone) font->SetColor(text);
  }
}

// ---- The indicator column ----------------------------------------------------------------------

void TVnCustomDBGrid::PaintIndicatorCell(Integer aRow, const TRect& rect, TGridDrawState) {
  TCanvas* canvas = Canvas();
  const Integer dataRow = aRow - FTitleOffset;
  canvas->Brush()->SetColor(dataRow < 0 ? FFillerColor : FixedColor());
  if (FFixedLook.Themed || FFixedLook.Gradient)
    PaintFixedBackground(rect, nullptr, true);
  else
    canvas->FillRect(rect);
  const bool copyBackground = FFixedLook.Themed || FFixedLook.Gradient;
  const Integer blankRow = inherited::RowCount() - FTitleOffset - FTotalOffset;
  if (dataRow < 0) {
    PaintFillerGlyph(rect);
  } else if (dataRow < blankRow && FDataLink && FDataLink->Active()) {
    TActiveRecordSwitch record(FDataLink);
    const Integer previous = FDataLink->ActiveRecord();
    const bool currentRow = dataRow == previous;
    record.Switch(dataRow);
    FRowNumber = dataRow - previous;
    auto resetRowNumber = Finally([this] { FRowNumber = 0; });
    const TDataSet* dataSet = FDataLink->DataSet();
    const bool multiSelected = RowsSelection() && FBookmarks->Count() > 0 && FBookmarks->CurrentRowSelected();
    const bool anchor = ExtendedSelect() && !FSelectionAnchor.empty() &&
                        FBookmarks->Compare(dataSet->Bookmark(), FSelectionAnchor) == 0;
    Integer frame =
        IndicatorFrameOf(currentRow, dataSet->State(), multiSelected, anchor, FFixedLook.CustomStyle);
    CalcImageIndex(nullptr, frame);
    if (!FOptions.Contains(dgIndicatorMarkOff)) {
      if (FFixedLook.CustomStyle && frame >= 0 && frame <= 4) {
        const auto details = TCustomStyleServices::GetElementDetails(static_cast<TThemedGrid>(tgIndicatorArrow + frame));
        StyleServices(this)->DrawElement(canvas->Handle(), details, rect, nullptr, CurrentPPI());
      } else {
        DrawFixedGlyph(canvas, GetIndicators(), rect, frame, frame >= 0 && frame <= 5, copyBackground);
      }
    }
    if (currentRow) FSelRow = aRow;
  }
  DrawFixedCellFrame(rect, nullptr, dataRow < 0);
}

void TVnCustomDBGrid::PaintFillerGlyph(TRect rect) {
  const bool pressed = FPressed && !FTrackCol && !FExpandButton && PressedOffset();
  if (pressed) OffsetRect(rect, 1, 1);
  const bool copyBackground = FFixedLook.Themed || FFixedLook.Gradient;
  if (FFillerIndex >= 0) {
    if (FTitleImages) DrawFixedGlyph(Canvas(), FTitleImages, rect, FFillerIndex, false, copyBackground);
  } else if (FFillerIndex < -1) {
    const Integer frame = -FFillerIndex - 2;
    DrawFixedGlyph(Canvas(), GetIndicators(), rect, frame, frame <= 5, copyBackground);
  }
}

// ---- Frames ------------------------------------------------------------------------------------

void TVnCustomDBGrid::DrawFixedCellFrame(TRect rect, TVnColumn* column, bool title) {
  if (FFixedLook.Themed) return;
  TCanvas* canvas = Canvas();
  const TColor brush = canvas->Brush()->Color();
  const TBrushStyle brushStyle = canvas->Brush()->Style();
  const bool rowLines = FOptions.Contains(dgRowLines), colLines = FOptions.Contains(dgColLines);
  const bool bothLines = rowLines && colLines;
  const Integer rl = rowLines ? 1 : 0, cl = colLines ? 1 : 0;
  // A cell of a total band draws its column line right to left as well: the mirrored canvas
  // lays it exactly where the next cell of the band covers it, as left to right.
  if (!bothLines || FFixedStyle == fsDefault || FFixedStyle == fsNice || FFixedStyle == fsFlat) {
    if (rowLines) FixedPaintLine(canvas, clBlack, TRect(rect.Left - cl, rect.Bottom + cl, rect.Right + cl, rect.Bottom + cl + 1));
    if (colLines)
      FixedPaintLine(canvas, clBlack, TRect(rect.Right + rl, rect.Top - rl, rect.Right + rl + 1, rect.Bottom + 2 * rl));
  }
  const TColor lineColor = bothLines ? GetFixedLineColor() : clBlack;
  // The first total row closes the blank row above it with a fixed line; a blank row folded to
  // nothing leaves the last data row's line there, unless the grid paints through a buffer.
  const Integer blankRow = inherited::RowCount() - FTotalOffset;
  const bool blankShows = DoubleBuffered() || IsDesigning() || inherited::RowHeights(blankRow) >= 0;
  if (rowLines && FTotalOffset >= 2 && FPaintCell.Y == blankRow + 1 && blankShows)
    FixedPaintLine(canvas, lineColor, TRect(rect.Left - cl, rect.Top - cl - 1, rect.Right + cl + 1, rect.Top - cl));
  if (canvas->CanvasOrientation() == coRightToLeft && colLines)
    FixedPaintLine(canvas, lineColor, TRect(rect.Left - rl - 1, rect.Top - rl, rect.Left - rl, rect.Bottom + 2 * rl));
  canvas->Brush()->SetColor(brush);
  if (bothLines) {
    const HDC dc = canvas->Handle();
    InflateRect(rect, 1, 1);
    if (FFixedLook.Raised3D) {
      TRect outer = rect;
      InflateRect(outer, 1, 1);
      const bool outerEdge = FFixedStyle == fsSoft || FFixedStyle == fsGreat || FFixedStyle == fsGray;
      // Band cells keep the right edge right to left too (the canvas mirrors it exactly).
      DrawEdge(dc, outer, outerEdge ? BDR_RAISEDOUTER : BDR_RAISEDINNER, BF_BOTTOM | BF_RIGHT);
    }
    if (!DrawTotalBandEdges(rect) && !FFixedLook.GradientFlat) {
      if (!SameFixedColor(FixedColor(), clBtnFace) && IsSoftEdgeFixedStyle(FFixedStyle)) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FrameRect(rect);
      } else {
        TRect edge = rect;
        DrawEdge(dc, edge, BDR_RAISEDINNER, BF_BOTTOM | BF_RIGHT | FFixedLook.FlatEdge);
        edge = rect;
        DrawEdge(dc, edge, BDR_RAISEDINNER, BF_TOP | BF_LEFT | FFixedLook.SoftEdge);
      }
    }
  }
  DrawTotalBoxFrame(rect);
  const bool tracked = title && column == FTrackCol && FPaintCell.Y < FTitleOffset && (FPressed || FHotButton);
  const bool hotTrack = FGradient && FGradient->Options().Contains(VktGraph::goHotTrack);
  if (tracked && !(FFixedLook.Gradient && hotTrack)) DrawTitleButtonEdges(rect);
  canvas->Brush()->SetColor(brush);
  canvas->Brush()->SetStyle(brushStyle);
}

void TVnCustomDBGrid::DrawTitleButtonEdges(TRect rect) {
  const HDC dc = Canvas()->Handle();
  if (FExpandButton) {
    // Only the title button is tracked: the edges go around it.
    const Integer width = GetSystemMetricsForDpi(SM_CXHSCROLL, CurrentPPI()) + 2;
    rect.Left = std::max(rect.Left, rect.Right - width);
  }
  TRect edge = rect;
  if (FPressed) {
    if (FOptions.Contains(dgColLines) && FOptions.Contains(dgRowLines) && !FFixedLook.Raised3D) {
      TRect outer = rect;
      InflateRect(outer, 1, 1);
      DrawEdge(dc, outer, BDR_RAISEDOUTER, BF_BOTTOM | BF_RIGHT);
    }
    DrawEdge(dc, edge, BDR_SUNKENINNER, BF_RECT);
    return;
  }
  switch (ResolveHotButtons(FHotButtons, FFixedStyle)) {
    case hbBump: DrawEdge(dc, edge, EDGE_BUMP, BF_RECT); break;
    case hbTile:
      ++edge.Left;
      ++edge.Top;
      DrawEdge(dc, edge, EDGE_ETCHED, BF_RECT);
      break;
    case hbLowered: DrawEdge(dc, edge, BDR_SUNKENOUTER, BF_RECT); break;
    case hbRaised:
      if (FFixedStyle == fsFine) {
        DrawEdge(dc, edge, EDGE_RAISED, BF_TOP | BF_LEFT);
        edge = rect;
        ++edge.Left;
        ++edge.Top;
        DrawEdge(dc, edge, BDR_RAISEDOUTER, BF_BOTTOM | BF_RIGHT);
      } else if (FFixedStyle == fsMild) {
        ++edge.Right;
        ++edge.Bottom;
        DrawEdge(dc, edge, BDR_RAISEDINNER, BF_RECT);
      } else if (FFixedStyle == fsDefault || FFixedStyle == fsSoft) {
        DrawEdge(dc, edge, EDGE_RAISED, BF_RECT);
      } else {
        DrawEdge(dc, edge, BDR_RAISEDINNER, BF_RECT);
      }
      break;
    default: break;
  }
}

}  // namespace VnDBGrids

// Painting: the four regions (fixed corner, fixed rows, fixed columns, cells), each cell through
// DrawCell with its draw state, the default backgrounds, the grid lines drawn classic, themed or
// styled, the focus rectangle and the empty area beyond the last cells. Only the cells that meet
// the paint's clip rectangle are visited, so the cost follows what is shown.
#include <algorithm>

#include "platform/grids/CustomGrid.h"
#include "platform/grids/InplaceEdit.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

namespace {

// Maps the color through the active custom style's system colors. Without an active style, or when
// no style services are returned, the color comes back unchanged.
TColor StyledColor(TControl* control, TColor color) {
  if (!control->IsCustomStyleActive()) return color;
  TCustomStyleServices* services = StyleServices(control);
  return services ? services->GetSystemColor(color) : color;
}

// Fills the rectangle with a vertical gradient from `from` at the top to `to` at the bottom.
// TRIVERTEX channels are 16-bit, so each 8-bit component is shifted left by 8; for example, 0xDD
// becomes 0xDD00.
void GradientRect(HDC dc, const TRect& r, TColor from, TColor to) {
  const TColorRef a = ColorToRGB(from), b = ColorToRGB(to);
  TRIVERTEX v[2];
  v[0].x = r.Left;
  v[0].y = r.Top;
  v[0].Red = static_cast<COLOR16>(GetRValue(a) << 8);
  v[0].Green = static_cast<COLOR16>(GetGValue(a) << 8);
  v[0].Blue = static_cast<COLOR16>(GetBValue(a) << 8);
  v[1].x = r.Right;
  v[1].y = r.Bottom;
  v[1].Red = static_cast<COLOR16>(GetRValue(b) << 8);
  v[1].Green = static_cast<COLOR16>(GetGValue(b) << 8);
  v[1].Blue = static_cast<COLOR16>(GetBValue(b) << 8);
  GRADIENT_RECT mesh;
  // If GradientFill fails, the rectangle gets a solid fill in the start color. The temporary brush
  // is deleted right after use so no GDI object is left behind.
  if (!GradientFill(dc, v, 2, &mesh, 1, GRADIENT_FILL_RECT_V)) {
    HBRUSH brush = CreateSolidBrush(a);
    FillRect(dc, r, brush);
    DeleteObject(brush);
  }
}

}  // namespace

// SetLayout with LAYOUT_RTL mirrors the canvas DC so that x runs from the right edge. Paint turns
// this on before drawing and off again at its end.
void TCustomGrid::ChangeGridOrientation(bool rightToLeftOrientation) {
  SetLayout(Canvas()->Handle(), rightToLeftOrientation ? DWORD(LAYOUT_RTL) : DWORD(0));
}

// Under an active style, the border color of the fixed or normal cell element is used. When that
// color is missing or clNone, the styled button shadow (fixed) or face (cells) is used instead.
// Without a style, cells use silver, and fixed cells use black in classic drawing and button
// shadow otherwise.
TColor TCustomGrid::LineColor(bool fixed) {
  if (IsCustomStyleActive()) {
    TCustomStyleServices* services = StyleServices(this);
    TColor color = clNone;
    const auto details = TCustomStyleServices::GetElementDetails(fixed ? tgFixedCellNormal : tgCellNormal);
    if (services && services->GetElementColor(details, ecBorderColor, color) && color != clNone) return color;
    return StyledColor(this, fixed ? clBtnShadow : clBtnFace);
  }
  if (!fixed) return clSilver;
  return InternalDrawingStyle() == gdsClassic ? clBlack : clBtnShadow;
}

// Fixed cells can get a gradient or a themed element. A themed element is used when the style is
// themed or a custom style is active. If the services are missing or DrawElement fails, the cell
// falls through to the solid fill below, as every non-fixed cell does.
void TCustomGrid::DrawCellBackground(const TRect& rect, TColor color, TGridDrawState state, Integer, Integer) {
  TCanvas* canvas = Canvas();
  if (state.Contains(gdFixed)) {
    const TGridDrawingStyle style = InternalDrawingStyle();
    if (style == gdsGradient) {
      GradientRect(canvas->Handle(), rect, FGradientStartColor, FGradientEndColor);
      return;
    }
    if (style == gdsThemed || IsCustomStyleActive()) {
      TCustomStyleServices* services = StyleServices(this);
      if (services && services->DrawElement(canvas->Handle(),
                                            TCustomStyleServices::GetElementDetails(tgFixedCellNormal), rect))
        return;
    }
  }
  canvas->Brush()->SetColor(StyledColor(this, color));
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(rect);
}

// The selection background goes through DrawCellBackground with clHighlight, so it gets the same
// styled color mapping.
void TCustomGrid::DrawCellHighlight(const TRect& rect, TGridDrawState state, Integer aCol, Integer aRow) {
  DrawCellBackground(rect, clHighlight, state, aCol, aRow);
}

// Paints no content here. PaintCells calls it for every visited cell after the background and
// before the edges and focus rectangle.
void TCustomGrid::DrawCell(Integer, Integer, const TRect&, TGridDrawState) {}

// A region gives a cell range, the pixel origin of its first cell, and whether its columns and
// rows are fixed. Grid lines are filled across the region first, then each cell that meets the
// clip is painted over them.
void TCustomGrid::PaintCells(const TGridDrawInfo& info, const TPaintRegion& region, const TRect& clip) {
  const Integer firstCol = region.Cells.Left, lastCol = region.Cells.Right;
  const Integer firstRow = region.Cells.Top, lastRow = region.Cells.Bottom;
  const Integer startX = region.Origin.X, startY = region.Origin.Y;
  const bool fixedCols = region.FixedCols, fixedRows = region.FixedRows;
  TCanvas* canvas = Canvas();
  // The editor having focus also counts as active, so the current cell keeps gdFocused while it is
  // being edited.
  const bool active = Focused() || (FInplaceEdit && FInplaceEdit->Focused());
  const TGridRect sel = Selection();
  const bool fixedRegion = fixedCols || fixedRows;
  // In a fixed axis, cells and lines stop at the fixed boundary so they never spill into the
  // scrolling part.
  const Integer right = fixedCols ? info.Horz.FixedBoundary : info.Horz.GridBoundary;
  const Integer bottom = fixedRows ? info.Vert.FixedBoundary : info.Vert.GridBoundary;
  const bool vertLines = FOptions.Contains(fixedRegion ? goFixedVertLine : goVertLine) && info.Horz.EffectiveLineWidth > 0;
  const bool horzLines = FOptions.Contains(fixedRegion ? goFixedHorzLine : goHorzLine) && info.Vert.EffectiveLineWidth > 0;
  // The editor owns its cell only when it is shown, the grid does not paint the editor cell
  // itself, and the grid is not in the designer.
  const bool editing = !PaintsEditorCell() && FEditorMode && FInplaceEdit && FInplaceEdit->Visible() && !ComponentState().Contains(csDesigning);
  const TColor color = Color();
  const TColor fontColor = Font()->Color();
  // Edges of a classic fixed cell: towards the lines it has.
  UINT edgeFlags1 = 0, edgeFlags2 = 0;
  // edgeFlags1 raises the right and bottom sides, and edgeFlags2 raises the left and top sides,
  // each only for the lines that are enabled.
  if (FOptions.Contains(goFixedVertLine)) {
    edgeFlags1 |= BF_RIGHT;
    edgeFlags2 |= BF_LEFT;
  }
  if (FOptions.Contains(goFixedHorzLine)) {
    edgeFlags1 |= BF_BOTTOM;
    edgeFlags2 |= BF_TOP;
  }
  const bool classicEdges = FDefaultDrawing && Ctl3D() && (edgeFlags1 | edgeFlags2) != 0 &&
                            InternalDrawingStyle() == gdsClassic && !IsCustomStyleActive() &&
                            !FOptions.Contains(goFixedHotTrack);

  // The lines first, across the region: a cell that draws lines of its own draws them over these.
  const Integer top = startY, left = startX;
  canvas->Brush()->SetStyle(bsSolid);
  if (vertLines) {
    canvas->Brush()->SetColor(LineColor(fixedRegion));
    const Integer lw = info.Horz.EffectiveLineWidth;
    Integer x = startX;
    // Each line fills the last lw pixels of its column's span, so with startX 0, span 65 and lw 1,
    // the line covers 64 to 65. Columns with no span are skipped, and the line is clipped at
    // right.
    for (Integer col = firstCol; col <= lastCol && x < right; ++col) {
      const Integer colSpan = ColSpan(col);
      if (colSpan <= 0) continue;
      x += colSpan;
      if (x > clip.Left && x - lw < clip.Right) canvas->FillRect(TRect(x - lw, top, std::min(x, right), bottom));
    }
  }
  if (horzLines) {
    canvas->Brush()->SetColor(LineColor(fixedRegion));
    const Integer lw = info.Vert.EffectiveLineWidth;
    Integer yy = startY;
    for (Integer row = firstRow; row <= lastRow && yy < bottom; ++row) {
      const Integer rowSpan = RowSpan(row);
      if (rowSpan <= 0) continue;
      yy += rowSpan;
      if (yy > clip.Top && yy - lw < clip.Bottom) canvas->FillRect(TRect(left, yy - lw, right, std::min(yy, bottom)));
      // Later rows lie lower, so once past the clip's bottom no further line can show.
      if (yy >= clip.Bottom) break;
    }
  }

  Integer y = startY;
  for (Integer row = firstRow; row <= lastRow && y < bottom && y < clip.Bottom; ++row) {
    const Integer rowSpan = RowSpan(row);
    if (rowSpan <= 0) continue;
    // The cell rectangle uses the extent, while y advances by the span. The strip between them
    // keeps the line filled above.
    const Integer height = RowExtent(row);
    // Rows wholly above the clip are not painted, but y still advances past them.
    if (y + rowSpan > clip.Top) {
      Integer x = startX;
      for (Integer col = firstCol; col <= lastCol && x < right && x < clip.Right; ++col) {
        const Integer colSpan = ColSpan(col);
        if (colSpan <= 0) continue;
        // The rectangle is cut at the boundary, so with x 600, extent 64 and right 630, the cell
        // ends at 630.
        const TRect where(x, y, std::min(x + ColExtent(col), right), std::min(y + height, bottom));
        x += colSpan;
        // x has already advanced, so skipping a cell left of the clip, or an empty one, keeps
        // later cells placed correctly.
        if (where.Right <= clip.Left || where.IsEmpty()) continue;
        TGridDrawState state;
        if (fixedRegion) {
          state.Include(gdFixed);
        } else {
          if (row == FCurrent.Y && col == FCurrent.X && active) state.Include(gdFocused);
          if (sel.Contains(col, row)) state.Include(gdSelected);
          // With goRowSelect, every cell of the current row is marked as row-selected.
          if (FOptions.Contains(goRowSelect) && row == FCurrent.Y) state.Include(gdRowSelected);
        }
        // The cell under an open editor is the editor's.
        if (state.Contains(gdFocused) && FOptions.Contains(goEditing) && editing) continue;
        // The color is reset for each cell because the highlight branch changes it.
        canvas->Font()->SetColor(fontColor);
        if (FDefaultDrawing) {
          if (fixedRegion) {
            DrawCellBackground(where, FFixedColor, state, col, row);
          } else if (state.Contains(gdSelected) &&
                     (!state.Contains(gdFocused) ||
                      !(FOptions * TGridOptions{goDrawFocusSelected, goRowSelect}).Empty())) {
            // A selected cell is highlighted unless it is the focused cell. The focused cell is
            // highlighted only with goDrawFocusSelected or goRowSelect.
            DrawCellHighlight(where, state, col, row);
            canvas->Font()->SetColor(StyledColor(this, clHighlightText));
          } else {
            DrawCellBackground(where, color, state, col, row);
          }
        }
        DrawCell(col, row, where, state);
        if (classicEdges && fixedRegion) {
          TRect edge = where;
          // DrawEdge takes the rectangle by pointer, so each call gets a fresh copy of where.
          DrawEdge(canvas->Handle(), edge, BDR_RAISEDINNER, edgeFlags1);
          edge = where;
          DrawEdge(canvas->Handle(), edge, BDR_RAISEDINNER, edgeFlags2);
        }
        // Under goRowSelect, Paint draws one focus rectangle across the whole row instead of one
        // per cell.
        if (FDefaultDrawing && state.Contains(gdFocused) && !FOptions.Contains(goRowSelect)) {
          canvas->Brush()->SetColor(color);
          canvas->DrawFocusRect(where);
        }
      }
    }
    y += rowSpan;
  }

}

// Draws the four regions, the row focus, the empty area beyond the cells and the drag feedback. In
// right to left, the DC is mirrored for the whole paint.
void TCustomGrid::Paint() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  const Integer width = ClientWidth();
  TRect clip = canvas->ClipRect();
  const bool rtl = UseRightToLeftAlignment();
  if (rtl) {
    // The clip is turned into mirrored coordinates; for example, width 500 with clip 0 to 100
    // becomes 400 to 500.
    clip = TRect(width - clip.Right, clip.Top, width - clip.Left, clip.Bottom);
    ChangeGridOrientation(true);
  }
  const Integer lastCol = FColCount - 1, lastRow = FRowCount - 1;
  const Integer fixedRight = info.Horz.FixedBoundary, fixedBottom = info.Vert.FixedBoundary;
  // The regions are the corner, the fixed rows, the fixed columns and the cells. The fixed rows
  // start at FTopLeft.X and the fixed columns at FTopLeft.Y, so headers stay aligned with the
  // scrolled cells. With no fixed columns, the range 0 to -1 is empty.
  const TPaintRegion regions[] = {
      {{0, 0, FFixedCols - 1, FFixedRows - 1}, TPoint(0, 0), true, true},
      {{FTopLeft.X, 0, lastCol, FFixedRows - 1}, TPoint(fixedRight, 0), false, true},
      {{0, FTopLeft.Y, FFixedCols - 1, lastRow}, TPoint(0, fixedBottom), true, false},
      {{FTopLeft.X, FTopLeft.Y, lastCol, lastRow}, TPoint(fixedRight, fixedBottom), false, false},
  };
  for (const TPaintRegion& region : regions) PaintCells(info, region, clip);

  // The focused row of a row-selecting grid.
  if (FDefaultDrawing && FOptions.Contains(goRowSelect) && Focused()) {
    // Spans the non-fixed columns of the current row. The rectangle is empty when the row is off
    // screen, so nothing is drawn then.
    TRect focus = BoxRect(FFixedCols, FCurrent.Y, FColCount - 1, FCurrent.Y);
    if (rtl) focus = MirrorRect(focus);
    if (!focus.IsEmpty()) {
      canvas->Brush()->SetColor(Color());
      canvas->DrawFocusRect(focus);
    }
  }

  // Beyond the last column and below the last row.
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(StyledColor(this, Color()));
  const Integer height = ClientHeight();
  // Right of the last column the fill covers the full height. Below the last row it stops at the
  // grid's width, so the corner is filled only once.
  if (info.Horz.GridBoundary < width) canvas->FillRect(TRect(info.Horz.GridBoundary, 0, width, height));
  if (info.Vert.GridBoundary < height)
    canvas->FillRect(TRect(0, info.Vert.GridBoundary, std::min(info.Horz.GridBoundary, width), height));
  // Feedback is drawn last, over the cells, and before the layout is restored so it is mirrored
  // too.
  PaintFeedback(info);
  if (rtl) ChangeGridOrientation(false);
}

// While sizing, a 2-pixel inverted line is centered on FSizingPos, so 100 covers 99 to 101. While
// moving, a 3-pixel highlight bar marks the target cell. No bar is drawn when the target is the
// start or is off screen.
void TCustomGrid::PaintFeedback(const TGridDrawInfo& info) {
  TCanvas* canvas = Canvas();
  if (FGridState == gsColSizing || FGridState == gsRowSizing) {
    const TRect line = FGridState == gsColSizing ? TRect(FSizingPos - 1, 0, FSizingPos + 1, ClientHeight())
                                                 : TRect(0, FSizingPos - 1, ClientWidth(), FSizingPos + 1);
    InvertRect(canvas->Handle(), line);
  } else if ((FGridState == gsColMoving || FGridState == gsRowMoving) && FMovePos != FMoveIndex) {
    // A bar on the side of the target cell where the moved one will land.
    const bool columns = FGridState == gsColMoving;
    const TRect cell = columns ? LogicalBoxRect(FMovePos, 0, FMovePos, 0, info) : LogicalBoxRect(0, FMovePos, 0, FMovePos, info);
    if (cell.IsEmpty()) return;
    // Moving forward lands the item after the target, so the bar goes on the target's far side.
    const bool after = FMovePos > FMoveIndex;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(StyledColor(this, clHighlight));
    if (columns) {
      const Integer x = after ? cell.Right : cell.Left;
      canvas->FillRect(TRect(x - 1, 0, x + 2, info.Vert.GridBoundary));
    } else {
      const Integer y = after ? cell.Bottom : cell.Top;
      canvas->FillRect(TRect(0, y - 1, info.Horz.GridBoundary, y + 2));
    }
  }
}

// Returning nonzero tells Windows the background is handled. Paint fills every pixel itself, so no
// separate erase is needed.
void TCustomGrid::WMEraseBkgnd(TWMEraseBkgnd& message) {
  // The cells and the empty area cover the whole client area.
  message.Result = 1;
}

}  // namespace vcl

/*
 * Draws pictures into grid cells and recolours marker bitmaps. ReduceImageDraw folds the opposite
 * and centre modes into plain alignment, CellPictureRect places or scales one picture, and
 * TileOrigins with TilePositions lay out tiles. DrawCellImage composes the cell on an off-screen
 * sheet, started from the canvas under the cell or a brush fill, and copies it back at the end.
 * DrawClippedImage draws an image-list entry inside a clip rectangle and restores the caller's
 * clip. MarkerColorMap picks replacement colours per marker style, which MapMarkerColors applies
 * to a bitmap.
 */
#include "grid/control/CellImages.h"

#include <cmath>

#include "grid/control/CellText.h"
#include "platform/gfx/ImageList.h"
#include "platform/styles/StyleServices.h"

namespace VnDBGrids {

// An image-list source exists only with a list and an index in 0..Count-1; otherwise the bitmap is
// drawn as an ordinary graphic.
bool TImagesBitmap::HasImageSource() const { return Images && ImagesIndex >= 0 && ImagesIndex < Images->Count(); }

// ---- Geometry ----------------------------------------------------------------------------------

TCellImagePlacement ReduceImageDraw(TImageDraw mode, TAlignment alignment, TVAlignment vAlignment) {
  TCellImagePlacement p{mode, alignment, vAlignment};
  // Opposite mirrors the sides and leaves centre alone; centre forces both centres; both end as
  // idAlignment, so opposite with taLeftJustify and tvTopJustify becomes taRightJustify and
  // tvBottomJustify.
  if (mode == idOpposite) {
    if (alignment == taLeftJustify) p.Alignment = taRightJustify;
    else if (alignment == taRightJustify) p.Alignment = taLeftJustify;
    if (vAlignment == tvTopJustify) p.VAlignment = tvBottomJustify;
    else if (vAlignment == tvBottomJustify) p.VAlignment = tvTopJustify;
    p.Mode = idAlignment;
  } else if (mode == idCenter) {
    p.Alignment = taCenter;
    p.VAlignment = tvCenter;
    p.Mode = idAlignment;
  }
  return p;
}

TRect CellPictureRect(const TCellImagePlacement& placement, TSize cellSize, TSize pictureSize, Integer offsetX,
                      Integer offsetY) {
  const Integer pw = pictureSize.cx;
  const Integer ph = pictureSize.cy;
  if (placement.Mode == idScaled || placement.Mode == idStretch) {
    // The cell inset by the offsets on every side: a 100 by 50 cell with offsets 2 gives (2, 2,
    // 98, 48).
    TRect r(offsetX, offsetY, cellSize.cx - offsetX, cellSize.cy - offsetY);
    if (placement.Mode == idStretch) return r;
    // A picture without size has no aspect ratio to keep: nothing to draw.
    if (pw <= 0 || ph <= 0) return TRect();
    const Integer w = r.Width();
    const Integer h = r.Height();
    // Scaled keeps the aspect ratio: the tighter ratio wins and the other side shrinks and
    // centres. Example: area 96 by 46, picture 20 by 10: 4.8 > 4.6, so nw = trunc(4.6 * 20) = 92
    // and the rect runs from 4 to 96 across.
    if (static_cast<double>(w) / pw > static_cast<double>(h) / ph) {
      const Integer nw = static_cast<Integer>(std::trunc(static_cast<double>(h) / ph * pw));
      r.Right = r.Left + nw;
      r.Left += (w - nw) / 2;
      r.Right += (w - nw) / 2;
    } else {
      const Integer nh = static_cast<Integer>(std::trunc(static_cast<double>(w) / pw * ph));
      r.Bottom = r.Top + nh;
      r.Top += (h - nh) / 2;
      r.Bottom += (h - nh) / 2;
    }
    return r;
  }
  // Alignment keeps the picture's size; offsets push it from the chosen edge, and centring adds
  // them. Example: cell 100 wide, picture 20, offset 3: left 3, right 77, centre 43.
  Integer x = offsetX;
  if (placement.Alignment == taRightJustify) x = cellSize.cx - pw - offsetX;
  else if (placement.Alignment == taCenter) x = (cellSize.cx - pw) / 2 + offsetX;
  Integer y = offsetY;
  if (placement.VAlignment == tvBottomJustify) y = cellSize.cy - ph - offsetY;
  else if (placement.VAlignment == tvCenter) y = (cellSize.cy - ph) / 2 + offsetY;
  return TRect(x, y, x + pw, y + ph);
}

// Left to right, tiles start at the rect's left edge; right to left they line up from its right
// edge: Right 100 with tile width 30 gives 30 - 100 % 30 = 20.
Integer TileOffsetOf(const TRect& rect, Integer tileWidth, bool rightToLeft) {
  if (!rightToLeft || tileWidth <= 0) return rect.Left;
  return tileWidth - rect.Right % tileWidth;
}

// Grid tiling takes the rect's place both ways, column tiling restarts across in each cell but
// continues down, row tiling the reverse, and the other modes restart both ways in each cell.
TPoint TileOrigins(TImageDraw mode, const TRect& rect, Integer tileWidth, bool rightToLeft) {
  const TRect cell(0, 0, rect.Width(), rect.Height());
  switch (mode) {
    case idTileGrid: return TPoint(TileOffsetOf(rect, tileWidth, rightToLeft), rect.Top);
    case idTileCol: return TPoint(TileOffsetOf(cell, tileWidth, rightToLeft), rect.Top);
    case idTileRow: return TPoint(TileOffsetOf(rect, tileWidth, rightToLeft), 0);
    default: return TPoint(TileOffsetOf(cell, tileWidth, rightToLeft), 0);
  }
}

namespace {

// Floor division: tiles left of or above the origin start where the tile grid says, also for
// negative coordinates.
Integer FloorDivTiles(Integer a, Integer b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

std::vector<TPoint> TilePositions(const TRect& area, TPoint origins, Integer offsetX, Integer offsetY,
                                  TSize tileSize) {
  std::vector<TPoint> tiles;
  const Integer pw = tileSize.cx;
  const Integer ph = tileSize.cy;
  if (pw <= 0 || ph <= 0 || area.IsEmpty()) return tiles;
  // u1 and v1 shift coordinates so tiles fall on multiples of the tile size. Example: width 30,
  // origin X 20, offset 0, area 0..100: u1 = 50, tx runs 30, 60, 90, 120, giving tiles at -20, 10,
  // 40 and 70.
  const Integer u1 = origins.X + pw - offsetX % pw;
  const Integer v1 = origins.Y + ph - offsetY % ph;
  for (Integer ty = ph * FloorDivTiles(area.Top + v1, ph); ty < area.Bottom + v1; ty += ph)
    for (Integer tx = pw * FloorDivTiles(area.Left + u1, pw); tx < area.Right + u1; tx += pw)
      tiles.emplace_back(tx - u1, ty - v1);
  return tiles;
}

// ---- Drawing -----------------------------------------------------------------------------------

namespace {

// A bitmap for composing off screen, freed on every path.
class TCellImageSheet {
 public:
  TCellImageSheet(Integer width, Integer height, TColor brushColor) : FBitmap(TBitmap::Create()) {
    FBitmap->SetSize(width, height);
    FBitmap->Canvas()->Brush()->SetColor(brushColor);
  }
  ~TCellImageSheet() { FBitmap->Free(); }
  TCellImageSheet(const TCellImageSheet&) = delete;
  TCellImageSheet& operator=(const TCellImageSheet&) = delete;
  TBitmap* Bitmap() const { return FBitmap; }
  TCanvas* Canvas() const { return FBitmap->Canvas(); }

 private:
  TBitmap* FBitmap;
};

// The sheet starts as the canvas under `area` (mirrored on a right-to-left canvas) or as a
// brush fill.
void StartCellImageSheet(const TCellImageSheet& sheet, TCanvas* canvas, const TRect& area, bool copyBackground) {
  const TRect whole(0, 0, sheet.Bitmap()->Width(), sheet.Bitmap()->Height());
  // A copied background lets transparent pictures show what the cell already held.
  if (copyBackground) sheet.Canvas()->CopyRect(whole, canvas, CanvasOrientedRect(canvas, area));
  else sheet.Canvas()->FillRect(whole);
}

void TileCellPicture(TCanvas* target, const TRect& area, TPoint origins, Integer offsetX, Integer offsetY,
                     TGraphic* picture, TImagesBitmap* source) {
  const TSize tile{picture->Width(), picture->Height()};
  const HDC dc = target->Handle();
  // Clipping keeps the partial tiles at the edges inside the area; the clip is removed on every
  // exit, including a raise while drawing.
  IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
  auto unclip = Finally([dc] { SelectClipRgn(dc, 0); });
  for (const TPoint& at : TilePositions(area, origins, offsetX, offsetY, tile)) {
    if (source) source->Images->Draw(target, at.X, at.Y, source->ImagesIndex, source->Enabled);
    else target->Draw(at.X, at.Y, picture);
  }
}

}  // namespace

void DrawCellImage(TCanvas* canvas, const TRect& rect, TGraphic* graphic, TAlignment alignment,
                   bool useRightToLeftAlignment, TVAlignment vAlignment, TImageDraw imageDraw, Integer offsetX,
                   Integer offsetY, bool quickDraw, bool transparent, bool copyBackground,
                   TCustomStyleServices* styleServices, Integer pixelsPerInch) {
  const TRect r = rect;
  if (r.IsEmpty()) return;
  const bool rightToLeft = canvas->CanvasOrientation() == coRightToLeft;
  // The horizontal alignment is flipped before any placement, so all code below uses the flipped
  // side.
  if (rightToLeft && useRightToLeftAlignment) alignment = ChangeBiDiModeAlignment(alignment);

  TPicture picture;
  if (graphic) picture.SetGraphic(graphic);
  TGraphic* copy = picture.Graphic();
  auto* images = dynamic_cast<TImagesBitmap*>(graphic);
  TImagesBitmap* source = images && images->HasImageSource() ? images : nullptr;
  if (auto* bitmap = dynamic_cast<TBitmap*>(copy)) bitmap->SetIgnorePalette(quickDraw);
  if (copy) copy->SetTransparent(transparent);

  const TCellImagePlacement placement = ReduceImageDraw(imageDraw, alignment, vAlignment);
  const TSize cellSize = r.Size();
  const TSize pictureSize{picture.Width(), picture.Height()};
  // Everything is drawn on this sheet in cell coordinates, 0..cx by 0..cy, and copied onto the
  // canvas at the end.
  const TCellImageSheet sheet(cellSize.cx, cellSize.cy, canvas->Brush()->Color());
  const TRect whole(0, 0, cellSize.cx, cellSize.cy);
  StartCellImageSheet(sheet, canvas, r, copyBackground);
  TCanvas* target = sheet.Canvas();

  // A themed bitmap is drawn by the style services at its placed rectangle and the given pixels
  // per inch; without style services nothing is drawn for it.
  if (auto* themed = dynamic_cast<TThemedBitmap*>(graphic)) {
    const TRect at = CellPictureRect(placement, cellSize, pictureSize, offsetX, offsetY);
    if (!at.IsEmpty() && styleServices)
      styleServices->DrawElement(target->Handle(), themed->Details, at, nullptr, static_cast<Cardinal>(pixelsPerInch));
  } else if (copy && !copy->Empty()) {
    switch (placement.Mode) {
      case idAlignment:
      case idScaled:
      case idStretch: {
        const TRect at = CellPictureRect(placement, cellSize, pictureSize, offsetX, offsetY);
        if (at.IsEmpty()) break;
        if (!source) {
          target->StretchDraw(at, copy);
        } else if (placement.Mode == idAlignment) {
          source->Images->Draw(target, at.Left, at.Top, source->ImagesIndex, source->Enabled);
        } else {
          // The list image is put on the colour of the cell's middle, then stretched.
          TCanvas* own = source->Canvas();
          own->Brush()->SetColor(target->Pixels(cellSize.cx / 2, cellSize.cy / 2));
          own->FillRect(own->ClipRect());
          source->Images->Draw(own, 0, 0, source->ImagesIndex, source->Enabled);
          target->StretchDraw(at, source);
        }
        break;
      }
      // Tile modes cover the whole sheet; the origins come from the cell's rect on the canvas, so
      // grid tiling lines up across cells.
      default: {
        const Integer tileWidth = copy->Width();
        TileCellPicture(target, whole, TileOrigins(placement.Mode, r, tileWidth, rightToLeft), offsetX, offsetY, copy,
                        source);
        break;
      }
    }
  }
  canvas->CopyRect(CanvasOrientedRect(canvas, r), target, whole);
}

void DrawClippedImage(TCustomImageList* images, TCanvas* canvas, const TRect& clipRect, Integer imageLeft,
                      Integer imageTop, Integer index, bool drawDirect, bool copyBackground) {
  if (!images) return;
  const HDC dc = canvas->Handle();
  // The caller's clip comes back afterwards (none when it had none).
  HRGN saved = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn gives 1 only when the canvas has a clip; otherwise the region is dropped and the
  // restore selects no clip.
  if (GetClipRgn(dc, saved) != 1) {
    DeleteObject(saved);
    saved = 0;
  }
  auto restore = Finally([dc, saved] {
    SelectClipRgn(dc, saved);
    if (saved) DeleteObject(saved);
  });
  IntersectClipRect(dc, clipRect.Left, clipRect.Top, clipRect.Right, clipRect.Bottom);

  // Right to left either draws one pixel further right or composes on a sheet in clip-rect
  // coordinates copied back mirrored; an empty clip rect draws nothing on that last path.
  if (canvas->CanvasOrientation() != coRightToLeft) {
    images->Draw(canvas, imageLeft, imageTop, index);
  } else if (drawDirect) {
    images->Draw(canvas, imageLeft + 1, imageTop, index);
  } else if (!clipRect.IsEmpty()) {
    const TCellImageSheet sheet(clipRect.Width(), clipRect.Height(), canvas->Brush()->Color());
    StartCellImageSheet(sheet, canvas, clipRect, copyBackground);
    images->Draw(sheet.Canvas(), imageLeft - clipRect.Left, imageTop - clipRect.Top, index);
    canvas->CopyRect(CanvasOrientedRect(canvas, clipRect), sheet.Canvas(),
                     TRect(0, 0, clipRect.Width(), clipRect.Height()));
  }
}

// ---- Marker colours ----------------------------------------------------------------------------

TMarkerColorMap MarkerColorMap(TMarkerStyle style, bool transparent, bool systemMarker,
                               const TMarkerStyleColors* styleColors) {
  // Seven source colours that Looks and the last two entries of New pick by index; a system marker
  // uses olive for the first six and black for the font colour.
  TColor c[7];
  if (systemMarker) {
    for (Integer i = 0; i < 6; ++i) c[i] = clOlive;
    c[6] = clBlack;
  } else {
    c[0] = clWhite;
    c[1] = cl3DLight;
    c[2] = clBtnShadow;
    c[3] = cl3DDkShadow;
    c[4] = clBlack;
    c[5] = transparent ? clOlive : clWhite;
    c[6] = clBlack;
    if (style == msDefault || style == msSoft) c[1] = clOlive;
  }
  // Style colours replace the font colour, and for a non-system marker the gradient pair; a base
  // equal to either listed grey, or a black end, is lightened instead.
  if (styleColors) {
    c[6] = styleColors->Font;
    if (!systemMarker) {
      c[1] = styleColors->GradientBase;
      c[2] = styleColors->GradientEnd;
      if (c[1] == static_cast<TColor>(0x3E3E3E) || c[1] == static_cast<TColor>(0x303030)) {
        c[1] = static_cast<TColor>(0x707070);
      } else if (c[2] == clBlack) {
        c[2] = static_cast<TColor>(0x202020);
        c[1] = static_cast<TColor>(0x707070);
      }
    }
  }
  // Per look: what aqua, teal, blue and navy become (numbers of the colours above).
  static constexpr Byte Looks[][4] = {
      {0, 1, 2, 4},  // msDefault
      {0, 1, 2, 3},  // msSoft
      {1, 5, 5, 4},  // msRaisedDark
      {1, 5, 5, 3},  // msRaisedGray
      {1, 5, 5, 2},  // msRaisedMild
      {4, 5, 5, 1},  // msLoweredDark
      {3, 5, 5, 1},  // msLoweredGray
      {2, 5, 5, 1},  // msLoweredMild
      {4, 5, 5, 4},  // msFlat
      {3, 5, 5, 3},  // msGray
      {2, 5, 5, 2},  // msMild
  };
  const Integer look = std::clamp<Integer>(static_cast<Integer>(style) - msDefault, 0, msMild - msDefault);
  TMarkerColorMap map;
  // The six old colours map in order to the row's four picks, then c[5] and c[6]. Example:
  // msDefault, no system marker, not transparent: aqua to white, teal to olive, blue to button
  // shadow, navy to black, lime to white, black to black.
  map.Old = {clAqua, clTeal, clBlue, clNavy, clLime, clBlack};
  for (Byte n : Looks[look]) map.New.push_back(c[n]);
  map.New.push_back(c[5]);
  map.New.push_back(c[6]);
  return map;
}

void MapMarkerColors(TBitmap* bitmap, TMarkerStyle style, bool transparent, bool systemMarker, bool styleColors,
                     TCustomStyleServices* styleServices) {
  if (!bitmap || bitmap->Empty()) return;
  TMarkerStyleColors colors;
  // Style colours count only with both the flag and style services; an answer of clNone keeps the
  // colour the structure starts with.
  const bool styled = styleColors && styleServices;
  if (styled) {
    // A style without an answer keeps the classic colour.
    auto answered = [](TColor color, TColor fallback) { return color == clNone ? fallback : color; };
    colors.Font = answered(styleServices->GetStyleFontColor(sfGridItemFixedNormal), colors.Font);
    colors.GradientBase = answered(styleServices->GetStyleColor(scGenericGradientBase), colors.GradientBase);
    colors.GradientEnd = answered(styleServices->GetStyleColor(scGenericGradientEnd), colors.GradientEnd);
  }
  const TMarkerColorMap map = MarkerColorMap(style, transparent, systemMarker, styled ? &colors : nullptr);
  bitmap->SetHandle(CreateMappedBmp(bitmap->Handle(), map.Old, map.New));
}

}  // namespace VnDBGrids

// The cell image painter: picture rectangles per draw mode, tile edges, marker colour maps, and
// the pixels that DrawCellImage and DrawClippedImage leave on a canvas.
#include <gtest/gtest.h>

#include "grid/VnDBGrids.h"
#include "platform/gfx/ImageList.h"
#include "tests/support/Owned.h"
#include "tests/support/TestStyleService.h"

namespace {

using namespace vcl;
using namespace VnDBGrids;
using vcltest::Owned;

// What lies around the painted rectangles.
constexpr TColor CellImageSentinel = clFuchsia;

// The caller owns the returned bitmap, filled wholly with the colour.
TBitmap* SolidBitmap(Integer width, Integer height, TColor color) {
  TBitmap* b = TBitmap::Create();
  b->SetSize(width, height);
  b->Canvas()->Brush()->SetColor(color);
  b->Canvas()->FillRect(TRect(0, 0, width, height));
  return b;
}

// Every test draws on a 200 by 100 sheet filled with the sentinel, so any pixel the painter does
// not touch reads CellImageSentinel.
class GridCellImagesTest : public ::testing::Test {
 protected:
  GridCellImagesTest() : sheet(SolidBitmap(200, 100, CellImageSentinel)) {
    Canvas()->Brush()->SetColor(clYellow);  // the cell's background
  }
  TCanvas* Canvas() const { return sheet->Canvas(); }
  TColor At(Integer x, Integer y) const { return sheet->Canvas()->Pixels(x, y); }
  void Draw(const TRect& rect, TGraphic* graphic, TImageDraw mode, TAlignment alignment = taLeftJustify,
            TVAlignment vAlignment = tvTopJustify, Integer offsetX = 0, Integer offsetY = 0,
            bool copyBackground = false, TCustomStyleServices* services = nullptr) {
    // The flags besides copyBackground are always false, and the final argument is always 96.
    DrawCellImage(Canvas(), rect, graphic, alignment, false, vAlignment, mode, offsetX, offsetY, false, false,
                  copyBackground, services, 96);
  }

  Owned<TBitmap> sheet;
};

// In scaled mode a 16 by 16 picture in a 100 by 50 cell grows to 50 by 50 and is centred at x =
// (100 - 50) / 2 = 25. With offsets of 5 the cell shrinks to 90 by 40, the picture to 40 by 40,
// and x = 5 + 25 = 30. The 111-wide picture gets x = (100 - 111) / 2 = -5.
TEST(GridCellImageGeometry, PictureRectanglesPerDrawMode) {
  const struct {
    TImageDraw mode;
    TAlignment alignment;
    TVAlignment vAlignment;
    TSize cell, picture;
    Integer offsetX, offsetY;
    TRect expected;
  } cases[] = {
      {idScaled, taLeftJustify, tvTopJustify, {100, 50}, {16, 16}, 0, 0, TRect(25, 0, 75, 50)},
      {idScaled, taLeftJustify, tvTopJustify, {100, 50}, {16, 32}, 0, 0, TRect(37, 0, 62, 50)},
      {idScaled, taLeftJustify, tvTopJustify, {40, 50}, {32, 16}, 0, 0, TRect(0, 15, 40, 35)},
      {idScaled, taLeftJustify, tvTopJustify, {100, 50}, {16, 16}, 5, 5, TRect(30, 5, 70, 45)},
      {idScaled, taLeftJustify, tvTopJustify, {100, 50}, {0, 16}, 0, 0, TRect()},  // nothing to scale
      {idStretch, taLeftJustify, tvTopJustify, {100, 50}, {16, 16}, 0, 0, TRect(0, 0, 100, 50)},
      {idStretch, taCenter, tvCenter, {100, 50}, {16, 16}, 3, 2, TRect(3, 2, 97, 48)},
      {idAlignment, taRightJustify, tvTopJustify, {100, 50}, {16, 16}, 4, 0, TRect(80, 0, 96, 16)},
      {idOpposite, taRightJustify, tvTopJustify, {100, 50}, {16, 16}, 4, 0, TRect(4, 34, 20, 50)},
      {idOpposite, taCenter, tvCenter, {100, 50}, {16, 16}, 0, 0, TRect(42, 17, 58, 33)},
      {idAlignment, taCenter, tvTopJustify, {100, 50}, {111, 16}, 0, 0, TRect(-5, 0, 106, 16)},  // wider
      {idCenter, taLeftJustify, tvTopJustify, {100, 50}, {16, 16}, 0, 0, TRect(42, 17, 58, 33)},
      {idCenter, taRightJustify, tvBottomJustify, {100, 50}, {16, 16}, 2, 3, TRect(44, 20, 60, 36)},
      {idAlignment, taLeftJustify, tvBottomJustify, {100, 50}, {16, 16}, 0, 3, TRect(0, 31, 16, 47)},
  };
  for (const auto& c : cases) {
    const TCellImagePlacement placement = ReduceImageDraw(c.mode, c.alignment, c.vAlignment);
    // Each mode is first reduced to a placement, and the rectangle is computed from that placement
    // alone, in cell coordinates.
    EXPECT_EQ(CellPictureRect(placement, c.cell, c.picture, c.offsetX, c.offsetY), c.expected)
        << "mode " << c.mode << " alignment " << c.alignment << " picture " << c.picture.cx;
  }
}

// The cell starts at (23, 35) on the canvas. Tiles on the grid have edges at the canvas's
// multiples of 10, so the first tile in the cell lies at (-3, -5). Mirrored, the count starts from
// the right edge, 53, giving x = -7.
TEST(GridCellImageGeometry, TileEdgesJoinAcrossCellsRowsAndColumns) {
  const TRect cell(23, 35, 53, 55);  // on the canvas
  const TRect area(0, 0, 30, 20);    // the cell's own bitmap
  const TSize tile{10, 10};
  const struct {
    TImageDraw mode;
    bool rightToLeft;
    Integer offsetX, offsetY;
    Integer firstX, firstY;  // the first tile's corner in the cell
  } cases[] = {
      {idTileCell, false, 0, 0, 0, 0},
      {idTileCell, false, 4, 0, -6, 0},    // edges at 4, 14, 24 with a part before 4
      {idTileCell, false, -3, 13, -3, -7}, // negative and wide offsets
      {idTileGrid, false, 0, 0, -3, -5},   // edges on the canvas's multiples of 10
      {idTileCol, false, 0, 0, 0, -5},     // joins vertically only
      {idTileRow, false, 0, 0, -3, 0},     // joins horizontally only
      {idTileGrid, true, 0, 0, -7, -5},    // mirrored: measured from the cell's right edge
  };
  for (const auto& c : cases) {
    const TPoint origins = TileOrigins(c.mode, cell, tile.cx, c.rightToLeft);
    const std::vector<TPoint> tiles = TilePositions(area, origins, c.offsetX, c.offsetY, tile);
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.front(), TPoint(c.firstX, c.firstY)) << "mode " << c.mode << " offset " << c.offsetX;
    // The tiles cover the area and no tile lies wholly outside it.
    for (const TPoint& t : tiles) {
      EXPECT_GT(t.X + tile.cx, area.Left);
      EXPECT_LT(t.X, area.Right);
      EXPECT_GT(t.Y + tile.cy, area.Top);
      EXPECT_LT(t.Y, area.Bottom);
    }
    // This is the number of tiles needed from the first corner to the area's far edge, rounded up:
    // from -3 across 30 that is (33 + 9) / 10 = 4 columns.
    const Integer columns = (area.Right - c.firstX + tile.cx - 1) / tile.cx;
    const Integer rows = (area.Bottom - c.firstY + tile.cy - 1) / tile.cy;
    EXPECT_EQ(static_cast<Integer>(tiles.size()), columns * rows) << "mode " << c.mode;
  }
  // For a mirrored cell whose right edge, 50, is a multiple of the tile width, the expected offset
  // is 10, not 0.
  EXPECT_EQ(TileOffsetOf(TRect(23, 0, 50, 1), 10, true), 10);
  // A tile of zero width gives no positions at all.
  EXPECT_TRUE(TilePositions(area, TPoint(0, 0), 0, 0, TSize{0, 10}).empty());
}

TEST(GridCellImageColours, MarkerColourMapsPerLook) {
  const TColor olive = clOlive, white = clWhite, black = clBlack;
  const struct {
    TMarkerStyle style;
    bool transparent, systemMarker;
    std::vector<TColor> expected;  // what aqua, teal, blue, navy, lime and black become
  } cases[] = {
      {msDefault, true, false, {white, olive, clBtnShadow, black, olive, black}},
      {msSoft, false, false, {white, olive, clBtnShadow, cl3DDkShadow, white, black}},
      {msRaisedDark, true, false, {cl3DLight, olive, olive, black, olive, black}},
      {msRaisedMild, false, false, {cl3DLight, white, white, clBtnShadow, white, black}},
      {msLoweredGray, true, false, {cl3DDkShadow, olive, olive, cl3DLight, olive, black}},
      {msMild, true, false, {clBtnShadow, olive, olive, clBtnShadow, olive, black}},
      // A system marker keeps only the glyph: everything else is the mask colour.
      {msFlat, false, true, {olive, olive, olive, olive, olive, black}},
      {msDefault, true, true, {olive, olive, olive, olive, olive, black}},
  };
  for (const auto& c : cases) {
    const TMarkerColorMap map = MarkerColorMap(c.style, c.transparent, c.systemMarker, nullptr);
    // The colours to replace are the same six, in the same order, for every look.
    EXPECT_EQ(map.Old, (std::vector<TColor>{clAqua, clTeal, clBlue, clNavy, clLime, clBlack}));
    EXPECT_EQ(map.New, c.expected) << "style " << c.style;
  }

  // Style colours: the font colour draws the glyph; dark shading is lifted so that it shows.
  TMarkerStyleColors dark{static_cast<TColor>(0x00C0C0C0), static_cast<TColor>(0x3E3E3E), static_cast<TColor>(0x101010)};
  // The same style colours go through a raised mild map; entry 0 (aqua) is expected to come out
  // 0x707070 for both shading inputs below.
  TMarkerColorMap map = MarkerColorMap(msRaisedMild, true, false, &dark);
  EXPECT_EQ(map.New[0], static_cast<TColor>(0x707070));
  EXPECT_EQ(map.New[3], static_cast<TColor>(0x101010));
  EXPECT_EQ(map.New[5], static_cast<TColor>(0x00C0C0C0));
  TMarkerStyleColors blackEnd{clWhite, static_cast<TColor>(0x505050), clBlack};
  map = MarkerColorMap(msRaisedMild, true, false, &blackEnd);
  EXPECT_EQ(map.New[0], static_cast<TColor>(0x707070));
  EXPECT_EQ(map.New[3], static_cast<TColor>(0x202020));
  map = MarkerColorMap(msFlat, true, true, &dark);
  EXPECT_EQ(map.New, (std::vector<TColor>{olive, olive, olive, olive, olive, static_cast<TColor>(0x00C0C0C0)}));
}

TEST(GridCellImageColours, MappingRecoloursTheBitmapInPlace) {
  Owned<TBitmap> strip(SolidBitmap(4, 1, clAqua));
  strip->Canvas()->SetPixels(1, 0, clNavy);
  strip->Canvas()->SetPixels(2, 0, clLime);
  strip->Canvas()->SetPixels(3, 0, clBlack);
  // Each pixel is replaced through the flat, opaque, non-system map on the bitmap itself: aqua and
  // navy become black, lime becomes white, black stays black.
  MapMarkerColors(strip.get(), msFlat, false, false, false, nullptr);
  EXPECT_EQ(strip->Canvas()->Pixels(0, 0), clBlack);
  EXPECT_EQ(strip->Canvas()->Pixels(1, 0), clBlack);
  EXPECT_EQ(strip->Canvas()->Pixels(2, 0), clWhite);
  EXPECT_EQ(strip->Canvas()->Pixels(3, 0), clBlack);
}

TEST_F(GridCellImagesTest, ScaledAndAlignedPicturesLandWhereTheGeometrySays) {
  Owned<TBitmap> red(SolidBitmap(16, 16, clRed));
  Draw(TRect(10, 10, 110, 60), red.get(), idScaled);
  EXPECT_EQ(At(35, 10), clRed);      // 50 x 50 from x = 25 of the cell
  EXPECT_EQ(At(84, 59), clRed);
  EXPECT_EQ(At(34, 30), clYellow);   // the brush fills the rest of the cell
  EXPECT_EQ(At(85, 30), clYellow);
  EXPECT_EQ(At(9, 30), CellImageSentinel);
  EXPECT_EQ(At(110, 30), CellImageSentinel);

  // The cell is 120 to 160 by 10 to 30. With offsets 2 and 1 the picture's right edge is 158 and
  // its bottom is 29, so it covers x 142 to 157 and y 13 to 28.
  Draw(TRect(120, 10, 160, 30), red.get(), idAlignment, taRightJustify, tvBottomJustify, 2, 1);
  EXPECT_EQ(At(157, 28), clRed);
  EXPECT_EQ(At(158, 28), clYellow);
  EXPECT_EQ(At(157, 29), clYellow);
  EXPECT_EQ(At(141, 28), clYellow);
}

TEST_F(GridCellImagesTest, WithoutAPictureTheCellGetsTheBrushOrKeepsItsBackground) {
  // With no graphic the cell is filled with the canvas brush.
  Draw(TRect(0, 0, 20, 20), nullptr, idAlignment);
  EXPECT_EQ(At(5, 5), clYellow);
  Owned<TBitmap> empty(TBitmap::Create());
  // An empty bitmap with copyBackground set leaves the cell as it was on the sheet.
  Draw(TRect(30, 0, 50, 20), empty.get(), idScaled, taLeftJustify, tvTopJustify, 0, 0, true);
  EXPECT_EQ(At(35, 5), CellImageSentinel);
}

TEST_F(GridCellImagesTest, TilesOfNeighbouringCellsJoinOnTheGrid) {
  // A tile red on its left half, green on its right half.
  Owned<TBitmap> tile(SolidBitmap(10, 10, clRed));
  tile->Canvas()->Brush()->SetColor(clLime);
  tile->Canvas()->FillRect(TRect(5, 0, 10, 10));
  // Both cells use canvas-based tile edges, so the red and green halves repeat every 10 pixels
  // across the border at x = 53.
  Draw(TRect(23, 0, 53, 20), tile.get(), idTileGrid);
  Draw(TRect(53, 0, 83, 20), tile.get(), idTileGrid);
  for (Integer x = 23; x < 83; ++x) EXPECT_EQ(At(x, 7), x % 10 < 5 ? clRed : clLime) << "x " << x;
  EXPECT_EQ(At(22, 7), CellImageSentinel);

  // With an offset of 4 in its own cell, a tile starts at x = 104, so x 100 to 103 shows the green
  // right half of the tile before it.
  Draw(TRect(100, 0, 130, 20), tile.get(), idTileCell, taLeftJustify, tvTopJustify, 4);
  EXPECT_EQ(At(100, 3), clLime);  // the part of a tile before x = 4
  EXPECT_EQ(At(104, 3), clRed);
  EXPECT_EQ(At(109, 3), clLime);
  EXPECT_EQ(At(114, 3), clRed);
}

TEST_F(GridCellImagesTest, ListImagesComeFromTheListAndFallBackToTheirOwnPixels) {
  Owned<TCustomImageList> list(TCustomImageList::CreateSize(8, 8));
  Owned<TBitmap> green(SolidBitmap(8, 8, clLime));
  list->Add(green.get(), nullptr);
  Owned<TImagesBitmap> image(TImagesBitmap::Create());
  image->SetSize(8, 8);
  image->Canvas()->Brush()->SetColor(clBlue);
  image->Canvas()->FillRect(TRect(0, 0, 8, 8));
  // With a list and a valid index the list's image is drawn in place of the bitmap's own blue
  // pixels.
  image->Images = list.get();
  image->ImagesIndex = 0;
  Draw(TRect(0, 0, 20, 20), image.get(), idCenter);
  EXPECT_EQ(At(10, 10), clLime);
  EXPECT_EQ(At(5, 5), clYellow);

  image->ImagesIndex = 3;  // not in the list
  Draw(TRect(30, 0, 50, 20), image.get(), idCenter);
  EXPECT_EQ(At(40, 10), clBlue);

  image->ImagesIndex = 0;  // stretched: the list image is put into the bitmap first
  Draw(TRect(60, 0, 100, 40), image.get(), idStretch);
  EXPECT_EQ(At(61, 1), clLime);
  EXPECT_EQ(At(98, 38), clLime);
}

TEST_F(GridCellImagesTest, ThemedPicturesAreDrawnByTheStyleAtTheirPlaceAndNeverWhenEmpty) {
  TTestStyleScope style;
  Owned<TThemedBitmap> themed(TThemedBitmap::Create());
  themed->SetSize(16, 16);
  themed->Details = TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedNormal);
  // The themed picture is drawn by the style services, not from pixels; the rectangle passed to
  // DrawElement is the centred one in cell coordinates, (42, 17) for a 100 by 50 cell.
  Draw(TRect(10, 10, 110, 60), themed.get(), idCenter, taLeftJustify, tvTopJustify, 0, 0, false, style.Services());
  auto calls = style->CallsOf("DrawElement");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Rect, TRect(42, 17, 58, 33));
  EXPECT_EQ(calls[0].Details, themed->Details);

  // A themed picture without size has nothing to scale: no drawing, no division by zero.
  style->ClearCalls();
  Owned<TThemedBitmap> empty(TThemedBitmap::Create());
  empty->Details = themed->Details;
  Draw(TRect(10, 10, 110, 60), empty.get(), idScaled, taLeftJustify, tvTopJustify, 0, 0, false, style.Services());
  EXPECT_TRUE(style->CallsOf("DrawElement").empty());
  EXPECT_EQ(At(50, 30), clYellow);
}

TEST_F(GridCellImagesTest, AMirroredCanvasGetsTheCellMirrored) {
  Owned<TBitmap> half(SolidBitmap(10, 10, clRed));
  half->Canvas()->Brush()->SetColor(clLime);
  half->Canvas()->FillRect(TRect(5, 0, 10, 10));
  // The layout is set only around the draw, so the pixels are read back on a normal canvas.
  SetLayout(Canvas()->Handle(), LAYOUT_RTL);
  Draw(TRect(0, 0, 10, 10), half.get(), idAlignment);
  SetLayout(Canvas()->Handle(), 0);
  // Composed left to right, then copied mirrored onto a mirrored canvas: the picture keeps its
  // look on the screen, red on the left of the device cell.
  const Integer right = sheet->Width() - 1;
  // On the normal canvas the drawing is read back at the sheet's right edge, where the mirrored
  // device cell lies.
  EXPECT_EQ(At(right - 9, 5), clRed);
  EXPECT_EQ(At(right, 5), clLime);
}

class GridClippedImageTest : public GridCellImagesTest {
 protected:
  // The list holds one red 16 by 16 image, at index 0.
  GridClippedImageTest() : list(TCustomImageList::CreateSize(16, 16)) {
    Owned<TBitmap> red(SolidBitmap(16, 16, clRed));
    list->Add(red.get(), nullptr);
  }
  Owned<TCustomImageList> list;
};

TEST_F(GridClippedImageTest, TheImageIsClippedAndTheCallersClipComesBack) {
  const HDC dc = Canvas()->Handle();
  // The image placed at (5, 5) would reach x 21, but it is cut off at the rectangle's edges, 10
  // and 20.
  DrawClippedImage(list.get(), Canvas(), TRect(10, 10, 20, 20), 5, 5, 0, false, false);
  EXPECT_EQ(At(12, 12), clRed);
  EXPECT_EQ(At(8, 8), CellImageSentinel);
  EXPECT_EQ(At(20, 15), CellImageSentinel);
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn returns 0 when the device context has no clip region.
  EXPECT_EQ(GetClipRgn(dc, probe), 0) << "a canvas without a clip has none afterwards";

  // The caller clips to the left half: the image stays within it, and the clip stays too.
  IntersectClipRect(dc, 0, 0, 40, 100);
  // The image's rectangle runs to 60, but the caller's clip at 40 still holds, so x = 42 stays
  // sentinel.
  DrawClippedImage(list.get(), Canvas(), TRect(30, 30, 60, 60), 30, 30, 0, false, false);
  ASSERT_EQ(GetClipRgn(dc, probe), 1);
  TRect box;
  GetRgnBox(probe, box);
  EXPECT_EQ(box, TRect(0, 0, 40, 100));
  DeleteObject(probe);
  // The clip is removed so the sheet is left without one.
  SelectClipRgn(dc, 0);
  EXPECT_EQ(At(35, 35), clRed);
  EXPECT_EQ(At(42, 35), CellImageSentinel);
}

}  // namespace

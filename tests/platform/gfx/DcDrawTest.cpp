/*
 * Checks the GDI-style drawing layer built on cairo surfaces. Most tests draw into a gfxtest
 * TMemoryDC, whose untouched pixels read White here, and compare single pixels or the bounds of
 * non-white ink with the expected results. The groups cover fills, lines, rectangles, focus
 * rectangles, clipping with SaveDC and RestoreDC, right-to-left layout, target DCs on a window
 * surface with a visible region or pending pixels, gradients, raster operations, bitmaps and
 * blits. The remaining groups cover handle validation with its debug-only reporting, regions, PNG
 * saving, and the reuse of buffer bitmaps and their memory.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/gfx/BufferDC.h"
#include "platform/gfx/DeviceContextImpl.h"
#include "platform/gfx/PendingFill.h"
#include "tests/platform/gfx/DcTestSupport.h"
#include "tests/support/RefusedHandles.h"

using namespace vcl;
using namespace gfxtest;

namespace {

// The caller owns the returned brush and deletes it after use.
HBRUSH SolidBrush(TColorRef c) { return CreateSolidBrush(c); }

// The process's resident memory (KiB).
long long ResidentKiB() {
  // Reads the Linux status file. Returns -1 when the file or the VmRSS line is missing.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
  return -1;
}

// A double-buffered window takes a frame-sized buffer at every paint, of a new size at each
// resize: the pixels of the buffers gone go back to the system rather than staying held by the
// process (one buffer's worth may be kept for the next paint of its size).
TEST(DcBuffer, FrameSizedBuffersGoneLeaveNoMemoryHeld) {
  { TMemoryDC warm(1920, 1080, 32); }
  const long long before = ResidentKiB();
  for (Integer i = 0; i < 24; ++i) {
    // Each buffer is 8 pixels narrower than the last, so no two share a size and none can take
    // over the one before. At 32 bits, 1920 × 1080 is about 7.9 MiB. Reading a pixel near the far
    // corner checks that the fill reached the end of the buffer.
    TMemoryDC dc(1920 - i * 8, 1080, 32, 0x336699);
    ASSERT_EQ(dc.Pixel(1900 - i * 8, 1070), 0x336699u);
  }
  // Holding all 24 buffers would add about 190 MiB, so the 24 MiB limit allows the kept buffer
  // plus some slack.
  EXPECT_LT(ResidentKiB() - before, 24 * 1024) << "of 24 buffers of about 8 MiB each";
}

TEST(DcFill, RightAndBottomEdgesAreExclusive) {
  TMemoryDC m(20, 20);
  HBRUSH b = SolidBrush(Red);
  FillRect(m.Dc, Rect(5, 6, 10, 12), b);
  DeleteObject(b);
  EXPECT_EQ(m.InkBounds(White), Rect(5, 6, 10, 12));
  // (9, 11) is the last pixel filled, and column 10 and row 12 stay untouched.
  EXPECT_EQ(m.Pixel(9, 11), Red);
  EXPECT_EQ(m.Pixel(10, 11), White);
  EXPECT_EQ(m.Pixel(9, 12), White);
}

TEST(DcFill, SystemColourIndexAsBrush) {
  TMemoryDC m(4, 4);
  // A system colour index plus one, passed as the brush, fills with that system colour.
  FillRect(m.Dc, Rect(0, 0, 4, 4), static_cast<HBRUSH>(COLOR_BTNFACE + 1));
  EXPECT_EQ(m.Pixel(2, 2), GetSysColor(COLOR_BTNFACE));
}

TEST(DcFill, FrameRectDrawsOnePixelInside) {
  TMemoryDC m(20, 20);
  HBRUSH b = SolidBrush(Blue);
  FrameRect(m.Dc, Rect(2, 2, 8, 6), b);
  DeleteObject(b);
  EXPECT_EQ(m.InkBounds(White), Rect(2, 2, 8, 6));
  EXPECT_EQ(m.Pixel(7, 5), Blue);
  EXPECT_EQ(m.Pixel(3, 3), White);
  // The frame is one pixel wide inside a 6 × 4 rectangle. The top and bottom rows give 6 pixels
  // each and the two sides give 2 rows each: 2 × 6 + 2 × 2 = 16.
  EXPECT_EQ(m.CountOther(Rect(0, 0, 20, 20), White), 2 * 6 + 2 * 2);
}

struct TLineCase {
  TPoint From, To;
  TRect Ink;  // pixels drawn: everything from From up to To, To itself excluded
};
class DcLine : public ::testing::TestWithParam<TLineCase> {};
// For each direction, the start pixel is drawn in the default black pen, the end pixel is not, and
// the current position moves to the end.
TEST_P(DcLine, EndPointIsNotDrawn) {
  const TLineCase& c = GetParam();
  TMemoryDC m(20, 20);
  MoveToEx(m.Dc, c.From.X, c.From.Y);
  LineTo(m.Dc, c.To.X, c.To.Y);
  EXPECT_EQ(m.InkBounds(White), c.Ink);
  EXPECT_EQ(m.Pixel(c.To.X, c.To.Y), White);
  EXPECT_EQ(m.Pixel(c.From.X, c.From.Y), Black);
  TPoint pos;
  GetCurrentPositionEx(m.Dc, pos);
  EXPECT_EQ(pos, c.To);
}
// Going left from 10 to 2 draws x from 10 down to 3, so the ink is (3, 5, 11, 6). The diagonal
// draws the five pixels from (1, 1) to (5, 5).
INSTANTIATE_TEST_SUITE_P(Directions, DcLine,
                         ::testing::Values(TLineCase{{2, 5}, {10, 5}, Rect(2, 5, 10, 6)},
                                           TLineCase{{10, 5}, {2, 5}, Rect(3, 5, 11, 6)},
                                           TLineCase{{4, 1}, {4, 9}, Rect(4, 1, 5, 9)},
                                           TLineCase{{4, 9}, {4, 1}, Rect(4, 2, 5, 10)},
                                           TLineCase{{1, 1}, {6, 6}, Rect(1, 1, 6, 6)}));

TEST(DcLine, DottedPenLeavesGaps) {
  TMemoryDC m(40, 3);
  HPEN pen = CreatePen(PS_DOT, 1, Black);
  HGDIOBJ old = SelectObject(m.Dc, pen);
  // With a transparent background the gaps between dots are not painted and stay white.
  SetBkMode(m.Dc, TRANSPARENT);
  MoveToEx(m.Dc, 0, 1);
  LineTo(m.Dc, 12, 1);
  SelectObject(m.Dc, old);
  DeleteObject(pen);
  // Three on, three off.
  for (Integer x = 0; x < 12; ++x) EXPECT_EQ(m.Pixel(x, 1), (x / 3) % 2 == 0 ? Black : White) << x;
}

// Against white, an XOR pen turns 0x123456 into 0xEDCBA9 on the first pass, and the second pass
// restores the original.
TEST(DcLine, XorPenTwiceRestores) {
  TMemoryDC m(10, 3, 24, 0x123456);
  SetROP2(m.Dc, R2_XORPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, 0xFFFFFF);
  SelectObject(m.Dc, pen);
  for (int pass = 0; pass < 2; ++pass) {
    MoveToEx(m.Dc, 0, 1);
    LineTo(m.Dc, 10, 1);
    if (pass == 0) {
      EXPECT_EQ(m.Pixel(4, 1), 0x123456u ^ 0xFFFFFFu);
    }
  }
  // The stock pen is selected before the created pen is deleted.
  SelectObject(m.Dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  EXPECT_EQ(m.Pixel(4, 1), 0x123456u);
}

TEST(DcRectangle, PenOutlineAndBrushInside) {
  TMemoryDC m(20, 20);
  HBRUSH b = SolidBrush(Red);
  SelectObject(m.Dc, b);
  // The pen outline covers the outer pixels up to (8, 9), one inside the right and bottom edges,
  // and the brush fills the inside.
  Rectangle(m.Dc, 2, 3, 9, 10);
  SelectObject(m.Dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(b);
  EXPECT_EQ(m.InkBounds(White), Rect(2, 3, 9, 10));
  EXPECT_EQ(m.Pixel(2, 3), Black);
  EXPECT_EQ(m.Pixel(8, 9), Black);
  EXPECT_EQ(m.Pixel(3, 4), Red);
  EXPECT_EQ(m.Pixel(7, 8), Red);
}

TEST(DcRectangle, WithoutPenFillsOnePixelLess) {
  TMemoryDC m(20, 20);
  SelectObject(m.Dc, GetStockObject(NULL_PEN));
  SelectObject(m.Dc, GetStockObject(BLACK_BRUSH));
  Rectangle(m.Dc, 2, 3, 9, 10);
  // Without a pen, the fill stops one pixel short of the right and bottom edges, at (8, 9).
  EXPECT_EQ(m.InkBounds(White), Rect(2, 3, 8, 9));
}

// The focus frame changes only its border, so the inside (4, 5, 19, 14) stays untouched. Drawing
// it again restores every pixel.
TEST(DcFocusRect, SecondCallRestores) {
  TMemoryDC m(30, 20, 24, 0x336699);
  DrawFocusRect(m.Dc, Rect(3, 4, 20, 15));
  EXPECT_GT(m.CountOther(Rect(0, 0, 30, 20), 0x336699), 10);
  EXPECT_EQ(m.CountOther(Rect(4, 5, 19, 14), 0x336699), 0);  // only the frame
  DrawFocusRect(m.Dc, Rect(3, 4, 20, 15));
  EXPECT_EQ(m.CountOther(Rect(0, 0, 30, 20), 0x336699), 0);
}

// ---- Clipping and SaveDC ---------------------------------------------------------------------------

struct TClipCase {
  const char* Name;
  // Sets up the clip on a fresh DC before the test fills the whole bitmap in black.
  void (*Setup)(HDC dc);
  TRect Ink;  // what a fill of the whole bitmap reaches
};
class DcClip : public ::testing::TestWithParam<TClipCase> {};
TEST_P(DcClip, FillReachesOnlyTheClip) {
  TMemoryDC m(30, 30);
  GetParam().Setup(m.Dc);
  FillRect(m.Dc, Rect(0, 0, 30, 30), GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(m.InkBounds(White), GetParam().Ink);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, DcClip,
    ::testing::Values(
        TClipCase{"intersect", [](HDC dc) { IntersectClipRect(dc, 5, 6, 12, 14); }, Rect(5, 6, 12, 14)},
        TClipCase{"intersect twice",
                  [](HDC dc) {
                    IntersectClipRect(dc, 5, 6, 12, 14);
                    // Each call narrows the clip further. (5, 6, 12, 14) intersected with (8, 0,
                    // 30, 10) gives (8, 6, 12, 10).
                    IntersectClipRect(dc, 8, 0, 30, 10);
                  },
                  Rect(8, 6, 12, 10)},
        TClipCase{"exclude the right part",
                  [](HDC dc) { ExcludeClipRect(dc, 10, 0, 30, 30); }, Rect(0, 0, 10, 30)},
        TClipCase{"select none removes the clip",
                  [](HDC dc) {
                    IntersectClipRect(dc, 5, 6, 12, 14);
                    // Selecting no region removes the clip altogether.
                    SelectClipRgn(dc, 0);
                  },
                  Rect(0, 0, 30, 30)},
        TClipCase{"restore brings the saved clip back",
                  [](HDC dc) {
                    IntersectClipRect(dc, 2, 2, 20, 20);
                    const Integer saved = SaveDC(dc);
                    IntersectClipRect(dc, 4, 4, 6, 6);
                    // Restoring to the returned level brings back the clip as it was when saved,
                    // undoing the later intersection.
                    RestoreDC(dc, saved);
                  },
                  Rect(2, 2, 20, 20)},
        TClipCase{"restore relative", [](HDC dc) {
                    SaveDC(dc);
                    IntersectClipRect(dc, 4, 4, 6, 6);
                    // -1 restores the most recent save, which had no clip.
                    RestoreDC(dc, -1);
                  },
                  Rect(0, 0, 30, 30)},
        TClipCase{"clip follows the origin at the time it is set", [](HDC dc) {
                    // The clip rectangle is given in logical coordinates and converted with the
                    // origin in force at that moment. (0, 0, 5, 5) at origin 10 becomes device
                    // (10, 0, 15, 5), and resetting the origin afterwards does not move it.
                    SetViewportOrgEx(dc, 10, 0);
                    IntersectClipRect(dc, 0, 0, 5, 5);
                    SetViewportOrgEx(dc, 0, 0);
                  },
                  Rect(10, 0, 15, 5)}),
    [](const auto& p) {
      std::string n = p.param.Name;
      for (char& c : n) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// The save holds the text colour, origin, background mode and selected pen. Restoring brings all
// of them back.
TEST(DcSave, RestoreBringsObjectsColoursAndOrigin) {
  TMemoryDC m(10, 10);
  SetTextColor(m.Dc, Red);
  const Integer level = SaveDC(m.Dc);
  SetTextColor(m.Dc, Blue);
  SetViewportOrgEx(m.Dc, 3, 4);
  SetBkMode(m.Dc, TRANSPARENT);
  SelectObject(m.Dc, GetStockObject(NULL_PEN));
  EXPECT_TRUE(RestoreDC(m.Dc, level));
  EXPECT_EQ(GetTextColor(m.Dc), Red);
  EXPECT_EQ(GetBkMode(m.Dc), OPAQUE);
  TPoint org;
  GetViewportOrgEx(m.Dc, org);
  EXPECT_EQ(org, TPoint(0, 0));
  EXPECT_EQ(GetCurrentObject(m.Dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  // Restoring to a level uses it up, so a second restore to the same level fails.
  EXPECT_FALSE(RestoreDC(m.Dc, level));  // already used up
}

TEST(DcClip, ClipBoxOfAFreshBitmapIsTheBitmap) {
  TMemoryDC m(17, 9);
  TRect box;
  EXPECT_EQ(GetClipBox(m.Dc, box), SIMPLEREGION);
  EXPECT_EQ(box, Rect(0, 0, 17, 9));
  SetViewportOrgEx(m.Dc, 5, 0);
  GetClipBox(m.Dc, box);
  // The clip box is reported in logical coordinates, so an origin of 5 shifts the box by -5.
  EXPECT_EQ(box, Rect(-5, 0, 12, 9));
}

// ---- Origins, targets and mirroring ------------------------------------------------------------------

TEST(DcMirror, RightToLeftLayoutMapsXToWidthMinusX) {
  TMemoryDC m(40, 10);
  // In right-to-left layout, logical x maps to device width − 1 − x. A fill from 0 to 10 lands on
  // 30 to 40, and pixel 0 lands on 39, yet GetPixel reads back through the same logical
  // coordinates.
  SetLayout(m.Dc, LAYOUT_RTL);
  FillRect(m.Dc, Rect(0, 0, 10, 10), GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(m.InkBounds(White), Rect(30, 0, 40, 10));
  SetPixel(m.Dc, 0, 5, Red);
  EXPECT_EQ(m.Pixel(39, 5), Red);
  EXPECT_EQ(GetPixel(m.Dc, 0, 5), Red);
  MoveToEx(m.Dc, 12, 2);
  LineTo(m.Dc, 15, 2);
  // The line draws logical 12, 13 and 14, which land on device 27, 26 and 25. Its excluded end,
  // 15, maps to 24, which stays white.
  EXPECT_EQ(m.Pixel(27, 2), Black);
  EXPECT_EQ(m.Pixel(25, 2), Black);
  EXPECT_EQ(m.Pixel(24, 2), White);
  TRect box;
  GetClipBox(m.Dc, box);
  EXPECT_EQ(box, Rect(0, 0, 40, 10));
}

TEST(DcTarget, DrawsIntoTheAreaWithItsOriginAndVisibleRegion) {
  cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 60);
  // The bitmap wraps the same surface, so wdc reads the pixels that the child DC draws.
  HBITMAP whole = CreateBitmapFromSurface(window);
  HDC wdc = CreateCompatibleDC(0);
  SelectObject(wdc, whole);
  FillRect(wdc, Rect(0, 0, 100, 60), GetStockObject(WHITE_BRUSH));
  TRegion visible(Rect(20, 10, 60, 40));
  visible.Subtract(Rect(20, 10, 30, 20));  // covered by a sibling
  // The child DC's origin is the area's top-left corner (20, 10). Drawing is limited to the area
  // intersected with the visible region, which is why (59, 39) is black and (60, 39) is not.
  HDC child = CreateTargetDC(TDcTarget{window, Rect(20, 10, 80, 50), &visible});
  ASSERT_NE(child, 0u);
  FillRect(child, Rect(0, 0, 60, 40), GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(GetPixel(wdc, 20, 10), White);  // the sibling's part
  EXPECT_EQ(GetPixel(wdc, 30, 10), Black);
  EXPECT_EQ(GetPixel(wdc, 59, 39), Black);
  EXPECT_EQ(GetPixel(wdc, 60, 39), White);  // outside the visible region
  EXPECT_EQ(GetPixel(wdc, 19, 25), White);
  // A viewport origin adds to the area origin: logical (0, 0) lands on (25, 15), inside the
  // sibling's part, and (10, 0) lands on (35, 15).
  SetViewportOrgEx(child, 5, 5);
  SetPixel(child, 0, 0, Red);
  EXPECT_EQ(GetPixel(wdc, 25, 15), White);  // (25, 15) is covered, nothing drawn
  SetPixel(child, 10, 0, Red);
  EXPECT_EQ(GetPixel(wdc, 35, 15), Red);
  DeleteDC(child);
  DeleteDC(wdc);
  DeleteObject(whole);
  cairo_surface_destroy(window);
}

// A frame drawn around a window's client area through a DC that leaves the client out, asking
// about its clip on the way, sets no pixel of the client: a window surface's pixels wait for
// the paint that covers them (the client's marks below stand for that paint).
TEST(DcTarget, AFrameAroundTheClientLeavesTheClientToItsPaint) {
  cairo_surface_t* window = CreatePendingSurface(CAIRO_FORMAT_RGB24, 40, 30, gdi::PixelOf(White));
  ASSERT_NE(window, nullptr);
  const TRect client(5, 5, 35, 25);
  // Writing pixels directly needs a flush before and cairo_surface_mark_dirty after.
  cairo_surface_flush(window);
  for (Integer y = client.Top; y < client.Bottom; ++y)
    std::fill(gdi::PixelRow(window, y) + client.Left, gdi::PixelRow(window, y) + client.Right, gdi::PixelOf(Red));
  cairo_surface_mark_dirty(window);
  HDC dc = CreateTargetDC(TDcTarget{window, Rect(0, 0, 40, 30), nullptr});
  ASSERT_NE(dc, 0u);
  // Excluding the client leaves a frame with a hole, which is a complex region. Its bounding box
  // is still the whole surface, but points and rectangles in the hole are not visible.
  EXPECT_EQ(ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom), COMPLEXREGION);
  TRect box;
  EXPECT_EQ(GetClipBox(dc, box), COMPLEXREGION);
  EXPECT_EQ(box, Rect(0, 0, 40, 30));
  EXPECT_FALSE(RectVisible(dc, Rect(10, 10, 20, 20)));
  EXPECT_FALSE(PtVisible(dc, 10, 10));
  EXPECT_TRUE(PtVisible(dc, 1, 1));
  FrameRect(dc, Rect(0, 0, 40, 30), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetPixel(dc, 0, 0), Black);
  EXPECT_EQ(GetPixel(dc, 2, 2), White);  // in the clip: set before the DC drew
  DeleteDC(dc);
  cairo_surface_flush(window);
  // After the DC is deleted, the client's red marks are still there, so the DC did not write
  // anything over them.
  EXPECT_EQ(gdi::ColorOfPixel(gdi::PixelRow(window, 10)[10]), Red) << "the client's pixels were set over";
  EXPECT_TRUE(HasPending(window));
  // Claiming the client clears the last pending part.
  ClaimPending(window, client);
  EXPECT_FALSE(HasPending(window)) << "only the client was left";
  cairo_surface_destroy(window);
}

// ---- Gradients -------------------------------------------------------------------------------------------

struct TGradientCase {
  UINT Mode;
  TPoint Last;  // the pixel that must have the end colour
  TPoint Middle;
};
class DcGradient : public ::testing::TestWithParam<TGradientCase> {};
// The vertex rectangle ends at 50 and 30, so the last pixel that is painted, 49 or 29, must carry
// the end colour. The midpoint mixes both ends.
TEST_P(DcGradient, BothEndsHaveTheirVertexColours) {
  TMemoryDC m(50, 30);
  TRIVERTEX v[2];
  v[0].x = 0;
  v[0].y = 0;
  v[0].Red = 0xFF00;
  v[1].x = 50;
  v[1].y = 30;
  v[1].Blue = 0xFF00;
  GRADIENT_RECT r;
  ASSERT_TRUE(GradientFill(m.Dc, v, 2, &r, 1, GetParam().Mode));
  EXPECT_EQ(m.Pixel(0, 0), Red);
  EXPECT_EQ(m.Pixel(GetParam().Last.X, GetParam().Last.Y), Blue);
  const TColorRef mid = m.Pixel(GetParam().Middle.X, GetParam().Middle.Y);
  EXPECT_GT(GetRValue(mid), 90);
  EXPECT_GT(GetBValue(mid), 90);
}
// Horizontal mode checks the end colour at x = 49, vertical mode at y = 29.
INSTANTIATE_TEST_SUITE_P(Modes, DcGradient,
                         ::testing::Values(TGradientCase{GRADIENT_FILL_RECT_H, {49, 0}, {25, 3}},
                                           TGradientCase{GRADIENT_FILL_RECT_V, {0, 29}, {3, 15}}));

// Every pixel has the colour of its logical place along the gradient, whichever way it runs,
// its vertices given end first, on a mirrored DC, with an origin and a clip.
TEST(DcGradient, EveryPixelHasTheColourOfItsPlace) {
  struct TCase {
    UINT Mode;
    bool Reversed;  // the end vertex given first
    bool Mirrored;
  };
  // 40 pixels wide and 25 tall, which is the span along x or y.
  const TRect area(3, 2, 43, 27);  // logical
  for (const TCase c : {TCase{GRADIENT_FILL_RECT_H, false, false}, TCase{GRADIENT_FILL_RECT_H, true, true},
                        TCase{GRADIENT_FILL_RECT_H, false, true}, TCase{GRADIENT_FILL_RECT_V, false, false},
                        TCase{GRADIENT_FILL_RECT_V, true, false}, TCase{GRADIENT_FILL_RECT_V, false, true}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " reversed " << c.Reversed << " mirrored " << c.Mirrored);
    TMemoryDC m(50, 32);
    if (c.Mirrored) SetLayout(m.Dc, LAYOUT_RTL);
    // The origin is set before the clip, so the clip converts at this origin.
    SetViewportOrgEx(m.Dc, 2, 1);
    IntersectClipRect(m.Dc, 0, 0, 30, 20);  // logical, before the origin moves the rectangle
    TRIVERTEX v[2] = {};
    v[0].x = c.Reversed ? area.Right : area.Left;
    v[0].y = c.Reversed ? area.Bottom : area.Top;
    v[0].Red = 0xF000;
    v[0].Green = 0x1200;
    v[1].x = c.Reversed ? area.Left : area.Right;
    v[1].y = c.Reversed ? area.Top : area.Bottom;
    v[1].Green = 0xE400;
    v[1].Blue = 0x7F00;
    GRADIENT_RECT r;
    ASSERT_TRUE(GradientFill(m.Dc, v, 2, &r, 1, c.Mode));
    const bool horizontal = c.Mode == GRADIENT_FILL_RECT_H;
    const Int64 span = horizontal ? area.Width() : area.Height();
    // Interpolates a 16-bit channel linearly over span − 1 steps and keeps the high byte. For
    // example, red 0xF000 going to 0 across 40 pixels gives, at i = 13, 0xF000 × 26 / 39 = 0xA000,
    // which is 0xA0.
    auto channel = [&](COLOR16 from, COLOR16 to, Int64 i) {
      return static_cast<Integer>(((Int64{from} * (span - 1 - i) + Int64{to} * i) / (span - 1)) >> 8);
    };
    Integer checked = 0;
    for (Integer y = area.Top; y < area.Bottom; ++y)
      for (Integer x = area.Left; x < area.Right; ++x) {
        // Only pixels inside the clip are compared. There are 27 × 18 = 486 of them (logical x 3
        // to 29, y 2 to 19), which is why more than 400 are expected.
        if (!PtVisible(m.Dc, x, y)) continue;
        // From the vertex at the rectangle's start (left or top) to the other.
        const Int64 i = horizontal ? x - area.Left : y - area.Top;
        // The start vertex is whichever one lies at the rectangle's left or top, which is v[1]
        // when the vertices were given reversed.
        const TRIVERTEX& start = v[c.Reversed ? 1 : 0];
        const TRIVERTEX& end = v[c.Reversed ? 0 : 1];
        const TColorRef want = RGB(channel(start.Red, end.Red, i), channel(start.Green, end.Green, i),
                                   channel(start.Blue, end.Blue, i));
        ASSERT_EQ(GetPixel(m.Dc, x, y), want) << x << "," << y;
        ++checked;
      }
    EXPECT_GT(checked, 400);
    SelectClipRgn(m.Dc, 0);
    // (35, 22) lies inside the area but was outside the clip, so it stays white after the clip is
    // removed.
    EXPECT_EQ(GetPixel(m.Dc, 35, 22), White) << "outside the clip";
  }
}

TEST(DcGradient, SwitchedOffDrawsNothing) {
  TMemoryDC m(10, 10);
  TRIVERTEX v[2];
  v[1].x = 10;
  v[1].y = 10;
  GRADIENT_RECT r;
  // The switch affects every later GradientFill in the process, so it is turned back on before the
  // checks go on. While it is off, nothing is drawn and the call fails.
  SetGradientFillAvailable(false);
  EXPECT_FALSE(GradientFill(m.Dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H));
  SetGradientFillAvailable(true);
  EXPECT_EQ(m.CountOther(Rect(0, 0, 10, 10), White), 0);
  EXPECT_TRUE(GradientFill(m.Dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(m.Pixel(5, 5), Black);
  // A rectangle that refers to vertex 1 fails when only one vertex is passed.
  EXPECT_FALSE(GradientFill(m.Dc, v, 1, &r, 1, GRADIENT_FILL_RECT_H));  // vertex 1 missing
}

TEST(DcGradient, MirroredDcRunsFromTheRight) {
  TMemoryDC m(20, 4);
  SetLayout(m.Dc, LAYOUT_RTL);
  TRIVERTEX v[2];
  v[0].Red = 0xFF00;
  v[1].x = 20;
  v[1].y = 4;
  v[1].Blue = 0xFF00;
  GRADIENT_RECT r;
  GradientFill(m.Dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H);
  // Mirrored, the start vertex at logical left lands on the device's right edge.
  EXPECT_EQ(m.Pixel(19, 0), Red);
  EXPECT_EQ(m.Pixel(0, 0), Blue);
}

// ---- Blits ---------------------------------------------------------------------------------------------------

struct TRopCase {
  const char* Name;
  DWORD Rop;
  TColorRef Source, Dest, Brush, Expected;
};
class DcBlitRop : public ::testing::TestWithParam<TRopCase> {};
// The 2 × 2 blit at (1, 1) must leave the pixels around it untouched.
TEST_P(DcBlitRop, CombinesSourceDestinationAndBrush) {
  const TRopCase& c = GetParam();
  TMemoryDC src(4, 4, 24, c.Source), dst(4, 4, 24, c.Dest);
  HBRUSH b = CreateSolidBrush(c.Brush);
  HGDIOBJ old = SelectObject(dst.Dc, b);
  ASSERT_TRUE(BitBlt(dst.Dc, 1, 1, 2, 2, src.Dc, 0, 0, c.Rop));
  SelectObject(dst.Dc, old);
  DeleteObject(b);
  EXPECT_EQ(dst.Pixel(1, 1), c.Expected);
  EXPECT_EQ(dst.Pixel(2, 2), c.Expected);
  EXPECT_EQ(dst.Pixel(0, 0), c.Dest);
  EXPECT_EQ(dst.Pixel(3, 3), c.Dest);
}
// Worked examples of the expected values: SRCAND 0x0F0FF0 & 0x3C3C3C = 0x0C0C30, SRCPAINT 0x0F0F00
// | 0x300030 = 0x3F0F30, SRCINVERT 0xFF00FF ^ 0x0F0F0F = 0xF00FF0.
INSTANTIATE_TEST_SUITE_P(
    Rops, DcBlitRop,
    ::testing::Values(TRopCase{"SRCCOPY", SRCCOPY, 0x123456, 0xABCDEF, 0, 0x123456},
                      TRopCase{"SRCAND", SRCAND, 0x0F0FF0, 0x3C3C3C, 0, 0x0C0C30},
                      TRopCase{"SRCPAINT", SRCPAINT, 0x0F0F00, 0x300030, 0, 0x3F0F30},
                      TRopCase{"SRCINVERT", SRCINVERT, 0xFF00FF, 0x0F0F0F, 0, 0xF00FF0},
                      TRopCase{"NOTSRCCOPY", NOTSRCCOPY, 0x00FF00, 0, 0, 0xFF00FF},
                      TRopCase{"PATCOPY", PATCOPY, 0, 0xFFFFFF, 0x00AA00, 0x00AA00},
                      TRopCase{"PATINVERT", PATINVERT, 0, 0x0000FF, 0x0000FF, 0},
                      TRopCase{"DSTINVERT", DSTINVERT, 0, 0x00FF00, 0, 0xFF00FF},
                      TRopCase{"BLACKNESS", BLACKNESS, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0},
                      TRopCase{"WHITENESS", WHITENESS, 0, 0, 0, 0xFFFFFF},
                      TRopCase{"BrushWhereSourceWhite", 0x00E20746, 0xFFFFFF, 0x111111, 0x00AA00, 0x00AA00},
                      TRopCase{"DestWhereSourceBlack", 0x00E20746, 0x000000, 0x111111, 0x00AA00, 0x111111}),
    [](const auto& p) { return std::string(p.param.Name); });

// Every pixel of a new bitmap, padding columns aside: black, opaque unless it has alpha.
TEST(DcBitmap, NewBitmapsStartBlackAndOnlyAlphaBitmapsTransparent) {
  // Pairs each bit depth with the 32-bit word that each pixel must hold: opaque black for 24 and 1
  // bits, all zero for 32 bits.
  const std::pair<UINT, uint32_t> cases[] = {{24, 0xFF000000u}, {1, 0xFF000000u}, {32, 0u}};
  for (const auto& [bitsPerPixel, expected] : cases) {
    SCOPED_TRACE(bitsPerPixel);
    HBITMAP bitmap = CreateBitmap(5, 3, 1, bitsPerPixel);
    ASSERT_NE(bitmap, 0u);
    cairo_surface_t* surface = GetBitmapSurface(bitmap);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Only the first 5 words of each row are checked, which leaves out any padding up to the
    // stride.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(reinterpret_cast<const uint32_t*>(data + y * stride)[x], expected) << x << "," << y;
    EXPECT_EQ(IsMonochromeBitmap(bitmap), bitsPerPixel == 1);
    DeleteObject(bitmap);
  }
}

TEST(DcBlit, MonochromeSourceTakesTextAndBackgroundColours) {
  TMemoryDC colour(4, 1, 24, 0x808080);
  HDC monoDc = CreateCompatibleDC(0);
  // The monochrome bitmap is given as 32-bit words. Black source pixels take the destination's
  // text colour and white ones its background colour.
  const uint32_t bits[4] = {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF};
  HBITMAP mono = CreateBitmap(4, 1, 1, 1, bits);
  HGDIOBJ old = SelectObject(monoDc, mono);
  SetTextColor(colour.Dc, Red);
  SetBkColor(colour.Dc, Blue);
  BitBlt(colour.Dc, 0, 0, 4, 1, monoDc, 0, 0, SRCCOPY);
  EXPECT_EQ(colour.Pixel(0, 0), Red);
  EXPECT_EQ(colour.Pixel(1, 0), Blue);
  SelectObject(monoDc, old);
  DeleteDC(monoDc);
  DeleteObject(mono);
}

TEST(DcBlit, ColourToMonochromeMakesAMaskOfTheBackgroundColour) {
  TMemoryDC colour(3, 1, 24, 0x008080);
  SetPixel(colour.Dc, 1, 0, Red);
  SetBkColor(colour.Dc, 0x008080);
  HDC monoDc = CreateCompatibleDC(0);
  HBITMAP mono = CreateBitmap(3, 1, 1, 1);
  HGDIOBJ old = SelectObject(monoDc, mono);
  // Pixels that match the source DC's background colour become white in the mask, and all others
  // become black.
  BitBlt(monoDc, 0, 0, 3, 1, colour.Dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(monoDc, 0, 0), White);
  EXPECT_EQ(GetPixel(monoDc, 1, 0), Black);
  SelectObject(monoDc, old);
  DeleteDC(monoDc);
  DeleteObject(mono);
}

TEST(DcBlit, StretchMirrorsWithANegativeWidth) {
  TMemoryDC src(4, 1), dst(8, 1);
  SetPixel(src.Dc, 0, 0, Red);
  // A negative width with x = 8 mirrors the copy. Each source pixel is stretched to two, so source
  // pixel 0 fills destination pixels 7 and 6.
  StretchBlt(dst.Dc, 8, 0, -8, 1, src.Dc, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(dst.Pixel(7, 0), Red);
  EXPECT_EQ(dst.Pixel(6, 0), Red);
  EXPECT_EQ(dst.Pixel(5, 0), White);
  EXPECT_EQ(dst.Pixel(0, 0), White);
}

TEST(DcBlit, TransparentAndAlphaBlits) {
  TMemoryDC src(2, 1, 24, 0x008080), dst(2, 1, 24, White);
  SetPixel(src.Dc, 1, 0, Blue);
  // Source pixels of the transparent colour are skipped.
  TransparentBlt(dst.Dc, 0, 0, 2, 1, src.Dc, 0, 0, 2, 1, 0x008080);
  EXPECT_EQ(dst.Pixel(0, 0), White);
  EXPECT_EQ(dst.Pixel(1, 0), Blue);
  BLENDFUNCTION half;
  // At a constant alpha of 128, blue over white keeps blue at 255 and brings red to about 255 ×
  // 127 / 255 ≈ 127.
  half.SourceConstantAlpha = 128;
  AlphaBlend(dst.Dc, 0, 0, 1, 1, src.Dc, 1, 0, 1, 1, half);  // blue over white at one half
  const TColorRef mixed = dst.Pixel(0, 0);
  EXPECT_NEAR(GetRValue(mixed), 127, 2);
  EXPECT_EQ(GetBValue(mixed), 255);
}

// ---- Handles --------------------------------------------------------------------------------------------------

TEST(DcHandles, StaleAndForeignHandlesAreRefusedAndReportedInDebugBuilds) {
  // The log collects handle reports during its scope. Builds that do not report leave it empty, so
  // the expected list depends on RefusedHandlesReported.
  vcltest::TRefusedHandleLog refused;
  HDC dc = CreateCompatibleDC(0);
  HBRUSH brush = CreateSolidBrush(Red);
  ASSERT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(SelectObject(dc, brush), 0u);
  EXPECT_EQ(FillRect(dc, Rect(0, 0, 1, 1), brush), 0);
  EXPECT_EQ(FillRect(12345, Rect(0, 0, 1, 1), GetStockObject(BLACK_BRUSH)), 0);
  EXPECT_FALSE(DeleteObject(dc));  // a DC is deleted with DeleteDC
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  // A handle of 0 is refused without being reported, so it adds no entry to the list.
  EXPECT_EQ(GetPixel(0, 0, 0), CLR_INVALID);  // 0 is "none": refused, not reported
  using TEntry = std::pair<std::string, HGDIOBJ>;
  const std::vector<TEntry> expected{{"graphics object", brush}, {"graphics object", brush},
                                     {"device context", 12345},  {"device context", dc},
                                     {"device context", dc}};
  EXPECT_EQ(refused.Entries(), vcltest::RefusedHandlesReported ? expected : std::vector<TEntry>{});
}

TEST(DcHandles, SelectedBitmapCannotBeDeletedButADeletedBrushLeavesNoDanglingDc) {
  TMemoryDC m(4, 4);
  // A bitmap selected into a DC cannot be deleted.
  EXPECT_FALSE(DeleteObject(m.Bitmap));
  HBRUSH brush = CreateSolidBrush(Red);
  SelectObject(m.Dc, brush);
  DeleteObject(brush);
  // The brush was deleted while still selected, yet the DC keeps painting with it.
  EXPECT_TRUE(PatBlt(m.Dc, 0, 0, 4, 4, PATCOPY));  // the DC kept its copy
  EXPECT_EQ(m.Pixel(0, 0), Red);
  SelectObject(m.Dc, GetStockObject(WHITE_BRUSH));
}

TEST(DcHandles, ScreenDcMeasuresAndIsReleased) {
  HDC screen = GetDC(0);
  ASSERT_NE(screen, 0u);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  TTextMetric tm;
  EXPECT_TRUE(GetTextMetrics(screen, tm));
  EXPECT_GT(tm.tmHeight, 0);
  // The first release succeeds, and releasing the same DC again is refused and counted as a report
  // only in reporting builds.
  EXPECT_EQ(ReleaseDC(0, screen), 1);
  vcltest::TRefusedHandleLog refused;
  EXPECT_EQ(ReleaseDC(0, screen), 0);
  EXPECT_EQ(refused.Count(), vcltest::RefusedHandlesReported ? 1 : 0);
}

TEST(DcRegion, CombineOffsetAndCompare) {
  // a is (0, 0, 10, 10) and b is (5, 5, 15, 15). Their union is complex, (14, 14) lies only in b,
  // and their intersection is the simple (5, 5, 10, 10).
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), r = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(r, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(r, 14, 14));
  EXPECT_FALSE(PtInRegion(r, 14, 0));
  EXPECT_EQ(CombineRgn(r, a, b, RGN_AND), SIMPLEREGION);
  TRect box;
  GetRgnBox(r, box);
  EXPECT_EQ(box, Rect(5, 5, 10, 10));
  EXPECT_EQ(CombineRgn(r, a, a, RGN_DIFF), NULLREGION);
  // Moving b by (−5, −5) makes it equal to a.
  OffsetRgn(b, -5, -5);
  EXPECT_TRUE(EqualRgn(a, b));
  for (HRGN h : {a, b, r}) DeleteObject(h);
}

TEST(DcPng, SavesTheBitmap) {
  TMemoryDC m(6, 5, 24, Red);
  const std::string file = ::testing::TempDir() + "dc_png_test.png";
  ASSERT_TRUE(SaveDCToPng(m.Dc, file));
  // Reading the file back checks that the saved image has the bitmap's size.
  cairo_surface_t* back = cairo_image_surface_create_from_png(file.c_str());
  EXPECT_EQ(cairo_image_surface_get_width(back), 6);
  EXPECT_EQ(cairo_image_surface_get_height(back), 5);
  cairo_surface_destroy(back);
  std::remove(file.c_str());
  // A folder that does not exist makes the save return false rather than raise.
  EXPECT_FALSE(SaveDCToPng(m.Dc, "/nonexistent-dir/x.png"));
}

}  // namespace

namespace {

// A buffer of the size of the last one takes over its bitmap: it must start black as a new one
// does, whatever was painted into the last (24-bit opaque black, 32-bit transparent black).
TEST(DcBuffer, ABufferOfTheLastSizeStartsAsNew) {
  // For each depth, the first buffer is filled white and destroyed. The second buffer, of the same
  // size, takes over its bitmap and must read the new-bitmap value at both corners and the centre.
  for (const UINT bits : {24u, 32u}) {
    {
      TBufferDC first(30, 20, bits);
      const TRect all(0, 0, 30, 20);
      HBRUSH white = SolidBrush(White);
      FillRect(first.DC(), all, white);
      DeleteObject(white);
      ASSERT_EQ(GetPixel(first.DC(), 29, 19), White) << bits;
    }
    TBufferDC second(30, 20, bits);
    cairo_surface_t* surface = GetBitmapSurface(second.Bitmap());
    ASSERT_NE(surface, nullptr) << bits;
    cairo_surface_flush(surface);
    const uint32_t start = bits == 32 ? 0u : 0xFF000000u;
    for (const TPoint p : {TPoint(0, 0), TPoint(29, 19), TPoint(15, 10)})
      EXPECT_EQ(gdi::PixelRow(surface, p.Y)[p.X], start) << bits << " at " << p.X << "," << p.Y;
  }
}

}  // namespace

/*
 * Checks that a TCanvas attached to a memory DC draws and measures through that DC. The fixture
 * builds a 60×40 TMemoryDC, creates the canvas, attaches the DC in its constructor body and frees
 * the canvas in its destructor body. Each test then drives the canvas's brush, pen and font and
 * reads the result back from the DC or its pixels. The tests cover fills, lines and shapes,
 * clipped text, text measurement, mirrored copies, layout orientation, focus rectangles, PNG
 * saving and the change events around drawing.
 */
#include "tests/platform/gfx/DcTestSupport.h"

#include "platform/rtl/Exceptions.h"

using namespace vcl;
using namespace gfxtest;

namespace {

// A canvas on a memory DC; the DC is detached before it goes.
class CanvasTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so both the DC and the canvas exist by the time
  // the constructor body attaches the DC.
  CanvasTest() { canvas->SetHandle(m.Dc); }
  // The destructor body runs before the members are destroyed, so the canvas is freed while m's DC
  // still exists.
  ~CanvasTest() override { canvas->Free(); }
  // Declared first, so it is constructed before the DC and canvas and destroyed after both.
  TTextMetricsScope fixed;
  TMemoryDC m{60, 40};
  TCanvas* canvas = TCanvas::Create();
};

// With this raster code, destination pixels under white mask pixels take the brush and those under
// black mask pixels keep their colour (see the DcBlitRop cases). Lime appearing at (11, 10) shows
// that Handle() carries the canvas brush.
TEST_F(CanvasTest, HandleCarriesTheCanvasBrushForRasterOperations) {
  TMemoryDC mask(4, 4, 24, White);
  SetPixel(mask.Dc, 0, 0, Black);
  canvas->Brush()->SetColor(clLime);
  BitBlt(canvas->Handle(), 10, 10, 4, 4, mask.Dc, 0, 0, 0x00E20746);
  EXPECT_EQ(m.Pixel(10, 10), White);  // kept where the mask is black
  EXPECT_EQ(m.Pixel(11, 10), 0x00FF00u);
}

// FillRect leaves the right and bottom edges out, so the ink bounds equal the rectangle exactly.
// Pixels and SetPixels go through the same DC in both directions.
TEST_F(CanvasTest, FillRectUsesTheBrushAndClipRectIsTheBitmap) {
  EXPECT_EQ(canvas->ClipRect(), Rect(0, 0, 60, 40));
  canvas->Brush()->SetColor(clRed);
  canvas->FillRect(Rect(2, 2, 6, 5));
  EXPECT_EQ(m.InkBounds(White), Rect(2, 2, 6, 5));
  EXPECT_EQ(canvas->Pixels(2, 2), clRed);
  canvas->SetPixels(50, 30, clBlue);
  EXPECT_EQ(m.Pixel(50, 30), Blue);
}

TEST_F(CanvasTest, TextMeasuresWithTheCanvasFont) {
  EXPECT_EQ(canvas->TextWidth("abcd"), 24);
  EXPECT_EQ(canvas->TextHeight("Wg"), 13);
  // A negative height asks for that character height in pixels, and the measured extent of "ab"
  // grows with it.
  canvas->Font()->SetHeight(-20);
  EXPECT_EQ(canvas->TextExtent("ab"), TSize(20, 25));
}

TEST_F(CanvasTest, FontColourReachesTheDc) {
  canvas->Font()->SetColor(clRed);
  EXPECT_EQ(GetTextColor(canvas->Handle()), Red);
  // A clear brush switches the DC to transparent background mode, and giving the brush a colour
  // afterwards switches it back to opaque. clYellow reaches the DC as 0x00FFFF, with red and green
  // in the two low bytes.
  canvas->Brush()->SetStyle(bsClear);
  EXPECT_EQ(GetBkMode(canvas->Handle()), TRANSPARENT);
  canvas->Brush()->SetColor(clYellow);
  EXPECT_EQ(GetBkMode(canvas->Handle()), OPAQUE);
  EXPECT_EQ(GetBkColor(canvas->Handle()), 0x00FFFFu);
}

// The canvas selects its own font, brush and pen into a DC it does not own while it draws.
// SetHandle(0) must put the DC's original objects back.
TEST_F(CanvasTest, DetachingGivesTheForeignDcItsObjectsBack) {
  TMemoryDC other(10, 10);
  const HGDIOBJ font = GetCurrentObject(other.Dc, OBJ_FONT);
  const HGDIOBJ brush = GetCurrentObject(other.Dc, OBJ_BRUSH);
  const HGDIOBJ pen = GetCurrentObject(other.Dc, OBJ_PEN);
  canvas->SetHandle(other.Dc);
  canvas->Font()->SetHeight(-30);
  canvas->Brush()->SetColor(clRed);
  canvas->Pen()->SetColor(clBlue);
  canvas->Rectangle(0, 0, 5, 5);
  canvas->TextOut(0, 0, "x");
  EXPECT_NE(GetCurrentObject(other.Dc, OBJ_FONT), font);
  canvas->SetHandle(0);
  EXPECT_EQ(GetCurrentObject(other.Dc, OBJ_FONT), font);
  EXPECT_EQ(GetCurrentObject(other.Dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(other.Dc, OBJ_PEN), pen);
}

TEST_F(CanvasTest, LinesAndShapesUseThePen) {
  canvas->Pen()->SetColor(clRed);
  canvas->MoveTo(1, 1);
  canvas->LineTo(11, 1);
  // The line covers x from 1 to 10 and leaves its end point (11, 1) out, so the ink is one row
  // tall and ends at 11.
  EXPECT_EQ(m.InkBounds(White), Rect(1, 1, 11, 2));
  EXPECT_EQ(canvas->PenPos(), TPoint(11, 1));
  canvas->Brush()->SetColor(clBlue);
  canvas->Rectangle(Rect(20, 20, 30, 30));
  EXPECT_EQ(m.Pixel(20, 20), Red);
  EXPECT_EQ(m.Pixel(25, 25), Blue);
  // The corner of the bounding box lies outside the curve, so (40, 0) stays white, while the
  // centre takes the brush.
  canvas->Ellipse(40, 0, 50, 10);
  EXPECT_EQ(m.Pixel(45, 5), Blue);
  EXPECT_EQ(m.Pixel(40, 0), White);
}

TEST_F(CanvasTest, TextRectClipsAndFillsWithTheBrush) {
  canvas->Brush()->SetColor(clYellow);
  // The text starts at (12, 12) and would run past the rectangle. The whole rectangle is filled
  // with the brush, yet nothing is drawn outside it.
  canvas->TextRect(Rect(10, 10, 20, 30), 12, 12, "WWWWWWWWW");
  EXPECT_EQ(m.InkBounds(White), Rect(10, 10, 20, 30));
  EXPECT_EQ(m.Pixel(10, 10), 0x00FFFFu);
}

TEST_F(CanvasTest, TextRectWithFormatMeasuresLikeDrawText) {
  TRect r = Rect(0, 0, 40, 0);
  String text = "aaa bbb ccc";
  // With tfCalcRect the rectangle is only measured and enlarged. Using the widths and heights of
  // the measuring test, the text breaks into three three-letter lines: 3 × 6 = 18 wide and 3 × 13
  // = 39 tall.
  canvas->TextRect(r, text, TTextFormat{tfWordBreak, tfCalcRect});
  EXPECT_EQ(r, Rect(0, 0, 18, 39));
  r = Rect(0, 0, 40, 20);
  text = "abcdefghij";
  // tfModifyString writes the ellipsised text back into text.
  canvas->TextRect(r, text, TTextFormat{tfSingleLine, tfEndEllipsis, tfModifyString});
  EXPECT_EQ(text, "abc...");
}

TEST_F(CanvasTest, CopyRectMirrorsWhenLeftExceedsRight) {
  TMemoryDC src(4, 1);
  TCanvas* from = TCanvas::Create();
  from->SetHandle(src.Dc);
  from->SetPixels(0, 0, clRed);
  // A destination whose left edge (4) is greater than its right edge (0) mirrors the copy, so
  // source pixel 0 lands at x = 3.
  canvas->CopyRect(Rect(4, 0, 0, 1), from, Rect(0, 0, 4, 1));
  EXPECT_EQ(m.Pixel(3, 0), Red);
  EXPECT_EQ(m.Pixel(0, 0), White);
  from->Free();
}

TEST_F(CanvasTest, OrientationComesFromTheDcLayout) {
  EXPECT_EQ(canvas->CanvasOrientation(), coLeftToRight);
  SetLayout(m.Dc, LAYOUT_RTL);
  EXPECT_EQ(canvas->CanvasOrientation(), coRightToLeft);
}

TEST_F(CanvasTest, FocusRectTwiceRestores) {
  canvas->DrawFocusRect(Rect(5, 5, 25, 15));
  EXPECT_GT(m.CountOther(Rect(0, 0, 60, 40), White), 0);
  canvas->DrawFocusRect(Rect(5, 5, 25, 15));
  EXPECT_EQ(m.CountOther(Rect(0, 0, 60, 40), White), 0);
}

// Without a handle, drawing raises EInvalidOperation, while CanvasOrientation still answers left
// to right.
TEST(Canvas, WithoutAHandleDrawingRaises) {
  TCanvas* canvas = TCanvas::Create();
  EXPECT_THROW(canvas->FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
  EXPECT_EQ(canvas->CanvasOrientation(), coLeftToRight);
  canvas->Free();
}

TEST_F(CanvasTest, SavesAsPng) {
  const std::string file = ::testing::TempDir() + "canvas_test.png";
  canvas->SaveToPng(file);
  std::remove(file.c_str());
  // A path whose folder does not exist raises EInOutError.
  EXPECT_THROW(canvas->SaveToPng("/nonexistent-dir/c.png"), EInOutError);
}

TEST_F(CanvasTest, ChangeEventsBracketDrawing) {
  std::vector<std::string> log;
  canvas->OnChanging = [&](TObject*) { log.push_back("changing"); };
  canvas->OnChange = [&](TObject*) { log.push_back("change"); };
  // A single drawing call raises OnChanging before it draws and OnChange after it, once each.
  canvas->FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(log, (std::vector<std::string>{"changing", "change"}));
}

}  // namespace

// DrawText and text output with fixed metrics: the default font (height -11) advances 6 pixels
// per character and has a line height of 13 (ascent 11, descent 2).
#include "tests/platform/gfx/DcTestSupport.h"

using namespace vcl;
using namespace gfxtest;

namespace {

class DcText : public ::testing::Test {
 protected:
  // Declared before m, so it is constructed before the memory DC and destroyed after it.
  TTextMetricsScope fixed;
  TMemoryDC m{200, 60};
  // The resource of the font currently selected into m's DC, so Layout measures with the same font
  // DrawText draws with.
  TFontResource& Font() { return *FontCacheResource(GetCurrentObject(m.Dc, OBJ_FONT)); }
  // Lays text out without drawing. The tests compare its lines with what DrawText paints.
  TDrawTextLayout Layout(const String& text, const TRect& r, UINT format) { return LayoutText(Font(), text, r, format); }
};

struct TPlaceCase {
  UINT Format;
  TPoint Origin;  // of the single line, relative to the rectangle (100 x 20)
  Integer Result;
};
class DcTextPlacement : public DcText, public ::testing::WithParamInterface<TPlaceCase> {};
TEST_P(DcTextPlacement, AlignsTheLineAndInksInsideIt) {
  const TPlaceCase& c = GetParam();
  TRect r = Rect(10, 10, 110, 30);
  SetBkMode(m.Dc, TRANSPARENT);
  // The returned height equals the origin Y plus the 13-pixel line: 0+13, 3+13=16 for DT_VCENTER,
  // and 7+13=20 for DT_BOTTOM.
  EXPECT_EQ(DrawText(m.Dc, "Hello", r, c.Format), c.Result);
  const TDrawTextLayout l = Layout("Hello", r, c.Format);
  ASSERT_EQ(l.Lines.size(), 1u);
  EXPECT_EQ(TPoint(l.Lines[0].X, l.Lines[0].Y), c.Origin);
  const TRect ink = m.InkBounds(White);
  ASSERT_FALSE(ink.IsEmpty());
  // "Hello" is 5x6=30 pixels wide and 13 high. Ink may not leave that cell and must reach within
  // one character of each side.
  const TRect cell = Bounds(10 + c.Origin.X, 10 + c.Origin.Y, 30, 13);
  EXPECT_EQ(IntersectionOf(ink, cell), ink) << "ink outside the line's cell";
  EXPECT_LT(ink.Left - cell.Left, 6);
  EXPECT_LT(cell.Right - ink.Right, 6);
}
// Offsets in the 100x20 box: centre (100-30)/2=35, right 100-30=70, vertical centre (20-13)/2=3,
// bottom 20-13=7.
INSTANTIATE_TEST_SUITE_P(Flags, DcTextPlacement,
                         ::testing::Values(TPlaceCase{DT_LEFT | DT_SINGLELINE, {0, 0}, 13},
                                           TPlaceCase{DT_CENTER | DT_SINGLELINE, {35, 0}, 13},
                                           TPlaceCase{DT_RIGHT | DT_SINGLELINE, {70, 0}, 13},
                                           TPlaceCase{DT_LEFT | DT_SINGLELINE | DT_VCENTER, {0, 3}, 16},
                                           TPlaceCase{DT_RIGHT | DT_SINGLELINE | DT_BOTTOM, {70, 7}, 20},
                                           // vertical centring is for single lines only
                                           TPlaceCase{DT_LEFT | DT_VCENTER, {0, 0}, 13}));

struct TLinesCase {
  const char* Text;
  Integer Width;
  UINT Format;
  std::vector<String> Lines;
};
class DcTextLines : public DcText, public ::testing::WithParamInterface<TLinesCase> {};
TEST_P(DcTextLines, BreaksAndCuts) {
  const TLinesCase& c = GetParam();
  // A height of 100 is ample, so only the width and the format decide the breaks.
  const TDrawTextLayout l = Layout(c.Text, Rect(0, 0, c.Width, 100), c.Format);
  std::vector<String> lines;
  for (const auto& line : l.Lines) lines.push_back(line.Text);
  EXPECT_EQ(lines, c.Lines);
}
// At 6 pixels a character, "aaa bbb" is 42 pixels, fitting 45 but not 40. "abc..." is 36 pixels
// and fits within 40, where "abcd..." would take 42. The path result is exactly 12 characters, or
// 72 pixels. A tab advances to column 8, hence seven spaces after "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, DcTextLines,
    ::testing::Values(
        TLinesCase{"aaa bbb ccc", 45, DT_WORDBREAK, {"aaa bbb", "ccc"}},
        TLinesCase{"aaa bbb ccc", 40, DT_WORDBREAK, {"aaa", "bbb", "ccc"}},
        TLinesCase{"abcdefghij", 30, DT_WORDBREAK, {"abcdefghij"}},  // a long word stays whole
        TLinesCase{"abcdefghij", 30, DT_WORDBREAK | DT_EDITCONTROL, {"abcde", "fghij"}},
        TLinesCase{"one\r\ntwo\nthree\rfour", 200, DT_LEFT, {"one", "two", "three", "four"}},
        TLinesCase{"one\r\ntwo", 200, DT_SINGLELINE, {"onetwo"}},
        TLinesCase{"abcdefghij", 40, DT_SINGLELINE | DT_END_ELLIPSIS, {"abc..."}},
        TLinesCase{"abcdefghij", 60, DT_SINGLELINE | DT_END_ELLIPSIS, {"abcdefghij"}},  // fits exactly
        TLinesCase{"C:\\dir\\sub\\f.txt", 72, DT_SINGLELINE | DT_PATH_ELLIPSIS, {"C:\\...\\f.txt"}},
        TLinesCase{"a\tb", 200, DT_EXPANDTABS, {"a       b"}},
        TLinesCase{"&File", 200, DT_SINGLELINE, {"File"}},
        TLinesCase{"A&&B", 200, DT_SINGLELINE, {"A&B"}},
        TLinesCase{"&File", 200, DT_SINGLELINE | DT_NOPREFIX, {"&File"}},
        TLinesCase{"abc!", 200, DT_SINGLELINE | DT_RTLREADING, {"!abc"}},
        TLinesCase{"", 200, DT_LEFT, {""}}));

TEST_F(DcText, CalcRectAgreesWithDrawing) {
  struct TCase {
    const char* Text;
    TRect Bounds;
    UINT Format;
  };
  const TCase cases[] = {
      {"Hello world", Rect(5, 5, 200, 60), DT_SINGLELINE},
      {"one two three four five", Rect(5, 5, 60, 60), DT_WORDBREAK},
      {"a rather long text", Rect(5, 5, 50, 60), DT_SINGLELINE | DT_END_ELLIPSIS},
      {"line\nline two", Rect(5, 5, 200, 60), DT_LEFT},
  };
  for (const TCase& c : cases) {
    TMemoryDC d(200, 60);
    SetBkMode(d.Dc, TRANSPARENT);
    TRect calc = c.Bounds;
    // With DT_CALCRECT nothing is drawn. calc is resized to the text, and the return value must
    // equal its height.
    const Integer h = DrawText(d.Dc, c.Text, calc, c.Format | DT_CALCRECT);
    EXPECT_EQ(calc.Height(), h) << c.Text;
    TRect draw = c.Bounds;
    DrawText(d.Dc, c.Text, draw, c.Format);
    const TRect ink = d.InkBounds(White);
    // The ink of a real draw must fall inside the calculated rectangle and reach within one
    // character of its right side.
    EXPECT_EQ(IntersectionOf(ink, calc), ink) << c.Text;
    EXPECT_LT(calc.Right - ink.Right, 6) << c.Text;
  }
  TRect empty = Rect(0, 0, 100, 0);
  // Empty text still measures one line: height 13 and width 0.
  EXPECT_EQ(DrawText(m.Dc, "", empty, DT_CALCRECT), 13);
  EXPECT_EQ(empty, Rect(0, 0, 0, 13));
}

TEST_F(DcText, WrappedLinesStackByLineHeight) {
  TRect r = Rect(0, 0, 40, 100);
  // Three lines of 13 give 39, and the widest line, three characters, gives a width of 18.
  EXPECT_EQ(DrawText(m.Dc, "aaa bbb ccc", r, DT_WORDBREAK | DT_CALCRECT), 39);
  EXPECT_EQ(r, Rect(0, 0, 18, 39));
}

TEST_F(DcText, ClipsToTheRectangleUnlessNoClip) {
  SetBkMode(m.Dc, TRANSPARENT);
  TRect r = Rect(10, 10, 22, 30);
  // Eight W characters take 48 pixels, but the rectangle is only 12 wide, so the ink must stay
  // inside it.
  DrawText(m.Dc, "WWWWWWWW", r, DT_SINGLELINE);
  EXPECT_EQ(IntersectionOf(m.InkBounds(White), r), m.InkBounds(White));
  DrawText(m.Dc, "WWWWWWWW", r, DT_SINGLELINE | DT_NOCLIP);
  // With DT_NOCLIP the ink runs past x 40, well beyond the rectangle's right edge at 22.
  EXPECT_GT(m.InkBounds(White).Right, 40);
}

TEST_F(DcText, OpaqueModeFillsTheLineWithTheBackgroundColour) {
  SetBkMode(m.Dc, OPAQUE);
  SetBkColor(m.Dc, Red);
  TRect r = Rect(0, 0, 100, 20);
  // Opaque mode fills only the text's cell, 2x6=12 by 13. (11,12) is its last pixel and turns red,
  // while (12,0) just right of it stays white.
  DrawText(m.Dc, "ab", r, DT_SINGLELINE);
  EXPECT_EQ(m.Pixel(0, 0), Red);
  EXPECT_EQ(m.Pixel(11, 12), Red);
  EXPECT_EQ(m.Pixel(12, 0), White);
}

TEST_F(DcText, PrefixUnderlinesItsCharacter) {
  SetBkMode(m.Dc, TRANSPARENT);
  TRect r = Rect(0, 0, 100, 20);
  const TDrawTextLayout l = Layout("a&bc", r, DT_SINGLELINE);
  // UnderlineChar indexes the shown text "abc", with the '&' removed, so 1 is "b".
  EXPECT_EQ(l.Lines[0].UnderlineChar, 1);
  DrawText(m.Dc, "a&bc", r, DT_SINGLELINE | DT_PREFIXONLY);
  // Only the underline of "b" (x 6..11), just below the baseline.
  const TRect ink = m.InkBounds(White);
  EXPECT_EQ(ink.Left, 6);
  EXPECT_EQ(ink.Right, 12);
  EXPECT_EQ(ink.Height(), 1);
}

TEST_F(DcText, RightToLeftLayoutPutsLeftAlignedTextAtTheRight) {
  SetLayout(m.Dc, LAYOUT_RTL);
  SetBkMode(m.Dc, TRANSPARENT);
  TRect r = Rect(0, 0, 100, 20);
  // With LAYOUT_RTL the 200-pixel DC is mirrored, so left alignment puts the 30-pixel "Hello"
  // against the right edge, between x 170 and 200.
  DrawText(m.Dc, "Hello", r, DT_SINGLELINE);
  const TRect ink = m.InkBounds(White);
  EXPECT_GE(ink.Left, 170);
  EXPECT_LE(ink.Right, 200);
}

TEST_F(DcText, ModifyStringGivesTheShownText) {
  String text = "abcdefghij";
  TRect r = Rect(0, 0, 40, 20);
  // DT_MODIFYSTRING writes the shortened, ellipsised text back into text.
  DrawText(m.Dc, text, r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, true);
  EXPECT_EQ(text, "abc...");
}

TEST_F(DcText, TextOutAlignmentAndExtent) {
  TSize size;
  ASSERT_TRUE(GetTextExtentPoint32(m.Dc, "abcd", size));
  // 4 characters x 6 = 24 wide, and one line is 13 high.
  EXPECT_EQ(size, TSize(24, 13));
  SetBkMode(m.Dc, OPAQUE);
  SetBkColor(m.Dc, Blue);
  SetTextAlign(m.Dc, TA_RIGHT);
  // TA_RIGHT makes x 50 the right edge, so the opaque blue cell spans 50-24=26 to 50 across and 5
  // to 5+13=18 down.
  TextOut(m.Dc, 50, 5, "abcd");
  EXPECT_EQ(m.InkBounds(White), Rect(26, 5, 50, 18));
  TTextMetric tm;
  GetTextMetrics(m.Dc, tm);
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(tm.tmAscent, 11);
  EXPECT_EQ(tm.tmAveCharWidth, 6);
}

TEST_F(DcText, ClippedOpaqueTextStaysInsideItsRectangle) {
  TRect clip = Rect(10, 0, 20, 30);
  SetBkColor(m.Dc, Red);
  // ETO_OPAQUE fills the whole clip rectangle with red and ETO_CLIPPED keeps the glyphs inside it,
  // so the ink bounds equal clip exactly.
  ExtTextOut(m.Dc, 0, 0, ETO_CLIPPED | ETO_OPAQUE, &clip, "WWWWWWWW");
  EXPECT_EQ(m.InkBounds(White), clip);
}

struct TOrderCase {
  std::u32string Text;
  bool Rtl;
  std::vector<Integer> Order;
};
class DcTextVisualOrder : public ::testing::TestWithParam<TOrderCase> {};
TEST_P(DcTextVisualOrder, ReordersRightToLeftRuns) {
  // Order lists logical indices in display order. A trailing "!" in a right-to-left paragraph
  // moves to the front. Right-to-left letters reverse, while the digits "12" keep their own
  // left-to-right order inside a right-to-left line.
  EXPECT_EQ(VisualOrder(GetParam().Text, GetParam().Rtl), GetParam().Order);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, DcTextVisualOrder,
    ::testing::Values(TOrderCase{U"abc", false, {0, 1, 2}},
                      TOrderCase{U"abc!", true, {3, 0, 1, 2}},
                      TOrderCase{U"\u05D0\u05D1\u05D2", false, {2, 1, 0}},
                      TOrderCase{U"ab \u05D0\u05D1", false, {0, 1, 2, 4, 3}},
                      TOrderCase{U"\u05D0\u05D1 12", true, {3, 4, 2, 1, 0}}));

// Brackets that read right to left show mirrored: a placeholder such as "(MEMO)" in a
// right-to-left control reads "(MEMO)", not ")MEMO(".
TEST(DcTextVisualLine, BracketsReadingRightToLeftShowMirrored) {
  // In the case with two Hebrew letters the line reverses, and each bracket is mirrored so the
  // shown text still opens with "(".
  struct TCase {
    std::u32string Text;
    bool Rtl;
    std::u32string Shown;
  } const cases[] = {
      {U"(WIDEMEMO)", true, U"(WIDEMEMO)"},
      {U"(WIDEMEMO)", false, U"(WIDEMEMO)"},
      {U"[a]", true, U"[a]"},
      {U"<b>", true, U"<b>"},
      {U"\u05D0(\u05D1)", true, U"(\u05D1)\u05D0"},
      {U"x (\u05D0)", false, U"x (\u05D0)"},
  };
  for (const TCase& c : cases) {
    std::vector<Integer> order;
    // VisualLine returns the shown characters and fills order, which must match VisualOrder for
    // the same text.
    EXPECT_EQ(VisualLine(c.Text, c.Rtl, order), c.Shown);
    EXPECT_EQ(order, VisualOrder(c.Text, c.Rtl));
  }
}

}  // namespace

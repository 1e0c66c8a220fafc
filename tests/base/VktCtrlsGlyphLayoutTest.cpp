// Where the glyph drawer puts glyph and caption: margins, spacing, the four layouts,
// right-to-left reading and word wrapping, with fixed text metrics (8 pixels a character, 16 a
// line).
#include "platform/gfx/TextMetrics.h"
#include "tests/base/VktCtrlsGlyphTestSupport.h"

namespace vkglyphtest {
namespace {

using VktCtrls::TVkGlyphDrawer;

struct LayoutCase {
  const char* name;
  TRect client;
  TPoint offset;
  bool glyph;  // a 16 x 16 glyph
  const char* caption;
  TButtonLayout layout;
  Integer margin;
  Integer spacing;
  Cardinal flags;
  TPoint glyphPos;
  TRect textBounds;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class GlyphLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GlyphLayout, PlacesGlyphAndCaption) {
  const LayoutCase& c = GetParam();
  TTextMetricsScope fixed(CreateFixedTextMetrics(8, 16));
  TBitmap* strip = MakeStrip({clBlue});
  TBitmap* sheet = MakeSheet(200, 100);
  TVkGlyphDrawer* drawer = TVkGlyphDrawer::Create();
  auto done = Finally([&] {
    drawer->Free();
    sheet->Free();
    strip->Free();
  });
  if (c.glyph) drawer->SetOriginal(strip);
  TPoint glyphPos;
  TRect textBounds;
  drawer->CalcLayout(sheet->Canvas(), c.client, c.offset, c.caption, c.layout, c.margin, c.spacing, glyphPos,
                     textBounds, c.flags);
  EXPECT_EQ(glyphPos, c.glyphPos);
  EXPECT_EQ(textBounds, c.textBounds);
}

const TRect Client(0, 0, 100, 30);
const TRect Square(0, 0, 60, 60);

INSTANTIATE_TEST_SUITE_P(
    Figures, GlyphLayout,
    ::testing::Values(
        // 16-pixel glyph, 40-pixel text, 100-pixel client: margin and spacing 14.
        LayoutCase{"AutomaticMarginAndSpacing", Client, {}, true, "ABCDE", blGlyphLeft, -1, -1, 0, {14, 7},
                   {44, 7, 84, 23}},
        LayoutCase{"AutomaticMarginFixedSpacing", Client, {}, true, "ABCDE", blGlyphLeft, -1, 4, 0, {20, 7},
                   {40, 7, 80, 23}},
        LayoutCase{"FixedMarginAutomaticSpacing", Client, {}, true, "ABCDE", blGlyphLeft, 2, -1, 0, {2, 7},
                   {39, 7, 79, 23}},
        LayoutCase{"GlyphRight", Client, {}, true, "ABCDE", blGlyphRight, -1, -1, 0, {70, 7}, {16, 7, 56, 23}},
        // Right-to-left reading puts a left glyph on the right.
        LayoutCase{"RightToLeftSwapsLeftForRight", Client, {}, true, "ABCDE", blGlyphLeft, -1, -1,
                   DT_RIGHT | DT_RTLREADING, {70, 7}, {16, 7, 56, 23}},
        LayoutCase{"GlyphTop", Square, {}, true, "ABCDE", blGlyphTop, -1, 4, 0, {22, 12}, {10, 32, 50, 48}},
        LayoutCase{"GlyphBottom", Square, {}, true, "ABCDE", blGlyphBottom, -1, 4, 0, {22, 32}, {10, 12, 50, 28}},
        // A caption alone: no spacing, centred by the automatic margin.
        LayoutCase{"CaptionWithoutGlyph", Client, {}, false, "ABCDE", blGlyphLeft, -1, 4, 0, {30, 15},
                   {30, 7, 70, 23}},
        LayoutCase{"GlyphWithoutCaption", Client, {}, true, "", blGlyphLeft, -1, 4, 0, {42, 7}, {58, 15, 58, 15}},
        // Client origin and offset move both.
        LayoutCase{"ClientOriginAndOffset", TRect(10, 5, 110, 35), {1, 1}, true, "ABCDE", blGlyphLeft, -1, -1, 0,
                   {25, 13}, {55, 13, 95, 29}},
        // Wrapped beside the glyph: measured in 80 pixels, two lines of 72 and 32.
        LayoutCase{"WordWrapLeavesRoomForTheGlyph", Client, {}, true, "AAAA BBBB CCCC", blGlyphLeft, -1, 4,
                   DT_WORDBREAK, {4, 7}, {24, 0, 96, 32}}),
    [](const ::testing::TestParamInfo<LayoutCase>& p) { return p.param.name; });

}  // namespace
}  // namespace vkglyphtest

/*
 * Checks DrawEdge and DrawFrameControl by drawing into small white memory bitmaps and reading
 * single pixels back. The fixture gives each system colour an edge can use its own small value, so
 * a pixel's colour tells which line painted it, and TearDown resets the colours so later tests see
 * the defaults. Parameterised cases fix the colour expected at six points of a 10x10 edge. Other
 * tests check how BF_ADJUST and DFCS_ADJUSTRECT shrink the rectangle, and what push buttons and
 * combo arrows paint.
 */
#include "tests/platform/gfx/DcTestSupport.h"

using namespace vcl;
using namespace gfxtest;

namespace {

// Distinct system colours so that every line of an edge can be told apart.
class DcEdges : public ::testing::Test {
 protected:
  // Every value differs from White, the fill of TMemoryDC, so an untouched pixel can never match a
  // drawn line.
  void SetUp() override {
    SetSysColor(COLOR_3DLIGHT, 0x000001);
    SetSysColor(COLOR_BTNHIGHLIGHT, 0x000002);
    SetSysColor(COLOR_BTNSHADOW, 0x000003);
    SetSysColor(COLOR_3DDKSHADOW, 0x000004);
    SetSysColor(COLOR_BTNFACE, 0x000005);
    SetSysColor(COLOR_WINDOWFRAME, 0x000006);
    SetSysColor(COLOR_WINDOW, 0x000007);
    SetSysColor(COLOR_BTNTEXT, 0x000008);
  }
  void TearDown() override { ResetSysColors(); }
};

struct TEdgeCase {
  const char* Name;
  UINT Edge, Flags;
  // Colours at (0,0) outer top-left, (1,1) inner top-left, (8,8) inner bottom-right,
  // (9,9) outer bottom-right, (9,0) top-right corner, (5,5) middle; White = untouched.
  TColorRef Outer, Inner, InnerBR, OuterBR, Corner, Middle;
};
class DcEdgeLook : public DcEdges, public ::testing::WithParamInterface<TEdgeCase> {};
// For EDGE_RAISED, (0,0) gets 3DLIGHT (1), (1,1) BTNHIGHLIGHT (2), (8,8) BTNSHADOW (3) and (9,9)
// 3DDKSHADOW (4). The top-right corner (9,0) is expected in the right line's colour, 4.
TEST_P(DcEdgeLook, OnePixelLines) {
  const TEdgeCase& c = GetParam();
  TMemoryDC m(10, 10);
  TRect r = Rect(0, 0, 10, 10);
  ASSERT_TRUE(DrawEdge(m.Dc, r, c.Edge, c.Flags));
  EXPECT_EQ(m.Pixel(0, 0), c.Outer);
  EXPECT_EQ(m.Pixel(1, 1), c.Inner);
  EXPECT_EQ(m.Pixel(8, 8), c.InnerBR);
  EXPECT_EQ(m.Pixel(9, 9), c.OuterBR);
  EXPECT_EQ(m.Pixel(9, 0), c.Corner);
  EXPECT_EQ(m.Pixel(5, 5), c.Middle);
  EXPECT_EQ(r, Rect(0, 0, 10, 10)) << "unchanged without BF_ADJUST";
}
// In TopLeftOnly the corner is 1, the top line's colour, because no right line is drawn. Flat and
// Mono swap the 3D colours for BTNSHADOW/BTNFACE and WINDOWFRAME/WINDOW. Only BF_MIDDLE fills
// (5,5), with BTNFACE (5).
INSTANTIATE_TEST_SUITE_P(
    Looks, DcEdgeLook,
    ::testing::Values(
        TEdgeCase{"Raised", EDGE_RAISED, BF_RECT, 0x000001, 0x000002, 0x000003, 0x000004, 0x000004, White},
        TEdgeCase{"Sunken", EDGE_SUNKEN, BF_RECT, 0x000003, 0x000004, 0x000001, 0x000002, 0x000002, White},
        TEdgeCase{"RaisedInnerOnly", BDR_RAISEDINNER, BF_RECT, 0x000002, White, White, 0x000003, 0x000003, White},
        TEdgeCase{"SunkenOuterOnly", BDR_SUNKENOUTER, BF_RECT, 0x000003, White, White, 0x000002, 0x000002, White},
        TEdgeCase{"Etched", EDGE_ETCHED, BF_RECT, 0x000003, 0x000002, 0x000003, 0x000002, 0x000002, White},
        TEdgeCase{"Bump", EDGE_BUMP, BF_RECT, 0x000001, 0x000004, 0x000001, 0x000004, 0x000004, White},
        TEdgeCase{"Soft", EDGE_RAISED, BF_RECT | BF_SOFT, 0x000002, 0x000001, 0x000003, 0x000004, 0x000004, White},
        TEdgeCase{"Flat", EDGE_RAISED, BF_RECT | BF_FLAT, 0x000003, 0x000005, 0x000005, 0x000003, 0x000003, White},
        TEdgeCase{"Mono", EDGE_SUNKEN, BF_RECT | BF_MONO, 0x000006, 0x000007, 0x000007, 0x000006, 0x000006, White},
        TEdgeCase{"Middle", EDGE_RAISED, BF_RECT | BF_MIDDLE, 0x000001, 0x000002, 0x000003, 0x000004, 0x000004, 0x000005},
        TEdgeCase{"TopLeftOnly", EDGE_RAISED, BF_TOPLEFT, 0x000001, 0x000002, White, White, 0x000001, White}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(DcEdges, AdjustShrinksBySidesDrawn) {
  struct TCase {
    UINT Edge, Flags;
    TRect Result;
  };
  // Each drawn side moves inward by the edge's width: two pixels for a full EDGE_ value and one
  // for a single BDR_ line. BF_TOPLEFT moves only Left and Top (0 to 2), and BF_BOTTOM moves only
  // Bottom (10 to 8).
  const TCase cases[] = {{EDGE_RAISED, BF_RECT | BF_ADJUST, Rect(2, 2, 8, 8)},
                         {BDR_RAISEDOUTER, BF_RECT | BF_ADJUST, Rect(1, 1, 9, 9)},
                         {EDGE_SUNKEN, BF_TOPLEFT | BF_ADJUST, Rect(2, 2, 10, 10)},
                         {EDGE_SUNKEN, BF_BOTTOM | BF_ADJUST, Rect(0, 0, 10, 8)}};
  for (const TCase& c : cases) {
    // Each case gets a fresh bitmap and rectangle, since DrawEdge writes the adjusted rectangle
    // back into r.
    TMemoryDC m(10, 10);
    TRect r = Rect(0, 0, 10, 10);
    DrawEdge(m.Dc, r, c.Edge, c.Flags);
    EXPECT_EQ(r, c.Result);
  }
}

TEST_F(DcEdges, PushButtonFrameControl) {
  TMemoryDC up(20, 20), down(20, 20);
  TRect r = Rect(0, 0, 20, 20);
  // DFCS_ADJUSTRECT shrinks 20x20 by the 2-pixel button edge to (2,2,18,18). The face is BTNFACE
  // (5) and the outer bottom-right is 3DDKSHADOW (4).
  DrawFrameControl(up.Dc, r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
  EXPECT_EQ(r, Rect(2, 2, 18, 18));
  EXPECT_EQ(up.Pixel(10, 10), 0x000005u);
  EXPECT_EQ(up.Pixel(19, 19), 0x000004u);
  TRect r2 = Rect(0, 0, 20, 20);
  // Without DFCS_ADJUSTRECT, r2 stays as passed. Pushed, the top-left lines are 3DDKSHADOW (4)
  // outside and BTNSHADOW (3) inside.
  DrawFrameControl(down.Dc, r2, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  EXPECT_EQ(r2, Rect(0, 0, 20, 20));
  EXPECT_EQ(down.Pixel(0, 0), 0x000004u);
  EXPECT_EQ(down.Pixel(1, 1), 0x000003u);
}

TEST_F(DcEdges, ComboArrowIsDrawnInTheButtonTextColour) {
  TMemoryDC m(17, 17);
  TRect r = Rect(0, 0, 17, 17);
  DrawFrameControl(m.Dc, r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
  // Counts BTNTEXT (8) pixels in the 13x13 area inside a 2-pixel border. More than three are
  // required, so a stray pixel or two does not pass for an arrow.
  Integer arrow = 0;
  for (Integer y = 2; y < 15; ++y)
    for (Integer x = 2; x < 15; ++x) arrow += m.Pixel(x, y) == 0x000008;
  EXPECT_GT(arrow, 3);
}

}  // namespace

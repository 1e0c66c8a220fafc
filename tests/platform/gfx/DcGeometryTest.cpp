/*
 * Pins down rectangle and region arithmetic. Rectangles are half-open, so Right and Bottom lie
 * outside them. Intersection and union treat rectangles as pixel sets, and inflating or offsetting
 * wraps on 32-bit overflow. TRegion subtract, union and xor behave as set operations on pixels.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Regions.h"

using namespace vcl;

namespace {

TEST(DcGeometry, RectanglesExcludeTheirRightAndBottomEdges) {
  // Bounds takes left, top, width and height: 10+5=15 and 20+4=24.
  const TRect r = Bounds(10, 20, 5, 4);
  EXPECT_EQ(r, Rect(10, 20, 15, 24));
  EXPECT_EQ(r.Width(), 5);
  EXPECT_EQ(r.Height(), 4);
  EXPECT_TRUE(PtInRect(r, Point(10, 20)));
  EXPECT_TRUE(PtInRect(r, Point(14, 23)));
  EXPECT_FALSE(PtInRect(r, Point(15, 23)));
  EXPECT_FALSE(PtInRect(r, Point(14, 24)));
  // Integer midpoint: (10+15)/2=12 and (20+24)/2=22.
  EXPECT_EQ(CenterPoint(r), Point(12, 22));
  // Zero or negative width counts as empty.
  EXPECT_TRUE(IsRectEmpty(Rect(5, 5, 5, 9)));
  EXPECT_TRUE(IsRectEmpty(Rect(5, 5, 4, 9)));
}

struct TCombineCase {
  TRect A, B, Intersection, Union;
};
class DcGeometryCombine : public ::testing::TestWithParam<TCombineCase> {};
TEST_P(DcGeometryCombine, IntersectAndUnite) {
  const TCombineCase& c = GetParam();
  TRect r;
  // The result is true only for a non-empty overlap, and r must then equal the expected
  // intersection, or TRect() when there is none.
  EXPECT_EQ(IntersectRect(r, c.A, c.B), !c.Intersection.IsEmpty());
  EXPECT_EQ(r, c.Intersection);
  UnionRect(r, c.A, c.B);
  EXPECT_EQ(r, c.Union);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, DcGeometryCombine,
    ::testing::Values(TCombineCase{Rect(0, 0, 10, 10), Rect(5, 5, 15, 15), Rect(5, 5, 10, 10), Rect(0, 0, 15, 15)},
                      // touching edges share no pixel
                      TCombineCase{Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), TRect(), Rect(0, 0, 20, 10)},
                      // an empty rectangle does not widen a union
                      TCombineCase{Rect(0, 0, 10, 10), Rect(50, 50, 50, 60), TRect(), Rect(0, 0, 10, 10)}));

TEST(DcGeometry, InflateAndOffsetWrapInsteadOfOverflowing) {
  TRect r = Rect(0, 0, 10, 10);
  // A negative dx shrinks both sides (0+2, 10-2), while a positive dy grows them (0-3, 10+3). The
  // offset then adds 5 to x and -5 to y.
  InflateRect(r, -2, 3);
  EXPECT_EQ(r, Rect(2, -3, 8, 13));
  OffsetRect(r, 5, -5);
  EXPECT_EQ(r, Rect(7, -8, 13, 8));
  TRect huge = Rect(MinInt, 0, MaxInt, 1);
  EXPECT_EQ(huge.Width(), -1);  // wraps like a 32-bit integer, defined behaviour
  // Right goes to MaxInt+1 and wraps to MinInt.
  OffsetRect(huge, 1, 0);
  EXPECT_EQ(huge.Right, MinInt);
}

TEST(DcGeometry, RegionsCombineAsPixelSets) {
  // Punching the 3x3 hole (3..5) and filling it again must give a region equal to the plain
  // square.
  TRegion r(Rect(0, 0, 10, 10));
  r.Subtract(Rect(3, 3, 6, 6));
  EXPECT_FALSE(r.Contains(Point(4, 4)));
  EXPECT_TRUE(r.Contains(Point(2, 4)));
  EXPECT_FALSE(r.Covers(Rect(0, 0, 10, 10)));
  r.Union(Rect(3, 3, 6, 6));
  EXPECT_TRUE(r.SameAs(TRegion(Rect(0, 0, 10, 10))));
  TRegion x(Rect(0, 0, 4, 4));
  // The 2x2 overlap (2..3) drops out, so (3,3) is excluded and (5,5), found only in the second
  // square, is included. The bounds still span both squares.
  x.Xor(TRegion(Rect(2, 2, 6, 6)));
  EXPECT_FALSE(x.Contains(Point(3, 3)));
  EXPECT_TRUE(x.Contains(Point(5, 5)));
  EXPECT_EQ(x.Bounds(), Rect(0, 0, 6, 6));
}

}  // namespace

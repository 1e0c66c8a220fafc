// Regions against a plain set of pixels: random rectangles combined both ways, then the same
// pixels, the same answers to the questions, and the bands in their one canonical form.
#include <gtest/gtest.h>

#include <bitset>
#include <random>
#include <vector>

#include "platform/gfx/Regions.h"

using namespace vcl;

namespace {

// The pixel grid: [Low, Low + Side) both ways, holding every random rectangle.
constexpr Integer Low = -4;
constexpr Integer Side = 72;
using TPixels = std::bitset<Side * Side>;
constexpr size_t Bit(Integer x, Integer y) { return static_cast<size_t>((y - Low) * Side + (x - Low)); }

TPixels PixelsOf(const TRegion& region) {
  TPixels p;
  for (Integer y = Low; y < Low + Side; ++y)
    for (Integer x = Low; x < Low + Side; ++x)
      if (region.Contains(TPoint(x, y))) p.set(Bit(x, y));
  return p;
}
TPixels PixelsOf(const TRect& r) {
  TPixels p;
  for (Integer y = r.Top; y < r.Bottom; ++y)
    for (Integer x = r.Left; x < r.Right; ++x) p.set(Bit(x, y));
  return p;
}

// The bands: sorted, not overlapping, rectangles of a band apart, touching bands different.
void ExpectCanonical(const TRegion& region) {
  const auto& rects = region.Rects();
  size_t band = 0;
  for (size_t i = 0; i < rects.size(); ++i) {
    const TRect& r = rects[i];
    ASSERT_FALSE(r.IsEmpty());
    if (i == 0) continue;
    const TRect& prev = rects[i - 1];
    if (r.Top == prev.Top) {
      ASSERT_EQ(r.Bottom, prev.Bottom) << "rectangle " << i;
      ASSERT_GT(r.Left, prev.Right) << "rectangle " << i << " touches or overlaps the one before";
      continue;
    }
    ASSERT_GE(r.Top, prev.Bottom) << "band at rectangle " << i << " overlaps the one above";
    if (r.Top == prev.Bottom) {
      // A touching band must differ in its columns.
      size_t next = i;
      while (next < rects.size() && rects[next].Top == r.Top) ++next;
      bool same = next - i == i - band;
      for (size_t k = 0; same && k < i - band; ++k)
        same = rects[band + k].Left == rects[i + k].Left && rects[band + k].Right == rects[i + k].Right;
      ASSERT_FALSE(same) << "bands at rectangles " << band << " and " << i << " should be one";
    }
    band = i;
  }
}

TRect RandomRect(std::mt19937& random) {
  // Corners in [-4, 44), sides below 24: inside the grid.
  auto coord = [&] { return static_cast<Integer>(random() % 48) - 4; };
  const Integer x = coord(), y = coord();
  return TRect(x, y, x + static_cast<Integer>(random() % 24), y + static_cast<Integer>(random() % 24));
}

// A region of a few random rectangles, made by union, and its pixels.
void RandomRegion(std::mt19937& random, TRegion& region, TPixels& pixels) {
  region.Clear();
  pixels.reset();
  const auto count = random() % 6;
  for (unsigned i = 0; i < count; ++i) {
    const TRect r = RandomRect(random);
    region.Union(r);
    pixels |= PixelsOf(r);
  }
}

class RegionAgainstPixels : public ::testing::TestWithParam<unsigned> {};

TEST_P(RegionAgainstPixels, CombinesAsPixelSets) {
  std::mt19937 random(GetParam());
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    TRegion a, b;
    TPixels pa, pb;
    RandomRegion(random, a, pa);
    RandomRegion(random, b, pb);
    const TRect r = RandomRect(random);
    const TPixels pr = PixelsOf(r);
    struct TResult {
      const char* Name;
      TRegion Region;
      TPixels Expected;
    };
    std::vector<TResult> results;
    auto add = [&](const char* name, auto change, const TPixels& expected) {
      TRegion x = a;
      change(x);
      results.push_back({name, x, expected});
    };
    add("intersect", [&](TRegion& x) { x.Intersect(b); }, pa & pb);
    add("subtract", [&](TRegion& x) { x.Subtract(b); }, pa & ~pb);
    add("union", [&](TRegion& x) { x.Union(b); }, pa | pb);
    add("xor", [&](TRegion& x) { x.Xor(b); }, pa ^ pb);
    add("intersect rect", [&](TRegion& x) { x.Intersect(r); }, pa & pr);
    add("subtract rect", [&](TRegion& x) { x.Subtract(r); }, pa & ~pr);
    add("union rect", [&](TRegion& x) { x.Union(r); }, pa | pr);
    add("offset", [&](TRegion& x) { x.Offset(3, -2); x.Offset(-3, 2); }, pa);
    for (const TResult& result : results) {
      SCOPED_TRACE(result.Name);
      EXPECT_EQ(PixelsOf(result.Region), result.Expected);
      ExpectCanonical(result.Region);
    }
    // The same pixels made another way are the same rectangles.
    TRegion viaSubtract = a;
    viaSubtract.Subtract(b);
    TRegion viaXor = a;
    viaXor.Union(b);
    viaXor.Xor(b);
    EXPECT_TRUE(viaSubtract.SameAs(viaXor));
    EXPECT_EQ(a.SameAs(b), pa == pb);
    // The questions.
    EXPECT_EQ(a.Intersects(r), (pa & pr).any());
    EXPECT_EQ(a.Covers(r), (pr & ~pa).none());
    TRect bounds;
    for (const TRect& x : a.Rects()) UnionRect(bounds, bounds, x);
    EXPECT_EQ(a.Bounds(), bounds);
  }
}

TEST_P(RegionAgainstPixels, UnionOfManyRectanglesAtOnce) {
  std::mt19937 random(GetParam());
  std::vector<TRect> rects;
  TPixels expected;
  for (int i = 0; i < 60; ++i) {
    rects.push_back(RandomRect(random));
    expected |= PixelsOf(rects.back());
  }
  const TRegion region = TRegion::FromRects(rects);
  EXPECT_EQ(PixelsOf(region), expected);
  ExpectCanonical(region);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RegionAgainstPixels, ::testing::Values(1u, 2u, 3u, 42u, 1234u, 99991u));

TEST(Region, CutsKeepOneBandPerStretchOfRows) {
  // A form's opaque children cut out of its clip: each row of children one band, not more.
  TRegion clip(TRect(0, 0, 100, 40));
  for (Integer row = 0; row < 2; ++row)
    for (Integer col = 0; col < 10; col += 2) clip.Subtract(TRect(col * 10, row * 20, col * 10 + 10, row * 20 + 18));
  ExpectCanonical(clip);
  // Rows 0..18 and 20..38: the 5 columns between the cuts; rows 18..20 and 38..40: the full width.
  EXPECT_EQ(clip.Rects().size(), 5u + 1u + 5u + 1u);
  EXPECT_FALSE(clip.Contains(TPoint(5, 5)));
  EXPECT_TRUE(clip.Contains(TPoint(15, 5)));
  EXPECT_TRUE(clip.Contains(TPoint(5, 19)));
}

}  // namespace

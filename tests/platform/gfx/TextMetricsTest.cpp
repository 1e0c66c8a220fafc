/*
 * Checks the text measuring service that TextMetrics() returns. TTextMetricsScope installs a fixed
 * service, where every character has the same advance and each font has one line height, and
 * scopes nest, each restoring the one before. The Cairo service measures real glyphs in whole
 * pixels, counts its layouts so cache hits can be seen, and measures invalid UTF-8 instead of
 * refusing it. FontOf builds a log font and gets its resource through the font cache.
 */
#include <gtest/gtest.h>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/gfx/TextMetrics.h"

using namespace vcl;

namespace {

TFontResource& FontOf(Integer height, const char* name = "Tahoma", bool bold = false) {
  TLogFont lf;
  lf.lfFaceName = name;
  lf.lfHeight = height;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  return *FontCacheResource(FontCacheHandle(lf));
}

TEST(TextMetricsFixed, SameAdvanceForEveryCharacterAndOneLineHeightPerFont) {
  TTextMetricsScope fixed;
  struct TCase {
    Integer Height, Advance, LineHeight;
  };
  // Height 0 gives the same advance and line height as -11.
  for (const TCase& c : {TCase{-11, 6, 13}, TCase{-12, 6, 15}, TCase{-20, 10, 25}, TCase{0, 6, 13}}) {
    TFontResource& f = FontOf(c.Height);
    EXPECT_EQ(TextMetrics().TextWidth(f, "iW"), 2 * c.Advance) << c.Height;
    // The string is five bytes but three UTF-8 characters, so its width is three advances.
    EXPECT_EQ(TextMetrics().TextWidth(f, "\xC3\xA9t\xC3\xA9"), 3 * c.Advance) << "characters, not bytes";
    EXPECT_EQ(TextMetrics().Metrics(f).Height, c.LineHeight) << c.Height;
    EXPECT_EQ(TextMetrics().Metrics(f).AveCharWidth, c.Advance) << c.Height;
  }
}

TEST(TextMetricsFixed, ScopesNestAndRestore) {
  TTextMetricsService* outer = &TextMetrics();
  {
    // A fixed service with advance 7 and line height 20: "abc" measures 3 * 7 = 21; the default
    // fixed scope inside gives 3 * 6 = 18 at this size.
    TTextMetricsScope a(CreateFixedTextMetrics(7, 20));
    EXPECT_EQ(TextMetrics().TextWidth(FontOf(-11), "abc"), 21);
    EXPECT_EQ(TextMetrics().Metrics(FontOf(-11)).Height, 20);
    {
      TTextMetricsScope b;
      EXPECT_EQ(TextMetrics().TextWidth(FontOf(-11), "abc"), 18);
    }
    EXPECT_EQ(TextMetrics().TextWidth(FontOf(-11), "abc"), 21);
  }
  EXPECT_EQ(&TextMetrics(), outer);
}

TEST(TextMetricsCairo, RealWidthsAreProportionalWholePixelsAndAdditive) {
  auto service = CreateCairoTextMetrics();
  TFontResource& f = FontOf(-13, "Arial");
  const Integer w = service->TextWidth(f, "W"), i = service->TextWidth(f, "i");
  EXPECT_GT(w, i);
  EXPECT_GT(i, 0);
  const TTextRun& run = service->Run(f, "Wi");
  EXPECT_EQ(run.Width, w + i);
  // CharX holds each character's start offset plus the end offset, so a run of two characters has
  // three entries.
  EXPECT_EQ(run.CharX, (std::vector<Integer>{0, w, w + i}));
  EXPECT_GE(service->TextWidth(FontOf(-13, "Arial", true), "Wide text"), service->TextWidth(f, "Wide text"));
  const TFontMetrics m = service->Metrics(f);
  EXPECT_EQ(m.Height, m.Ascent + m.Descent);
  EXPECT_GE(m.Height, 13);
  EXPECT_GT(m.AveCharWidth, 0);
}

TEST(TextMetricsCairo, SecondMeasureComesFromTheCache) {
  auto service = CreateCairoTextMetrics();
  TFontResource& f = FontOf(-11);
  service->TextWidth(f, "cell text 1");
  service->TextWidth(f, "cell text 2");
  // Each new string makes one layout; measuring the same strings again adds none.
  const Int64 layouts = service->LayoutCount();
  EXPECT_EQ(layouts, 2);
  service->TextWidth(f, "cell text 1");
  service->TextWidth(f, "cell text 2");
  EXPECT_EQ(service->LayoutCount(), layouts);
}

TEST(TextMetricsCairo, BrokenUtf8IsMeasuredNotRefused) {
  auto service = CreateCairoTextMetrics();
  const TTextRun& run = service->Run(FontOf(-11), std::string("a\xFF\xC3", 3));
  // Each of the three bytes counts as a character, even though 0xFF and the lone 0xC3 are not
  // valid UTF-8.
  EXPECT_EQ(run.CharCount(), 3);
  EXPECT_GT(run.Width, 0);
}

}  // namespace

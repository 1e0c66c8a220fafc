// A long one-line text drawn clipped lays out only what can show, and shows exactly what the
// whole text would: each case draws a long text and a short one with the same visible start
// into two bitmaps and compares every pixel. Fixed metrics: 6 pixels per character.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "tests/platform/gfx/DcTestSupport.h"

using namespace vcl;
using namespace gfxtest;

namespace {

enum TOutput { outDrawText, outTextRect };

struct TLongCase {
  const char* Name;
  TOutput Output;
  UINT Format;  // DrawText's format, or ExtTextOut's options
  String Long;
  String Short;  // the same visible start, short enough to be laid out whole
  bool Cut;      // whether the long text may be laid out in part
};

String Repeat(const String& piece, size_t times) {
  String s;
  for (size_t i = 0; i < times; ++i) s += piece;
  return s;
}

const String Hebrew1 = "\xD7\x90", Hebrew2 = "\xD7\x91";

// Fixed metrics that remember the longest text laid out.
class TLongestRunMetrics final : public TTextMetricsService {
 public:
  TFontMetrics Metrics(TFontResource& font) override { return FInner->Metrics(font); }
  const TTextRun& Run(TFontResource& font, std::string_view text) override {
    Longest = std::max(Longest, text.size());
    return FInner->Run(font, text);
  }
  void ClearCache() override { FInner->ClearCache(); }
  Int64 LayoutCount() const override { return FInner->LayoutCount(); }
  size_t Longest = 0;

 private:
  std::unique_ptr<TTextMetricsService> FInner = CreateFixedTextMetrics();
};

class DcLongText : public ::testing::TestWithParam<TLongCase> {
 protected:
  TTextMetricsScope metrics{std::make_unique<TLongestRunMetrics>()};
  TLongestRunMetrics& Recorder() { return static_cast<TLongestRunMetrics&>(metrics.Service()); }

  // Draws the text into the bitmap on a red opaque background; returns the longest text laid out.
  size_t Draw(TMemoryDC& m, const String& text) {
    const TLongCase& c = GetParam();
    SetBkMode(m.Dc, OPAQUE);
    SetBkColor(m.Dc, Red);
    Recorder().Longest = 0;
    TRect r = Rect(10, 5, 110, 25);
    if (c.Output == outDrawText)
      DrawText(m.Dc, text, r, c.Format);
    else
      ExtTextOut(m.Dc, r.Left + 3, r.Top, c.Format, &r, text);
    return Recorder().Longest;
  }
};

TEST_P(DcLongText, ShowsWhatTheWholeTextShows) {
  const TLongCase& c = GetParam();
  TMemoryDC whole(140, 30), shortOne(140, 30);
  Draw(whole, c.Long);
  Draw(shortOne, c.Short);
  for (Integer y = 0; y < 30; ++y)
    for (Integer x = 0; x < 140; ++x) ASSERT_EQ(whole.Pixel(x, y), shortOne.Pixel(x, y)) << "at " << x << ", " << y;
  EXPECT_GT(whole.CountOther(Rect(0, 0, 140, 30), White), 0);
}

TEST_P(DcLongText, LaysOutAPrefixOnlyWhereThatIsExact) {
  const TLongCase& c = GetParam();
  TMemoryDC m(140, 30);
  const size_t longest = Draw(m, c.Long);
  if (c.Cut)
    EXPECT_LT(longest, c.Long.size() / 4);
  else
    EXPECT_GE(longest + 4, c.Long.size());
}

const String Long = Repeat("Wide caption text ", 2000);  // 36,000 bytes, 216,000 pixels
const String Short = Repeat("Wide caption text ", 3);

INSTANTIATE_TEST_SUITE_P(
    Texts, DcLongText,
    ::testing::Values(
        TLongCase{"LeftSingleLine", outDrawText, DT_SINGLELINE | DT_VCENTER, Long, Short, true},
        TLongCase{"EndEllipsis", outDrawText, DT_SINGLELINE | DT_END_ELLIPSIS, Long, Short + "x", true},
        TLongCase{"OneLineWithoutBreaks", outDrawText, DT_LEFT, Long, Short, true},
        TLongCase{"Tabs", outDrawText, DT_SINGLELINE | DT_EXPANDTABS, "a\tb" + Long, "a\tb" + Short, true},
        TLongCase{"PrefixKept", outDrawText, DT_SINGLELINE, "&W" + Long, "&W" + Short, true},
        // The last '&' marks the character underlined: one after the cut takes the mark away.
        TLongCase{"PrefixMovedPastTheCut", outDrawText, DT_SINGLELINE, "&W" + Long + "&x", "W" + Short, false},
        TLongCase{"RightAligned", outDrawText, DT_SINGLELINE | DT_RIGHT, Long + "end", Short + "end", false},
        // Neutral characters between two right-to-left letters turn with them: the last letter
        // shows first.
        TLongCase{"RightToLeftEnd", outDrawText, DT_SINGLELINE, Hebrew1 + Repeat("-", 40000) + Hebrew2,
                  Hebrew1 + Repeat("-", 30) + Hebrew2, false},
        TLongCase{"TextRectClipped", outTextRect, ETO_CLIPPED, Long, Short, true},
        TLongCase{"TextRectOpaque", outTextRect, ETO_CLIPPED | ETO_OPAQUE, Long, Short, true}),
    [](const auto& p) { return std::string(p.param.Name); });

}  // namespace

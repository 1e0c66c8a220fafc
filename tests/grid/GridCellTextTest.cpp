// The cell text helpers: lines, cutting, wrapping, searching, drawing with the search match, and
// the division of a cell between its image and its text. Fixed metrics: every character is 6
// pixels wide, a line 13 pixels high.
#include <gtest/gtest.h>

#include "grid/VnDBGrids.h"
#include "platform/gfx/TextMetrics.h"

namespace {

using namespace vcl;
using namespace VnDBGrids;

class GridCellTextTest : public ::testing::Test {
 protected:
  GridCellTextTest() : sheet(TBitmap::Create()) { sheet->SetSize(200, 100); }
  ~GridCellTextTest() override { sheet->Free(); }
  TCanvas* Canvas() const { return sheet->Canvas(); }

  // Draws and returns where the first match of `search` went.
  TRect MatchOf(const TRect& rect, const String& text, const String& search, TAlignment alignment,
                TVAlignment vAlignment, bool ellipsis = false, bool wordWrap = false, bool rightToLeftField = false) {
    DrawCellText(Canvas(), rect, 2, 2, text, alignment, rightToLeftField, ellipsis, wordWrap, vAlignment, &search, 0);
    return SearchMatchRect;
  }

  TTextMetricsScope metrics{CreateFixedTextMetrics(6, 13)};
  TBitmap* sheet;
};

TEST_F(GridCellTextTest, LinesAreSeparatedByCrLfOrCrLfPairs) {
  EXPECT_EQ(TextLineCount(""), 1);
  EXPECT_EQ(TextLineCount("a\r\n"), 2);
  EXPECT_EQ(TextLineCount("\n\r"), 3);
  EXPECT_EQ(TextLineCount("a\rb\nc\r\nd"), 4);

  String text = "one\r\ntwo\rthree\nfour";
  EXPECT_EQ(ExtractTextLine(text), "one");
  EXPECT_EQ(ExtractTextLine(text), "two");
  EXPECT_EQ(ExtractTextLine(text), "three");
  EXPECT_EQ(ExtractTextLine(text), "four");
  EXPECT_EQ(text, "");

  EXPECT_EQ(MaxTextLineWidth("ab\r\nabcd\nc", Canvas()), 24);
  EXPECT_EQ(MaxTextLineWidth("", Canvas()), 0);
}

TEST_F(GridCellTextTest, TrimmingKeepsAtLeastOneCharacterBeforeTheEllipsis) {
  const struct {
    const char* text;
    Integer maxWidth;
    const char* expected;
  } cases[] = {
      {"abcdef", 36, "abcdef"},   // fits exactly
      {"abcdefgh", 40, "abc..."}, // 40 - 18 leaves room for three characters
      {"abcdefgh", 10, "a..."},   // not even the first character fits
      {"", 0, ""},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC", 30, "\xC3\xA4\xC3\xB6..."},  // characters, not bytes
  };
  for (const auto& c : cases) {
    String text = c.text;
    TrimTextToWidth(text, Canvas(), c.maxWidth);
    EXPECT_EQ(text, c.expected) << c.text << " in " << c.maxWidth;
  }
}

TEST_F(GridCellTextTest, WrappingBreaksAtSpacesAndAfterIdeographsOnly) {
  const struct {
    const char* text;
    Integer maxWidth, maxBreaks;
    const char* expected;
  } cases[] = {
      {"aaaaaaaaaaaa", 30, -1, "aaaaaaaaaaaa"},  // a long word is never broken
      {"ab cd ef", 30, -1, "ab cd\ref"},         // the space becomes CR: same length
      {"a b c d", 6, -1, "a\rb\rc\rd"},
      {"a b c d", 6, 1, "a\rb c d"},             // one line looked at
      {"a b c d", 6, 0, "a b c d"},
      {"ab\r\ncd ef", 30, -1, "ab\r\ncd ef"},    // existing lines that fit stay
      {"\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94", 18, -1,
       "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\r\xE5\x9B\x9B\xE4\xBA\x94"},  // CR inserted after the third
  };
  for (const auto& c : cases) {
    String text = c.text;
    WrapTextToWidth(text, Canvas(), c.maxWidth, c.maxBreaks);
    EXPECT_EQ(text, c.expected) << c.text << " in " << c.maxWidth;
  }
  EXPECT_TRUE(IsIdeographChar(0x4E00));
  EXPECT_TRUE(IsIdeographChar(0xFAFF));
  EXPECT_FALSE(IsIdeographChar(0x4DC0));
  EXPECT_FALSE(IsIdeographChar(U'a'));
}

TEST_F(GridCellTextTest, SearchFindsCaseInsensitiveAndWholeWordMatches) {
  const struct {
    const char* search;
    const char* text;
    Byte flags;
    Integer expected;
  } cases[] = {
      {"cat", "concat cat", SearchMatchWholeWords, 8},  // the match inside concat is rejected
      {"cat", "concat", SearchMatchWholeWords, 0},
      {"CAT", "concat", 0, 4},
      {"CAT", "concat", SearchMatchCase, 0},
      {"cat", "cat's", SearchMatchWholeWords, 1},
      {"\xC3\x84", "x\xC3\xA4y", 0, 2},  // wide upper case, positions in characters
      {"", "text", 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindSearchText(c.search, c.text, c.flags), c.expected) << c.search << " in " << c.text;
}

TEST_F(GridCellTextTest, DrawingPlacesLinesByAlignmentAndRecordsTheMatch) {
  const TRect cell(0, 0, 100, 60);
  // Line top per vertical alignment: margin, margin + spare, margin + spare / 2.
  EXPECT_EQ(MatchOf(cell, "abc", "b", taLeftJustify, tvTopJustify), TRect(8, 2, 13, 15));
  EXPECT_EQ(SearchMatchText, "b");
  EXPECT_EQ(MatchOf(cell, "abc", "b", taLeftJustify, tvBottomJustify), TRect(8, 45, 13, 58));
  EXPECT_EQ(MatchOf(cell, "abc", "b", taLeftJustify, tvCenter), TRect(8, 23, 13, 36));
  // Right: 100 - 18 - 2 - 1; centre: 50 - 9.
  EXPECT_EQ(MatchOf(cell, "abc", "b", taRightJustify, tvTopJustify).Left, 85);
  EXPECT_EQ(MatchOf(cell, "abc", "b", taCenter, tvTopJustify).Left, 47);
  // Only the first match of the cell counts.
  EXPECT_EQ(MatchOf(cell, "cat\r\ncat", "cat", taLeftJustify, tvTopJustify).Top, 2);
  // No match, and no search text: nothing recorded.
  EXPECT_EQ(MatchOf(cell, "abc", "x", taLeftJustify, tvTopJustify), TRect());
  DrawCellText(Canvas(), cell, 2, 2, "abc", taLeftJustify, false, false, false, tvTopJustify, nullptr, 0);
  EXPECT_EQ(SearchMatchText, "");
}

TEST_F(GridCellTextTest, ACellLowerThanALineStillShowsOneLineAtTheTop) {
  EXPECT_EQ(MatchOf(TRect(0, 10, 100, 18), "abc", "a", taLeftJustify, tvBottomJustify).Top, 12);
}

TEST_F(GridCellTextTest, WrappedTextWithEllipsisEndsTheLastShownLineInDots) {
  // Room for two lines of five characters (margins of 2); the text would wrap to five lines.
  const TRect cell(0, 0, 32, 30);
  const String dots = "...";
  EXPECT_EQ(MatchOf(cell, "one two three four five", dots, taLeftJustify, tvTopJustify, true, true).Top, 15);
  // The second line is "tw...": the dots follow two characters.
  EXPECT_EQ(SearchMatchRect.Left, 2 + 12);
}

TEST_F(GridCellTextTest, ARightToLeftCanvasMirrorsTheAlignmentOfLeftToRightFields) {
  SetLayout(Canvas()->Handle(), LAYOUT_RTL);
  const TRect cell(0, 0, 100, 30);
  EXPECT_EQ(MatchOf(cell, "abc", "a", taLeftJustify, tvTopJustify).Left, 79);
  EXPECT_EQ(MatchOf(cell, "abc", "a", taLeftJustify, tvTopJustify, false, false, true).Left, 2);
  EXPECT_EQ(CanvasOrientedRect(Canvas(), cell), TRect(100, 0, 0, 30));
  SetLayout(Canvas()->Handle(), 0);
  EXPECT_EQ(CanvasOrientedRect(Canvas(), cell), cell);
}

TEST_F(GridCellTextTest, CellsAreDividedBetweenImageAndText) {
  const TRect cell(10, 0, 110, 20);
  const TRect narrow(10, 0, 20, 20);
  const struct {
    TRect rect;
    Integer level, width;
    bool atRight;
    TRect image, text;
  } cases[] = {
      {cell, 0, 16, false, TRect(10, 0, 26, 20), TRect(27, 0, 110, 20)},
      {cell, 0, 16, true, TRect(94, 0, 110, 20), TRect(10, 0, 93, 20)},
      {cell, 2, 16, false, TRect(42, 0, 58, 20), TRect(59, 0, 110, 20)},
      {cell, 2, 16, true, TRect(62, 0, 78, 20), TRect(10, 0, 61, 20)},
      {cell, 1, 0, false, cell, cell},  // no image
      {narrow, 0, 16, false, narrow, TRect(20, 0, 20, 20)},
      {narrow, 10, 16, true, TRect(10, 0, 10, 20), TRect(10, 0, 10, 20)},
      {cell, MaxInt, MaxInt, false, TRect(110, 0, 110, 20), TRect(110, 0, 110, 20)},  // no overflow
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellImageRect(c.rect, c.level, c.width, c.atRight), c.image) << c.level << " " << c.atRight;
    EXPECT_EQ(CellTextRect(c.rect, c.level, c.width, c.atRight), c.text) << c.level << " " << c.atRight;
  }
}

}  // namespace

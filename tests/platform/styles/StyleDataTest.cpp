/*
 * Checks the style-file parser. ParseStyleDefinition turns text into a TStyleDefinition, and
 * ResolveLook merges the sections that apply to one element into a TElementLook. Malformed input
 * raises EStyleFileError, which carries the file name and the line. Parse and Element are helpers
 * the tests share: Parse prepends a valid [Style] section, so each test writes only the sections
 * it checks. The last tests go through LoadStyleDefinition, which reads from disk and adds the
 * missing-file and size checks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/styles/StyleData.h"

using namespace vcl;

namespace {

// The smallest text that parses. The NoName and EmptyFile cases below show that a file without a
// [Style] Name is rejected.
const char* const Minimal = "[Style]\nName = Test\n";

TStyleDefinition Parse(const String& body) { return ParseStyleDefinition(String(Minimal) + body, "test.vsty"); }

// Throws instead of returning null, so a family/ordinal pair missing from the element table fails
// the test at once instead of dereferencing null.
const TElementInfo& Element(TThemedElement family, Integer ordinal) {
  const TElementInfo* e = FindElement(family, ordinal);
  if (!e) throw std::logic_error("no such element");
  return *e;
}

TEST(StyleData, ReadsTheStyleSection) {
  // The parser must skip the three prefix bytes, CRLF line ends, blank lines and both # and ;
  // comment styles; yes counts as true for Dark.
  const TStyleDefinition d = ParseStyleDefinition(
      "\xEF\xBB\xBF# comment\r\n[Style]\r\nName = Night Sky\r\nDark = yes\r\nAuthor = Me\r\n\r\n; another comment\n", "x");
  EXPECT_EQ(d.Name, "Night Sky");
  EXPECT_TRUE(d.Dark);
  EXPECT_EQ(d.Author, "Me");
  EXPECT_EQ(d.SourceName, "x");
}

TEST(StyleData, ColourNotations) {
  const TStyleDefinition d = Parse(
      "[StyleColors]\nPanel = #102030\nWindow = $302010\nGrid = clBtnFace\nEdit = clRed\nListBox = none\n"
      "[SystemColors]\nclHighlight = #FF8000\n");
  // Example: #102030 has red 0x10, green 0x20 and blue 0x30, so swapped it is 0x302010, the value
  // the $ notation under Window gives verbatim.
  EXPECT_EQ(d.StyleColors[scPanel], TColor(0x302010)) << "#RRGGBB is stored as $BBGGRR";
  EXPECT_EQ(d.StyleColors[scWindow], TColor(0x302010));
  EXPECT_EQ(d.StyleColors[scGrid], clBtnFace) << "system colours stay symbolic";
  EXPECT_EQ(d.StyleColors[scEdit], clRed);
  EXPECT_EQ(d.StyleColors[scListBox], clNone);
  // TreeView is not in the text, so its optional stays empty. This differs from ListBox, which was
  // set to none and holds clNone.
  EXPECT_FALSE(d.StyleColors[scTreeView].has_value());
  // SystemColors is keyed by system colour index, so clHighlight lands at COLOR_HIGHLIGHT, and
  // #FF8000 becomes 0x0080FF by the same byte swap.
  EXPECT_EQ(d.SystemColors.at(COLOR_HIGHLIGHT), TColor(0x0080FF));
}

TEST(StyleData, LookSettings) {
  const TStyleDefinition d = Parse(
      "[Grid.Cell.Selected]\nFill = #010203\nFill2 = #040506\nRadius = 3\nGradient = horizontal\n"
      "FontStyle = bold, italic\nFont = Verdana\nSize = 13 x 14\nMargins = 1, 2, 3, 4\nTransparent = true\n");
  // Every setting comes from one section, so no cascade is involved. FontStyle takes a comma list,
  // Size takes width x height, and Margins takes four values in TRect order.
  const TElementLook l = d.ResolveLook(Element(teGrid, tgCellSelected));
  EXPECT_EQ(l.Colors[lcFill], TColor(0x030201));
  EXPECT_EQ(l.Colors[lcFill2], TColor(0x060504));
  EXPECT_EQ(l.Radius, 3);
  EXPECT_EQ(l.GradientHorizontal, true);
  EXPECT_EQ(l.FontStyle, (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(l.FontName, String("Verdana"));
  EXPECT_EQ(l.Size, TSize(13, 14));
  EXPECT_EQ(l.Margins, TRect(1, 2, 3, 4));
  EXPECT_EQ(l.Transparent, true);
}

// Each setting comes from the most specific section that sets it.
TEST(StyleData, LooksCascadeFromStateToDefault) {
  // In each colour the last hex digit names the setting (1 Text to 5 Inner) and the digit before
  // it names the section (0 Default, 1 Grid, 2 Grid.Cell, 3 Grid.Cell.Selected, 4
  // Grid.GradientCell). Each expected value therefore shows which section won; for example #000034
  // reads back as 0x340000.
  const TStyleDefinition d = Parse(
      "[Default]\nText = #000001\nGlyph = #000002\nBorder = #000003\nFill = #000004\nInner = #000005\n"
      "[Grid]\nGlyph = #000012\nBorder = #000013\nFill = #000014\nInner = #000015\n"
      "[Grid.Cell]\nBorder = #000023\nFill = #000024\nInner = #000025\n"
      "[Grid.Cell.Selected]\nFill = #000034\nInner = #000035\n"
      "[Grid.GradientCell]\nInner = #000045\n");
  // GradientCellSelected has no section of its own. The checks fix the order GradientCell, then
  // Cell.Selected, then Cell, then the family, then Default.
  const TElementLook l = d.ResolveLook(Element(teGrid, tgGradientCellSelected));
  EXPECT_EQ(l.Colors[lcText], TColor(0x010000)) << "from [Default]";
  EXPECT_EQ(l.Colors[lcGlyph], TColor(0x120000)) << "from the family";
  EXPECT_EQ(l.Colors[lcBorder], TColor(0x230000)) << "from the base part";
  EXPECT_EQ(l.Colors[lcFill], TColor(0x340000)) << "from the base part's state";
  EXPECT_EQ(l.Colors[lcInner], TColor(0x450000)) << "the part itself wins over its base";
  const TElementLook normal = d.ResolveLook(Element(teGrid, tgCellNormal));
  EXPECT_EQ(normal.Colors[lcFill], TColor(0x240000)) << "another state does not see [Grid.Cell.Selected]";
}

// For a compound state the whole dotted state is looked up first, then the last segment, then the
// earlier one, so Fill set in both single-state sections resolves to Hot's #000002.
TEST(StyleData, StateSegmentsCascadeLastSegmentFirst) {
  const TStyleDefinition d = Parse(
      "[Button.CheckBox.Checked]\nGlyph = #000001\nFill = #000001\n"
      "[Button.CheckBox.Hot]\nFill = #000002\nBorder = #000002\n"
      "[Button.CheckBox.Checked.Hot]\nBorder = #000003\n");
  const TElementLook l = d.ResolveLook(Element(teButton, tbCheckBoxCheckedHot));
  EXPECT_EQ(l.Colors[lcBorder], TColor(0x030000)) << "the whole state";
  EXPECT_EQ(l.Colors[lcFill], TColor(0x020000)) << "Hot before Checked";
  EXPECT_EQ(l.Colors[lcGlyph], TColor(0x010000));
  // LookChain exposes the section names in lookup order; its first entry is the element's full
  // dotted name.
  EXPECT_EQ(LookChain(Element(teButton, tbCheckBoxCheckedHot)).front(), "Button.CheckBox.Checked.Hot");
}

// Name becomes the test-case suffix and Text is the whole file. Line is the expected error line,
// with 0 for errors about the file as a whole. Says is a fragment the message must contain.
struct TBadCase {
  const char* Name;
  const char* Text;
  Integer Line;
  const char* Says;
};
class MalformedStyle : public ::testing::TestWithParam<TBadCase> {};
TEST_P(MalformedStyle, RaisesNamingFileAndLine) {
  const TBadCase& c = GetParam();
  try {
    ParseStyleDefinition(c.Text, "bad.vsty");
    FAIL() << "no error";
  } catch (const EStyleFileError& e) {
    EXPECT_EQ(e.FileName(), "bad.vsty");
    EXPECT_EQ(e.Line(), c.Line) << e.Message();
    EXPECT_NE(e.Message().find("bad.vsty"), String::npos) << e.Message();
    if (c.Line > 0) {
      EXPECT_NE(e.Message().find("line " + std::to_string(c.Line)), String::npos) << e.Message();
    }
    EXPECT_NE(e.Message().find(c.Says), String::npos) << e.Message();
  }
}
// Lines count from 1 at the start of Text. In BadColour, Fill is the fourth line, and #12345 fails
// because it has only five hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedStyle,
    ::testing::Values(
        TBadCase{"NoName", "[Style]\nDark = true\n", 0, "Name"},
        TBadCase{"EmptyFile", "", 0, "Name"},
        TBadCase{"BadColour", "[Style]\nName = A\n[Grid.Cell]\nFill = #12345\n", 4, "#12345"},
        TBadCase{"UnknownColourName", "[Style]\nName = A\n[Grid]\nFill = clPlaid\n", 4, "clPlaid"},
        TBadCase{"DefaultIsNotAColour", "[Style]\nName = A\n[Grid]\nFill = clDefault\n", 4, "clDefault"},
        TBadCase{"UnknownSection", "[Style]\nName = A\n[Gird]\n", 3, "[Gird]"},
        TBadCase{"UnknownPart", "[Style]\nName = A\n[Grid.Celll]\n", 3, "Celll"},
        TBadCase{"UnknownState", "[Style]\nName = A\n[Grid.Cell.Shiny]\n", 3, "Shiny"},
        TBadCase{"UnknownSetting", "[Style]\nName = A\n[Grid]\nColour = #000000\n", 4, "Colour"},
        TBadCase{"UnknownStyleSetting", "[Style]\nName = A\nVersion = 2\n", 3, "Version"},
        TBadCase{"SettingTwice", "[Style]\nName = A\n[Grid]\nFill = #000000\nFill = #FFFFFF\n", 5, "twice"},
        TBadCase{"SectionTwice", "[Style]\nName = A\n[Grid]\n[Grid]\n", 4, "twice"},
        TBadCase{"SettingBeforeSection", "Name = A\n", 1, "before any"},
        TBadCase{"NoEquals", "[Style]\nName = A\n[Grid]\nFill #000000\n", 4, "name = value"},
        TBadCase{"OpenSection", "[Style\nName = A\n", 1, "]"},
        TBadCase{"RadiusTooLarge", "[Style]\nName = A\n[Grid]\nRadius = 1000\n", 4, "1000"},
        TBadCase{"NegativeRadius", "[Style]\nName = A\n[Grid]\nRadius = -1\n", 4, "-1"},
        TBadCase{"BadSize", "[Style]\nName = A\n[Grid]\nSize = 13\n", 4, "width x height"},
        TBadCase{"BadMargins", "[Style]\nName = A\n[Grid]\nMargins = 1, 2\n", 4, "left, top"},
        TBadCase{"BadFontStyle", "[Style]\nName = A\n[Grid]\nFontStyle = bold, wavy\n", 4, "wavy"},
        TBadCase{"BadBool", "[Style]\nName = Ab\nDark = perhaps\n", 3, "perhaps"},
        TBadCase{"SystemToSystem", "[Style]\nName = A\n[SystemColors]\nclWindow = clBtnFace\n", 4, "plain"},
        TBadCase{"NotASystemColour", "[Style]\nName = A\n[SystemColors]\nclRed = #000000\n", 4, "clRed"},
        TBadCase{"UnknownStyleColour", "[Style]\nName = A\n[StyleColors]\nPanelz = #000000\n", 4, "Panelz"},
        TBadCase{"UnknownFontColour", "[Style]\nName = A\n[FontColors]\nGridItem = #000000\n", 4, "GridItem"},
        TBadCase{"TooManyDots", "[Style]\nName = A\n[Grid.Cell.Normal.Normal.Normal]\n", 3, "dots"}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(StyleData, LoadingAMissingFileNamesIt) {
  try {
    LoadStyleDefinition("/nonexistent/dir/none.vsty");
    FAIL();
  } catch (const EStyleFileError& e) {
    EXPECT_NE(e.Message().find("/nonexistent/dir/none.vsty"), String::npos);
    EXPECT_EQ(e.Line(), 0);
  }
}

TEST(StyleData, LoadsAFileAndRefusesAHugeOne) {
  // The directory is named by process id, so runs in separate processes do not share files.
  const auto dir = std::filesystem::temp_directory_path() / ("vstyle-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const String good = (dir / "good.vsty").string(), huge = (dir / "huge.vsty").string();
  std::ofstream(good) << "[Style]\nName = FromFile\n[Grid]\nFill = #FF0000\n";
  {
    std::ofstream out(huge);
    out << "[Style]\nName = Huge\n";
    // 80000 lines of 34 bytes come to about 2.7 MB. Every line is a valid comment, so the refusal
    // can only come from the size.
    for (int i = 0; i < 80000; ++i) out << "# padding padding padding padding\n";
  }
  EXPECT_EQ(LoadStyleDefinition(good).Name, "FromFile");
  EXPECT_THROW(LoadStyleDefinition(huge), EStyleFileError);
  std::filesystem::remove_all(dir);
}

}  // namespace

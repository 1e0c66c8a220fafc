// The grid's style tuning lists: the built-in values per style name, lookups without regard to
// case, changes at run time, and what a grid reads for its own style.
#include "GridTestSupport.h"
#include "base/VktGraphGradient.h"
#include "base/VktGraphThemes.h"
#include "grid/model/GridHelpers.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/UnitInit.h"
#include "tests/support/TestStyleService.h"

using namespace gridtest;

namespace {

// The lists are shared by the whole process: every case gets them back as they were.
class GridStyleTuning : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    saved[0] = TVnCustomDBGrid::FCellFrameStyles->Text();
    saved[1] = TVnCustomDBGrid::FFixedTextStyles->Text();
    saved[2] = TVnCustomDBGrid::FSelectRowStyles->Text();
    saved[3] = TVnCustomDBGrid::FFlatStyles->Text();
  }
  void TearDown() override {
    TVnCustomDBGrid::FCellFrameStyles->SetText(saved[0]);
    TVnCustomDBGrid::FFixedTextStyles->SetText(saved[1]);
    TVnCustomDBGrid::FSelectRowStyles->SetText(saved[2]);
    TVnCustomDBGrid::FFlatStyles->SetText(saved[3]);
    GridFormTest::TearDown();
  }
  String saved[4];
};

struct TTuningCase {
  const char* styleName;
  Integer cellFrame, fixedText, selectRow;
  bool flat;
};

TEST_F(GridStyleTuning, BuiltInValuesAreFoundWithoutRegardToCase) {
  const TTuningCase cases[] = {
      {"Amakrits", 2, 0, -110, true},
      {"metro blue", 0, 20, 0, true},  // written "Metro Blue"
      {"CARBON", 1, 25, 0, false},
      {"Sterling", 0, -120, -50, false},
      {"Windows11 White Smoke", 0, -30, 30, true},
      {"Zodiac LE", 0, 30, 0, true},
      {"Cobalt XEMedia", 0, 0, 0, false},  // only a fixed text colour, no lines
      {"No Such Style", 0, 0, 0, false},
      {"", 0, 0, 0, false},
  };
  for (const TTuningCase& c : cases) {
    SCOPED_TRACE(c.styleName);
    EXPECT_EQ(TVnCustomDBGrid::GetCellFrameStyle(c.styleName), c.cellFrame);
    EXPECT_EQ(TVnCustomDBGrid::GetFixedTextStyle(c.styleName), c.fixedText);
    EXPECT_EQ(TVnCustomDBGrid::GetSelectRowStyle(c.styleName), c.selectRow);
    EXPECT_EQ(TVnCustomDBGrid::GetFlatStyle(c.styleName), c.flat);
  }
  // The system style's lines depend on the system the unit was loaded on.
  const bool win11 = VktGraph::IsWin11();
  const bool unicode15 = UnicodeData15Available();
  EXPECT_EQ(TVnCustomDBGrid::GetCellFrameStyle("Windows"), win11 && !unicode15 ? 4 : 0);
  EXPECT_EQ(TVnCustomDBGrid::GetSelectRowStyle("Windows"), win11 ? (unicode15 ? 80 : 20) : 0);
  EXPECT_EQ(TVnCustomDBGrid::GetFlatStyle("Windows"), VktGraph::IsWin08());
  EXPECT_TRUE(TVnCustomDBGrid::FSystemStyleEnabled);
}

TEST_F(GridStyleTuning, SettingReplacesTheLineOfTheNameOrAddsOne) {
  TStringList* flat = TVnCustomDBGrid::FFlatStyles;
  const Integer lines = flat->Count();
  TVnCustomDBGrid::SetFlatStyle("metro BLUE", false);
  EXPECT_EQ(flat->Count(), lines);
  EXPECT_FALSE(TVnCustomDBGrid::GetFlatStyle("Metro Blue"));
  EXPECT_EQ(flat->Values("Metro Blue"), "0");  // false is kept as the digit 0

  TVnCustomDBGrid::SetCellFrameStyle("My Style", -3);
  EXPECT_EQ(TVnCustomDBGrid::GetCellFrameStyle("MY STYLE"), -3);
  // A line whose value is no integer reads 0.
  TVnCustomDBGrid::FSelectRowStyles->Add("Broken=ten");
  EXPECT_EQ(TVnCustomDBGrid::GetSelectRowStyle("Broken"), 0);
}

TEST_F(GridStyleTuning, TheActiveStyleOperationsUseTheApplicationStyle) {
  TTestStyleScope style("Glow");
  TVnDBGrid* grid = PlaceGrid();
  grid->SetStyleName("Luna");
  EXPECT_EQ(TVnCustomDBGrid::GetSelectRowActiveStyle(), -60);  // Glow's, not Luna's
  EXPECT_TRUE(TVnCustomDBGrid::GetFlatActiveStyle());
  TVnCustomDBGrid::SetCellFrameActiveStyle(3);
  TVnCustomDBGrid::SetFixedTextActiveStyle(-7);
  TVnCustomDBGrid::SetSelectRowActiveStyle(12);
  TVnCustomDBGrid::SetFlatActiveStyle(false);
  EXPECT_EQ(TVnCustomDBGrid::GetCellFrameStyle("glow"), 3);
  EXPECT_EQ(TVnCustomDBGrid::GetFixedTextActiveStyle(), -7);
  EXPECT_EQ(TVnCustomDBGrid::GetSelectRowStyle("Glow"), 12);
  EXPECT_FALSE(TVnCustomDBGrid::GetFlatStyle("Glow"));
  EXPECT_EQ(TVnCustomDBGrid::GetCellFrameActiveStyle(), 3);
}

TEST_F(GridStyleTuning, AGridReadsItsOwnStyleBeforeTheApplicationStyle) {
  TTestStyleScope style("Amakrits");
  TVnDBGrid* grid = PlaceGrid();
  EXPECT_EQ(grid->GetActiveStyleName(), "Amakrits");
  TRect cell(10, 20, 50, 40);
  grid->GetCellFrameRect(cell);
  EXPECT_EQ(cell, TRect(8, 18, 52, 42));
  EXPECT_TRUE(grid->IsFlatStyle());

  grid->SetStyleName("Obsidian");
  EXPECT_EQ(grid->GetActiveStyleName(), "Obsidian");
  cell = TRect(10, 20, 50, 40);
  grid->GetCellFrameRect(cell);
  EXPECT_EQ(cell, TRect(10, 20, 50, 40));  // no line: unchanged
  EXPECT_FALSE(grid->IsFlatStyle());
}

struct TSelectedColourCase {
  const char* styleName;
  Integer shade;    // the shading of the highlight colour; 0: none
  TColor fixed;     // the fixed colour (clNone: the shaded or plain highlight)
};

TEST_F(GridStyleTuning, SelectedFixedTextTakesTheShadeOrTheStylesFixedColour) {
  TTestStyleScope style("Test Style");
  const TColor highlight = static_cast<TColor>(0x00806040);
  style->SetSystemColor(clHighlight, highlight);
  TVnDBGrid* grid = PlaceGrid();
  const TSelectedColourCase cases[] = {
      {"Carbon", 25, clNone},
      {"Luna", -90, clNone},
      {"Auric", 0, static_cast<TColor>(0x0055C4D7)},
      {"auric", 0, clNone},  // the fixed colours match the exact name only
      {"Cobalt XEMedia", 0, static_cast<TColor>(0x00B87727)},
      {"Sterling", -120, clNone},  // its shade comes first
      {"No Such Style", 0, clNone},
  };
  for (const TSelectedColourCase& c : cases) {
    SCOPED_TRACE(c.styleName);
    style->SetName(c.styleName);
    const TColor expected =
        c.fixed != clNone ? c.fixed : c.shade ? VktGraph::TVkGradient::ShadowColor(highlight, c.shade) : highlight;
    EXPECT_EQ(grid->GetFixedTextSelected(), expected);
  }
  TVnCustomDBGrid::SetFixedTextStyle("Sterling", 0);
  style->SetName("Sterling");
  EXPECT_EQ(grid->GetFixedTextSelected(), static_cast<TColor>(0x00B19E89));
}

TEST_F(GridStyleTuning, ASelectedRowIsTheHighlightShadedByTheStyle) {
  TTestStyleScope style("Obsidian");
  const TColor highlight = static_cast<TColor>(0x00C08020);
  style->SetSystemColor(clHighlight, highlight);
  TVnDBGrid* grid = PlaceGrid();
  EXPECT_EQ(grid->GetSelectRowSelected(), VktGraph::TVkGradient::ShadowColor(highlight, 15));
  EXPECT_NE(grid->GetSelectRowSelected(), highlight);
  style->SetName("Carbon");  // no select-row line
  EXPECT_EQ(grid->GetSelectRowSelected(), highlight);
}

TEST(GridStyleTuningLifetime, TheUnitBuildsTheListsWhenLoadedAndFreesThemWhenUnloaded) {
  TVnCustomDBGrid::SetCellFrameStyle("Carbon", 9);
  {
    FinalizeUnits();
    auto reload = vcl::Finally([] { InitializeUnits(); });
    EXPECT_EQ(TVnCustomDBGrid::FCellFrameStyles, nullptr);
    EXPECT_EQ(TVnCustomDBGrid::FFlatStyles, nullptr);
    // Without the lists everything reads 0 and changes go nowhere.
    TVnCustomDBGrid::SetFlatStyle("Carbon", true);
    EXPECT_FALSE(TVnCustomDBGrid::GetFlatStyle("Carbon"));
    EXPECT_EQ(TVnCustomDBGrid::GetCellFrameStyle("Carbon"), 0);
  }
  ASSERT_NE(TVnCustomDBGrid::FCellFrameStyles, nullptr);
  EXPECT_EQ(TVnCustomDBGrid::GetCellFrameStyle("Carbon"), 1);  // the built-in value again
  EXPECT_FALSE(TVnCustomDBGrid::FCellFrameStyles->CaseSensitive());
  EXPECT_FALSE(TVnCustomDBGrid::FCellFrameStyles->Sorted());
}

}  // namespace

// What the fixed cells show: the indicator and the filler, the backgrounds of the classic,
// gradient, themed and styled looks, the edges of the classic fixed styles, and the rules
// behind them.
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "grid/control/FixedCellLook.h"
#include "grid/model/Column.h"
#include "grid/model/GridGradient.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/Desktop.h"
#include "tests/support/TestStyleService.h"

using namespace gridtest;

namespace {

// ---- The rules -----------------------------------------------------------------------------------

TEST(GridFixedCellRules, IndicatorFramesFollowTheRowAndTheDatasetState) {
  struct TCase {
    bool Current;
    TDataSetState State;
    bool MultiSelected, Anchor, CustomStyle;
    Integer Frame;
  };
  const TCase cases[] = {
      {false, dsBrowse, false, false, false, -1}, {false, dsBrowse, true, false, false, 3},
      {true, dsEdit, false, false, false, 1},     {true, dsInsert, true, false, false, 2},
      {true, dsBrowse, true, false, false, 4},    {true, dsBrowse, false, false, false, 0},
      {true, dsEdit, true, false, false, 1},      {true, dsCalcFields, true, false, false, 0},
      // The anchor of an extended selection, which a custom style does not picture.
      {false, dsBrowse, false, true, false, 6},   {false, dsBrowse, true, true, false, 7},
      {false, dsBrowse, false, true, true, -1},   {false, dsBrowse, true, true, true, 3},
      {true, dsBrowse, false, true, false, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(IndicatorFrameOf(c.Current, c.State, c.MultiSelected, c.Anchor, c.CustomStyle), c.Frame)
        << c.Current << " " << c.State << " " << c.MultiSelected << " " << c.Anchor << " " << c.CustomStyle;
}

TEST(GridFixedCellRules, StyledElementsPressedOffsetAndHotButtons) {
  EXPECT_EQ(StyledFixedCellElement(gdsClassic, fcsNormal), tgClassicFixedCellNormal);
  EXPECT_EQ(StyledFixedCellElement(gdsClassic, fcsPressed), tgClassicFixedCellPressed);
  EXPECT_EQ(StyledFixedCellElement(gdsThemed, fcsHot), tgFixedCellHot);
  EXPECT_EQ(StyledFixedCellElement(gdsThemed, fcsDisabled), tgFixedCellNormal);
  EXPECT_EQ(StyledFixedCellElement(gdsGradient, fcsPressed), tgGradientFixedCellPressed);
  EXPECT_EQ(static_cast<Integer>(tgClassicFixedCellNormal), 23);
  EXPECT_EQ(static_cast<Integer>(tgGradientFixedCellHot), 16);

  // styled, drawing style, themed, gradient, hot tracking -> offset
  EXPECT_TRUE(PressedOffsetApplies(true, gdsClassic, true, false, false));
  EXPECT_FALSE(PressedOffsetApplies(true, gdsThemed, true, false, false));
  EXPECT_FALSE(PressedOffsetApplies(false, gdsThemed, true, false, false));
  EXPECT_FALSE(PressedOffsetApplies(false, gdsGradient, false, true, true));
  EXPECT_TRUE(PressedOffsetApplies(false, gdsGradient, false, true, false));
  EXPECT_TRUE(PressedOffsetApplies(false, gdsClassic, false, false, true));

  const TFixedStyle styles[] = {fsDefault, fsSoft, fsNice, fsFlat, fsGreat, fsGray, fsFine, fsMild};
  const THotButtons automatic[] = {hbBump, hbBump, hbRaised, hbRaised, hbLowered, hbLowered, hbTile, hbTile};
  for (size_t i = 0; i < std::size(styles); ++i) {
    EXPECT_EQ(ResolveHotButtons(hbAuto, styles[i]), automatic[i]) << i;
    EXPECT_EQ(ResolveHotButtons(hbNone, styles[i]), hbNone);
  }
}

// ---- The painted cells ---------------------------------------------------------------------------

// A grid whose title tracking the tests set as the mouse would.
class TFixedCellsGrid : public TVnDBGrid {
  VCL_CLASS(TFixedCellsGrid, TVnDBGrid)
 public:
  explicit TFixedCellsGrid(TComponent* owner) : TVnDBGrid(owner) {}
  void Track(TVnColumn* column, bool pressed, bool hot) {
    FTrackCol = column;
    FPressed = pressed;
    FHotButton = hot;
    FExpandButton = false;
    Repaint();
  }
};

class GridFixedCells : public GridFormTest {
 protected:
  // ID, Name, Amount in raw columns 1 to 3; Ann, Bob, Cid in record rows 0 to 2; Ann current.
  TFixedCellsGrid* PlacePeople(const char* name = "Grid1") {
    people = MakePeople(form);
    grid = PlaceGrid<TFixedCellsGrid>(people, name);
    return grid;
  }
  // The classic look: no theme, no gradient.
  void UseClassicLook(TFixedStyle style = fsDefault) {
    grid->SetFixedTheme(ftNone);
    grid->Gradient()->SetActive(false);
    grid->SetFixedStyle(style);
  }
  TRect IndicatorCell(Integer recordRow) { return grid->CellRect(0, grid->TitleOffset() + recordRow); }
  TRect TitleCell(Integer rawCol) { return grid->CellRect(rawCol, 0); }
  TColorRef At(Integer x, Integer y) { return Desktop().PixelAt(grid->ClientToScreen(TPoint(x, y))); }
  static TColorRef Rgb(TColor color) { return ColorToRGB(color) & 0xFFFFFF; }
  // The pixels of a rectangle that are not the colour given, as a picture of 0 and 1.
  std::string Foreground(const TRect& r, TColorRef background) {
    std::string picture;
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x) picture += At(x, y) == background ? '0' : '1';
    return picture;
  }
  bool HasForeground(const TRect& r, TColorRef background) {
    return Foreground(r, background).find('1') != std::string::npos;
  }

  TMemoryDataSet* people = nullptr;
  TFixedCellsGrid* grid = nullptr;
};

TEST_F(GridFixedCells, ClassicFixedStylesDrawTheirLinesAndEdges) {
  struct TCase {
    TFixedStyle Style;
    TColor Line, TopLeft, BottomRight;
  };
  // The line below the cell; the pixels inside its top left and bottom right corners.
  const TCase cases[] = {
      {fsDefault, clBlack, clBtnHighlight, clBtnShadow},
      {fsSoft, cl3DDkShadow, clBtnHighlight, clBtnShadow},
      {fsMild, clBtnShadow, cl3DLight, clBtnFace},  // flat inner edges
  };
  PlacePeople();
  ShowForm();
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Style));
    UseClassicLook(c.Style);
    Pump();
    const TRect r = IndicatorCell(1);
    EXPECT_EQ(At(r.Left + 3, r.Bottom), Rgb(c.Line));
    EXPECT_EQ(At(r.Left + 3, r.Top), Rgb(c.TopLeft));
    EXPECT_EQ(At(r.Right - 1, r.Bottom - 1), Rgb(c.BottomRight));
    EXPECT_EQ(At(r.Left + 3, r.Top + 3), Rgb(grid->FixedColor())) << "the background";
  }
  // Right to left the edges are mirrored: the line on the left, the light edge on the right,
  // and the first fixed column keeps a line at the grid's outer side.
  UseClassicLook(fsDefault);
  grid->SetCtl3D(true);  // a flat border would take the place of the outer line
  grid->SetBiDiMode(bdRightToLeft);
  Pump();
  {
    const TRect m = IndicatorCell(1);
    EXPECT_EQ(At(m.Left - 1, m.Top + 3), Rgb(clBlack));
    EXPECT_EQ(At(m.Left, m.Top + 3), Rgb(clBtnShadow));
    EXPECT_EQ(At(m.Right - 2, m.Top + 3), Rgb(clBtnHighlight));
    EXPECT_EQ(At(m.Right - 1, m.Top + 3), Rgb(clBlack));
  }
  grid->SetBiDiMode(bdLeftToRight);

  // Without both line options fixed cells are flat: their lines, no edges.
  grid->SetOptions(grid->Options() - dgRowLines);
  Pump();
  const TRect r = IndicatorCell(1);
  EXPECT_EQ(At(r.Right, r.Top + 3), Rgb(clBlack));
  EXPECT_EQ(At(r.Left, r.Top + 3), Rgb(grid->FixedColor()));
}

TEST_F(GridFixedCells, TheFirstTotalRowClosesTheBlankRowWithAFixedLine) {
  PlacePeople();
  UseClassicLook(fsMild);
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalFooter);  // the blank row and one total row
  ShowForm();
  ASSERT_EQ(grid->TotalOffset(), 2);
  const TRect total = grid->CellRect(2, grid->RowCount() - 1);
  const TRect blank = grid->CellRect(2, grid->RowCount() - 2);
  EXPECT_EQ(At(total.Left + 5, total.Top - 1), Rgb(grid->GetFixedLineColor()));
  EXPECT_NE(At(blank.Left + 5, blank.Top - 1), Rgb(grid->GetFixedLineColor())) << "a data line";
}

// When the data rows fill the grid down to the totals the blank row folds to nothing: the last
// data row's line stays above the totals, unless the grid paints through its buffer.
TEST_F(GridFixedCells, AFoldedBlankRowKeepsTheDataLineAboveTheTotals) {
  std::vector<dbtest::PersonRow> rows;
  for (int id = 1; id <= 40; ++id) rows.push_back({id, "P", 10.0 * id});
  people = dbtest::MakePeople(rows, form);
  grid = PlaceGrid<TFixedCellsGrid>(people);
  UseClassicLook(fsMild);
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalFooter);
  grid->SetDoubleBuffered(false);
  ShowForm();
  const Integer blank = grid->RowCount() - 2;
  grid->SetHeight(grid->Height() - (grid->RowHeights(blank) + grid->GetRowLineWidth()));
  Pump();
  ASSERT_EQ(grid->RowHeights(grid->RowCount() - 2), -grid->GetRowLineWidth()) << "the blank row folded";
  auto aboveTotals = [&] {
    const TRect total = grid->CellRect(2, grid->RowCount() - 1);
    return At(total.Left + 5, total.Top - 1);
  };
  EXPECT_NE(aboveTotals(), Rgb(grid->GetFixedLineColor())) << "the data row's line";
  grid->SetDoubleBuffered(true);
  grid->Repaint();
  Pump();
  EXPECT_EQ(aboveTotals(), Rgb(grid->GetFixedLineColor())) << "buffered: the totals' own line";
}

TEST_F(GridFixedCells, ANewStyleRebuildsTheMarkersInItsColours) {
  PlacePeople();
  ShowForm();
  const TCustomImageList* before = grid->GetMarkers();
  TStyleManager::SetStyle("Carbon");
  auto restore = Finally([] { TStyleManager::SetStyle(TStyleManager::SystemStyle()); });
  Pump();
  EXPECT_NE(grid->GetMarkers(), before);
}

// The base grid draws the fixed lines only under a custom style (or with wide lines); a style
// coming or going derives them again from the line options.
TEST_F(GridFixedCells, AStyleChangeSetsAndClearsTheFixedLines) {
  struct Case {
    const char* name;
    TVnDBGridOptions lines;
    bool vert, horz;  // under the custom style
  };
  const Case cases[] = {
      {"both lines", TVnDBGridOptions{dgColLines, dgRowLines}, true, true},
      {"column lines only", TVnDBGridOptions{dgColLines}, true, false},
      {"row lines only", TVnDBGridOptions{dgRowLines}, false, true},
  };
  TTestStyleScope style("Carbon");
  PlacePeople();
  ShowForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->SetOptions(grid->Options() - TVnDBGridOptions{dgColLines, dgRowLines} + c.lines);
    auto fixedLines = [&] {
      const TGridOptions base = grid->TCustomGrid::Options();
      return std::pair(base.Contains(goFixedVertLine), base.Contains(goFixedHorzLine));
    };
    EXPECT_EQ(fixedLines(), std::pair(false, false)) << "the fixed cells draw their own";
    style->SetCustomStyleActive(true);
    grid->Perform(CM_STYLECHANGED, 0, 0);
    EXPECT_EQ(fixedLines(), std::pair(c.vert, c.horz));
    style->SetCustomStyleActive(false);
    grid->Perform(CM_STYLECHANGED, 0, 0);
    EXPECT_EQ(fixedLines(), std::pair(false, false));
  }
}

TEST_F(GridFixedCells, BackgroundsFollowTheLook) {
  TTestStyleScope style("Carbon");
  style->SetElementColor(teGrid, tgClassicFixedCellNormal, ecFillColor, clLime);
  style->SetElementColor(teGrid, tgFixedCellNormal, ecFillColor, clYellow);
  style->SetElementColor(teButton, tbPushButtonNormal, ecFillColor, clFuchsia);
  style->SetElementColor(teTab, ttTabItemNormal, ecFillColor, clTeal);
  style->SetElementColor(teHeader, thHeaderItemNormal, ecFillColor, clNavy);
  style->SetElementColor(teFixedCell, tfcFixedCellNormal, ecFillColor, clOlive);
  PlacePeople();
  grid->SetFixedColor(clAqua);
  ShowForm();
  // A point of the indicator cell of a row that shows no glyph, near its top and its bottom.
  auto top = [&] { return At(IndicatorCell(1).Left + 3, IndicatorCell(1).Top + 2); };
  auto bottom = [&] { return At(IndicatorCell(1).Left + 3, IndicatorCell(1).Bottom - 3); };

  UseClassicLook();
  Pump();
  EXPECT_EQ(top(), Rgb(clAqua)) << "classic";
  EXPECT_EQ(bottom(), Rgb(clAqua));

  grid->Gradient()->SetActive(true);
  Pump();
  EXPECT_NE(top(), bottom()) << "gradient";

  // The system style draws the fixed cells with its element and a light line at their bottom.
  grid->Gradient()->SetActive(false);
  grid->SetFixedTheme(ftDefault);
  Pump();
  ASSERT_TRUE(grid->IsSystemStyle(TSystemStyleElements{sseFixed}));
  EXPECT_EQ(top(), Rgb(clYellow)) << "system style";
  EXPECT_EQ(At(IndicatorCell(1).Left + 3, IndicatorCell(1).Bottom - 1), 0xE5E5E5u);

  // Without the system style for fixed cells the fixed theme chooses the element.
  grid->SetSystemStyleElements(TSystemStyleElements());
  grid->SetFixedTheme(ftButtons);
  Pump();
  EXPECT_EQ(top(), Rgb(clFuchsia)) << "buttons";
  grid->SetFixedTheme(ftTabs);
  Pump();
  EXPECT_EQ(top(), Rgb(clTeal)) << "tabs";
  grid->SetFixedTheme(ftDefault);
  Pump();
  EXPECT_EQ(top(), Rgb(clNavy)) << "the system theme's header items";
  {
    // Windows 7 without the system theme: the classic theme's fixed cell.
    TPlatformFactsScope seven(TPlatformFacts::Of("7"));
    grid->Repaint();
    EXPECT_EQ(top(), Rgb(clOlive)) << "Windows 7";
  }

  // A custom style: its classic fixed cell without a theme, its fixed cell with one.
  style->SetCustomStyleActive(true);
  grid->SetFixedTheme(ftNone);
  grid->Perform(CM_STYLECHANGED, 0, 0);
  Pump();
  EXPECT_EQ(top(), Rgb(clLime)) << "custom style, classic";
  grid->SetFixedTheme(ftDefault);
  Pump();
  EXPECT_EQ(top(), Rgb(clYellow)) << "custom style, themed";
}

// Right to left a fixed cell is the mirror image of the same cell left to right, in every look
// and state: its background with its lines, the element's own picture, the pressed edges.
TEST_F(GridFixedCells, RightToLeftEveryLookPaintsTheMirrorOfItsFixedCells) {
  struct TLook {
    const char* Name;
    const char* Style;  // a custom style, or the system style
    TFixedTheme Theme;
    bool SystemStyleForFixed;
    bool Gradient;
  };
  const TLook looks[] = {
      {"the system theme's header items", nullptr, ftDefault, false, false},
      {"the system style's fixed cells", nullptr, ftDefault, true, false},
      {"buttons", nullptr, ftButtons, false, false},
      {"tabs", nullptr, ftTabs, false, false},
      {"a custom style, gdsClassic", "Carbon", ftNone, false, false},
      {"a custom style, gdsThemed", "Carbon", ftDefault, false, false},
      {"a custom style, gdsGradient", "Carbon", ftNone, false, true},
  };
  PlacePeople();
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) grid->Columns()->GetColumn(i)->Title()->SetCaption(" ");
  ShowForm();
  auto restore = Finally([] { TStyleManager::SetStyle(TStyleManager::SystemStyleName); });
  const TSystemStyleElements systemElements = grid->SystemStyleElements();
  ASSERT_TRUE(systemElements.Contains(sseFixed));
  TVnColumn* name = grid->Columns()->GetColumn(1);
  // The title cell of Name with the lines around it (its place left to right), read as it is
  // or mirrored.
  auto picture = [&](const TRect& r, bool mirrored) {
    std::vector<TColorRef> pixels;
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x) pixels.push_back(At(mirrored ? grid->ClientWidth() - 1 - x : x, y));
    return pixels;
  };
  for (const TLook& look : looks) {
    SCOPED_TRACE(look.Name);
    TStyleManager::SetStyle(look.Style ? String(look.Style) : String(TStyleManager::SystemStyleName));
    grid->SetFixedTheme(look.Theme);
    grid->SetSystemStyleElements(look.SystemStyleForFixed ? systemElements : TSystemStyleElements());
    grid->Gradient()->SetActive(look.Gradient);
    grid->Perform(CM_STYLECHANGED, 0, 0);
    Pump();
    struct TState {
      const char* Name;
      bool Pressed, Hot;
    };
    for (const TState& state : {TState{"normal", false, false}, TState{"pressed", true, false},
                                TState{"hot", false, true}}) {
      SCOPED_TRACE(state.Name);
      grid->SetBiDiMode(bdLeftToRight);
      Pump();
      grid->Track(name, state.Pressed, state.Hot);
      const TRect cell = TitleCell(2);
      TRect place = cell;
      InflateRect(place, 1, 1);
      const Integer width = place.Width();
      const std::vector<TColorRef> ltr = picture(place, false);
      grid->SetBiDiMode(bdRightToLeft);
      Pump();
      grid->Track(name, state.Pressed, state.Hot);
      const Integer clientWidth = grid->ClientWidth();
      ASSERT_EQ(TitleCell(2), TRect(clientWidth - cell.Right, cell.Top, clientWidth - cell.Left, cell.Bottom));
      const std::vector<TColorRef> rtl = picture(place, true);
      ASSERT_EQ(rtl.size(), ltr.size());
      Integer differing = 0, first = -1;
      for (size_t i = 0; i < ltr.size(); ++i)
        if (ltr[i] != rtl[i]) {
          ++differing;
          if (first < 0) first = static_cast<Integer>(i);
        }
      EXPECT_EQ(differing, 0) << "first at x " << (first % width) << ", y " << (first / width) << ": "
                              << std::hex << (first < 0 ? 0 : ltr[first]) << " left to right, "
                              << (first < 0 ? 0 : rtl[first]) << " right to left";
    }
    grid->Track(nullptr, false, false);
  }
  grid->SetBiDiMode(bdLeftToRight);
}

TEST_F(GridFixedCells, TheCurrentRowArrowInTheClassicAndTheStyledLook) {
  PlacePeople();
  UseClassicLook();
  ShowForm();
  people->Next();  // Bob
  Pump();
  const TColorRef face = Rgb(grid->FixedColor());
  auto glyphIn = [&](Integer row) {
    TRect r = IndicatorCell(row);
    InflateRect(r, -2, -2);
    return Foreground(r, face);
  };
  EXPECT_EQ(glyphIn(0).find('1'), std::string::npos);
  const std::string arrow = glyphIn(1);
  EXPECT_NE(arrow.find('1'), std::string::npos);

  // Right to left the arrow points the other way.
  grid->SetBiDiMode(bdRightToLeft);
  Pump();
  const TRect mirrored = IndicatorCell(1);
  EXPECT_GT(mirrored.Left, grid->ClientWidth() / 2) << "the indicator is on the right";
  const std::string reversed = glyphIn(1);
  const Integer width = IndicatorCell(1).Width() - 4;
  auto columnCount = [width](const std::string& picture, Integer x) {
    Integer n = 0;
    for (size_t i = x; i < picture.size(); i += width) n += picture[i] == '1';
    return n;
  };
  // The height of the glyph's leftmost and rightmost columns: the base of the triangle is
  // tall, its tip short.
  auto edgeHeights = [&](const std::string& picture) {
    Integer first = -1, last = -1;
    for (Integer x = 0; x < width; ++x)
      if (columnCount(picture, x) > 0) {
        if (first < 0) first = x;
        last = x;
      }
    return std::pair<Integer, Integer>(columnCount(picture, first), columnCount(picture, last));
  };
  EXPECT_GT(edgeHeights(arrow).first, edgeHeights(arrow).second) << "points right";
  EXPECT_LT(edgeHeights(reversed).first, edgeHeights(reversed).second) << "points left";
  grid->SetBiDiMode(bdLeftToRight);

  // Under a custom style the style's indicator elements fill the cell.
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetElementColor(teGrid, tgIndicatorArrow, ecFillColor, clRed);
  style->SetElementColor(teGrid, tgIndicatorEdit, ecFillColor, clBlue);
  grid->Perform(CM_STYLECHANGED, 0, 0);
  Pump();
  const TRect r = IndicatorCell(1);
  EXPECT_EQ(At((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), Rgb(clRed));
  people->Edit();
  Pump();
  EXPECT_EQ(At((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), Rgb(clBlue));
  people->Cancel();
}

TEST_F(GridFixedCells, APressedTitleIsSunkAndItsCaptionMoves) {
  PlacePeople();
  UseClassicLook();
  ShowForm();
  TVnColumn* name = grid->Columns()->GetColumn(1);
  const TRect cell = TitleCell(2);
  const TColorRef face = Rgb(name->Title()->Color());
  const std::string still = Foreground(TRect(cell.Left + 2, cell.Top + 2, cell.Left + 30, cell.Bottom - 2), face);

  grid->Track(name, true, false);
  EXPECT_EQ(At(cell.Left, cell.Top), Rgb(cl3DDkShadow)) << "a sunken edge";
  const std::string moved = Foreground(TRect(cell.Left + 3, cell.Top + 3, cell.Left + 31, cell.Bottom - 1), face);
  EXPECT_EQ(moved, still);

  // Hot with the bump look of the default fixed style.
  grid->Track(name, false, true);
  EXPECT_EQ(At(cell.Left, cell.Top), Rgb(cl3DLight));
  grid->Track(nullptr, false, false);
  EXPECT_EQ(At(cell.Left, cell.Top), Rgb(clBtnHighlight));

  // The filler is the title of no column: pressed, its glyph moves the same way.
  const TRect filler = grid->CellRect(0, 0);
  const TColorRef fillerFace = Rgb(grid->FillerColor());
  const std::string glyph =
      Foreground(TRect(filler.Left + 2, filler.Top + 2, filler.Right - 3, filler.Bottom - 3), fillerFace);
  ASSERT_NE(glyph.find('1'), std::string::npos);
  grid->Track(nullptr, true, false);
  EXPECT_EQ(Foreground(TRect(filler.Left + 3, filler.Top + 3, filler.Right - 2, filler.Bottom - 2), fillerFace), glyph);
  EXPECT_EQ(At(filler.Left, filler.Top), Rgb(cl3DDkShadow));
  grid->Track(nullptr, false, false);

  // A styled title draws the style's pressed cell over its normal one and keeps its caption.
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetElementColor(teGrid, tgFixedCellPressed, ecFillColor, clSilver);
  style->SetElementColor(teGrid, tgFixedCellPressed, ecTextColor, clMaroon);
  grid->SetFixedTheme(ftDefault);
  grid->Perform(CM_STYLECHANGED, 0, 0);
  Pump();
  style->ClearCalls();
  grid->Track(name, true, false);
  bool pressedDrawn = false;
  for (const TStyleCall& call : style->CallsOf("DrawElement"))
    pressedDrawn |= call.Details == TCustomStyleServices::GetElementDetails(tgFixedCellPressed);
  EXPECT_TRUE(pressedDrawn);
  const std::string styled = Foreground(TRect(cell.Left + 2, cell.Top + 2, cell.Left + 30, cell.Bottom - 2),
                                        Rgb(clSilver));
  EXPECT_EQ(styled, still) << "no offset in the themed look";
  bool maroon = false;
  for (Integer y = cell.Top + 2; y < cell.Bottom - 2; ++y)
    for (Integer x = cell.Left + 2; x < cell.Left + 30; ++x) {
      const TColorRef c = At(x, y);
      maroon |= GetRValue(c) > 90 && GetGValue(c) < 40 && GetBValue(c) < 40;
    }
  EXPECT_TRUE(maroon) << "the caption in the style's text colour";
}

}  // namespace

// The grid's bitmap strips: the variant per pixel density and its rescaling, the image lists,
// the marker and check-box looks, and the lists a grid rebuilds when its look changes.
#include <gtest/gtest.h>

#include "grid/VnDBGrids.h"
#include "platform/gfx/ImageList.h"
#include "tests/grid/GridTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace {

using namespace vcl;
using namespace VnDBGrids;
using gridtest::GridFormTest;
using vcltest::Owned;

// Each row gives a strip name, a screen density, the variant suffix StripVariantFor picks for that
// density, and the square frame side and frame count LoadImageStrip must give. The loaded variant
// is rescaled to the requested density and rounded. At 119 ppi the base variant (suffix "") gives
// 16*119/96 = 19.8, so side 20. At 216 ppi the "_200" variant still gives side 36. At 72 ppi it
// gives 16*72/96 = 12.
TEST(GridStripLoading, EachDensityTakesItsVariantRescaledExactly) {
  const struct {
    const char* name;
    Integer ppi;
    const char* suffix;
    // Side is the strip's height and the width of one frame, so the whole strip is side*frames
    // wide.
    Integer side, frames;
  } cases[] = {
      {"VNDBINDICATORS", 96, "", 16, 27},      {"VNDBINDICATORS", 119, "", 20, 27},
      {"VNDBINDICATORS", 120, "_125", 20, 27}, {"VNDBINDICATORS", 144, "_150", 24, 27},
      {"VNDBINDICATORS", 168, "_175", 28, 27}, {"VNDBINDICATORS", 192, "_200", 32, 27},
      {"VNDBINDICATORS", 216, "_200", 36, 27}, {"VNDBINDICATORS", 72, "", 12, 27},
      {"VNDBMARKERS", 120, "_125", 20, 20},    {"VNDBCHECKBOXES", 96, "", 13, 9},
      {"VNDBEXPANDBOXES", 144, "_150", 20, 9},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(StripVariantFor(c.ppi).Suffix, c.suffix) << c.ppi;
    Owned<TBitmap> strip(TBitmap::Create());
    // The strip is loaded into the bitmap passed in, which the test owns.
    LoadImageStrip(strip.get(), c.name, c.ppi);
    EXPECT_EQ(strip->Height(), c.side) << c.name << " at " << c.ppi;
    // Width equal to side times frames shows that every frame stays square after rescaling.
    EXPECT_EQ(strip->Width(), c.side * c.frames) << c.name << " at " << c.ppi;
  }
}

// ScaleImageStrip takes the bitmap, the target density and then the source density.
TEST(GridStripLoading, RescalingIgnoresNilEqualAndNonPositiveDensities) {
  // A nil bitmap must return without touching anything.
  ScaleImageStrip(nullptr, 120, 96);
  Owned<TBitmap> strip(TBitmap::Create());
  ScaleImageStrip(strip.get(), 120, 96);  // empty: nothing to keep square
  EXPECT_TRUE(strip->Empty());
  // Three 10-pixel square frames.
  strip->SetSize(30, 10);
  // These pairs are equal densities, a zero source and a negative target, and each must leave the
  // strip as it was.
  for (auto [from, to] : {std::pair{96, 96}, std::pair{0, 96}, std::pair{96, -1}}) {
    ScaleImageStrip(strip.get(), to, from);
    EXPECT_EQ(strip->Width(), 30);
  }
  // Going from 96 to 144 scales by 1.5, so 10 becomes 15 and 30 becomes 45, and each frame stays
  // 15 pixels square.
  ScaleImageStrip(strip.get(), 144, 96);
  EXPECT_EQ(strip->Height(), 15);
  EXPECT_EQ(strip->Width(), 45);
}

TEST(GridStripLoading, ListsHoldSquareFramesAndReplaceTheOldList) {
  TCustomImageList* list = nullptr;
  // The list is passed by reference: a null pointer gets a new list, and an existing one is freed
  // and replaced.
  CreateImageStripList(list, "VNDBINDICATORS", 96);
  ASSERT_NE(list, nullptr);
  // At 96 ppi the indicator strip splits into 27 frames of 16 by 16, as in the first test.
  EXPECT_EQ(list->Count(), 27);
  EXPECT_EQ(list->Width(), 16);
  EXPECT_EQ(list->Height(), 16);
  // Indicators have no background colour, while the expand boxes below come with clOlive.
  EXPECT_EQ(list->BkColor(), clNone);
  CreateImageStripList(list, "VNDBEXPANDBOXES", 120);  // the old list is freed
  EXPECT_EQ(list->Count(), 9);
  EXPECT_EQ(list->Width(), 16);
  EXPECT_EQ(list->BkColor(), clOlive);
  // The caller owns the last list built and must free it.
  vcl::Free(list);
  TCustomImageList* untouched = nullptr;
  // An unknown strip name throws before the reference is assigned, so the caller's pointer stays
  // null.
  EXPECT_ANY_THROW(CreateImageStripList(untouched, "NOSUCHSTRIP", 96));
  EXPECT_EQ(untouched, nullptr);
}

// ResolveMarkerStyle takes the requested style, whether the grid is themed, and the fixed style.
// The three arrays are read in parallel by index.
TEST(GridStripLooks, MarkerLooksFollowTheThemeAndTheFixedStyle) {
  const TFixedStyle fixed[] = {fsDefault, fsSoft, fsNice, fsFlat, fsGreat, fsGray, fsFine, fsMild};
  const TMarkerStyle autoLooks[] = {msDefault, msSoft, msRaisedDark, msFlat, msRaisedGray, msGray, msRaisedMild, msMild};
  const TMarkerStyle grayLooks[] = {msSoft, msSoft, msRaisedGray, msGray, msRaisedGray, msGray, msRaisedGray, msGray};
  for (Integer i = 0; i < 8; ++i) {
    // Without a theme, msAuto maps each fixed style to the marker look at the same index, and
    // msAutoGray maps it to a gray or raised gray look.
    EXPECT_EQ(ResolveMarkerStyle(msAuto, false, fixed[i]), autoLooks[i]) << i;
    EXPECT_EQ(ResolveMarkerStyle(msAutoGray, false, fixed[i]), grayLooks[i]) << i;
    // With a theme the fixed style no longer matters: the automatic styles give fixed raised
    // looks, and an explicit style is returned as given.
    EXPECT_EQ(ResolveMarkerStyle(msAuto, true, fixed[i]), msRaisedMild);
    EXPECT_EQ(ResolveMarkerStyle(msAutoGray, true, fixed[i]), msRaisedGray);
    EXPECT_EQ(ResolveMarkerStyle(msLoweredGray, true, fixed[i]), msLoweredGray);
  }
  // Under mtAuto only some looks are transparent: raised mild is, lowered dark and mild are not.
  // mtTrue and mtFalse force the answer.
  EXPECT_TRUE(ResolveMarkerTransparent(mtAuto, msRaisedMild));
  EXPECT_FALSE(ResolveMarkerTransparent(mtAuto, msLoweredDark));
  EXPECT_FALSE(ResolveMarkerTransparent(mtAuto, msMild));
  EXPECT_TRUE(ResolveMarkerTransparent(mtTrue, msMild));
  EXPECT_FALSE(ResolveMarkerTransparent(mtFalse, msDefault));
  // MarkerLookKey folds the style, the transparency and the system-marker flag into one integer.
  // The grid keeps this integer as its loaded look and compares it before rebuilding.
  EXPECT_EQ(MarkerLookKey(msRaisedMild, true, false), 18);
  EXPECT_EQ(MarkerLookKey(msDefault, false, true), 26);
}

TEST(GridStripLooks, CheckBoxLooksFollowTheFixedStyle) {
  const TFixedStyle fixed[] = {fsDefault, fsSoft, fsNice, fsFlat, fsGreat, fsGray, fsFine, fsMild};
  // The columns are the results for cbAuto, cbAutoGray and cbAutoLowered, in that order, for each
  // fixed style in the order above.
  const TCheckBoxStyle looks[][3] = {
      {cbDefault, cbSoft, cbDefault},     {cbSoft, cbSoft, cbSoft},
      {cbLoweredDark, cbLoweredGray, cbLoweredDark}, {cbFlat, cbGray, cbLoweredDark},
      {cbLoweredGray, cbLoweredGray, cbLoweredGray}, {cbGray, cbGray, cbLoweredGray},
      {cbLoweredMild, cbLoweredGray, cbLoweredMild}, {cbMild, cbGray, cbLoweredMild},
  };
  for (Integer i = 0; i < 8; ++i) {
    EXPECT_EQ(ResolveCheckBoxStyle(cbAuto, fixed[i]), looks[i][0]) << i;
    EXPECT_EQ(ResolveCheckBoxStyle(cbAutoGray, fixed[i]), looks[i][1]) << i;
    EXPECT_EQ(ResolveCheckBoxStyle(cbAutoLowered, fixed[i]), looks[i][2]) << i;
    // A style that is not automatic is returned unchanged, whatever the fixed style.
    EXPECT_EQ(ResolveCheckBoxStyle(cbFlat, fixed[i]), cbFlat);
  }
}

// A grid that tells the look its lists were built for.
class TStripsProbeGrid : public TVnDBGrid {
  VCL_CLASS(TStripsProbeGrid, TVnDBGrid)
 public:
  explicit TStripsProbeGrid(TComponent* owner) : TVnDBGrid(owner) {}
  // Returns the look key the marker lists were last built for.
  Integer LoadedLook() const { return FLoadedStyle; }
  // Returns the density the marker lists were last built for.
  Integer LoadedPPI() const { return FLoadedMarkerPPI; }
};

class GridStripsTest : public GridFormTest {};

TEST_F(GridStripsTest, AGridBuildsItsListsOnceAndRebuildsThemWhenTheLookChanges) {
  auto* grid = PlaceGrid<TStripsProbeGrid>();
  // The lists exist once the form is shown.
  ShowForm();
  ASSERT_NE(grid->GetMarkers(), nullptr);
  // The counts match the frame counts of the strips in the first test.
  EXPECT_EQ(grid->GetMarkers()->Count(), 20);
  EXPECT_EQ(grid->GetIndicators()->Count(), 27);
  EXPECT_EQ(grid->CheckBoxes()->Count(), 9);
  EXPECT_EQ(grid->ExpandBoxes()->Count(), 9);

  // A rebuild makes the new lists before freeing the old, so one rebuild gives new objects.
  TCustomImageList* markers = grid->GetMarkers();
  grid->RecreateMarkers();
  // The look key is unchanged, so RecreateMarkers keeps the existing list object.
  EXPECT_EQ(grid->GetMarkers(), markers) << "same look: nothing rebuilt";

  // The system style draws the fixed cells and markers: a raised mild system marker.
  if (grid->IsSystemStyle(TSystemStyleElements{sseFixed, sseMarker})) {
    // This is checked only when the system style draws both the fixed cells and the markers.
    EXPECT_EQ(grid->LoadedLook(), MarkerLookKey(msRaisedMild, true, true));
  }
  // With no system style elements, the grid's own marker style decides the look from here on.
  grid->SetSystemStyleElements(TSystemStyleElements());
  grid->RecreateMarkers();
  markers = grid->GetMarkers();

  // A style equal to the automatic one resolves to the same key.
  const bool themed = grid->IsGridThemed(false);
  // This is the look msAuto resolves to for this grid, worked out independently of the grid.
  const TMarkerStyle automatic = ResolveMarkerStyle(msAuto, themed, grid->FixedStyle());
  const Integer key = grid->LoadedLook();
  const bool systemMarker = grid->OptionsExt().Contains(dgForceSystemMarker);
  // The loaded key must equal the key of the automatic look, its automatic transparency and the
  // system-marker option.
  EXPECT_EQ(key, MarkerLookKey(automatic, ResolveMarkerTransparent(mtAuto, automatic), systemMarker));
  // Setting the style explicitly to the look msAuto already gives leaves the key, and so the list,
  // as they were.
  grid->SetMarkerStyle(automatic);
  EXPECT_EQ(grid->GetMarkers(), markers);
  // The style chosen always differs from the automatic look, so the key changes and the lists are
  // rebuilt.
  grid->SetMarkerStyle(automatic == msLoweredGray ? msFlat : msLoweredGray);
  EXPECT_NE(grid->GetMarkers(), markers);
  EXPECT_NE(grid->LoadedLook(), key);

  // At 144 ppi the markers and indicators are 16*1.5 = 24 wide, and the check boxes 13*1.5 = 19.5,
  // rounded to 20.
  grid->ScaleForPPI(144);
  EXPECT_EQ(grid->LoadedPPI(), 144);
  EXPECT_EQ(grid->GetMarkers()->Width(), 24);
  EXPECT_EQ(grid->GetIndicators()->Width(), 24);
  EXPECT_EQ(grid->CheckBoxes()->Width(), 20);
}

TEST_F(GridStripsTest, UnderACustomStyleEveryMarkerStyleLooksTheSame) {
  // With a custom style active, the marker look key does not depend on the marker style. Each
  // change below therefore keeps the same list.
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  TVnDBGrid* grid = PlaceGrid();
  ShowForm();
  grid->RecreateMarkers();
  TCustomImageList* markers = grid->GetMarkers();
  for (TMarkerStyle s : {msDefault, msFlat, msLoweredDark, msMild}) {
    grid->SetMarkerStyle(s);
    grid->RecreateMarkers();
    EXPECT_EQ(grid->GetMarkers(), markers) << s;
  }
}

TEST_F(GridStripsTest, ApplicationListsReplaceTheBuiltInOnes) {
  TVnDBGrid* grid = PlaceGrid();
  auto* own = TCustomImageList::CreateSize(10, 10);
  own->SetName("OwnImages");
  // The form owns the list, so it is freed with the form.
  form->InsertComponent(own);
  grid->SetIndicatorImages(own);
  grid->SetTitleMarkers(own);
  EXPECT_EQ(grid->GetIndicators(), own);
  EXPECT_EQ(grid->GetMarkers(), own);
  // Clearing the application list returns to the built-in indicators.
  grid->SetIndicatorImages(nullptr);
  EXPECT_EQ(grid->GetIndicators(), grid->Indicators());
}

TEST_F(GridStripsTest, IndicatorGlyphsAreBlackOnTransparent) {
  TVnDBGrid* grid = PlaceGrid();
  ShowForm();
  Owned<TBitmap> sheet(TBitmap::Create());
  sheet->SetSize(16, 16);
  sheet->Canvas()->Brush()->SetColor(clWhite);
  sheet->Canvas()->FillRect(TRect(0, 0, 16, 16));
  // The current-row glyph is drawn onto a white 16 by 16 sheet.
  grid->GetIndicators()->Draw(sheet->Canvas(), 0, 0, ifCurrentRow);
  Integer black = 0, white = 0, other = 0;
  for (Integer y = 0; y < 16; ++y)
    for (Integer x = 0; x < 16; ++x) {
      const TColor c = sheet->Canvas()->Pixels(x, y);
      (c == clBlack ? black : c == clWhite ? white : other) += 1;
    }
  // Only black and white appear: the glyph is pure black, and everywhere else the white sheet
  // shows through, with no background or blended colour.
  EXPECT_GT(black, 8);
  EXPECT_GT(white, 100);
  EXPECT_EQ(other, 0);
}

TEST_F(GridStripsTest, CheckBoxFramesDrawTheEdgesOfTheResolvedLook) {
  TVnDBGrid* grid = PlaceGrid();
  grid->SetFixedStyle(fsNice);
  // On fsNice, cbAuto gives cbLoweredDark, as in the table above, while an explicit cbMild is
  // kept.
  EXPECT_EQ(grid->CheckBoxStyle(cbAuto), cbLoweredDark);
  EXPECT_EQ(grid->CheckBoxStyle(cbMild), cbMild);

  // The box is drawn into (2,2)-(15,15), 13 pixels square, on a fuchsia sheet. The samples are the
  // two outer corners, one pixel inside the top-left corner, the middle, and one pixel outside.
  const auto paint = [&](TCheckBoxStyle s) {
    Owned<TBitmap> sheet(TBitmap::Create());
    sheet->SetSize(20, 20);
    sheet->Canvas()->Brush()->SetColor(clFuchsia);
    sheet->Canvas()->FillRect(TRect(0, 0, 20, 20));
    grid->DrawCheckBox(sheet->Canvas(), TRect(2, 2, 15, 15), s);
    return std::vector<TColor>{sheet->Canvas()->Pixels(2, 2), sheet->Canvas()->Pixels(14, 14),
                               sheet->Canvas()->Pixels(3, 3), sheet->Canvas()->Pixels(8, 8),
                               sheet->Canvas()->Pixels(1, 1)};
  };
  // cbAuto on fsNice: lowered dark, a mono dark top-left edge and a light inner bottom-right.
  const std::vector<TColor> lowered = paint(cbAuto);
  EXPECT_NE(lowered[0], clFuchsia);
  // (14,14) is the last pixel inside, because the rectangle's right and bottom edges are
  // exclusive.
  EXPECT_NE(lowered[1], clFuchsia);
  EXPECT_EQ(lowered[3], clFuchsia) << "the middle is left to the glyph";
  EXPECT_EQ(lowered[4], clFuchsia) << "nothing outside the rectangle";
  // cbDefault draws a second frame one pixel in.
  EXPECT_NE(paint(cbDefault)[2], clFuchsia);
  // A lowered dark box has a single frame, so the pixel one inside the corner keeps the
  // background.
  EXPECT_EQ(paint(cbLoweredDark)[2], clFuchsia);
}

}  // namespace

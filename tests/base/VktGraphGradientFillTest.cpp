/*
 * Tests the gradient fill routines of TVkGradient and TVkGradientProgress by painting into a fresh
 * TSheet and reading back single pixels, once under each of the classic, themed and custom looks.
 * Expected colours come from ShadowColor or GetShadowColor applied to a base colour, and pixels
 * outside the painted area must keep the sheet's Sentinel colour. FillBack, FillStep and
 * FillStyleBack share one layout: an outer rectangle, a bevel, a spacing and a black glyph that
 * must never be repainted. Some tests switch gradients off through a scope to reach the fallbacks.
 */
#include <functional>
#include <vector>

#include "tests/base/VktGraphGradientTestSupport.h"

namespace {
using namespace vkgradienttest;

// The base colour given to the fills; the expected tones are derived from it with ShadowColor.
constexpr TColor Base = 0x00C08040;
// Right and Bottom are exclusive, so the face covers x 10..49 and y 5..44, and its corner checks
// use 49 and 44.
const TRect Face(10, 5, 50, 45);

struct Expect {
  TPoint at;
  TColor color;
};

// Every fill routine runs under each look: the classic one, the system's themed one and a
// custom style.
class GradientFill : public ::testing::TestWithParam<TLook> {
 protected:
  // Each test runs with its look scope active; resetting the scope in TearDown ends that look.
  void SetUp() override { FLook = std::make_unique<TLookScope>(GetParam()); }
  void TearDown() override { FLook.reset(); }
  bool Custom() const { return GetParam() == lookCustom; }

  // Each expected colour goes through Rgb before it is compared with the sheet's pixel.
  static void Check(const TSheet& sheet, const std::vector<Expect>& expects, const char* what) {
    for (const Expect& e : expects)
      EXPECT_EQ(sheet.At(e.at.X, e.at.Y), Rgb(e.color)) << what << " at " << e.at.X << "," << e.at.Y;
  }
  // Nothing painted around Face.
  static void CheckUntouchedAround(const TSheet& sheet, const TRect& r) {
    // One pixel outside each edge: left of and above the top-left corner, right of and below the
    // bottom-right corner.
    for (TPoint p : {TPoint(r.Left - 1, r.Top), TPoint(r.Left, r.Top - 1), TPoint(r.Right, r.Bottom - 1),
                     TPoint(r.Right - 1, r.Bottom)})
      EXPECT_EQ(sheet.At(p.X, p.Y), Rgb(Sentinel)) << p.X << "," << p.Y;
  }

  std::unique_ptr<TLookScope> FLook;
};

// Each instance is named after its look through LookName.
INSTANTIATE_TEST_SUITE_P(Looks, GradientFill, ::testing::Values(lookClassic, lookThemed, lookCustom),
                         [](const ::testing::TestParamInfo<TLook>& param) { return String(LookName(param.param)); });

// ---- The primitive -------------------------------------------------------------------------------

TEST_P(GradientFill, FillCanvasPutsTheColoursAtTheEdges) {
  TSheet sheet;
  // Vertical: the first colour along the top row, the second along the bottom row.
  TVkGradient::FillCanvas(sheet.Canvas(), clWindow, clNavy, Face, gdVertical);
  Check(sheet, {{{10, 5}, clWindow}, {{49, 5}, clWindow}, {{10, 44}, clNavy}, {{49, 44}, clNavy}}, "vertical");
  CheckUntouchedAround(sheet, Face);
  // The middle pixel must be neither end colour, which shows a blend and not two solid halves.
  const TColor middle = sheet.At(30, 25);
  EXPECT_NE(middle, Rgb(clWindow));
  EXPECT_NE(middle, Rgb(clNavy));

  // Horizontal fill over the same face: the first colour in the left column, the second in the
  // right.
  TVkGradient::FillCanvas(sheet.Canvas(), clRed, clBlue, Face, gdHorizontal);
  Check(sheet, {{{10, 5}, clRed}, {{10, 44}, clRed}, {{49, 5}, clBlue}, {{49, 44}, clBlue}}, "horizontal");
}

TEST_P(GradientFill, NothingIsDrawnWithoutTheGradientFill) {
  // With the gradient fill switched off by this scope, FillCanvas, FillRect and FillCell leave the
  // face's middle at Sentinel.
  TGradientSwitchScope off(true, false);
  TSheet sheet;
  Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
  TVkGradient::FillCanvas(sheet.Canvas(), clWindow, clNavy, Face, gdVertical);
  g->FillRect(sheet.Canvas(), Face, Base, false, false);
  g->FillCell(sheet.Canvas(), Face, Base, false);
  EXPECT_EQ(sheet.At(30, 25), Rgb(Sentinel));
  // The style fills fall back to solid colours.
  g->FillStyleRect(sheet.Canvas(), Face, Base);
  Check(sheet, {{{10, 5}, Base}, {{49, 44}, Base}}, "style rect");
}

// ---- FillRect ---------------------------------------------------------------------------------------

struct FaceCase {
  const char* name;
  TVkGradientOptions options;
  bool hot, down;
  // Adjusts the fresh gradient before it fills; expects lists pixels inside Face.
  std::function<void(TVkGradient*)> setup;
  std::vector<Expect> expects;
};

// Positive factors give the lighter tone and negative ones the darker, as the FillStyleRect test
// shows.
TColor Shade(TColor c, Integer f) { return TVkGradient::ShadowColor(c, f); }
const TColor Start = clWindow;
// The default far end: Base shaded by -25; the ShadowFactor case sets 30 and gets Shade(Base, 30)
// there instead.
const TColor Far = Shade(Base, -25);
// The colour in effect as the hot colour when none is set, as the HotColorDefault case uses it.
const TColor DefaultHot = 0x00EFD3C6;

// Examples: hot with goHotButton swaps the ends; goHotButton while not hot is solid Base;
// goHotTrack when hot draws a one-pixel frame in Shade(Base, -50) around a Base face, Shade(Base,
// -25) when pressed; goHotColor or EndColor replaces Base at the far end.
std::vector<FaceCase> FaceCases() {
  auto none = [](TVkGradient*) {};
  return {
      {"IdleGradient", {goGradient}, false, false, none, {{{10, 5}, Start}, {{49, 5}, Start}, {{10, 44}, Far}}},
      {"HotButtonRunsTheOtherWay", {goGradient, goHotButton}, true, false, none, {{{10, 5}, Far}, {{49, 44}, Start}}},
      {"IdleHotButtonIsSolid", {goHotButton}, false, false, none, {{{10, 5}, Base}, {{49, 44}, Base}}},
      {"HotButtonWithoutGradient", {goHotButton}, true, false, none, {{{10, 5}, Start}, {{49, 44}, Far}}},
      {"SwapColors", {goGradient}, false, false, [](TVkGradient* g) { g->SetSwapColors(true); },
       {{{10, 5}, Far}, {{49, 44}, Start}}},
      {"Horizontal", {goGradient}, false, false, [](TVkGradient* g) { g->SetDirection(gdHorizontal); },
       {{{10, 5}, Start}, {{10, 44}, Start}, {{49, 5}, Far}}},
      {"HotTrackFrameAndSolidFace", {goHotTrack}, true, false, none,
       {{{10, 5}, Shade(Base, -50)}, {{49, 44}, Shade(Base, -50)}, {{11, 6}, Base}, {{48, 43}, Base}}},
      {"HotTrackPressed", {goHotTrack}, true, true, none,
       {{{10, 5}, Shade(Base, -50)}, {{11, 6}, Shade(Base, -25)}, {{48, 43}, Shade(Base, -25)}}},
      {"HotTrackNotHot", {goHotTrack}, false, false, none, {{{10, 5}, Base}, {{49, 44}, Base}}},
      {"HotTrackWithHotButton", {goHotTrack, goHotButton}, true, false, none,
       {{{10, 5}, Shade(Base, -50)}, {{11, 6}, Start}, {{48, 43}, Far}}},
      {"HotColorDefault", {goGradient, goHotColor}, true, false, none,
       {{{10, 5}, Start}, {{49, 44}, Shade(DefaultHot, -25)}}},
      {"HotColorSet", {goGradient, goHotColor}, true, false, [](TVkGradient* g) { g->SetHotColor(clRed); },
       {{{10, 5}, Start}, {{49, 44}, Shade(clRed, -25)}}},
      {"EndColorIsTheBase", {goGradient}, false, false, [](TVkGradient* g) { g->SetEndColor(clGreen); },
       {{{10, 5}, Start}, {{49, 44}, Shade(clGreen, -25)}}},
      {"ShadowFactor", {goGradient}, false, false, [](TVkGradient* g) { g->SetShadowFactor(30); },
       {{{49, 44}, Shade(Base, 30)}}},
      {"NoOptionsIsSolid", {}, true, true, none, {{{10, 5}, Base}, {{49, 44}, Base}}},
  };
}

// Each case gets a fresh sheet and gradient; the brush is set to solid aqua first and must be the
// same after the fill, so FillRect restores the canvas brush.
TEST_P(GradientFill, FillRectFaces) {
  for (const FaceCase& c : FaceCases()) {
    TSheet sheet;
    Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
    g->SetOptions(c.options);
    c.setup(g.get());
    sheet.Canvas()->Brush()->SetColor(clAqua);
    sheet.Canvas()->Brush()->SetStyle(bsSolid);
    g->FillRect(sheet.Canvas(), Face, Base, c.hot, c.down);
    Check(sheet, c.expects, c.name);
    CheckUntouchedAround(sheet, Face);
    EXPECT_EQ(sheet.Canvas()->Brush()->Color(), clAqua) << c.name;
    EXPECT_EQ(sheet.Canvas()->Brush()->Style(), bsSolid) << c.name;
  }
}

TEST_P(GradientFill, RightToLeftReversesHorizontalFaces) {
  TSheet sheet;
  // Under a right-to-left layout the horizontal ends swap, Far at the left column and Start at the
  // right, while a vertical fill is unchanged.
  SetLayout(sheet.Canvas()->Handle(), LAYOUT_RTL);
  Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
  g->SetDirection(gdHorizontal);
  g->FillRect(sheet.Canvas(), Face, Base, false, false);
  Check(sheet, {{{10, 20}, Far}, {{49, 20}, Start}}, "horizontal");
  g->SetDirection(gdVertical);
  g->FillRect(sheet.Canvas(), Face, Base, false, false);
  Check(sheet, {{{10, 5}, Start}, {{49, 44}, Far}}, "vertical");
}

// ---- FillBack and FillStep ------------------------------------------------------------------------

constexpr TColor Back = clBtnFace;
const TRect Outer(5, 5, 55, 45);  // bevel 2: face 7..53 x 7..43; space 3: inner 10..50 x 10..40
// Covers x 25..34 and y 20..29; FillBack repaints only pixels in the background colour, so these
// black pixels must survive every fill.
const TRect Glyph(25, 20, 35, 30);

// A face in the background colour with a black glyph in the middle.
void PaintContent(const TSheet& sheet) {
  // Everything outside Outer keeps Sentinel.
  sheet.Fill(Outer, Back);
  sheet.Fill(Glyph, clBlack);
}

struct BackCase {
  const char* name;
  TVkGradientOptions options;
  bool hot, down, soft;
  std::vector<Expect> expects;
};

// With bevel 2, Plain keeps 6,6 as Back and runs from Start at 7,7 to Shade(Back, -25) at 52,42;
// soft grows the face by one pixel up and left, by one pixel down and right when pressed, and both
// ways under hot track, where 12,12 stays a solid Back face.
TEST_P(GradientFill, FillBackPaintsOnlyTheBackgroundPixels) {
  const std::vector<BackCase> cases = {
      {"Plain", {goGradient}, false, false, false,
       {{{6, 6}, Back}, {{7, 7}, Start}, {{52, 42}, Shade(Back, -25)}, {{30, 25}, clBlack}}},
      {"SoftGrowsUpAndLeft", {goGradient}, false, false, true,
       {{{6, 6}, Start}, {{53, 43}, Back}, {{52, 42}, Shade(Back, -25)}}},
      {"SoftPressedGrowsDownAndRight", {goGradient}, false, true, true,
       {{{6, 6}, Back}, {{7, 7}, Start}, {{53, 43}, Shade(Back, -25)}}},
      {"SoftHotTrackGrowsBothWays", {goHotTrack}, true, false, true,
       {{{6, 6}, Shade(Back, -50)}, {{53, 43}, Shade(Back, -50)}, {{12, 12}, Back}}},
  };
  for (const BackCase& c : cases) {
    TSheet sheet;
    PaintContent(sheet);
    Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
    g->SetOptions(c.options);
    g->FillBack(sheet.Canvas(), Outer, Back, 2, 3, c.hot, c.down, c.soft);
    Check(sheet, c.expects, c.name);
    // In every case the glyph and the pixel outside Outer stay as painted.
    Check(sheet, {{{30, 25}, clBlack}, {{4, 4}, Sentinel}}, c.name);
  }
  // Inside the inner rectangle the background pixels took the gradient row by row.
  TSheet sheet;
  PaintContent(sheet);
  Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
  g->FillBack(sheet.Canvas(), Outer, Back, 2, 3, false, false, false);
  // Same row, same colour: 12,12 and 47,12 match, and so do 12,22 and 24,22 just left of the
  // glyph.
  EXPECT_NE(sheet.At(12, 12), Rgb(Back));
  EXPECT_EQ(sheet.At(12, 12), sheet.At(47, 12));
  EXPECT_EQ(sheet.At(12, 22), sheet.At(24, 22));
}

// When bevel and space together leave no inner rectangle, the pixels stay as PaintContent left
// them.
TEST_P(GradientFill, FillBackWithTooMuchSpaceDrawsNothing) {
  TSheet sheet;
  PaintContent(sheet);
  Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
  g->FillBack(sheet.Canvas(), Outer, Back, 2, 18, false, false, false);  // inner 25..35 x 25..25: empty
  Check(sheet, {{{7, 7}, Back}, {{52, 42}, Back}, {{30, 25}, clBlack}}, "space");
  g->FillBack(sheet.Canvas(), Outer, Back, 30, 0, false, false, false);  // the bevel eats it all
  Check(sheet, {{{7, 7}, Back}}, "bevel");
}

// FillStep paints as if StepColor were the end colour, giving Shade(clGreen, -25) at the far
// corner, yet afterwards EndColor reads red and OnChange has not fired.
TEST_P(GradientFill, FillStepPaintsWithTheStepColourAndKeepsEndColor) {
  TSheet sheet;
  PaintContent(sheet);
  Owned<TVkGradientProgress> g{TVkGradientProgress::Create(nullptr)};
  g->SetEndColor(clRed);
  g->SetStepColor(clGreen);
  int changes = 0;
  // Counts every change notification during FillStep.
  g->OnChange = [&](TObject*) { ++changes; };
  g->FillStep(sheet.Canvas(), Outer, Back, 2, 3, false, false, false);
  Check(sheet, {{{7, 7}, Start}, {{52, 42}, Shade(clGreen, -25)}, {{30, 25}, clBlack}}, "step");
  EXPECT_EQ(g->EndColor(), clRed);
  EXPECT_EQ(changes, 0);
}

// A gradient whose background fill fails, to see that FillStep still puts EndColor back.
class TFailingGradient : public TVkGradient {
  VCL_CLASS(TFailingGradient, TVkGradient)
 public:
  using TVkGradient::TVkGradient;
  // Records the end colour that FillBack sees when FillStep calls it.
  TColor EndColorSeen = clNone;
  void FillBack(TCanvas*, const TRect&, TColor, Integer, Integer, bool, bool, bool) override {
    EndColorSeen = EndColor();
    throw EInvalidOperation("paint failed");
  }
};

TEST_P(GradientFill, FillStepRestoresEndColorWhenTheFillRaises) {
  TSheet sheet;
  Owned<TFailingGradient> g{TFailingGradient::Create(nullptr)};
  g->SetEndColor(clRed);
  g->SetStepColor(clGreen);
  // Bevel and space of zero; the throw comes from the overridden FillBack, so FillStep reaches it
  // through the virtual call.
  EXPECT_THROW(g->FillStep(sheet.Canvas(), Outer, Back, 0, 0, false, false, false), EInvalidOperation);
  // Green here shows FillStep had put StepColor into EndColor before filling; red on the next line
  // shows it was put back despite the exception.
  EXPECT_EQ(g->EndColorSeen, clGreen);
  EXPECT_EQ(g->EndColor(), clRed);
}

// ---- FillStyleBack and FillStyleRect ------------------------------------------------------------

struct StyleBackCase {
  const char* name;
  TVkGradientOptions options;
  bool hot, down, soft;
  TColor first, last;  // at the face's first and last pixels, under the custom style
  bool grown;          // the face grew by one pixel on every side
};

// Under the custom look each state fills from the test style's fixed colours; with gradient
// options they run from first to last, without them one solid colour is used, and the swap setting
// is ignored.
TEST_P(GradientFill, FillStyleBackUsesTheStylesFixedCells) {
  const std::vector<StyleBackCase> cases = {
      {"GradientNormal", {goGradient}, false, false, false, 0x00402010, 0x00C08040, false},
      {"GradientHot", {goGradient}, true, false, false, 0x00104020, 0x0040C080, false},
      {"GradientPressed", {goGradient}, true, true, false, 0x00201040, 0x008040C0, false},
      {"GradientHotSoftGrows", {goGradient}, true, false, true, 0x00104020, 0x0040C080, true},
      {"GradientIgnoresSwap", {goGradient}, false, false, false, 0x00402010, 0x00C08040, false},
      {"ClassicNormal", {}, false, false, false, 0x00336699, 0x00336699, false},
      {"ClassicHot", {goHotButton}, true, false, false, 0x00669933, 0x00669933, false},
      {"ClassicPressed", {}, false, true, false, 0x00993366, 0x00993366, false},
  };
  for (const StyleBackCase& c : cases) {
    TSheet sheet;
    PaintContent(sheet);
    Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
    g->SetOptions(c.options);
    // Swap is on only for this case, which expects the same colours as GradientNormal.
    g->SetSwapColors(String(c.name) == "GradientIgnoresSwap");
    g->FillStyleBack(sheet.Canvas(), Outer, Back, 2, 3, c.hot, c.down, c.soft);
    // A soft hot face starts at 6,6 and ends at 53,43 instead of 7,7 and 52,42.
    const Integer grow = c.grown ? 1 : 0;
    Check(sheet, {{{30, 25}, clBlack}, {{4, 4}, Sentinel}}, c.name);
    // The bevel pixel keeps Back only when the face did not grow over it.
    if (!c.grown) Check(sheet, {{{6, 6}, Back}}, c.name);
    if (!Custom()) continue;  // the system style's own colours
    Check(sheet, {{{7 - grow, 7 - grow}, c.first}, {{52 + grow, 42 + grow}, c.last}}, c.name);
  }
}

TEST_P(GradientFill, FillStyleBackWithGradientsOffFillsClassic) {
  // With gradients switched off by this scope, FillStyleBack falls back to the classic normal
  // cell, the same solid colour as the ClassicNormal case.
  TGradientSwitchScope off(false, true);
  TSheet sheet;
  PaintContent(sheet);
  Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
  g->FillStyleBack(sheet.Canvas(), Outer, Back, 2, 3, false, false, false);
  Check(sheet, {{{30, 25}, clBlack}, {{6, 6}, Back}}, "off");
  if (Custom()) Check(sheet, {{{7, 7}, 0x00336699}, {{52, 42}, 0x00336699}}, "off");
}

// Plain: Shade(Base, 12) at the top-left and Shade(Base, -12) at the bottom-right; swapped and
// horizontal: dark on the left, light on the right; inactive: solid Base.
TEST_P(GradientFill, FillStyleRectRunsFromLightToDark) {
  TSheet sheet;
  Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
  g->FillStyleRect(sheet.Canvas(), Face, Base);
  Check(sheet, {{{10, 5}, Shade(Base, 12)}, {{49, 44}, Shade(Base, -12)}}, "plain");
  g->SetSwapColors(true);
  g->SetDirection(gdHorizontal);
  g->FillStyleRect(sheet.Canvas(), Face, Base);
  Check(sheet, {{{10, 5}, Shade(Base, -12)}, {{10, 44}, Shade(Base, -12)}, {{49, 5}, Shade(Base, 12)}}, "swapped");
  CheckUntouchedAround(sheet, Face);
  g->SetActive(false);
  g->FillStyleRect(sheet.Canvas(), Face, Base);
  Check(sheet, {{{10, 5}, Base}, {{49, 44}, Base}}, "inactive");
  // Unlike FillRect, the inactive fill leaves the brush at the solid colour.
  EXPECT_EQ(sheet.Canvas()->Brush()->Color(), Base);
}

// ---- FillCell ----------------------------------------------------------------------------------------

TEST_P(GradientFill, FillCellLightensTheColour) {
  // Mid lightens well below white, while Pale lies close to white.
  constexpr TColor Mid = 0x00804020;
  constexpr TColor Pale = 0x00F8F8F8;
  Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
  g->SetActive(false);  // the grid tests Active itself
  g->SetSwapColors(true);
  g->SetDirection(gdHorizontal);
  // Twice round two colours, so that a stale cache would show.
  for (int round = 0; round < 2; ++round) {
    // The expectations run top to bottom with a uniform top row, so FillCell follows neither the
    // horizontal direction nor the swap set above.
    for (TColor color : {Mid, Pale}) {
      TSheet sheet;
      g->FillCell(sheet.Canvas(), Face, color, false);
      // The top row is the colour lightened by 35; the bottom is the colour lightened by 10,
      // unless lightening that result by another 10 reaches white, in which case the bottom is the
      // colour itself.
      const TColor lighter = GetShadowColor(color, 10);
      const TColor bottom = GetShadowColor(lighter, 10) == clWhite ? color : lighter;
      Check(sheet, {{{10, 5}, GetShadowColor(color, 35)}, {{49, 5}, GetShadowColor(color, 35)}, {{10, 44}, bottom}},
            "gradient");
      CheckUntouchedAround(sheet, Face);
    }
    // A colour that lightens to white keeps itself.
    const struct { TColor color, cell; } flats[] = {{Mid, GetShadowColor(Mid, 20)}, {clWhite, clWhite}, {Pale, Pale}};
    for (const auto& flat : flats) {
      TSheet sheet;
      g->FillCell(sheet.Canvas(), Face, flat.color, true);
      Check(sheet, {{{10, 5}, flat.cell}, {{49, 44}, flat.cell}}, "flat");
      // A flat fill leaves the brush at the cell colour.
      EXPECT_EQ(sheet.Canvas()->Brush()->Color(), sheet.At(10, 5));
    }
  }
  // A pale colour keeps itself at the bottom of the gradient.
  TSheet sheet;
  // Pale lightened twice reaches white, so by the rule above the bottom row keeps Pale itself.
  g->FillCell(sheet.Canvas(), Face, Pale, false);
  EXPECT_EQ(sheet.At(10, 44), Pale);
}

}  // namespace

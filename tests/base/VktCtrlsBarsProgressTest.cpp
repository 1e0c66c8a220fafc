/*
 * Drives a 200 × 20 TVkProgressBar at position 50 and compares a pixel in each half with what the
 * gradient draws on a separate sheet: FaceAt for the empty half and StepAt for the filled half.
 * The parameterised cases run each look with and without double buffering. In each case the bar is
 * painted with the gradient, then again with the global GradientEnabled off, to show whether the
 * gradient changed anything. The remaining tests cover painting into a DC passed with WM_PAINT,
 * cleanup when a fill throws, repainting on gradient assignment, construction defaults and
 * published properties, and a round trip through form text. BarTest's TearDown turns gradients and
 * themes back on.
 */
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/TypInfo.h"
#include "tests/base/VktCtrlsBarsTestSupport.h"

namespace {
using namespace vkbartest;

// Points of a 200 x 20 bar at 50 %: inside the filled half and inside the empty half.
const TPoint Filled(40, 10);
const TPoint Empty(160, 10);

// Gives the bar a TFailingBarGradient, whose FillBack records the DC, bitmap and clip it was
// handed and then throws.
class TFailingProgressBar : public TVkProgressBar {
  VCL_CLASS(TFailingProgressBar, TVkProgressBar)
 public:
  using TVkProgressBar::TVkProgressBar;

 protected:
  TVkGradient* CreateGradient() override { return TFailingBarGradient::Create(this); }
};

struct ProgressCase {
  const char* name;
  TLook look;
  bool doubleBuffered;
  bool gradient;  // the faces show (the progress bar's gradient is refused for themed bars)
};

// Each ProgressCase runs as its own test, named from its name field by the lambda given to
// INSTANTIATE_TEST_SUITE_P.
class ProgressBarFaces : public BarTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressBarFaces, FilledHalfShowsTheStepAndEmptyHalfTheFace) {
  const ProgressCase& c = GetParam();
  TLookScope look(c.look);
  auto* bar = MakeBar<TVkProgressBar>();
  bar->SetSmooth(true);
  bar->SetPosition(50);
  bar->SetDoubleBuffered(c.doubleBuffered);
  bar->Gradient()->SetStepColor(clGreen);
  // PixelOf finishes pending paints before it reads the desktop, so these are the pixels after the
  // settings above.
  const TColor filled = PixelOf(bar, Filled.X, Filled.Y);
  const TColor empty = PixelOf(bar, Empty.X, Empty.Y);

  // Only the classic cases expect gradient faces; the themed and custom-style bars must ignore the
  // gradient.
  if (c.gradient) {
    EXPECT_EQ(filled, StepAt(bar->Gradient(), bar, Filled));
    EXPECT_EQ(empty, FaceAt(bar->Gradient(), bar, bar->Color(), Empty));
    EXPECT_NE(filled, empty);
  }
  // Without gradients the bar looks exactly like the platform's.
  GradientEnabled = false;
  // Invalidate makes the next PixelOf repaint the bar with the flag off.
  bar->Invalidate();
  const TColor plainFilled = PixelOf(bar, Filled.X, Filled.Y);
  const TColor plainEmpty = PixelOf(bar, Empty.X, Empty.Y);
  // In classic cases the plain pixels must differ from the gradient ones. In the other cases they
  // must be identical, which proves the gradient never reached the screen.
  EXPECT_EQ(plainFilled == filled, !c.gradient);
  EXPECT_EQ(plainEmpty == empty, !c.gradient);
  if (c.look == vkgradienttest::lookClassic) {
    EXPECT_EQ(plainFilled, vkgradienttest::Rgb(clHighlight));
    EXPECT_EQ(plainEmpty, vkgradienttest::Rgb(bar->Color()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressBarFaces,
    ::testing::Values(ProgressCase{"ClassicBuffered", vkgradienttest::lookClassic, true, true},
                      ProgressCase{"ClassicDirect", vkgradienttest::lookClassic, false, true},
                      ProgressCase{"ThemedBuffered", vkgradienttest::lookThemed, true, false},
                      ProgressCase{"CustomStyleBuffered", vkgradienttest::lookCustom, true, false}),
    [](const ::testing::TestParamInfo<ProgressCase>& param) { return String(param.param.name); });

TEST_F(BarTest, ProgressBarPaintsIntoTheDCItIsGiven) {
  TLookScope look(vkgradienttest::lookClassic);
  // Run once drawing directly and once double-buffered, since these take different paint paths.
  for (bool doubleBuffered : {false, true}) {
    auto* bar = MakeBar<TVkProgressBar>();
    bar->SetSmooth(true);
    bar->SetPosition(50);
    bar->SetDoubleBuffered(doubleBuffered);
    Desktop().PixelAt(TPoint(0, 0));  // nothing pending
    // The sheet starts red, so a pixel still red afterwards would mean the bar drew somewhere
    // other than the DC it was given.
    TSheet sheet(200, 20, clRed);
    bar->Perform(WM_PAINT, sheet.Canvas()->Handle(), 0);
    EXPECT_EQ(sheet.At(Empty.X, Empty.Y), FaceAt(bar->Gradient(), bar, bar->Color(), Empty)) << doubleBuffered;
    EXPECT_EQ(sheet.At(Filled.X, Filled.Y), StepAt(bar->Gradient(), bar, Filled)) << doubleBuffered;
    // The paint into the supplied DC must leave no update region behind on the bar's window.
    EXPECT_FALSE(GetUpdateRect(bar->Handle(), nullptr, false));
    bar->Free();
  }
}

TEST_F(BarTest, ProgressBarCleansUpWhenAFaceFails) {
  TLookScope look(vkgradienttest::lookClassic);
  auto* bar = MakeBar<TFailingProgressBar>();
  auto* gradient = dynamic_cast<TFailingBarGradient*>(bar->Gradient());
  ASSERT_NE(gradient, nullptr);
  // The failing fill surfaces as one exception shown by Application, not as an escape from
  // UpdateWindow. The list is cleared before and after so that other tests see none.
  Application->ClearShownExceptions();
  UpdateWindow(bar->Handle());
  ASSERT_EQ(Application->ShownExceptions().size(), 1u);
  ASSERT_NE(gradient->SeenDC, HDC(0));
  EXPECT_EQ(gradient->SeenClip, TRect(0, 0, 200, 20));  // the memory bitmap: the client area
  // The memory DC and its bitmap are gone, and the window's paint is over.
  EXPECT_EQ(GetObjectType(gradient->SeenDC), 0);
  // GetObjectType returns 0 for handles that no longer exist, so both GDI objects seen during the
  // fill must have been released.
  EXPECT_EQ(GetObjectType(gradient->SeenBitmap), 0);
  EXPECT_FALSE(GetUpdateRect(bar->Handle(), nullptr, false));
  Application->ClearShownExceptions();
}

TEST_F(BarTest, ProgressBarRepaintsWhenAssignedADifferentGradient) {
  TLookScope look(vkgradienttest::lookClassic);
  auto* bar = MakeBar<TVkProgressBar>();
  // Paints the bar once so that no update region is pending before the assignments.
  PixelOf(bar, 0, 0);
  TVkGradient* other = TVkGradientProgress::Create(nullptr);
  auto freeOther = Finally([&] { other->Free(); });
  bar->SetGradient(other);  // the same settings
  EXPECT_FALSE(GetUpdateRect(bar->Handle(), nullptr, false));
  other->SetStartColor(clYellow);
  bar->SetGradient(other);
  // Once the start colour differs, the same call invalidates the bar and copies the new colour in.
  EXPECT_TRUE(GetUpdateRect(bar->Handle(), nullptr, false));
  EXPECT_EQ(bar->Gradient()->StartColor(), clYellow);
  // Row 2 is near the top, where a change of start colour shows in the face.
  EXPECT_EQ(PixelOf(bar, Empty.X, 2), FaceAt(bar->Gradient(), bar, bar->Color(), TPoint(Empty.X, 2)));
}

TEST_F(BarTest, ProgressBarConstruction) {
  auto* bar = MakeBar<TVkProgressBar>();
  EXPECT_TRUE(bar->DoubleBuffered());
  EXPECT_FALSE(bar->ParentDoubleBuffered());
  EXPECT_EQ(bar->Gradient()->ClassType(), TVkGradientProgress::StaticClass());
  EXPECT_EQ(bar->Gradient()->Control(), bar);
  PPropInfo gradient = GetPropInfo(bar, "Gradient");
  ASSERT_NE(gradient, nullptr);
  EXPECT_EQ(GetObjectProp(bar, gradient), bar->Gradient());
  // A default of 1 means true is the stored default, which is why the form text leaves
  // DoubleBuffered out.
  EXPECT_EQ(GetPropInfo(bar, "DoubleBuffered")->OrdDefault(), 1);
  EXPECT_EQ(GetPropInfo(bar, "ParentDoubleBuffered")->OrdDefault(), 0);
  // The dotted path reaches the published property of the nested gradient object.
  SetOrdProp(bar, "Gradient.StepColor", clLime);
  EXPECT_EQ(bar->Gradient()->StepColor(), clLime);
}

TEST_F(BarTest, ProgressBarGoesThroughAFormFile) {
  auto* bar = MakeBar<TVkProgressBar>();
  bar->SetName("Progress");
  bar->SetMax(200);
  bar->SetPosition(150);
  bar->Gradient()->SetStepColor(clGreen);
  bar->Gradient()->SetSwapColors(true);
  const String text = ComponentToText(bar);
  EXPECT_NE(text.find("Gradient.StepColor = clGreen"), String::npos) << text;
  EXPECT_NE(text.find("Gradient.SwapColors = True"), String::npos) << text;
  EXPECT_EQ(text.find("DoubleBuffered"), String::npos) << text;  // true is the default
  bar->Free();

  auto* copy = MakeBar<TVkProgressBar>();
  // Reading the text into a fresh bar must restore the gradient's values and the position.
  ReadComponentFromText(text, copy);
  EXPECT_EQ(copy->Gradient()->StepColor(), clGreen);
  EXPECT_TRUE(copy->Gradient()->SwapColors());
  EXPECT_EQ(copy->Position(), 150);
  // The copy's gradient points back at the copy, not at the bar the text came from.
  EXPECT_EQ(copy->Gradient()->Control(), copy);
}

}  // namespace

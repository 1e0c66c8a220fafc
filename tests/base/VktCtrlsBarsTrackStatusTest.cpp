/*
 * Tests TVkTrackBar and TVkStatusBar. Each case in Looks (classic or themed, buffered or direct)
 * paints once with GradientEnabled off, then invalidates and paints again with it on. Pixels are
 * compared with what FaceAt and StepAt draw on a separate sheet. The track bar's selection and
 * background follow the gradient in every look; the status bar's background follows it only in the
 * classic look. Further tests check that children stay visible over the status bar's face, which
 * gradient class each bar creates and publishes, and which assignments repaint.
 */
#include "platform/rtl/TypInfo.h"
#include "tests/base/VktCtrlsBarsTestSupport.h"

namespace {
using namespace vkbartest;

// One look for the parameterised suites; LookCaseName turns its name field into the test's suffix.
struct LookCase {
  const char* name;
  TLook look;
  bool doubleBuffered;
};

const LookCase Looks[] = {{"ClassicBuffered", vkgradienttest::lookClassic, true},
                          {"ClassicDirect", vkgradienttest::lookClassic, false},
                          {"ThemedBuffered", vkgradienttest::lookThemed, true},
                          {"ThemedDirect", vkgradienttest::lookThemed, false}};

String LookCaseName(const ::testing::TestParamInfo<LookCase>& param) { return param.param.name; }

// ---- Track bar -------------------------------------------------------------------------------------

class TrackBarFaces : public BarTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(TrackBarFaces, SelectionShowsTheStepAndBackgroundTheFaceAlsoThemed) {
  TLookScope look(GetParam().look);
  auto* bar = MakeBar<TVkTrackBar>(200, 45);
  bar->SetDoubleBuffered(GetParam().doubleBuffered);
  // Selection runs from 2 to 8, so value 5 lies inside it. Its pixel is taken halfway down the
  // channel.
  bar->SetSelStart(2);
  bar->SetSelEnd(8);
  bar->Gradient()->SetStepColor(clGreen);
  const TRect channel = bar->ChannelRect();
  const TPoint selection(bar->ValueToPixel(5), (channel.Top + channel.Bottom) / 2);
  const TPoint background(150, 2);

  GradientEnabled = false;
  // With gradients off, the selection shows clHighlight and the background shows the bar's own
  // colour.
  EXPECT_EQ(PixelOf(bar, selection.X, selection.Y), vkgradienttest::Rgb(clHighlight));
  EXPECT_EQ(PixelOf(bar, background.X, background.Y), vkgradienttest::Rgb(bar->Color()));

  GradientEnabled = true;
  // Invalidate after turning the global flag on, so that PixelOf reads a fresh paint.
  bar->Invalidate();
  EXPECT_EQ(PixelOf(bar, background.X, background.Y), FaceAt(bar->Gradient(), bar, bar->Color(), background));
  EXPECT_EQ(PixelOf(bar, selection.X, selection.Y), StepAt(bar->Gradient(), bar, selection));
}

INSTANTIATE_TEST_SUITE_P(Looks, TrackBarFaces, ::testing::ValuesIn(Looks), LookCaseName);

// ---- Status bar ------------------------------------------------------------------------------------

class StatusBarFaces : public BarTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(StatusBarFaces, BackgroundShowsTheFaceOnlyUnthemed) {
  const bool classic = GetParam().look == vkgradienttest::lookClassic;
  TLookScope look(GetParam().look);
  auto* bar = MakeBar<TVkStatusBar>(200, 19);
  // With alNone, SetBounds keeps the bar at the 200 × 19 rectangle the test measures.
  bar->SetAlign(alNone);
  bar->SetBounds(10, 10, 200, 19);
  bar->SetDoubleBuffered(GetParam().doubleBuffered);
  bar->SetSimplePanel(true);
  const TPoint background(100, 9);

  GradientEnabled = false;
  const TColor plain = PixelOf(bar, background.X, background.Y);
  EXPECT_EQ(plain, vkgradienttest::Rgb(bar->Color()));

  GradientEnabled = true;
  bar->Invalidate();
  const TColor painted = PixelOf(bar, background.X, background.Y);
  // Classic looks show the background gradient face; themed looks must leave the plain pixel
  // unchanged.
  if (classic)
    EXPECT_EQ(painted, FaceAt(bar->Gradient(), bar, bar->Color(), background));
  else
    EXPECT_EQ(painted, plain);
}

INSTANTIATE_TEST_SUITE_P(Looks, StatusBarFaces, ::testing::ValuesIn(Looks), LookCaseName);

TEST_F(BarTest, StatusBarTextAndChildrenStayOverTheFace) {
  TLookScope look(vkgradienttest::lookClassic);
  auto* bar = MakeBar<TVkStatusBar>(200, 19);
  bar->SetAlign(alNone);
  bar->SetBounds(10, 10, 200, 19);
  // The child sits inside the bar at x 150, over the area the face fills.
  auto* child = MakeChild<uitest::TTestBox>(bar, 150, 3, 20, 12);
  child->SetColor(clRed);
  // A red pixel here shows that the face is painted under the child, not over it.
  EXPECT_EQ(PixelOf(child, 5, 5), vkgradienttest::Rgb(clRed));
  EXPECT_TRUE(bar->ControlStyle().Contains(csAcceptsControls));
}

// ---- Construction, form-file properties and run-time assignment ---------------------------------

TEST_F(BarTest, BarsMakeTheirGradientsAndPublishThem) {
  auto* track = MakeBar<TVkTrackBar>(200, 45);
  auto* status = MakeBar<TVkStatusBar>(200, 19);
  // The track bar takes the progress gradient, which has a step colour; the status bar takes a
  // background gradient, which has none.
  EXPECT_EQ(track->Gradient()->ClassType(), TVkGradientProgress::StaticClass());
  EXPECT_EQ(status->Gradient()->ClassType(), TVkGradientBackground::StaticClass());
  for (TWinControl* bar : {static_cast<TWinControl*>(track), static_cast<TWinControl*>(status)}) {
    EXPECT_TRUE(bar->DoubleBuffered());
    EXPECT_FALSE(bar->ParentDoubleBuffered());
    EXPECT_NE(GetPropInfo(bar, "Gradient.StartColor"), nullptr);
    EXPECT_EQ(GetPropInfo(bar, "DoubleBuffered")->OrdDefault(), 1);
  }
  EXPECT_NE(GetPropInfo(track, "Gradient.StepColor"), nullptr);
  EXPECT_EQ(GetPropInfo(status, "Gradient.StepColor"), nullptr);  // a background has no step
  SetOrdProp(status, "Gradient.StartColor", clYellow);
  EXPECT_EQ(status->Gradient()->StartColor(), clYellow);
}

TEST_F(BarTest, AssigningADifferentGradientRepaintsEachBar) {
  TLookScope look(vkgradienttest::lookClassic);
  auto* track = MakeBar<TVkTrackBar>(200, 45);
  auto* status = MakeBar<TVkStatusBar>(200, 19);
  status->SetAlign(alNone);
  // Flushes pending paints, so each later update region comes only from the assignments.
  PixelOf(track, 0, 0);
  TVkGradient* other = TVkGradientBackground::Create(nullptr);
  auto freeOther = Finally([&] { other->Free(); });
  // A horizontal direction differs from the defaults, so assigning it to both bars must invalidate
  // both.
  other->SetDirection(gdHorizontal);
  track->SetGradient(other);
  status->SetGradient(other);
  EXPECT_TRUE(GetUpdateRect(track->Handle(), nullptr, false));
  EXPECT_TRUE(GetUpdateRect(status->Handle(), nullptr, false));
  EXPECT_EQ(track->Gradient()->Direction(), gdHorizontal);
  PixelOf(track, 0, 0);
  // Assigns the same settings again, then passes nullptr, which throws EConvertError. The next
  // check expects neither call to leave a pending repaint.
  track->SetGradient(other);
  EXPECT_THROW(track->SetGradient(nullptr), EConvertError);  // nothing to copy from
  EXPECT_FALSE(GetUpdateRect(track->Handle(), nullptr, false));
}

}  // namespace

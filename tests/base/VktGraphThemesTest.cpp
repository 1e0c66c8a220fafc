/*
 * Tests the platform and theme helpers of VktGraph: the cached Windows version predicates, whether
 * styles and themes are in force for the process or for one control, ClearBackground,
 * SetupParentBackground and ControlNeedsInvalidate. The version tests install fake platform facts
 * through TPlatformFactsScope and reset the version cache around each case, because IsVista,
 * IsWin08 and IsWin11 keep their first answer. The UI cases build a window and children through
 * uitest::DesktopTest and use TTestStyleScope to switch themed painting or a custom style on.
 * ThemeTests turns themes back on at tear-down so that a case which switched them off does not
 * affect the next one.
 */
#include <gtest/gtest.h>

#include "base/VktGraph.h"
#include "platform/gfx/Images.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/rtl/Published.h"
#include "platform/styles/StyleManager.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace {
using namespace vcl;
using namespace VktGraph;

// Same rule as in the gradient tests: the case's name field becomes the test name and must be a
// valid, unique gtest name.
template <class Case>
String ThemeCaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

// ---- Version tests -------------------------------------------------------------------------------

struct VersionCase {
  const char* name;
  TPlatformFacts facts;
  // The expected answers of IsVista, IsWin08 and IsWin11 for these facts.
  bool vista, win08, win11;
};

// Builds facts from explicit numbers, for releases that share major version 10 and differ only in
// build. HasGetLocaleInfoEx defaults to true because the Vista answer depends on it.
TPlatformFacts Facts(Integer major, Integer minor, Integer build, bool localeInfoEx = true) {
  TPlatformFacts f;
  f.MajorVersion = major;
  f.MinorVersion = minor;
  f.BuildNumber = build;
  f.HasGetLocaleInfoEx = localeInfoEx;
  return f;
}

class VersionTests : public ::testing::TestWithParam<VersionCase> {
 protected:
  // The predicates cache their first result. Without this reset, an answer cached by an earlier
  // test would come back whatever facts this case installs.
  void SetUp() override { ResetVersionCache(); }
  void TearDown() override { ResetVersionCache(); }
};

TEST_P(VersionTests, AnswerForThePlatformFacts) {
  const VersionCase& c = GetParam();
  TPlatformFactsScope scope(c.facts);
  EXPECT_EQ(IsVista(), c.vista);
  EXPECT_EQ(IsWin08(), c.win08);
  EXPECT_EQ(IsWin11(), c.win11);
}

// Builds 21999 and 22000 sit on either side of the point where IsWin11 turns true. NoLocaleExport
// shows that the predicates are independent: IsVista is false while IsWin08 and IsWin11 stay true.
INSTANTIATE_TEST_SUITE_P(
    Releases, VersionTests,
    ::testing::Values(VersionCase{"XP", TPlatformFacts::Of("XP"), false, false, false},
                      VersionCase{"Vista", TPlatformFacts::Of("Vista"), true, false, false},
                      VersionCase{"Seven", TPlatformFacts::Of("7"), true, false, false},
                      VersionCase{"Eight", TPlatformFacts::Of("8"), true, true, false},
                      VersionCase{"EightOne", TPlatformFacts::Of("8.1"), true, true, false},
                      VersionCase{"Ten19045", Facts(10, 0, 19045), true, true, false},
                      VersionCase{"Ten21999", Facts(10, 0, 21999), true, true, false},
                      VersionCase{"Ten22000", Facts(10, 0, 22000), true, true, true},
                      VersionCase{"Eleven", TPlatformFacts::Of("11"), true, true, true},
                      // Vista is told by the kernel export alone, not by the version numbers.
                      VersionCase{"NoLocaleExport", Facts(10, 0, 22631, false), false, true, true}),
    ThemeCaseName<VersionCase>);

// Answers computed under Windows 7 facts stay after switching to XP facts, until ResetVersionCache
// is called. Only IsVista tells the two apart here, since IsWin08 is false under both.
TEST(VersionCacheTest, FirstAnswerStaysWhenTheFactsChange) {
  ResetVersionCache();
  {
    TPlatformFactsScope seven(TPlatformFacts::Of("7"));
    EXPECT_FALSE(IsWin08());
    EXPECT_FALSE(IsWin11());
    EXPECT_TRUE(IsVista());
  }
  TPlatformFactsScope xp(TPlatformFacts::Of("XP"));
  EXPECT_FALSE(IsWin08());
  EXPECT_TRUE(IsVista());
  ResetVersionCache();
  EXPECT_FALSE(IsVista());
  // Empties the cache so the XP answers computed just above do not reach later tests.
  ResetVersionCache();
}

// ---- Styles and themes -----------------------------------------------------------------------------

class ThemeTests : public uitest::DesktopTest {
 protected:
  // SetThemesEnabled is process-wide and several cases switch it off, so it is turned back on
  // before the base tear-down.
  void TearDown() override {
    SetThemesEnabled(true);
    uitest::DesktopTest::TearDown();
  }
};

// Under the system style StylesEnabled is false. A custom style activated for one control counts
// only for that control, while activating it process-wide turns it on for nil and for every
// control.
TEST_F(ThemeTests, StylesEnabledFollowsTheProcessAndEachControl) {
  auto* window = MakeWindow();
  auto* box = MakeChild(window, 10, 10, 40, 20);
  auto* other = MakeChild(window, 60, 10, 40, 20);
  EXPECT_FALSE(StylesEnabled(nullptr));  // the system style
  EXPECT_FALSE(StylesEnabled(box));

  TTestStyleScope style;
  style->SetCustomStyleActive(box, true);
  EXPECT_FALSE(StylesEnabled(nullptr));
  EXPECT_TRUE(StylesEnabled(box));
  EXPECT_FALSE(StylesEnabled(other));

  style->SetCustomStyleActive(true);
  EXPECT_TRUE(StylesEnabled(nullptr));
  EXPECT_TRUE(StylesEnabled(other));
}

TEST_F(ThemeTests, ThemesEnabledFollowsTheStyleServices) {
  auto* window = MakeWindow();
  auto* box = MakeChild(window, 10, 10, 40, 20);
  EXPECT_TRUE(ThemesEnabled(nullptr));
  EXPECT_TRUE(ThemesEnabled(box));
  // The switch applies to the process and to each control alike.
  SetThemesEnabled(false);
  EXPECT_FALSE(ThemesEnabled(nullptr));
  EXPECT_FALSE(ThemesEnabled(box));
  {
    // A custom style draws styled even with the system's themes off.
    TTestStyleScope style;
    style->SetCustomStyleActive(true);
    EXPECT_TRUE(ThemesEnabled(nullptr));
    EXPECT_TRUE(ThemesEnabled(box));
  }
}

struct ClearCase {
  const char* name;
  bool themed;
  bool parentDoubleBuffered;
  bool hasParent;
  // How many DrawParentBackground calls the test style service records.
  size_t parentBackgroundCalls;
  // Whether the centre pixel ends up the parent's yellow rather than the red pre-fill.
  bool painted;
};

class ClearBackgroundTest : public uitest::DesktopTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearBackgroundTest, ErasesAndAnswersTheNullBrush) {
  const ClearCase& c = GetParam();
  auto* window = MakeWindow();
  window->SetColor(clYellow);
  window->SetDoubleBuffered(c.parentDoubleBuffered);
  auto* box = MakeChild(window, 10, 10, 40, 20);
  if (!c.hasParent) box->SetParent(nullptr);
  TTestStyleScope style;
  style->SetEnabled(c.themed);

  TBitmap* target = TBitmap::Create();
  auto freeTarget = Finally([&] { target->Free(); });
  target->SetSize(40, 20);
  // The red pre-fill makes an untouched canvas distinguishable from one erased with the parent's
  // colour.
  target->Canvas()->Brush()->SetColor(clRed);
  target->Canvas()->FillRect(Rect(0, 0, 40, 20));

  // Every case here returns the stock null brush. The behaviour that differs between cases shows
  // in the style call count and in the pixel.
  EXPECT_EQ(ClearBackground(box, target->Canvas()->Handle()), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(style->CallsOf("DrawParentBackground").size(), c.parentBackgroundCalls);
  EXPECT_EQ(target->Canvas()->Pixels(20, 10), c.painted ? clYellow : clRed);
}

// Only a themed control whose parent is not double-buffered asks the style to paint the parent
// behind it. A double-buffered parent or the classic look still fills with the parent's yellow,
// and without a parent nothing is painted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClearBackgroundTest,
    ::testing::Values(ClearCase{"Classic", false, false, true, 0, true},
                      ClearCase{"ThemedParentPaintsBehind", true, false, true, 1, true},
                      ClearCase{"ThemedDoubleBufferedParent", true, true, true, 0, true},
                      ClearCase{"ThemedWithoutParent", true, false, false, 0, false},
                      ClearCase{"ClassicWithoutParent", false, false, false, 0, false}),
    ThemeCaseName<ClearCase>);

// A null control and a zero DC still get the null brush.
TEST(ClearBackgroundNil, AnswersTheNullBrush) {
  EXPECT_EQ(ClearBackground(nullptr, 0), GetStockObject(NULL_BRUSH));
}

// `before` is taken without csParentBackground. After setting, the style must equal `before` plus
// the bit, twice in a row. After clearing it must equal `before`, whatever bits the control
// started with.
TEST_F(ThemeTests, SetupParentBackgroundTouchesOnlyItsBit) {
  auto* window = MakeWindow();
  auto* box = MakeChild(window, 10, 10, 40, 20);
  const TControlStyle before = box->ControlStyle() - TControlStyle{csParentBackground};
  SetupParentBackground(box, true);
  EXPECT_EQ(box->ControlStyle(), before + TControlStyle{csParentBackground});
  // The raw mask from ToMask must carry this bit as well, which fixes where the flag lands in it.
  EXPECT_EQ(box->ControlStyle().ToMask() & 0x40000u, 0x40000u);
  SetupParentBackground(box, true);
  EXPECT_EQ(box->ControlStyle(), before + TControlStyle{csParentBackground});
  SetupParentBackground(box, false);
  EXPECT_EQ(box->ControlStyle(), before);
}

// ---- ControlNeedsInvalidate on controls with and without the properties it reads ---------------

class TClearThing : public TGraphicControl {
  VCL_CLASS(TClearThing, TGraphicControl)
 public:
  using TGraphicControl::TGraphicControl;
  // Plain accessors over a public flag, published below so that the property can be found by name.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value) { FTransparent = value; }
  bool FTransparent = false;
};

// A windowed control with a gradient and ParentBackground, the second kind of control that
// ControlNeedsInvalidate inspects.
class TGradientThing : public TCustomControl {
  VCL_CLASS(TGradientThing, TCustomControl)
 public:
  // The gradient is created with the control as its owner and is freed in the destructor.
  explicit TGradientThing(TComponent* owner) : TCustomControl(owner), FGradient(TVkGradientBackground::Create(this)) {}
  ~TGradientThing() override { FGradient->Free(); }
  TVkGradient* Gradient() const { return FGradient; }
  // Setting the property copies settings into the owned gradient through Change rather than
  // replacing the pointer.
  void SetGradient(TVkGradient* value) { FGradient->Change(value); }

 private:
  TVkGradient* FGradient;
};

// Publishing these properties is what lets ControlNeedsInvalidate find them by name. The plain box
// publishes neither.
VCL_PUBLISHED(TClearThing, property("Transparent", &TClearThing::Transparent, &TClearThing::SetTransparent));
VCL_PUBLISHED(TGradientThing, property("Gradient", &TGradientThing::Gradient, &TGradientThing::SetGradient),
              property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground));

struct NeedsCase {
  const char* name;
  int kind;  // 0 transparent thing, 1 gradient thing, 2 plain box
  // The Transparent value for kind 0 and the ParentBackground value for kind 1; kind 2 ignores it.
  bool flag;
  bool themed;
  bool expected;
};

class NeedsInvalidateTest : public uitest::DesktopTest, public ::testing::WithParamInterface<NeedsCase> {};

TEST_P(NeedsInvalidateTest, ReadsThePublishedFlags) {
  const NeedsCase& c = GetParam();
  auto* window = MakeWindow();
  TControl* control = nullptr;
  if (c.kind == 0) {
    // Not created through MakeChild, so its parent is set by hand.
    auto* thing = TClearThing::Create(window);
    thing->SetParent(window);
    thing->SetTransparent(c.flag);
    control = thing;
  } else if (c.kind == 1) {
    auto* thing = MakeChild<TGradientThing>(window, 0, 0, 30, 30);
    thing->SetParentBackground(c.flag);
    control = thing;
  } else {
    control = MakeChild(window, 0, 0, 30, 30);
  }
  TTestStyleScope style;
  style->SetEnabled(c.themed);
  // ControlNeedsInvalidate and NeedsInvalidate must agree in every case.
  EXPECT_EQ(ControlNeedsInvalidate(control), c.expected);
  EXPECT_EQ(NeedsInvalidate(control), c.expected);
}

// Unthemed, a transparent thing or a gradient thing using its parent's background needs
// invalidating. Themed, neither does. A control with neither property never does, even with the
// flag set.
INSTANTIATE_TEST_SUITE_P(
    Cases, NeedsInvalidateTest,
    ::testing::Values(NeedsCase{"TransparentUnthemed", 0, true, false, true},
                      NeedsCase{"OpaqueUnthemed", 0, false, false, false},
                      NeedsCase{"TransparentThemed", 0, true, true, false},
                      NeedsCase{"GradientParentBackground", 1, true, false, true},
                      NeedsCase{"GradientOwnBackground", 1, false, false, false},
                      NeedsCase{"GradientThemed", 1, true, true, false},
                      NeedsCase{"NeitherProperty", 2, true, false, false}),
    ThemeCaseName<NeedsCase>);

// A null control needs no invalidation.
TEST(NeedsInvalidateNil, IsFalse) { EXPECT_FALSE(ControlNeedsInvalidate(nullptr)); }

}  // namespace

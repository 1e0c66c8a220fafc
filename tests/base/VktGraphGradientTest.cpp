/*
 * Checks the gradient settings classes of VktGraph through their public behaviour: each variant's
 * defaults and published property list, setters that fire OnChange only when a value really
 * changes, Assign and Change copying between instances, the ShadowColor luminance helper, and
 * IsActive and IsHotActive. The last two combine the global gradient switch, fill availability,
 * the Active flag and the current look. Each parameterised suite takes one struct per case, and
 * CaseName turns that struct's name field into the test name. The activity tests set the global
 * switch and look through the support header's scope objects. The switch scope puts back the
 * previous values and the look scope turns themes on again, so later tests do not inherit them.
 */
#include <functional>

#include "platform/rtl/TypInfo.h"
#include "tests/base/VktGraphGradientTestSupport.h"

namespace {
using namespace vkgradienttest;

// Used as the name generator of INSTANTIATE_TEST_SUITE_P, so each case's name field must be a
// valid gtest name (letters, digits, underscores) and unique within its suite.
template <class Case>
String CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

// Collects the published property names in the order GetPropList returns them. The expected lists
// below are written alphabetically and compared as whole vectors, so a different order fails even
// when the set of names is the same.
std::vector<String> PublishedNames(TClass cls) {
  std::vector<String> names;
  for (PPropInfo p : GetPropList(cls)) names.push_back(p->Name());
  return names;
}

// ---- Construction and published lists --------------------------------------------------------

TEST(GradientConstruction, DefaultsOfEachVariant) {
  Owned<TVkGradient> plain{TVkGradient::Create(nullptr)};
  EXPECT_TRUE(plain->Active());
  EXPECT_EQ(plain->Direction(), gdVertical);
  EXPECT_EQ(plain->Options(), TVkGradientOptions{goGradient});
  EXPECT_FALSE(plain->SwapColors());
  EXPECT_EQ(plain->StartColor(), clWindow);
  EXPECT_EQ(plain->EndColor(), clDefault);
  EXPECT_EQ(plain->HotColor(), clDefault);
  EXPECT_EQ(plain->StepColor(), clDefault);
  // Every cell kind is covered by default, even though no variant publishes Cells.
  EXPECT_EQ(plain->Cells(), AllGradientCells);
  EXPECT_EQ(plain->ShadowFactor(), -25);
  EXPECT_EQ(plain->DefaultHotColor(), TColor(0x00EFD3C6));

  // The button variant adds goHotButton to the plain default while the progress variant keeps it
  // unchanged, so each class sets its own defaults.
  Owned<TVkGradientButton> button{TVkGradientButton::Create(nullptr)};
  EXPECT_EQ(button->Options(), (TVkGradientOptions{goGradient, goHotButton}));
  Owned<TVkGradientProgress> progress{TVkGradientProgress::Create(nullptr)};
  EXPECT_EQ(progress->Options(), TVkGradientOptions{goGradient});
}

// Each subclass publishes its own subset. The base publishes only Active, the background adds
// direction, colours and shadow, progress adds StepColor and button adds HotColor and Options.
// Cells appears in none of the lists.
TEST(GradientConstruction, EachVariantPublishesItsList) {
  using Names = std::vector<String>;
  EXPECT_EQ(PublishedNames(TVkGradient::StaticClass()), Names{"Active"});
  EXPECT_EQ(PublishedNames(TVkGradientBackground::StaticClass()),
            (Names{"Active", "Direction", "EndColor", "ShadowFactor", "StartColor", "SwapColors"}));
  EXPECT_EQ(PublishedNames(TVkGradientProgress::StaticClass()),
            (Names{"Active", "Direction", "EndColor", "ShadowFactor", "StartColor", "StepColor", "SwapColors"}));
  EXPECT_EQ(PublishedNames(TVkGradientButton::StaticClass()),
            (Names{"Active", "Direction", "EndColor", "HotColor", "Options", "ShadowFactor", "StartColor",
                   "SwapColors"}));
}

// Sets published properties by their text names through RTTI: an enum from its identifier and a
// set from a comma-separated list. The set replaces the defaults rather than adding to them, so
// goGradient and goHotButton are gone afterwards.
TEST(GradientConstruction, PublishedValuesByName) {
  Owned<TVkGradientButton> button{TVkGradientButton::Create(nullptr)};
  SetEnumProp(button.get(), GetPropInfo(button.get(), "Direction"), "gdHorizontal");
  SetSetProp(button.get(), GetPropInfo(button.get(), "Options"), "goHotTrack,goHotColor");
  EXPECT_EQ(button->Direction(), gdHorizontal);
  EXPECT_EQ(button->Options(), (TVkGradientOptions{goHotTrack, goHotColor}));
  EXPECT_EQ(GetPropInfo(button.get(), "Options")->OrdDefault(), 3);  // [goGradient, goHotButton]
}

// ---- Setters, Assign and Change --------------------------------------------------------------

struct SetterCase {
  const char* name;
  // Sets the value a fresh TVkGradient already has, so the setter must see no change and stay
  // silent.
  std::function<void(TVkGradient*)> setToDefault;
  // Sets a value different from the default. The test calls it twice, and the second call repeats
  // the value already held.
  std::function<void(TVkGradient*)> setToOther;
};

class GradientSetters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(GradientSetters, ChangedFiresOnlyForANewValue) {
  Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
  int changes = 0;
  // Checks the sender on every notification, so a setter that reported through another object
  // would fail here.
  g->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, g.get());
    ++changes;
  };
  GetParam().setToDefault(g.get());
  EXPECT_EQ(changes, 0);
  GetParam().setToOther(g.get());
  EXPECT_EQ(changes, 1);
  // The same new value again must not notify: OnChange fires only on a real difference, not on
  // every setter call.
  GetParam().setToOther(g.get());
  EXPECT_EQ(changes, 1);
}

// For SwitchOptions the default state already contains goGradient, so switching it on changes
// nothing and switching it off removes it. HotColor and StepColor are tested on the base class
// even though it publishes neither.
INSTANTIATE_TEST_SUITE_P(
    Properties, GradientSetters,
    ::testing::Values(
        SetterCase{"Active", [](TVkGradient* g) { g->SetActive(true); }, [](TVkGradient* g) { g->SetActive(false); }},
        SetterCase{"Direction", [](TVkGradient* g) { g->SetDirection(gdVertical); },
                   [](TVkGradient* g) { g->SetDirection(gdHorizontal); }},
        SetterCase{"Options", [](TVkGradient* g) { g->SetOptions({goGradient}); },
                   [](TVkGradient* g) { g->SetOptions({goHotTrack}); }},
        SetterCase{"SwitchOptions", [](TVkGradient* g) { g->SwitchOptions({goGradient}, true); },
                   [](TVkGradient* g) { g->SwitchOptions({goGradient}, false); }},
        SetterCase{"SwapColors", [](TVkGradient* g) { g->SetSwapColors(false); },
                   [](TVkGradient* g) { g->SetSwapColors(true); }},
        SetterCase{"StartColor", [](TVkGradient* g) { g->SetStartColor(clWindow); },
                   [](TVkGradient* g) { g->SetStartColor(clRed); }},
        SetterCase{"EndColor", [](TVkGradient* g) { g->SetEndColor(clDefault); },
                   [](TVkGradient* g) { g->SetEndColor(clRed); }},
        SetterCase{"HotColor", [](TVkGradient* g) { g->SetHotColor(clDefault); },
                   [](TVkGradient* g) { g->SetHotColor(clRed); }},
        SetterCase{"StepColor", [](TVkGradient* g) { g->SetStepColor(clDefault); },
                   [](TVkGradient* g) { g->SetStepColor(clRed); }},
        SetterCase{"Cells", [](TVkGradient* g) { g->SetCells(AllGradientCells); },
                   [](TVkGradient* g) { g->SetCells({gcStripedRows}); }},
        SetterCase{"ShadowFactor", [](TVkGradient* g) { g->SetShadowFactor(-25); },
                   [](TVkGradient* g) { g->SetShadowFactor(40); }}),
    CaseName<SetterCase>);

// Assign between different variants, button into progress, copies every setting, including ones
// the destination does not publish. It does so silently: OnChange is never called.
TEST(GradientAssign, CopiesEverySettingButTheEventAndOwner) {
  Owned<TVkGradientButton> source{TVkGradientButton::Create(nullptr)};
  source->SetActive(false);
  source->SetDirection(gdHorizontal);
  // Replaces the button's default {goGradient, goHotButton} entirely, so the copied set must be
  // exactly {goHotColor}.
  source->SetOptions({goHotColor});
  source->SetSwapColors(true);
  source->SetStartColor(clRed);
  source->SetEndColor(clGreen);
  source->SetHotColor(clBlue);
  source->SetStepColor(clYellow);
  source->SetCells({gcMultiSelected});
  source->SetShadowFactor(10);
  Owned<TVkGradientProgress> dest{TVkGradientProgress::Create(nullptr)};
  int changes = 0;
  dest->OnChange = [&](TObject*) { ++changes; };

  dest->Assign(source.get());
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(dest->Active());
  EXPECT_EQ(dest->Direction(), gdHorizontal);
  EXPECT_EQ(dest->Options(), TVkGradientOptions{goHotColor});
  EXPECT_TRUE(dest->SwapColors());
  EXPECT_EQ(dest->StartColor(), clRed);
  EXPECT_EQ(dest->EndColor(), clGreen);
  EXPECT_EQ(dest->HotColor(), clBlue);
  EXPECT_EQ(dest->StepColor(), clYellow);
  EXPECT_EQ(dest->Cells(), TVkGradientCells{gcMultiSelected});
  EXPECT_EQ(dest->ShadowFactor(), 10);
  // The destination's own handler is still attached after Assign.
  EXPECT_TRUE(dest->OnChange);
}

// Assign takes only gradient objects; a font is refused with EConvertError.
TEST(GradientAssign, RefusesOtherPersistents) {
  Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
  TFont* font = TFont::Create();
  // The font has no owner, so it is freed at scope end.
  auto freeFont = Finally([&] { font->Free(); });
  EXPECT_THROW(g->Assign(font), EConvertError);
}

// Change compares before copying: it returns whether anything differed and, only then, copies and
// fires OnChange once. A null source and an identical gradient both return false without
// notifying.
TEST(GradientChange, ReportsAndAnnouncesOnlyRealChanges) {
  Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
  Owned<TVkGradient> other{TVkGradient::Create(nullptr)};
  int changes = 0;
  g->OnChange = [&](TObject*) { ++changes; };

  EXPECT_FALSE(g->Change(nullptr));
  EXPECT_FALSE(g->Change(other.get()));
  EXPECT_EQ(changes, 0);

  // Cells is not published, so a true result here shows that Change compares more than the
  // published list.
  other->SetCells({gcSelectedRow});  // the only difference
  EXPECT_TRUE(g->Change(other.get()));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(g->Cells(), TVkGradientCells{gcSelectedRow});
  // After the copy both gradients are equal, so a second call is again a no-op.
  EXPECT_FALSE(g->Change(other.get()));
  EXPECT_EQ(changes, 1);
}

// ---- Colours ------------------------------------------------------------------------------------

TEST(GradientShadowColor, ZeroFactorKeepsTheColourUnresolved) {
  // A zero factor returns the colour as given, and a system colour constant such as clBtnFace is
  // not converted to RGB.
  EXPECT_EQ(TVkGradient::ShadowColor(clBtnFace, 0), clBtnFace);
  EXPECT_EQ(TVkGradient::ShadowColor(clRed, 0), clRed);
}

TEST(GradientShadowColor, ShiftsLuminanceAndFlipsTheStuckEnds) {
  // For a mid grey, non-zero factors in both directions must agree with GetShadowColor.
  EXPECT_EQ(TVkGradient::ShadowColor(0x00808080, -25), GetShadowColor(0x00808080, -25));
  EXPECT_EQ(TVkGradient::ShadowColor(0x00808080, 25), GetShadowColor(0x00808080, 25));
  // The ends that cannot move further stay as they are.
  EXPECT_EQ(TVkGradient::ShadowColor(clBlack, -30), clBlack);
  EXPECT_EQ(TVkGradient::ShadowColor(clWhite, 30), clWhite);
}

// ---- The activity tests ----------------------------------------------------------------------

struct ActiveCase {
  const char* name;
  // enabled and available drive TGradientSwitchScope, active sets the gradient's Active flag,
  // themed chooses lookThemed over lookClassic, and allowForThemes is passed to IsActive and
  // IsHotActive.
  bool enabled, available, active, themed, allowForThemes;
  // True only when gradients are switched on, available and active, and the look is either classic
  // or allowed for themes.
  bool expected;
};

class GradientIsActive : public ::testing::TestWithParam<ActiveCase> {};

TEST_P(GradientIsActive, AllConditionsHold) {
  const ActiveCase& c = GetParam();
  // Declared before the gradient so both scopes outlive it. Destructors run in reverse order, so
  // the globals are restored after the gradient is freed.
  TGradientSwitchScope gradients(c.enabled, c.available);
  TLookScope look(c.themed ? lookThemed : lookClassic);
  Owned<TVkGradient> g{TVkGradient::Create(nullptr)};
  g->SetActive(c.active);
  EXPECT_EQ(g->IsActive(c.allowForThemes), c.expected);
  // IsAvailable reports fill availability alone, whatever the other switches say.
  EXPECT_EQ(TVkGradient::IsAvailable(), c.available);
  // With only goGradient no hot option is set, so IsHotActive is false even in the AllOn case.
  // Each single hot option then gives the same answer as IsActive.
  g->SetOptions({goGradient});
  EXPECT_FALSE(g->IsHotActive(c.allowForThemes));
  for (TVkGradientOption hot : {goHotButton, goHotTrack, goHotColor}) {
    g->SetOptions({hot});
    EXPECT_EQ(g->IsHotActive(c.allowForThemes), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GradientIsActive,
                         ::testing::Values(ActiveCase{"AllOn", true, true, true, false, false, true},
                                           ActiveCase{"SwitchedOff", false, true, true, false, true, false},
                                           ActiveCase{"Unavailable", true, false, true, false, true, false},
                                           ActiveCase{"Inactive", true, true, false, false, true, false},
                                           ActiveCase{"ThemedRefused", true, true, true, true, false, false},
                                           ActiveCase{"ThemedAllowed", true, true, true, true, true, true}),
                         CaseName<ActiveCase>);

// Here the theme comes from a test style service rather than TLookScope, and the gradient has no
// owner. With the style disabled IsActive(false) holds. Once the style is enabled the gradient
// counts as themed, and only IsActive(true) stays true.
TEST(GradientIsActiveOwner, AsksTheOwnersThemeTest) {
  TTestStyleScope style;
  style->SetEnabled(false);
  TVkGradient* g = TVkGradient::Create(nullptr);
  auto freeGradient = Finally([&] { g->Free(); });
  EXPECT_TRUE(g->IsActive(false));
  style->SetEnabled(true);
  EXPECT_FALSE(g->IsActive(false));
  EXPECT_TRUE(g->IsActive(true));
}

}  // namespace

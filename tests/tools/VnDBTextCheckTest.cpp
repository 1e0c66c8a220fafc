// TVnDBText and TVnDBCheckBox: transparent by default (the parent shows behind them), reading
// and writing their fields, Null and read-only fields; the style hooks of the data check box and
// radio group; and every data control in form files.
#include "base/VktCtrlsPanels.h"
#include "base/VktCtrlsStyleHooks.h"
#include "platform/rtl/UnitInit.h"
#include "tests/platform/rtl/FormFileRoundTrip.h"
#include "tests/tools/VnDBCtrlsTestSupport.h"

namespace vndbctrlstest {
namespace {

class TextAndCheck : public DataControlsDesk {};

TEST_F(TextAndCheck, TextShowsTheFieldOverTheParent) {
  auto* text = Make<TVnDBText>(10, 10, 120, 20);
  EXPECT_TRUE(text->Transparent());
  text->SetDataSource(source);
  text->SetDataField("Kind");
  GoTo(3);  // Null: nothing but the parent
  Pump();
  EXPECT_EQ(Count(text, clAqua), 120 * 20);
  GoTo(1);
  Pump();
  const Integer shown = 120 * 20 - Count(text, clAqua);
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 120 * 20 / 4);  // the text's pixels only
  text->SetTransparent(false);
  text->SetColor(clYellow);
  GoTo(3);
  Pump();
  EXPECT_EQ(Count(text, clYellow), 120 * 20);
}

TEST_F(TextAndCheck, CheckBoxIsTransparentUntilToldOtherwise) {
  auto* box = Make<TVnDBCheckBox>(10, 40, 120, 20, "Done");
  EXPECT_TRUE(box->Transparent());
  EXPECT_TRUE(box->ControlStyle().Contains(csParentBackground));
  // Right of the caption, the window's aqua shows through.
  EXPECT_EQ(At(box, 115, 10), Rgb(clAqua));
  box->SetTransparent(false);
  box->SetColor(clYellow);
  Pump();
  EXPECT_FALSE(box->ControlStyle().Contains(csParentBackground));
  EXPECT_EQ(At(box, 115, 10), Rgb(clYellow));
}

TEST_F(TextAndCheck, CheckBoxReadsAndWritesItsField) {
  auto* box = Make<TVnDBCheckBox>(10, 40, 120, 20, "Done");
  box->SetDataSource(source);
  box->SetDataField("Done");
  struct Case {
    Integer id;
    bool allowGrayed;
    TCheckBoxState state;
  } cases[] = {{1, false, cbChecked}, {2, false, cbUnchecked}, {3, false, cbUnchecked}, {3, true, cbGrayed}};
  for (const Case& c : cases) {
    box->SetAllowGrayed(c.allowGrayed);
    GoTo(c.id);
    EXPECT_EQ(box->State(), c.state) << c.id;
  }
  box->SetAllowGrayed(false);
  GoTo(2);
  Input.Click(box);
  EXPECT_EQ(data->State(), dsEdit);
  data->Post();
  EXPECT_TRUE(data->FieldByName("Done")->AsBoolean());
  // A read-only field refuses the click.
  data->FieldByName("Done")->SetReadOnly(true);
  Input.Click(box);
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_TRUE(box->Checked());
}

// The data check box and radio group carry the pack's check box and group box hooks while the
// unit is loaded, each once, and none after it is unloaded.
TEST_F(TextAndCheck, TheDataCheckBoxAndRadioGroupCarryThePacksHooksWhileLoaded) {
  TCustomStyleEngine* engine = TStyleManager::Engine();
  auto expect = [engine](bool loaded) {
    const std::vector<TStyleHookClass> none;
    EXPECT_EQ(engine->RegisteredHooks(TVnDBCheckBox::StaticClass()),
              loaded ? std::vector<TStyleHookClass>{VktCtrls::TVkCheckBoxStyleHook::StaticClass()} : none);
    EXPECT_EQ(engine->RegisteredHooks(TVnDBRadioGroup::StaticClass()),
              loaded ? std::vector<TStyleHookClass>{VktCtrls::TVkGroupBoxStyleHook::StaticClass()} : none);
  };
  expect(true);
  FinalizeUnits();
  expect(false);
  InitializeUnits();
  expect(true);
}

// Under a custom style the data check box on the pack's panel shows the panel's background
// behind its caption, and the radio group paints its own styled background: each through its
// hook.
TEST_F(TextAndCheck, UnderAStyleTheDataCheckBoxAndRadioGroupPaintThroughTheirHooks) {
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetStyleColor(scPanel, clFuchsia);
  style->SetStyleColor(scWindow, clAqua);
  auto* panel = MakeChild<VktCtrls::TVkPanel>(window, 150, 10, 200, 60);
  panel->Gradient()->SetActive(false);
  auto* box = MakeChild<TVnDBCheckBox>(panel, 10, 10, 140, 20);
  box->SetCaption("x");
  auto* group = Make<TVnDBRadioGroup>(10, 100, 200, 120, "Kind");
  group->Gradient()->SetActive(false);
  group->Items()->SetText("Yes\nNo");
  Pump();
  box->Invalidate();
  group->Invalidate();
  Pump();
  EXPECT_EQ(TStyleManager::Engine()->Hook(box)->ClassType(), VktCtrls::TVkCheckBoxStyleHook::StaticClass());
  EXPECT_EQ(TStyleManager::Engine()->Hook(group)->ClassType(), VktCtrls::TVkGroupBoxStyleHook::StaticClass());
  EXPECT_EQ(At(box, 130, 1), Rgb(clFuchsia));
  EXPECT_EQ(At(group, 190, 110), Rgb(clFuchsia));
}

using vcltest::TRoundTripCase;

template <class T>
TRoundTripCase DataControlCase(const char* name, std::vector<std::pair<String, Variant>> settings) {
  return {name, [] { return static_cast<TComponent*>(T::Create(nullptr)); }, {"Left", "Top", "Width", "Height"},
          std::move(settings)};
}

class DataControlsRoundTrip : public DataControlsDesk, public ::testing::WithParamInterface<TRoundTripCase> {};

TEST_P(DataControlsRoundTrip, ANewOneWritesItsBoundsOnlyAndSettingsReadBack) { vcltest::RunRoundTrip(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Classes, DataControlsRoundTrip,
    ::testing::Values(
        DataControlCase<TVnDBNavigator>("TVnDBNavigator",
                                        {{"ShowCaptions", true}, {"Fine", true}, {"Spacing", 2},
                                         {"Kind", "dbnVertical"}, {"ConfirmDelete", false},
                                         {"VisibleButtons", "[nbFirst,nbLast]"}, {"Gradient.Active", false}}),
        DataControlCase<TVnDBText>("TVnDBText", {{"DataField", "Name"}, {"Transparent", false}, {"WordWrap", true}}),
        DataControlCase<TVnDBCheckBox>("TVnDBCheckBox", {{"DataField", "Done"}, {"ValueChecked", "Yes"},
                                                         {"ReadOnly", true}, {"Transparent", false}}),
        DataControlCase<TVnDBRadioGroup>("TVnDBRadioGroup", {{"DataField", "Kind"}, {"Columns", 2},
                                                             {"ReadOnly", true}})),
    [](const ::testing::TestParamInfo<TRoundTripCase>& p) { return std::string(p.param.Class); });

}  // namespace
}  // namespace vndbctrlstest

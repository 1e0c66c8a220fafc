// Every published control of the pack in form files: a new one writes its bounds only (the
// drift that once had a button write its anchors, reading direction, drag cursor and hint
// switch is gone), a configured one (touch settings included where published) reads back into a
// new one that writes the same again.
#include "VktCtrlsChecksTestSupport.h"
#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsButtons.h"
#include "base/VktCtrlsChecks.h"
#include "base/VktCtrlsGroups.h"
#include "base/VktCtrlsGroupsItems.h"
#include "base/VktCtrlsLabels.h"
#include "base/VktCtrlsPanels.h"
#include "base/VktCtrlsPanelsUpDown.h"
#include "tests/platform/rtl/FormFileRoundTrip.h"

namespace vkctrlstest {

using namespace VktCtrls;
using vcltest::TRoundTripCase;

// Builds one case for T. The factory makes an ownerless instance, Left, Top, Width and Height are
// the only properties a fresh instance may write, and settings pairs property paths with the
// values applied before writing. Dotted paths such as Gradient.HotColor or Touch.TabletOptions
// reach into published sub-objects.
template <class T>
TRoundTripCase Case(const char* name, std::vector<std::pair<String, Variant>> settings) {
  // The lambda captures nothing, so every call creates a new instance. The name passed here is
  // what the test names are built from below.
  return {name, [] { return static_cast<TComponent*>(T::Create(nullptr)); }, {"Left", "Top", "Width", "Height"},
          std::move(settings)};
}

// Combines the controls fixture from the checks support header with the round-trip case parameter.
class VkPublishedRoundTrip : public ControlsTest, public ::testing::WithParamInterface<TRoundTripCase> {};

// All checks happen inside RunRoundTrip; the body only hands it the case.
TEST_P(VkPublishedRoundTrip, ANewOneWritesItsBoundsOnlyAndSettingsReadBack) { vcltest::RunRoundTrip(GetParam()); }

// Enum values are given by identifier and sets as bracketed lists, including the empty set for
// TVkProgressBar. Colours are wrapped in Integer so the Variant holds them as numbers. Test names
// come from each case's class name, so each class appears once.
INSTANTIATE_TEST_SUITE_P(
    Classes, VkPublishedRoundTrip,
    ::testing::Values(
        Case<TVkButton>("TVkButton", {{"Caption", "OK"}, {"Default", true}, {"Flat", true}, {"ApplyTheme", false},
                                      {"Gradient.HotColor", Integer{clYellow}}, {"ShowHint", true}}),
        Case<TVkBitBtn>("TVkBitBtn", {{"Kind", "bkCancel"}, {"Layout", "blGlyphTop"}, {"Fine", true},
                                      {"Font.Style", "[fsBold]"}}),
        Case<TVkSpeedButton>("TVkSpeedButton", {{"GroupIndex", 2}, {"Down", true}, {"FineTheme", "ftUnderline"},
                                                {"Transparent", false}, {"Color", Integer{clCream}},
                                                {"ImageIndex", 1}, {"HotImageIndex", 2}, {"PressedImageIndex", 3},
                                                {"DisabledImageIndex", 4}, {"SelectedImageIndex", 5}}),
        Case<TVkLabel>("TVkLabel", {{"Caption", "Name:"}, {"WordWrap", true}, {"Transparent", false},
                                    {"BiDiMode", "bdRightToLeft"}}),
        Case<TVkStaticText>("TVkStaticText", {{"Caption", "Total"}, {"BorderStyle", "sbsSunken"},
                                              {"Alignment", "taRightJustify"}, {"TabStop", true}}),
        Case<TVkCheckBox>("TVkCheckBox", {{"Caption", "Shown"}, {"AllowGrayed", true}, {"State", "cbGrayed"},
                                          {"Ctl3D", false}}),
        Case<TVkRadioButton>("TVkRadioButton", {{"Caption", "First"}, {"Checked", true}, {"Transparent", false},
                                                {"Color", Integer{clCream}}}),
        Case<TVkGroupBox>("TVkGroupBox", {{"Caption", "Range"}, {"CheckBox.Visible", true},
                                          {"CheckBox.Checked", false}, {"PartialBackground", false},
                                          {"Gradient.StartColor", Integer{clSilver}},
                                          {"Touch.InteractiveGestures", "[igZoom,igRotate]"}}),
        Case<TVkRadioGroup>("TVkRadioGroup", {{"Caption", "Order"}, {"Columns", 3}, {"ShowFrame", false},
                                              {"Touch.TabletOptions", "[toFlicks]"}}),
        Case<TVkCheckGroup>("TVkCheckGroup", {{"Caption", "Columns"}, {"Columns", 2}, {"HeaderFont.Size", 11},
                                              {"Touch.ParentTabletOptions", false}}),
        Case<TVkPanel>("TVkPanel", {{"Caption", "Totals"}, {"BevelOuter", "bvNone"}, {"Locked", true},
                                    {"Color", Integer{clCream}}, {"ParentBackground", true},
                                    {"Touch.InteractiveGestureOptions", "[igoPanInertia]"}}),
        Case<TVkUpDown>("TVkUpDown", {{"Max", 10}, {"Position", 4}, {"Flat", true}, {"DoubleBuffered", false}}),
        Case<TVkProgressBar>("TVkProgressBar", {{"Max", 50}, {"Position", 20}, {"Gradient.StepColor", Integer{clLime}},
                                                {"ParentDoubleBuffered", true}, {"Touch.InteractiveGestures", "[]"}}),
        Case<TVkTrackBar>("TVkTrackBar", {{"Max", 30}, {"Position", 12}, {"TickMarks", "tmBoth"},
                                          {"Gradient.Active", false},
                                          {"Touch.TabletOptions", "[toPressAndHold,toFlicks]"}}),
        Case<TVkStatusBar>("TVkStatusBar", {{"SimplePanel", true}, {"SimpleText", "Ready"}, {"Font.Name", "Verdana"},
                                            {"Align", "alTop"}, {"Touch.InteractiveGestures", "[igPan]"}})),
    [](const auto& p) { return std::string(p.param.Class); });

}  // namespace vkctrlstest

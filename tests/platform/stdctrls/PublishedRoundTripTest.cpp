// Every published class of the module in form files: a new instance writes only what differs
// from its defaults (a control: its bounds), a configured one reads back into a new instance
// that writes the same again. A control that takes its parent's font writes none of its own.
#include "ComCtrlsTestSupport.h"
#include "tests/platform/rtl/FormFileRoundTrip.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/Bevel.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/ScrollBox.h"
#include "platform/stdctrls/Shape.h"
#include "platform/stdctrls/Splitter.h"
#include "platform/ui/Forms.h"

namespace stdctrlstest {

using vcltest::TRoundTripCase;

// Builds a round-trip case from a class: the factory lambda captures nothing, so each call makes a
// new T with no owner. The result is upcast to TComponent* to fit the case's factory type.
// `written` is the list of properties a new instance should write, and `settings` pairs each
// property path with the value set before the read-back.
template <class T>
TRoundTripCase Case(const char* name, std::vector<String> written,
                    std::vector<std::pair<String, Variant>> settings) {
  return {name, [] { return static_cast<TComponent*>(T::Create(nullptr)); }, std::move(written),
          std::move(settings)};
}

// Every control case passes these four properties. Non-visual classes (the popup menu, menu item,
// action and action list) pass an empty list instead, because a new one writes nothing.
const std::vector<String> Bounds{"Left", "Top", "Width", "Height"};

// Joins the ControlsTest setup with gtest value parameters, so each TRoundTripCase runs as its own
// test.
class PublishedRoundTrip : public ControlsTest, public ::testing::WithParamInterface<TRoundTripCase> {};

// All checking happens in RunRoundTrip; this body only hands it the current case.
TEST_P(PublishedRoundTrip, ANewOneWritesItsBoundsOnlyAndSettingsReadBack) { vcltest::RunRoundTrip(GetParam()); }

// Settings use dotted paths into sub-objects such as "Brush.Color" or "Margins.Left". Enumerations
// go in as their identifiers in strings, sets as bracketed literals, and colours as Integer. The
// name generator uses each case's Class field, so every class name becomes the test's suffix and
// must be a valid gtest name.
INSTANTIATE_TEST_SUITE_P(
    Classes, PublishedRoundTrip,
    ::testing::Values(
        Case<TBevel>("TBevel", Bounds,
                     {{"Shape", String("bsFrame")}, {"Style", String("bsRaised")}, {"Hint", String("Edge")},
                      {"Anchors", String("[akLeft,akBottom]")}}),
        Case<TImage>("TImage", Bounds, {{"Center", true}, {"Stretch", true}, {"Visible", false}}),
        Case<TShape>("TShape", Bounds,
                     {{"Shape", String("stCircle")}, {"Brush.Color", Integer{clRed}}, {"Pen.Width", 3},
                      {"Brush.Style", String("bsClear")}}),
        Case<TSplitter>("TSplitter", Bounds,
                        {{"Beveled", true}, {"MinSize", 50}, {"ResizeStyle", String("rsLine")},
                         {"Color", Integer{clNavy}}}),
        Case<TPanel>("TPanel", Bounds,
                     {{"Caption", String("Totals")}, {"BevelOuter", String("bvLowered")},
                      {"Font.Style", String("[fsBold]")}, {"Color", Integer{clCream}}, {"TabStop", true}}),
        Case<TGroupBox>("TGroupBox", Bounds,
                        {{"Caption", String("Range")}, {"Font.Name", String("Courier New")}, {"ShowFrame", false},
                         {"StyleElements", String("[seFont]")}}),
        Case<TRadioGroup>("TRadioGroup", Bounds,
                          {{"Caption", String("Order")}, {"Columns", 2}, {"WordWrap", true},
                           {"ParentBackground", false}}),
        Case<TScrollBox>("TScrollBox", Bounds,
                         {{"AutoScroll", false}, {"BorderStyle", String("bsNone")}, {"HorzScrollBar.Range", 300},
                          {"VertScrollBar.Increment", 16}, {"Padding.Top", 4}}),
        Case<TProgressBar>("TProgressBar", Bounds,
                           {{"Max", 200}, {"Position", 50}, {"State", String("pbsPaused")},
                            {"BarColor", Integer{clGreen}}, {"Margins.Left", 6}}),
        Case<TTrackBar>("TTrackBar", Bounds,
                        {{"Max", 20}, {"Position", 5}, {"TickStyle", String("tsNone")}, {"ShowHint", true},
                         {"Constraints.MinWidth", 40}}),
        Case<TStatusBar>("TStatusBar", Bounds,
                         {{"SimplePanel", true}, {"SimpleText", String("Ready")}, {"SizeGrip", false},
                          {"Font.Size", 10}}),
        Case<TUpDown>("TUpDown", Bounds,
                      {{"Min", -5}, {"Max", 5}, {"Position", 2}, {"Wrap", true},
                       {"Orientation", String("udHorizontal")}}),
        Case<TPopupMenu>("TPopupMenu", {}, {{"AutoPopup", false}, {"Alignment", String("paRight")}}),
        Case<TMenuItem>("TMenuItem", {}, {{"Caption", String("Open")}, {"Checked", true}, {"ShortCut", 16463}}),
        Case<TAction>("TAction", {}, {{"Caption", String("Go")}, {"Enabled", false}, {"ImageIndex", 3}}),
        Case<TActionList>("TActionList", {}, {{"State", String("asSuspended")}})),
    [](const auto& p) { return std::string(p.param.Class); });

// The font a control shows comes from its parent until it gets one of its own; only its own is
// written. Code that wants the font a parent offers asks for its published "Font".
TEST_F(ControlsTest, AControlWritesItsFontOnlyWhenItIsItsOwn) {
  // The form has no owner, so the Finally guard frees it at scope exit, even when an ASSERT
  // returns early. The panels are created with the form as owner.
  auto* form = TForm::Create(nullptr);
  auto releaseForm = Finally([&] { form->Free(); });
  auto* panel = TPanel::Create(form);
  panel->SetParent(form);
  // The name is changed after the panel is parented, so the panel only shows Verdana if the
  // parent's font change reaches it.
  form->Font()->SetName("Verdana");

  // Reads the parent's font through its published "Font" property rather than a typed accessor.
  // The ASSERT stops the test if that is not the form's own font object.
  auto* parentFont = dynamic_cast<TFont*>(GetObjectProp(panel->Parent(), "Font", TFont::StaticClass()));
  ASSERT_EQ(parentFont, form->Font());
  EXPECT_EQ(panel->Font()->Name(), "Verdana");
  // While the panel still takes its parent's font, neither any Font.* line nor ParentFont may
  // appear in the text.
  String text = ComponentToText(panel);
  EXPECT_EQ(text.find("Font."), String::npos) << text;
  EXPECT_EQ(text.find("ParentFont"), String::npos) << text;

  // Changing the panel's own font makes the font its own, so ParentFont = False is written. Size
  // 14 comes out as Height -19: a negative height gives the character height in pixels, and 14
  // points at 96 pixels per inch is 18.67, rounded to 19.
  panel->Font()->SetSize(14);
  text = ComponentToText(panel);
  for (const char* line : {"ParentFont = False", "Font.Height = -19", "Font.Name = 'Verdana'"})
    EXPECT_NE(text.find(line), String::npos) << line << "\n" << text;

  // The copy is parented to the same form before reading, so only ParentFont = False from the text
  // can stop it from following the form.
  auto* copy = TPanel::Create(form);
  copy->SetParent(form);
  ReadComponentFromText(text, copy);
  EXPECT_FALSE(copy->ParentFont());
  EXPECT_EQ(copy->Font()->Size(), 14);
  // Renaming the form's font after the read shows that the copy does not go back to inheriting it.
  form->Font()->SetName("Arial");  // the copy keeps its own font
  EXPECT_EQ(copy->Font()->Name(), "Verdana");
}

}  // namespace stdctrlstest

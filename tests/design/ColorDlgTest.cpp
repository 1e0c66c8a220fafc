// The colour editor of colours whose clDefault the object computes: the swatch and the dialog show
// the computed colour, the frame around a swatch, clNone crossed out where it means no colour, the
// custom colours kept in the registry, and the registration on the gradients.
#include <gtest/gtest.h>

#include "base/VktGraphGradient.h"
#include "design/IDEColorDlg.h"
#include "design/IDEGridsDlgProps.h"
#include "platform/gfx/Images.h"
#include "platform/ide/HeadlessDesigner.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/Registry.h"
#include "platform/ui/Dialogs.h"
#include "tests/grid/GridTestSupport.h"

namespace designtest {
namespace {
using namespace vcl;
using namespace IDEColorDlg;
using namespace gridtest;
using VktGraph::TVkGradientProgress;

// Each test gets a grid form with a people grid, a headless designer over that form, a gradient
// progress made with the form as its owner argument, and a 120 by 20 bitmap that list rows are
// drawn on.
class ColorDlgTest : public GridFormTest {
 protected:
  void SetUp() override {
    // The base setup comes first because it makes the form that the grid, designer and progress
    // are placed on.
    GridFormTest::SetUp();
    UseMemoryRegistry();
    grid = PlaceGrid(MakePeople(form));
    designer = new THeadlessDesigner(form);
    progress = TVkGradientProgress::Create(static_cast<TControl*>(form));
    canvasBitmap = TBitmap::Create();
    canvasBitmap->SetSize(120, 20);
  }
  void TearDown() override {
    // The designer, progress and bitmap are released before the base teardown, which is what frees
    // the form they were made over.
    delete designer;
    vcl::Free(progress);
    vcl::Free(canvasBitmap);
    GridFormTest::TearDown();
    // The memory registry is set up again after the base teardown, as in SetUp, so that custom
    // colours written here do not carry over to the next test.
    UseMemoryRegistry();
  }
  template <class E>
  Owned<E> EditorOf(TPersistent* instance, const char* property) {
    // An editor for one designer with one property entry; entry 0 is the instance and the named
    // property's info.
    Owned<E> editor(E::Create(designer, 1));
    editor->SetPropEntry(0, instance, GetPropInfo(instance->ClassType(), property));
    return editor;
  }
  // Draws a list row of value on a white canvas; the swatch is the 16-pixel square at the left.
  TCanvas* DrawRow(TVkColorProperty* editor, const String& value, bool selected) {
    TCanvas* canvas = canvasBitmap->Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(TRect(0, 0, 120, 20));
    canvas->Pen()->SetColor(clGray);
    // The row's rectangle runs from y 2 to 18, so the pixel (8, 10) falls in the middle of the
    // swatch and x 0 and 1 fall on its border.
    editor->ListDrawValue(value, canvas, TRect(0, 2, 100, 18), selected);
    // Every draw checks that the editor put the caller's brush and pen back.
    EXPECT_EQ(canvas->Brush()->Color(), clWhite) << "the brush comes back";
    EXPECT_EQ(canvas->Pen()->Color(), clGray) << "the pen comes back";
    return canvas;
  }

  TVnDBGrid* grid = nullptr;
  THeadlessDesigner* designer = nullptr;
  TVkGradientProgress* progress = nullptr;
  TBitmap* canvasBitmap = nullptr;
};

// Each gradient property's computed colour comes from its own object, such as the button
// gradient's DefaultHotColor. A property on a non-gradient object stays at clDefault.
TEST_F(ColorDlgTest, DefaultColoursFollowTheGradientProperty) {
  struct Case {
    TPersistent* gradient;
    const char* property;
    TColor expected;
  };
  VktGraph::TVkGradient* button = grid->Gradient();
  for (const Case& c : {Case{progress, "EndColor", clBtnFace}, Case{progress, "StepColor", clHighlight},
                        Case{button, "HotColor", button->DefaultHotColor()}}) {
    auto editor = EditorOf<TVkColorProperty>(c.gradient, c.property);
    EXPECT_EQ(editor->GetDefaultColor(), c.expected) << c.property;
    // A plain colour editor never treats clNone as a special value.
    EXPECT_FALSE(editor->SpecialNoneColor());
  }
  auto other = EditorOf<TVkColorProperty>(grid, "Color");
  EXPECT_EQ(other->GetDefaultColor(), clDefault) << "not a gradient";
}

TEST_F(ColorDlgTest, StepColorAtDefaultShowsAndOpensOnTheHighlightColour) {
  progress->SetStepColor(clDefault);
  auto editor = EditorOf<TVkColorProperty>(progress, "StepColor");
  TCanvas* canvas = DrawRow(editor.get(), "clDefault", false);
  EXPECT_EQ(ColorToRGB(canvas->Pixels(8, 10)), ColorToRGB(clHighlight));
  {
    TDialogScript script;
    script.Answer(mrCancel);
    editor->Edit();
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(script.Calls()[0].Kind, dkColor);
    EXPECT_EQ(script.Calls()[0].Color, clHighlight);
  }
  EXPECT_EQ(progress->StepColor(), clDefault) << "Cancel keeps clDefault";
  // Cancel must not tell the designer that anything was modified.
  EXPECT_EQ(designer->ModifiedCount(), 0);
  TDialogScript script;
  script.AnswerColor(clRed);
  editor->Edit();
  EXPECT_EQ(progress->StepColor(), clRed);
}

TEST_F(ColorDlgTest, SwatchFramesShowOnAnyBackground) {
  struct Case {
    TColor swatch;
    bool selected;
    TColor frame;
  };
  // As the cases show, any channel above 192 gives a black frame. A dark swatch that is selected
  // gets a white frame, and one that is not selected is framed in its own colour.
  const Case cases[] = {
      {static_cast<TColor>(0x00C80000), false, clBlack},  // blue above 192
      {static_cast<TColor>(0x0000C100), true, clBlack},   // green above 192
      {static_cast<TColor>(0x000000C0), true, clWhite},   // 192 is still dark
      {clNavy, true, clWhite},
      {clNavy, false, clNavy},
  };
  for (const Case& c : cases) EXPECT_EQ(SwatchFrameColor(c.swatch, c.selected), c.frame) << c.swatch;

  auto editor = EditorOf<TVkColorProperty>(progress, "EndColor");
  TCanvas* canvas = DrawRow(editor.get(), "clYellow", false);
  // Column 1 is the frame, column 0 is left as the white background, and column 8 lies inside the
  // swatch.
  EXPECT_EQ(canvas->Pixels(1, 10), clBlack) << "the frame";
  EXPECT_EQ(canvas->Pixels(8, 10), clYellow) << "the swatch";
  EXPECT_EQ(canvas->Pixels(0, 10), clWhite) << "the cleared border";
}

TEST_F(ColorDlgTest, NoneIsCrossedOutOnlyWhereItMeansNoColour) {
  // EndColor has no special none value, so clNone is drawn as an ordinary colour, without any
  // cross.
  auto plain = EditorOf<TVkColorProperty>(progress, "EndColor");
  TCanvas* canvas = DrawRow(plain.get(), "clNone", true);
  // (8, 10) lies on the first diagonal of the 16-pixel swatch, (8, 5) on neither.
  EXPECT_EQ(canvas->Pixels(8, 10), canvas->Pixels(8, 5)) << "no diagonal through the swatch";

  // On the grid's EditorColor, clNone means no colour at all, so the grid's own editor draws it
  // crossed out.
  auto special = EditorOf<IDEGridsDlg::TVnDBGridColorProperty>(grid, "EditorColor");
  ASSERT_TRUE(special->SpecialNoneColor());
  canvas = DrawRow(special.get(), "clNone", true);
  EXPECT_EQ(canvas->Pixels(8, 5), clWhite) << "the swatch keeps the background";
  EXPECT_EQ(canvas->Pixels(8, 10), clBlack) << "a diagonal in the frame's colour crosses it";
  EXPECT_EQ(canvas->Pixels(8, 9), clBlack) << "and the other one";
}

TEST_F(ColorDlgTest, CustomColoursComeBackTheNextTime) {
  const String key = designer->GetBaseRegKey();
  {
    // A custom colour is stored under the designer's base key before the editor is opened.
    auto* ini = TRegistryIniFile::Create(key);
    ini->WriteString(SCustomColors, "ColorA", "123456");
    ini->Free();
  }
  auto editor = EditorOf<TVkColorProperty>(progress, "EndColor");
  TDialogScript script;
  // Two answers are queued, one for each Edit. Both dialogs are cancelled, yet the stored colour
  // must still be there afterwards.
  script.Answer(mrCancel).Answer(mrCancel);
  editor->Edit();
  editor->Edit();
  auto* ini = TRegistryIniFile::Create(key);
  EXPECT_EQ(ini->ReadString(SCustomColors, "ColorA", ""), "123456");
  ini->Free();
  EXPECT_EQ(script.Calls()[1].HelpContext, 25010);
}

TEST_F(ColorDlgTest, TheDialogShowsTheStoredCustomColoursAndKeepsOnesDefinedInIt) {
  const String key = designer->GetBaseRegKey();
  {
    auto* ini = TRegistryIniFile::Create(key);
    ini->WriteString(SCustomColors, "ColorA", "123456");
    ini->Free();
  }
  String shown;
  // The hook takes the place of the dialog. It records the stored ColorA it was given, adds ColorB
  // as the user would, and answers OK with that colour.
  TDialogHook old = SetDialogHook([&](TDialogCall& call) {
    ASSERT_EQ(call.Kind, dkColor);
    ASSERT_NE(call.CustomColors, nullptr);
    shown = call.CustomColors->Values("ColorA");
    // The user defines a second custom colour and picks it.
    call.CustomColors->Add("ColorB=ABCDEF");
    call.Color = static_cast<TColor>(0xABCDEF);
    call.Result = mrOk;
  });
  // The hook that was there before is put back when the test ends, including when it ends through
  // a failed assertion.
  auto restore = Finally([&] { SetDialogHook(old); });
  EditorOf<TVkColorProperty>(progress, "EndColor")->Edit();
  EXPECT_EQ(shown, "123456");
  EXPECT_EQ(progress->EndColor(), static_cast<TColor>(0xABCDEF));
  auto* ini = TRegistryIniFile::Create(key);
  // The custom colour defined in the dialog was written back to the registry after OK.
  EXPECT_EQ(ini->ReadString(SCustomColors, "ColorB", ""), "ABCDEF");
  ini->Free();
}

TEST_F(ColorDlgTest, RegisterServesTheGradientsColours) {
  const TRegistrationScope scope(this);
  // The registration is done inside the scope, and RemoveRegistrationsOf takes it out again even
  // when an assertion fails.
  Register();
  auto cleanUp = Finally([&] { RemoveRegistrationsOf(this); });
  struct Case {
    TPersistent* gradient;
    const char* property;
  };
  for (const Case& c : {Case{progress, "EndColor"}, Case{progress, "StepColor"}, Case{grid->Gradient(), "HotColor"}}) {
    PPropInfo prop = GetPropInfo(c.gradient->ClassType(), c.property);
    ASSERT_TRUE(prop) << c.property;
    EXPECT_EQ(GetEditorClass(prop, c.gradient->ClassType()), TVkColorProperty::StaticClass()) << c.property;
  }
  // StartColor does not get the computed-default editor; only the three colours above do.
  PPropInfo startColor = GetPropInfo(progress->ClassType(), "StartColor");
  ASSERT_TRUE(startColor);
  EXPECT_NE(GetEditorClass(startColor, progress->ClassType()), TVkColorProperty::StaticClass());
}

}  // namespace
}  // namespace designtest

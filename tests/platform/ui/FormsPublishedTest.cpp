// Forms in form files: a new form writes its bounds, its font (a form's font is its own) and its
// pixel density; what a form is set to reads back into a new form. Margins, padding and size
// constraints are written through their control.
#include <gtest/gtest.h>

#include "tests/platform/rtl/FormFileRoundTrip.h"
#include "platform/rtl/Published.h"
#include "platform/ui/Forms.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

class FormsPublished : public DesktopTest {};

// A tool window whose stored form binds its events by name.
class TToolWindowForm : public TForm {
  VCL_CLASS(TToolWindowForm, TForm)
 public:
  using TForm::TForm;
  // The handlers do nothing; the test only needs the reader to find each one by name and the event
  // to read back bound to it. FormNotify serves every event whose only argument is the sender.
  void FormNotify(TObject*) {}
  void FormActivate(TObject*) {}
  void FormClose(TObject*, TCloseAction&) {}
  void FormCloseQuery(TObject*, bool&) {}
  bool FormHelp(Word, NativeInt, bool&) { return false; }
  void FormKeyDown(TObject*, Word&, TShiftState) {}
};
// These strings are the names the stored text below uses after each event, and the names
// GetPublishedMethodName is expected to return.
VCL_PUBLISHED(TToolWindowForm,
  method("FormNotify", &TToolWindowForm::FormNotify),
  method("FormActivate", &TToolWindowForm::FormActivate),
  method("FormClose", &TToolWindowForm::FormClose),
  method("FormCloseQuery", &TToolWindowForm::FormCloseQuery),
  method("FormHelp", &TToolWindowForm::FormHelp),
  method("FormKeyDown", &TToolWindowForm::FormKeyDown));

TEST_F(FormsPublished, ANewFormWritesItsBoundsFontAndDensityAndSettingsReadBack) {
  // The first list names the properties a fresh form is expected to write; each pair is set on one
  // form and expected back on a new one. Color is given as a number, while the written text names
  // it clCream.
  const String text = vcltest::RunRoundTrip(
      {"TForm",
       [] { return static_cast<TComponent*>(TForm::Create(nullptr)); },
       {"Left", "Top", "Width", "Height", "Font.Height", "PixelsPerInch"},
       {{"Caption", "Orders"},
        {"BorderStyle", "bsDialog"},
        {"BorderIcons", "[biSystemMenu]"},
        {"Color", Integer{clCream}},
        {"Font.Name", "Courier New"},
        {"KeyPreview", true},
        {"Position", "poScreenCenter"},
        {"StyleElements", "[seClient,seBorder]"},
        {"Margins.Left", 8},
        {"Padding.Bottom", 4},
        {"Constraints.MinWidth", 200}}});
  // The written text is searched by substring, so each expected line only has to appear somewhere
  // in it.
  for (const char* line : {"BorderStyle = bsDialog", "Color = clCream", "Font.Name = 'Courier New'",
                           "Margins.Left = 8", "Padding.Bottom = 4", "Constraints.MinWidth = 200"})
    EXPECT_NE(text.find(line), String::npos) << line << "\n" << text;
  EXPECT_EQ(text.find("Visible"), String::npos) << text;  // a form is hidden until shown
}

TEST_F(FormsPublished, AFormsCaptionIsReadWhereTheFormHoldsIt) {
  TForm* form = TForm::Create(nullptr);
  SetStrProp(form, "Caption", "Orders");
  PPropInfo caption = GetPropInfo(form->ClassType(), "Caption");
  String room;
  // Comparing addresses shows the returned reference is the form's own caption, not the scratch
  // string room.
  EXPECT_EQ(&GetStrPropRef(form, caption, room), &form->Caption());
  EXPECT_EQ(static_cast<TControl*>(form)->Caption(), "Orders");
  EXPECT_FALSE(IsDefaultPropValue(form, caption));
  // The window made and made again shows the caption the form holds.
  EXPECT_EQ(GetWindowText(form->Handle()), "Orders");
  form->SetCaption("Lines");
  // The caption changes first, so the border style change is the step after which the window must
  // still show "Lines".
  form->SetBorderStyle(bsDialog);
  EXPECT_EQ(GetWindowText(form->Handle()), "Lines");
  EXPECT_EQ(GetStrProp(form, "Caption"), "Lines");
  // The form has no owner and is not adopted, so the test frees it itself.
  form->Free();
}

TEST_F(FormsPublished, AStoredToolWindowSetsEveryFormPropertyAndEvent) {
  auto* form = CreateNew<TToolWindowForm>(nullptr);
  // Finally also frees the form when an ASSERT in the loop below returns early.
  auto release = Finally([&] { form->Free(); });
  ReadComponentFromText(
      "object VnDesigner: TToolWindowForm\n"
      "  Left = 40\n"
      "  Top = 30\n"
      "  BorderIcons = [biSystemMenu]\n"
      "  BorderStyle = bsSingle\n"
      "  Caption = 'Varnix Designer'\n"
      "  ClientHeight = 399\n"
      "  ClientWidth = 599\n"
      "  Color = clBtnFace\n"
      "  Font.Name = 'Tahoma'\n"
      "  Font.Height = -11\n"
      "  KeyPreview = True\n"
      "  PopupMode = pmExplicit\n"
      "  Position = poScreenCenter\n"
      "  OnActivate = FormActivate\n"
      "  OnClose = FormClose\n"
      "  OnCloseQuery = FormCloseQuery\n"
      "  OnCreate = FormNotify\n"
      "  OnDeactivate = FormNotify\n"
      "  OnDestroy = FormNotify\n"
      "  OnHelp = FormHelp\n"
      "  OnHide = FormNotify\n"
      "  OnKeyDown = FormKeyDown\n"
      "  OnPaint = FormNotify\n"
      "  OnResize = FormNotify\n"
      "  OnShow = FormNotify\n"
      "end\n",
      form);
  // These values are read while the form has no window yet, straight from the stored text.
  EXPECT_EQ(form->Caption(), "Varnix Designer");
  EXPECT_EQ(form->ClientWidth(), 599);
  EXPECT_EQ(form->ClientHeight(), 399);
  EXPECT_EQ(form->BorderStyle(), bsSingle);
  EXPECT_EQ(form->BorderIcons(), TBorderIcons{biSystemMenu});
  EXPECT_EQ(form->Font()->Name(), "Tahoma");
  EXPECT_TRUE(form->KeyPreview());
  EXPECT_EQ(form->PopupMode(), pmExplicit);
  EXPECT_EQ(form->Position(), poScreenCenter);
  const struct {
    const char* event;
    const char* method;
  } bound[] = {{"OnActivate", "FormActivate"}, {"OnClose", "FormClose"},   {"OnCloseQuery", "FormCloseQuery"},
               {"OnCreate", "FormNotify"},     {"OnDeactivate", "FormNotify"}, {"OnDestroy", "FormNotify"},
               {"OnHelp", "FormHelp"},         {"OnHide", "FormNotify"},   {"OnKeyDown", "FormKeyDown"},
               {"OnPaint", "FormNotify"},      {"OnResize", "FormNotify"}, {"OnShow", "FormNotify"}};
  for (const auto& b : bound) {
    PPropInfo prop = GetPropInfo(form, b.event);
    ASSERT_NE(prop, nullptr) << b.event;
    // Several events share FormNotify, so the name returned comes from the bound method, not from
    // the event name.
    EXPECT_EQ(GetPublishedMethodName(form, prop->PropType(), GetMethodProp(form, prop)), b.method) << b.event;
  }
  // The client size holds once the window is there, and the form writes its bounds.
  form->Show();
  EXPECT_EQ(form->ClientWidth(), 599);
  EXPECT_EQ(form->ClientHeight(), 399);
  const String written = ComponentToText(form);
  EXPECT_EQ(written.find("ClientWidth"), String::npos) << written;
  // OnHelp returns a value, unlike the other events, and is still written back by its method name.
  EXPECT_NE(written.find("OnHelp = FormHelp"), String::npos) << written;
}

TEST_F(FormsPublished, AFormWithItsParentsFontWritesNone) {
  auto* form = TForm::Create(nullptr);
  auto release = Finally([&] { form->Free(); });
  form->SetParentFont(true);
  const String text = ComponentToText(form);
  // With ParentFont set, no Font sub-property is expected in the text; only the ParentFont line
  // is.
  EXPECT_EQ(text.find("Font."), String::npos) << text;
  EXPECT_NE(text.find("ParentFont = True"), String::npos) << text;
}

}  // namespace uitest

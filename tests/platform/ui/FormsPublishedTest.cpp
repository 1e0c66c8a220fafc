// Forms in form files: a new form writes its bounds, its font (a form's font is its own) and its
// pixel density; what a form is set to reads back into a new form. Margins, padding and size
// constraints are written through their control.
#include <gtest/gtest.h>

#include "tests/platform/rtl/FormFileRoundTrip.h"
#include "platform/ui/Forms.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

class FormsPublished : public DesktopTest {};

TEST_F(FormsPublished, ANewFormWritesItsBoundsFontAndDensityAndSettingsReadBack) {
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
  for (const char* line : {"BorderStyle = bsDialog", "Color = clCream", "Font.Name = 'Courier New'",
                           "Margins.Left = 8", "Padding.Bottom = 4", "Constraints.MinWidth = 200"})
    EXPECT_NE(text.find(line), String::npos) << line << "\n" << text;
  EXPECT_EQ(text.find("Visible"), String::npos) << text;  // a form is hidden until shown
}

TEST_F(FormsPublished, AFormWithItsParentsFontWritesNone) {
  auto* form = TForm::Create(nullptr);
  auto release = Finally([&] { form->Free(); });
  form->SetParentFont(true);
  const String text = ComponentToText(form);
  EXPECT_EQ(text.find("Font."), String::npos) << text;
  EXPECT_NE(text.find("ParentFont = True"), String::npos) << text;
}

}  // namespace uitest

// A user in the grid designer: ticks an option with the mouse, sees the settings that depend on
// it come alive, and finds the option in the designed form's file; the Fonts page keeps its font
// lists across reloads and changes elsewhere.
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "tests/design/GridDesignerTestSupport.h"

namespace designtest {
namespace {

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(GridDesignerTest, TickingAnOptionEnablesItsDependentsAndReachesTheFormFile) {
  TVnDBGridDesigner* window = Open();
  ShowPage(window, pgControl1);
  auto* multiSelect = dynamic_cast<TCheckBox*>(RowControl(window, pgControl1, "Options", "dgMultiSelect"));
  TControl* extended = RowControl(window, pgControl1, "Options", "dgExtendedSelect");
  TControl* clickSelect = RowControl(window, pgControl1, "OptionsEx", "dgClickSelectOff");
  ASSERT_NE(multiSelect, nullptr);
  ASSERT_FALSE(multiSelect->Checked());
  EXPECT_FALSE(extended->Enabled());
  EXPECT_FALSE(clickSelect->Enabled());
  EXPECT_FALSE(Holds(FormFile(), "dgMultiSelect"));

  Input.Click(multiSelect, TPoint(6, 8));
  Pump();
  EXPECT_TRUE(multiSelect->Checked());
  EXPECT_TRUE(grid->Options().Contains(dgMultiSelect));
  EXPECT_TRUE(extended->Enabled());
  EXPECT_TRUE(clickSelect->Enabled());
  EXPECT_TRUE(Holds(FormFile(), "dgMultiSelect"));
  EXPECT_GT(designer->ModifiedCount(), 0);

  // And back.
  Input.Click(multiSelect, TPoint(6, 8));
  Pump();
  EXPECT_FALSE(grid->Options().Contains(dgMultiSelect));
  EXPECT_FALSE(extended->Enabled());
}

TEST_F(GridDesignerTest, UncheckingCustomStyleHandsTheSelectedCellsToTheGradient) {
  SetOrdProp(grid, "Gradient.Active", 1);
  SetEnumProp(grid, "FixedTheme", "ftNone");
  TVnDBGridDesigner* window = Open();
  ShowPage(window, pgDesign);
  // The switch shows the style groups; the custom style box starts as the styles say.
  auto* stylesSwitch = Find<TCheckBox>(window, "DesignStylesCheckBox");
  auto* custom = Find<TCheckBox>(window, "DesignCustomStyleCheckBox");
  TControl* customGroup = RowControl(window, pgDesign, "StyleElements", "", true);
  TControl* selectedCells = RowControl(window, pgDesign, "Gradient.Cells", "", true);
  if (!custom->Checked()) {
    stylesSwitch->SetChecked(true);
    Pump();
    Input.Click(custom, TPoint(6, 8));
    Pump();
  }
  ASSERT_TRUE(custom->Checked());
  EXPECT_TRUE(customGroup->Enabled());
  EXPECT_FALSE(selectedCells->Enabled());
  stylesSwitch->SetChecked(true);
  Pump();
  Input.Click(custom, TPoint(6, 8));
  Pump();
  EXPECT_FALSE(custom->Checked());
  EXPECT_FALSE(customGroup->Enabled());
  EXPECT_TRUE(selectedCells->Enabled());
}

TEST_F(GridDesignerTest, FontListsAreFilledOnceAndKeptAcrossReloads) {
  TVnDBGridDesigner* window = Open();
  ShowPage(window, pgFonts);
  auto* fontName = dynamic_cast<TComboBox*>(RowControl(window, pgFonts, "Font.Name"));
  ASSERT_NE(fontName, nullptr);
  const Integer fonts = fontName->Items()->Count();
  ASSERT_GT(fonts, 0);
  EXPECT_EQ(fontName->Text(), grid->Font()->Name());
  // A reload shows the grid's font again without listing the fonts anew.
  TStrings* items = fontName->Items();
  items->Add("~ listed once");
  grid->Font()->SetName(items->Strings(0));
  window->UpdatePropList();
  EXPECT_EQ(items->Count(), fonts + 1);
  EXPECT_EQ(fontName->Text(), items->Strings(0));
  // A change in another form does not reload the page.
  TForm* other = TForm::Create(nullptr);
  auto freeOther = Finally([&] { other->Free(); });
  THeadlessDesigner otherDesigner(other);
  grid->Font()->SetName(items->Strings(1));
  otherDesigner.Modified();
  Pump();
  EXPECT_EQ(fontName->Text(), items->Strings(0));
}

}  // namespace
}  // namespace designtest

// The grid designer worked by its accelerators: with text labels on its tool bar, Alt and the
// underlined letter of an action's button press it; the window's menu takes its items' letters;
// a letter nobody claims types nothing into the focused box.
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/ToolBar.h"
#include "tests/design/GridDesignerTestSupport.h"

namespace designtest {
namespace {

TEST_F(GridDesignerTest, TheActionsAnswerTheirAcceleratorsFromTheBarAndTheMenu) {
  TVnDBGridDesigner* window = Open();
  ShowPage(window, pgSpaces);
  auto* box = dynamic_cast<TCustomEdit*>(RowControl(window, pgSpaces, "GridStyle.DataRowSpace"));
  ASSERT_NE(box, nullptr);
  box->SetFocus();
  Pump();
  const String text = box->Text();
  // The bar shows no captions yet: their letters are nobody's.
  Input.Key('A', {ssAlt});
  EXPECT_FALSE(window->EnableAllCmd->Checked());
  window->TextLabelsCmd->Execute();
  Pump();
  ASSERT_TRUE(window->ToolBar1->ShowCaptions());
  Input.Key('A', {ssAlt});
  EXPECT_TRUE(window->EnableAllCmd->Checked());
  EXPECT_TRUE(window->PropList->AllEnabled());
  Input.Key('T', {ssAlt});
  EXPECT_TRUE(window->SaveTabsCmd->Checked());
  Input.Key('Q', {ssAlt});
  EXPECT_EQ(box->Text(), text);
  EXPECT_TRUE(box->Focused());
  // The window's menu: its items' letters choose them.
  window->PopupMenu1->Popup(window->Left() + 40, window->Top() + 80);
  Pump();
  Input.Type("s");
  Pump();
  EXPECT_FALSE(window->StatusBar1->Visible());
  EXPECT_EQ(box->Text(), text);
}

}  // namespace
}  // namespace designtest

// Design windows beside the form: the ellipsis of a collection opens the collection editor, an
// item it selects shows in the inspector, and deleting the component closes the window. Design
// windows come up over the designed form, which floats over the host.
#include <gtest/gtest.h>

#include "platform/ide/CollectionEditor.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Keys.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {

TEST_F(HostTest, CollectionItemsSelectedByTheirEditorShowInTheInspector) {
  auto* bar = static_cast<TStatusBar*>(Place(TStatusBar::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(bar, nullptr);
  ClickComponent(bar);
  const Integer row = ClickRow("Panels");
  const TRect ellipsis = Inspector()->EllipsisButtonRect(row);
  ASSERT_FALSE(ellipsis.IsEmpty());
  Input.Click(Inspector(), TPoint((ellipsis.Left + ellipsis.Right) / 2, (ellipsis.Top + ellipsis.Bottom) / 2));
  Input.Wait(600);
  ASSERT_EQ(OpenCollectionEditors().size(), 1u);
  TCollectionEditor* editor = OpenCollectionEditors()[0];
  // Each button of its tool bar says what it does, as a tool tip and on the host's status line.
  Application->SetShowHint(true);
  for (Integer i = 0; i < editor->ToolBar1->ButtonCount(); ++i) {
    TToolButton* button = editor->ToolBar1->Buttons(i);
    if (button->Style() == tbsSeparator || !button->Visible()) continue;
    SCOPED_TRACE(button->Name());
    EXPECT_FALSE(button->Hint().empty());
    THintManager::CancelHint();
    Input.MoveTo(button);
    Input.Wait(Application->HintPause() + 10);
    ASSERT_NE(THintManager::ActiveHintWindow(), nullptr);
    EXPECT_EQ(THintManager::ActiveHintWindow()->Caption(), GetShortHint(button->Hint()));
    EXPECT_EQ(Host->Status(), GetLongHint(button->Hint()));
  }
  THintManager::CancelHint();
  // It comes up over the designed form, which stays over the host (front first).
  const auto depth = [](TWinControl* window) {
    const auto windows = Desktop().TopLevelWindows();
    return std::find(windows.begin(), windows.end(), window->Handle()) - windows.begin();
  };
  EXPECT_LT(depth(editor), depth(Form()));
  EXPECT_LT(depth(Form()), depth(Host));
  // A click on the host's palette leaves the form over the host.
  Input.Click(Host->Palette(), TPoint(4, 4));
  Input.Wait(600);
  EXPECT_LT(depth(Form()), depth(Host));
  // The editor adds an item and selects it: the inspector follows with the item's properties.
  editor->AddCmd->Execute();
  Input.Wait(600);
  ASSERT_EQ(bar->Panels()->Count(), 1);
  TDesignerSelections selection;
  Surface()->Designer()->GetSelections(selection);
  ASSERT_EQ(selection.Count(), 1);
  EXPECT_EQ(selection[0], bar->Panels()->Items(0));
  EXPECT_EQ(Inspector()->Selection()[0], bar->Panels()->Items(0));
  TypeValue("Text", "Ready");
  EXPECT_EQ(static_cast<TStatusPanel*>(bar->Panels()->Items(0))->Text(), "Ready");
  // Undone, the panel's text goes back, and the editor stays open on the bar read back.
  Input.Key('Z', {ssCtrl});
  Input.Wait(600);
  bar = static_cast<TStatusBar*>(Form()->FindComponent("StatusBar1"));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->Panels()->Count(), 1);
  EXPECT_EQ(static_cast<TStatusPanel*>(bar->Panels()->Items(0))->Text(), "");
  ASSERT_EQ(OpenCollectionEditors().size(), 1u);
  EXPECT_EQ(OpenCollectionEditors()[0]->Collection, bar->Panels());
  // The bar goes: so do the window and the item the inspector showed; the form is left.
  ClickComponent(bar);
  Input.Key(VK_DELETE);
  Input.Wait(600);
  EXPECT_TRUE(OpenCollectionEditors().empty());
  ASSERT_EQ(Inspector()->Selection().Count(), 1);
  EXPECT_EQ(Inspector()->Selection()[0], Form());
}

// A component renamed in the inspector: the design window open on it names it anew.
TEST_F(HostTest, ADesignWindowNamesItsComponentAfterARename) {
  auto* bar = static_cast<TStatusBar*>(Place(TStatusBar::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(bar, nullptr);
  ClickComponent(bar);
  const Integer row = ClickRow("Panels");
  const TRect ellipsis = Inspector()->EllipsisButtonRect(row);
  Input.Click(Inspector(), TPoint((ellipsis.Left + ellipsis.Right) / 2, (ellipsis.Top + ellipsis.Bottom) / 2));
  Input.Wait(600);
  ASSERT_EQ(OpenCollectionEditors().size(), 1u);
  EXPECT_EQ(OpenCollectionEditors()[0]->Caption(), "Editing StatusBar1.Panels");
  ClickComponent(bar);
  TypeValue("Name", "Footer");
  Input.Wait(600);
  ASSERT_EQ(bar->Name(), "Footer");
  ASSERT_EQ(OpenCollectionEditors().size(), 1u);
  EXPECT_EQ(OpenCollectionEditors()[0]->Caption(), "Editing Footer.Panels");
}

}  // namespace
}  // namespace hosttest

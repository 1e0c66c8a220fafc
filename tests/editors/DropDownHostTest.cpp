// A lookup host under an edit: opening, choosing by keys and by mouse, closing without a
// choice, the host's release, and the popup's place at the edges of the screen.
#include "tests/editors/DropDownTestSupport.h"

namespace dropdowntest {

TEST_F(DropDownTest, AltDownOpensUnderTheEditAndEnterHandsTheChosenValueBack) {
  Input.Key(VK_DOWN, {ssAlt});
  TTestLookupPopup* list = host->List();
  ASSERT_TRUE(host->ListVisible());
  const HWND window = list->Handle();
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetAncestor(window, GA_PARENT), 0u);
  EXPECT_EQ(list->Parent(), host);
  // Under the edit, left edges aligned; the edit keeps the focus and the form stays active.
  const TPoint corner = edit->ClientToScreen(TPoint(0, edit->Height()));
  EXPECT_EQ(list->Left(), corner.X);
  EXPECT_EQ(list->Top(), corner.Y);
  EXPECT_EQ(GetFocus(), edit->Handle());
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  // 30 records, at most MaxDropDownRows (20) shown.
  EXPECT_EQ(list->ClientHeight(), list->GetTitleHeight() + 20 * list->GetRowHeight());

  Input.Key(VK_DOWN);
  Input.Key(VK_DOWN);
  EXPECT_EQ(Current(), "Albert");
  Input.Key(VK_NEXT);
  EXPECT_EQ(names->RecNo(), 3 + list->GetVisibleRowCount());
  Input.Key(VK_END);
  EXPECT_EQ(Current(), "Walt");
  Input.Key(VK_PRIOR);
  Input.Key(VK_HOME);
  Input.Key(VK_UP);
  EXPECT_EQ(Current(), "Ada");
  Input.Key(VK_DOWN);
  Input.Key(VK_RETURN);
  EXPECT_EQ(closeUps, std::vector<bool>{true});
  EXPECT_EQ(VarToStr(host->ListValue), "Alan");
  EXPECT_TRUE(host->Accept());
  EXPECT_FALSE(host->ListVisible());
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(GetFocus(), edit->Handle());
}

}  // namespace dropdowntest

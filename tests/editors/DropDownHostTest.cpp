// A lookup host under an edit: opening, choosing by keys and by mouse, closing without a
// choice, the host's release, and the popup's place at the edges of the screen.
#include "platform/ui/Desktop.h"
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

namespace dropdowntest {

TEST_F(DropDownTest, AClickOnARowChoosesItAndAFreeOnCloseHostGoesAfterwards) {
  host->FreeOnClose = true;
  auto hostAlive = host->AliveToken();
  Input.Key(VK_DOWN, {ssAlt});
  const HWND window = host->List()->Handle();
  Input.Click(host->List(), RowPoint(3));
  EXPECT_EQ(closeUps, std::vector<bool>{true});
  EXPECT_EQ(closedWith, "Alice");
  EXPECT_EQ(Current(), "Alice");
  EXPECT_EQ(GetFocus(), edit->Handle());
  // Freed by its posted release, popup and window with it.
  EXPECT_FALSE(*hostAlive);
  EXPECT_FALSE(IsWindow(window));
  edit->Host = nullptr;
}

TEST_F(DropDownTest, EscapeAndPressesOutsideCloseWithoutAccepting) {
  auto* other = uitest::TTestBox::Create(form);
  other->SetBounds(400, 300, 100, 22);
  other->SetParent(form);
  auto* second = uitest::TTestBox::Create(form);
  second->SetBounds(400, 20, 100, 22);
  second->SetParent(form);
  second->FocusOnClick = false;
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Case> cases = {
      {"Escape", [] { Input.Key(VK_ESCAPE); }},
      {"Alt+Up closes with acceptance", [] { Input.Key(VK_UP, {ssAlt}); }},
      {"a click on a control that takes the focus", [&] { Input.Click(other); }},
      {"a click on a control that does not", [&] { Input.Click(second); }},
      {"a press on the form's caption", [&] { Input.Click(TPoint(form->Left() + 60, form->Top() + 8)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edit->SetFocus();
    closeUps.clear();
    names->First();
    Input.Wait(1000);
    Input.Key(VK_DOWN, {ssAlt});
    Input.Key(VK_DOWN);
    ASSERT_TRUE(host->ListVisible());
    c.act();
    EXPECT_FALSE(host->ListVisible());
    EXPECT_EQ(closeUps, std::vector<bool>{std::string(c.what).find("Alt+Up") == 0});
    EXPECT_EQ(VarToStr(host->ListValue), "Alan");  // read at every close-up
  }
}

TEST_F(DropDownTest, TypingSearchesTheListAndAPauseStartsANewSearch) {
  Input.Key(VK_DOWN, {ssAlt});
  TTestLookupPopup* list = host->List();
  Input.Type("al");
  EXPECT_EQ(Current(), "Alan");
  EXPECT_EQ(list->SearchText, "al");
  Input.Type("i");
  EXPECT_EQ(Current(), "Alice");
  Input.Type("x");  // no record goes on with "alix": dropped
  EXPECT_EQ(Current(), "Alice");
  EXPECT_EQ(list->SearchText, "ali");
  Input.Wait(2100);
  Input.Type("c");
  EXPECT_EQ(Current(), "Carl");
  EXPECT_EQ(list->SearchText, "c");
  Input.Key(VK_BACK);
  EXPECT_EQ(list->SearchText, "");
  // The text is capped: a 33rd character is ignored.
  list->SearchText = std::string(32, 'c');
  Input.Type("i");
  EXPECT_EQ(list->SearchText, std::string(32, 'c'));
  EXPECT_EQ(Current(), "Carl");
  Input.Key(VK_RETURN);
  EXPECT_EQ(VarToStr(host->ListValue), "Carl");
}

// Where the popup opens: the edit is put at a screen place, the popup is 236 x 404 (30 records,
// 20 rows shown) on a desktop of the screen's size.
TEST_F(DropDownTest, ThePopupOpensUnderOrAboveTheEditAndStaysOnTheScreen) {
  const Integer deskW = Screen->DesktopWidth(), deskH = Screen->DesktopHeight();
  host->List()->CalcSize();
  const Integer w = host->List()->Width(), h = host->List()->Height();
  ASSERT_LT(h, deskH / 2);
  struct Case {
    const char* where;
    TPoint edit;  // the edit's screen position
    TBiDiMode bidi;
    bool overlayed;
    bool wide;  // the popup wider than the desktop
    TPoint expected;
    bool tall = false;  // the popup taller than the room above and below the edit
  };
  const Integer eh = 22, ew = 160;
  const std::vector<Case> cases = {
      {"below", {200, 200}, bdLeftToRight, true, false, {200, 200 + eh}},
      {"near the bottom: above", {200, deskH - 30}, bdLeftToRight, true, false, {200, deskH - 30 - h}},
      {"near the right edge: moved left", {deskW - 50, 200}, bdLeftToRight, true, false, {deskW - w, 200 + eh}},
      {"near the left edge right to left: moved right", {0, 200}, bdRightToLeft, true, false, {0, 200 + eh}},
      {"right to left: right edges aligned", {400, 200}, bdRightToLeft, true, false, {400 + ew - w, 200 + eh}},
      {"beside the edit", {200, 200}, bdLeftToRight, false, false, {200 + ew, 200 + eh}},
      {"beside the edit right to left", {400, 200}, bdRightToLeft, false, false, {400 + ew - w - ew, 200 + eh}},
      {"wider than the desktop: left edge wins", {200, 200}, bdLeftToRight, true, true, {0, 200 + eh}},
      {"room on neither side: from the desktop's top, over the edit", {200, deskH / 2}, bdLeftToRight, true, false,
       {200, 0}, true},
      {"room below just enough: below", {200, deskH - h - eh}, bdLeftToRight, true, false, {200, deskH - h}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const TPoint origin = form->ClientToScreen(TPoint(0, 0));
    edit->SetBounds(c.edit.X - origin.X, c.edit.Y - origin.Y, ew, eh);
    host->SetBounds(0, 0, ew, eh);
    host->SetBiDiMode(c.bidi);
    host->List()->OverlayedList = c.overlayed;
    host->List()->SetBounds(0, 0, c.wide ? deskW + 100 : w, c.tall ? deskH - 100 : h);
    EXPECT_EQ(host->DropDownPoint(), c.expected);
  }
}

// The popup opens row by row on the clock; the host closes it and frees itself meanwhile
// (a timer fires during the opening): the opening stops at its next step, and the host is
// freed only after it has returned.
TEST_F(DropDownTest, AHostReleasedWhileItsListOpensRowByRowGoesAfterTheOpening) {
  ListDropDownDelay = 8;
  host->List()->ListAnimation = true;
  host->FreeOnClose = true;
  auto hostAlive = host->AliveToken();
  std::vector<Integer> heights;
  auto* timer = TTimer::Create(form);
  timer->SetInterval(40);
  timer->SetOnTimer([&](TObject*) {
    timer->SetEnabled(false);
    heights.push_back(host->List()->ClientHeight());
    host->CloseUp(false);
  });
  host->DropDown();  // returns when the opening loop is left
  ASSERT_TRUE(*hostAlive);
  EXPECT_FALSE(host->ListVisible());
  EXPECT_FALSE(host->List()->ListShowing());
  ASSERT_EQ(heights.size(), 1u);
  const Integer first = host->List()->GetTitleHeight() + host->List()->GetRowHeight() + 1;
  EXPECT_GT(heights[0], first);                                             // it had grown
  EXPECT_LT(heights[0], host->List()->GetTitleHeight() + 20 * host->List()->GetRowHeight());  // not to the end
  Pump();
  EXPECT_FALSE(*hostAlive);
  edit->Host = nullptr;
}

// Near the bottom of the screen the popup opens above the edit and grows upwards: its bottom
// edge stays at the edit's top while rows are added.
TEST_F(DropDownTest, APopupOpeningAboveGrowsUpwards) {
  ListDropDownDelay = 8;
  host->List()->ListAnimation = true;
  const TPoint origin = form->ClientToScreen(TPoint(0, 0));
  form->SetTop(form->Top() + Screen->DesktopHeight() - 80 - origin.Y);
  const Integer editTop = edit->ClientToScreen(TPoint(0, 0)).Y;
  std::vector<Integer> bottoms, heights;
  auto* timer = TTimer::Create(form);
  timer->SetInterval(10);
  timer->SetOnTimer([&](TObject*) {
    if (!host->ListVisible()) return;
    bottoms.push_back(host->List()->BoundsRect().Bottom);
    heights.push_back(host->List()->Height());
  });
  host->DropDown();
  timer->SetEnabled(false);
  ASSERT_GE(bottoms.size(), 3u);
  for (Integer bottom : bottoms) EXPECT_EQ(bottom, editTop);
  EXPECT_LT(heights.front(), heights.back());
  EXPECT_EQ(host->List()->BoundsRect().Bottom, editTop);
  EXPECT_EQ(host->List()->ClientHeight(), host->List()->GetTitleHeight() + 20 * host->List()->GetRowHeight());
}

// On a desktop too short for the list on either side of the edit, the list opens above it
// whole, from the desktop's top, over the edit; it still scrolls to every record.
TEST_F(DropDownTest, AListTallerThanTheRoomAboveStartsAtTheDesktopsTopOverTheEdit) {
  host->List()->CalcSize();
  const Integer full = host->List()->Height();
  Desktop().SetSize(800, full + 60);
  for (const Integer editTop : {full / 2 - 40, full / 2 + 40}) {
    SCOPED_TRACE(editTop);
    const TPoint origin = form->ClientToScreen(TPoint(0, 0));
    form->SetTop(form->Top() + editTop - 20 - origin.Y);
    const TRect editRect(edit->ClientToScreen(TPoint(0, 0)), edit->ClientToScreen(TPoint(160, 22)));
    Input.Key(VK_DOWN, {ssAlt});
    ASSERT_TRUE(host->ListVisible());
    const TRect list = host->List()->BoundsRect();
    EXPECT_EQ(list.Top, Screen->DesktopTop());
    EXPECT_EQ(list.Height(), full);
    EXPECT_LT(list.Top, editRect.Top);
    EXPECT_GT(list.Bottom, editRect.Bottom) << "over the edit";
    Input.Key(VK_END);
    EXPECT_EQ(Current(), "Walt");
    Input.Key(VK_HOME);
    Input.Key(VK_ESCAPE);
  }
  Desktop().SetSize(1920, 1080);
  Input.Key(VK_DOWN, {ssAlt});
  EXPECT_EQ(host->List()->Height(), full);
}

}  // namespace dropdowntest

namespace dropdowntest {

// A host with the focus (as a filter list's is) takes its keys through its window procedure.
TEST_F(DropDownTest, AFocusedHostRoutesItsKeysToTheOpenList) {
  edit->Host = nullptr;  // no edit in between
  host->SetFocus();
  ASSERT_EQ(GetFocus(), host->Handle());
  Input.Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(host->ListVisible());
  Input.Type("bo");
  EXPECT_EQ(Current(), "Bob");
  Input.Key(VK_DOWN);
  EXPECT_EQ(Current(), "Boris");
  Input.Key(VK_UP, {ssAlt});
  EXPECT_FALSE(host->ListVisible());
  EXPECT_EQ(closeUps, std::vector<bool>{true});
  EXPECT_EQ(closedWith, "Boris");
  EXPECT_EQ(GetFocus(), edit->Handle());  // back to the control the host serves
}

// Refresh closes and reopens in one step: the window stays, nothing animates, and a
// free-on-close host is not freed.
TEST_F(DropDownTest, RefreshKeepsTheWindowAndTheHost) {
  ListDropDownDelay = 8;
  host->List()->ListAnimation = true;
  host->FreeOnClose = true;
  auto hostAlive = host->AliveToken();
  host->DropDown();
  const Cardinal opened = GetTickCount();
  std::vector<bool> shownMeanwhile;
  host->OnCloseUp = [&](TObject*, bool& accept) {
    closeUps.push_back(accept);
    shownMeanwhile.push_back(IsWindowVisible(host->List()->Handle()));
  };
  host->Refresh(true);
  Pump();
  ASSERT_TRUE(*hostAlive);
  EXPECT_EQ(GetTickCount(), opened);  // no row-by-row opening the second time
  EXPECT_EQ(closeUps, std::vector<bool>{true});
  EXPECT_EQ(shownMeanwhile, std::vector<bool>{true});
  EXPECT_TRUE(host->ListVisible());
  EXPECT_FALSE(host->ListRefresh());
  host->FreeOnClose = false;
}

}  // namespace dropdowntest

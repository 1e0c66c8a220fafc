// Popup menus as a user meets them: a right click or Popup(X, Y) opens them, keys and the mouse
// move through them, and the chosen item's OnClick runs after the menu closed.
#include "tests/platform/stdctrls/MenuTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/WindowBackend.h"

namespace menutest {

namespace {

// Builds the items every test here walks: Open, a separator, Save, Save As, a disabled Exit, and
// More holding Alpha and Beta. The key cases count their steps from this order, so adding or
// moving an item changes them. The menu is not given to host here, so the tests that right-click
// attach it themselves.
class PopupMenus : public MenuDesktopTest {
 protected:
  void SetUp() override {
    MenuDesktopTest::SetUp();
    open = Add("&Open");
    Add("-");
    save = Add("&Save");
    saveAs = Add("Save &As");
    exitItem = Add("E&xit");
    // Exit stays disabled so the key, accelerator and click tests can check that a disabled item
    // is highlighted but never chosen.
    exitItem->SetEnabled(false);
    more = Add("&More");
    alpha = Add("&Alpha", more);
    beta = Add("&Beta", more);
  }
  TMenuItem* open = nullptr;
  TMenuItem* save = nullptr;
  TMenuItem* saveAs = nullptr;
  TMenuItem* exitItem = nullptr;
  TMenuItem* more = nullptr;
  TMenuItem* alpha = nullptr;
  TMenuItem* beta = nullptr;
};

}  // namespace

TEST_F(PopupMenus, RightClickOnTheControlOpensItsMenuAtTheClickPoint) {
  host->SetPopupMenu(menu);
  // Starts true, so the check below passes only if OnPopup really ran and found the menu not yet
  // showing.
  bool showingDuringOnPopup = true;
  menu->OnPopup = [&](TObject*) { showingDuringOnPopup = menu->IsShowing(); };
  Input.Click(host, TPoint(30, 40), mbRight);
  ASSERT_TRUE(menu->IsShowing());
  EXPECT_FALSE(showingDuringOnPopup);
  EXPECT_EQ(menu->PopupComponent(), host);
  // The click point in host's client coordinates, turned into screen coordinates; both the
  // recorded popup point and the menu window's top-left corner must equal it.
  const TPoint at = host->ClientToScreen(TPoint(30, 40));
  EXPECT_EQ(menu->PopupPoint(), at);
  const auto windows = menu->Windows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(TPoint(windows[0]->Left(), windows[0]->Top()), at);
  // The menu window is first among the top-level windows, so it is on top of the test window.
  EXPECT_EQ(Desktop().TopLevelWindows().front(), windows[0]->Handle());
  // It shows on top without taking the activation from the window.
  EXPECT_EQ(GetActiveWindow(), window->Handle());
  EXPECT_EQ(WindowFromPoint(CenterOf(open)), windows[0]->Handle());
}

TEST_F(PopupMenus, TheContextMenuKeysOpenTheFocusedControlsMenu) {
  host->SetPopupMenu(menu);
  host->SetFocus();
  // Two rounds: without Shift the Apps key, with Shift the Shift+F10 combination; each is closed
  // with Escape before the next.
  for (TShiftState shift : {TShiftState{}, TShiftState{ssShift}}) {
    Input.Key(shift.Contains(ssShift) ? VK_F10 : VK_APPS, shift);
    ASSERT_TRUE(menu->IsShowing());
    // From the keyboard the menu opens at the control's top-left corner.
    EXPECT_EQ(menu->PopupPoint(), host->ClientToScreen(TPoint(0, 0)));
    Input.Key(VK_ESCAPE);
  }
  EXPECT_FALSE(menu->IsShowing());
  Input.Key(VK_F10);  // F10 alone is no context-menu key
  EXPECT_FALSE(menu->IsShowing());
}

TEST_F(PopupMenus, AutoPopupOffOrAnEmptyMenuDecideWhatARightClickShows) {
  struct Case {
    const char* name;
    bool autoPopup;
    bool empty;
    bool menuShows;
    bool parentMenuShows;
  };
  // A right click with AutoPopup off goes on to the parent window's menu. The empty case comes
  // last because Clear is never undone, while SetAutoPopup is set again in every round.
  const Case cases[] = {
      {"auto popup", true, false, true, false},
      {"auto popup off: the parent's menu", false, false, false, true},
      {"empty: nothing at all", true, true, false, false},
  };
  // A menu on the parent window with one item, so there is something for a right click that host
  // does not take to reach.
  TPopupMenu* parentMenu = TPopupMenu::Create(window);
  TMenuItem* parentItem = parentMenu->CreateMenuItem();
  parentItem->SetCaption("Parent");
  parentMenu->Items()->Add(parentItem);
  window->SetPopupMenu(parentMenu);
  host->SetPopupMenu(menu);
  for (const Case& c : cases) {
    menu->SetAutoPopup(c.autoPopup);
    if (c.empty) menu->Items()->Clear();
    Input.Click(host, TPoint(30, 40), mbRight);
    EXPECT_EQ(menu->IsShowing(), c.menuShows) << c.name;
    EXPECT_EQ(parentMenu->IsShowing(), c.parentMenuShows) << c.name;
    // Escape closes whichever menu opened, and the check after it makes sure neither is left
    // showing for the next round.
    Input.Key(VK_ESCAPE);
    EXPECT_FALSE(menu->IsShowing() || parentMenu->IsShowing()) << c.name;
  }
}

// One key sequence, the log entries expected after the "popup" that OnPopup writes, and whether
// the menu is still open at the end.
struct KeyCase {
  const char* name;
  std::vector<Word> keys;
  std::vector<String> log;  // after "popup"
  bool stillShowing;
};

class PopupMenuKeys : public PopupMenus, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PopupMenuKeys, KeysMoveTheHighlightAndChoose) {
  const KeyCase& c = GetParam();
  menu->Popup(300, 200);
  for (Word key : c.keys) Input.Key(key);
  // Popup fires OnPopup once, so every expected log starts with "popup".
  std::vector<String> expected{"popup"};
  expected.insert(expected.end(), c.log.begin(), c.log.end());
  EXPECT_EQ(log, expected);
  EXPECT_EQ(menu->IsShowing(), c.stillShowing);
}

// Traced on the fixture's items: in RightOpensLeftCloses, End highlights More, Right opens its
// sub-menu and logs "click More", Left goes back to More, and two Ups pass Exit to Save As, which
// Enter chooses. In UpWrapsToTheLast, the first Up lands on More and the second on the disabled
// Exit, so Enter chooses nothing and the menu stays open.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupMenuKeys,
    ::testing::Values(
        KeyCase{"DownEnterChoosesTheFirst", {VK_DOWN, VK_RETURN}, {"close", "click Open"}, false},
        KeyCase{"TheSeparatorIsSkipped", {VK_DOWN, VK_DOWN, VK_RETURN}, {"close", "click Save"}, false},
        KeyCase{"UpWrapsToTheLast", {VK_UP, VK_UP, VK_RETURN}, {}, true},  // "Exit" is disabled
        KeyCase{"HomeAndEnd", {VK_END, VK_HOME, VK_DOWN, VK_RETURN}, {"close", "click Save"}, false},
        KeyCase{"EnterOpensASubMenuAtItsFirstItem", {VK_END, VK_RETURN, VK_RETURN}, {"click More", "close", "click Alpha"}, false},
        KeyCase{"RightOpensLeftCloses", {VK_END, VK_RIGHT, VK_LEFT, VK_UP, VK_UP, VK_RETURN}, {"click More", "close", "click Save As"}, false},
        KeyCase{"DownInsideTheSubMenu", {VK_END, VK_RIGHT, VK_DOWN, VK_RETURN}, {"click More", "close", "click Beta"}, false},
        KeyCase{"EscClosesOneLevel", {VK_END, VK_RIGHT, VK_ESCAPE}, {"click More"}, true},
        KeyCase{"EscAtTheTopCancels", {VK_DOWN, VK_ESCAPE}, {"close"}, false},
        KeyCase{"AcceleratorChooses", {'A'}, {"close", "click Save As"}, false},
        KeyCase{"AcceleratorOfADisabledItemOnlyHighlights", {'X'}, {}, true},
        KeyCase{"AcceleratorOpensASubMenu", {'M', 'B'}, {"click More", "close", "click Beta"}, false},
        KeyCase{"OtherKeysDoNothing", {VK_F5, VK_DELETE, 'Q'}, {}, true}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return String(param.param.name); });

// While the menu shows, arrows, Delete, typed letters and Escape must all go to it; host's log has
// to stay empty.
TEST_F(PopupMenus, KeysGoToTheMenuNotToTheFocusedControl) {
  host->SetFocus();
  host->Log.clear();
  menu->Popup(300, 200);
  Input.Key(VK_DOWN);
  Input.Key(VK_DELETE);
  Input.Type("q");
  Input.Key(VK_ESCAPE);
  EXPECT_TRUE(host->Log.empty()) << host->Log.front();
  // Once closed, keys reach the control again.
  Input.Type("q");
  // After Escape closed the menu, the same letter reaches host as a character message.
  EXPECT_EQ(host->Log.back(), "char q");
}

TEST_F(PopupMenus, TheMouseHighlightsOpensSubMenusAndChooses) {
  menu->Popup(300, 200);
  Input.MoveTo(CenterOf(save));
  EXPECT_EQ(menu->SelectedItem(), save);
  Input.MoveTo(CenterOf(more));
  // Only hovering over More, with no click, opens the second window, whose parent item is More.
  ASSERT_EQ(menu->Windows().size(), 2u);
  EXPECT_EQ(menu->Windows()[1]->ParentItem(), more);
  // The sub-menu opens beside its item.
  EXPECT_GE(menu->ItemScreenRect(alpha).Left, menu->Windows()[0]->BoundsRect().Right - 3);
  Input.MoveTo(CenterOf(beta));
  EXPECT_EQ(menu->SelectedItem(), beta);
  Input.Click(CenterOf(beta));
  // "click More" comes from opening the sub-menu; the chosen Beta runs only after "close".
  EXPECT_EQ(log, (std::vector<String>{"popup", "click More", "close", "click Beta"}));
  EXPECT_FALSE(menu->IsShowing());
  // No window keeps the mouse capture once the menu has closed.
  EXPECT_EQ(GetCapture(), 0u);
}

// The screen is brought up to date between the menu's close and the chosen item's work: a long
// command (which holds the loop) runs with the menu gone from the screen, its place repainted.
TEST_F(PopupMenus, TheScreenLosesTheMenuBeforeTheChosenItemRuns) {
  // A backend whose Present first paints everything pending and then writes to the shared log
  // whether the menu still shows, so the log records the order of frames, close and click.
  class TFrameLog : public THeadlessBackend {
   public:
    std::vector<String>* Log = nullptr;
    TPopupMenu* Menu = nullptr;
    void Present() override {
      Desktop().PaintPending();
      Log->push_back(Menu->IsShowing() ? "frame with the menu" : "frame without the menu");
    }
  };
  auto* frames = new TFrameLog;
  frames->Log = &log;
  frames->Menu = menu;
  Application->SetBackend(frames);
  // Puts the default backend back even when an expectation above fails, so later tests do not log
  // frames.
  auto restore = Finally([] { Application->SetBackend(nullptr); });
  menu->Popup(300, 200);
  Input.Click(CenterOf(save));
  // One frame falls between "close" and "click Save", and in it the menu is already gone.
  EXPECT_EQ(log, (std::vector<String>{"popup", "close", "frame without the menu", "click Save"}));
}

TEST_F(PopupMenus, ClicksOnDisabledItemsAndSeparatorsKeepTheMenuOpen) {
  menu->Popup(300, 200);
  Input.Click(CenterOf(exitItem));
  // A one-pixel strip 4 pixels below Open's bottom edge, which lies within the separator's row
  // between Open and Save.
  const TRect separator(menu->ItemScreenRect(open).Left, menu->ItemScreenRect(open).Bottom + 4,
                        menu->ItemScreenRect(open).Right, menu->ItemScreenRect(open).Bottom + 5);
  Input.Click(TPoint(separator.Left + 30, separator.Top));
  EXPECT_TRUE(menu->IsShowing());
  EXPECT_EQ(log, std::vector<String>{"popup"});
}

TEST_F(PopupMenus, AClickOutsideClosesTheMenuAndIsNotPassedOn) {
  host->Log.clear();
  menu->Popup(300, 200);
  // A left click on host, outside the menu, which stands at 300,200.
  Input.Click(host, TPoint(10, 10));
  EXPECT_FALSE(menu->IsShowing());
  EXPECT_EQ(log, (std::vector<String>{"popup", "close"}));
  // The press went to the menu; only the release reaches the control under the mouse.
  EXPECT_EQ(host->Log, std::vector<String>{"up 10,10"});
  EXPECT_TRUE(menu->Windows().empty());
  // The next click reaches the control.
  Input.Wait(1000);
  Input.Click(host, TPoint(10, 10));
  EXPECT_FALSE(host->Log.empty());
}

TEST_F(PopupMenus, TheReleaseOfTheOpeningClickChoosesNothing) {
  host->SetPopupMenu(menu);
  // Press and release the right button where the menu's first item ends up.
  Input.MoveTo(host, TPoint(30, 40));
  // The menu shows after the first release; the second release, over where the first item now
  // lies, must choose nothing.
  Input.Press(mbRight);
  Input.Release(mbRight);
  ASSERT_TRUE(menu->IsShowing());
  Input.Release(mbRight);
  EXPECT_TRUE(menu->IsShowing());
  EXPECT_EQ(log, std::vector<String>{"popup"});
}

TEST_F(PopupMenus, AnItemFreedByOnCloseIsNotClicked) {
  // This handler replaces the fixture's logging one, so "close" is missing from the log; it frees
  // Save and sets the pointer to null before the click on it could run.
  menu->OnClose = [&](TObject*) { vcl::FreeAndNil(save); };
  menu->Popup(300, 200);
  Input.Click(CenterOf(save));
  EXPECT_EQ(save, nullptr);
  EXPECT_EQ(log, std::vector<String>{"popup"});
}

TEST_F(PopupMenus, CancelModeClosesTheMenu) {
  menu->Popup(300, 200);
  // Cancel mode closes the menu the same way Escape does, with OnClose logged.
  SendCancelMode(nullptr);
  EXPECT_FALSE(menu->IsShowing());
  EXPECT_EQ(log, (std::vector<String>{"popup", "close"}));
}

TEST_F(PopupMenus, OpeningAnotherMenuClosesTheFirst) {
  TPopupMenu* other = TPopupMenu::Create(window);
  TMenuItem* item = other->CreateMenuItem();
  item->SetCaption("Other");
  other->Items()->Add(item);
  menu->Popup(300, 200);
  // Showing the second menu closes the first; after CloseMenu only the test window is left at the
  // top level.
  other->Popup(50, 50);
  EXPECT_FALSE(menu->IsShowing());
  EXPECT_TRUE(other->IsShowing());
  other->CloseMenu();
  EXPECT_EQ(Desktop().TopLevelWindows(), std::vector<HWND>{window->Handle()});
}

TEST_F(PopupMenus, TheMenuStaysOnTheDesktop) {
  struct Case {
    TPoint at;
    TPopupAlignment alignment;
  };
  // The bounds checks treat the desktop as 1920 x 1080. Points near the right edge, the bottom
  // edge, the bottom-right corner, the left edge with right alignment, the top-left with centre
  // alignment, and a point off the screen.
  const Case cases[] = {{TPoint(1910, 200), paLeft}, {TPoint(300, 1075), paLeft}, {TPoint(1919, 1079), paLeft},
                        {TPoint(5, 200), paRight},   {TPoint(2, 5), paCenter},   {TPoint(-50, -50), paLeft}};
  for (const Case& c : cases) {
    menu->SetAlignment(c.alignment);
    menu->Popup(c.at.X, c.at.Y);
    ASSERT_TRUE(menu->IsShowing());
    const TRect r = menu->Windows()[0]->BoundsRect();
    EXPECT_GE(r.Left, 0) << c.at.X << "," << c.at.Y;
    EXPECT_GE(r.Top, 0) << c.at.X << "," << c.at.Y;
    EXPECT_LE(r.Right, 1920) << c.at.X << "," << c.at.Y;
    EXPECT_LE(r.Bottom, 1080) << c.at.X << "," << c.at.Y;
    // Near the right or bottom edge it opens to the other side of the point.
    if (c.at.X == 1910) {
      EXPECT_EQ(r.Right, 1910);
    }
    if (c.at.Y == 1075) {
      EXPECT_EQ(r.Bottom, 1075);
    }
    menu->CloseMenu();
  }
}

TEST_F(PopupMenus, ASubMenuWithoutRoomOnTheRightOpensOnTheLeft) {
  // At x 1900 there is no room to the right, so More's sub-menu, opened with End and Right, must
  // end at the main window's left side, with 3 pixels of overlap allowed.
  menu->Popup(1900, 100);
  Input.Key(VK_END);
  Input.Key(VK_RIGHT);
  ASSERT_EQ(menu->Windows().size(), 2u);
  EXPECT_LE(menu->Windows()[1]->BoundsRect().Right, menu->Windows()[0]->Left() + 3);
}

TEST_F(PopupMenus, ItemsChangingOrGoingWhileShownAreFollowed) {
  menu->Popup(300, 200);
  Input.Key(VK_END);
  Input.Key(VK_RIGHT);
  ASSERT_EQ(menu->Windows().size(), 2u);
  // The main window's height is taken while the sub-menu is open; hiding Save As must shrink that
  // window and leave the item without a screen rect.
  const Integer height = menu->Windows()[0]->Height();
  saveAs->SetVisible(false);
  EXPECT_LT(menu->Windows()[0]->Height(), height);
  EXPECT_TRUE(menu->ItemScreenRect(saveAs).IsEmpty());
  // The sub-menu's item goes: its window closes.
  more->Free();
  ASSERT_TRUE(menu->IsShowing());
  EXPECT_EQ(menu->Windows().size(), 1u);
  // Home and Enter still choose Open, so the menu goes on working after its sub-menu's item was
  // freed.
  Input.Key(VK_HOME);
  Input.Key(VK_RETURN);
  EXPECT_EQ(log.back(), "click Open");
}

TEST_F(PopupMenus, FreeingTheMenuWhileItShowsTakesItsWindowsAway) {
  menu->Popup(300, 200);
  Input.Key(VK_END);
  Input.Key(VK_RIGHT);
  // Freed while a sub-menu is open: every menu window goes, only the test window stays at the top
  // level, and the capture is released.
  menu->Free();
  EXPECT_EQ(Desktop().TopLevelWindows(), std::vector<HWND>{window->Handle()});
  EXPECT_EQ(GetCapture(), 0u);
  Input.Key(VK_DOWN);  // nothing left to take the key
}

TEST_F(PopupMenus, PopupComponentIsForgottenWhenItGoes) {
  host->SetPopupMenu(menu);
  Input.Click(host, TPoint(30, 40), mbRight);
  Input.Key(VK_ESCAPE);
  // After the menu closed, PopupComponent still names host; it drops to null once host is freed.
  ASSERT_EQ(menu->PopupComponent(), host);
  Forget(host);
  host->Free();
  EXPECT_EQ(menu->PopupComponent(), nullptr);
}

TEST_F(PopupMenus, TheMenuClosesWhenWhatItWasShownForGoes) {
  host->SetPopupMenu(menu);
  Input.Click(host, TPoint(30, 40), mbRight);
  ASSERT_TRUE(menu->IsShowing());
  // Freeing host while its menu shows closes the menu, with OnClose logged.
  Forget(host);
  host->Free();
  EXPECT_FALSE(menu->IsShowing());
  EXPECT_EQ(log, (std::vector<String>{"popup", "close"}));
}

TEST_F(PopupMenus, ItemsMeasureAtTheDesktopsPixelDensity) {
  menu->Popup(300, 200);
  const Integer height96 = menu->ItemScreenRect(open).Height();
  // Closed between the two Popups so the second one measures the items again at 192 pixels per
  // inch, where they must be taller.
  menu->CloseMenu();
  Desktop().SetPixelsPerInch(192);
  menu->Popup(300, 200);
  EXPECT_GT(menu->ItemScreenRect(open).Height(), height96);
  menu->CloseMenu();
}

}  // namespace menutest

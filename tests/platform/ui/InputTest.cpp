// Synthetic input routed as a user's would be: hit testing, capture, activation, double clicks,
// the wheel, keys and characters, tab order, dragging, cursors and message times.
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

// Every test starts with the window at screen 100,100 and two focusable boxes in it, a at client
// 10,10 and b at 150,10, each 100 by 50. The tests build screen points from these offsets, so
// moving a child here changes every expected coordinate.
class InputRouting : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    window = MakeWindow(100, 100, 400, 300);
    a = MakeChild(window, 10, 10, 100, 50);
    b = MakeChild(window, 150, 10, 100, 50);
    // Runs the queued messages so a test's first input does not mix with setup work.
    Pump();
  }
  TTestWindow* window = nullptr;
  TTestBox* a = nullptr;
  TTestBox* b = nullptr;
};

TEST_F(InputRouting, ClicksReachTheControlUnderTheMouseInItsCoordinates) {
  // Screen point 117,119 lies 7,9 inside a, which sees the press and release in its own
  // coordinates; enter comes first as a takes the focus on the click.
  Input.Click(TPoint(100 + 10 + 7, 100 + 10 + 9));
  EXPECT_EQ(a->Log, (std::vector<String>{"enter", "down 7,9", "click", "up 7,9"}));
  EXPECT_TRUE(b->Log.empty());
}

TEST_F(InputRouting, GraphicControlsGetTheirMouseThroughTheParentWindow) {
  // The click is given in the graphic control's local coordinates and must still arrive there as
  // 3,4, though it is routed through the parent window.
  auto* dot = MakeChild<TTestGraphic>(window, 300, 200, 20, 20);
  std::vector<String> log;
  dot->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer x, Integer y) {
    log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
  };
  dot->OnClick = [&](TObject*) { log.push_back("click"); };
  Input.Click(dot, TPoint(3, 4));
  EXPECT_EQ(log, (std::vector<String>{"down 3,4", "click"}));
  // A disabled graphic control leaves the click to its parent.
  dot->SetEnabled(false);
  log.clear();
  // A full second between the clicks keeps the second press from counting as a double click of the
  // first.
  Input.Wait(1000);
  Input.Click(dot, TPoint(3, 4));
  EXPECT_TRUE(log.empty());
}

TEST_F(InputRouting, TheCaptureHolderGetsTheMouseUntilRelease) {
  Input.MoveTo(a, TPoint(5, 5));
  Input.Press();
  EXPECT_EQ(GetCaptureControl(), a);
  Input.MoveTo(b, TPoint(5, 5));
  // b is 140 pixels right of a, so releasing at b's 5,5 is a's 145,5; capture sends that release
  // to a, and because it lies outside a, no click follows.
  Input.Release();
  EXPECT_EQ(GetCaptureControl(), nullptr);
  // Released outside: no click, and the up arrives in a's coordinates.
  EXPECT_EQ(a->Log, (std::vector<String>{"enter", "down 5,5", "up 145,5"}));
  EXPECT_TRUE(b->Log.empty());
}

TEST_F(InputRouting, AClickActivatesTheWindowBehindAndBringsItForward) {
  auto* other = MakeWindow(600, 100, 200, 200);
  auto* box = MakeChild(other, 10, 10, 50, 50);
  Pump();
  ASSERT_EQ(GetActiveWindow(), other->Handle());
  // One click must activate the form, raise it to the front of the top-level order and focus a;
  // clicking box then hands all of it back to other.
  Input.Click(a);
  EXPECT_EQ(GetActiveWindow(), window->Handle());
  EXPECT_EQ(Desktop().TopLevelWindows().front(), window->Handle());
  EXPECT_TRUE(a->Focused());
  EXPECT_EQ(Screen->ActiveForm(), window);
  Input.Click(box);
  EXPECT_EQ(GetActiveWindow(), other->Handle());
  EXPECT_EQ(Screen->ActiveControl(), box);
}

TEST_F(InputRouting, OnMouseActivateCanRefuseActivationAndEatTheClick) {
  auto* other = MakeWindow(600, 100, 200, 200);
  Pump();
  ASSERT_EQ(GetActiveWindow(), other->Handle());
  a->OnMouseActivate = [](TObject*, TMouseButton, TShiftState, Integer, Integer, Integer hit, TMouseActivate& answer) {
    // Only client-area hits refuse activation and swallow the press; other hit codes fall back to
    // the default answer.
    answer = hit == HTCLIENT ? maNoActivateAndEat : maDefault;
  };
  Input.Click(a);
  EXPECT_EQ(GetActiveWindow(), other->Handle());
  // A click with no point uses a's centre, 50,25 in a 100 by 50 box.
  EXPECT_EQ(a->Log, std::vector<String>{"up 50,25"});  // the press was eaten, the release is not
  a->OnMouseActivate = nullptr;
  Input.Wait(1000);
  Input.Click(a);
  EXPECT_EQ(GetActiveWindow(), window->Handle());
  EXPECT_FALSE(a->Log.empty());
}

TEST_F(InputRouting, ADisabledWindowTakesNoInput) {
  // Disabling the form blocks input to its children even though a itself stays enabled; the second
  // half disables only a.
  window->SetEnabled(false);
  Input.Click(a);
  EXPECT_TRUE(a->Log.empty());
  window->SetEnabled(true);
  a->SetEnabled(false);
  Input.Click(a);
  EXPECT_TRUE(a->Log.empty());
}

// One row of the double-click table: whether a keeps csDoubleClicks, the pause between two clicks
// one pixel apart, and a's expected log.
struct TDoubleCase {
  const char* Name;
  bool DoubleClicks;   // csDoubleClicks on the control
  Cardinal PauseMs;    // between the two clicks
  std::vector<String> Expected;
};
class DoubleClicks : public InputRouting, public ::testing::WithParamInterface<TDoubleCase> {};

TEST_P(DoubleClicks, SecondPressSoonEnoughIsADoubleClick) {
  const auto& c = GetParam();
  if (!c.DoubleClicks) a->SetControlStyle(a->ControlStyle() - csDoubleClicks);
  // Keeps the focus entries out of a's log so each Expected lists mouse events only.
  a->FocusOnClick = false;
  Input.Click(a, TPoint(5, 5));
  Input.Wait(c.PauseMs);
  Input.Click(a, TPoint(6, 5));
  EXPECT_EQ(a->Log, c.Expected);
}
// Quick (100 ms) turns the second press into dblclick plus a down marked double, with no second
// click. Slow (600 ms) and a control without csDoubleClicks both give two plain clicks, so the
// double-click time lies between 100 and 600 ms.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClicks,
    ::testing::Values(
        TDoubleCase{"Quick", true, 100,
                    {"down 5,5", "click", "up 5,5", "dblclick", "down 6,5 double", "up 6,5"}},
        TDoubleCase{"Slow", true, 600, {"down 5,5", "click", "up 5,5", "down 6,5", "click", "up 6,5"}},
        TDoubleCase{"WithoutDoubleClicks", false, 100,
                    {"down 5,5", "click", "up 5,5", "down 6,5", "click", "up 6,5"}}),
    [](const ::testing::TestParamInfo<TDoubleCase>& tc) { return String(tc.param.Name); });

TEST_F(InputRouting, WheelGoesToTheControlUnderTheMouseAndUpItsParents) {
  std::vector<String> log;
  a->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint p, bool& handled) {
    log.push_back("a down " + std::to_string(p.X) + "," + std::to_string(p.Y));
    handled = true;
  };
  window->OnMouseWheelUp = [&](TObject*, TShiftState shift, TPoint, bool& handled) {
    log.push_back(shift.Contains(ssCtrl) ? "window up ctrl" : "window up");
    handled = true;
  };
  // A delta of -2 yields two wheel-down events at a, each at screen 114,114 (a's 4,4 plus its
  // 110,110 origin). The ctrl wheel-up has no handler at a, so it climbs to window.
  Input.Wheel(a->ClientToScreen(TPoint(4, 4)), -2);
  Input.Wheel(a->ClientToScreen(TPoint(4, 4)), 1, {ssCtrl});
  EXPECT_EQ(log, (std::vector<String>{"a down 114,114", "a down 114,114", "window up ctrl"}));
  EXPECT_GT(Mouse->WheelScrollLines(), 0);
  // -1 is read as page scrolling: the line count stays positive and WheelScrollsPage turns true.
  Mouse->SetWheelScrollLines(-1);
  EXPECT_GT(Mouse->WheelScrollLines(), 0);
  EXPECT_TRUE(Mouse->WheelScrollsPage());
}

TEST_F(InputRouting, KeysAndCharactersGoToTheFocusedControl) {
  b->SetFocus();
  b->Log.clear();
  // Return gives keydown 13 then char \r. In Type, H comes as shift (16) and then its key (72),
  // while é and ! each come as keydown 231 followed by the character.
  Input.Key(VK_RETURN);
  Input.Type("Hé!");
  EXPECT_EQ(b->Log, (std::vector<String>{"keydown 13", "char \r", "keydown 16", "keydown 72", "char H", "keydown 231",
                                         "char é", "keydown 231", "char !"}));
  EXPECT_TRUE(a->Log.empty());
}

TEST_F(InputRouting, ShiftStateAndKeyStateFollowTheSyntheticKeyboard) {
  b->SetFocus();
  std::vector<String> seen;
  b->OnKeyDown = [&](TObject*, Word& key, TShiftState shift) {
    if (key != 'A') return;
    seen.push_back(shift == TShiftState{ssCtrl} ? "ctrl only" : "other");
    seen.push_back(GetKeyState(VK_CONTROL) < 0 ? "ctrl down" : "ctrl up");
  };
  b->OnKeyPress = [&](TObject*, vcl::Char& ch) { seen.push_back("char " + std::to_string(ch)); };
  // During Ctrl+A the handler must see exactly ssCtrl and a negative GetKeyState for control, and
  // the character produced is code 1; once Key returns, control reads as up again.
  Input.Key('A', {ssCtrl});
  EXPECT_EQ(seen, (std::vector<String>{"ctrl only", "ctrl down", "char 1"}));
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  std::vector<bool> buttonDown;
  b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, Integer, Integer) {
    buttonDown.push_back(GetKeyState(VK_LBUTTON) < 0 && shift.Contains(ssLeft));
  };
  // Likewise, during the press the left button reads as down in both GetKeyState and the shift
  // set, and it is up again after the click.
  Input.Click(b);
  EXPECT_EQ(buttonDown, std::vector<bool>{true});
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

TEST_F(InputRouting, AKeyHandlerCanTakeThePendingCharacterOutOfTheQueue) {
  b->SetFocus();
  b->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
    if (key != VK_ESCAPE) return;
    TMsg msg;
    // Removing the queued WM_CHAR and zeroing the key leaves Escape with a keydown entry but no
    // char entry.
    PeekMessage(msg, b->Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
    key = 0;
  };
  b->Log.clear();
  b->DialogCode = DLGC_WANTTAB;
  Input.Key(VK_ESCAPE);
  Input.Key(VK_TAB);  // wanted: typed into the control
  b->DialogCode = 0;
  Input.Key(VK_TAB);  // not wanted: moves the focus, types nothing
  // The wanted tab logs both keydown and char; the unwanted tab logs no keydown at all, only exit
  // as the focus leaves b.
  EXPECT_EQ(b->Log, (std::vector<String>{"keydown 27", "keydown 9", "char \t", "exit"}));
}

TEST_F(InputRouting, TabMovesTheFocusInTabOrder) {
  auto* c = MakeChild(window, 10, 100, 100, 50);
  auto* skipped = MakeChild(window, 150, 100, 100, 50);
  // Taken out of the tab order, skipped is passed over, so tabbing from a runs b, c and then back
  // to a.
  skipped->SetTabStop(false);
  Pump();
  a->SetFocus();
  const std::vector<TWinControl*> forward = {b, c, a};
  for (TWinControl* expected : forward) {
    Input.Key(VK_TAB);
    EXPECT_EQ(FocusedControl(), expected);
  }
  // Shift+Tab from a goes backwards, to c.
  Input.Key(VK_TAB, {ssShift});
  EXPECT_EQ(FocusedControl(), c);
  // Moving c to order 0 shifts a to 1, so the order becomes c, a, b and a Tab from c lands on a.
  c->SetTabOrder(0);
  EXPECT_EQ(c->TabOrder(), 0);
  EXPECT_EQ(a->TabOrder(), 1);
  Input.Key(VK_TAB);
  EXPECT_EQ(FocusedControl(), a);
  EXPECT_EQ(c->Log.back(), "exit");
}

TEST_F(InputRouting, FocusChangesTellExitThenEnter) {
  a->SetFocus();
  a->Log.clear();
  b->Log.clear();
  std::vector<String> order;
  a->OnExit = [&](TObject*) { order.push_back("a exit"); };
  b->OnEnter = [&](TObject*) { order.push_back("b enter"); };
  Input.Click(b);
  // The old control's OnExit runs before the new one's OnEnter.
  EXPECT_EQ(order, (std::vector<String>{"a exit", "b enter"}));
  EXPECT_TRUE(b->Focused());
  EXPECT_FALSE(a->Focused());
}

TEST_F(InputRouting, DraggingStartsAfterTheThresholdAndDropsOnAnAcceptingTarget) {
  a->FocusOnClick = false;
  // BeginDrag(false) defers the drag until the mouse has moved past the threshold.
  a->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { a->BeginDrag(false); };
  std::vector<String> log;
  b->OnDragOver = [&](TObject*, TObject* source, Integer, Integer, TDragState state, bool& accept) {
    accept = source == a;
    if (state == dsDragEnter) log.push_back("enter");
  };
  b->OnDragDrop = [&](TObject*, TObject* source, Integer x, Integer y) {
    log.push_back("drop " + std::to_string(x) + "," + std::to_string(y) + (source == a ? " from a" : ""));
  };
  a->OnEndDrag = [&](TObject*, TObject* target, Integer, Integer) { log.push_back(target == b ? "end on b" : "end"); };
  // Under the threshold: no drag, an ordinary click.
  Input.Drag(a->ClientToScreen(TPoint(10, 10)), a->ClientToScreen(TPoint(13, 12)));
  // A 3 by 2 pixel move stays under the threshold: OnEndDrag still fires with no target, and a
  // gets an ordinary release at 13,12.
  EXPECT_EQ(log, std::vector<String>{"end"});
  EXPECT_EQ(a->Log.back(), "up 13,12");
  log.clear();
  Input.Wait(1000);
  // Past the threshold, b accepts only a as the source, logs the enter and receives the drop in
  // its own coordinates 20,30; OnEndDrag then reports b, and a holds neither the drag nor the
  // capture.
  Input.Drag(a->ClientToScreen(TPoint(10, 10)), b->ClientToScreen(TPoint(20, 30)));
  EXPECT_EQ(log, (std::vector<String>{"enter", "drop 20,30 from a", "end on b"}));
  EXPECT_FALSE(a->Dragging());
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(InputRouting, TheCursorComesFromTheControlUnderTheMouse) {
  b->SetCursor(crHandPoint);
  Input.MoveTo(b);
  EXPECT_EQ(CursorOfHandle(GetCursor()), crHandPoint);
  Input.MoveTo(a);
  EXPECT_EQ(CursorOfHandle(GetCursor()), crArrow);
  // A screen cursor other than crDefault overrides every control's cursor; setting it back to
  // crDefault shows b's hand again at once, with no mouse move.
  Screen->SetCursor(crHourGlass);
  Input.MoveTo(b);
  EXPECT_EQ(CursorOfHandle(GetCursor()), crHourGlass);
  Screen->SetCursor(crDefault);
  EXPECT_EQ(CursorOfHandle(GetCursor()), crHandPoint);
}

TEST_F(InputRouting, MessagesCarryTheTimeOfTheInput) {
  std::vector<Cardinal> times;
  a->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { times.push_back(GetMessageTime()); };
  Input.Click(a);
  Input.Wait(1500);
  Input.Click(a);
  ASSERT_EQ(times.size(), 2u);
  // The synthetic clock advances by exactly each wait, so the two press times differ by 1500.
  EXPECT_EQ(times[1] - times[0], 1500u);
  // A click with no point leaves the mouse at a's centre, 50,25.
  EXPECT_EQ(Mouse->CursorPos(), a->ClientToScreen(TPoint(50, 25)));
}

}  // namespace uitest

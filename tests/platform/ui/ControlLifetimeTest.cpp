// Controls freed from inside their own handlers, and messages for windows that are gone.
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

// A way to free a box from inside one of its own handlers: Arm installs that handler, and Act
// performs the user input that fires it.
struct TSelfFreeCase {
  const char* Name;
  // Installs a handler that frees the box; returns what the user does to trigger it.
  std::function<void(TTestBox* box, std::function<void()> freeIt)> Arm;
  std::function<void(TTestBox* box)> Act;
};

class FreedInOwnHandler : public DesktopTest, public ::testing::WithParamInterface<TSelfFreeCase> {};

TEST_P(FreedInOwnHandler, NothingTouchesItAfterwardsAndTheDesktopGoesOn) {
  auto* window = MakeWindow();
  auto* box = MakeChild(window, 10, 10, 100, 50);
  auto* other = MakeChild(window, 150, 10, 100, 50);
  Pump();
  // The handle is kept now because the box must not be touched after it has been freed.
  const HWND h = box->Handle();
  bool freed = false;
  // The flag makes a second call harmless, so an input that fires the handler again cannot free
  // the box twice.
  GetParam().Arm(box, [&] {
    if (freed) return;
    freed = true;
    box->Free();
  });
  GetParam().Act(box);
  EXPECT_TRUE(freed);
  EXPECT_FALSE(IsWindow(h));
  // Only the other box is left in the window.
  EXPECT_EQ(window->ControlCount(), 1);
  // The rest of the desktop still answers.
  Input.Wait(1000);
  Input.Click(other);
  // The other box is 100x50, so a click at its centre is logged at 50,25; the key that follows
  // then reaches it as the char x.
  EXPECT_EQ(other->Log.back(), "up 50,25");
  Input.Key('X');
  EXPECT_EQ(other->Log.back(), "char x");
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, FreedInOwnHandler,
    ::testing::Values(
        TSelfFreeCase{"OnClick", [](TTestBox* b, auto f) { b->OnClick = [f](TObject*) { f(); }; },
                      [](TTestBox* b) { Input.Click(b); }},
        TSelfFreeCase{"OnMouseDown",
                      [](TTestBox* b, auto f) {
                        b->OnMouseDown = [f](TObject*, TMouseButton, TShiftState, Integer, Integer) { f(); };
                      },
                      [](TTestBox* b) { Input.Click(b); }},
        TSelfFreeCase{"OnMouseUp",
                      [](TTestBox* b, auto f) {
                        b->OnMouseUp = [f](TObject*, TMouseButton, TShiftState, Integer, Integer) { f(); };
                      },
                      [](TTestBox* b) { Input.Click(b); }},
        TSelfFreeCase{"OnDblClick", [](TTestBox* b, auto f) { b->OnDblClick = [f](TObject*) { f(); }; },
                      [](TTestBox* b) { Input.DoubleClick(b); }},
        TSelfFreeCase{"OnMouseEnter", [](TTestBox* b, auto f) { b->OnMouseEnter = [f](TObject*) { f(); }; },
                      [](TTestBox* b) { Input.MoveTo(b); }},
        TSelfFreeCase{"OnMouseWheel",
                      [](TTestBox* b, auto f) {
                        b->OnMouseWheel = [f](TObject*, TShiftState, Integer, TPoint, bool&) { f(); };
                      },
                      [](TTestBox* b) { Input.Wheel(b->ClientToScreen(TPoint(5, 5)), 1); }},
        TSelfFreeCase{"OnKeyDown",
                      [](TTestBox* b, auto f) { b->OnKeyDown = [f](TObject*, Word&, TShiftState) { f(); }; },
                      [](TTestBox* b) {
                        // Key handlers fire only on the focused control, so the box takes focus
                        // first.
                        b->SetFocus();
                        Input.Key('A');
                      }},
        TSelfFreeCase{"OnKeyPress", [](TTestBox* b, auto f) { b->OnKeyPress = [f](TObject*, vcl::Char&) { f(); }; },
                      [](TTestBox* b) {
                        b->SetFocus();
                        Input.Key('A');
                      }},
        TSelfFreeCase{"OnEnter", [](TTestBox* b, auto f) { b->OnEnter = [f](TObject*) { f(); }; },
                      [](TTestBox* b) { Input.Click(b); }},
        TSelfFreeCase{"OnExit", [](TTestBox* b, auto f) { b->OnExit = [f](TObject*) { f(); }; },
                      [](TTestBox* b) {
                        // Tab moves focus off the box, which fires its OnExit.
                        b->SetFocus();
                        Input.Key(VK_TAB);
                      }}),
    [](const ::testing::TestParamInfo<TSelfFreeCase>& tc) { return String(tc.param.Name); });

TEST_F(DesktopTest, MessagesForAWindowFreedMeanwhileAreDropped) {
  auto* window = MakeWindow();
  auto* box = MakeChild(window, 10, 10, 100, 50);
  Pump();
  const HWND h = box->Handle();
  // A click and a repaint are queued for the box, and the box is freed before the queue is pumped.
  // The pump is expected to drop both, and SendMessage to the dead handle returns 0.
  PostMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(TPoint(5, 5)));
  InvalidateRect(h, nullptr, true);
  box->Free();
  Pump();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(SendMessage(h, WM_PAINT, 0, 0), 0);
}

TEST_F(DesktopTest, AChildFreeingItsWholeWindowFromAClick) {
  auto* window = MakeWindow();
  auto* box = MakeChild(window, 10, 10, 100, 50);
  Pump();
  const HWND top = window->Handle();
  box->OnClick = [&](TObject*) {
    Forget(window);
    window->Free();
  };
  Input.Click(box);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_TRUE(Desktop().TopLevelWindows().empty());
  // The click set the capture and the mouse control, and neither may still point into the freed
  // window tree.
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_EQ(MouseControl(), nullptr);
}

TEST_F(DesktopTest, DeletingAControlWithoutFreeStillLeavesNoWindowBehind) {
  auto* window = MakeWindow();
  auto* box = MakeChild(window, 10, 10, 100, 50);
  Pump();
  const HWND h = box->Handle();
  // RemoveControl on its own is expected to destroy the box's window, and the later Free must cope
  // with a control that is already detached.
  window->RemoveControl(box);
  EXPECT_FALSE(IsWindow(h));
  box->Free();
  EXPECT_EQ(window->ControlCount(), 0);
}

// A panel of boxes freed from a shown window: what it covered is painted again (the box under
// it), its own boxes go with it, and the rest of the window stays.
TEST_F(DesktopTest, AControlFreedWithItsChildrenUncoversWhatWasUnderIt) {
  auto* window = MakeWindow();
  auto* under = MakeChild(window, 10, 10, 100, 100);
  auto* panel = MakeChild(window, 50, 50, 200, 150);  // made later: above the box's corner
  std::vector<HWND> inside;
  // The 20 boxes are laid out five to a row on a 40 by 30 grid; for example, i = 7 sits at 80,30.
  for (Integer i = 0; i < 20; ++i) inside.push_back(MakeChild(panel, (i % 5) * 40, (i / 5) * 30, 30, 20)->Handle());
  Pump();
  const Integer paints = under->Paints;
  panel->Free();
  Pump();
  // Freeing the panel uncovers part of the box beneath it, which is expected to paint at least
  // once more.
  EXPECT_GT(under->Paints, paints);
  for (HWND h : inside) EXPECT_FALSE(IsWindow(h));
  ASSERT_EQ(window->ControlCount(), 1);
  EXPECT_EQ(window->Controls(0), under);
}

}  // namespace uitest

// A popup closes when the user presses outside it: the press watch sees presses on other
// controls, on window frames and on other windows, spares the popup and its opener, and lets
// every press go on to its window.
#include "platform/ui/PopupPressWatch.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

namespace {

class TWatchedPopup : public TTestBox {
  VCL_CLASS(TWatchedPopup, TTestBox)
 public:
  explicit TWatchedPopup(TComponent* owner) : TTestBox(owner) { FocusOnClick = false; }

 protected:
  void CreateParams(TCreateParams& params) override {
    inherited::CreateParams(params);
    params.Style = (params.Style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
    params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  }
};

}  // namespace

class PopupPressWatchTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // A window with a caption, so that it has a frame to press on.
    window = FOwned.Adopt(TTestWindow::Create(nullptr));
    window->ExtraStyle = WS_CAPTION;
    window->SetBounds(100, 100, 400, 300);
    window->Show();
    SetActiveWindow(window->Handle());
    opener = MakeChild(window, 20, 20, 120, 24);
    other = MakeChild(window, 20, 200, 120, 24);
    Pump();
    opener->SetFocus();
    popup = TWatchedPopup::Create(opener);
    const TPoint below = opener->ClientToScreen(TPoint(0, opener->Height()));
    popup->SetBounds(below.X, below.Y, 150, 100);
    popup->SetParent(opener);
    Pump();
    watch.Start(popup->Handle(), {opener->Handle()}, [this] {
      ++outside;
      popup->Hide();
      watch.Stop();
    });
  }
  TTestWindow* window = nullptr;
  TTestBox* opener = nullptr;
  TTestBox* other = nullptr;
  TWatchedPopup* popup = nullptr;
  TPopupPressWatch watch;
  Integer outside = 0;
};

TEST_F(PopupPressWatchTest, PressesOnThePopupOrItsOpenerAreSpared) {
  Input.Click(popup, TPoint(10, 10));
  Input.Wait(1000);
  Input.Click(opener, TPoint(5, 5), mbRight);
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(popup->Visible());
  EXPECT_TRUE(watch.Active());
  EXPECT_EQ(popup->Log.front(), "down 10,10");
}

TEST_F(PopupPressWatchTest, APressElsewhereCallsTheHandlerOnceAndStillReachesItsWindow) {
  Input.Click(other, TPoint(5, 5));
  EXPECT_EQ(outside, 1);
  EXPECT_FALSE(popup->Visible());
  EXPECT_FALSE(watch.Active());
  ASSERT_FALSE(other->Log.empty());
  EXPECT_EQ(other->Log.front(), "enter");  // the click went on: the other control took the focus
  Input.Wait(1000);
  Input.Click(other, TPoint(5, 5));
  EXPECT_EQ(outside, 1);  // stopped by the handler
}

TEST_F(PopupPressWatchTest, PressesOnAFrameOrAnotherWindowCount) {
  struct Case {
    const char* where;
    std::function<void()> press;
  };
  TTestWindow* second = nullptr;
  const std::vector<Case> cases = {
      {"window frame", [&] { Input.Click(TPoint(window->Left() + 20, window->Top() + 5)); }},
      {"another window", [&] {
         second = MakeWindow(600, 100, 100, 100);
         Input.Click(second, TPoint(50, 50));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    outside = 0;
    popup->Show();
    watch.Start(popup->Handle(), {opener->Handle()}, [this] { ++outside; });
    Input.Wait(1000);
    c.press();
    EXPECT_EQ(outside, 1);
    watch.Stop();
  }
}

}  // namespace uitest

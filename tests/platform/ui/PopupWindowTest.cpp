// A windowed control that shows as a top-level popup while keeping its parent control.
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

namespace {

// A drop-down-like list: a top-level window that never takes activation.
class TPopupList : public TTestBox {
  VCL_CLASS(TPopupList, TTestBox)
 public:
  explicit TPopupList(TComponent* owner) : TTestBox(owner) {
    FocusOnClick = false;
    SetColor(clYellow);
  }

 protected:
  // Replacing WS_CHILD with WS_POPUP makes the window top-level while the control keeps its
  // parent. WS_EX_TOPMOST puts it first among top-level windows, and WS_EX_NOACTIVATE leaves
  // activation with the form.
  void CreateParams(TCreateParams& params) override {
    inherited::CreateParams(params);
    params.Style = (params.Style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
    params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  }
};

}  // namespace

class PopupWindow : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    window = MakeWindow(100, 100, 400, 300);
    host = MakeChild(window, 20, 20, 120, 24);
    Pump();
    host->SetFocus();
    const TPoint below = host->ClientToScreen(TPoint(0, host->Height()));
    popup = TPopupList::Create(host);
    popup->SetBounds(below.X, below.Y, 150, 200);
    popup->SetParent(host);
    Pump();
  }
  TTestWindow* window = nullptr;
  TTestBox* host = nullptr;
  TPopupList* popup = nullptr;
};

TEST_F(PopupWindow, KeepsItsParentControlWhileItsWindowIsTopLevel) {
  EXPECT_EQ(popup->Parent(), host);
  const HWND h = popup->Handle();
  EXPECT_EQ(GetAncestor(h, GA_PARENT), 0u);
  EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & WS_CHILD, 0);
  // With no window parent, the form's window becomes the owner of the popup's window.
  EXPECT_EQ(GetWindow(h, GW_OWNER), window->Handle());
  EXPECT_EQ(Desktop().TopLevelWindows().front(), h);
  // Placed in screen coordinates, just below the host.
  EXPECT_EQ(popup->BoundsRect(), Bounds(100 + 20, 100 + 20 + 24, 150, 200));
  EXPECT_EQ(GetParentForm(popup), window);
}

TEST_F(PopupWindow, ShowsOnTopWithoutTakingActivationOrFocus) {
  EXPECT_TRUE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(GetActiveWindow(), window->Handle());
  EXPECT_EQ(GetFocus(), host->Handle());
  // The point 130,200 lies inside the popup's rectangle, which runs from 120 to 270 and from 144
  // to 344.
  EXPECT_EQ(Desktop().PixelAt(TPoint(130, 200)), ColorToRGB(clYellow));
}

TEST_F(PopupWindow, TakesClicksWithoutBecomingActive) {
  Input.Click(popup, TPoint(10, 50));
  EXPECT_EQ(popup->Log, (std::vector<String>{"down 10,50", "click", "up 10,50"}));
  EXPECT_EQ(GetActiveWindow(), window->Handle());
  EXPECT_EQ(GetFocus(), host->Handle());
  EXPECT_EQ(Desktop().TopLevelWindows().front(), popup->Handle());
}

TEST_F(PopupWindow, GoesWithItsParentControl) {
  const HWND h = popup->Handle();
  host->Free();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(Desktop().TopLevelWindows(), std::vector<HWND>{window->Handle()});
}

TEST_F(PopupWindow, HidingGivesTheDesktopBack) {
  popup->Hide();
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  // Once the popup is hidden, the white form below it shows at the same point, and activation has
  // not moved.
  EXPECT_EQ(Desktop().PixelAt(TPoint(130, 200)), ColorToRGB(clWhite));
  EXPECT_EQ(GetActiveWindow(), window->Handle());
}

}  // namespace uitest

// The window layer without controls: handles, the tree, styles, positions, the frame, hit
// testing and the desktop's z-order.
#include <algorithm>
#include <cstdio>

#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

namespace {

// A bare window target: records what it receives and leaves everything to DefWindowProc.
class TRecorder : public TMessageObject {
  // A target for raw windows: every message it receives is logged by number, and the rest is left
  // to the default window procedure.
  VCL_CLASS(TRecorder, TMessageObject)
 public:
  // With no owner, each recorder is freed by the fixture's TearDown.
  TRecorder() : TMessageObject(nullptr) {}
  // Zero until the creation callback stores the new handle; while it is zero, DefaultHandler does
  // nothing.
  HWND Handle = 0;
  std::vector<Cardinal> Messages;

 protected:
  // Logging comes before dispatch, so the log shows every message the target receives, in arrival
  // order.
  void WndProc(TMessage& m) override {
    Messages.push_back(m.Msg);
    inherited::WndProc(m);
  }
  void DefaultHandler(TMessage& m) override {
    if (Handle) DefWindowProc(Handle, m);
  }
};

}  // namespace

class WindowLayer : public DesktopTest {
 protected:
  // The desktop is reset before the recorders are freed, so the windows are gone before the
  // targets they deliver to; the base TearDown then runs its own cleanup.
  void TearDown() override {
    Desktop().Reset();
    for (TRecorder* r : FRecorders) r->Free();
    FRecorders.clear();
    DesktopTest::TearDown();
  }
  // Turns a rectangle into create parameters; parent 0 makes a top-level window. CS_DBLCLKS lets
  // the class receive double clicks. The recorder is returned with Handle already set by the
  // callback.
  TRecorder* Make(Cardinal style, Cardinal exStyle, TRect bounds, HWND parent = 0) {
    auto* r = TRecorder::Create();
    FRecorders.push_back(r);
    TCreateParams p;
    p.Style = style;
    p.ExStyle = exStyle;
    p.X = bounds.Left;
    p.Y = bounds.Top;
    p.Width = bounds.Width();
    p.Height = bounds.Height();
    p.WndParent = parent;
    p.WindowClass.style = CS_DBLCLKS;
    CreateWindowHandle(p, r, [r](HWND h) { r->Handle = h; });
    return r;
  }
  std::vector<TRecorder*> FRecorders;
};

// The frame is computed before WM_CREATE, and the first size and position follow it; without
// WS_VISIBLE the window starts hidden.
TEST_F(WindowLayer, CreationSendsTheFrameAndCreateMessagesFirst) {
  auto* r = Make(WS_POPUP, 0, Bounds(10, 10, 100, 80));
  ASSERT_TRUE(IsWindow(r->Handle));
  ASSERT_GE(r->Messages.size(), 5u);
  EXPECT_EQ(std::vector<Cardinal>(r->Messages.begin(), r->Messages.begin() + 5),
            (std::vector<Cardinal>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  EXPECT_FALSE(IsWindowVisible(r->Handle));
}

// A message still in the queue when the window is destroyed is dropped. After that, every call on
// the old handle fails or returns 0, and none of them reaches the recorder.
TEST_F(WindowLayer, AStaleHandleIsNoWindowAndNothingReachesItsTarget) {
  auto* r = Make(WS_POPUP | WS_VISIBLE, 0, Bounds(10, 10, 100, 80));
  const HWND h = r->Handle;
  PostMessage(h, WM_USER + 1, 0, 0);
  DestroyWindow(h);
  r->Messages.clear();
  Pump();
  EXPECT_TRUE(r->Messages.empty());
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(SendMessage(h, WM_USER + 1, 0, 0), 0);
  EXPECT_FALSE(PostMessage(h, WM_USER + 1, 0, 0));
  TRect rect;
  EXPECT_FALSE(GetWindowRect(h, rect));
  EXPECT_FALSE(InvalidateRect(h, nullptr, true));
  EXPECT_FALSE(SetWindowPos(h, 0, 0, 0, 10, 10, 0));
  EXPECT_EQ(GetDC(h), 0u);
  EXPECT_EQ(GetWindowLong(h, GWL_STYLE), 0);
  EXPECT_TRUE(r->Messages.empty());
  // A new window never gets the old number.
  auto* again = Make(WS_POPUP, 0, Bounds(0, 0, 10, 10));
  EXPECT_NE(again->Handle, h);
}

// Client is where the client area sits inside a 100 x 80 window: a border takes 1 pixel per side,
// a client edge 2, and a scroll bar 17 at 96 dpi. Both bars and a border give right 99 - 17 = 82
// and bottom 79 - 17 = 62. WS_EX_LEFTSCROLLBAR moves the bar to the left, and the caption puts the
// top at 26.
struct TFrameCase {
  const char* Name;
  Cardinal Style;
  Cardinal ExStyle;
  TRect Client;  // in window coordinates, window 100 x 80 at 96 dpi
};
class FrameCases : public WindowLayer, public ::testing::WithParamInterface<TFrameCase> {};

// Each case is checked both ways: in window coordinates, and as GetClientRect's rectangle at the
// origin with the same size.
TEST_P(FrameCases, ClientAreaSitsInsideTheFrame) {
  const auto& c = GetParam();
  auto* r = Make(WS_POPUP | c.Style, c.ExStyle, Bounds(0, 0, 100, 80));
  TRect client;
  ASSERT_TRUE(GetClientRectInWindow(r->Handle, client));
  EXPECT_EQ(client, c.Client);
  ASSERT_TRUE(GetClientRect(r->Handle, client));
  EXPECT_EQ(client, TRect(0, 0, c.Client.Width(), c.Client.Height()));
}
// The case name becomes the test's name, so a failure shows which frame broke.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameCases,
    ::testing::Values(TFrameCase{"Plain", 0, 0, TRect(0, 0, 100, 80)},
                      TFrameCase{"Border", WS_BORDER, 0, TRect(1, 1, 99, 79)},
                      TFrameCase{"ClientEdge", 0, WS_EX_CLIENTEDGE, TRect(2, 2, 98, 78)},
                      TFrameCase{"VScroll", WS_VSCROLL, 0, TRect(0, 0, 83, 80)},
                      TFrameCase{"BothBarsBorder", WS_VSCROLL | WS_HSCROLL | WS_BORDER, 0, TRect(1, 1, 82, 62)},
                      TFrameCase{"LeftBar", WS_VSCROLL, WS_EX_LEFTSCROLLBAR, TRect(17, 0, 100, 80)},
                      TFrameCase{"Caption", WS_CAPTION, 0, TRect(3, 26, 97, 77)}),
    [](const ::testing::TestParamInfo<TFrameCase>& tc) { return String(tc.param.Name); });

// Changing the style word alone leaves the client area as it was; only SWP_FRAMECHANGED recomputes
// it, here shrinking it by the new 1-pixel border. The extended style is stored exactly as set.
TEST_F(WindowLayer, StyleChangesReachTheFrameOnlyWithFrameChanged) {
  auto* r = Make(WS_POPUP, 0, Bounds(0, 0, 100, 80));
  SetWindowLong(r->Handle, GWL_STYLE, GetWindowLong(r->Handle, GWL_STYLE) | WS_BORDER);
  EXPECT_NE(GetWindowLong(r->Handle, GWL_STYLE) & WS_BORDER, 0);
  TRect client;
  GetClientRect(r->Handle, client);
  EXPECT_EQ(client, TRect(0, 0, 100, 80));
  SetWindowPos(r->Handle, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  GetClientRect(r->Handle, client);
  EXPECT_EQ(client, TRect(0, 0, 98, 78));
  SetWindowLong(r->Handle, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetWindowLong(r->Handle, GWL_EXSTYLE), static_cast<NativeInt>(WS_EX_TOOLWINDOW));
}

// A frame that gives the client area less room tells the window of its new size, as a resize
// would (a grid shrinks its rows for a docked strip); a frame that changes nothing does not.
TEST_F(WindowLayer, AFrameChangeThatResizesTheClientSendsTheNewSize) {
  // Only the WM_SIZE messages sent after the log is cleared are counted.
  auto* r = Make(WS_POPUP | WS_VISIBLE, 0, Bounds(0, 0, 100, 80));
  const Cardinal frameOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  auto sizes = [r] { return std::count(r->Messages.begin(), r->Messages.end(), Cardinal{WM_SIZE}); };
  r->Messages.clear();
  SetWindowPos(r->Handle, 0, 0, 0, 0, 0, frameOnly);
  EXPECT_EQ(sizes(), 0) << "the same client";
  SetWindowLong(r->Handle, GWL_STYLE, GetWindowLong(r->Handle, GWL_STYLE) | WS_BORDER);
  SetWindowPos(r->Handle, 0, 0, 0, 0, 0, frameOnly);
  EXPECT_EQ(sizes(), 1);
  TRect client;
  GetClientRect(r->Handle, client);
  EXPECT_EQ(client, TRect(0, 0, 98, 78));
  TRect window;
  GetWindowRect(r->Handle, window);
  EXPECT_EQ(window, Bounds(0, 0, 100, 80)) << "the window itself keeps its size";
}

// A later window starts above an earlier one. SWP_NOZORDER moves a window without reordering it,
// and HWND_TOP raises it. A topmost window stays above an ordinary one raised to the top.
// SWP_SHOWWINDOW with SWP_NOACTIVATE shows a window without activating it, and HWND_BOTTOM sends
// it to the end of the order.
TEST_F(WindowLayer, SetWindowPosFlags) {
  auto* a = Make(WS_POPUP | WS_VISIBLE, 0, Bounds(0, 0, 100, 100));
  auto* b = Make(WS_POPUP | WS_VISIBLE, 0, Bounds(50, 50, 100, 100));
  auto order = [] { return Desktop().TopLevelWindows(); };
  EXPECT_EQ(order(), (std::vector<HWND>{b->Handle, a->Handle}));

  SetWindowPos(a->Handle, 0, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  TRect r;
  GetWindowRect(a->Handle, r);
  EXPECT_EQ(r, Bounds(5, 6, 100, 100));
  EXPECT_EQ(order(), (std::vector<HWND>{b->Handle, a->Handle}));

  SetWindowPos(a->Handle, HWND_TOP, 0, 0, 30, 40, SWP_NOMOVE);
  GetWindowRect(a->Handle, r);
  EXPECT_EQ(r, Bounds(5, 6, 30, 40));
  EXPECT_EQ(order(), (std::vector<HWND>{a->Handle, b->Handle}));

  SetWindowPos(b->Handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_NE(GetWindowLong(b->Handle, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  SetWindowPos(a->Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order(), (std::vector<HWND>{b->Handle, a->Handle}));  // a stays below the topmost band

  SetWindowPos(b->Handle, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
  EXPECT_FALSE(IsWindowVisible(b->Handle));
  SetWindowPos(b->Handle, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  EXPECT_TRUE(IsWindowVisible(b->Handle));
  EXPECT_NE(GetActiveWindow(), b->Handle);
  SetWindowPos(b->Handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order().back(), b->Handle);
}

// Deferred positions are not applied until EndDeferWindowPos. A batch is used up by its first End,
// so a second End fails, and deferring a handle that names no window gives 0.
TEST_F(WindowLayer, DeferredPositionsApplyTogether) {
  auto* top = Make(WS_POPUP | WS_VISIBLE, 0, Bounds(0, 0, 200, 200));
  auto* a = Make(WS_CHILD | WS_VISIBLE, 0, Bounds(0, 0, 10, 10), top->Handle);
  auto* b = Make(WS_CHILD | WS_VISIBLE, 0, Bounds(0, 0, 10, 10), top->Handle);
  HDWP batch = BeginDeferWindowPos(2);
  batch = DeferWindowPos(batch, a->Handle, 0, 5, 5, 20, 20, SWP_NOZORDER);
  batch = DeferWindowPos(batch, b->Handle, 0, 50, 5, 30, 20, SWP_NOZORDER);
  TRect r;
  GetWindowRect(a->Handle, r);
  EXPECT_EQ(r, Bounds(0, 0, 10, 10));
  EXPECT_TRUE(EndDeferWindowPos(batch));
  GetWindowRect(b->Handle, r);
  EXPECT_EQ(r, Bounds(50, 5, 30, 20));
  EXPECT_FALSE(EndDeferWindowPos(batch));
  EXPECT_EQ(DeferWindowPos(BeginDeferWindowPos(1), 12345, 0, 0, 0, 1, 1, 0), 0u);
}

// The width is limited to 32767 and a negative height becomes 0. A window at the largest size can
// still be invalidated and scrolled, and reading a pixel still gives a colour.
TEST_F(WindowLayer, OutlandishSizesAreBoundedAndNothingBreaks) {
  auto* r = Make(WS_POPUP | WS_VISIBLE, 0, Bounds(0, 0, 100, 100));
  SetWindowPos(r->Handle, 0, -50, -50, 100000, -7, SWP_NOZORDER);
  TRect rect;
  GetWindowRect(r->Handle, rect);
  EXPECT_EQ(rect, Bounds(-50, -50, 32767, 0));
  SetWindowPos(r->Handle, 0, 0, 0, 32767, 32767, SWP_NOZORDER);
  InvalidateRect(r->Handle, nullptr, true);
  ScrollWindowEx(r->Handle, 0, -40, nullptr, nullptr, 0, nullptr, SW_INVALIDATE);
  EXPECT_TRUE(Desktop().PaintPending());
  EXPECT_NE(Desktop().PixelAt(TPoint(10, 10)), CLR_INVALID);
}

// Hiding the middle window makes the leaf invisible even though the leaf keeps its own WS_VISIBLE
// bit, and the tree links stay as they were.
TEST_F(WindowLayer, VisibleOnlyWhenEveryAncestorIs) {
  auto* top = Make(WS_POPUP | WS_VISIBLE, 0, Bounds(0, 0, 200, 200));
  auto* mid = Make(WS_CHILD | WS_VISIBLE, 0, Bounds(10, 10, 100, 100), top->Handle);
  auto* leaf = Make(WS_CHILD | WS_VISIBLE, 0, Bounds(10, 10, 50, 50), mid->Handle);
  EXPECT_TRUE(IsWindowVisible(leaf->Handle));
  ShowWindow(mid->Handle, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(leaf->Handle));
  EXPECT_NE(GetWindowLong(leaf->Handle, GWL_STYLE) & WS_VISIBLE, 0);
  EXPECT_TRUE(IsChild(top->Handle, leaf->Handle));
  EXPECT_EQ(GetParent(leaf->Handle), mid->Handle);
  EXPECT_EQ(GetAncestor(leaf->Handle, GA_ROOT), top->Handle);
}

// Mapping adds every frame on the way: child client (0, 0) is 100 + 1 + 20 + 2 = 123 and 50 + 1 +
// 30 + 2 = 83 on screen. The child's window rectangle starts 1 pixel in from the top's corner, at
// (121, 81), because its own edge lies inside it.
TEST_F(WindowLayer, CoordinatesMapThroughFramesAndParents) {
  auto* top = Make(WS_POPUP | WS_VISIBLE | WS_BORDER, 0, Bounds(100, 50, 300, 200));
  auto* child = Make(WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, Bounds(20, 30, 100, 100), top->Handle);
  TPoint p(0, 0);
  ClientToScreen(child->Handle, p);
  EXPECT_EQ(p, TPoint(100 + 1 + 20 + 2, 50 + 1 + 30 + 2));
  ScreenToClient(top->Handle, p);
  EXPECT_EQ(p, TPoint(22, 32));
  TPoint q(5, 5);
  MapWindowPoints(child->Handle, top->Handle, &q, 1);
  EXPECT_EQ(q, TPoint(27, 37));
  TRect r;
  GetWindowRect(child->Handle, r);
  EXPECT_EQ(r, Bounds(121, 81, 100, 100));
}

// WindowFromPoint skips hidden and disabled children and returns their parent; a point on no
// window gives 0. ChildWindowFromPoint without flags still returns the hidden child, and the skip
// flags exclude the hidden and the disabled one.
TEST_F(WindowLayer, PointsFindTheDeepestShownEnabledWindow) {
  auto* back = Make(WS_POPUP | WS_VISIBLE, 0, Bounds(0, 0, 300, 300));
  auto* front = Make(WS_POPUP | WS_VISIBLE, 0, Bounds(200, 200, 300, 300));
  auto* child = Make(WS_CHILD | WS_VISIBLE, 0, Bounds(10, 10, 50, 50), back->Handle);
  auto* hidden = Make(WS_CHILD, 0, Bounds(100, 10, 50, 50), back->Handle);
  auto* disabled = Make(WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, Bounds(10, 100, 50, 50), back->Handle);
  EXPECT_EQ(WindowFromPoint(TPoint(20, 20)), child->Handle);
  EXPECT_EQ(WindowFromPoint(TPoint(110, 20)), back->Handle);
  EXPECT_EQ(WindowFromPoint(TPoint(20, 110)), back->Handle);
  EXPECT_EQ(WindowFromPoint(TPoint(250, 250)), front->Handle);
  EXPECT_EQ(WindowFromPoint(TPoint(1000, 1000)), 0u);
  EXPECT_EQ(ChildWindowFromPointEx(back->Handle, TPoint(110, 20), CWP_SKIPINVISIBLE), back->Handle);
  EXPECT_EQ(ChildWindowFromPoint(back->Handle, TPoint(110, 20)), hidden->Handle);
  EXPECT_EQ(ChildWindowFromPointEx(back->Handle, TPoint(20, 110), CWP_SKIPDISABLED), back->Handle);
  (void)disabled;
}

// Windows are composed back to front, so the later window covers the overlap until BringToFront
// reverses that; uncovered pixels show the desktop background. The saved image has the desktop's
// size, 1920 x 1080 after the reset, and saving to a missing directory fails.
TEST_F(WindowLayer, DesktopComposesTopLevelWindowsBackToFront) {
  auto* a = MakeWindow(0, 0, 100, 100);
  a->SetColor(clRed);
  auto* b = MakeWindow(50, 50, 100, 100);
  b->SetColor(clBlue);
  EXPECT_EQ(Desktop().PixelAt(TPoint(75, 75)), ColorToRGB(clBlue));
  EXPECT_EQ(Desktop().PixelAt(TPoint(25, 25)), ColorToRGB(clRed));
  EXPECT_EQ(Desktop().PixelAt(TPoint(500, 500)), ColorToRGB(clBackground));
  a->BringToFront();
  EXPECT_EQ(Desktop().PixelAt(TPoint(75, 75)), ColorToRGB(clRed));

  const String file = ::testing::TempDir() + "desktop_compose.png";
  ASSERT_TRUE(Desktop().SaveToPng(file));
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  EXPECT_EQ(cairo_image_surface_get_width(png), 1920);
  EXPECT_EQ(cairo_image_surface_get_height(png), 1080);
  cairo_surface_destroy(png);
  std::remove(file.c_str());
  EXPECT_FALSE(Desktop().SaveToPng("/nonexistent-dir/x.png"));
}

// A window kept within a part of the screen shows and takes the mouse only there; the window
// behind it has the rest, and lifting the limit gives the whole window back.
TEST_F(WindowLayer, AClippedWindowShowsAndTakesTheMouseOnlyWithinItsClip) {
  auto* back = MakeWindow(0, 0, 300, 300);
  back->SetColor(clRed);
  auto* front = MakeWindow(50, 50, 200, 200);
  front->SetColor(clBlue);
  // The clip is in screen coordinates, so it keeps the front window from its own corner: at (75,
  // 75) the back window shows and takes the mouse.
  ASSERT_TRUE(SetWindowClipRect(front->Handle(), TRect(100, 100, 400, 400)));
  EXPECT_EQ(GetWindowClipRect(front->Handle()), TRect(100, 100, 400, 400));
  EXPECT_EQ(Desktop().PixelAt(TPoint(75, 75)), ColorToRGB(clRed));
  EXPECT_EQ(WindowFromPoint(TPoint(75, 75)), back->Handle());
  EXPECT_EQ(Desktop().PixelAt(TPoint(150, 150)), ColorToRGB(clBlue));
  EXPECT_EQ(WindowFromPoint(TPoint(150, 150)), front->Handle());
  // Moved, it keeps the limit where it was.
  SetWindowPos(front->Handle(), 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // After the move to (0, 0) the front window spans 0..200 but stays clipped to 100..400, so (50,
  // 50) still shows red until an empty rectangle lifts the clip.
  EXPECT_EQ(Desktop().PixelAt(TPoint(150, 150)), ColorToRGB(clBlue));
  EXPECT_EQ(Desktop().PixelAt(TPoint(50, 50)), ColorToRGB(clRed));
  ASSERT_TRUE(SetWindowClipRect(front->Handle(), TRect()));
  EXPECT_EQ(Desktop().PixelAt(TPoint(50, 50)), ColorToRGB(clBlue));
  EXPECT_EQ(WindowFromPoint(TPoint(50, 50)), front->Handle());
  // Only a top-level window has one.
  auto* child = Make(WS_CHILD | WS_VISIBLE, 0, Bounds(10, 10, 50, 50), back->Handle());
  EXPECT_FALSE(SetWindowClipRect(child->Handle, TRect(0, 0, 5, 5)));
}

// Per pixel density: the scroll bar width (every bar dimension) and the caption height.
struct TDpiCase {
  Integer Ppi;
  Integer ScrollWidth;
  Integer Caption;
};
class DesktopDpi : public DesktopTest, public ::testing::WithParamInterface<TDpiCase> {};

// The metrics follow the desktop's density, the border stays 1 at every density, and
// GetSystemMetricsForDpi at 96 gives 17 whatever the desktop is set to.
TEST_P(DesktopDpi, MetricsAndScreenFollowThePixelDensity) {
  const auto& c = GetParam();
  Desktop().SetPixelsPerInch(c.Ppi);
  EXPECT_EQ(Screen->PixelsPerInch(), c.Ppi);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), c.ScrollWidth);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), c.ScrollWidth);
  EXPECT_EQ(GetSystemMetrics(SM_CXHSCROLL), c.ScrollWidth);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), c.Caption);
  EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), 1);
  EXPECT_EQ(GetSystemMetricsForDpi(SM_CXVSCROLL, 96), 17);
  HDC dc = GetDC(0);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.Ppi);
  ReleaseDC(0, dc);
}
INSTANTIATE_TEST_SUITE_P(Densities, DesktopDpi,
                         ::testing::Values(TDpiCase{96, 17, 23}, TDpiCase{120, 21, 29}, TDpiCase{144, 26, 35},
                                           TDpiCase{192, 34, 46}));

// A zero density or size throws. A valid size shows up at once in Screen's size, its desktop
// rectangle and SM_CXSCREEN.
TEST_F(DesktopTest, SizeAndDensityRefuseNonsense) {
  EXPECT_THROW(Desktop().SetPixelsPerInch(0), EInvalidOperation);
  EXPECT_THROW(Desktop().SetSize(0, 100), EInvalidOperation);
  Desktop().SetSize(800, 600);
  EXPECT_EQ(Screen->Width(), 800);
  EXPECT_EQ(Screen->DesktopRect(), TRect(0, 0, 800, 600));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
}

}  // namespace uitest

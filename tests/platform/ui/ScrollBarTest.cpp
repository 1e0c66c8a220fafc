// A window's own scroll bars: the state model behind the classic and the flat API, showing and
// hiding with the range, and presses on the bars as scroll requests.
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

namespace {

// Records the scroll requests it gets and follows them on its vertical bar.
class TScroller : public TTestBox {
  VCL_CLASS(TScroller, TTestBox)
 public:
  using TTestBox::TTestBox;
  // Each WM_VSCROLL appends its scroll code and the position carried by the message, in arrival
  // order.
  std::vector<std::pair<Integer, Integer>> Requests;  // code, position

 protected:
  VCL_MESSAGE(WM_VSCROLL, WMVScroll, TWMVScroll)
};
// Moves the vertical bar as the request asks: one for a line, ten for a page, the message's
// position for SB_THUMBPOSITION. Any other code, such as SB_THUMBTRACK or SB_ENDSCROLL, writes
// back the current position unchanged. Starting from 0, a line down and then a page down leave the
// bar at 11.
void TScroller::WMVScroll(TWMVScroll& m) {
  Requests.emplace_back(m.ScrollCode(), m.Pos());
  Integer pos = GetScrollPos(Handle(), SB_VERT);
  switch (m.ScrollCode()) {
    case SB_LINEDOWN: ++pos; break;
    case SB_LINEUP: --pos; break;
    case SB_PAGEDOWN: pos += 10; break;
    case SB_PAGEUP: pos -= 10; break;
    case SB_THUMBPOSITION: pos = m.Pos(); break;
    default: break;
  }
  SetScrollPos(Handle(), SB_VERT, pos, true);
}

}  // namespace

class ScrollBars : public DesktopTest {
 protected:
  // Builds a 400 by 400 window with one 200 by 200 TScroller at (10, 10), pumps messages, then
  // keeps the box's handle in h for the raw scroll calls.
  void SetUp() override {
    DesktopTest::SetUp();
    window = MakeWindow(0, 0, 400, 400);
    box = MakeChild<TScroller>(window, 10, 10, 200, 200);
    box->FocusOnClick = false;
    Pump();
    h = box->Handle();
  }
  // Sets only the vertical range and page and never the position; extraMask adds flags such as
  // SIF_DISABLENOSCROLL.
  void SetRange(Integer minPos, Integer maxPos, Cardinal page, Cardinal extraMask = 0) {
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE | extraMask;
    info.nMin = minPos;
    info.nMax = maxPos;
    info.nPage = page;
    SetScrollInfo(h, SB_VERT, info, true);
  }
  TTestWindow* window = nullptr;
  TScroller* box = nullptr;
  HWND h = 0;
};

// One SetScrollInfo call with all fields, and the page and position the bar must end with. The
// largest position is Max - Page + 1, or Max when Page is 0; the page is cut to the range size Max
// - Min + 1; a Max below Min reads back as Min. For 0..100 with page 10, position 95 becomes 91,
// and a page of 200 becomes 101 with position 0.
struct TInfoCase {
  Integer Min, Max;
  Cardinal Page;
  Integer Pos;
  Cardinal ExpectedPage;
  Integer ExpectedPos;
};
class ScrollInfoCases : public ScrollBars, public ::testing::WithParamInterface<TInfoCase> {};

TEST_P(ScrollInfoCases, PositionStaysWhereThePageStillFits) {
  const auto& c = GetParam();
  TScrollInfo info;
  info.fMask = SIF_ALL;
  info.nMin = c.Min;
  info.nMax = c.Max;
  info.nPage = c.Page;
  info.nPos = c.Pos;
  // SetScrollInfo returns the position after clamping, not the one asked for.
  EXPECT_EQ(SetScrollInfo(h, SB_VERT, info, true), c.ExpectedPos);
  TScrollInfo read;
  read.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(h, SB_VERT, read));
  EXPECT_EQ(read.nMin, c.Min);
  EXPECT_EQ(read.nMax, std::max(c.Min, c.Max));
  EXPECT_EQ(read.nPage, c.ExpectedPage);
  EXPECT_EQ(read.nPos, c.ExpectedPos);
  // The track position reads back equal to the clamped position.
  EXPECT_EQ(read.nTrackPos, c.ExpectedPos);
}
INSTANTIATE_TEST_SUITE_P(Cases, ScrollInfoCases,
                         ::testing::Values(TInfoCase{0, 100, 10, 50, 10, 50}, TInfoCase{0, 100, 10, 95, 10, 91},
                                           TInfoCase{0, 100, 0, 150, 0, 100}, TInfoCase{0, 100, 200, 50, 101, 0},
                                           TInfoCase{-50, 50, 20, -80, 20, -50}, TInfoCase{10, 5, 0, 7, 0, 10}));

TEST_F(ScrollBars, TheBarShowsWhenThereIsSomethingToScroll) {
  TRect client;
  // A page of 200 covers the whole range 0..99, so there is nothing to scroll: no bar, and the
  // client area keeps the full width of 200.
  SetRange(0, 99, 200);
  EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL, 0);
  GetClientRect(h, client);
  EXPECT_EQ(client.Width(), 200);
  // 400 positions with a page of 200 need a bar, which takes SM_CXVSCROLL off the client width,
  // seen both through the raw call and the control's ClientWidth.
  SetRange(0, 399, 200);
  EXPECT_NE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL, 0);
  GetClientRect(h, client);
  EXPECT_EQ(client.Width(), 200 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(box->ClientWidth(), client.Width());
  // With SIF_DISABLENOSCROLL the bar stays shown even though the page again covers the range.
  SetRange(0, 99, 200, SIF_DISABLENOSCROLL);
  EXPECT_NE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL, 0);
  ShowScrollBar(h, SB_BOTH, false);
  EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
}

TEST_F(ScrollBars, FlatApiSharesTheStateAndKeepsItsProperties) {
  // The flat calls below read and write the same state as the classic ones, as GetScrollPos and
  // GetScrollRange show.
  ASSERT_TRUE(InitializeFlatSB(h));
  SetRange(0, 99, 10);
  // FlatSB_SetScrollPos returns the position before the call: 0 at first, then 30.
  EXPECT_EQ(FlatSB_SetScrollPos(h, SB_VERT, 30, true), 0);
  EXPECT_EQ(FlatSB_SetScrollPos(h, SB_VERT, 40, true), 30);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 40);
  TScrollInfo info;
  info.fMask = SIF_POS;
  info.nPos = 55;
  EXPECT_EQ(FlatSB_SetScrollInfo(h, SB_VERT, info, true), 55);
  // Narrowing the range to 0..20 pulls the position of 55 down to the largest that fits: 20 - 10 +
  // 1 = 11.
  EXPECT_NE(FlatSB_SetScrollRange(h, SB_VERT, 0, 20, true), 0);
  Integer minPos = -1, maxPos = -1;
  ASSERT_TRUE(GetScrollRange(h, SB_VERT, minPos, maxPos));
  EXPECT_EQ(maxPos, 20);
  EXPECT_EQ(FlatSB_GetScrollPos(h, SB_VERT), 11);  // the page of 10 still has to fit

  Integer value = 0;
  // Without a density change the flat horizontal bar size matches the system metric.
  ASSERT_TRUE(FlatSB_GetScrollProp(h, WSB_PROP_CXHSCROLL, value));
  EXPECT_EQ(value, GetSystemMetrics(SM_CXHSCROLL));
  EXPECT_TRUE(FlatSB_SetScrollProp(h, WSB_PROP_VSTYLE, FSB_FLAT_MODE, true));
  ASSERT_TRUE(FlatSB_GetScrollProp(h, WSB_PROP_VSTYLE, value));
  EXPECT_EQ(value, FSB_FLAT_MODE);
  EXPECT_TRUE(FlatSB_SetScrollProp(h, WSB_PROP_HBKGCOLOR, clRed, true));
  ASSERT_TRUE(FlatSB_GetScrollProp(h, WSB_PROP_HBKGCOLOR, value));
  EXPECT_EQ(value, clRed);
  // A style of 7 and a property id of 0x4000 are refused with false rather than stored or read.
  EXPECT_FALSE(FlatSB_SetScrollProp(h, WSB_PROP_VSTYLE, 7, true));
  EXPECT_FALSE(FlatSB_GetScrollProp(h, 0x4000, value));
  EXPECT_GT(GetComCtlVersion(), 0x0005FFFFu);
  // Bad windows and bars answer nothing and never crash.
  EXPECT_EQ(FlatSB_SetScrollPos(0, SB_VERT, 3, true), 0);
  // SB_CTL is refused on this window, which is no scroll bar control.
  EXPECT_FALSE(GetScrollInfo(h, SB_CTL, info));
}

TEST_F(ScrollBars, FlatSizesFollowThePixelDensity) {
  // The flat bar size follows the desktop density; at 144 pixels per inch it reads 26.
  Desktop().SetPixelsPerInch(144);
  InitializeFlatSB(h);
  Integer value = 0;
  ASSERT_TRUE(FlatSB_GetScrollProp(h, WSB_PROP_CXHSCROLL, value));
  EXPECT_EQ(value, 26);
}

TEST_F(ScrollBars, PressesOnTheBarSendScrollRequests) {
  SetRange(0, 99, 10);
  // Parts are in window coordinates, so at() adds the window's screen origin to the centre of a
  // part, with dy moving the point down.
  const TScrollBarParts parts = GetScrollBarParts(h, SB_VERT);
  TRect windowRect;
  GetWindowRect(h, windowRect);
  auto at = [&](const TRect& r, Integer dy = 0) {
    return CenterPoint(r) + windowRect.TopLeft() + TPoint(0, dy);
  };
  // One click on the lower arrow gives SB_LINEDOWN and then SB_ENDSCROLL, moving the bar from 0 to
  // 1.
  Input.Click(at(parts.Arrow2));
  Input.Wait(1000);
  // A quarter of the track height below its centre lies below the thumb, which sits near the top
  // at position 1, so this click pages down to 11.
  Input.Click(at(parts.Track, parts.Track.Height() / 4));
  EXPECT_EQ(box->Requests,
            (std::vector<std::pair<Integer, Integer>>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 11);

  // Dragging the thumb tracks, then sets the position.
  box->Requests.clear();
  Input.Wait(1000);
  const TScrollBarParts now = GetScrollBarParts(h, SB_VERT);
  // The thumb's place is read again since the presses above moved it; the drag goes 60 pixels down
  // in 3 steps.
  Input.Drag(at(now.Thumb), at(now.Thumb, 60), 3);
  ASSERT_GE(box->Requests.size(), 3u);
  EXPECT_EQ(box->Requests.front().first, SB_THUMBTRACK);
  // The drag ends with SB_THUMBPOSITION and then SB_ENDSCROLL; TScroller takes the position of the
  // former, so the bar ends there.
  EXPECT_EQ(box->Requests[box->Requests.size() - 2].first, SB_THUMBPOSITION);
  EXPECT_EQ(box->Requests.back().first, SB_ENDSCROLL);
  const Integer final = box->Requests[box->Requests.size() - 2].second;
  // Sixty pixels down from position 11 must land further down the range.
  EXPECT_GT(final, 11);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), final);
  // The mouse capture is released once the drag ends.
  EXPECT_EQ(GetCapture(), 0u);
  // None of it reached the control as mouse clicks.
  EXPECT_TRUE(box->Log.empty());
}

}  // namespace uitest

namespace uitest {

// A child larger than its parent's client area shows only inside it: the parent's scroll bars
// stay drawn over where the child reaches beyond.
TEST_F(ScrollBars, ChildrenNeverHideTheBars) {
  // A red 400 by 400 child fills and overflows the 200 by 200 box, so a red pixel on the bar would
  // be the child drawn over it.
  auto* inner = MakeChild<TTestBox>(box, 0, 0, 400, 400);
  inner->SetColor(clRed);
  Pump();
  SetRange(0, 99, 10);  // the bar appears over the child
  Pump();
  const TScrollBarParts parts = GetScrollBarParts(h, SB_VERT);
  TRect windowRect;
  GetWindowRect(h, windowRect);
  const TPoint thumb = CenterPoint(parts.Thumb) + windowRect.TopLeft();
  // The centre of the part of the track between the thumb's bottom and the track's end, a point
  // that is neither an arrow nor the thumb.
  const TPoint track = CenterPoint(TRect(parts.Track.Left, parts.Thumb.Bottom, parts.Track.Right, parts.Track.Bottom)) +
                       windowRect.TopLeft();
  EXPECT_NE(Desktop().PixelAt(thumb), ColorToRGB(clRed));
  EXPECT_NE(Desktop().PixelAt(track), ColorToRGB(clRed));
  // Inside the client area, 20 pixels in from the box's corner, the child does show.
  EXPECT_EQ(Desktop().PixelAt(windowRect.TopLeft() + TPoint(20, 20)), ColorToRGB(clRed));
}

}  // namespace uitest

namespace uitest {

namespace {
// Keeps a strip of its own below the client area, as a window with a docked panel does.
class TStripBox : public TTestBox {
  VCL_CLASS(TStripBox, TTestBox)
 public:
  using TTestBox::TTestBox;
  static constexpr Integer Strip = 30;

 protected:
  VCL_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize, TWMNCCalcSize)
};
// The default calculation runs first; then Strip more is taken from the bottom of the resulting
// client rectangle. The check leaves everything as it is when CalcSizeParams gives null.
void TStripBox::WMNCCalcSize(TWMNCCalcSize& m) {
  Inherited(m);
  if (TNCCalcSizeParams* params = m.CalcSizeParams()) params->rgrc[0].Bottom -= Strip;
}
}  // namespace

// The bars lie beside the client area: a strip the window keeps below it stays below the bars.
TEST_F(ScrollBars, TheBarsLieBesideTheClientAreaNotAStripBelowIt) {
  auto* strip = MakeChild<TStripBox>(window, 220, 10, 160, 160);
  // Both bars are shown without any range set, so their places can be measured.
  ShowScrollBar(strip->Handle(), SB_BOTH, true);
  Pump();
  TRect windowRect;
  GetWindowRect(strip->Handle(), windowRect);
  // The client area's bottom-right in window coordinates: client to screen, minus the window's
  // screen origin.
  const TPoint clientBottomRight = strip->ClientToScreen(TPoint(strip->ClientWidth(), strip->ClientHeight())) -
                                   windowRect.TopLeft();
  // Below the client area lie exactly one horizontal bar height and the strip.
  ASSERT_EQ(windowRect.Height() - clientBottomRight.Y, GetSystemMetrics(SM_CYHSCROLL) + TStripBox::Strip);
  const TScrollBarParts horz = GetScrollBarParts(strip->Handle(), SB_HORZ);
  const TScrollBarParts vert = GetScrollBarParts(strip->Handle(), SB_VERT);
  // The horizontal bar starts right at the client bottom and ends where the strip begins; the
  // vertical bar ends level with the client bottom and starts at its right edge.
  EXPECT_EQ(horz.Bar.Top, clientBottomRight.Y);
  EXPECT_EQ(horz.Bar.Bottom, windowRect.Height() - TStripBox::Strip);
  EXPECT_EQ(vert.Bar.Bottom, clientBottomRight.Y);
  EXPECT_EQ(vert.Bar.Left, clientBottomRight.X);
}

}  // namespace uitest

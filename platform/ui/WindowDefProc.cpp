// The default processing of window messages: the non-client frame (size, hit testing,
// painting, scroll-bar presses), erasing with the class brush, text, and the messages a child
// passes on to its parent.
#include <algorithm>
#include <cstring>

#include "platform/ui/Cursors.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowMoving.h"
#include "platform/ui/WindowRecord.h"

namespace vcl {

using namespace wnd;

namespace wnd {

TRect FrameInsets(const TWindow* w) { return FrameInsetsOf(w->Style, w->ExStyle); }

// One edge width comes from the first of thick frame, dialog frame or border. A modal frame raises
// it to at least the dialog frame, and client and static edges add to it. All four sides get that
// width, and a full caption adds its height to the top only. Example: with SM_CXFRAME 4 and
// SM_CXEDGE 2, a thick frame with a client edge gives 6 on each side.
TRect FrameInsetsOf(Cardinal style, Cardinal exStyle) {
  Integer edge = 0;
  if (style & WS_THICKFRAME) edge = GetSystemMetrics(SM_CXFRAME);
  else if (style & WS_DLGFRAME) edge = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER) edge = GetSystemMetrics(SM_CXBORDER);
  if (exStyle & WS_EX_DLGMODALFRAME) edge = std::max(edge, GetSystemMetrics(SM_CXDLGFRAME));
  if (exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) edge += GetSystemMetrics(SM_CXBORDER);
  TRect insets(edge, edge, edge, edge);
  // The whole caption mask must match, not just one of its bits.
  if ((style & WS_CAPTION) == WS_CAPTION)
    insets.Top += (exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
  return insets;
}

}  // namespace wnd

namespace {

// Turns the proposed window rectangle in rgrc[0] into the client rectangle. The frame insets come
// off every side, then the vertical bar's width comes off the right (or the left with
// WS_EX_LEFTSCROLLBAR) and the horizontal bar's height off the bottom. A null lParam leaves Result
// at 0 and changes nothing.
void CalcSize(TWindow* w, TMessage& m) {
  auto* params = reinterpret_cast<TNCCalcSizeParams*>(m.LParam);
  if (!params) return;
  TRect& r = params->rgrc[0];
  const TRect insets = FrameInsets(w);
  r = TRect(r.Left + insets.Left, r.Top + insets.Top, r.Right - insets.Right, r.Bottom - insets.Bottom);
  if (w->Style & WS_VSCROLL) {
    if (w->ExStyle & WS_EX_LEFTSCROLLBAR) r.Left += VScrollWidth(w);
    else r.Right -= VScrollWidth(w);
  }
  if (w->Style & WS_HSCROLL) r.Bottom -= HScrollHeight(w);
  // A window smaller than its frame gets an empty client, never a negative one. Example: a 10-wide
  // window with 6-pixel insets gives Left 6 and Right 4, and Right is raised to 6.
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  m.Result = 0;
}

// The edge or corner of a sizeable top-level window's frame under p (window coordinates), or 0.
// A corner takes a stretch of both edges it joins, so that it is easy to grab.
Integer SizingHit(const TWindow* w, TPoint p) {
  // Child windows and windows without a thick frame are never sized from their edges.
  if (w->IsChild() || !(w->Style & WS_THICKFRAME)) return 0;
  const Integer frame = GetSystemMetrics(SM_CXFRAME);
  // Example: with a frame of 4 the corner stretch is 16, so a point on the top band within 16
  // pixels of the left side is HTTOPLEFT, not HTTOP.
  const Integer corner = 2 * frame + 8;
  const Integer width = w->Rect.Width(), height = w->Rect.Height();
  const bool left = p.X < frame, right = p.X >= width - frame;
  const bool top = p.Y < frame, bottom = p.Y >= height - frame;
  if (!left && !right && !top && !bottom) return 0;
  const bool nearLeft = p.X < corner, nearRight = p.X >= width - corner;
  const bool nearTop = p.Y < corner, nearBottom = p.Y >= height - corner;
  // Corners are tested before plain edges, so a point near a corner on either of its edges takes
  // the corner code.
  if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
  if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
  if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
  if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  return top ? HTTOP : HTBOTTOM;
}

// Tests in a fixed order: outside the window, the client area, the vertical then the horizontal
// scroll bar, the box between them, the sizing frame, then the caption strip. Anything left in the
// non-client area is HTBORDER. The screen point is first moved into window coordinates, the ones
// w->Client and the scroll-bar parts use.
Integer HitTest(TWindow* w, TPoint screen) {
  TRect window;
  GetWindowRect(w->Handle, window);
  if (!window.Contains(screen)) return HTNOWHERE;
  const TPoint p = screen - window.TopLeft();
  if (w->Client.Contains(p)) return HTCLIENT;
  if (GetScrollBarParts(w->Handle, SB_VERT).Bar.Contains(p)) return HTVSCROLL;
  if (GetScrollBarParts(w->Handle, SB_HORZ).Bar.Contains(p)) return HTHSCROLL;
  // The box between the two scroll bars sizes the window only when the window has a thick frame.
  if (GetScrollBarCorner(w->Handle).Contains(p)) return (w->Style & WS_THICKFRAME) ? HTGROWBOX : HTBORDER;
  if (const Integer sizing = SizingHit(w, p)) return sizing;
  const TRect insets = FrameInsets(w);
  // The caption strip lies below the top frame and above insets.Top. insets.Left stands for the
  // top frame width, which FrameInsetsOf makes equal on all sides.
  if ((w->Style & WS_CAPTION) == WS_CAPTION && p.Y < insets.Top && p.Y >= insets.Left) return HTCAPTION;
  return HTBORDER;
}

// Draws from the outside in, moving r inward after each part so the next part starts inside it.
// The order is the frame (raised edge and face-coloured rings, or a one-pixel line for a plain
// border), then the caption bar, the client or static edge, and last the scroll bars. A failed
// GetWindowDC paints nothing.
void PaintFrame(TWindow* w) {
  HDC dc = GetWindowDC(w->Handle);
  if (!dc) return;
  // The frame is all outside the client area, which its own paint covers.
  ExcludeClipRect(dc, w->Client.Left, w->Client.Top, w->Client.Right, w->Client.Bottom);
  TRect r(0, 0, w->Rect.Width(), w->Rect.Height());
  if (w->Style & (WS_THICKFRAME | WS_DLGFRAME)) {
    const Integer edge = (w->Style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXDLGFRAME);
    TRect outer = r;
    DrawEdge(dc, outer, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // DrawEdge with BF_ADJUST has already taken two pixels, so the rest of the edge width is
    // filled one ring at a time. Example: an edge of 4 gives two face-coloured rings.
    for (Integer i = 2; i < edge; ++i) {
      FrameRect(dc, outer, GetSysColorBrush(COLOR_BTNFACE));
      InflateRect(outer, -1, -1);
    }
    r = outer;
  } else if (w->Style & WS_BORDER) {
    FrameRect(dc, r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(r, -1, -1);
  }
  if ((w->Style & WS_CAPTION) == WS_CAPTION) {
    const Integer height = (w->ExStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
    TRect caption(r.Left, r.Top, r.Right, r.Top + height);
    // The caption takes the active colours when this window's top-level window is the active one,
    // so a child's caption follows its top-level window.
    const bool active = System().Active == TopLevelOf(w)->Handle;
    FillRect(dc, caption, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    TRect text = caption;
    text.Left += 4;
    DrawText(dc, w->Text, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    r.Top += height;
  }
  if (w->ExStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (w->ExStyle & WS_EX_STATICEDGE) DrawEdge(dc, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  DrawScrollBars(w->Handle, dc);
  ReleaseDC(w->Handle, dc);
}

// Messages a child hands to its parent when it has no answer of its own.
bool PassToParent(TWindow* w, TMessage& m) {
  // A top-level window leaves m untouched and returns false. For a child, the parent's answer
  // becomes m.Result.
  if (!w->IsChild()) return false;
  m.Result = Send(w->Parent, m.Msg, m.WParam, m.LParam);
  return true;
}

}  // namespace

// Grows a client rectangle outward by the frame insets to the window rectangle that holds it. The
// menu flag is ignored, and the function always returns true. Example: a client of (0,0,100,50)
// with 6-pixel insets and no caption becomes (-6,-6,106,56).
bool AdjustWindowRectEx(TRect& rect, Cardinal style, bool, Cardinal exStyle) {
  const TRect insets = FrameInsetsOf(style, exStyle);
  rect = TRect(rect.Left - insets.Left, rect.Top - insets.Top, rect.Right + insets.Right, rect.Bottom + insets.Bottom);
  return true;
}

// keep holds the record for the whole call, so w stays usable even if a message sent below
// destroys the window. Unknown handles and unhandled messages end with Result 0.
void DefWindowProc(HWND window, TMessage& m) {
  TWindowPtr keep = FindShared(window);
  TWindow* w = keep.get();
  m.Result = 0;
  if (!w) return;
  switch (m.Msg) {
    case WM_NCCREATE:
      m.Result = 1;
      break;
    case WM_NCCALCSIZE:
      CalcSize(w, m);
      break;
    case WM_NCHITTEST:
      m.Result = HitTest(w, LParamToPoint(m.LParam));
      break;
    case WM_NCPAINT:
      if (ReallyVisible(w)) PaintFrame(w);
      break;
    case WM_NCACTIVATE:
      // Only flags the frame as dirty instead of painting now. Result 1 lets the activation change
      // go ahead.
      if (ReallyVisible(w) && (w->Style & WS_CAPTION) == WS_CAPTION) w->FrameDirty = true;
      m.Result = 1;
      break;
    case WM_NCLBUTTONDOWN:
      // A press on a scroll bar starts tracking that bar. On the caption or a sizing edge of a
      // top-level window, the press becomes a move or size system command, with the edge code in
      // the command's low bits.
      if (m.WParam == HTVSCROLL) StartScrollBarTracking(window, SB_VERT, LParamToPoint(m.LParam));
      else if (m.WParam == HTHSCROLL) StartScrollBarTracking(window, SB_HORZ, LParamToPoint(m.LParam));
      else if (m.WParam == HTCAPTION && !w->IsChild()) Send(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, m.LParam);
      else if (const Integer edge = SizingEdgeOfHit(static_cast<Integer>(m.WParam)); edge && !w->IsChild())
        Send(window, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(edge), m.LParam);
      break;
    case WM_SYSCOMMAND:
      // The low four bits of wParam are masked off before comparing the command. For SC_SIZE those
      // bits carry the edge that StartWindowSize gets.
      if ((m.WParam & 0xFFF0) == SC_MOVE && !w->IsChild()) StartWindowMove(window, LParamToPoint(m.LParam));
      else if ((m.WParam & 0xFFF0) == SC_SIZE && !w->IsChild() && (w->Style & WS_THICKFRAME))
        StartWindowSize(window, static_cast<Integer>(m.WParam & 0x000F), LParamToPoint(m.LParam));
      else if ((m.WParam & 0xFFF0) == SC_CLOSE && !w->IsChild())
        Send(window, WM_CLOSE);
      break;
    case WM_SYSKEYDOWN:
      // Alt+F4 asks the window's top-level window to close, as its close box does.
      if (m.WParam == VK_F4) Send(TopLevelOf(w)->Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case WM_PAINT:
      // With no DC in wParam, a bare BeginPaint/EndPaint pair stands for painting nothing. With a
      // DC, nothing is done.
      if (m.WParam == 0) {
        TPaintStruct ps;
        BeginPaint(window, ps);
        EndPaint(window, ps);
      }
      break;
    case WM_ERASEBKGND:
      // A class background of 0 or less means no brush, so Result stays 0 and the erase is left
      // undone.
      if (w->ClassBackground > 0) {
        TRect client;
        GetClientRect(window, client);
        FillRect(static_cast<HDC>(m.WParam), client, static_cast<HBRUSH>(w->ClassBackground));
        m.Result = 1;
      }
      break;
    case WM_SETTEXT:
      // A null lParam clears the text. A visible captioned window then flags its frame so the new
      // title is drawn.
      w->Text = m.LParam ? String(reinterpret_cast<const char*>(m.LParam)) : String();
      if ((w->Style & WS_CAPTION) == WS_CAPTION && ReallyVisible(w)) w->FrameDirty = true;
      m.Result = 1;
      break;
    case WM_GETTEXT: {
      // wParam: the buffer's size in bytes, the terminating NUL included.
      auto* buffer = reinterpret_cast<char*>(m.LParam);
      const size_t size = static_cast<size_t>(m.WParam);
      if (!buffer || size == 0) break;
      // Copies at most size-1 bytes and always ends with a NUL; Result is the count copied.
      // Example: a 5-byte buffer and the text "abcdefg" give "abcd" and 4.
      const size_t n = std::min(size - 1, w->Text.size());
      std::memcpy(buffer, w->Text.data(), n);
      buffer[n] = 0;
      m.Result = static_cast<LRESULT>(n);
      break;
    }
    case WM_GETTEXTLENGTH:
      m.Result = static_cast<LRESULT>(w->Text.size());
      break;
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<TWindowPos*>(m.LParam);
      if (!pos) break;
      // WM_MOVE reports the client area's top-left in parent or screen terms (window position plus
      // client offset), cut to 16-bit words.
      if (!(pos->flags & SWP_NOMOVE))
        Send(window, WM_MOVE, 0, MakeLParam(static_cast<Word>(w->Rect.Left + w->Client.Left),
                                            static_cast<Word>(w->Rect.Top + w->Client.Top)));
      // Find is checked again because the WM_MOVE handler may have destroyed the window, while w
      // itself stays valid through keep.
      if (!(pos->flags & SWP_NOSIZE) && Find(window))
        Send(window, WM_SIZE, SIZE_RESTORED,
             MakeLParam(static_cast<Word>(w->Client.Width()), static_cast<Word>(w->Client.Height())));
      break;
    }
    case WM_MOUSEACTIVATE:
      // A child asks its parent first and a nonzero answer stands. Otherwise the top-level
      // window's WS_EX_NOACTIVATE decides.
      if (w->IsChild()) {
        PassToParent(w, m);
        if (m.Result) break;
      }
      m.Result = (TopLevelOf(w)->ExStyle & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
      break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU:
      // These go to the parent, and on up from any parent that leaves them to this procedure. A
      // top-level window keeps Result 0.
      PassToParent(w, m);
      break;
    case WM_SETCURSOR:
      if (w->IsChild()) {
        PassToParent(w, m);
        if (m.Result) break;
      }
      // The hit code is the signed low word of lParam. The client area shows the class cursor (the
      // arrow if there is none), sizing hits show their sizing cursor, and everything else shows
      // the arrow. Result 1 tells a child that asked this window that the cursor is set.
      if (const SmallInt hit = static_cast<SmallInt>(LoWord(static_cast<NativeUInt>(m.LParam))); hit == HTCLIENT)
        SetCursor(CursorHandle(w->ClassCursor ? static_cast<TCursor>(w->ClassCursor) : crArrow));
      else if (const SmallInt sizing = SizingCursorOfHit(hit))
        SetCursor(CursorHandle(static_cast<TCursor>(sizing)));
      else
        SetCursor(CursorHandle(crArrow));
      m.Result = 1;
      break;
    case WM_RBUTTONUP: {
      // The click point arrives in client coordinates and is turned into screen coordinates for
      // WM_CONTEXTMENU, which this procedure then passes to the parent.
      TPoint p = LParamToPoint(m.LParam);
      ClientToScreen(window, p);
      Send(window, WM_CONTEXTMENU, window, PointToLParam(p));
      break;
    }
    case WM_CLOSE:
      // The default answer to a close request is to destroy the window, so a handler that refuses
      // must not pass WM_CLOSE on to here.
      DestroyWindow(window);
      break;
    case WM_CANCELMODE:
      // Ends any scroll-bar tracking or window move in progress, whichever window started it. The
      // capture is dropped only if this window holds it.
      if (ScrollBarTracking()) CancelScrollBarTracking();
      if (WindowMoving()) CancelWindowMove();
      if (GetCapture() == window) ReleaseCapture();
      break;
    case WM_ACTIVATE:
      // When activated with a zero high word, the focus moves here unless this window or one of
      // its descendants already has it.
      if (LoWord(m.WParam) != WA_INACTIVE && HiWord(m.WParam) == 0) {
        const HWND focus = GetFocus();
        if (focus != window && !IsChild(window, focus)) SetFocus(window);
      }
      break;
    default:
      break;
  }
}

// Wraps the arguments in a TMessage for the procedure above and returns its Result.
LRESULT DefWindowProc(HWND window, Cardinal msg, WPARAM wParam, LPARAM lParam) {
  TMessage m = MakeMessage(msg, wParam, lParam);
  DefWindowProc(window, m);
  return m.Result;
}

}  // namespace vcl

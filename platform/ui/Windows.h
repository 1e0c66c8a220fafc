// The window layer: window handles, the window tree, positions, invalidation and painting.
//
// A window is a record in one handle table, named by an HWND that is never reused, so a stale
// handle is simply "no window": every routine then answers 0/false and touches nothing.
// Child windows live in their parent's client area; top-level windows (no parent) live on the
// desktop (Desktop.h), each with a surface of its own into which its children draw.
//
// Coordinates: a child's window rectangle is kept in its parent's client coordinates, a
// top-level's in screen coordinates. Client coordinates have (0, 0) at the client area's top-left
// corner; the non-client frame (borders, caption, scroll bars) comes from WM_NCCALCSIZE.
//
// A window's messages go to its target object (a control): its MainWndProc, which runs the
// window procedure (WindowProc) and hands exceptions to the application. Handles come from the
// message queue's handle table (MessageQueue.h), so posted messages and timers find the window;
// a window destroyed while its procedure runs stays readable here until the call returns.
#pragma once
#include <functional>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Regions.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowStyles.h"

namespace vcl {

// What a window is created with (the platform's CreateParams record).
struct TWindowClassInfo {
  Cardinal style = 0;                 // CS_*
  Integer hCursor = 0;                // a cursor id (Cursors.h); 0 = the arrow
  Integer hbrBackground = 0;          // a system colour index + 1, 0 = no class erase
};
struct TCreateParams {
  String Caption;
  Cardinal Style = 0;
  Cardinal ExStyle = 0;
  Integer X = 0;
  Integer Y = 0;
  Integer Width = 0;
  Integer Height = 0;
  HWND WndParent = 0;                 // the parent of a child, the owner of a top-level window
  void* Param = nullptr;
  TWindowClassInfo WindowClass;
  String WinClassName;
};

// ---- Creation and destruction ---------------------------------------------------------------

// Creates a window whose messages go to target: the handle is issued and handed to `assigned`
// before the first message, then WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE and WM_MOVE
// are sent and (with WS_VISIBLE) the window is shown. A WS_CHILD window needs an existing parent;
// without WS_CHILD, WndParent is the owner. Returns 0 when the parent does not exist or
// WM_NCCREATE (0) or WM_CREATE (-1) refuse.
HWND CreateWindowHandle(const TCreateParams& params, TMessageObject* target,
                        const std::function<void(HWND)>& assigned = nullptr);
// The same, the window taking params.Caption as its text rather than a copy of it (the messages
// of creation find the text in the window, no longer in the parameters).
HWND CreateWindowHandle(TCreateParams&& params, TMessageObject* target,
                        const std::function<void(HWND)>& assigned = nullptr);
// Sends WM_DESTROY, destroys the children, sends WM_NCDESTROY, then forgets the window. Owned
// top-level windows go first. Focus, capture and activation held by it are released.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);
// Runs the target's MainWndProc; false (nothing done) when there is no such window.
bool DeliverWindowMessage(HWND window, TMessage& message);
// The object a window's messages go to (nil when there is no such window).
TMessageObject* WindowTarget(HWND window);
// The default processing of every message a window procedure does not handle itself.
void DefWindowProc(HWND window, TMessage& message);
LRESULT DefWindowProc(HWND window, Cardinal msg, WPARAM wParam, LPARAM lParam);

// ---- The tree --------------------------------------------------------------------------------

// The parent of a child window; the owner of a top-level window (as the platform answers).
HWND GetParent(HWND window);
HWND GetAncestor(HWND window, Cardinal flags);
// Moves a window under another parent (0: makes it top-level, placed in screen coordinates).
HWND SetParent(HWND window, HWND newParent);
HWND GetWindow(HWND window, Cardinal command);
HWND GetTopWindow(HWND parent);  // 0: the topmost top-level window
bool IsChild(HWND parent, HWND window);
// The children of a window (0: the top-level windows), front to back.
std::vector<HWND> ChildWindows(HWND parent);

// ---- Styles, text, state ---------------------------------------------------------------------

NativeInt GetWindowLong(HWND window, Integer index);
// Changes a value; styles take effect on screen after SetWindowPos(SWP_FRAMECHANGED).
NativeInt SetWindowLong(HWND window, Integer index, NativeInt value);
NativeInt GetClassLong(HWND window, Integer index);
bool SetWindowText(HWND window, const String& text);
String GetWindowText(HWND window);
// True when the window's text is text, compared where it is (false when there is no such window).
bool SameWindowText(HWND window, const String& text);
Integer GetWindowTextLength(HWND window);

// True when the window and all its ancestors have WS_VISIBLE.
bool IsWindowVisible(HWND window);
bool IsWindowEnabled(HWND window);
// Returns true when the window was disabled before; sends WM_ENABLE.
bool EnableWindow(HWND window, bool enable);
bool ShowWindow(HWND window, Integer command);

// ---- Positions -------------------------------------------------------------------------------

bool SetWindowPos(HWND window, HWND insertAfter, Integer x, Integer y, Integer cx, Integer cy,
                  Cardinal flags);
bool MoveWindow(HWND window, Integer x, Integer y, Integer width, Integer height, bool repaint);
// Several positions gathered and applied together at EndDeferWindowPos (in the order given).
using HDWP = NativeUInt;
HDWP BeginDeferWindowPos(Integer numWindows);
// Returns the same handle, or 0 (and drops the batch) for a bad handle or window.
HDWP DeferWindowPos(HDWP info, HWND window, HWND insertAfter, Integer x, Integer y, Integer cx, Integer cy,
                    Cardinal flags);
bool EndDeferWindowPos(HDWP info);
// In screen coordinates.
bool GetWindowRect(HWND window, TRect& rect);
// (0, 0, client width, client height).
bool GetClientRect(HWND window, TRect& rect);
// The client area inside the window rectangle (window coordinates).
bool GetClientRectInWindow(HWND window, TRect& rect);
// Grows a client rectangle to the window rectangle a window of these styles would have (its
// frame and caption; scroll bars and menus not included).
bool AdjustWindowRectEx(TRect& rect, Cardinal style, bool menu, Cardinal exStyle);
bool ClientToScreen(HWND window, TPoint& point);
bool ScreenToClient(HWND window, TPoint& point);
// From one window's client coordinates to another's (0 = the screen).
Integer MapWindowPoints(HWND from, HWND to, TPoint* points, Integer count);
bool MapWindowRect(HWND from, HWND to, TRect& rect);

// Limits a top-level window to a part of the screen (screen coordinates): outside it the window
// neither shows nor takes the mouse, so that an owner can keep a window it embeds within its own
// area. An empty rectangle lifts the limit. False for a child window or no window.
bool SetWindowClipRect(HWND window, const TRect& screenRect);
// The limit set (empty: none).
TRect GetWindowClipRect(HWND window);

// The deepest visible, enabled window under a screen point (0 = none).
HWND WindowFromPoint(TPoint screenPoint);
// The child of parent under a client point (parent itself when none; 0 outside parent).
HWND ChildWindowFromPointEx(HWND parent, TPoint clientPoint, Cardinal flags);
HWND ChildWindowFromPoint(HWND parent, TPoint clientPoint);

// ---- Invalidation and painting -----------------------------------------------------------------

// nil rect = the whole client area. erase asks for WM_ERASEBKGND before WM_PAINT.
bool InvalidateRect(HWND window, const TRect* rect, bool erase);
bool InvalidateRgn(HWND window, HRGN region, bool erase);
bool ValidateRect(HWND window, const TRect* rect);
bool ValidateRgn(HWND window, HRGN region);
// The bounding box of the pending update (client coordinates); false when there is none.
bool GetUpdateRect(HWND window, TRect* rect, bool erase);
Integer GetUpdateRgn(HWND window, HRGN region, bool erase);
// The pending update as a region (client coordinates).
TRegion GetUpdateRegion(HWND window);
// Paints the window's pending update now (WM_NCPAINT, WM_PAINT; erase inside BeginPaint).
bool UpdateWindow(HWND window);
bool RedrawWindow(HWND window, const TRect* rect, HRGN region, Cardinal flags);
// Moves the pixels of the box scroll (whole client when nil) by (dx, dy) inside clip; with
// SW_INVALIDATE the uncovered strip joins the update region (erased with SW_ERASE); with
// SW_SCROLLCHILDREN the children inside scroll move too. Returns the region type.
Integer ScrollWindowEx(HWND window, Integer dx, Integer dy, const TRect* scroll, const TRect* clip,
                       HRGN update, TRect* updateRect, Cardinal flags);
bool ScrollWindow(HWND window, Integer dx, Integer dy, const TRect* scroll, const TRect* clip);

struct TPaintStruct {
  HDC hdc = 0;
  bool fErase = false;  // true when the background still needs erasing
  TRect rcPaint;        // client coordinates
};
using PAINTSTRUCT = TPaintStruct;
// Sends WM_ERASEBKGND when the update asked for it, validates, and answers a DC clipped to the
// update region.
HDC BeginPaint(HWND window, TPaintStruct& paint);
bool EndPaint(HWND window, const TPaintStruct& paint);
// GetDC/GetWindowDC/ReleaseDC are the device-context layer's; windows provide their DCs to it.

// ---- Focus, capture, activation ----------------------------------------------------------------

HWND GetFocus();
// Sends WM_KILLFOCUS to the old window and WM_SETFOCUS to the new one; activates the new one's
// top-level window when it can be. Returns the old focus.
HWND SetFocus(HWND window);
HWND GetCapture();
HWND SetCapture(HWND window);
bool ReleaseCapture();
HWND GetActiveWindow();
// Activates a top-level window (WM_NCACTIVATE, WM_ACTIVATE) and brings it to the front.
HWND SetActiveWindow(HWND window);
HWND GetForegroundWindow();
bool SetForegroundWindow(HWND window);
bool BringWindowToTop(HWND window);

// The mouse cursor's position on the desktop (moved by Input and the backend).
bool GetCursorPos(TPoint& point);
bool SetCursorPos(Integer x, Integer y);

// The DPI a window is shown at (the desktop's).
Cardinal GetDpiForWindow(HWND window);

}  // namespace vcl

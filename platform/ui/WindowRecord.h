// Inside the window layer: the record behind a window handle and the handle table. Only the
// window layer's own sources include this.
#pragma once
#include <cairo.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/Windows.h"

namespace vcl::wnd {

// The farthest a window is placed from its parent's origin (either way): the sums of places and
// sizes across nested windows stay in range.
constexpr Integer MaxWindowPlace = 1 << 20;
// The platform's limit on window sizes keeps surfaces and arithmetic in range.
constexpr Integer MaxWindowExtent = 32767;

// The state of one of a window's own scroll bars (SB_HORZ or SB_VERT).
struct TScrollBarData {
  Integer Min = 0;
  Integer Max = 100;
  Integer Page = 0;
  Integer Pos = 0;
  Integer TrackPos = 0;
  bool Disabled = false;
};

// What the flat scroll-bar API keeps beside the ordinary state.
struct TFlatScrollData {
  bool Initialized = false;
  Integer HStyle = 0;
  Integer VStyle = 0;
  Integer HBkgColor = 0;
  Integer VBkgColor = 0;
  Integer CxVScroll = -1;  // -1: the system metric
  Integer CyHScroll = -1;
  Integer CxHScroll = -1;
  Integer CyVScroll = -1;
  Integer CxHThumb = -1;
  Integer CyVThumb = -1;
};

struct TWindow {
  TWindow() = default;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
  ~TWindow();

  HWND Handle = 0;
  HWND Parent = 0;  // native parent (child windows only)
  HWND Owner = 0;   // top-level windows only
  Cardinal Style = 0;
  Cardinal ExStyle = 0;
  Cardinal ClassStyle = 0;
  Integer ClassCursor = 0;
  Integer ClassBackground = 0;
  String ClassName;
  String Text;
  NativeInt Id = 0;
  NativeInt UserData = 0;

  TRect Rect;    // parent's client coordinates, or screen coordinates for a top-level window
  TRect Client;  // the client area in window coordinates
  // Top-level windows: the part of the screen the window shows in (empty: the whole screen).
  TRect ScreenClip;
  std::vector<HWND> Children;  // front to back

  TRegion Update;  // client coordinates
  bool UpdateErase = false;
  bool FrameDirty = false;
  bool Destroying = false;
  bool Created = false;
  bool InPaint = false;          // between BeginPaint and EndPaint
  bool ValidatedSincePaint = true;  // cleared when the loop hands out WM_PAINT

  TMessageObject* Target = nullptr;
  cairo_surface_t* Surface = nullptr;  // top-level windows only

  TScrollBarData Scroll[2];
  TFlatScrollData Flat;

  bool IsChild() const { return (Style & WS_CHILD) != 0; }
  bool Visible() const { return (Style & WS_VISIBLE) != 0; }
  bool Enabled() const { return (Style & WS_DISABLED) == 0; }
  // The part of the screen the window shows in: its rectangle, less what its clip leaves out.
  TRect ShownRect() const;
  Integer ClientWidth() const { return Client.Width(); }
  Integer ClientHeight() const { return Client.Height(); }
};
using TWindowPtr = std::shared_ptr<TWindow>;

struct TWindowSystem {
  // Handles are small numbers issued in order: most live in Slots (indexed by the handle), the
  // rest in Table.
  std::vector<TWindowPtr> Slots;
  std::unordered_map<HWND, TWindowPtr> Table;
  HWND NextHandle = 0x10000;
  std::vector<HWND> TopLevels;  // front to back
  HWND Focus = 0;
  HWND Capture = 0;
  HWND Active = 0;
  TPoint CursorPos;
  bool HooksInstalled = false;
};
TWindowSystem& System();

TWindow* Find(HWND window);
TWindowPtr FindShared(HWND window);
void AddWindow(const TWindowPtr& window);
void RemoveWindow(HWND window);
// The top-level window a window belongs to (itself for a top-level window).
TWindow* TopLevelOf(TWindow* w);
// The window rectangle and the client rectangle in the top-level window's surface.
TRect WindowRectInTop(const TWindow* w);
TRect ClientRectInTop(const TWindow* w);
// The client area's top-left corner on the screen.
TPoint ClientOrigin(const TWindow* w);
// True when the window and every ancestor have WS_VISIBLE.
bool ReallyVisible(const TWindow* w);
// The part of the window (client area only, or the whole window) that can be drawn, in the
// top-level window's surface: clipped by the ancestors' client areas, minus the siblings above
// it and its ancestors, and minus its own visible children.
// With limit (surface coordinates), only that part is worked out.
TRegion VisibleRegion(const TWindow* w, bool clientOnly, const TRect* limit = nullptr);

// Installs the window layer's hooks into the device-context layer and the message queue
// (done when the first window is created).
void InstallHooks();
// Sends WM_PAINT to a window with a pending update (WM_NCPAINT alone when only the frame is
// dirty); an update the window leaves unvalidated is dropped, so nothing paints forever.
void PaintWindowNow(TWindow* w);
// The frame around the client area before the scroll bars: border, edges and caption, as
// insets (Left, Top, Right, Bottom).
TRect FrameInsets(const TWindow* w);
// The same for a window of these styles.
TRect FrameInsetsOf(Cardinal style, Cardinal exStyle);
// The thickness of a shown vertical bar (its width) and horizontal bar (its height).
Integer VScrollWidth(const TWindow* w);
Integer HScrollHeight(const TWindow* w);
// Activates a top-level window with a WA_* state (WA_CLICKACTIVE from a click).
HWND Activate(HWND window, Word state);
// Sends a message to a window's procedure (default processing without one).
LRESULT Send(HWND window, Cardinal msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Recomputes the client area through WM_NCCALCSIZE.
void RecalcFrame(TWindow* w);
// Adds a region (client coordinates) to the update; also to the children it covers when the
// window does not clip its children, or when allChildren.
void AddUpdate(TWindow* w, const TRegion& region, bool erase, bool allChildren);
void MarkFrameDirty(TWindow* w);
// Top-level surfaces follow the window's size; the content is kept at the top-left.
void ResizeSurface(TWindow* w);
// Puts a top-level window at the top of its band (topmost or not) of the z-order.
void InsertTopLevel(TWindow* w);
// Invalidates (with erase) what a child window covered in its parent (parent coordinates).
void ExposeParent(TWindow* w, const TRect& rectInParent);
// The z-order list a window lives in (its parent's children or the top-level list).
std::vector<HWND>& SiblingList(TWindow* w);

// ---- The invalidation log (Desktop.h reads it) ----------------------------------------------
enum class TLogKind { Invalidate, Validate, Scroll, Paint, Erase, NcPaint };
void Log(TLogKind kind, HWND window, const TRect& rect, bool erase, TPoint delta = {});

}  // namespace vcl::wnd

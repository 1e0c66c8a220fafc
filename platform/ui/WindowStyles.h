// Window styles, positioning flags and the other constants of the window layer, with the
// platform's values.
#pragma once
#include "platform/gfx/DeviceContext.h"
#include "platform/rtl/Types.h"

namespace vcl {

// ---- Window styles ----------------------------------------------------------------------------
inline constexpr Cardinal
  WS_OVERLAPPED = 0x00000000, WS_POPUP = 0x80000000, WS_CHILD = 0x40000000,
  WS_MINIMIZE = 0x20000000, WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000,
  WS_CLIPSIBLINGS = 0x04000000, WS_CLIPCHILDREN = 0x02000000, WS_MAXIMIZE = 0x01000000,
  WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000, WS_DLGFRAME = 0x00400000,
  WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000, WS_SYSMENU = 0x00080000,
  WS_THICKFRAME = 0x00040000, WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000,
  WS_MINIMIZEBOX = 0x00020000, WS_MAXIMIZEBOX = 0x00010000, WS_SIZEBOX = WS_THICKFRAME,
  WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                        WS_MAXIMIZEBOX,
  WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU, WS_CHILDWINDOW = WS_CHILD;

// Extended styles. WS_EX_LEFT, WS_EX_LTRREADING and WS_EX_RIGHTSCROLLBAR are zero: they name the
// default, and testing a style with & against them is always false, so their absence cannot be
// told from their presence. In the window table, WS_EX_TOPMOST picks a top-level window's band of
// the z-order, and a window with WS_EX_NOACTIVATE is passed over when a destroyed active window
// hands activation on.
inline constexpr Cardinal
  WS_EX_DLGMODALFRAME = 0x00000001, WS_EX_NOPARENTNOTIFY = 0x00000004, WS_EX_TOPMOST = 0x00000008,
  WS_EX_ACCEPTFILES = 0x00000010, WS_EX_TRANSPARENT = 0x00000020, WS_EX_MDICHILD = 0x00000040,
  WS_EX_TOOLWINDOW = 0x00000080, WS_EX_WINDOWEDGE = 0x00000100, WS_EX_CLIENTEDGE = 0x00000200,
  WS_EX_CONTEXTHELP = 0x00000400, WS_EX_RIGHT = 0x00001000, WS_EX_LEFT = 0x00000000,
  WS_EX_RTLREADING = 0x00002000, WS_EX_LTRREADING = 0x00000000, WS_EX_LEFTSCROLLBAR = 0x00004000,
  WS_EX_RIGHTSCROLLBAR = 0x00000000, WS_EX_CONTROLPARENT = 0x00010000,
  WS_EX_STATICEDGE = 0x00020000, WS_EX_APPWINDOW = 0x00040000, WS_EX_LAYERED = 0x00080000,
  WS_EX_NOINHERITLAYOUT = 0x00100000, WS_EX_LAYOUTRTL = 0x00400000,
  WS_EX_COMPOSITED = 0x02000000, WS_EX_NOACTIVATE = 0x08000000;

// Window-class styles.
inline constexpr Cardinal
  CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008, CS_OWNDC = 0x0020,
  CS_CLASSDC = 0x0040, CS_PARENTDC = 0x0080, CS_NOCLOSE = 0x0200, CS_SAVEBITS = 0x0800,
  CS_BYTEALIGNCLIENT = 0x1000, CS_BYTEALIGNWINDOW = 0x2000, CS_GLOBALCLASS = 0x4000,
  CS_DROPSHADOW = 0x00020000;

// ---- GetWindowLong / GetClassLong indexes -----------------------------------------------------
inline constexpr Integer GWL_WNDPROC = -4, GWL_HINSTANCE = -6, GWL_HWNDPARENT = -8, GWL_ID = -12,
                         GWL_STYLE = -16, GWL_EXSTYLE = -20, GWL_USERDATA = -21,
                         GWLP_HWNDPARENT = -8, GWLP_ID = -12, GWLP_USERDATA = -21;
// The only class index GetClassLong answers; any other index gives 0, the same as a class style of
// 0. The GWL_ and GWLP_ pairs above share their values, so either spelling reaches the same field.
inline constexpr Integer GCL_STYLE = -26;

// ---- GetWindow and GetAncestor --------------------------------------------------------------
inline constexpr Cardinal GW_HWNDFIRST = 0, GW_HWNDLAST = 1, GW_HWNDNEXT = 2, GW_HWNDPREV = 3,
                          GW_OWNER = 4, GW_CHILD = 5;
// GetAncestor's flags are compared as whole values, not tested as bits. GA_PARENT gives a child's
// parent and 0 for a top-level window; GA_ROOT gives the top-level window, a top-level window
// being its own root; GA_ROOTOWNER follows the owner chain up from that root to its end. Any other
// value, or a combination of them, gives 0.
inline constexpr Cardinal GA_PARENT = 1, GA_ROOT = 2, GA_ROOTOWNER = 3;
// Bit flags meant to be combined with |. CWP_ALL is zero, so it means no filtering and cannot be
// detected with a mask.
inline constexpr Cardinal CWP_ALL = 0, CWP_SKIPINVISIBLE = 1, CWP_SKIPDISABLED = 2,
                          CWP_SKIPTRANSPARENT = 4;

// ---- SetWindowPos ------------------------------------------------------------------------------
inline constexpr Cardinal
  SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOREDRAW = 0x0008,
  SWP_NOACTIVATE = 0x0010, SWP_FRAMECHANGED = 0x0020, SWP_DRAWFRAME = SWP_FRAMECHANGED,
  SWP_SHOWWINDOW = 0x0040, SWP_HIDEWINDOW = 0x0080, SWP_NOCOPYBITS = 0x0100,
  SWP_NOOWNERZORDER = 0x0200, SWP_NOREPOSITION = SWP_NOOWNERZORDER, SWP_NOSENDCHANGING = 0x0400,
  SWP_DEFERERASE = 0x2000, SWP_ASYNCWINDOWPOS = 0x4000;
// The pseudo windows of SetWindowPos's insert-after argument.
inline constexpr HWND HWND_TOP = 0, HWND_BOTTOM = 1, HWND_TOPMOST = static_cast<HWND>(-1),
                      HWND_NOTOPMOST = static_cast<HWND>(-2);

// ---- ShowWindow --------------------------------------------------------------------------------
inline constexpr Integer SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_NORMAL = 1, SW_SHOWMINIMIZED = 2,
                         SW_SHOWMAXIMIZED = 3, SW_MAXIMIZE = 3, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5,
                         SW_MINIMIZE = 6, SW_SHOWMINNOACTIVE = 7, SW_SHOWNA = 8, SW_RESTORE = 9,
                         SW_SHOWDEFAULT = 10;

// ---- RedrawWindow and ScrollWindowEx -------------------------------------------------------------
inline constexpr Cardinal
  RDW_INVALIDATE = 0x0001, RDW_INTERNALPAINT = 0x0002, RDW_ERASE = 0x0004, RDW_VALIDATE = 0x0008,
  RDW_NOINTERNALPAINT = 0x0010, RDW_NOERASE = 0x0020, RDW_NOCHILDREN = 0x0040,
  RDW_ALLCHILDREN = 0x0080, RDW_UPDATENOW = 0x0100, RDW_ERASENOW = 0x0200, RDW_FRAME = 0x0400,
  RDW_NOFRAME = 0x0800;
// ScrollWindowEx flags. They share the SW_ prefix with the ShowWindow commands above but not their
// meaning. SW_INVALIDATE and SW_SHOWMINIMIZED are both 2, and SW_ERASE and SW_SHOWNOACTIVATE are
// both 4, so a flag passed where a command is expected is read as a different request.
inline constexpr Cardinal SW_SCROLLCHILDREN = 0x0001, SW_INVALIDATE = 0x0002, SW_ERASE = 0x0004,
                          SW_SMOOTHSCROLL = 0x0010;

// ---- WM_NCCALCSIZE answers -----------------------------------------------------------------------
inline constexpr Integer WVR_ALIGNTOP = 0x0010, WVR_REDRAW = 0x0300, WVR_VALIDRECTS = 0x0400;

}  // namespace vcl

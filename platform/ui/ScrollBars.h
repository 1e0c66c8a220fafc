// A window's own scroll bars: one state model behind the classic scroll-info routines and the
// flat scroll-bar API, the geometry of the bars in the non-client frame, and the tracking of a
// press on a bar (arrows, page areas, thumb) that sends WM_HSCROLL/WM_VSCROLL.
//
// Flat-only properties (styles, colours, sizes) are stored and read back; the bars are drawn
// the same way in every mode.
#pragma once
#include "platform/gfx/Geometry.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Messages.h"

namespace vcl {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
VCL_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)
enum TScrollBarStyle { ssRegular, ssFlat, ssHotTrack };
VCL_ENUM(TScrollBarStyle, ssRegular, ssFlat, ssHotTrack)

inline constexpr Cardinal SIF_RANGE = 0x0001, SIF_PAGE = 0x0002, SIF_POS = 0x0004,
                          SIF_DISABLENOSCROLL = 0x0008, SIF_TRACKPOS = 0x0010,
                          SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
inline constexpr Cardinal ESB_ENABLE_BOTH = 0, ESB_DISABLE_LEFT = 1, ESB_DISABLE_UP = 1,
                          ESB_DISABLE_RIGHT = 2, ESB_DISABLE_DOWN = 2, ESB_DISABLE_BOTH = 3;

struct TScrollInfo {
  Cardinal cbSize = sizeof(TScrollInfo);
  Cardinal fMask = 0;
  Integer nMin = 0;
  Integer nMax = 0;
  Cardinal nPage = 0;
  Integer nPos = 0;
  Integer nTrackPos = 0;
};
using SCROLLINFO = TScrollInfo;

// bar is SB_HORZ or SB_VERT. GAP: SB_CTL (scroll-bar controls) is not supported: the routines
// answer 0/false for it.
// Returns the position after the change (0 for a bad window or bar). When the range or the page
// changes, the bar is shown or hidden (disabled with SIF_DISABLENOSCROLL) by whether there is
// anything to scroll, and the frame is recomputed.
Integer SetScrollInfo(HWND window, Integer bar, const TScrollInfo& info, bool redraw);
bool GetScrollInfo(HWND window, Integer bar, TScrollInfo& info);
// Returns the previous position.
Integer SetScrollPos(HWND window, Integer bar, Integer pos, bool redraw);
Integer GetScrollPos(HWND window, Integer bar);
bool SetScrollRange(HWND window, Integer bar, Integer minPos, Integer maxPos, bool redraw);
bool GetScrollRange(HWND window, Integer bar, Integer& minPos, Integer& maxPos);
// SB_HORZ, SB_VERT or SB_BOTH.
bool ShowScrollBar(HWND window, Integer bar, bool show);
bool EnableScrollBar(HWND window, Integer bar, Cardinal arrows);

// ---- The flat scroll-bar API -------------------------------------------------------------------
inline constexpr Integer
  WSB_PROP_CYVSCROLL = 0x0001, WSB_PROP_CXHSCROLL = 0x0002, WSB_PROP_CYHSCROLL = 0x0004,
  WSB_PROP_CXVSCROLL = 0x0008, WSB_PROP_CXHTHUMB = 0x0010, WSB_PROP_CYVTHUMB = 0x0020,
  WSB_PROP_VBKGCOLOR = 0x0040, WSB_PROP_HBKGCOLOR = 0x0080, WSB_PROP_VSTYLE = 0x0100,
  WSB_PROP_HSTYLE = 0x0200, WSB_PROP_WINSTYLE = 0x0400, WSB_PROP_PALETTE = 0x0800,
  WSB_PROP_MASK = 0x0FFF;
inline constexpr Integer FSB_REGULAR_MODE = 0, FSB_ENCARTA_MODE = 1, FSB_FLAT_MODE = 2;

bool InitializeFlatSB(HWND window);
bool UninitializeFlatSB(HWND window);
bool FlatSB_IsInitialized(HWND window);
// Returns the previous position.
Integer FlatSB_SetScrollPos(HWND window, Integer bar, Integer pos, bool redraw);
Integer FlatSB_GetScrollPos(HWND window, Integer bar);
// Returns the position.
Integer FlatSB_SetScrollInfo(HWND window, Integer bar, const TScrollInfo& info, bool redraw);
bool FlatSB_GetScrollInfo(HWND window, Integer bar, TScrollInfo& info);
// Returns non-zero on success.
Integer FlatSB_SetScrollRange(HWND window, Integer bar, Integer minPos, Integer maxPos, bool redraw);
bool FlatSB_GetScrollRange(HWND window, Integer bar, Integer& minPos, Integer& maxPos);
bool FlatSB_ShowScrollBar(HWND window, Integer bar, bool show);
bool FlatSB_EnableScrollBar(HWND window, Integer bar, Cardinal arrows);
// A single WSB_PROP_* index; false for an unknown one or a bad window.
bool FlatSB_GetScrollProp(HWND window, Integer index, Integer& value);
bool FlatSB_SetScrollProp(HWND window, Integer index, NativeInt value, bool redraw);

// The common-controls version, packed major << 16 | minor, from the platform facts (6.16 unless
// a test changes them).
Cardinal GetComCtlVersion();
inline constexpr Cardinal ComCtlVersionIE6 = 0x00060000;

// ---- Geometry and tracking (the window layer and the input router use these) -----------------

// The parts of one of a window's own bars, in window coordinates; all empty when the bar is
// not shown. Thumb is empty when there is no room for it or nothing to scroll.
struct TScrollBarParts {
  TRect Bar;
  TRect Arrow1;  // up / left
  TRect Arrow2;  // down / right
  TRect Thumb;
  TRect Track;   // between the arrows
};
TScrollBarParts GetScrollBarParts(HWND window, Integer bar);
// The corner between two shown bars (window coordinates; empty otherwise).
TRect GetScrollBarCorner(HWND window);
// Draws the shown bars and the corner into a window DC (window coordinates).
void DrawScrollBars(HWND window, HDC windowDC);

// A press on a bar (HTHSCROLL/HTVSCROLL at a screen point): sends the matching SB_* request
// (nothing yet for the thumb) and starts tracking. The input router sends the moves and the
// release while tracking runs.
void StartScrollBarTracking(HWND window, Integer bar, TPoint screenPoint);
bool ScrollBarTracking();
// Thumb moves send SB_THUMBTRACK with the new track position.
void ScrollBarTrackMove(TPoint screenPoint);
// Ends with SB_THUMBPOSITION (thumb only) and SB_ENDSCROLL.
void ScrollBarTrackEnd(TPoint screenPoint);
// Ends without further messages (the window went away, or cancel mode).
void CancelScrollBarTracking();

}  // namespace vcl

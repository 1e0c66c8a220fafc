// Unit VktGraph, themes part: the tests that choose between classic drawing, Windows themes and
// custom styles, the Windows-version tests, and the background helpers of controls that erase
// or repaint their own background.
#pragma once
#include "platform/gfx/DeviceContext.h"
#include "platform/rtl/Types.h"

namespace vcl {
class TCanvas;
class TControl;
class TFont;
class TWinControl;
}  // namespace vcl

namespace VktGraph {
using namespace vcl;

// Process-wide switch: false turns every gradient off (TVkGradient::IsActive tests it first).
extern bool GradientEnabled;

using TControlNeedsInvalidate = bool (*)(TControl* control);
// Asked by containers (group boxes, panels, the navigator) for each child when they are
// invalidated: true repaints the child. Applications may put their own test here.
extern TControlNeedsInvalidate NeedsInvalidate;

// Windows Vista or later / 8 or later / 11 or later. Each is asked once and cached.
bool IsVista();
bool IsWin08();
bool IsWin11();
// Forgets the cached version answers (for tests that change the platform facts).
void ResetVersionCache();

// A custom style is active for the control (its own StyleName, a parent's or the process's);
// with nil: the style manager has a custom style active.
bool StylesEnabled(TControl* control);
// The control is drawn with themes or a style; with nil: the style services are enabled.
// (No default argument: vcl::ThemesEnabled() is the process-wide question.)
bool ThemesEnabled(TControl* control);

// Erases a windowed control's background into dc: themed, the parent's background shows
// through (or the ordinary erase when the parent is double-buffered); unthemed, the ordinary
// erase. Always returns the stock null brush, the answer to the erase-background message.
HBRUSH ClearBackground(TWinControl* control, HDC dc);
// Sets or clears csParentBackground in the control's style; nothing else (no repaint).
void SetupParentBackground(TControl* control, bool value);
// True when an unthemed control is transparent: its published "Transparent", or, for a
// control with a published "Gradient", its "ParentBackground". False for themed controls.
bool ControlNeedsInvalidate(TControl* control);

// A control's canvas painting on a device context handed to the control (an erase message's),
// with the control's font selected into it; the context's font, text colour and background mode,
// and the canvas's own handle, come back when this goes.
class TCanvasOnDC {
 public:
  TCanvasOnDC(TCanvas* canvas, TFont* font, HDC dc);
  ~TCanvasOnDC();
  TCanvasOnDC(const TCanvasOnDC&) = delete;
  TCanvasOnDC& operator=(const TCanvasOnDC&) = delete;

 private:
  TCanvas* FCanvas;
  HDC FDC;
  HDC FCanvasHandle;
  HGDIOBJ FFont;
  TColorRef FTextColor;
  Integer FBkMode;
};

}  // namespace VktGraph

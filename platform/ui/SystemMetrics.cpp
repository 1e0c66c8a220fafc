/*
 * Answers system-metric queries in three ways. Screen sizes come from the desktop, a fixed set of
 * counts and flags are constants, and part sizes are looked up at 96 dpi in ScaledBase and scaled
 * to the requested density. GetSystemMetrics passes the desktop's own density. The double-click
 * time is one process-wide value held in a function-local static.
 */
#include "platform/ui/SystemMetrics.h"

#include "platform/rtl/Math.h"
#include "platform/ui/Desktop.h"

namespace vcl {

namespace {

// Sizes at 96 dpi; they scale with the pixel density.
Integer ScaledBase(Integer index) {
  // -1 marks an index with no scalable size; GetSystemMetricsForDpi turns it into 0.
  switch (index) {
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVTHUMB: case SM_CXHTHUMB:
    case SM_CYVSCROLL: case SM_CXHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CYSMCAPTION: return 19;
    case SM_CXSIZE: case SM_CYSIZE: return 36;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXMINTRACK: return 136;
    case SM_CYMINTRACK: return 39;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 15;
    case SM_CXFOCUSBORDER: case SM_CYFOCUSBORDER: return 1;
    case SM_CXPADDEDBORDER: return 4;
    default: return -1;
  }
}

Cardinal& DoubleClickTime() {
  static Cardinal ms = 500;
  return ms;
}

}  // namespace

Integer GetSystemMetricsForDpi(Integer index, Cardinal dpi) {
  const TDesktop& desk = Desktop();
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: case SM_CXVIRTUALSCREEN: return desk.Width();
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: return desk.Height();
    // The caption height is taken at the same density: a screen 1080 pixels tall at 192 dpi gives
    // 1080 - 46 = 1034.
    case SM_CYFULLSCREEN: return desk.Height() - GetSystemMetricsForDpi(SM_CYCAPTION, dpi);
    case SM_XVIRTUALSCREEN: case SM_YVIRTUALSCREEN: return 0;
    case SM_MOUSEPRESENT: case SM_MOUSEWHEELPRESENT: case SM_CMONITORS: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON: case SM_DEBUG: case SM_MENUDROPALIGNMENT: case SM_CYKANJIWINDOW: return 0;
    default: break;
  }
  const Integer base = ScaledBase(index);
  if (base < 0) return 0;
  // One-pixel lines stay one pixel; everything else scales with the density.
  if (base == 1) return 1;
  // At 192 dpi, a scroll bar's 17 becomes 34 while a border stays 1.
  return MulDiv(base, static_cast<Integer>(dpi), 96);
}

Integer GetSystemMetrics(Integer index) {
  return GetSystemMetricsForDpi(index, static_cast<Cardinal>(Desktop().PixelsPerInch()));
}

Cardinal GetDoubleClickTime() { return DoubleClickTime(); }

bool SetDoubleClickTime(Cardinal ms) {
  // Zero restores the 500 ms default; the call always reports success.
  DoubleClickTime() = ms == 0 ? 500 : ms;
  return true;
}

}  // namespace vcl

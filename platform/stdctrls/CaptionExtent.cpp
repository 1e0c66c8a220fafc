/*
 * Sizes a caption with DrawText and DT_CALCRECT on a screen device context in the font; an empty
 * caption is measured as "Ag" for its height only.
 */
#include "platform/stdctrls/CaptionExtentImpl.h"

#include "platform/gfx/DeviceContext.h"

namespace vcl {

TSize CaptionExtent(TFont* font, const String& caption) {
  HDC dc = GetDC(0);
  HGDIOBJ old = SelectObject(dc, font->Handle());
  TRect r(0, 0, 0, 0);
  DrawText(dc, caption.empty() ? String("Ag") : caption, r, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  return TSize(caption.empty() ? 0 : r.Width(), r.Height());
}

}  // namespace vcl

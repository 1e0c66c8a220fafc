/*
 * Fills a rectangle through a temporary solid brush that is deleted after use. It also runs a
 * WM_PAINT drawing callback on the message's DC or, when there is none, between BeginPaint and
 * EndPaint.
 */
#include "platform/stdctrls/ComCtrlsDrawing.h"

namespace vcl::comctrls_drawing {

void FillColor(HDC dc, const TRect& r, TColor color) {
  if (r.IsEmpty()) return;
  HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
  FillRect(dc, r, brush);
  DeleteObject(brush);
}

void PaintMessage(TWinControl* control, TMessage& message, const std::function<void(HDC)>& draw) {
  HDC dc = static_cast<HDC>(message.WParam);
  message.Result = 0;
  if (dc) {
    draw(dc);
    return;
  }
  const HWND window = control->Handle();
  TPaintStruct ps;
  dc = BeginPaint(window, ps);
  auto end = Finally([&] { EndPaint(window, ps); });
  if (dc) draw(dc);
}

}  // namespace vcl::comctrls_drawing

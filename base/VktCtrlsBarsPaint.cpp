#include "base/VktCtrlsBarsPaint.h"

#include "platform/gfx/BufferDC.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Windows.h"

namespace VktCtrls::bars_detail {

void PaintFaces(const TBarPaint& bar, HDC dc) {
  if (!bar.GradientActive || !bar.Canvas || !bar.Gradient) return;
  TCanvas* canvas = bar.Canvas;
  auto* controlCanvas = dynamic_cast<TControlCanvas*>(canvas);
  // A window DC the canvas may hold goes back first, so the canvas draws where it is told.
  if (controlCanvas) controlCanvas->FreeHandle();
  if (dc) canvas->SetHandle(dc);
  auto detach = Finally([&] {
    if (dc) canvas->SetHandle(0);
    if (controlCanvas) controlCanvas->FreeHandle();
  });
  const TRect client = bar.Control->ClientRect();
  bar.Gradient->FillBack(canvas, client, bar.Control->Color(), 0, 0, false, false, false);
  if (bar.WithStep) bar.Gradient->FillStep(canvas, client, clHighlight, 0, 0, false, false, false);
}

void PaintBar(const TBarPaint& bar, TWMPaint& message) {
  TWinControl* control = bar.Control;
  if (!control->DoubleBuffered() || message.DC() != 0) {
    bar.PlatformPaint(message);
    // The faces go where the bar was painted: a DC given to paint into (a copy of the control,
    // a style hook's picture) gets them too, rather than the window, which would show them over
    // whatever is on the screen there while the copy lacked them.
    PaintFaces(bar, message.DC());
    return;
  }
  const TRect client = control->ClientRect();
  TBufferDC buffer(client.Right, client.Bottom);
  const HDC memDC = buffer.DC();
  auto alive = control->AliveToken();
  const HWND window = control->Handle();
  TPaintStruct paint;
  HDC dc = BeginPaint(window, paint);
  auto endPaint = Finally([&] { EndPaint(window, paint); });
  control->Perform(WM_ERASEBKGND, memDC, static_cast<LPARAM>(memDC));
  if (!*alive) return;  // freed by a handler of the erase
  message.SetDC(memDC);
  auto resetDC = Finally([&] { message.SetDC(0); });
  bar.PlatformPaint(message);
  if (!*alive) return;
  PaintFaces(bar, memDC);
  buffer.CopyTo(dc);
}

}  // namespace VktCtrls::bars_detail

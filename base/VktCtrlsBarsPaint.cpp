#include "base/VktCtrlsBarsPaint.h"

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
    PaintFaces(bar, message.DC());
    return;
  }
  const TRect client = control->ClientRect();
  HDC screen = GetDC(0);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.Right, client.Bottom);
  ReleaseDC(0, screen);
  HDC memDC = CreateCompatibleDC(0);
  HGDIOBJ oldBitmap = SelectObject(memDC, bitmap);
  auto release = Finally([&] {
    SelectObject(memDC, oldBitmap);
    DeleteDC(memDC);
    DeleteObject(bitmap);
  });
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
  BitBlt(dc, 0, 0, client.Right, client.Bottom, memDC, 0, 0, SRCCOPY);
}

}  // namespace VktCtrls::bars_detail

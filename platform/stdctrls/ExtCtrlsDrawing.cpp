/*
 * Shared painting helpers for the containers: nested frame drawing, text measurement on the screen
 * device, the colour a control's background resolves to under the style services, and the erase
 * handler that either lets the parent show through or fills that colour. EraseContainerBackground
 * builds on ShowsParentBackground and ResolvedBackgroundColor, and the measuring helpers borrow
 * the screen DC and hand it back before returning.
 */
#include "platform/stdctrls/ExtCtrlsDrawing.h"

#include "platform/styles/StyleServices.h"

namespace vcl {

void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, Integer width) {
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetStyle(psSolid);
  // Right and Bottom become the last pixel drawn, so the lines reach the edge; e.g. (0,0,10,10)
  // with width 2 draws at 0..9, then 1..8, and ends as (2,2,8,8).
  rect.Bottom -= 1;
  rect.Right -= 1;
  for (; width > 0 && rect.Right >= rect.Left && rect.Bottom >= rect.Top; --width) {
    const TPoint topLeft(rect.Left, rect.Top), topRight(rect.Right, rect.Top);
    const TPoint bottomLeft(rect.Left, rect.Bottom), bottomRight(rect.Right, rect.Bottom);
    canvas->Pen()->SetColor(topColor);
    canvas->Polyline({bottomLeft, topLeft, topRight});
    canvas->Pen()->SetColor(bottomColor);
    // Polylines leave out their last point: the corners go to the bottom-right colour.
    canvas->Polyline({topRight, bottomRight, TPoint(bottomLeft.X - 1, bottomLeft.Y)});
    InflateRect(rect, -1, -1);
  }
  // If the rect collapsed before width ran out, the steps left still shrink it, so the caller
  // always loses width on every side.
  InflateRect(rect, -width, -width);
  rect.Bottom += 1;
  rect.Right += 1;
}

TSize MeasureText(TFont* font, const String& text) {
  HDC dc = GetDC(0);
  const HGDIOBJ old = SelectObject(dc, font->Handle());
  TSize size;
  GetTextExtentPoint32(dc, text, size);
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  return size;
}

Integer FontCharHeight(TFont* font) {
  HDC dc = GetDC(0);
  const HGDIOBJ old = SelectObject(dc, font->Handle());
  TTextMetric metrics;
  GetTextMetrics(dc, metrics);
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  return metrics.tmHeight;
}

TColor ResolvedBackgroundColor(TControl* control) {
  TCustomStyleServices* services = StyleServices(control);
  if (services->IsCustomStyleFor(control) && control->StyleElements().Contains(seClient))
    return services->GetStyleColor(control->Enabled() ? scPanel : scPanelDisabled);
  return services->GetSystemColor(control->Color());
}

bool ShowsParentBackground(TWinControl* control) {
  return control->ParentBackground() && control->Parent() && ThemeControl(control);
}

LRESULT EraseContainerBackground(TWinControl* control, HDC dc, LPARAM lParam) {
  const bool intoBuffer = static_cast<LPARAM>(dc) == lParam;
  // A double-buffered control skips the erase on the window DC, because its painting into the
  // buffer covers the whole area.
  if (control->DoubleBuffered() && !intoBuffer) return 1;
  if (ShowsParentBackground(control)) {
    PerformEraseBackground(control, dc);
    return 1;
  }
  HBRUSH brush = CreateSolidBrush(ColorToRGB(ResolvedBackgroundColor(control)));
  FillRect(dc, control->ClientRect(), brush);
  DeleteObject(brush);
  return 1;
}

}  // namespace vcl

/*
 * Draws a bevel in the style's highlight and shadow colours, which swap between lowered and
 * raised. The bevel can be a box, a double frame, or a two-pixel line along one edge. The spacer
 * shape draws only a dotted outline, and only at design time. Both setters reject values outside
 * their enums and repaint only on a real change.
 */
#include "platform/stdctrls/Bevel.h"

#include "platform/styles/StyleServices.h"

namespace vcl {

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
  // The default size is 50 by 50.
  FControlStyle.Include(csReplicatable);
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value) {
  // The range check comes before the equality test, so an invalid value always throws.
  if (value < bsBox || value > bsSpacer) throw EInvalidOperation("Invalid bevel shape");
  if (FShape == value) return;
  FShape = value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
  if (value != bsLowered && value != bsRaised) throw EInvalidOperation("Invalid bevel style");
  if (FStyle == value) return;
  FStyle = value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* canvas = Canvas();
  const Integer w = Width(), h = Height();
  if (FShape == bsSpacer) {
    // At run time a spacer paints nothing.
    if (!ComponentState().Contains(csDesigning)) return;
    canvas->Pen()->SetStyle(psDot);
    canvas->Pen()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(0, 0, w, h);
    return;
  }
  // The style's shades of the two edges (the system's under the system style).
  TCustomStyleServices* services = StyleServices(this);
  const TColor highlight = services->GetSystemColor(clBtnHighlight), shadow = services->GetSystemColor(clBtnShadow);
  // A lowered bevel has shadow on its top and left edges and highlight on its bottom and right
  // edges. A raised bevel is the reverse.
  TColor color1 = FStyle == bsLowered ? shadow : highlight;
  TColor color2 = FStyle == bsLowered ? highlight : shadow;
  canvas->Pen()->SetStyle(psSolid);
  canvas->Pen()->SetWidth(1);
  // color1 draws the left and top edges and color2 draws the right and bottom edges. The corners
  // at r.Right and r.Bottom are included.
  auto rectangle = [&](const TRect& r) {
    canvas->Pen()->SetColor(color1);
    canvas->Polyline({TPoint(r.Left, r.Bottom), TPoint(r.Left, r.Top), TPoint(r.Right, r.Top)});
    canvas->Pen()->SetColor(color2);
    canvas->Polyline({TPoint(r.Right, r.Top), TPoint(r.Right, r.Bottom), TPoint(r.Left, r.Bottom)});
  };
  auto line = [&](TColor color, Integer x1, Integer y1, Integer x2, Integer y2) {
    canvas->Pen()->SetColor(color);
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
  };
  switch (FShape) {
    case bsBox:
      rectangle(TRect(0, 0, w - 1, h - 1));
      break;
    // For example, a lowered 50 by 50 frame is drawn in two passes. First an all-highlight square
    // from (1,1) to (49,49), then an all-shadow square from (0,0) to (48,48), which gives an
    // etched double line.
    case bsFrame: {
      const TColor first = color1;
      color1 = color2;
      rectangle(TRect(1, 1, w - 1, h - 1));
      color1 = color2 = first;
      rectangle(TRect(0, 0, w - 2, h - 2));
      break;
    }
    case bsTopLine:
      line(color1, 0, 0, w, 0);
      line(color2, 0, 1, w, 1);
      break;
    case bsBottomLine:
      // The two bottom rows are h-2 and h-1, mirroring the top line's rows 0 and 1.
      line(color1, 0, h - 2, w, h - 2);
      line(color2, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(color1, 0, 0, 0, h);
      line(color2, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(color1, w - 2, 0, w - 2, h);
      line(color2, w - 1, 0, w - 1, h);
      break;
    default:
      break;
  }
}

}  // namespace vcl

/*
 * Draws a rectangle, square, rounded form, ellipse or circle with its own pen and brush; a change
 * to either one raises StyleChanged, which invalidates the control, and Paint then draws inside
 * ShapeRect.
 */
#include "platform/stdctrls/Shape.h"

#include <algorithm>


namespace vcl {

TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
  FControlStyle.Include(csReplicatable);
  SetBounds(0, 0, 65, 65);
  FPen = TPen::Create();
  FPen->OnChange = TNotifyEvent(this, &TShape::StyleChanged);
  FBrush = TBrush::Create();
  FBrush->OnChange = TNotifyEvent(this, &TShape::StyleChanged);
}

TShape::~TShape() {
  FreeAndNil(FPen);
  FreeAndNil(FBrush);
}

void TShape::StyleChanged(TObject*) { Invalidate(); }

void TShape::SetShape(TShapeType value) {
  if (value < stRectangle || value > stCircle) throw EInvalidOperation("Invalid shape");
  if (FShape == value) return;
  FShape = value;
  Invalidate();
}

TRect TShape::ShapeRect() const {
  const Integer penWidth = std::max(0, FPen->Width());
  Integer x = penWidth / 2, y = x;
  // Half the pen lies inside the bounds: a 65 by 65 control with pen width 3 gives x = y = 1 and w
  // = h = 63, so the rect is 1..64; pen width 0 gives 0..64.
  Integer w = Width() - penWidth + 1, h = Height() - penWidth + 1;
  if (penWidth == 0) {
    --w;
    --h;
  }
  const Integer s = std::min(w, h);
  // Square kinds centre the largest square that fits: w 100 and h 50 move x by 25 and make both
  // sides 50.
  if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = h = s;
  }
  return TRect(x, y, x + std::max(0, w), y + std::max(0, h));
}

void TShape::Paint() {
  TCanvas* canvas = Canvas();
  canvas->SetPen(FPen);
  canvas->SetBrush(FBrush);
  const TRect r = ShapeRect();
  const Integer s = std::min(r.Width(), r.Height());
  switch (FShape) {
    case stRoundRect:
    case stRoundSquare:
      canvas->RoundRect(r, s / 4, s / 4);
      break;
    case stEllipse:
    case stCircle:
      canvas->Ellipse(r);
      break;
    default:
      canvas->Rectangle(r);
      break;
  }
}

}  // namespace vcl

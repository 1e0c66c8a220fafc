#include "SurfaceMarks.h"

#include <algorithm>

#include "PaletteIcons.h"
#include "platform/gfx/Canvas.h"

using namespace vcl;

namespace vnide {

TGrabHandle::TGrabHandle(TComponent* owner) : TCustomControl(owner) {
  SetParentColor(false);
  SetColor(clBlack);
}

void TGrabHandle::SetGrey(bool value) {
  if (FGrey == value) return;
  FGrey = value;
  Invalidate();
}

void TGrabHandle::Paint() {
  if (!Framed) {
    Canvas()->Brush()->SetColor(FGrey ? clGray : clBlack);
    Canvas()->FillRect(ClientRect());
    return;
  }
  // The band is a frame: a window cannot be see-through, so its inside shows the form's colour.
  Canvas()->Brush()->SetColor(clBtnFace);
  Canvas()->FillRect(ClientRect());
  Canvas()->Brush()->SetColor(clHighlight);
  Canvas()->FrameRect(ClientRect());
}

TComponentIcon::TComponentIcon(TComponent* owner) : TCustomControl(owner) {
  SetParentColor(false);
  SetColor(clBtnFace);
}

TComponentIcon::~TComponentIcon() { vcl::Free(FGlyph); }

void TComponentIcon::SetSelected(bool value) {
  if (FSelected == value) return;
  FSelected = value;
  Invalidate();
}

TRect TComponentIcon::SquareRect() const { return TRect(0, 0, cIconSquare, cIconSquare); }

void TComponentIcon::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->FillRect(ClientRect());
  const TRect box = SquareRect();
  c->Brush()->SetColor(clWindow);
  c->FillRect(box);
  c->Brush()->SetColor(clBtnShadow);
  c->FrameRect(box);
  if (Component) {
    if (!FGlyph) {
      FGlyph = TBitmap::Create();
      LoadPaletteIcon(FGlyph, Component->ClassType(), cIconSquare - 4);
      FGlyph->SetTransparent(true);
    }
    c->Draw(box.Left + 2, box.Top + 2, FGlyph);
    String name = Component->Name();
    // A name wider than the icon (its neighbour stands close) ends in an ellipsis.
    if (c->TextWidth(name) > Width()) {
      while (!name.empty() && c->TextWidth(name + "...") > Width()) name.pop_back();
      name += "...";
    }
    c->Brush()->SetStyle(bsClear);
    // Centred under the square, or from its left edge when longer.
    c->TextOut(std::max<Integer>(0, (cIconSquare - c->TextWidth(name)) / 2), cIconSquare + 2, name);
  }
  if (FSelected) {
    // A mark on each corner of the square, as on a selected control.
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBlack);
    const Integer h = cHandleSize - 1;
    for (const TPoint& at : {box.TopLeft(), TPoint(box.Right - h, box.Top), TPoint(box.Left, box.Bottom - h),
                             TPoint(box.Right - h, box.Bottom - h)})
      c->FillRect(TRect(at.X, at.Y, at.X + h, at.Y + h));
  }
}

}  // namespace vnide

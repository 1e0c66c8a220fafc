#include "SurfaceMarks.h"

#include "platform/gfx/Canvas.h"

namespace vnide {

TGrabHandle::TGrabHandle(TComponent* owner) : TCustomControl(owner) {
  SetParentColor(false);
  SetColor(clBlack);
}

void TGrabHandle::Paint() {
  if (!Framed) {
    Canvas()->Brush()->SetColor(clBlack);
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

void TComponentIcon::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->FillRect(ClientRect());
  const Integer left = (Width() - 28) / 2;
  const TRect box(left, 0, left + 28, 28);
  c->Brush()->SetColor(clWindow);
  c->FillRect(box);
  c->Brush()->SetColor(clBtnShadow);
  c->FrameRect(box);
  if (Component) {
    // The class's initial stands in for an icon of its own.
    String cls = Component->ClassName();
    String initial = cls.size() > 1 && cls[0] == 'T' ? cls.substr(1, 1) : cls.substr(0, 1);
    c->Brush()->SetStyle(bsClear);
    c->TextOut(box.Left + (28 - c->TextWidth(initial)) / 2, box.Top + (28 - c->TextHeight(initial)) / 2, initial);
    const String name = Component->Name();
    c->TextOut((Width() - c->TextWidth(name)) / 2, 30, name);
  }
}

}  // namespace vnide

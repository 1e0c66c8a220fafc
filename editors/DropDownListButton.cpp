// TListButton: a speed button that can draw a thin raised edge while flat.
#include "editors/VnDBDropDown.h"
#include "platform/styles/StyleServices.h"

namespace VnDBDropDown {

void TListButton::SetFine(bool value) {
  if (FFine == value) return;
  FFine = value;
  Invalidate();
}

void TListButton::Paint() {
  // A thin raised edge: the style's own under a VCL style, else the classic one.
  if (Flat() && FFine) {
    TRect r = ClientRect();
    TCustomStyleServices* services = StyleServices(this);
    if (IsCustomStyleActive() && services->Enabled())
      services->DrawEdge(Canvas()->Handle(), TCustomStyleServices::GetElementDetails(tbPushButtonNormal), r,
                         TElementEdges{eeRaisedOuter}, efRect);
    else
      DrawEdge(Canvas()->Handle(), r, BDR_RAISEDINNER, BF_RECT);
  }
  inherited::Paint();
}

}  // namespace VnDBDropDown

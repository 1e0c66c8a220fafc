// TListButton: a speed button that can draw a thin raised edge while flat.
#include "editors/VnDBDropDown.h"

namespace VnDBDropDown {

void TListButton::SetFine(bool value) {
  if (FFine == value) return;
  FFine = value;
  Invalidate();
}

void TListButton::Paint() {
  // GAP: under a VCL style the edge is the style's raised outer edge; the classic edge stands in.
  if (Flat() && FFine) {
    TRect r = ClientRect();
    DrawEdge(Canvas()->Handle(), r, BDR_RAISEDINNER, BF_RECT);
  }
  inherited::Paint();
}

}  // namespace VnDBDropDown

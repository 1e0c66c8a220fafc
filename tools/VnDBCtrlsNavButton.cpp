// TVnDBNavButton: a navigator button painted like the pack's speed buttons (themed as a push or
// tool-bar button, classic with a frame or a flat edge, with a gradient or styled face), showing
// the custom style's navigator image under a custom style.
#include "base/VktCtrlsSpeedLookImpl.h"
#include "platform/styles/StyleServices.h"
#include "tools/VnDBCtrls.h"

namespace VktCtrls {
template class TVkSpeedLook<vcl::TNavButton>;
}  // namespace VktCtrls

namespace VnDBCtrls {

TVnDBNavButton::TVnDBNavButton(TComponent* owner) : inherited(owner) {}

// The style's navigator image is a mark for the glyph's place, 14 x 13 pixels wherever the
// layout puts the glyph, with a caption or without.
void TVnDBNavButton::PaintStyleImage(const TRect& glyph, TButtonState state, bool hot) {
  // Four states per kind: normal, hot, pressed, disabled.
  Integer part = 0;
  if (state == bsDisabled) part = 3;
  else if (state == bsDown || state == bsExclusive) part = 2;
  else if (hot) part = 1;
  const auto element = static_cast<TThemedDataNavButtons>(tdnbFirstNormal + static_cast<Integer>(Index()) * 4 + part);
  StyleServices(this)->DrawElement(Canvas()->Handle(), TCustomStyleServices::GetElementDetails(element), glyph,
                                   nullptr, static_cast<Cardinal>(CurrentPPI()));
}

void TVnDBNavButton::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  EnabledChanged();
}

void TVnDBNavButton::CMMouseEnter(TCMMouseEnter& message) {
  Inherited(message);
  MouseEntered(message);
}

void TVnDBNavButton::CMMouseLeave(TCMMouseLeave& message) {
  Inherited(message);
  MouseLeft(message);
}

}  // namespace VnDBCtrls

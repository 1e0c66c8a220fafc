// TVnDBNavButton: a navigator button painted like the pack's speed buttons (themed as a push or
// tool-bar button, classic with a frame or a flat edge, with a gradient or styled face).
#include "base/VktCtrlsSpeedLookImpl.h"
#include "tools/VnDBCtrls.h"

namespace VktCtrls {
template class TVkSpeedLook<vcl::TNavButton>;
}  // namespace VktCtrls

namespace VnDBCtrls {

TVnDBNavButton::TVnDBNavButton(TComponent* owner) : inherited(owner) {
  // The navigator's raised buttons keep their size and glyphs in every style.
  FRaisedPushUnderStyle = true;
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

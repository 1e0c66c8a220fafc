// TVkSpeedButton: the speed button, themed as a push or tool-bar button, classic with a frame
// control or a flat edge, with a gradient or styled face; it tracks the mouse itself where its
// base does not (neither flat nor themed).
#include "base/VktCtrlsButtons.h"
#include "base/VktCtrlsSpeedLookImpl.h"

namespace VktCtrls {

template class TVkSpeedLook<TSpeedButton>;

TVkSpeedButton::TVkSpeedButton(TComponent* owner) : inherited(owner) {}

void TVkSpeedButton::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  EnabledChanged();
}

void TVkSpeedButton::CMMouseEnter(TCMMouseEnter& message) {
  Inherited(message);
  MouseEntered(message);
}

void TVkSpeedButton::CMMouseLeave(TCMMouseLeave& message) {
  Inherited(message);
  MouseLeft(message);
}

}  // namespace VktCtrls

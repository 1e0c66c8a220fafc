// Unit VktCtrls, buttons part: the mouse tracking the pack's speed buttons (the speed button and
// the navigator's buttons) do themselves where their base does not, that is while they are
// neither flat nor themed: hot on entering, cold on leaving, held through a drag, and settled
// again after a drag or a change of the enabled state. A button holds one and hands it its
// mouse events and messages.
#pragma once
#include "base/VktGraph.h"
#include "platform/stdctrls/ButtonsSpeed.h"

namespace VktCtrls {
using namespace vcl;

class TVkSpeedTracking {
 public:
  explicit TVkSpeedTracking(TSpeedButton* button) : FButton(button) {}
  TVkSpeedTracking(const TVkSpeedTracking&) = delete;
  TVkSpeedTracking& operator=(const TVkSpeedTracking&) = delete;

  // Hot as painted: the base's flag while flat or themed, else the own tracking; never while
  // designing.
  bool MouseInControl() const;
  // A disabled button is in no drag.
  void StopDragging() { FDragging = false; }

  // Asks where the mouse is and settles the state through CM_MOUSEENTER or CM_MOUSELEAVE.
  void Update();
  // After the base's handling of the message; a hot gradient face repaints.
  void MouseEntered(const TCMMouseEnter& message, VktGraph::TVkGradient* gradient);
  void MouseLeft(const TCMMouseLeave& message, VktGraph::TVkGradient* gradient);
  // After the base's handling.
  void MouseDown(TMouseButton button);
  void MouseMoved();
  // Before the base's handling: ends a drag and settles the state. False when that freed the
  // button, so that its base is not called.
  bool MouseUp();

 private:
  // Flat and themed buttons are tracked by their base.
  bool BaseTracks() const;

  TSpeedButton* FButton;
  bool FMouseInControl = false;
  bool FDragging = false;
};

}  // namespace VktCtrls

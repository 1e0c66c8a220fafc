/*
 * Tracks hot and drag state for a speed button whose base does not, and settles that state by
 * sending the button CM_MOUSEENTER or CM_MOUSELEAVE. MouseEntered and MouseLeft then set the flag
 * and repaint a hot gradient face. A press starts a drag that holds the hot state while the mouse
 * leaves. MouseUp ends it and settles the state again. MouseInControl answers the painting code.
 */
#include "base/VktCtrlsSpeedTracking.h"

#include "platform/ui/Screen.h"

namespace VktCtrls {

bool TVkSpeedTracking::BaseTracks() const { return FButton->Flat() || VktGraph::ThemesEnabled(FButton); }

bool TVkSpeedTracking::MouseInControl() const {
  // While designing, a button is never hot.
  if (FButton->ComponentState().Contains(csDesigning)) return false;
  if (BaseTracks()) return FButton->MouseInControl();
  return FMouseInControl;
}

void TVkSpeedTracking::Update() {
  // Nothing to settle when the base tracks, the button is disabled, or it is being designed.
  if (BaseTracks() || !FButton->Enabled() || FButton->ComponentState().Contains(csDesigning)) return;
  TControl* under = FindDragTarget(Mouse->CursorPos(), true);
  if (under && !TakesMouseInput(under)) under = nullptr;  // behind a modal form
  // Set the opposite of the truth, so that the message below settles it and repaints.
  FMouseInControl = under != FButton;
  if (FMouseInControl)
    FButton->Perform(CM_MOUSELEAVE, 0, 0);
  else
    FButton->Perform(CM_MOUSEENTER, 0, 0);
}

void TVkSpeedTracking::MouseEntered(const TCMMouseEnter& message, VktGraph::TVkGradient* gradient) {
  // Only messages about the button itself count, not those passed up from a child control.
  if (message.Control() != nullptr) return;
  // No hot state while already hot, with automatic drag mode, or while some window holds the mouse
  // capture.
  if (BaseTracks() || FMouseInControl || !FButton->Enabled() || FButton->DragMode() == dmAutomatic ||
      GetCapture() != 0 || FButton->ComponentState().Contains(csDesigning))
    return;
  FMouseInControl = true;
  if (gradient && gradient->IsHotActive(false)) FButton->Repaint();
}

void TVkSpeedTracking::MouseLeft(const TCMMouseLeave& message, VktGraph::TVkGradient* gradient) {
  if (message.Control() != nullptr) return;
  // Leaving during a drag keeps the button hot; MouseUp settles it afterwards.
  if (BaseTracks() || !FMouseInControl || !FButton->Enabled() || FDragging) return;
  FMouseInControl = false;
  if (gradient && gradient->IsHotActive(false)) FButton->Repaint();
}

void TVkSpeedTracking::MouseDown(TMouseButton button) {
  if (button == mbLeft && FButton->Enabled()) FDragging = true;
}

void TVkSpeedTracking::MouseMoved() {
  // Moves are re-checked only while neither dragging nor hot.
  if (!FDragging && !FMouseInControl) Update();
}

bool TVkSpeedTracking::MouseUp() {
  if (!FDragging) return true;
  // The token is taken before Update, so it can report afterwards whether the button still exists.
  auto alive = FButton->AliveToken();
  FDragging = false;
  Update();  // the message may free the button, and this with it
  return *alive;
}

}  // namespace VktCtrls

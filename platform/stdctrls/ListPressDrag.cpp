/*
 * Sends a list's left press or double click in automatic drag mode to its message handlers rather
 * than to its window procedure.
 */
#include "platform/stdctrls/ListPressDrag.h"

#include "platform/ui/StyleEntry.h"

namespace vcl {

bool PressSelectsBeforeAutoDrag(TWinControl* list, TMessage& message) {
  if ((message.Msg != WM_LBUTTONDOWN && message.Msg != WM_LBUTTONDBLCLK) || list->DragMode() != dmAutomatic ||
      list->ComponentState().Contains(csDesigning) || list->Dragging())
    return false;
  if (style_entry::HandleMessage(list, message)) return true;
  // csLButtonDown is set before the handlers run, so they see the button as held.
  list->SetControlState(list->ControlState() + csLButtonDown);
  list->Dispatch(message);
  return true;
}

}  // namespace vcl

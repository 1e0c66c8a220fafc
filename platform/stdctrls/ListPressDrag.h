// What the item lists (the list box, the list view) share when an item is dragged.
#pragma once
#include "platform/ui/Controls.h"

namespace vcl {

// In the automatic drag mode a list selects the pressed item before it starts the drag: the left
// button's press or double click goes straight to the list's handlers (the style hook first),
// which start the drag themselves, where the control's window procedure would begin it at once.
// True when the message was taken so; the list's window procedure handles it otherwise.
bool PressSelectsBeforeAutoDrag(TWinControl* list, TMessage& message);

}  // namespace vcl

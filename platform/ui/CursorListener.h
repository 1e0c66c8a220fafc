// For a real window: told of each new mouse cursor shape as the platform sets it (SetCursor in
// Cursors.h). The window shows it at once with this rather than at its next frame: long work
// holds the loop, so a busy cursor would otherwise never reach the screen.
#pragma once
#include "platform/ui/Cursors.h"

namespace vcl {

using TCursorListener = void (*)(HCURSOR cursor);
// Returns the previous listener; nil stops listening.
TCursorListener SetCursorListener(TCursorListener listener);

}  // namespace vcl

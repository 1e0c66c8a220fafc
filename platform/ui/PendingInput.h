// Key presses that wait while work holds the program's loop, for long work that gives way to
// the user (it stops, or leaves its result to the newer input) instead of making the keys wait
// for it. Looking hands nothing to any window: the keys are handled in their order once the
// loop runs again.
#pragma once
#include <functional>
#include <vector>

#include "platform/rtl/Types.h"

namespace vcl {

// A key went down or a character was typed, and waits to be handled.
bool KeyPressPending();
// Escape went down and waits to be handled.
bool EscapePending();

// For the backends: takes in what the window system has for the program without handling any
// of it (it is handled when the loop next runs) and adds the virtual keys pressed among it to
// `pressed` (0 for a character typed without a key). Nil: only the posted messages are looked at.
using TPendingKeysSource = std::function<void(std::vector<Word>& pressed)>;
void SetPendingKeysSource(TPendingKeysSource source);

}  // namespace vcl

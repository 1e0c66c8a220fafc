// Real SDL events put on SDL's event queue for the backend's window, as the window system would
// deliver them: for tests and scripted demos of the real backend. They are handled when the
// loop next waits (or at TSdlBackend::ProcessEvents). Each returns false when SDL refuses the
// event (no window open, queue full).
#pragma once
#include "platform/backend/SdlBackend.h"
#include "platform/ui/ControlTypes.h"

namespace vcl {

bool PushSdlMouseMove(const TSdlBackend& backend, TPoint windowPoint);
bool PushSdlMouseButton(const TSdlBackend& backend, TPoint windowPoint, TMouseButton button, bool down);
// notches > 0 turns the wheel away from the user.
bool PushSdlMouseWheel(const TSdlBackend& backend, Integer notches);
// The key of a virtual-key code (Keys.h) going down or up; false for a key SDL has no code for.
bool PushSdlKey(const TSdlBackend& backend, Word virtualKey, bool down);
// UTF-8 text as typed (split into as many events as SDL needs).
bool PushSdlText(const TSdlBackend& backend, const String& text);
// The user closing the window.
bool PushSdlQuit();

}  // namespace vcl

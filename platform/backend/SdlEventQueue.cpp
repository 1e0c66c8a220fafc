/*
 * Builds SDL events by hand, stamped with the backend window's id, and pushes them onto SDL's
 * queue so the backend handles them like window-system input. Each pusher refuses while the window
 * is closed. Text is split into events that each hold only whole UTF-8 characters.
 */
#include "platform/backend/SdlEventQueue.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/backend/SdlKeys.h"

namespace vcl {

namespace {
// SDL_PushEvent gives 1 when the event is queued; only that counts as success.
bool Push(SDL_Event& event) { return SDL_PushEvent(&event) == 1; }

Uint8 SdlButton(TMouseButton button) {
  switch (button) {
    case mbRight: return SDL_BUTTON_RIGHT;
    case mbMiddle: return SDL_BUTTON_MIDDLE;
    default: return SDL_BUTTON_LEFT;
  }
}

// The length of the UTF-8 sequence a lead byte starts (1 for stray bytes).
size_t SequenceLength(unsigned char lead) {
  // Continuation bytes (below 0xC0) count as one, so a stray byte travels alone.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

bool PushSdlMouseMove(const TSdlBackend& backend, TPoint p) {
  if (!backend.IsOpen()) return false;
  // Zeroed so every field left unset reads 0.
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.windowID = backend.WindowId();
  e.motion.x = p.X;
  e.motion.y = p.Y;
  return Push(e);
}

bool PushSdlMouseButton(const TSdlBackend& backend, TPoint p, TMouseButton button, bool down) {
  if (!backend.IsOpen()) return false;
  SDL_Event e{};
  e.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = backend.WindowId();
  e.button.button = SdlButton(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = p.X;
  e.button.y = p.Y;
  return Push(e);
}

bool PushSdlMouseWheel(const TSdlBackend& backend, Integer notches) {
  if (!backend.IsOpen()) return false;
  SDL_Event e{};
  e.wheel.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = backend.WindowId();
  e.wheel.y = notches;
  // Both wheel fields carry the same count.
  e.wheel.preciseY = static_cast<float>(notches);
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return Push(e);
}

bool PushSdlKey(const TSdlBackend& backend, Word virtualKey, bool down) {
  // A virtual key with no SDL code maps to 0 and is refused.
  const Integer key = SdlKeyOfVirtualKey(virtualKey);
  if (!backend.IsOpen() || !key) return false;
  SDL_Event e{};
  e.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = backend.WindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  // Num Lock is reported on, which the backend's key mapping receives as its Num Lock flag.
  e.key.keysym.mod = KMOD_NUM;
  return Push(e);
}

bool PushSdlText(const TSdlBackend& backend, const String& text) {
  if (!backend.IsOpen()) return false;
  // The event is zeroed, so the NUL terminator is already in the last byte.
  constexpr size_t MaxBytes = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
  size_t at = 0;
  while (at < text.size()) {
    // Whole characters only in each event.
    size_t end = at;
    while (end < text.size()) {
      // The min keeps a cut-off sequence at the end from running past the string.
      const size_t len = std::min(SequenceLength(static_cast<unsigned char>(text[end])), text.size() - end);
      // With SDL's 32-byte field, MaxBytes is 31: after 30 bytes a 2-byte character would make 32,
      // so it starts the next event.
      if (end - at + len > MaxBytes) break;
      end += len;
    }
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    e.text.windowID = backend.WindowId();
    std::memcpy(e.text.text, text.data() + at, end - at);
    // Events already pushed stay queued, so part of the text may arrive.
    if (!Push(e)) return false;
    at = end;
  }
  return true;
}

// Needs no open window.
bool PushSdlQuit() {
  SDL_Event e{};
  e.quit.type = SDL_QUIT;
  return Push(e);
}

}  // namespace vcl

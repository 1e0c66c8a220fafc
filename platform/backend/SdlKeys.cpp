/*
 * Translates between SDL key codes and the platform's virtual-key codes in both directions, and
 * SDL mouse buttons to the platform's buttons. Letters, digits and function keys are mapped by
 * their offset within a run. The keypad's digits and point go through a table whose result depends
 * on Num Lock. Every other key goes through a table of pairs searched in order. Both directions
 * read the same two tables, so keys shared between them map back consistently.
 */
#include "platform/backend/SdlKeys.h"

#include <SDL.h>

#include "platform/ui/Keys.h"

namespace vcl {

namespace {
struct TKeyPair {
  SDL_Keycode Sdl;
  Word Vk;
};

// Searched front to back in both directions. Where two SDL keys share one code (Return and keypad
// Enter give VK_RETURN; Application and Menu give VK_APPS), the reverse lookup returns the earlier
// pair.
constexpr TKeyPair NamedKeys[] = {
    {SDLK_RETURN, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE}, {SDLK_MINUS, VK_OEM_MINUS}, {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_LEFTBRACKET, VK_OEM_4}, {SDLK_RIGHTBRACKET, VK_OEM_6}, {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_SEMICOLON, VK_OEM_1}, {SDLK_QUOTE, VK_OEM_7}, {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_COMMA, VK_OEM_COMMA}, {SDLK_PERIOD, VK_OEM_PERIOD}, {SDLK_SLASH, VK_OEM_2},
    {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_PRINTSCREEN, VK_SNAPSHOT}, {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_PAUSE, VK_PAUSE}, {SDLK_INSERT, VK_INSERT}, {SDLK_HOME, VK_HOME}, {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_DELETE, VK_DELETE}, {SDLK_END, VK_END}, {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_RIGHT, VK_RIGHT},
    {SDLK_LEFT, VK_LEFT}, {SDLK_DOWN, VK_DOWN}, {SDLK_UP, VK_UP}, {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_KP_DIVIDE, VK_DIVIDE}, {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PLUS, VK_ADD}, {SDLK_KP_ENTER, VK_RETURN}, {SDLK_APPLICATION, VK_APPS}, {SDLK_MENU, VK_APPS},
    {SDLK_HELP, VK_HELP}, {SDLK_SELECT, VK_SELECT}, {SDLK_EXECUTE, VK_EXECUTE}, {SDLK_SLEEP, VK_SLEEP},
    {SDLK_LCTRL, VK_LCONTROL}, {SDLK_LSHIFT, VK_LSHIFT}, {SDLK_LALT, VK_LMENU}, {SDLK_LGUI, VK_LWIN},
    {SDLK_RCTRL, VK_RCONTROL}, {SDLK_RSHIFT, VK_RSHIFT}, {SDLK_RALT, VK_RMENU}, {SDLK_RGUI, VK_RWIN},
    {SDLK_MUTE, VK_VOLUME_MUTE}, {SDLK_VOLUMEDOWN, VK_VOLUME_DOWN}, {SDLK_VOLUMEUP, VK_VOLUME_UP},
    {SDLK_AC_BACK, VK_BROWSER_BACK}, {SDLK_AC_FORWARD, VK_BROWSER_FORWARD}};

// The keypad's digits and point: with Num Lock, and without (navigation).
struct TKeypadKey {
  SDL_Keycode Sdl;
  Word WithNumLock;
  Word WithoutNumLock;
};
// Example: SDLK_KP_8 gives VK_NUMPAD8 with Num Lock and VK_UP without it.
constexpr TKeypadKey KeypadKeys[] = {
    {SDLK_KP_0, VK_NUMPAD0, VK_INSERT}, {SDLK_KP_1, VK_NUMPAD1, VK_END}, {SDLK_KP_2, VK_NUMPAD2, VK_DOWN},
    {SDLK_KP_3, VK_NUMPAD3, VK_NEXT},   {SDLK_KP_4, VK_NUMPAD4, VK_LEFT}, {SDLK_KP_5, VK_NUMPAD5, VK_CLEAR},
    {SDLK_KP_6, VK_NUMPAD6, VK_RIGHT},  {SDLK_KP_7, VK_NUMPAD7, VK_HOME}, {SDLK_KP_8, VK_NUMPAD8, VK_UP},
    {SDLK_KP_9, VK_NUMPAD9, VK_PRIOR},  {SDLK_KP_PERIOD, VK_DECIMAL, VK_DELETE}};
}  // namespace

Word VirtualKeyOfSdlKey(Integer sdlKeycode, bool numLock) {
  const SDL_Keycode key = static_cast<SDL_Keycode>(sdlKeycode);
  // Example: SDLK_c lies two past SDLK_a, so it gives 'A' + 2 = 'C'. Letter keys take their
  // upper-case letter as their code.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Word>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Word>('0' + (key - SDLK_0));
  // The function keys are checked as two runs, each offset from its own first key.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Word>(VK_F1 + (key - SDLK_F1));
  if (key >= SDLK_F13 && key <= SDLK_F24) return static_cast<Word>(VK_F13 + (key - SDLK_F13));
  for (const auto& k : KeypadKeys)
    if (k.Sdl == key) return numLock ? k.WithNumLock : k.WithoutNumLock;
  for (const auto& k : NamedKeys)
    if (k.Sdl == key) return k.Vk;
  // 0 marks a key with no virtual code.
  return 0;
}

// Any code other than the six sided modifiers comes back unchanged.
Word GenericVirtualKey(Word key) {
  switch (key) {
    case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU: return VK_MENU;
    default: return key;
  }
}

// On false, button is left as it was.
bool MouseButtonOfSdlButton(Integer sdlButton, TMouseButton& button) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = mbLeft; return true;
    case SDL_BUTTON_RIGHT: button = mbRight; return true;
    case SDL_BUTTON_MIDDLE: button = mbMiddle; return true;
    default: return false;
  }
}

Integer SdlKeyOfVirtualKey(Word key) {
  if (key >= 'A' && key <= 'Z') return SDLK_a + (key - 'A');
  if (key >= '0' && key <= '9') return SDLK_0 + (key - '0');
  if (key >= VK_F1 && key <= VK_F12) return SDLK_F1 + (key - VK_F1);
  if (key >= VK_F13 && key <= VK_F24) return SDLK_F13 + (key - VK_F13);
  // Only the Num Lock codes are compared here. So VK_END falls through to the named table and
  // gives SDLK_END, never SDLK_KP_1.
  for (const auto& k : KeypadKeys)
    if (k.WithNumLock == key) return k.Sdl;
  // The generic modifiers stand for their left keys.
  if (key == VK_SHIFT) return SDLK_LSHIFT;
  if (key == VK_CONTROL) return SDLK_LCTRL;
  if (key == VK_MENU) return SDLK_LALT;
  for (const auto& k : NamedKeys)
    if (k.Vk == key) return k.Sdl;
  // 0 marks a code with no SDL key.
  return 0;
}

}  // namespace vcl

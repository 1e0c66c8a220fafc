// SDL's events as the platform's input: mouse, wheel, keys and typed text go through the same
// routing as synthetic input (Input.h); window events resize the desktop, repaint, or close.
#include "platform/backend/SdlKeys.h"
#include "platform/backend/SdlState.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"

namespace vcl {
namespace sdl_backend {

namespace {

void MoveMouse(TPoint p) {
  TPoint now;
  GetCursorPos(now);
  if (now != p) Input.MoveTo(p);
}

void MouseButton(const SDL_MouseButtonEvent& e) {
  TMouseButton button;
  if (!MouseButtonOfSdlButton(e.button, button)) return;
  MoveMouse(TPoint(e.x, e.y));
  if (e.state == SDL_PRESSED)
    Input.Press(button);
  else
    Input.Release(button);
}

void MouseWheel(const SDL_MouseWheelEvent& e) {
  Integer notches = e.y;
  if (e.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (notches == 0) return;
  TPoint p;
  GetCursorPos(p);
  Input.Wheel(p, notches);
}

void Key(const SDL_KeyboardEvent& e) {
  const Word key = VirtualKeyOfSdlKey(e.keysym.sym, (e.keysym.mod & KMOD_NUM) != 0);
  if (!key) return;
  const Word generic = GenericVirtualKey(key);
  const bool down = e.state == SDL_PRESSED;
  // The sided key is kept too, so GetKeyState tells left from right.
  if (generic != key) SetKeyState(key, down);
  if (down)
    Input.KeyDown(generic);
  else
    Input.KeyUp(generic);
}

// Text typed with the keyboard (or an input method). The modifiers that were needed to type it
// (Shift, AltGr) are already in the characters, so the keys are read as up meanwhile, and as
// they were afterwards.
template <class F>
void WithModifiersUp(F&& type) {
  TKeyboardState held;
  GetKeyboardState(held);
  TKeyboardState plain = held;
  for (Word k : {VK_SHIFT, VK_LSHIFT, VK_RSHIFT, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU, VK_LMENU, VK_RMENU})
    plain[k] &= 0x7F;
  plain[VK_CAPITAL] &= 0xFE;
  SetKeyboardState(plain);
  auto restore = Finally([&held] { SetKeyboardState(held); });
  type();
}

// Each character as the keyboard would type it alone (an input method's text).
void TypeText(const char* text) {
  WithModifiersUp([text] { Input.Type(String(text)); });
}

// A key's press that typed one character: the key is pressed with it, so that a control that
// reads the key (+ and - of a list, the keypad's keys) sees it as well as the character.
bool TypeKeyText(const SDL_KeyboardEvent& press, const char* text) {
  const String typed(text);
  size_t length = 0;
  const vcl::Char ch = typed.empty() ? 0 : utf8::Decode(typed, 0, length);
  if (!ch || length != typed.size()) return false;
  const Word key = VirtualKeyOfSdlKey(press.keysym.sym, (press.keysym.mod & KMOD_NUM) != 0);
  WithModifiersUp([key, ch] { Input.KeyTyping(GenericVirtualKey(key), ch); });
  return true;
}

bool AcceleratorHeld() { return GetKeyState(VK_LMENU) < 0 && GetKeyState(VK_CONTROL) >= 0; }

void CloseRequested() {
  if (!Application) return;
  auto* main = dynamic_cast<TCustomForm*>(Application->MainForm());
  // The main form may refuse (CloseQuery, OnClose); while a modal form holds it, the program ends
  // and the modal loops end with it.
  if (main && main->HandleAllocated() && main->Visible() && IsWindowEnabled(main->Handle()))
    main->Close();
  else
    Application->Terminate();
}

void WindowEvent(TSdlBackend::TState& state, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      FitDesktopToWindow(state);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      state.Exposed = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // The window manager's close box (or Alt+F4 there).
      CloseRequested();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      // Keys released elsewhere never come back up here.
      TKeyboardState keys;
      GetKeyboardState(keys);
      for (Byte& k : keys) k &= 0x01;
      SetKeyboardState(keys);
      state.TypedKeys.clear();
      break;
    }
    default:
      break;
  }
}

void Handle(TSdlBackend::TState& state, const SDL_Event& event, bool textFollows) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      MoveMouse(TPoint(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MouseButton(event.button);
      break;
    case SDL_MOUSEWHEEL:
      MouseWheel(event.wheel);
      break;
    case SDL_KEYDOWN:
      if (textFollows && AcceleratorHeld()) {
        // Left Alt makes the press an accelerator, never typed text (right Alt may be AltGr).
        state.Pending.pop_front();
        Key(event.key);
      } else if (textFollows) {
        // A press that types text comes as that text, with the key when it typed one character.
        state.TypedKeys.insert(event.key.keysym.sym);
        if (TypeKeyText(event.key, state.Pending.front().text.text)) state.Pending.pop_front();
      } else {
        Key(event.key);
      }
      break;
    case SDL_KEYUP:
      if (state.TypedKeys.erase(event.key.keysym.sym) == 0) Key(event.key);
      break;
    case SDL_TEXTINPUT:
      TypeText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      WindowEvent(state, event.window);
      break;
    case SDL_QUIT:
      CloseRequested();
      break;
    default:
      break;
  }
}

}  // namespace

void HandlePendingEvents(TSdlBackend::TState& state) {
  while (!state.Pending.empty()) {
    const SDL_Event event = state.Pending.front();
    state.Pending.pop_front();
    const bool textFollows = !state.Pending.empty() && state.Pending.front().type == SDL_TEXTINPUT;
    Handle(state, event, textFollows);
  }
}

}  // namespace sdl_backend
}  // namespace vcl

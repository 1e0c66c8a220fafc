/*
 * Keeps one 256-entry key-state table for the process, each byte holding a down bit and a toggled
 * bit, and answers GetKeyState and the shift-state queries from it. Generic Shift, Ctrl and Alt
 * read as down while either side is, both in GetKeyState and in the copy GetKeyboardState returns.
 */
#include "platform/ui/Keys.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

namespace {

constexpr Byte KeyDown = 0x80;
constexpr Byte KeyToggled = 0x01;

TKeyboardState& KeyState() {
  static TKeyboardState state{};
  return state;
}

// Callers pass a code already range-checked or one of the fixed modifier codes.
bool Down(Integer vk) { return (KeyState()[static_cast<std::size_t>(vk)] & KeyDown) != 0; }

// The generic Shift, Ctrl and Alt keys are down while either of their sides is.
bool GenericDown(Integer vk) {
  switch (vk) {
    case VK_SHIFT:
      return Down(VK_SHIFT) || Down(VK_LSHIFT) || Down(VK_RSHIFT);
    case VK_CONTROL:
      return Down(VK_CONTROL) || Down(VK_LCONTROL) || Down(VK_RCONTROL);
    case VK_MENU:
      return Down(VK_MENU) || Down(VK_LMENU) || Down(VK_RMENU);
    default:
      return Down(vk);
  }
}

}  // namespace

SmallInt GetKeyState(Integer virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  const bool toggled = (KeyState()[static_cast<std::size_t>(virtualKey)] & KeyToggled) != 0;
  // Bit 15 makes the SmallInt negative, which is what callers test with < 0; bit 0 is the toggle.
  return static_cast<SmallInt>((GenericDown(virtualKey) ? 0x8000 : 0) | (toggled ? 1 : 0));
}

void SetKeyState(Integer virtualKey, bool down) {
  // Unlike GetKeyState, which returns 0 for such codes, setting one throws.
  if (virtualKey < 0 || virtualKey > 255)
    throw EInvalidOperation(Format("Virtual-key code %d is out of range (0..255)", {virtualKey}));
  Byte& key = KeyState()[static_cast<std::size_t>(virtualKey)];
  // The toggle flips only on an up-to-down transition, so a repeated down keeps it; two presses of
  // Caps Lock turn it on, then off.
  if (down && !(key & KeyDown)) key ^= KeyToggled;
  key = static_cast<Byte>(down ? (key | KeyDown) : (key & ~KeyDown));
}

void GetKeyboardState(TKeyboardState& state) {
  state = KeyState();
  // Only the copy gets the generic modifier down bits; the stored table is left as set.
  for (Integer vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
    if (GenericDown(vk)) state[static_cast<std::size_t>(vk)] |= KeyDown;
}

void SetKeyboardState(const TKeyboardState& state) { KeyState() = state; }

void ResetKeyboardState() { KeyState().fill(0); }

// Shift and Ctrl come from the current key state, Alt from the key data's AltMask bit.
TShiftState KeyDataToShiftState(Integer keyData) {
  TShiftState result;
  if (GetKeyState(VK_SHIFT) < 0) result.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) result.Include(ssCtrl);
  if (keyData & AltMask) result.Include(ssAlt);
  return result;
}

TShiftState KeyboardStateToShiftState(const TKeyboardState& state) {
  TShiftState result;
  // Reads the given table's down bits directly, so generic modifiers count only when their own bit
  // is set, as GetKeyboardState ensures for its copy.
  auto down = [&state](Integer vk) { return (state[static_cast<std::size_t>(vk)] & KeyDown) != 0; };
  if (down(VK_SHIFT)) result.Include(ssShift);
  if (down(VK_MENU)) result.Include(ssAlt);
  if (down(VK_CONTROL)) result.Include(ssCtrl);
  if (down(VK_LBUTTON)) result.Include(ssLeft);
  if (down(VK_RBUTTON)) result.Include(ssRight);
  if (down(VK_MBUTTON)) result.Include(ssMiddle);
  return result;
}

TShiftState KeyboardStateToShiftState() {
  TKeyboardState state;
  GetKeyboardState(state);
  return KeyboardStateToShiftState(state);
}

}  // namespace vcl

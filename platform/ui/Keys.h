// Virtual-key codes, the shift state and the keyboard state.
//
// The keyboard state is the platform's own: synthetic input (and a real backend) sets keys down
// and up with SetKeyState, and GetKeyState reads them back the way the platform's GetKeyState
// does: the high bit (a negative value) means "down", the low bit "toggled" (Caps Lock style).
#pragma once
#include <array>

#include "platform/rtl/Sets.h"
#include "platform/rtl/Types.h"

namespace vcl {

// ---- Virtual-key codes (letters and digits are their upper-case ASCII codes: 'A' = 65) ------
inline constexpr Word VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04,
                      VK_XBUTTON1 = 0x05, VK_XBUTTON2 = 0x06, VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C,
                      VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13,
                      VK_CAPITAL = 0x14, VK_KANA = 0x15, VK_HANGUL = 0x15, VK_JUNJA = 0x17, VK_FINAL = 0x18,
                      VK_HANJA = 0x19, VK_KANJI = 0x19, VK_ESCAPE = 0x1B, VK_CONVERT = 0x1C,
                      VK_NONCONVERT = 0x1D, VK_ACCEPT = 0x1E, VK_MODECHANGE = 0x1F, VK_SPACE = 0x20,
                      VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25,
                      VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SELECT = 0x29, VK_PRINT = 0x2A,
                      VK_EXECUTE = 0x2B, VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
                      VK_HELP = 0x2F, VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D, VK_SLEEP = 0x5F,
                      VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62, VK_NUMPAD3 = 0x63,
                      VK_NUMPAD4 = 0x64, VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD7 = 0x67,
                      VK_NUMPAD8 = 0x68, VK_NUMPAD9 = 0x69, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B,
                      VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F,
                      VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75,
                      VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B,
                      VK_F13 = 0x7C, VK_F14 = 0x7D, VK_F15 = 0x7E, VK_F16 = 0x7F, VK_F17 = 0x80,
                      VK_F18 = 0x81, VK_F19 = 0x82, VK_F20 = 0x83, VK_F21 = 0x84, VK_F22 = 0x85,
                      VK_F23 = 0x86, VK_F24 = 0x87, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91, VK_LSHIFT = 0xA0,
                      VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3, VK_LMENU = 0xA4,
                      VK_RMENU = 0xA5, VK_BROWSER_BACK = 0xA6, VK_BROWSER_FORWARD = 0xA7,
                      VK_VOLUME_MUTE = 0xAD, VK_VOLUME_DOWN = 0xAE, VK_VOLUME_UP = 0xAF, VK_OEM_1 = 0xBA,
                      VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE,
                      VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD,
                      VK_OEM_7 = 0xDE, VK_OEM_8 = 0xDF, VK_OEM_102 = 0xE2, VK_PROCESSKEY = 0xE5,
                      VK_PACKET = 0xE7, VK_ATTN = 0xF6, VK_PLAY = 0xFA, VK_ZOOM = 0xFB, VK_NONAME = 0xFC,
                      VK_PA1 = 0xFD, VK_OEM_CLEAR = 0xFE;

// The Alt bit of a key message's key data (bit 29, the "context code").
constexpr Integer AltMask = 0x20000000;

// ---- Shift state ----------------------------------------------------------------------------
// (No ssHorizontal here: that name belongs to the scroll-style enumeration.)
enum TShiftStateItem {
  ssShift,
  ssAlt,
  ssCtrl,
  ssLeft,
  ssRight,
  ssMiddle,
  ssDouble,
  ssTouch,
  ssPen,
  ssCommand
};
using TShiftState = Set<TShiftStateItem>;

// ---- Keyboard state -------------------------------------------------------------------------
// One byte per virtual key: bit 7 down, bit 0 toggled.
using TKeyboardState = std::array<Byte, 256>;

// Negative while the key is down; bit 0 set while toggled. VK_SHIFT, VK_CONTROL and VK_MENU are
// also down while their left or right key is. Codes outside 0..255 read as 0.
SmallInt GetKeyState(Integer virtualKey);
// Puts a key down or up (synthetic input). A key going down flips its toggle bit.
// Raises EInvalidOperation for a code outside 0..255.
void SetKeyState(Integer virtualKey, bool down);
void GetKeyboardState(TKeyboardState& state);
void SetKeyboardState(const TKeyboardState& state);
// Every key up and untoggled (tests start from here).
void ResetKeyboardState();

// Shift and Ctrl as GetKeyState reads them now, Alt from the key data's context bit.
TShiftState KeyDataToShiftState(Integer keyData);
// Shift, Alt, Ctrl and the three mouse buttons of a keyboard state.
TShiftState KeyboardStateToShiftState(const TKeyboardState& state);
TShiftState KeyboardStateToShiftState();

}  // namespace vcl

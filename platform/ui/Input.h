// Synthetic input: what a user does with the mouse and the keyboard, turned into the messages the
// platform would post (routed by hit testing, capture, focus and activation), then handled at
// once by pumping the message queue. The real backend feeds its events through the same calls.
//
// Points are screen coordinates unless a control is given (then its client coordinates; without
// a point, the centre of its client area). Two presses of the same button within the double-click
// time (GetDoubleClickTime) and the double-click distance on a window whose class asks for it
// make a double click, as on the platform: let time pass with Wait between separate clicks.
#pragma once
#include <utility>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Windows.h"

namespace vcl {

class TInput {
 public:
  // ---- Mouse ----------------------------------------------------------------------------------
  void MoveTo(TPoint screenPoint);
  void MoveTo(TControl* control, TPoint clientPoint);
  void MoveTo(TControl* control);
  void Press(TMouseButton button = mbLeft);
  void Release(TMouseButton button = mbLeft);
  // Move, press and release; shift keys are held around it.
  void Click(TPoint screenPoint, TMouseButton button = mbLeft, TShiftState shift = {});
  void Click(TControl* control, TPoint clientPoint, TMouseButton button = mbLeft, TShiftState shift = {});
  void Click(TControl* control);
  void DoubleClick(TPoint screenPoint, TMouseButton button = mbLeft);
  void DoubleClick(TControl* control, TPoint clientPoint);
  void DoubleClick(TControl* control);
  // Press at from, move there in steps, release at to.
  void Drag(TPoint from, TPoint to, Integer steps = 4, TMouseButton button = mbLeft);
  // notches > 0 turns the wheel away from the user (up), < 0 towards (down); WHEEL_DELTA each.
  void Wheel(Integer notches, TShiftState shift = {});
  void Wheel(TPoint screenPoint, Integer notches, TShiftState shift = {});

  // ---- Keyboard -------------------------------------------------------------------------------
  void KeyDown(Word key);
  void KeyUp(Word key);
  // Holds the shift keys, presses and releases the key, with the character it types.
  void Key(Word key, TShiftState shift = {});
  // One character as the keyboard would type it (WM_KEYDOWN, WM_CHAR, WM_KEYUP).
  void Char(vcl::Char ch);
  // A character the keyboard typed with the key: one with a key of its own goes as Char does;
  // any other comes with the key that typed it (the keypad's +, a shifted =, a key of another
  // layout), so that the key's press is seen as well, rather than as a character alone.
  void KeyTyping(Word key, vcl::Char ch);
  // Each character of a UTF-8 text.
  void Type(const String& text);

  // ---- Time -----------------------------------------------------------------------------------
  // Lets time pass (the virtual clock advances; the real one sleeps), then handles the messages.
  void Wait(Cardinal ms);
  // Handles every waiting message (painting included).
  void Pump();

  // Every button and key up, no double click pending (tests start from here).
  void Reset();

 private:
  void MouseMessage(TPoint screenPoint, Cardinal clientMsg, Cardinal ncMsg, TMouseButton button, bool down);
  void PostKey(Cardinal msg, Word key, bool up);
  Word ButtonKeys() const;

  friend bool TranslateMessage(const TMsg& msg);
  friend void DiscardTranslation(const TMsg& msg);
  std::vector<vcl::Char> FPacketChars;  // characters typed without a key of their own
  // Characters of keys pressed through KeyTyping, in the order of the presses.
  std::vector<std::pair<Word, vcl::Char>> FKeyChars;
  TMouseButton FLastButton = mbLeft;
  HWND FLastWindow = 0;
  Cardinal FLastTime = 0;
  TPoint FLastPos;
  bool FLastDown = false;
};

// The one input of the process.
extern TInput Input;

// The keyboard's translation: for a WM_KEYDOWN/WM_SYSKEYDOWN that reaches its window, posts the
// character the key types with the current shift state (WM_CHAR/WM_SYSCHAR) right behind it.
bool TranslateMessage(const TMsg& msg);
// A key message handled before translation types nothing: forgets what it would have typed.
void DiscardTranslation(const TMsg& msg);
// Installs the application's keyboard step (once): key messages first go to the control as
// CN_KEYDOWN etc. (dialog keys, tab navigation; a non-zero answer handles them), the rest are
// translated and dispatched.
void InstallKeyboardPreprocessor();

}  // namespace vcl

/*
 * Turns the mouse and keyboard calls of TInput into posted messages, then pumps the queue so they
 * are handled at once. Mouse events find their window through MouseTarget (capture first, then hit
 * testing that passes through transparent windows). They send WM_SETCURSOR and WM_MOUSEACTIVATE
 * before the button message, and the FLast fields turn a second close press into a double click.
 * Window moves, scroll-bar tracking and pending drags take the mouse before ordinary messages.
 * Keys set the key-state table and post to the focus; the installed preprocessor offers each key
 * to a control as a CN_ message before TranslateMessage posts its character from FPacketChars,
 * FKeyChars or the US layout.
 */
#include "platform/ui/Input.h"

#include <cstdlib>

#include "platform/rtl/Clock.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/WindowMoving.h"
#include "platform/ui/WindowRecord.h"

namespace vcl {

// The single instance that HoldShift, TranslateMessage and DiscardTranslation use directly.
TInput Input;

namespace {

// Where the mouse was last moved, and where the cursor stayed on the desktop: a window system
// that holds the mouse for a pressed button reports it beyond the desktop's edges too.
struct TPointer {
  // The point the caller asked for, possibly beyond the desktop; Release ends a window move there.
  TPoint Moved;
  // The point read back after setting the cursor, which MoveTo routes and Release compares
  // against.
  TPoint OnDesktop;
};
TPointer& MousePointer() {
  static TPointer pointer;
  return pointer;
}

// The virtual key whose down bit Press and Release set, so GetKeyState and ButtonKeys see the
// button held; any button other than right and middle counts as left.
Word ButtonKey(TMouseButton b) {
  switch (b) {
    case mbRight: return VK_RBUTTON;
    case mbMiddle: return VK_MBUTTON;
    default: return VK_LBUTTON;
  }
}

struct TButtonMessages {
  Cardinal Down, Up, DblClk, NcDown, NcUp, NcDblClk;
};
// The client and non-client down, up and double-click message numbers of a button, so Press,
// Release and MouseMessage pick messages by button without switching themselves.
TButtonMessages MessagesOf(TMouseButton b) {
  switch (b) {
    case mbRight:
      return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDOWN + 2};
    case mbMiddle:
      return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_NCLBUTTONDOWN + 6, WM_NCLBUTTONDOWN + 7,
              WM_NCLBUTTONDOWN + 8};
    default:
      return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK};
  }
}

// The result is the cursor position read back after setting it, so any limit the cursor keeps
// applies to the returned point.
TPoint ClampToDesktop(TPoint p) {
  TPoint clamped = p;
  SetCursorPos(p.X, p.Y);
  GetCursorPos(clamped);
  return clamped;
}

// Centre in client coordinates, rounding down: a 101x50 client area gives (50, 25).
TPoint CenterOf(TControl* control) {
  const TRect r = control->ClientRect();
  return TPoint(r.Width() / 2, r.Height() / 2);
}

// The deepest shown window at a screen point among the top-level windows behind top.
HWND WindowBehind(HWND top, TPoint p) {
  // Walks the top-level z-order below top, skipping hidden windows and those whose rectangle
  // misses the point; the first hit is then descended into.
  for (HWND h = GetWindow(top, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT)) {
    TRect r;
    if (!IsWindowVisible(h) || !GetWindowRect(h, r) || !r.Contains(p)) continue;
    HWND deepest = h;
    // Descends through visible children under the point; a null child or the window itself ends
    // the descent.
    for (;;) {
      TPoint local = p;
      ScreenToClient(deepest, local);
      const HWND child = ChildWindowFromPointEx(deepest, local, CWP_SKIPINVISIBLE);
      // A disabled child leaves the point to its parent.
      if (!child || child == deepest || !IsWindowEnabled(child)) break;
      deepest = child;
    }
    return deepest;
  }
  // 0 when no window behind top contains the point.
  return 0;
}

// The window a mouse event at a screen point goes to, and where in it: the capture holder
// (always its client area), else the window under the point, asking up through transparent
// windows; a transparent top-level window (a hint) lets the mouse through to the windows
// behind it.
HWND MouseTarget(TPoint p, Integer& hit) {
  // Defaults to the client area, so a capture holder always gets client messages.
  hit = HTCLIENT;
  if (HWND capture = GetCapture()) return capture;
  HWND target = WindowFromPoint(p);
  while (target) {
    // Each candidate says where the point falls; HTTRANSPARENT hands the question to the parent
    // or, for a top-level window, to the window behind it.
    hit = static_cast<Integer>(SendMessage(target, WM_NCHITTEST, 0, PointToLParam(p)));
    if (hit != HTTRANSPARENT) break;
    const HWND parent = GetAncestor(target, GA_PARENT);
    target = parent ? parent : WindowBehind(target, p);
  }
  // Null when no window is under the point or every window there answered HTTRANSPARENT.
  return target;
}

// Windows in a disabled top-level window (behind a modal one) get no mouse input.
bool Blocked(HWND window) {
  // A window with no root counts as blocked too.
  const HWND top = GetAncestor(window, GA_ROOT);
  return !top || !IsWindowEnabled(top);
}

// The character a key types with the shift state, as the keyboard layout (US) would: 0 for none.
vcl::Char CharOfKey(Word key, TShiftState shift) {
  // Caps Lock (the toggled bit of VK_CAPITAL) inverts Shift for letters only; digits and
  // punctuation below test Shift alone. Example: Shift with Caps Lock on types 'a' from the 'A'
  // key.
  const bool shifted = shift.Contains(ssShift) != ((GetKeyState(VK_CAPITAL) & 1) != 0);
  // Ctrl without Alt gives control characters: Ctrl+C gives 3, Ctrl+Backspace 127, Ctrl+Enter 10,
  // any other key nothing. Ctrl with Alt falls through to the plain mapping.
  if (shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    if (key >= 'A' && key <= 'Z') return key - 'A' + 1;
    if (key == VK_BACK) return 127;
    if (key == VK_RETURN) return 10;
    return 0;
  }
  // Letter keys are the uppercase codes; adding 32 gives the lowercase letter, so 'A' (65) becomes
  // 'a' (97).
  if (key >= 'A' && key <= 'Z') return shifted ? key : key + 32;
  if (key >= '0' && key <= '9') {
    // Shifted digits indexed by the digit: Shift+'1' gives '!', Shift+'0' gives ')'.
    static const char upper[] = ")!@#$%^&*(";
    return shift.Contains(ssShift) ? static_cast<unsigned char>(upper[key - '0']) : key;
  }
  // Keypad digits ignore Shift here.
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return '0' + (key - VK_NUMPAD0);
  switch (key) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return 13;
    case VK_TAB: return 9;
    case VK_BACK: return 8;
    case VK_ESCAPE: return 27;
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_MULTIPLY: return '*';
    case VK_DIVIDE: return '/';
    case VK_DECIMAL: return '.';
    case VK_OEM_MINUS: return shift.Contains(ssShift) ? '_' : '-';
    case VK_OEM_PLUS: return shift.Contains(ssShift) ? '+' : '=';
    case VK_OEM_COMMA: return shift.Contains(ssShift) ? '<' : ',';
    case VK_OEM_PERIOD: return shift.Contains(ssShift) ? '>' : '.';
    default: return 0;
  }
}

// The key and shift state that type a character on a US keyboard (VK_PACKET when none does).
Word KeyOfChar(vcl::Char ch, TShiftState& shift) {
  // Only ASCII letters, digits, space and the four control characters map to keys; every other
  // character, punctuation included, becomes VK_PACKET. Example: 'q' gives the 'Q' key with no
  // shift, 'Q' the same key with ssShift.
  shift = {};
  if (ch >= 'a' && ch <= 'z') return static_cast<Word>(ch - 32);
  if (ch >= 'A' && ch <= 'Z') {
    shift.Include(ssShift);
    return static_cast<Word>(ch);
  }
  if (ch >= '0' && ch <= '9') return static_cast<Word>(ch);
  switch (ch) {
    case ' ': return VK_SPACE;
    case 13: return VK_RETURN;
    case 9: return VK_TAB;
    case 8: return VK_BACK;
    case 27: return VK_ESCAPE;
    default: return VK_PACKET;
  }
}

// Presses or releases the generic modifier keys through Input, each with its own message and pump;
// every caller pairs a down call with an up call around its action.
void HoldShift(TShiftState shift, bool down) {
  if (shift.Contains(ssShift)) down ? Input.KeyDown(VK_SHIFT) : Input.KeyUp(VK_SHIFT);
  if (shift.Contains(ssCtrl)) down ? Input.KeyDown(VK_CONTROL) : Input.KeyUp(VK_CONTROL);
  if (shift.Contains(ssAlt)) down ? Input.KeyDown(VK_MENU) : Input.KeyUp(VK_MENU);
}

}  // namespace

// ---- Mouse ---------------------------------------------------------------------------------------

Word TInput::ButtonKeys() const {
  // Builds the MK_ flags of a mouse message's wParam from the key-state table, so held buttons and
  // Shift or Ctrl show in each client mouse message.
  Word keys = 0;
  if (GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) keys |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  return keys;
}

void TInput::MouseMessage(TPoint p, Cardinal clientMsg, Cardinal ncMsg, TMouseButton button, bool down) {
  Integer hit = HTCLIENT;
  HWND target = MouseTarget(p, hit);
  // A dropped event leaves no cursor, activation or double-click bookkeeping behind.
  if (!target || Blocked(target)) return;
  const bool captured = GetCapture() == target;
  const bool isButton = clientMsg != WM_MOUSEMOVE;
  if (!captured) {
    // WM_SETCURSOR carries the hit code and the mouse message; its handler may destroy the window,
    // hence the IsWindow check.
    SendMessage(target, WM_SETCURSOR, target, MakeLParam(static_cast<Word>(hit), static_cast<Word>(clientMsg)));
    if (!IsWindow(target)) return;
  }
  if (isButton && down && !captured) {
    // Activation: a click on an inactive top-level window activates it unless it refuses.
    const HWND top = GetAncestor(target, GA_ROOT);
    if (top && top != GetActiveWindow()) {
      // The answer decides both activation and whether the click still reaches the window: the
      // ...ANDEAT answers swallow it.
      const LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, top,
                                         MakeLParam(static_cast<Word>(hit), static_cast<Word>(clientMsg)));
      if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) wnd::Activate(top, WA_CLICKACTIVE);
      if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return;
      if (!IsWindow(target)) return;
    }
  }
  // A second press close enough in time and place is a double click.
  Cardinal msg = clientMsg;
  Cardinal nc = ncMsg;
  if (isButton && down) {
    const Cardinal now = GetTickCount();
    const Integer dx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, dy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // Needs a previous unpaired press of the same button on the same window within
    // GetDoubleClickTime and within half the double-click size each way; SM_CXDOUBLECLK of 4
    // allows 2 pixels of drift. The unsigned subtraction stays correct across tick-count
    // wraparound.
    const bool dbl = FLastDown && FLastButton == button && FLastWindow == target &&
                     now - FLastTime <= GetDoubleClickTime() && std::abs(p.X - FLastPos.X) <= dx &&
                     std::abs(p.Y - FLastPos.Y) <= dy;
    // Client double clicks need CS_DBLCLKS on the window class; without it only a non-client press
    // becomes a double click, and a client press starts a new pair.
    if (dbl && (GetClassLong(target, GCL_STYLE) & CS_DBLCLKS)) {
      msg = MessagesOf(button).DblClk;
      nc = MessagesOf(button).NcDblClk;
      // Clearing FLastDown makes a third quick press a plain press, not another double click.
      FLastDown = false;
    } else if (dbl && hit != HTCLIENT) {
      nc = MessagesOf(button).NcDblClk;
      FLastDown = false;
    } else {
      FLastDown = true;
      FLastButton = button;
      FLastWindow = target;
      FLastTime = now;
      FLastPos = p;
    }
  }
  // Capture holders and client hits get client coordinates with the button flags; non-client hits
  // get the hit code with screen coordinates.
  if (captured || hit == HTCLIENT) {
    TPoint local = p;
    ScreenToClient(target, local);
    PostMessage(target, msg, ButtonKeys(), PointToLParam(local));
  } else {
    PostMessage(target, nc, static_cast<WPARAM>(hit), PointToLParam(p));
  }
  Pump();
}

void TInput::MoveTo(TPoint screenPoint) {
  // MousePointer keeps both the asked-for and the read-back point for Release.
  const TPoint p = ClampToDesktop(screenPoint);
  MousePointer() = {screenPoint, p};
  // Window moves, scroll-bar tracking and pending drags consume the move before any WM_MOUSEMOVE
  // is routed; only the window move gets the unclamped point.
  if (WindowMoving()) {
    // The frame follows the mouse itself: the window it sizes may grow the desktop.
    WindowMoveTo(screenPoint);
    Pump();
    return;
  }
  if (ScrollBarTracking()) {
    ScrollBarTrackMove(p);
    Pump();
    return;
  }
  if (DragPending()) {
    DragMouseMove(p);
    Pump();
    UpdateMouseControl();
    return;
  }
  // Moves pass mbLeft and down=false, which MouseMessage ignores since isButton is false.
  MouseMessage(p, WM_MOUSEMOVE, WM_NCMOUSEMOVE, mbLeft, false);
  UpdateMouseControl();
}

void TInput::MoveTo(TControl* control, TPoint clientPoint) { MoveTo(control->ClientToScreen(clientPoint)); }
void TInput::MoveTo(TControl* control) { MoveTo(control, CenterOf(control)); }

void TInput::Press(TMouseButton button) {
  TPoint p;
  // Presses happen where the cursor is, so a MoveTo must come first to choose the place.
  GetCursorPos(p);
  // The key state is set before routing, so handlers' GetKeyState and the MK_ flags already show
  // the button down.
  SetKeyState(ButtonKey(button), true);
  const auto m = MessagesOf(button);
  MouseMessage(p, m.Down, m.NcDown, button, true);
  UpdateMouseControl();
}

void TInput::Release(TMouseButton button) {
  TPoint p;
  GetCursorPos(p);
  SetKeyState(ButtonKey(button), false);
  if (button == mbLeft && WindowMoving()) {
    // When the cursor is still where MoveTo left it, the move ends at the requested point, so a
    // frame dragged beyond the desktop keeps that position.
    EndWindowMove(p == MousePointer().OnDesktop ? MousePointer().Moved : p);
    Pump();
    return;
  }
  if (button == mbLeft && ScrollBarTracking()) {
    ScrollBarTrackEnd(p);
    Pump();
    return;
  }
  if (button == mbLeft && DragPending()) {
    if (DragObject()) {
      DragMouseUp(p);
      Pump();
      UpdateMouseControl();
      return;
    }
    // A pending drag without a drag object is cancelled, and the release then goes to the window
    // as a normal button up.
    CancelDrag();
  }
  const auto m = MessagesOf(button);
  MouseMessage(p, m.Up, m.NcUp, button, false);
  UpdateMouseControl();
}

void TInput::Click(TPoint screenPoint, TMouseButton button, TShiftState shift) {
  // Modifiers go down before the move, so the move and both button messages carry them.
  HoldShift(shift, true);
  MoveTo(screenPoint);
  Press(button);
  Release(button);
  HoldShift(shift, false);
}

void TInput::Click(TControl* control, TPoint clientPoint, TMouseButton button, TShiftState shift) {
  Click(control->ClientToScreen(clientPoint), button, shift);
}

void TInput::Click(TControl* control) { Click(control, CenterOf(control)); }

void TInput::DoubleClick(TPoint screenPoint, TMouseButton button) {
  // Forgetting any earlier press makes the first press of the pair a plain one even after a close,
  // recent click.
  FLastDown = false;
  MoveTo(screenPoint);
  Press(button);
  Release(button);
  Press(button);
  Release(button);
}

void TInput::DoubleClick(TControl* control, TPoint clientPoint) { DoubleClick(control->ClientToScreen(clientPoint)); }
void TInput::DoubleClick(TControl* control) { DoubleClick(control, CenterOf(control)); }

void TInput::Drag(TPoint from, TPoint to, Integer steps, TMouseButton button) {
  MoveTo(from);
  Press(button);
  // At least one step; each step is an integer fraction of the way, the last landing exactly on
  // to. From (0,0) to (10,0) in 4 steps moves to x = 2, 5, 7, 10.
  steps = std::max(1, steps);
  for (Integer i = 1; i <= steps; ++i)
    MoveTo(TPoint(from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps));
  Release(button);
}

void TInput::Wheel(Integer notches, TShiftState shift) {
  TPoint p;
  GetCursorPos(p);
  Wheel(p, notches, shift);
}

void TInput::Wheel(TPoint screenPoint, Integer notches, TShiftState shift) {
  HoldShift(shift, true);
  const TPoint p = ClampToDesktop(screenPoint);
  // Goes to the capture holder, else the window under the point, else the focus, without the hit
  // testing and transparency MouseTarget applies.
  HWND target = GetCapture();
  if (!target) target = WindowFromPoint(p);
  if (!target) target = GetFocus();
  if (target && !Blocked(target)) {
    // Each notch is WHEEL_DELTA, sent as a signed 16-bit value in the high word, so -2 notches
    // send -2 * WHEEL_DELTA.
    const Integer delta = notches * WHEEL_DELTA;
    PostMessage(target, WM_MOUSEWHEEL, MakeWParam(ButtonKeys(), static_cast<Word>(static_cast<SmallInt>(delta))),
                PointToLParam(p));
    Pump();
  }
  HoldShift(shift, false);
}

// ---- Keyboard -----------------------------------------------------------------------------------

void TInput::PostKey(Cardinal msg, Word key, bool up) {
  // Installed before any key is posted, so posted keys pass through the CN_ step and translation.
  InstallKeyboardPreprocessor();
  HWND target = GetFocus();
  // Alt held or F10 makes a system key; with no focus the active window gets the key, as a system
  // key.
  bool sys = GetKeyState(VK_MENU) < 0 || key == VK_F10;
  if (!target) {
    target = GetActiveWindow();
    sys = true;
  }
  if (!target) return;
  if (sys && key != VK_MENU) msg = msg == WM_KEYDOWN ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  // VK_MENU itself always goes as a system key.
  if (key == VK_MENU) msg = msg == WM_KEYDOWN ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  // Key data: repeat count 1, the Alt context bit, the previous state and the transition bit.
  Integer data = 1;
  if (GetKeyState(VK_MENU) < 0) data |= AltMask;
  if (up) data |= static_cast<Integer>(0xC0000000u);
  PostMessage(target, msg, key, data);
}

bool TranslateMessage(const TMsg& msg) {
  // Only key downs type; everything else returns false untouched.
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  const Word key = LoWord(msg.wParam);
  vcl::Char ch = 0;
  // The character comes, in this order, from the next queued packet character for VK_PACKET, from
  // the front of FKeyChars when its key matches, or from the layout with the current shift state.
  if (key == VK_PACKET) {
    auto& pending = Input.FPacketChars;
    if (pending.empty()) return false;
    ch = pending.front();
    pending.erase(pending.begin());
  } else if (auto& typing = Input.FKeyChars; !typing.empty() && typing.front().first == key) {
    ch = typing.front().second;
    typing.erase(typing.begin());
  } else {
    ch = CharOfKey(key, KeyboardStateToShiftState());
  }
  if (!ch) return false;
  // A system key down types WM_SYSCHAR unless Ctrl is held; the key message's lParam is reused.
  const Cardinal charMsg = msg.message == WM_SYSKEYDOWN && GetKeyState(VK_CONTROL) >= 0 ? WM_SYSCHAR : WM_CHAR;
  return PostMessage(msg.hwnd, charMsg, static_cast<WPARAM>(ch), msg.lParam);
}

// Drops the queued character TranslateMessage would have taken, keeping the queues in step with
// the key messages; layout-mapped keys have nothing to drop.
void DiscardTranslation(const TMsg& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return;
  const Word key = LoWord(msg.wParam);
  if (key == VK_PACKET && !Input.FPacketChars.empty())
    Input.FPacketChars.erase(Input.FPacketChars.begin());
  else if (!Input.FKeyChars.empty() && Input.FKeyChars.front().first == key)
    Input.FKeyChars.erase(Input.FKeyChars.begin());
}

void InstallKeyboardPreprocessor() {
  static bool installed = false;
  if (installed || !Application) return;
  installed = true;
  Application->AddMessagePreprocessor([](TMsg& msg) {
    // Returning false lets every non-keyboard message through to normal dispatch.
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    // The CN_ message goes to the capture holder, else the nearest window up msg.hwnd's parent
    // chain that has a control, else msg.hwnd itself.
    HWND target = GetCapture();
    if (!target) {
      target = msg.hwnd;
      while (target && !FindControl(target)) target = GetParent(target);
      if (!target) target = msg.hwnd;
    }
    if (SendMessage(target, CN_BASE + msg.message, msg.wParam, msg.lParam) != 0) {
      // Handled as a dialog key: the keyboard types nothing with it.
      DiscardTranslation(msg);
      return true;
    }
    // Translation posts the character behind the key; returning false still dispatches the key
    // message itself.
    TranslateMessage(msg);
    return false;
  });
}

void TInput::KeyDown(Word key) {
  SetKeyState(key, true);
  // A left or right modifier also sets the generic key's down bit and toggle.
  if (key == VK_LSHIFT || key == VK_RSHIFT) SetKeyState(VK_SHIFT, true);
  if (key == VK_LCONTROL || key == VK_RCONTROL) SetKeyState(VK_CONTROL, true);
  if (key == VK_LMENU || key == VK_RMENU) SetKeyState(VK_MENU, true);
  PostKey(WM_KEYDOWN, key, false);
  // Each down and up is pumped at once, so the key and its character are handled before the next
  // call.
  Pump();
}

void TInput::KeyUp(Word key) {
  SetKeyState(key, false);
  if (key == VK_LSHIFT || key == VK_RSHIFT) SetKeyState(VK_SHIFT, false);
  if (key == VK_LCONTROL || key == VK_RCONTROL) SetKeyState(VK_CONTROL, false);
  if (key == VK_LMENU || key == VK_RMENU) SetKeyState(VK_MENU, false);
  PostKey(WM_KEYUP, key, true);
  Pump();
}

void TInput::Key(Word key, TShiftState shift) {
  HoldShift(shift, true);
  KeyDown(key);
  KeyUp(key);
  HoldShift(shift, false);
}

void TInput::Char(vcl::Char ch) {
  TShiftState shift;
  const Word key = KeyOfChar(ch, shift);
  // The character is queued before the press so that translating the VK_PACKET press finds it. 'A'
  // presses Shift and the 'A' key; '%' goes as VK_PACKET with no shift.
  if (key == VK_PACKET) FPacketChars.push_back(ch);
  Key(key, shift);
}

void TInput::KeyTyping(Word key, vcl::Char ch) {
  TShiftState shift;
  // A zero key, or a character with a key of its own, goes through Char; only VK_PACKET characters
  // are queued against the given key.
  if (!key || KeyOfChar(ch, shift) != VK_PACKET) return Char(ch);
  FKeyChars.emplace_back(key, ch);
  KeyDown(key);
  KeyUp(key);
  // A press no window translated (handled as a dialog key, or no focus) leaves nothing behind.
  FKeyChars.clear();
}

void TInput::Type(const String& text) {
  // Decodes one code point at a time; len gives the bytes it took, so a multi-byte character
  // advances i past all of them.
  for (size_t i = 0; i < text.size();) {
    size_t len = 1;
    const vcl::Char ch = utf8::Decode(text, i, len);
    Char(ch);
    i += len;
  }
}

// ---- Time -----------------------------------------------------------------------------------------

void TInput::Pump() {
  // Without an Application nothing is pumped and posted messages stay queued.
  if (Application) Application->ProcessMessages();
}

void TInput::Wait(Cardinal ms) {
  // With the virtual clock only the clock moves, so the wait costs no real time.
  if (TClock::IsVirtual()) TClock::Advance(ms);
  else vcl::Sleep(ms);
  Pump();
}

void TInput::Reset() {
  // Clears every key, toggle bits included, so Caps Lock reads off afterwards.
  ResetKeyboardState();
  if (ScrollBarTracking()) CancelScrollBarTracking();
  if (WindowMoving()) CancelWindowMove();
  if (DragPending()) CancelDrag();
  // The next press cannot pair with one made before the reset.
  FLastDown = false;
  FLastWindow = 0;
  FPacketChars.clear();
  FKeyChars.clear();
}

}  // namespace vcl

// Focus, tab order and the keyboard of windowed controls.
#include <algorithm>

#include "platform/rtl/SysUtils.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WinControl.h"

namespace vcl {

namespace {

// Offers a character to the accelerators of the controls around the focused one: its parent's
// first, then each container further out up to the form, so that of two controls with the same
// letter the one nearer the focus takes it. True when one claimed it.
bool ClaimAccelerator(TWinControl* focused, const TMessage& key) {
  // The walk starts at the parent, whose CM_DIALOGCHAR handler broadcasts to its children, the
  // focused one among them. A parentless control is asked itself. Any nonzero result counts as a
  // claim.
  for (TWinControl* c = focused->Parent() ? focused->Parent() : focused; c; c = c->Parent())
    if (c->Perform(CM_DIALOGCHAR, key.WParam, key.LParam) != 0) return true;
  return false;
}

// Moves the focused control of the form holding `to`: CM_EXIT goes up from the control that form
// had focused and CM_ENTER down to `to`, stopping at their common parent; controls being
// destroyed hear nothing. Another form's focused control is not left by this: a form keeps its
// own while another one (a dialog, a message box) has the focus, and getting the focus back to
// it moves nothing.
void MoveFocusedControl(TWinControl* to) {
  // The global focused control is set before any early return below.
  control_detail::FocusedSlot() = to;
  TWinControl* form = GetParentForm(to);
  TWinControl* from = control_detail::FormFocus(form);
  // When the form's recorded control now belongs to another form, the exits start from the form
  // itself.
  if (from != form && GetParentForm(from) != form) from = form;  // moved to another form meanwhile
  if (from == to) return;
  // The new focus is recorded before any message is sent. Comparing against it after each handler
  // tells whether that handler moved the focus on.
  control_detail::SetFormFocus(form, to);
  auto moved = [&] { return control_detail::FormFocus(form) != to; };  // a handler moved it on
  std::vector<TWinControl*> toChain;
  for (TWinControl* c = to; c; c = c->Parent()) toChain.push_back(c);
  auto inToChain = [&](TWinControl* c) { return std::find(toChain.begin(), toChain.end(), c) != toChain.end(); };
  TWinControl* common = nullptr;
  // CM_EXIT goes from the old control upward, stopping short of the first control that is also an
  // ancestor of `to`; that common control gets neither message.
  for (TWinControl* c = from; c;) {
    if (inToChain(c)) {
      common = c;
      break;
    }
    // The parent is read before CM_EXIT because the handler may destroy c. It is read again only
    // while c's token says c still exists, since the handler may also reparent it.
    TWinControl* next = c->Parent();
    if (!c->ComponentState().Contains(csDestroying)) {
      auto alive = c->AliveToken();
      c->Perform(CM_EXIT, 0, 0);
      if (moved()) return;
      if (*alive) next = c->Parent();
    }
    c = next;
  }
  std::vector<TWinControl*> entering;
  for (TWinControl* c : toChain) {
    if (c == common) break;
    entering.push_back(c);
  }
  // The entering controls are collected from `to` upward and then walked in reverse, so the
  // outermost container gets CM_ENTER first and `to` last.
  for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
    if ((*it)->ComponentState().Contains(csDestroying)) continue;
    (*it)->Perform(CM_ENTER, 0, 0);
    if (moved()) return;
  }
  // The form hears of the change only after every enter has run, with the new control in lParam.
  if (form) form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(to));
}

}  // namespace

// ---- Focus and tab order -----------------------------------------------------------------------

bool TWinControl::CanFocus() {
  // Every control up the parent chain must be visible and enabled. Whether a window exists is not
  // checked.
  for (TWinControl* c = this; c; c = c->FParent)
    if (!c->FVisible || !c->FEnabled) return false;
  return true;
}

// Compares window handles only, so it never creates the window.
bool TWinControl::Focused() { return FHandle != 0 && GetFocus() == FHandle; }

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  // Handle() creates the window when needed. The window can still be hidden, hence the second
  // check.
  const HWND h = Handle();
  if (!IsWindowVisible(h)) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  vcl::SetFocus(h);
}

void TWinControl::SetTabStop(bool value) {
  if (value == FTabStop) return;
  FTabStop = value;
  if (FHandle) {
    const NativeInt style = GetWindowLong(FHandle, GWL_STYLE);
    // Keeps the WS_TABSTOP bit of an existing window in step with the field.
    SetWindowLong(FHandle, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~static_cast<NativeInt>(WS_TABSTOP)));
  }
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

TTabOrder TWinControl::TabOrder() {
  // -1 when there is no parent, or when the control is not in the parent's tab list.
  if (!FParent) return -1;
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<TTabOrder>(it - list.begin());
}

void TWinControl::SetTabOrder(TTabOrder value) { UpdateTabOrder(value); }

void TWinControl::UpdateTabOrder(TTabOrder value) {
  if (!FParent) return;
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  const auto count = static_cast<TTabOrder>(list.size());
  // Example: in [A,B,C], setting B to 5 erases B to give [A,C]. Count is 2, so 5 is clamped to 2,
  // giving [A,C,B]. A negative value also sends the control to the end.
  if (value < 0 || value > count) value = count;
  list.insert(list.begin() + value, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
  // Depth-first: each child is followed directly by all of its own tab-list descendants.
  for (TWinControl* c : FTabList) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const auto count = static_cast<Integer>(list.size());
  auto found = std::find(list.begin(), list.end(), current);
  // When current is not in the list, a forward search starts at the last entry so its first step
  // wraps to 0, and a backward search starts at 0 so its first step goes to the last.
  Integer start = found == list.end() ? (goForward ? count - 1 : 0) : static_cast<Integer>(found - list.begin());
  Integer i = start;
  do {
    // The walk is circular. Example: count 3, start 1, forward tests 2, 0 and then 1, so current
    // itself is tested last and may be returned.
    i = goForward ? (i + 1) % count : (i == 0 ? count - 1 : i - 1);
    TWinControl* c = list[static_cast<size_t>(i)];
    if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->FParent == this)) return c;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  // When tab stops are ignored, the search is limited to direct children instead.
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

TWinControl* TWinControl::FocusedChild() {
  // The OS focus window is mapped to its control. A focus held by another window gives nil.
  TWinControl* f = FindControl(GetFocus());
  return f && (f == this || ContainsControl(f)) ? f : nullptr;
}

void TWinControl::RemoveFocus(bool removing) {
  // The form is told first, unless this control is the form itself.
  if (auto* form = dynamic_cast<TCustomForm*>(GetParentForm(this)); form && form != this) form->DefocusControl(this, removing);
  TWinControl* focused = FocusedChild();
  if (focused) {
    TWinControl* root = GetParentForm(this);
    // When the focus is inside this control, the OS focus moves to the form's window, or is
    // cleared when the form has none or is this control.
    if (root && root != this && root->FHandle)
      vcl::SetFocus(root->FHandle);
    else
      vcl::SetFocus(0);
  }
  // Only on removal are the global focused control and the forms' records that point into this
  // subtree dropped.
  if (removing) {
    TWinControl*& slot = control_detail::FocusedSlot();
    if (slot && (slot == this || ContainsControl(slot))) slot = nullptr;
    control_detail::ForgetFormFocus(this, FParent);
  }
}

void TWinControl::WMSetFocus(TWMSetFocus& message) {
  auto alive = AliveToken();
  Inherited(message);
  // The inherited handling may destroy the control, so focus tracking runs only while the token
  // says it still exists.
  if (*alive) MoveFocusedControl(this);
}

void TWinControl::WMKillFocus(TWMKillFocus& message) { Inherited(message); }

void TWinControl::CMEnter(TCMEnter&) { DoEnter(); }
void TWinControl::CMExit(TCMExit&) { DoExit(); }

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::CMFocusChanged(TCMFocusChanged& message) { Broadcast(message); }

TMouseActivate TWinControl::MouseActivate(TMouseButton button, TShiftState shift, Integer x, Integer y, Integer hitTest) {
  TMouseActivate result = maDefault;
  if (OnMouseActivate) OnMouseActivate(this, button, shift, x, y, hitTest, result);
  return result;
}

void TWinControl::WMMouseActivate(TWMMouseActivate& message) {
  TMouseButton button = mbLeft;
  // Any other mouse message is reported as the left button.
  if (message.MouseMsg() == WM_RBUTTONDOWN) button = mbRight;
  else if (message.MouseMsg() == WM_MBUTTONDOWN) button = mbMiddle;
  TPoint p;
  GetCursorPos(p);
  // The message carries no point, so x and y come from the current cursor position in client
  // coordinates.
  p = ScreenToClient(p);
  auto alive = AliveToken();
  const TMouseActivate answer = MouseActivate(button, KeyboardStateToShiftState(), p.X, p.Y, message.HitTestCode());
  // When the handler destroyed the control, no Result is set.
  if (!*alive) return;
  switch (answer) {
    case maActivate: message.Result = MA_ACTIVATE; break;
    case maActivateAndEat: message.Result = MA_ACTIVATEANDEAT; break;
    case maNoActivate: message.Result = MA_NOACTIVATE; break;
    case maNoActivateAndEat: message.Result = MA_NOACTIVATEANDEAT; break;
    // maDefault, and any other answer, falls through to the inherited handling.
    default: Inherited(message); break;
  }
}

// ---- Keyboard ----------------------------------------------------------------------------------

void TWinControl::KeyDown(Word& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(Char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::KeyUp(Word& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

bool TWinControl::DoKeyDown(TWMKey& message) {
  // With csNoStdEvents no event runs and the key is never consumed.
  if (FControlStyle.Contains(csNoStdEvents)) return false;
  Word key = message.CharCode();
  KeyDown(key, KeyDataToShiftState(message.KeyData()));
  // The handler may change the key, so it is written back. A key set to 0 means consumed, and then
  // the inherited handling is skipped.
  message.SetCharCode(key);
  return key == 0;
}

bool TWinControl::DoKeyPress(TWMChar& message) {
  if (FControlStyle.Contains(csNoStdEvents)) return false;
  Char key = message.CharCode();
  KeyPress(key);
  message.SetCharCode(key);
  return key == 0;
}

bool TWinControl::DoKeyUp(TWMKey& message) {
  if (FControlStyle.Contains(csNoStdEvents)) return false;
  Word key = message.CharCode();
  KeyUp(key, KeyDataToShiftState(message.KeyData()));
  message.SetCharCode(key);
  return key == 0;
}

void TWinControl::WMKeyDown(TWMKeyDown& message) {
  auto alive = AliveToken();
  // The default handling runs only when the key was not consumed and the control still exists.
  if (!DoKeyDown(message) && *alive) Inherited(message);
}

void TWinControl::WMSysKeyDown(TWMSysKeyDown& message) {
  auto alive = AliveToken();
  if (!DoKeyDown(message) && *alive) Inherited(message);
}

void TWinControl::WMKeyUp(TWMKeyUp& message) {
  auto alive = AliveToken();
  if (!DoKeyUp(message) && *alive) Inherited(message);
}

void TWinControl::WMSysKeyUp(TWMSysKeyUp& message) {
  auto alive = AliveToken();
  if (!DoKeyUp(message) && *alive) Inherited(message);
}

void TWinControl::WMChar(TWMChar& message) {
  auto alive = AliveToken();
  if (!DoKeyPress(message) && *alive) Inherited(message);
}

void TWinControl::CNKeyDown(TWMKeyDown& message) {
  // Result starts at 1, so every early return reports the key as handled; reaching the end clears
  // it. The key is first offered up the parent chain as CM_CHILDKEY.
  message.Result = 1;
  if (!ComponentState().Contains(csDesigning)) {
    auto alive = AliveToken();
    if (Perform(CM_CHILDKEY, message.CharCode(), reinterpret_cast<LPARAM>(this)) != 0) return;
    if (!*alive) return;
    Integer mask = 0;
    switch (message.CharCode()) {
      case VK_TAB: mask = DLGC_WANTTAB; break;
      case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: mask = DLGC_WANTARROWS; break;
      case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
      default: break;
    }
    // Tab, arrows, Enter, Execute, Escape and Cancel go to the form as a dialog key. This happens
    // unless the control claims them through CM_WANTSPECIALKEY or through the matching
    // WM_GETDLGCODE bit.
    if (mask != 0 && Perform(CM_WANTSPECIALKEY, message.CharCode(), message.KeyData()) == 0 && *alive &&
        (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0 && *alive) {
      if (TWinControl* root = GetParentForm(this))
        if (root->Perform(CM_DIALOGKEY, message.CharCode(), message.KeyData()) != 0) return;
    }
  }
  message.Result = 0;
}

void TWinControl::CNSysKeyDown(TWMKeyDown& message) {
  message.Result = 1;
  if (!ComponentState().Contains(csDesigning)) {
    // System keys are offered only up the parent chain, never as dialog keys.
    if (Perform(CM_CHILDKEY, message.CharCode(), reinterpret_cast<LPARAM>(this)) != 0) return;
  }
  message.Result = 0;
}

void TWinControl::CNChar(TWMChar& message) {
  message.Result = 1;
  if (!ComponentState().Contains(csDesigning)) {
    auto alive = AliveToken();
    // Characters reach the accelerators only when the control's dialog code lacks DLGC_WANTCHARS.
    if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0 && *alive && ClaimAccelerator(this, message)) return;
  }
  message.Result = 0;
}

// Alt+character is an accelerator whatever the focused control takes, and one nobody claims
// types nothing (WM_SYSCHAR is no character to a control). Alt+Space stays the window's system
// key.
void TWinControl::CNSysChar(TWMChar& message) {
  message.Result = 0;
  // Result is cleared first, so design time and Alt+Space return with the key unclaimed.
  if (ComponentState().Contains(csDesigning) || message.CharCode() == ' ') return;
  message.Result = ClaimAccelerator(this, message) ? 1 : 0;
}

void TWinControl::CMChildKey(TCMChildKey& message) {
  // Each level hands the key to its parent. The root of the chain leaves Result as it is.
  if (FParent) message.Result = FParent->Perform(CM_CHILDKEY, message.WParam, message.LParam);
}

void TWinControl::CMDialogKey(TCMDialogKey& message) {
  // The root of the chain navigates with Tab, as a form does.
  if (!FParent && GetKeyState(VK_MENU) >= 0 && message.CharCode() == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
    SelectNext(FocusedChild(), GetKeyState(VK_SHIFT) >= 0, true);
    message.Result = 1;
    return;
  }
  // Any other dialog key, or one reaching a control with a parent, goes to every child.
  Broadcast(message);
}

void TWinControl::CMDialogChar(TCMDialogChar& message) { Broadcast(message); }

}  // namespace vcl

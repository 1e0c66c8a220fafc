// TVnDBDropDownList: the keys, clicks, wheel turns and focus changes a host passes on to its
// popup or answers by opening and closing it.
#include "editors/VnDBDropDown.h"
#include "platform/ui/Keys.h"

namespace VnDBDropDown {

namespace {
// A wheel turn passed from a host to its popup and back again is answered, not passed again.
bool HostWheelGuard = false;
}  // namespace

// Alt+Up and Alt+Down open the list, or close it accepting the choice when it is open; the key is
// set to 0 so that no later handler acts on it.
void TVnDBDropDownList::DropDownKeys(Word& key, TShiftState shift) {
  if (!FPopupList || !shift.Contains(ssAlt) || (key != VK_UP && key != VK_DOWN)) return;
  if (ListVisible()) CloseUp(true);
  else DropDown();
  key = 0;
}

// Key-down and character messages reach the popup through the host: key-downs first pass the
// Alt+arrow check, then any key not used up while the list is open is sent to the popup's window
// and the host itself does not handle it.
void TVnDBDropDownList::WndProc(TMessage& message) {
  const bool keyDown = message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN;
  if (FPopupList && (keyDown || message.Msg == WM_CHAR)) {
    if (keyDown) {
      auto alive = AliveToken();
      Word key = LoWord(message.WParam);
      DropDownKeys(key, KeyDataToShiftState(static_cast<Integer>(message.LParam)));
      // Opening or closing the list can release the host, so the message is left alone once it is
      // gone.
      if (!*alive) return;
      message.WParam = key;
    }
    if (message.WParam != 0 && ListVisible()) {
      message.Result = SendMessage(FPopupList->Handle(), message.Msg, message.WParam, message.LParam);
      return;
    }
  }
  inherited::WndProc(message);
}

void TVnDBDropDownList::KeyDown(Word& key, TShiftState shift) {
  auto alive = AliveToken();
  inherited::KeyDown(key, shift);
  // A key set to 0 was already used by an inherited handler.
  if (!*alive || key == 0) return;
  DropDownKeys(key, shift);
  if (*alive && key != 0 && ListVisible()) FPopupList->KeyDown(key, shift);
}

void TVnDBDropDownList::KeyPress(Char& key) {
  auto alive = AliveToken();
  inherited::KeyPress(key);
  if (!*alive || !ListVisible()) return;
  // Enter (13) accepts and Escape (27) cancels; any other character goes to the popup.
  if (key == 13) CloseUp(true);
  else if (key == 27) CloseUp(false);
  else FPopupList->KeyPress(key);
}

void TVnDBDropDownList::CMDialogKey(TCMDialogKey& message) {
  const Word key = message.CharCode();
  if (ListVisible() && (key == VK_RETURN || key == VK_ESCAPE)) {
    CloseUp(key == VK_RETURN);
    message.Result = 1;  // the form's default or cancel button does not fire
    return;
  }
  Inherited(message);
}

// The host asks for arrows and all keys, so the dialog's navigation does not take them.
void TVnDBDropDownList::WMGetDlgCode(TWMGetDlgCode& message) { message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

void TVnDBDropDownList::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  if (button == mbLeft) {
    SetFocus();
    if (!*alive) return;
    if (ListVisible()) CloseUp(false);
    else DropDown();
    if (!*alive) return;
  }
  inherited::MouseDown(button, shift, x, y);
}

void TVnDBDropDownList::CMMouseWheel(TCMMouseWheel& message) {
  if (!ListVisible()) {
    Inherited(message);
    return;
  }
  // A wheel turn that the popup passes back to the host is answered here and not passed on again;
  // the Finally clears the guard even when the popup throws.
  if (HostWheelGuard) {
    message.Result = 1;
    return;
  }
  HostWheelGuard = true;
  auto done = Finally([] { HostWheelGuard = false; });
  message.Result = FPopupList->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
}

void TVnDBDropDownList::WMKillFocus(TWMKillFocus& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (*alive) CloseUp(false);
}

// Cancel mode from the host, the popup or a control inside the popup, such as its buttons, keeps
// the list open; any other sender, null included, closes it without accepting.
void TVnDBDropDownList::CMCancelMode(TCMCancelMode& message) {
  TControl* sender = message.Sender();
  if (sender == this) return;
  if (sender && FPopupList && (sender == FPopupList || FPopupList->ContainsControl(sender))) return;
  CloseUp(false);
}

}  // namespace VnDBDropDown

/*
 * Check boxes and radio buttons on the system button styles. Each control keeps its own state
 * field, which is the only source of the check. It pushes that field to the window with
 * BM_SETCHECK whenever a handle exists, and again in CreateWnd after any recreation. It changes
 * the field on BN_CLICKED notifications and on accelerator keys. AliveToken is taken before calls
 * that can reach event handlers and checked afterwards, so nothing touches a control freed
 * meanwhile.
 */
#include "platform/stdctrls/CheckBox.h"

namespace vcl {

namespace {

// Maps a state to the BM_SETCHECK value; any other value reads as unchecked.
Integer CheckStateOf(TCheckBoxState state) {
  switch (state) {
    case cbChecked: return BST_CHECKED;
    case cbGrayed: return BST_INDETERMINATE;
    default: return BST_UNCHECKED;
  }
}

// Text left of the box for taLeftJustify (mirrored when reading right to left).
Cardinal TextSideStyle(TControl* control, TAlignment alignment) {
  // Text goes left when left alignment and right-to-left reading differ: taRightJustify in
  // right-to-left gives false != true, so BS_LEFTTEXT.
  const bool left = alignment == taLeftJustify;
  return left != control->UseRightToLeftAlignment() ? BS_LEFTTEXT : 0;
}

}  // namespace

// ---- TCustomCheckBox ----------------------------------------------------------------------------

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

void TCustomCheckBox::SetState(TCheckBoxState value) {
  // The range check comes before the equality test, so an out-of-range value always throws.
  if (value < cbUnchecked || value > cbGrayed) throw EInvalidOperation("Invalid check box state");
  if (FState == value) return;
  FState = value;
  // Without a handle CreateWnd applies the state later.
  if (FHandle) SendMessage(FHandle, BM_SETCHECK, static_cast<WPARAM>(CheckStateOf(value)), 0);
  // Code changes fire Click too, unless clicks are disabled.
  if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  RecreateWnd();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
    // With AllowGrayed off the cycle is just unchecked -> checked -> unchecked.
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::Click() {
  auto alive = AliveToken();
  // Changed can run handlers that free the control, so the inherited Click runs only if it
  // survived.
  Changed();
  if (*alive) inherited::Click();
}

void TCustomCheckBox::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // BS_3STATE is not an automatic style, so the system never flips the check itself; Toggle alone
  // picks the next state.
  params.Style |= BS_3STATE | TextSideStyle(this, FAlignment);
}

void TCustomCheckBox::CreateWnd() {
  inherited::CreateWnd();
  // Re-applies FState after SetAlignment's RecreateWnd or any other recreation, since the new
  // window starts unchecked.
  SendMessage(FHandle, BM_SETCHECK, static_cast<WPARAM>(CheckStateOf(FState)), 0);
}

void TCustomCheckBox::CNCommand(TWMCommand& message) {
  if (message.NotifyCode() != BN_CLICKED) return;
  auto alive = AliveToken();
  try {
    // Toggle goes through SetState, so a user's click fires Click the same way a change made in
    // code does.
    Toggle();
  } catch (...) {
    // Exceptions from handlers are reported here rather than leaving the message handler; a freed
    // control is reported as null.
    message_dispatch::ReportException(*alive ? this : nullptr);
  }
}

void TCustomCheckBox::CMDialogChar(TCMDialogChar& message) {
  if (IsAccel(message.CharCode(), Caption()) && CanFocus()) {
    auto alive = AliveToken();
    SetFocus();
    // SetFocus can be refused or can free the control, so the toggle waits for both checks.
    if (*alive && Focused()) Toggle();
    message.Result = 1;
    return;
  }
  inherited::CMDialogChar(message);
}

// ---- TRadioButton --------------------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool value) {
  if (FChecked == value) return;
  FChecked = value;
  // Only the checked radio button of a group is a tab stop.
  SetTabStop(value);
  // As in the check box, a window created later gets the value in CreateWnd.
  if (FHandle) SendMessage(FHandle, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
  // Unchecking stops here with no Changed or Click, so TurnSiblingsOff's calls fire nothing.
  if (!value) return;
  auto alive = AliveToken();
  TurnSiblingsOff();
  // A sibling's handlers may have freed this button.
  if (!*alive) return;
  Changed();
  if (*alive && !ClicksDisabled()) Click();
}

void TRadioButton::TurnSiblingsOff() {
  if (!FParent) return;
  // Every other TRadioButton of the parent is unchecked, whatever its GroupIndex or position; ones
  // already unchecked return at once.
  for (Integer i = 0; i < FParent->ControlCount(); ++i) {
    TControl* sibling = FParent->Controls(i);
    if (sibling == this || !sibling->InheritsFrom(TRadioButton::ClassType())) continue;
    static_cast<TRadioButton*>(sibling)->SetChecked(false);
  }
}

void TRadioButton::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  RecreateWnd();
}

void TRadioButton::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // BS_RADIOBUTTON is not automatic, so the window shows only what SetChecked sends.
  params.Style |= BS_RADIOBUTTON | TextSideStyle(this, FAlignment);
}

void TRadioButton::CreateWnd() {
  inherited::CreateWnd();
  SendMessage(FHandle, BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::CNCommand(TWMCommand& message) {
  auto alive = AliveToken();
  try {
    // A click on an already checked button changes nothing and fires no Click, because SetChecked
    // returns early.
    if (message.NotifyCode() == BN_CLICKED)
      SetChecked(true);
    else if (message.NotifyCode() == BN_DOUBLECLICKED)
      DblClick();
  } catch (...) {
    message_dispatch::ReportException(*alive ? this : nullptr);
  }
}

void TRadioButton::CMDialogChar(TCMDialogChar& message) {
  if (IsAccel(message.CharCode(), Caption()) && CanFocus()) {
    auto alive = AliveToken();
    SetFocus();
    // Same guard as the check box: only a focused, living button becomes checked.
    if (*alive && Focused()) SetChecked(true);
    message.Result = 1;
    return;
  }
  inherited::CMDialogChar(message);
}

}  // namespace vcl

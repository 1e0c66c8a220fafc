/*
 * Drives buttons built on the BUTTON window class, doing their painting, mouse capture and
 * space-key handling itself. It answers the BM_ check, state and style messages. A press completed
 * inside the button becomes BN_CLICKED, sent as WM_COMMAND to the parent window, or performed as
 * CN_COMMAND when there is none. TButton adds the default and cancel roles. FActive marks the
 * button that Enter reaches; it follows focus moves between buttons and is mirrored in the window
 * style through BM_SETSTYLE. On BN_CLICKED, TButton sets the form's ModalResult, runs Click and
 * reports any exception.
 */
#include "platform/stdctrls/Buttons.h"

#include "platform/rtl/SysUtils.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Keys.h"

namespace vcl {

// ---- TButtonControl: the button window -----------------------------------------------------------

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  // The window reports clicks itself (CN_COMMAND) and holds the mouse while pressed.
  FControlStyle = {csSetCaption, csDoubleClicks, csOpaque};
}

// BS_MULTILINE is a creation style, so the window is rebuilt.
void TButtonControl::SetWordWrap(bool value) {
  if (FWordWrap == value) return;
  FWordWrap = value;
  RecreateWnd();
}

void TButtonControl::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  params.WinClassName = "BUTTON";
  if (FWordWrap) params.Style |= BS_MULTILINE;
}

// Before the window exists, the button counts as a plain push button.
Cardinal TButtonControl::ButtonKind() {
  return FHandle ? static_cast<Cardinal>(GetWindowLong(FHandle, GWL_STYLE)) & BS_TYPEMASK : BS_PUSHBUTTON;
}

void TButtonControl::Notify(Word code) {
  const HWND parent = GetParent(FHandle);
  // The control ID from GWL_ID goes in the low word and the notification code in the high word.
  const WPARAM wParam = MakeWParam(static_cast<Word>(GetWindowLong(FHandle, GWL_ID)), code);
  if (parent)
    SendMessage(parent, WM_COMMAND, wParam, static_cast<LPARAM>(FHandle));
  else
    Perform(CN_COMMAND, wParam, static_cast<LPARAM>(FHandle));
}

// The button is drawn at once rather than invalidated, so the pushed look follows the mouse during
// tracking.
void TButtonControl::PaintNow() {
  if (!FHandle || !IsWindowVisible(FHandle)) return;
  HDC dc = GetDC(FHandle);
  DrawButtonWindow(dc);
  ReleaseDC(FHandle, dc);
}

void TButtonControl::SetPushedState(bool value) {
  if (FPushed == value) return;
  FPushed = value;
  PaintNow();
}

// Taking focus can run handlers that free the control, so the alive token is checked before
// capturing. A double click sends BN_DOUBLECLICKED only for radio and owner-draw kinds.
void TButtonControl::MouseDownTracking(const TMessage& message, bool isDouble) {
  auto alive = AliveToken();
  if (GetFocus() != FHandle && CanFocus()) SetFocus();
  if (!*alive || !FHandle) return;
  FTracking = true;
  SetCapture(FHandle);
  SetPushedState(true);
  const Cardinal kind = ButtonKind();
  if (isDouble && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON || kind == BS_OWNERDRAW))
    Notify(BN_DOUBLECLICKED);
  (void)message;
}

void TButtonControl::DefaultHandler(TMessage& message) {
  if (!FHandle) {
    inherited::DefaultHandler(message);
    return;
  }
  auto alive = AliveToken();
  switch (message.Msg) {
    case WM_PAINT: {
      TPaintStruct ps;
      HDC dc = static_cast<HDC>(message.WParam);
      const HWND h = FHandle;
      // A DC passed in WParam is used as is. BeginPaint and EndPaint are paired only when no DC is
      // given.
      if (!dc) dc = BeginPaint(h, ps);
      DrawButtonWindow(dc);
      if (!message.WParam) EndPaint(h, ps);
      message.Result = 0;
      return;
    }
    case WM_GETDLGCODE: {
      const Cardinal kind = ButtonKind();
      Integer code = DLGC_BUTTON;
      if (kind == BS_DEFPUSHBUTTON) code |= DLGC_DEFPUSHBUTTON;
      else if (kind == BS_PUSHBUTTON || kind == BS_OWNERDRAW) code |= DLGC_UNDEFPUSHBUTTON;
      else if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) code |= DLGC_RADIOBUTTON;
      message.Result = code;
      return;
    }
    case WM_LBUTTONDOWN:
      MouseDownTracking(message, false);
      return;
    case WM_LBUTTONDBLCLK:
      MouseDownTracking(message, true);
      return;
    case WM_MOUSEMOVE:
      // While the mouse is captured, the pushed state follows whether the cursor lies inside the
      // client area.
      if (FTracking) SetPushedState(ClientRect().Contains(LParamToPoint(message.LParam)));
      return;
    case WM_LBUTTONUP:
      if (FTracking) {
        FTracking = false;
        // The inside flag is read before SetPushedState clears FPushed. For example, pressing
        // inside, dragging out and releasing leaves FPushed false, so no click is sent.
        const bool inside = FPushed;
        ReleaseCapture();
        SetPushedState(false);
        if (inside && *alive) Notify(BN_CLICKED);
      }
      return;
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
      // Losing focus or mode cancels both the mouse press and the space press without a click.
      if (FTracking) {
        FTracking = false;
        if (GetCapture() == FHandle) ReleaseCapture();
      }
      FSpaceDown = false;
      FPushed = false;
      PaintNow();
      return;
    case WM_SETFOCUS:
      PaintNow();
      return;
    case WM_KEYDOWN:
      // A space press is ignored while the mouse is tracking. The key-up clicks only if this down
      // was seen.
      if (message.WParam == VK_SPACE && !FTracking) {
        FSpaceDown = true;
        SetPushedState(true);
        return;
      }
      break;
    case WM_KEYUP:
      if (message.WParam == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        SetPushedState(false);
        if (*alive) Notify(BN_CLICKED);
        return;
      }
      break;
    case BM_GETCHECK:
      message.Result = FCheckState;
      return;
    case BM_SETCHECK: {
      const Integer value = static_cast<Integer>(message.WParam);
      const Cardinal kind = ButtonKind();
      const bool threeState = kind == BS_3STATE || kind == BS_AUTO3STATE;
      // An indeterminate state on a button that is not three-state becomes checked. For example,
      // value 2 on a BS_AUTOCHECKBOX stores 1. Values outside 0 to 2 are ignored.
      const Integer next = value == BST_INDETERMINATE && !threeState ? BST_CHECKED : value;
      if (next != FCheckState && next >= BST_UNCHECKED && next <= BST_INDETERMINATE) {
        FCheckState = next;
        PaintNow();
      }
      return;
    }
    case BM_GETSTATE:
      message.Result = FCheckState | (FPushed ? BST_PUSHED : 0) | (GetFocus() == FHandle ? BST_FOCUS : 0);
      return;
    case BM_SETSTATE:
      SetPushedState(message.WParam != 0);
      return;
    case BM_SETSTYLE: {
      // Only the BS_TYPEMASK bits are replaced. A nonzero LParam asks for a repaint.
      const Cardinal style = static_cast<Cardinal>(GetWindowLong(FHandle, GWL_STYLE));
      SetWindowLong(FHandle, GWL_STYLE,
                    static_cast<NativeInt>((style & ~BS_TYPEMASK) | (static_cast<Cardinal>(message.WParam) & BS_TYPEMASK)));
      if (message.LParam) InvalidateRect(FHandle, nullptr, false);
      return;
    }
    case BM_CLICK:
      // A disabled window does not click.
      if (IsWindowEnabled(FHandle)) Notify(BN_CLICKED);
      return;
    case WM_ERASEBKGND:
      // The whole client area is painted by WM_PAINT.
      message.Result = 1;
      return;
    default:
      break;
  }
  inherited::DefaultHandler(message);
}

void TButtonControl::CNCtlColorStatic(TWMCtlColorStatic& message) {
  // With a themed parent background, the parent's background is erased into the DC and text is
  // drawn transparently. The null brush keeps the background that was just drawn from being
  // painted over.
  if (!FParent || !ParentBackground() || !ThemeControl(this)) {
    Inherited(message);
    return;
  }
  const HDC dc = message.ChildDC();
  PerformEraseBackground(this, dc);
  SetTextColor(dc, ColorToRGB(FFont->Color()));
  SetBkMode(dc, TRANSPARENT);
  message.Result = static_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

void TButtonControl::CMMouseEnter(TCMMouseEnter& message) {
  inherited::CMMouseEnter(message);
  // A null Control() means the mouse entered or left the button itself. Only themed buttons
  // repaint for the hot state.
  if (message.Control() == nullptr && !FHot) {
    FHot = true;
    if (ThemeControl(this)) Invalidate();
  }
}

void TButtonControl::CMMouseLeave(TCMMouseLeave& message) {
  inherited::CMMouseLeave(message);
  if (message.Control() == nullptr && FHot) {
    FHot = false;
    if (ThemeControl(this)) Invalidate();
  }
}

// ---- TButton ------------------------------------------------------------------------------------

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TButton::SetDefault(bool value) {
  if (FDefault == value) return;
  FDefault = value;
  // Without a window, only the flag changes; CreateWnd copies it into FActive later.
  if (!FHandle) return;
  // The default button is the active one unless another button holds the focus.
  TWinControl* focused = FocusedControl();
  if (!focused || !focused->InheritsFrom(TButton::ClassType())) {
    FActive = value;
    SetButtonStyle(value);
  }
}

void TButton::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::CreateWnd() {
  inherited::CreateWnd();
  FActive = FDefault;
}

void TButton::SetButtonStyle(bool isDefault) {
  if (!FHandle) return;
  const Cardinal style = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  const Cardinal kind = static_cast<Cardinal>(GetWindowLong(FHandle, GWL_STYLE)) & BS_TYPEMASK;
  // Owner-drawn buttons keep their kind; they show the default state themselves.
  if (kind != style && kind != BS_OWNERDRAW) SendMessage(FHandle, BM_SETSTYLE, style, 1);
}

// When checkDefaults is set, a button that is already checked keeps its state. Clicks are disabled
// while the action's check state is copied, so the copy does not fire a click. The guard's
// destructor restores the previous setting even if SetChecked throws.
void TButtonControl::ActionChange(TBasicAction* sender, bool checkDefaults) {
  inherited::ActionChange(sender, checkDefaults);
  const auto* shown = dynamic_cast<const IActionAppearance*>(sender);
  if (!shown || (checkDefaults && GetChecked())) return;
  struct TClicksOff {
    TButtonControl* Button;
    bool Was;
    ~TClicksOff() { Button->SetClicksDisabled(Was); }
  } restore{this, ClicksDisabled()};
  SetClicksDisabled(true);
  SetChecked(shown->Checked());
}

void TButton::Click() {
  // The form ends its modal loop with the button's result.
  if (auto* form = dynamic_cast<TCustomForm*>(GetParentForm(this))) form->SetModalResult(FModalResult);
  inherited::Click();
}

void TButton::CMDialogKey(TCMDialogKey& message) {
  const Word key = message.CharCode();
  // Enter reaches only the active button and Escape only the cancel button. Either key is passed
  // on if any modifier is held.
  if (((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) &&
      KeyDataToShiftState(message.KeyData()).Empty() && CanFocus()) {
    Click();
    message.Result = 1;
    return;
  }
  inherited::CMDialogKey(message);
}

void TButton::CMDialogChar(TCMDialogChar& message) {
  if (IsAccel(message.CharCode(), Caption()) && CanFocus()) {
    Click();
    message.Result = 1;
    return;
  }
  inherited::CMDialogChar(message);
}

// When focus moves to a button, that button becomes active; otherwise the default button is active
// again. For example, with a default OK and a Cancel button, focusing Cancel makes it active and
// moves the default style off OK. Focusing an edit gives it back to OK.
void TButton::CMFocusChanged(TCMFocusChanged& message) {
  TWinControl* sender = message.Sender();
  if (sender && sender->InheritsFrom(TButton::ClassType()))
    FActive = sender == this;
  else
    FActive = FDefault;
  SetButtonStyle(FActive);
  inherited::CMFocusChanged(message);
}

void TButton::CNCommand(TWMCommand& message) {
  // Other notification codes are ignored.
  if (message.NotifyCode() != BN_CLICKED) return;
  // A failing OnClick is the button's failure, reported as such.
  auto alive = AliveToken();
  try {
    Click();
  } catch (...) {
    // If Click freed the button, the exception is reported without it.
    message_dispatch::ReportException(*alive ? this : nullptr);
  }
}

}  // namespace vcl

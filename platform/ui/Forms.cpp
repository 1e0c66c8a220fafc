// TCustomForm: appearance, placement, showing, closing, activation and dialog keys. The modal
// loop is in FormsModal.cpp.
#include "platform/ui/Forms.h"

#include <algorithm>

#include "platform/ui/Hints.h"
#include "platform/ui/StyleEntry.h"

namespace vcl {

namespace {
// The window a form's window belongs to and stays above: the active form when its popup mode
// says so, else the main form. The main form, and a form made before the main form has a
// window, stand free.
HWND PopupOwnerWindow(const TCustomForm* form) {
  auto usable = [form](TWinControl* owner) {
    return owner && owner != form && owner->HandleAllocated() ? owner->Handle() : HWND(0);
  };
  if (form->PopupMode() == pmAuto && Screen)
    if (HWND active = usable(Screen->ActiveForm())) return active;
  return usable(Application ? dynamic_cast<TCustomForm*>(Application->MainForm()) : nullptr);
}

// The side of the square close box at the right end of the caption bar.
Integer CloseBoxSize(HWND window) {
  const bool tool = (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
  return GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// The close box in window coordinates (empty without a caption bar).
TRect CloseBoxRect(HWND window) {
  const NativeInt style = GetWindowLong(window, GWL_STYLE);
  if ((style & WS_CAPTION) != WS_CAPTION || !(style & WS_SYSMENU)) return TRect();
  TRect bounds;
  TRect client;
  if (!GetWindowRect(window, bounds) || !GetClientRectInWindow(window, client)) return TRect();
  const Integer size = CloseBoxSize(window);
  const Integer right = bounds.Width() - client.Left;  // the frame is as wide on both sides
  const Integer top = client.Top - size;
  return TRect(right - size, top, right, top + size);
}

}  // namespace

void TCustomForm::InstallKeyPreview() {
  static bool installed = false;
  if (installed || !Application) return;
  installed = true;
  InstallKeyboardPreprocessor();  // dialog keys and translation come first, as on the platform
  Application->AddMessagePreprocessor([](TMsg& msg) { return PreviewKey(msg); });
}

TCustomForm* ParentFormOf(TControl* control) { return dynamic_cast<TCustomForm*>(GetParentForm(control)); }

TCustomForm::TCustomForm(TComponent* owner) : TCustomControl(owner) {
  FVisible = false;  // shown by Show or ShowModal
  SetControlStyle(ControlStyle() + csAcceptsControls + csSetCaption + csDoubleClicks);
  SetParentColor(false);
  SetParentFont(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
  InstallKeyPreview();
  THintManager::Install();
}

TCustomForm::~TCustomForm() = default;

void TCustomForm::AfterConstruction() {
  inherited::AfterConstruction();
  ReadStoredForm();
  FFormState.Exclude(fsCreating);
  DoCreate();
}

void TCustomForm::BeforeDestruction() {
  // A form whose creation failed (its stored form did not read) never had OnCreate: no OnDestroy.
  if (!ComponentState().Contains(csDestroying) && !FFormState.Contains(fsCreating)) {
    try {
      DoDestroy();
    } catch (...) {
      if (Application) Application->HandleException(this);
    }
  }
  inherited::BeforeDestruction();
}

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}
void TCustomForm::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}
void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}
void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}
void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}
void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}
void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::Paint() {
  // Under a custom style the form's colour is the style's version of it.
  Canvas()->Brush()->SetColor(style_entry::SystemColor(this, Color()));
  Canvas()->FillRect(ClientRect());
  if (OnPaint) OnPaint(this);
}

// ---- Appearance ----------------------------------------------------------------------------------

void TCustomForm::SetBorderStyle(TBorderStyle value) {
  if (value == FFormBorderStyle) return;
  FFormBorderStyle = value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  if (value == FBorderIcons) return;
  FBorderIcons = value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomForm::SetPixelsPerInch(Integer value) {
  if (value < 48 || value > 960) throw EInvalidOperation("PixelsPerInch must be from 48 to 960");
  FPixelsPerInch = value;
  FCurrentPPI = value;
}

TMonitor* TCustomForm::Monitor() const { return Screen ? Screen->PrimaryMonitor() : nullptr; }

void TCustomForm::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  params.Style &= ~(WS_CHILD | WS_BORDER | WS_CAPTION | WS_THICKFRAME | WS_DLGFRAME | WS_SYSMENU |
                    WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  params.Style |= WS_POPUP | WS_CLIPCHILDREN;
  params.ExStyle &= ~(WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE);
  params.WndParent = Parent() || ParentWindow() ? 0 : PopupOwnerWindow(this);
  switch (FFormBorderStyle) {
    case bsNone: break;
    case bsSingle: params.Style |= WS_CAPTION; break;
    case bsSizeable: params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      params.Style |= WS_CAPTION;
      params.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case bsToolWindow:
      params.Style |= WS_CAPTION;
      params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      params.Style |= WS_CAPTION | WS_THICKFRAME;
      params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (FFormBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
    params.Style |= WS_SYSMENU;
    const bool boxes = FFormBorderStyle == bsSingle || FFormBorderStyle == bsSizeable;
    if (boxes && FBorderIcons.Contains(biMinimize)) params.Style |= WS_MINIMIZEBOX;
    if (boxes && FBorderIcons.Contains(biMaximize)) params.Style |= WS_MAXIMIZEBOX;
  }
  params.WindowClass.style |= CS_DBLCLKS;
}

TRect TCustomForm::ClientRect() {
  // A form with a parent would create the parent's window to learn its own styles.
  if (HandleAllocated() || Parent()) return inherited::ClientRect();
  // Only the styles count here: the caption is set aside while they are made, so that a long
  // one is not copied into the parameters on every call.
  TCreateParams params;
  String caption;
  std::swap(caption, FText);
  {
    auto restore = Finally([&] { std::swap(caption, FText); });
    CreateParams(params);
  }
  TRect frame(0, 0, 0, 0);
  AdjustWindowRectEx(frame, params.Style, false, params.ExStyle);
  return TRect(0, 0, std::max(0, Width() + frame.Left - frame.Right), std::max(0, Height() + frame.Top - frame.Bottom));
}

void TCustomForm::CreateWnd() {
  // The window is made with the caption as its text (CreateParams) and takes nothing more: a
  // second setting was a copy and two scans more of a long caption for each window made.
  inherited::CreateWnd();
}

// ---- Placement ----------------------------------------------------------------------------------

void TCustomForm::ApplyPosition() {
  if (FPositioned) return;
  FPositioned = true;
  const Integer screenPPI = Screen ? Screen->PixelsPerInch() : 96;
  if (FScaled && screenPPI != CurrentPPI()) ScaleForPPI(screenPPI);
  TRect area = Screen ? Screen->WorkAreaRect() : Desktop().WorkArea();
  switch (FPosition) {
    case poMainFormCenter:
    case poOwnerFormCenter: {
      TComponent* around = FPosition == poMainFormCenter ? (Application ? Application->MainForm() : nullptr) : Owner();
      auto* form = dynamic_cast<TCustomForm*>(around);
      if (form && form != this && form->Visible()) area = form->BoundsRect();
      [[fallthrough]];
    }
    case poScreenCenter:
    case poDesktopCenter: {
      const TRect limits = Screen ? Screen->WorkAreaRect() : Desktop().WorkArea();
      Integer left = area.Left + (area.Width() - Width()) / 2;
      Integer top = area.Top + (area.Height() - Height()) / 2;
      left = std::max(limits.Left, std::min(left, limits.Right - Width()));
      top = std::max(limits.Top, std::min(top, limits.Bottom - Height()));
      SetBounds(left, top, Width(), Height());
      break;
    }
    default: break;
  }
}

// ---- Showing and closing ---------------------------------------------------------------------------

void TCustomForm::Show() {
  SetVisible(true);
  BringToFront();
  if (HandleAllocated() && IsWindowVisible(Handle())) SetActiveWindow(Handle());
}

void TCustomForm::CMShowingChanged(TMessage&) {
  auto alive = AliveToken();
  if (Showing()) {
    ApplyPosition();
    FFormState.Include(fsShowing);
    auto showing = Finally([&] {
      if (*alive) FFormState.Exclude(fsShowing);
    });
    DoShow();
    if (!*alive) return;
    SetWindowPos(Handle(), 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
  } else {
    DoHide();
    if (!*alive) return;
    if (HandleAllocated())
      SetWindowPos(Handle(), 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_HIDEWINDOW);
  }
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (FFormState.Contains(fsModal)) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  auto alive = AliveToken();
  DoClose(action);
  if (!*alive || action == caNone) return;
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  if (action == caFree)
    Release();
  else
    Hide();  // caHide; caMinimize too: there is no task bar to minimize to
}

void TCustomForm::Release() {
  if (HandleAllocated() && PostMessage(Handle(), CM_RELEASE, 0, 0)) return;
  DeferredFree(this);
}

void TCustomForm::CMRelease(TMessage&) {
  // Freed once the current message is done, so nobody up the stack reads a dead form.
  DeferredFree(this);
}

void TCustomForm::WMClose(TWMClose&) { Close(); }

void TCustomForm::WMSysCommand(TWMSysCommand& message) {
  if ((message.CmdType() & 0xFFF0) == SC_CLOSE) {
    Close();
    return;
  }
  Inherited(message);
}

void TCustomForm::WMNCLButtonDown(TWMMouse& message) {
  if (message.WParam == HTCAPTION && HandleAllocated()) {
    TPoint p = LParamToPoint(message.LParam);
    TRect window;
    GetWindowRect(Handle(), window);
    p = TPoint(p.X - window.Left, p.Y - window.Top);
    if (CloseBoxRect(Handle()).Contains(p)) {
      Perform(WM_SYSCOMMAND, SC_CLOSE, message.LParam);
      return;
    }
  }
  Inherited(message);
}

void TCustomForm::WMNCPaint(TWMNCPaint& message) {
  Inherited(message);
  if (!HandleAllocated()) return;
  TRect box = CloseBoxRect(Handle());
  if (box.IsEmpty()) return;
  // A cross in the close box, in the caption text's colour.
  HDC dc = GetWindowDC(Handle());
  const bool active = GetActiveWindow() == Handle();
  HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(active ? clCaptionText : clInactiveCaptionText));
  const HGDIOBJ old = SelectObject(dc, pen);
  InflateRect(box, -box.Width() / 3, -box.Height() / 3);
  MoveToEx(dc, box.Left, box.Top);
  LineTo(dc, box.Right, box.Bottom);
  MoveToEx(dc, box.Right - 1, box.Top);
  LineTo(dc, box.Left - 1, box.Bottom);
  SelectObject(dc, old);
  DeleteObject(pen);
  ReleaseDC(Handle(), dc);
}

// ---- Activation and focus ------------------------------------------------------------------------

void TCustomForm::WMActivate(TWMActivate& message) {
  auto alive = AliveToken();
  // A designed form's ActiveControl is what the designer set, never where the focus went.
  const bool designing = ComponentState().Contains(csDesigning);
  if (message.Active() != WA_INACTIVE) {
    FActive = true;
    FFormState.Include(fsActivated);
    if (!designing) {
      if (FActiveControl && FActiveControl->CanFocus())
        FActiveControl->SetFocus();
      else if (!FocusedChild())
        SelectNext(nullptr, true, true);
    }
    if (!*alive) return;
    if (!FocusedChild()) Inherited(message);
    if (*alive) Activate();
  } else {
    FActive = false;
    if (TWinControl* focused = FocusedChild(); focused && focused != this && !designing) FActiveControl = focused;
    Deactivate();
  }
}

void TCustomForm::CMFocusChanged(TCMFocusChanged& message) {
  if (message.Sender() && message.Sender() != this && !ComponentState().Contains(csDesigning))
    FActiveControl = message.Sender();
  Inherited(message);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == FActiveControl) return;
  if (control && (control == this || ParentFormOf(control) != this))
    throw EInvalidOperation("The active control must be a control of the form");
  // A designed form only keeps the control for its program: it need not take the focus now.
  const bool designing = ComponentState().Contains(csDesigning);
  if (control && Showing() && !designing && !control->CanFocus())
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  FActiveControl = control;
  if (control && FActive && !designing) control->SetFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
  if (!control || ParentFormOf(control) != this || !control->CanFocus()) return false;
  control->SetFocus();
  return true;
}

void TCustomForm::FocusControl(TWinControl* control) { SetFocusedControl(control); }

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
  if (!FActiveControl || (!removing && ComponentState().Contains(csDesigning))) return;
  if (control == FActiveControl || control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
}

bool TCustomForm::CanFocus() { return Visible() && Enabled() && HandleAllocated() && IsWindowVisible(Handle()); }

void TCustomForm::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  SetActiveWindow(Handle());
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FActiveControl) FActiveControl = nullptr;
}

// ---- Keys ----------------------------------------------------------------------------------------

void TCustomForm::CMDialogKey(TCMDialogKey& message) {
  if (GetKeyState(VK_MENU) >= 0) {
    const Word key = message.CharCode();
    if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
      SelectNext(FocusedChild(), GetKeyState(VK_SHIFT) >= 0, true);
      message.Result = 1;
      return;
    }
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
      TWinControl* focused = FocusedChild();
      if (focused && focused != this && focused->Parent()) {
        focused->Parent()->SelectNext(focused, key == VK_RIGHT || key == VK_DOWN, false);
        message.Result = 1;
      }
      return;
    }
  }
  Broadcast(message);  // default and cancel buttons answer Enter and Esc
}

bool TCustomForm::PreviewKey(TMsg& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN && msg.message != WM_KEYUP &&
      msg.message != WM_SYSKEYUP && msg.message != WM_CHAR)
    return false;
  TWinControl* control = nullptr;
  for (HWND h = msg.hwnd; h && !control; h = GetParent(h)) control = FindControl(h);
  TCustomForm* form = ParentFormOf(control);
  if (!form || form == control || !form->FKeyPreview || !form->Enabled()) return false;
  TMessage m = MakeMessage(msg.message, msg.wParam, msg.lParam);
  bool consumed = false;
  if (msg.message == WM_CHAR) {
    consumed = form->DoKeyPress(static_cast<TWMChar&>(m));
  } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    consumed = form->DoKeyDown(static_cast<TWMKey&>(m));
  } else {
    consumed = form->DoKeyUp(static_cast<TWMKey&>(m));
  }
  if (consumed) return true;
  msg.wParam = m.WParam;  // the form may have changed the key
  return false;
}

}  // namespace vcl

// The hint window, the custom hint and the hint manager.
#include "platform/ui/Hints.h"
#include "platform/rtl/ComponentReference.h"
#include "platform/ui/Timers.h"

#include <limits>

namespace vcl {

// The hint manager puts this class into each THintInfo before asking the control. ActivateHint
// falls back to THintWindow when the class it gets back is nil or does not inherit from it.
TClass HintWindowClass = THintWindow::StaticClass();

// Takes the text before the first '|', or the whole hint when there is none: "Open|Opens a file"
// gives "Open".
String GetShortHint(const String& hint) {
  const auto bar = hint.find('|');
  return bar == String::npos ? hint : hint.substr(0, bar);
}

// Takes the text after the first '|' only: "a|b|c" gives "b|c", and a hint without a bar is
// returned whole.
String GetLongHint(const String& hint) {
  const auto bar = hint.find('|');
  return bar == String::npos ? hint : hint.substr(bar + 1);
}

// ---- THintWindow ---------------------------------------------------------------------------------

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
  // Starts hidden. Only ActivateHintData shows it.
  FVisible = false;
  SetParentColor(false);
  SetParentFont(false);
  SetColor(clInfoBk);
  // Without a Screen object the window keeps the font it got from TCustomControl.
  if (Screen) SetFont(Screen->HintFont());
}

void THintWindow::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // Makes it an unowned, bordered popup rather than a child window, so it can sit anywhere on the
  // desktop.
  params.Style = (params.Style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
  // It never takes activation from the form under the mouse, stays above other windows and, as a
  // tool window, stays off the taskbar.
  params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  params.WndParent = 0;
}

// The mouse passes through the hint to the window beneath, so a hint under the cursor does not
// steal the moves that drive the manager.
void THintWindow::WMNCHitTest(TWMNCHitTest& message) { message.Result = HTTRANSPARENT; }

// Measures the text word-wrapped at maxWidth (at least 1) with a screen DC and this window's font,
// then adds margins. Text measuring 100 by 14 gives (0,0,106,16), which leaves room for the
// 2-pixel inset Paint uses.
TRect THintWindow::CalcHintRect(Integer maxWidth, const String& hint, void*) {
  TRect r(0, 0, std::max<Integer>(maxWidth, 1), 0);
  HDC dc = GetDC(0);
  const HGDIOBJ old = SelectObject(dc, Font()->Handle());
  DrawText(dc, hint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  r.Right += 6;
  r.Bottom += 2;
  return r;
}

void THintWindow::ActivateHint(const TRect& rect, const String& hint) { ActivateHintData(rect, hint, nullptr); }

// Shifts the rectangle, keeping its size, onto the desktop. Right and bottom are checked before
// left and top, so a hint larger than the desktop keeps its top-left corner visible. With a
// desktop 1920 wide, a 100-wide hint at 1850 is moved to 1820.
void THintWindow::ActivateHintData(const TRect& rect, const String& hint, void*) {
  SetCaption(hint);
  // Stay on the desktop.
  TRect r = rect;
  const TRect desk = Desktop().BoundsRect();
  if (r.Right > desk.Right) OffsetRect(r, desk.Right - r.Right, 0);
  if (r.Bottom > desk.Bottom) OffsetRect(r, 0, desk.Bottom - r.Bottom);
  if (r.Left < desk.Left) OffsetRect(r, desk.Left - r.Left, 0);
  if (r.Top < desk.Top) OffsetRect(r, 0, desk.Top - r.Top);
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
  SetVisible(true);
  if (HandleAllocated()) {
    // Raises an already visible hint above other topmost windows without activating it, then
    // repaints it with the new caption.
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
  }
}

// Only hides the window; the same window is reused by the next hint.
void THintWindow::ReleaseHandle() { SetVisible(false); }

void THintWindow::Paint() {
  TRect r = ClientRect();
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(r);
  r.Left += 2;
  r.Top += 2;
  // A clear brush keeps the text from repainting the background filled just before.
  Canvas()->Brush()->SetStyle(bsClear);
  Canvas()->Font()->Assign(Font());
  DrawText(Canvas()->Handle(), Caption(), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

// ---- TCustomHint ---------------------------------------------------------------------------------

TCustomHint::TCustomHint(TComponent* owner) : TComponent(owner) {}

// FWindow is created without an owner in ShowHint, so this hint frees it.
TCustomHint::~TCustomHint() { vcl::Free(FWindow); }

void TCustomHint::SetImages(TComponent* value) {
  ReplaceComponentReference(this, FImages, value);
}

void TCustomHint::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // Forgets the image component when it is removed, so FImages never points at a freed component.
  if (operation == opRemove && component == FImages) FImages = nullptr;
}

// Joins title and description on two lines, or gives whichever one is not empty: "Save" and ""
// give "Save".
String TCustomHint::HintText() const {
  if (FDescription.empty()) return FTitle;
  if (FTitle.empty()) return FDescription;
  return FTitle + "\n" + FDescription;
}

void TCustomHint::ShowHint(TPoint screenPoint) {
  // The window is made on first use and kept for later hints.
  if (!FWindow) FWindow = THintWindow::Create(nullptr);
  const String text = HintText();
  if (text.empty()) {
    HideHint();
    return;
  }
  // Wraps at a third of the screen width, or at 640 without a Screen, and places the hint's
  // top-left at the point.
  TRect r = FWindow->CalcHintRect(Screen ? Screen->Width() / 3 : 640, text, nullptr);
  OffsetRect(r, screenPoint.X, screenPoint.Y);
  FWindow->ActivateHint(r, text);
}

// Places the hint under the rectangle, starting at its bottom-left corner.
void TCustomHint::ShowHint(const TRect& screenRect) { ShowHint(TPoint(screenRect.Left, screenRect.Bottom)); }

void TCustomHint::ShowHint(TControl* control) {
  if (!control) throw EInvalidOperation("ShowHint needs a control");
  const TPoint topLeft = control->ClientToScreen(TPoint(0, 0));
  // The rectangle starts at the control's client origin and is as large as the whole control, so
  // the hint lands just below it.
  ShowHint(TRect(topLeft.X, topLeft.Y, topLeft.X + control->Width(), topLeft.Y + control->Height()));
}

void TCustomHint::HideHint() {
  if (FWindow) FWindow->ReleaseHandle();
}

bool TCustomHint::ShowingHint() const { return FWindow && FWindow->Visible(); }

// ---- The manager -----------------------------------------------------------------------------------

namespace {
// Timer ids on the manager's window: the wait before showing, the hint's lifetime and a periodic
// re-ask while it shows.
constexpr NativeUInt PauseTimer = 1, HideTimer = 2, ReshowTimer = 3;

// State the manager keeps between mouse moves. Control is checked through its alive token before
// each use; CursorRect, in screen coordinates, is the area the mouse can move in without the
// control being asked again.
struct TManagerState {
  HWND Window = 0;
  TControl* Control = nullptr;
  std::shared_ptr<bool> ControlAlive;
  THintWindow* HintWindow = nullptr;
  bool Showing = false;
  TRect CursorRect;  // screen
  THintInfo Info;
};

TManagerState& HintState() {
  static TManagerState state;
  return state;
}

bool ControlAlive() {
  TManagerState& s = HintState();
  return s.Control && s.ControlAlive && *s.ControlAlive;
}

void KillTimers() {
  TManagerState& s = HintState();
  if (!s.Window) return;
  KillTimer(s.Window, PauseTimer);
  KillTimer(s.Window, HideTimer);
  KillTimer(s.Window, ReshowTimer);
}

void HideWindow() {
  TManagerState& s = HintState();
  if (s.HintWindow) s.HintWindow->ReleaseHandle();
  s.Showing = false;
}

TRect ControlScreenRect(TControl* control, const TRect& clientRect) {
  const TPoint origin = control->ClientToScreen(TPoint(0, 0));
  TRect r = clientRect;
  OffsetRect(r, origin.X, origin.Y);
  return r;
}

// Uses the short pause when a hint was already showing, so moving between hinted controls feels
// quicker. The control may change the pause through the pointer it gets; a negative result waits
// 0. The control is checked again because its handler may have freed it.
void StartPause(bool wasActive) {
  TManagerState& s = HintState();
  Integer pause = wasActive ? Application->HintShortPause() : Application->HintPause();
  s.Control->Perform(CM_HINTSHOWPAUSE, wasActive ? 1 : 0, reinterpret_cast<LPARAM>(&pause));
  if (!ControlAlive()) return;
  SetTimer(s.Window, PauseTimer, static_cast<Cardinal>(std::max<Integer>(pause, 0)));
}

// All timers are stopped first, so the pause and reshow timers fire once per arming. The defaults
// put the hint 20 pixels below the cursor. A non-zero answer to CM_HINTSHOW, or OnShowHint
// clearing canShow, shows nothing.
void ActivateHint() {
  TManagerState& s = HintState();
  KillTimers();
  if (!ControlAlive()) return;
  TControl* control = s.Control;
  TPoint cursor;
  GetCursorPos(cursor);
  THintInfo info;
  info.HintControl = control;
  info.HintWindowClass = HintWindowClass;
  info.HintPos = TPoint(cursor.X, cursor.Y + 20);
  info.HintMaxWidth = Screen ? Screen->Width() : Desktop().Width();
  info.HintColor = clInfoBk;
  info.CursorRect = control->ClientRect();
  info.CursorPos = control->ScreenToClient(cursor);
  info.HideTimeout = Application->HintHidePause();
  info.HintStr = GetShortHint(control->Hint());
  bool canShow = control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
  if (!ControlAlive()) return;
  if (canShow && Application->OnShowHint) Application->OnShowHint(info.HintStr, canShow, info);
  if (!ControlAlive()) return;
  s.Info = info;
  if (!canShow || info.HintStr.empty()) {
    // Nothing shown: the next move asks again, wherever it goes. Keeping the rectangle the
    // control gave would keep a part without a hint (a grid's empty area: the whole grid)
    // from ever asking again while the mouse stays inside.
    s.CursorRect = TRect();
    HideWindow();
    return;
  }
  s.CursorRect = ControlScreenRect(control, info.CursorRect);
  // Replaces the cached window when the class asked for differs from the one built before.
  TClass cls = info.HintWindowClass && info.HintWindowClass->InheritsFrom(THintWindow::StaticClass())
                   ? info.HintWindowClass
                   : THintWindow::StaticClass();
  if (s.HintWindow && s.HintWindow->ClassType() != cls) vcl::FreeAndNil(s.HintWindow);
  if (!s.HintWindow) s.HintWindow = cls->Create<THintWindow>(static_cast<TComponent*>(nullptr));
  s.HintWindow->SetColor(info.HintColor);
  TRect r = s.HintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
  OffsetRect(r, info.HintPos.X, info.HintPos.Y);
  s.HintWindow->ActivateHintData(r, info.HintStr, info.HintData);
  s.Showing = true;
  // A timeout of zero or less, or the largest Integer, keeps the hint up until a move, click or
  // key hides it.
  if (info.HideTimeout > 0 && info.HideTimeout != std::numeric_limits<Integer>::max())
    SetTimer(s.Window, HideTimer, static_cast<Cardinal>(info.HideTimeout));
  // Re-runs ActivateHint so the control can change the hint's text or place while it shows.
  if (info.ReshowTimeout > 0) SetTimer(s.Window, ReshowTimer, static_cast<Cardinal>(info.ReshowTimeout));
}

void TimerFired(TMessage& message) {
  if (message.Msg != WM_TIMER) return;
  TManagerState& s = HintState();
  switch (message.WParam) {
    case PauseTimer: ActivateHint(); break;
    case HideTimer:
      // Stopped here because timers repeat; one expiry is enough to hide.
      KillTimer(s.Window, HideTimer);
      HideWindow();
      break;
    case ReshowTimer: ActivateHint(); break;
    default: break;
  }
}

// A control that shows hints, where the mouse is (nil when none).
TControl* HintTarget(TPoint screenPoint) {
  TControl* c = FindDragTarget(screenPoint, true);
  // Hint windows are skipped, and so are controls whose ShowHint is off.
  if (!c || dynamic_cast<THintWindow*>(c)) return nullptr;
  return c->ShowHint() ? c : nullptr;
}
}  // namespace

void THintManager::Install() {
  TManagerState& s = HintState();
  // Installing again, or without an Application, does nothing.
  if (s.Window || !Application) return;
  s.Window = AllocateHWnd(TWndMethod([](TMessage& m) { TimerFired(m); }));
  Application->AddMessagePreprocessor([](TMsg& msg) {
    switch (msg.message) {
      case WM_MOUSEMOVE:
      case WM_NCMOUSEMOVE:
        MouseMoved(msg.pt);
        break;
      case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_NCLBUTTONDOWN:
      case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL:
        CancelHint();
        break;
      default: break;
    }
    // Returns false so every message still goes on to its window.
    return false;
  });
}

void THintManager::CancelHint() {
  TManagerState& s = HintState();
  KillTimers();
  HideWindow();
  // Forgets the control as well, so the next move counts as entering a control and waits the full
  // pause.
  s.Control = nullptr;
  s.ControlAlive.reset();
}

// Keeps the control and cursor rectangle: the hint stays hidden until the mouse leaves that
// rectangle or the control.
void THintManager::HideHint() {
  KillTimers();
  HideWindow();
}

TControl* THintManager::HintControl() { return ControlAlive() ? HintState().Control : nullptr; }

THintWindow* THintManager::ActiveHintWindow() { return HintState().Showing ? HintState().HintWindow : nullptr; }

const THintInfo& THintManager::LastHintInfo() { return HintState().Info; }

void THintManager::MouseMoved(TPoint screenPoint) {
  Install();
  TManagerState& s = HintState();
  if (!Application->ShowHint()) {
    CancelHint();
    return;
  }
  TControl* target = HintTarget(screenPoint);
  // On the same control, moves inside the cursor rectangle change nothing. Leaving it hides the
  // hint, widens the rectangle to the whole client area and starts a new pause.
  if (target && target == s.Control && ControlAlive()) {
    // Leaving the cursor rectangle asks the control again.
    if (!PtInRect(s.CursorRect, screenPoint)) {
      const bool wasActive = s.Showing;
      KillTimers();
      HideWindow();
      s.CursorRect = ControlScreenRect(target, target->ClientRect());
      StartPause(wasActive);
    }
    return;
  }
  const bool wasActive = s.Showing;
  KillTimers();
  HideWindow();
  s.Control = target;
  // The token lets later timer callbacks find out that the control was freed.
  s.ControlAlive = target ? target->AliveToken() : nullptr;
  if (!target) return;
  s.CursorRect = ControlScreenRect(target, target->ClientRect());
  StartPause(wasActive);
}

}  // namespace vcl

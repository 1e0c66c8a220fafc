// The controls the platform keeps track of: the one holding the mouse capture, the one under
// the mouse, the focused one, and a drag in progress.
#include <cstdlib>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/DockDrag.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WinControl.h"

namespace vcl {

namespace control_detail {

// One process-wide record of what the platform tracks; ControlDestroying clears or redirects each
// pointer in it when the control it names is destroyed.
struct TTrackers {
  TControl* CaptureControl = nullptr;  // a graphic control capturing through its parent
  TControl* MouseControl = nullptr;
  TWinControl* Focused = nullptr;
  // Each form's own focused control, kept while another form has the focus.
  struct TFormFocus {
    TWinControl* Form;
    TWinControl* Control;
  };
  // At most one entry per form: SetFormFocus overwrites an existing entry instead of adding
  // another.
  std::vector<TFormFocus> FormFocus;
  // The drag: waiting for the threshold (Active false) or running.
  TDragObject* Drag = nullptr;
  // False from BeginDrag until the cursor moves more than DragThreshold pixels from DragStart on
  // either axis; 5 is only the starting value, as BeginDrag sets the threshold for each drag.
  bool DragActive = false;
  TPoint DragStart;
  Integer DragThreshold = 5;
};

// A function-local static, built on first use.
TTrackers& Trackers() {
  static TTrackers t;
  return t;
}

TWinControl*& FocusedSlot() { return Trackers().Focused; }

// With no entry for the form, the form counts as its own focused control.
TWinControl* FormFocus(TWinControl* form) {
  for (const auto& f : Trackers().FormFocus)
    if (f.Form == form) return f.Control;
  return form;
}

void SetFormFocus(TWinControl* form, TWinControl* control) {
  auto& list = Trackers().FormFocus;
  for (auto& f : list)
    if (f.Form == form) {
      f.Control = control;
      return;
    }
  list.push_back({form, control});
}

// With a null control only entries whose control is null match; a null successor sends each
// matching entry back to its form.
void ForgetFormFocus(TWinControl* control, TWinControl* successor) {
  auto& list = Trackers().FormFocus;
  for (auto& f : list)
    if (f.Control == control || (control && control->ContainsControl(f.Control))) f.Control = successor ? successor : f.Form;
}

// Entries for the destroyed control as a form are erased first, so the loop below only redirects
// focus held inside other forms, to the control's parent or else to that form.
void ControlDestroying(TControl* control) {
  auto& t = Trackers();
  if (t.CaptureControl == control) t.CaptureControl = nullptr;
  if (t.MouseControl == control) t.MouseControl = nullptr;
  if (t.Focused == control) t.Focused = nullptr;
  std::erase_if(t.FormFocus, [control](const TTrackers::TFormFocus& f) { return f.Form == control; });
  for (auto& f : t.FormFocus)
    if (f.Control == control) f.Control = control->Parent() ? control->Parent() : f.Form;
  if (t.Drag) {
    if (t.Drag->DragTarget == control) t.Drag->DragTarget = nullptr;
    // The drag is detached from the trackers before Free, so nothing run during Free finds it
    // still tracked; a destroyed target only ends the targeting, not the drag.
    if (t.Drag->Control == control) {
      TDragObject* drag = t.Drag;
      t.Drag = nullptr;
      t.DragActive = false;
      drag->Free();
    }
  }
}

}  // namespace control_detail

using control_detail::Trackers;

// ---- Capture -------------------------------------------------------------------------------------

TControl* GetCaptureControl() {
  // A graphic control captures through its parent's window, so when the recorded control's parent
  // owns the capture window, the graphic control is reported; for example, a graphic button on a
  // panel yields the button, not the panel.
  TControl* result = FindControl(GetCapture());
  TControl* captured = Trackers().CaptureControl;
  if (result && captured && captured->Parent() == result) result = captured;
  return result;
}

// Capture is released first, so passing null, or a non-windowed control without a parent, leaves
// no control holding the capture.
void SetCaptureControl(TControl* control) {
  ReleaseCapture();
  auto& t = Trackers();
  t.CaptureControl = nullptr;
  if (!control) return;
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed) {
    if (!control->Parent()) return;
    t.CaptureControl = control;
    windowed = control->Parent();
  }
  SetCapture(windowed->Handle());
}

// ---- The control under the mouse ---------------------------------------------------------------

TControl* MouseControl() { return Trackers().MouseControl; }

// True when there is no window to check; false only when the control's top-level window is
// disabled.
bool TakesMouseInput(TControl* control) {
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed) windowed = control->Parent();
  if (!windowed || !windowed->HandleAllocated()) return true;
  const HWND top = GetAncestor(windowed->Handle(), GA_ROOT);
  return !top || IsWindowEnabled(top);
}

void UpdateMouseControl() {
  auto& t = Trackers();
  TPoint p;
  GetCursorPos(p);
  TControl* capture = GetCaptureControl();
  TControl* control = FindDragTarget(p, true);
  // Design-time controls and controls in a disabled top-level window count as no control under the
  // mouse.
  if (control && (control->ComponentState().Contains(csDesigning) || !TakesMouseInput(control))) control = nullptr;
  if (t.MouseControl == control) return;
  TControl* old = t.MouseControl;
  // While a capture is held, only the capturing control gets leave and enter messages; the tracked
  // control still changes.
  auto tells = [&](TControl* c) { return c && (!capture || c == capture); };
  t.MouseControl = control;
  if (tells(old)) old->Perform(CM_MOUSELEAVE, 0, 0);
  // The leave handler may have destroyed what we are about to enter.
  if (t.MouseControl == control && tells(control)) control->Perform(CM_MOUSEENTER, 0, 0);
}

// ---- Dragging ----------------------------------------------------------------------------------

TDragObject* DragObject() { return Trackers().DragActive ? Trackers().Drag : nullptr; }

// True in both phases, unlike DragObject, which stays null until the threshold is passed.
bool DragPending() { return Trackers().Drag != nullptr; }

bool TControl::Dragging() const { return Trackers().Drag && Trackers().Drag->Control == this; }

void TControl::BeginDrag(bool immediate, Integer threshold) {
  auto& t = Trackers();
  // Only one drag at a time, and none at design time; a non-windowed control without a parent has
  // no window to capture through.
  if (t.Drag || ComponentState().Contains(csDesigning)) return;
  if (!FParent && !dynamic_cast<TWinControl*>(this)) return;
  auto alive = AliveToken();
  TDragObject* drag = nullptr;
  if (FDragKind == dkDock)
    drag = dock_detail::StartDockDrag(this);
  else
    DoStartDrag(drag);
  // A start handler may destroy the control; the object it produced is then freed and no drag is
  // tracked.
  if (!*alive) {
    vcl::Free(drag);
    return;
  }
  if (!drag) drag = TDragObject::Create();
  drag->Control = this;
  GetCursorPos(drag->DragPos);
  t.Drag = drag;
  t.DragActive = false;
  t.DragStart = drag->DragPos;
  // A negative threshold takes the mouse's setting.
  t.DragThreshold = threshold >= 0 ? threshold : Mouse->DragThreshold();
  SetCaptureControl(this);
  // An immediate drag skips the threshold and asks targets at once, at the start point.
  if (immediate) {
    t.DragActive = true;
    DragMouseMove(t.DragStart);
  }
}

void TControl::EndDrag(bool drop) {
  // Only the control that owns the drag can end it; a drop ends at the current cursor, otherwise
  // the drag is cancelled.
  if (!Dragging()) return;
  if (drop) {
    TPoint p;
    GetCursorPos(p);
    DragMouseUp(p);
  } else {
    CancelDrag();
  }
}

void TControl::DoStartDrag(TDragObject*& dragObject) {
  if (OnStartDrag) OnStartDrag(this, dragObject);
}

void TControl::DoEndDrag(TObject* target, Integer x, Integer y) {
  if (OnEndDrag) OnEndDrag(this, target, x, y);
}

void TControl::DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) {
  // Without a handler a target refuses; with one, accept starts true, so the handler only has to
  // clear it to refuse.
  accept = false;
  if (OnDragOver) {
    accept = true;
    OnDragOver(this, source, x, y, state, accept);
  }
}

void TControl::DragDrop(TObject* source, Integer x, Integer y) {
  if (OnDragDrop) OnDragDrop(this, source, x, y);
}

namespace {

// Asks a target whether it takes the drag (its client coordinates).
bool AskTarget(TDragObject* drag, TControl* target, TPoint screen, TDragState state) {
  // A null target refuses without being asked; the client position is kept so FinishDrag can
  // report the last one.
  if (!target) return false;
  bool accept = false;
  const TPoint p = target->ScreenToClient(screen);
  drag->DragTargetPos = p;
  target->DragOver(drag->Control, p.X, p.Y, state, accept);
  return accept;
}

void FinishDrag(bool drop, TPoint screen) {
  auto& t = Trackers();
  TDragObject* drag = t.Drag;
  if (!drag) return;
  // The trackers forget the drag before any handler runs, so a nested finish or a new BeginDrag
  // sees no drag; Finally frees the object on every path, exceptions included.
  const bool wasActive = t.DragActive;
  t.Drag = nullptr;
  t.DragActive = false;
  auto freeDrag = Finally([&] { drag->Free(); });
  TControl* source = drag->Control;
  TControl* target = drag->DragTarget;
  if (source && GetCaptureControl() == source) SetCaptureControl(nullptr);
  // Dock drags skip the target questions and only reposition or float the control.
  if (auto* dock = dynamic_cast<TDragDockObject*>(drag)) {
    dock_detail::FinishDockDrag(dock, wasActive, drop, screen);
    SetCursor(CursorHandle(crDefault));
    return;
  }
  bool accepted = false;
  // A drop asks the target one last time; a refused drop or a cancel sends dsDragLeave instead.
  if (wasActive && target && drop) accepted = AskTarget(drag, target, screen, dsDragMove);
  if (wasActive && target && !accepted) AskTarget(drag, target, screen, dsDragLeave);
  const TPoint at = drag->DragTargetPos;
  if (accepted && drag->DragTarget) {
    drag->Dropped = true;
    drag->DragTarget->DragDrop(source, at.X, at.Y);
  }
  // The source may have gone in the drop handler; ControlDestroying clears drag->Control.
  if (drag->Control) drag->Control->DoEndDrag(accepted ? drag->DragTarget : nullptr, at.X, at.Y);
  SetCursor(CursorHandle(crDefault));
}

}  // namespace

void DragMouseMove(TPoint screen) {
  auto& t = Trackers();
  TDragObject* drag = t.Drag;
  if (!drag) return;
  if (!t.DragActive) {
    // With threshold 5 and a start at (100,100), a move to (104,105) stays pending and a move to
    // (106,100) activates; once active, the drag stays active.
    if (std::abs(screen.X - t.DragStart.X) <= t.DragThreshold && std::abs(screen.Y - t.DragStart.Y) <= t.DragThreshold)
      return;
    t.DragActive = true;
  }
  drag->DragPos = screen;
  if (auto* dock = dynamic_cast<TDragDockObject*>(drag)) {
    dock_detail::DockDragMove(dock, screen, t.DragStart);
    return;
  }
  TControl* target = FindDragTarget(screen, false);
  // A target change sends dsDragLeave to the old target and dsDragEnter to the new one; after each
  // handler, a drag that was ended or replaced stops this move.
  if (target != drag->DragTarget) {
    if (drag->DragTarget) AskTarget(drag, drag->DragTarget, screen, dsDragLeave);
    if (t.Drag != drag) return;
    drag->DragTarget = target;
    if (target) AskTarget(drag, target, screen, dsDragEnter);
    if (t.Drag != drag) return;
  }
  const bool accept = AskTarget(drag, drag->DragTarget, screen, dsDragMove);
  if (t.Drag != drag) return;
  // The no-drop cursor shows unless the current target accepts; with no target, AskTarget refuses.
  TCursor cursor = crNoDrop;
  if (accept && drag->Control) cursor = drag->Control->DragCursor();
  SetCursor(CursorHandle(cursor));
}

void DragMouseUp(TPoint screen) { FinishDrag(true, screen); }

void CancelDrag() {
  TPoint p;
  GetCursorPos(p);
  FinishDrag(false, p);
}

// ---- Focus ---------------------------------------------------------------------------------------

TWinControl* FocusedControl() { return control_detail::FocusedSlot(); }

void SendCancelMode(TControl* sender) {
  TControl* capture = GetCaptureControl();
  // The sender is never told; the capturing control gets WM_CANCELMODE, and the focused control
  // gets CM_CANCELMODE with the sender in lParam.
  if (capture && capture != sender) capture->Perform(WM_CANCELMODE, 0, 0);
  TWinControl* focused = FocusedControl();
  if (focused && focused != sender) focused->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(sender));
}

}  // namespace vcl

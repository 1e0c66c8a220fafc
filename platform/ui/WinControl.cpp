/*
 * Implements TWinControl, a control that owns a platform window and holds child controls. The
 * window is made only on demand: Handle() and HandleNeeded() build the parent chain's windows from
 * the top down, CreateParams turns properties into window styles, and CreateWnd creates the
 * window, then reads its bounds back and sends the font. Non-windowed children are kept in
 * FControls and windowed ones in FWinControls (also in FTabList), where the end of a list is the
 * top. Controls(i) indexes the non-windowed children first. Showing flows from UpdateControlState
 * through UpdateShowing to CM_SHOWINGCHANGED. WndProc hands mouse messages to the child under the
 * point, and DefaultHandler sends child notifications back to the child as CN_ messages.
 */
#include "platform/ui/WinControl.h"

#include <algorithm>

#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StyleEntry.h"

namespace vcl {

namespace control_detail {

// True only for a windowed control that has a handle whose style lacks WS_CHILD. ControlAtPos
// skips such controls when it looks for a windowed child at a point.
bool IsTopLevelWindowOf(TControl* control) {
  auto* w = dynamic_cast<TWinControl*>(control);
  return w && w->HandleAllocated() && !(GetWindowLong(w->Handle(), GWL_STYLE) & WS_CHILD);
}

}  // namespace control_detail

using control_detail::IsTopLevelWindowOf;

// ---- Free routines ---------------------------------------------------------------------------

TWinControl* GetParentForm(TControl* control, bool) {
  // Returns the root of the Parent chain when it is windowed, else null. A control with no parent
  // is its own root.
  if (!control) return nullptr;
  TControl* c = control;
  while (c->Parent()) c = c->Parent();
  return dynamic_cast<TWinControl*>(c);
}

// Null when the handle has no target, or when its target is not a TWinControl.
TWinControl* FindControl(HWND window) { return dynamic_cast<TWinControl*>(WindowTarget(window)); }

TWinControl* FindVCLWindow(TPoint screenPoint) {
  // Starts from the deepest window at the point and climbs its ancestors until one belongs to a
  // TWinControl, so a point over a window with no control still finds the nearest enclosing
  // control.
  HWND h = WindowFromPoint(screenPoint);
  while (h) {
    if (TWinControl* c = FindControl(h)) return c;
    h = GetAncestor(h, GA_PARENT);
  }
  return nullptr;
}

// One level deep: the child that ControlAtPos finds at the point inside the windowed control, else
// that windowed control itself.
TControl* FindDragTarget(TPoint screenPoint, bool allowDisabled) {
  TWinControl* window = FindVCLWindow(screenPoint);
  if (!window) return nullptr;
  TControl* child = window->ControlAtPos(window->ScreenToClient(screenPoint), allowDisabled);
  return child ? child : window;
}

// Moves the DC's window origin by the control's Left/Top so the parent erases in its own
// coordinates. For a control at (30,10), parent point (30,10) lands on the control's (0,0). The
// origin is put back afterwards.
void PerformEraseBackground(TControl* control, HDC dc) {
  if (!control || !control->Parent()) return;
  TPoint origin;
  GetWindowOrgEx(dc, origin);
  SetWindowOrgEx(dc, origin.X + control->Left(), origin.Y + control->Top());
  control->Parent()->Perform(WM_ERASEBKGND, dc, static_cast<LPARAM>(dc));
  SetWindowOrgEx(dc, origin.X, origin.Y);
}

// ---- Construction ----------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
  // The brush starts in the control's colour, and CMColorChanged keeps the two in step. Any
  // padding change realigns the children.
  FBrush = TBrush::Create();
  FBrush->SetColor(FColor);
  FPadding = TPadding::Create(this);
  FPadding->OnChange = [this](TObject*) { Realign(); };
}

// FHandle is zeroed before the window is released and destroyed, so anything reached during those
// calls sees a control with no window.
TWinControl::~TWinControl() {
  // Deleted without Free: the window must not call back into a half-destroyed object.
  if (FHandle) {
    const HWND h = FHandle;
    FHandle = 0;
    ReleaseWindowHandle(h);
    DestroyWindow(h);
  }
  FreeAndNil(FPadding);
  FreeAndNil(FBrush);
}

// Drops focus while still parented and destroys the whole window tree before any child is freed.
// Each child is removed from the lists before Free, so one entry goes per turn and the loop ends.
void TWinControl::ReleaseResources() {
  if (FParent) RemoveFocus(true);
  DestroyHandle();
  // The children go the last made first, windowed or not, the way an owner frees what it owns:
  // each leaves the end of its owner's list and of this one's.
  const auto lastOwned = [](TControl* c) {
    const TComponent* owner = c->Owner();
    return owner && owner->Components(owner->ComponentCount() - 1) == c;
  };
  while (!FControls.empty() || !FWinControls.empty()) {
    // A non-windowed child is taken only when it is its owner's last component. Example: with
    // FControls [Label] and FWinControls [Edit], Label goes first if it was made last, otherwise
    // Edit does. An ownerless non-windowed child waits until no windowed child is left.
    TControl* c = FWinControls.empty() || (!FControls.empty() && lastOwned(FControls.back()))
                      ? FControls.back()
                      : static_cast<TControl*>(FWinControls.back());
    Remove(c);
    c->Free();
  }
}

void TWinControl::Loaded() {
  inherited::Loaded();
  // Showing is updated only for a window made while loading; alignment always runs.
  if (FHandle) UpdateControlState();
  Realign();
}

void TWinControl::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
}

// ---- The window ------------------------------------------------------------------------------

HWND TWinControl::Handle() {
  // Creates the window on first use. When CreateWnd fails it throws, so a value returned from here
  // is never 0.
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  // The parent's window must exist first, because CreateParams uses it as WndParent.
  if (FParent) FParent->HandleNeeded();
  CreateHandle();
}

// Ignored when a parent control exists, since its window wins, or when the value is unchanged.
void TWinControl::SetParentWindow(HWND value) {
  if (FParent || value == FParentWindow) return;
  // Moving from one foreign parent window to another keeps the window and only reparents it.
  // Setting or clearing the foreign parent destroys the window, and UpdateControlState builds it
  // again if the control should show.
  if (FHandle && FParentWindow && value) {
    FParentWindow = value;
    vcl::SetParent(FHandle, value);
    return;
  }
  DestroyHandle();
  FParentWindow = value;
  UpdateControlState();
}

// Starts from default params so nothing stale survives. Each style bit comes from a property.
void TWinControl::CreateParams(TCreateParams& params) {
  params = TCreateParams();
  params.Caption = FText;
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (UseRightToLeftReading()) params.ExStyle |= WS_EX_RTLREADING;
  if (UseRightToLeftScrollBar()) params.ExStyle |= WS_EX_LEFTSCROLLBAR;
  if (UseRightToLeftAlignment()) params.ExStyle |= WS_EX_RIGHT;
  if (FControlStyle.Contains(csAcceptsControls)) {
    params.Style |= WS_CLIPCHILDREN;
    params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  // WS_DISABLED is never set while designing, so a disabled control can still be picked on the
  // design surface.
  if (!ComponentState().Contains(csDesigning) && !FEnabled) params.Style |= WS_DISABLED;
  if (FTabStop) params.Style |= WS_TABSTOP;
  // bsSingle gives a sunken client edge with Ctl3D and a plain WS_BORDER without it. This is the
  // only place Ctl3D affects the window.
  if (FBorderStyle == bsSingle) {
    if (FCtl3D) params.ExStyle |= WS_EX_CLIENTEDGE;
    else params.Style |= WS_BORDER;
  }
  params.X = FLeft;
  params.Y = FTop;
  params.Width = FWidth;
  params.Height = FHeight;
  params.WndParent = FParent ? FParent->Handle() : FParentWindow;
  // CS_DBLCLKS is needed for the window to get double-click messages.
  params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  params.WinClassName = ClassName();
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // A popup style from an override wins over the WS_CHILD that CreateParams sets.
  if (params.Style & WS_POPUP) params.Style &= ~WS_CHILD;
  // A child window needs a parent. This throws before anything is created, naming the control.
  if (params.WndParent == 0 && (params.Style & WS_CHILD))
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  CreateWindowHandle(std::move(params));
  if (!FHandle) throw EInvalidOperation("Error creating window for '" + Name() + "'");
  // A child window still carrying ID 0 takes its own handle value as its ID.
  if ((GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD) && GetWindowLong(FHandle, GWL_ID) == 0)
    SetWindowLong(FHandle, GWL_ID, static_cast<NativeInt>(FHandle));
  // The window may not have taken the requested bounds, so they are read back. The font goes out
  // with redraw 1.
  UpdateBounds();
  Perform(WM_SETFONT, FFont->Handle(), 1);
}

void TWinControl::CreateWindowHandle(TCreateParams&& params) {
  InstallKeyboardPreprocessor();
  // FHandle is assigned through the callback the window layer calls with the new window, not from
  // a return value.
  vcl::CreateWindowHandle(std::move(params), this, [this](HWND h) { FHandle = h; });
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  CreateWnd();
  // Only child windows are reordered among their siblings. After that, each child's anchor rules
  // are refreshed against the new window.
  if (FParent && (GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD))
    SetWindowPos(FHandle, FParent->PrecedingWindow(this), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (Integer i = 0; i < ControlCount(); ++i) Controls(i)->UpdateAnchorRules();
}

// Returns the first window after this control in FWinControls, so SetWindowPos places it just
// behind that sibling, matching list order where later means higher. Example: with [A,B,C] and
// only C having a child window, A gets C's handle and C gets HWND_TOP. A control not in the list
// also gets HWND_TOP.
HWND TWinControl::PrecedingWindow(TWinControl* control) {
  auto it = std::find(FWinControls.begin(), FWinControls.end(), control);
  if (it == FWinControls.end()) return HWND_TOP;
  for (++it; it != FWinControls.end(); ++it)
    if ((*it)->FHandle && (GetWindowLong((*it)->FHandle, GWL_STYLE) & WS_CHILD)) return (*it)->FHandle;
  return HWND_TOP;
}

void TWinControl::DestroyWnd() {
  // The window's text is read back only where it went its own way: a long caption the control
  // still holds is not copied again as the window goes.
  if (!SameWindowText(FHandle, FText)) FText = GetWindowText(FHandle);
  DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
  // The flag lasts only while the window is destroyed, so WMWindowPosChanged does not copy the
  // dying window's bounds. Finally clears it even if DestroyWindow throws.
  FControlState.Include(csDestroyingHandle);
  auto done = Finally([this] { FControlState.Exclude(csDestroyingHandle); });
  const HWND h = FHandle;
  DestroyWindow(h);
  FHandle = 0;
  FShowing = false;
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  // Children's windows go first. The loop walks a copy, so destroy handlers may change the list.
  for (TWinControl* c : std::vector<TWinControl*>(FWinControls)) c->DestroyHandle();
  DestroyWnd();
}

void TWinControl::RecreateWnd() {
  // Does nothing without a window, since one made later already gets the new params. CMRecreateWnd
  // then rebuilds it at once.
  if (FHandle) Perform(CM_RECREATEWND, 0, 0);
}

void TWinControl::CMRecreateWnd(TMessage&) { RecreateWndNow(); }

void TWinControl::RecreateWndNow() {
  // Focus is read before the window goes. Both recreation flags are cleared by Finally even if
  // destroying or showing throws.
  const bool wasFocused = Focused();
  FRecreating = true;
  FControlState.Include(csRecreating);
  {
    auto done = Finally([this] {
      FRecreating = false;
      FControlState.Exclude(csRecreating);
    });
    DestroyHandle();
    // The window comes back only if the control would show now. Focus is restored only when a new
    // window exists.
    UpdateControlState();
  }
  if (wasFocused && FHandle) vcl::SetFocus(FHandle);
}

// Reads the window rectangle in screen coordinates and maps child windows into their parent's
// client coordinates. Example: a child at screen (110,220) under a parent whose client starts at
// (100,200) gets Left 10 and Top 20. Top-level windows keep screen coordinates.
void TWinControl::UpdateBounds() {
  if (!FHandle) return;
  TRect r;
  GetWindowRect(FHandle, r);
  if (GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD)
    if (HWND parent = GetAncestor(FHandle, GA_PARENT)) MapWindowRect(0, parent, r);
  // Returns when nothing changed, so anchor rules are only refreshed when the bounds really moved.
  if (r.Left == FLeft && r.Top == FTop && r.Width() == FWidth && r.Height() == FHeight) return;
  FLeft = r.Left;
  FTop = r.Top;
  FWidth = r.Width();
  FHeight = r.Height();
  UpdateAnchorRules();
}

// A parentless control is shown by UpdateControlState only when this is true. Here that means it
// has a foreign parent window.
bool TWinControl::CanShowWithoutParent() const { return FParentWindow != 0; }

void TWinControl::UpdateShowing() {
  // A designed form stays on its design surface whatever its Visible, which is only stored for
  // the program (its controls keep theirs: hidden pages and parts stay hidden while designed).
  const bool designedShown =
      !FParent && ComponentState().Contains(csDesigning) && !FControlStyle.Contains(csNoDesignVisible);
  // Nothing shows while the control's state is being read.
  const bool show = (FVisible || designedShown) && !FControlState.Contains(csReadingState);
  auto alive = AliveToken();
  if (show) {
    if (!FHandle) CreateHandle();
    // When showing, children are updated before this window's own showing changes. The loop walks
    // a copy, skips children that a handler has already removed, and stops once this object is
    // freed.
    for (TWinControl* c : std::vector<TWinControl*>(FWinControls)) {
      if (std::find(FWinControls.begin(), FWinControls.end(), c) != FWinControls.end()) c->UpdateShowing();
      if (!*alive) return;
    }
  }
  if (FHandle && FShowing != show) {
    FShowing = show;
    try {
      Perform(CM_SHOWINGCHANGED, 0, 0);
    } catch (...) {
      // A failed notification puts FShowing back, unless the handler freed the control.
      if (*alive) FShowing = !show;
      throw;
    }
  }
  // Nothing inside a hidden control shows either.
  if (!show && *alive)
    for (TWinControl* c : std::vector<TWinControl*>(FWinControls))
      if (std::find(FWinControls.begin(), FWinControls.end(), c) != FWinControls.end()) c->ParentHidden();
}

// Marks this control and every windowed descendant as not showing, notifying each one. No window
// is destroyed.
void TWinControl::ParentHidden() {
  auto alive = AliveToken();
  if (FShowing) {
    FShowing = false;
    Perform(CM_SHOWINGCHANGED, 0, 0);
    if (!*alive) return;
  }
  for (TWinControl* c : std::vector<TWinControl*>(FWinControls))
    if (std::find(FWinControls.begin(), FWinControls.end(), c) != FWinControls.end()) c->ParentHidden();
}

// Climbs to the root and gives up at the first ancestor that is not showing. Example: a button on
// a hidden panel is left alone, and it is reached again when the panel's own UpdateShowing runs.
void TWinControl::UpdateControlState() {
  TWinControl* c = this;
  while (c->FParent) {
    c = c->FParent;
    if (!c->Showing()) return;
  }
  if (c->CanShowWithoutParent()) UpdateShowing();
}

void TWinControl::CMShowingChanged(TMessage&) {
  const Cardinal flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  // Only shows or hides the window. Size, position, z-order and activation are left as they are.
  SetWindowPos(FHandle, 0, 0, 0, 0, 0, flags | (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::CMVisibleChanged(TMessage& message) {
  // A control being hidden gives up focus first.
  if (!FVisible && FParent) RemoveFocus(false);
  // While designing, an ordinary control keeps its window however Visible changes. Only
  // csNoDesignVisible controls follow Visible there.
  if (!ComponentState().Contains(csDesigning) || FControlStyle.Contains(csNoDesignVisible)) UpdateControlState();
  (void)message;
}

// ---- Children --------------------------------------------------------------------------------

TControl* TWinControl::Controls(Integer index) const {
  // Example: with 2 non-windowed and 3 windowed children, index 3 returns FWinControls[1]. An
  // index outside 0..4 throws EListError with the index.
  const auto graphic = static_cast<Integer>(FControls.size());
  if (index < 0 || index >= ControlCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return index < graphic ? FControls[static_cast<size_t>(index)] : FWinControls[static_cast<size_t>(index - graphic)];
}

// True for this control itself and for any descendant at any depth.
bool TWinControl::ContainsControl(TControl* control) const {
  while (control && control != this) control = control->Parent();
  return control == this;
}

// Only lists the child and sets its parent. A windowed child also goes to the end of the tab
// order. InsertControl sends the notifications.
void TWinControl::Insert(TControl* control) {
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    FWinControls.push_back(w);
    FTabList.push_back(w);
  } else {
    FControls.push_back(control);
  }
  control->FParent = this;
}

namespace {
// A control is in each list once; tear-down takes the last first, so the search starts there.
template <class T>
void EraseLast(std::vector<T*>& list, T* item) {
  // The reverse iterator's next().base() points at the found element itself. An item not in the
  // list is ignored.
  auto it = std::find(list.rbegin(), list.rend(), item);
  if (it != list.rend()) list.erase(std::next(it).base());
}
}  // namespace

void TWinControl::Remove(TControl* control) {
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    EraseLast(FWinControls, w);
    EraseLast(FTabList, w);
  } else {
    EraseLast(FControls, control);
  }
  control->FParent = nullptr;
}

void TWinControl::InsertControl(TControl* control) {
  Insert(control);
  // While the child is being read, only the listing happens. The rest runs once its state is
  // complete.
  if (control->ComponentState().Contains(csReading)) return;
  // A control made for another pixel density comes to this one's.
  if (!control->ComponentState().Contains(csLoading) && control->CurrentPPI() != FCurrentPPI)
    control->ScaleForPPI(FCurrentPPI);
  // The child takes colour, font, hint and bidi mode from its new parent, and a windowed child
  // also Ctl3D and double buffering. Only then is its showing computed, which may create its
  // window.
  control->Perform(CM_PARENTCOLORCHANGED, 0, 0);
  control->Perform(CM_PARENTFONTCHANGED, 0, 0);
  control->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  control->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    w->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
    w->Perform(CM_PARENTDOUBLEBUFFEREDCHANGED, 0, 0);
    w->UpdateControlState();
  } else if (FHandle) {
    control->Invalidate();
  }
  AlignControl(control);
  // WParam carries the child and LParam 1 marks an insertion. RemoveControl sends the same
  // messages with 0.
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
}

void TWinControl::RemoveControl(TControl* control) {
  // CM_CONTROLCHANGE goes out while the child is still listed. A windowed child loses focus and
  // its window, and a non-windowed one has its area invalidated.
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    w->RemoveFocus(true);
    w->DestroyHandle();
  } else if (FHandle) {
    control->InvalidateControl(control->Visible(), false);
  }
  Remove(control);
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
  // No realignment while this control is itself being destroyed.
  if (!ComponentState().Contains(csDestroying)) Realign();
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls, bool allLevels) {
  // Tests the point in the child's coordinates. Example: pos (50,40) over a child at (30,30)
  // becomes (20,10). A point counts if it is inside the client rect or the full bounds.
  auto hit = [&](TControl* c) {
    const TPoint p(pos.X - c->Left(), pos.Y - c->Top());
    if (!c->ClientRect().Contains(p) && !TRect(0, 0, c->Width(), c->Height()).Contains(p)) return false;
    // While designing, a hidden control still counts unless it is csNoDesignVisible. Otherwise it
    // must be visible, enabled or allowDisabled, and answer CM_HITTEST with nonzero.
    if (c->ComponentState().Contains(csDesigning)) return c->Visible() || !c->ControlStyle().Contains(csNoDesignVisible);
    return c->Visible() && (c->Enabled() || allowDisabled) && c->Perform(CM_HITTEST, 0, PointToLParam(p)) != 0;
  };
  TControl* found = nullptr;
  // Windowed children are searched before non-windowed ones, each from the list's end (top) down.
  // A windowed child therefore wins over an overlapping non-windowed one.
  if (allowWinControls)
    for (auto it = FWinControls.rbegin(); it != FWinControls.rend() && !found; ++it)
      if (!IsTopLevelWindowOf(*it) && hit(*it)) found = *it;
  for (auto it = FControls.rbegin(); it != FControls.rend() && !found; ++it)
    if (hit(*it)) found = *it;
  // With allLevels, the search descends through windowed hits, so the deepest control at the point
  // is returned.
  if (allLevels)
    if (auto* w = dynamic_cast<TWinControl*>(found))
      if (TControl* deeper = w->ControlAtPos(TPoint(pos.X - w->Left(), pos.Y - w->Top()), allowDisabled, true, true))
        found = deeper;
  return found;
}

void TWinControl::Broadcast(TMessage& message) {
  for (Integer i = 0; i < ControlCount(); ++i) {
    // Result is not reset, so the first child that sets it ends the broadcast. A message that
    // already has a result reaches no child.
    if (message.Result != 0) return;
    Controls(i)->WindowProc()(message);
  }
}

void TWinControl::NotifyControls(Cardinal msg) {
  TMessage m = MakeMessage(msg, 0, 0);
  for (Integer i = 0; i < ControlCount(); ++i) {
    // Unlike Broadcast, Result is reset for each child, so every child gets the message.
    m.Result = 0;
    Controls(i)->WindowProc()(m);
  }
}

void TWinControl::SetZOrder(bool topMost) {
  // A parentless control only moves its window.
  if (!FParent) {
    if (FHandle) SetWindowPos(FHandle, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return;
  }
  auto& list = FParent->FWinControls;
  auto it = std::find(list.begin(), list.end(), this);
  // A control missing from its parent's list changes nothing.
  if (it == list.end()) return;
  list.erase(it);
  // The end of the list is the top, matching PrecedingWindow.
  if (topMost) list.push_back(this);
  else list.insert(list.begin(), this);
  if (FHandle && (GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD))
    SetWindowPos(FHandle, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  FParent->Realign();
}

// ---- Placement ---------------------------------------------------------------------------------

void TWinControl::SetBounds(Integer left, Integer top, Integer width, Integer height) {
  // Returns when CheckNewSize refuses the size. Positions are clamped by PlaceInRange.
  if (!CheckNewSize(width, height)) return;
  left = control_detail::PlaceInRange(left);
  top = control_detail::PlaceInRange(top);
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  auto alive = AliveToken();
  if (FHandle) {
    // With a window, the fields are left alone here. They follow once WMSize, WMMove or
    // WMWindowPosChanged calls UpdateBounds.
    SetWindowPos(FHandle, 0, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!*alive) return;
  } else {
    // Without a window, the fields are set directly. Realign and Resize run only when the size
    // changed, and Resize never runs while loading.
    const bool sized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (sized) {
      Realign();
      if (!*alive) return;
      if (!ComponentState().Contains(csLoading)) Resize();
      if (!*alive) return;
    }
  }
  UpdateAnchorRules();
  RequestAlign();
}

TRect TWinControl::ClientRect() {
  if (FHandle) {
    TRect r;
    // With a window, the client rectangle comes from the window itself, so it already excludes
    // borders and bevels.
    GetClientRect(FHandle, r);
    return r;
  }
  return TControl::ClientRect();
}

TPoint TWinControl::ClientOrigin() {
  if (FHandle) {
    TPoint p(0, 0);
    vcl::ClientToScreen(FHandle, p);
    return p;
  }
  if (FParent) return TControl::ClientOrigin();
  // Without a window or parent, the control's own position is taken as its screen origin.
  return TPoint(FLeft, FTop);
}

// Goes through CM_INVALIDATE, so CMInvalidate decides what is repainted.
void TWinControl::Invalidate() { Perform(CM_INVALIDATE, 0, 0); }

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::MainWndProc(TMessage& message) {
  inherited::MainWndProc(message);
  // Device contexts taken during a message are freed after each message.
  FreeDeviceContexts();
}

void TWinControl::ScaleForPPI(Integer newPPI) {
  // Example: moving from 96 to 144 PPI calls ChangeScale(144, 96, true). Non-positive or unchanged
  // values are ignored.
  if (newPPI <= 0 || newPPI == FCurrentPPI) return;
  ChangeScale(newPPI, FCurrentPPI, true);
}

void TWinControl::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  if (m == d || m <= 0 || d <= 0) return;
  // Alignment is held off while padding, children and this control scale. Finally turns it on
  // again once, even if scaling throws.
  DisableAlign();
  auto done = Finally([this] { EnableAlign(); });
  FPadding->ChangeScale(m, d);
  for (Integer i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(m, d, isDpiChange);
  inherited::ChangeScale(m, d, isDpiChange);
}

// ---- Mouse -------------------------------------------------------------------------------------

bool TWinControl::IsControlMouseMsg(TWMMouse& message) {
  TControl* control = nullptr;
  // While this window has the capture, only a captured non-windowed direct child gets the message.
  // Otherwise the child under the point gets it.
  if (GetCapture() == FHandle) {
    TControl* captured = GetCaptureControl();
    if (captured && captured->Parent() == this) control = captured;
  } else {
    control = ControlAtPos(message.Pos(), false);
  }
  if (!control) return false;
  // Coordinates move into the child's space. Example: (50,40) on a child at (30,30) becomes
  // (20,10).
  const TPoint p(message.XPos() - control->Left(), message.YPos() - control->Top());
  message.Result = control->Perform(message.Msg, message.WParam, PointToLParam(p));
  return true;
}

void TWinControl::WndProc(TMessage& message) {
  // A custom style's hook sees the control's messages first.
  if (style_entry::HandleMessage(this, message)) return;
  switch (message.Msg) {
    case WM_NCHITTEST: {
      TControl::WndProc(message);
      // A transparent hit over a child control becomes a client hit, so the child still gets the
      // mouse.
      if (message.Result == HTTRANSPARENT && ControlAtPos(ScreenToClient(LParamToPoint(message.LParam)), false))
        message.Result = HTCLIENT;
      return;
    }
    case WM_CANCELMODE:
      // Cancel mode reaches a captured direct child, then goes on to TControl.
      if (FHandle && GetCapture() == FHandle)
        if (TControl* captured = GetCaptureControl(); captured && captured->Parent() == this)
          captured->Perform(WM_CANCELMODE, 0, 0);
      break;
    default:
      // Wheel messages are left out of child routing. When a child handled the message with result
      // 0 and this control still lives, the window's default processing runs too.
      if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST && message.Msg != WM_MOUSEWHEEL &&
          message.Msg != WM_MOUSEHWHEEL) {
        auto alive = AliveToken();
        TWMMouse& mouse = static_cast<TWMMouse&>(message);
        if (IsControlMouseMsg(mouse)) {
          if (*alive && message.Result == 0 && FHandle) DefWindowProc(FHandle, message);
          return;
        }
      } else if (message.Msg >= WM_KEYFIRST && message.Msg <= WM_KEYLAST && Dragging()) {
        return;
      }
      break;
  }
  TControl::WndProc(message);
}

void TWinControl::WMSetCursor(TWMSetCursor& message) {
  if (message.CursorWnd() == FHandle && message.HitTest() == HTCLIENT) {
    // A screen-wide cursor other than crDefault overrides everything. Otherwise the cursor comes
    // from the child under the pointer, then this control, and an arrow is used for designed
    // controls.
    TCursor cursor = Screen ? Screen->Cursor() : crDefault;
    if (cursor == crDefault) {
      TPoint p;
      GetCursorPos(p);
      if (TControl* c = ControlAtPos(ScreenToClient(p), false))
        cursor = c->ComponentState().Contains(csDesigning) ? crArrow : c->Cursor();
      if (cursor == crDefault) cursor = ComponentState().Contains(csDesigning) ? crArrow : Cursor();
    }
    if (cursor != crDefault) {
      vcl::SetCursor(CursorHandle(cursor));
      // Result 1 tells the caller the cursor is set, so no default cursor follows.
      message.Result = 1;
      return;
    }
  }
  Inherited(message);
}

void TWinControl::WMContextMenu(TWMContextMenu& message) {
  if (message.Result != 0) return;
  const TPoint screen = message.Pos();
  // The point (-1,-1) marks a menu asked for from the keyboard. There is no child lookup for it.
  if (!(screen.X == -1 && screen.Y == -1)) {
    if (TControl* c = ControlAtPos(ScreenToClient(screen), false)) {
      message.Result = c->Perform(WM_CONTEXTMENU, message.WParam, message.LParam);
      if (message.Result != 0) return;
    }
  }
  TControl::WMContextMenu(message);
}

// ---- Messages about the window -----------------------------------------------------------------

void TWinControl::WMSize(TWMSize& message) {
  auto alive = AliveToken();
  // Bounds are refreshed before handlers run so they see the new size. Realign and Resize stop if
  // the control was freed.
  UpdateBounds();
  Inherited(message);
  if (!*alive) return;
  Realign();
  if (*alive && !ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMMove(TWMMove& message) {
  Inherited(message);
  UpdateBounds();
}

void TWinControl::WMWindowPosChanged(TWMWindowPosChanged& message) {
  // Skipped while the window is being destroyed.
  if (!FControlState.Contains(csDestroyingHandle)) UpdateBounds();
  Inherited(message);
}

void TWinControl::WMNCDestroy(TWMNoParams& message) {
  Inherited(message);
  // Zeroed after the inherited handling, so the control no longer refers to the dead window.
  FHandle = 0;
  FShowing = false;
}

void TWinControl::WMNCHitTest(TWMNCHitTest& message) { Inherited(message); }

namespace {
// Example: bkLowered-style kinds with inner bvLowered and outer bvRaised give 2; bkFlat always
// gives 1 and bkNone 0.
Integer BevelWidth(TBevelKind kind, TBevelCut inner, TBevelCut outer) {
  if (kind == bkNone) return 0;
  if (kind == bkFlat) return 1;
  return (inner != bvNone ? 1 : 0) + (outer != bvNone ? 1 : 0);
}
}  // namespace

// Shrinks the proposed client rect by the bevel on the chosen edges and by BorderWidth on every
// side, never below empty. Example: width 100 with a 2 px bevel left and right and BorderWidth 3
// leaves 100-4-6 = 90.
void TWinControl::WMNCCalcSize(TWMNCCalcSize& message) {
  Inherited(message);
  auto* params = message.CalcSizeParams();
  if (!params) return;
  TRect& r = params->rgrc[0];
  const Integer bevel = BevelWidth(FBevelKind, FBevelInner, FBevelOuter);
  if (bevel) {
    if (FBevelEdges.Contains(beLeft)) r.Left += bevel;
    if (FBevelEdges.Contains(beTop)) r.Top += bevel;
    if (FBevelEdges.Contains(beRight)) r.Right -= bevel;
    if (FBevelEdges.Contains(beBottom)) r.Bottom -= bevel;
  }
  InflateRect(r, -FBorderWidth, -FBorderWidth);
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
}

void TWinControl::WMNCPaint(TWMNCPaint& message) {
  Inherited(message);
  if (FBevelKind == bkNone || !FHandle) return;
  HDC dc = GetWindowDC(FHandle);
  TRect r;
  GetWindowRect(FHandle, r);
  // The window rect is moved to (0,0) because the window DC is in window coordinates.
  OffsetRect(r, -r.Left, -r.Top);
  UINT edges = 0;
  if (FBevelEdges.Contains(beLeft)) edges |= BF_LEFT;
  if (FBevelEdges.Contains(beTop)) edges |= BF_TOP;
  if (FBevelEdges.Contains(beRight)) edges |= BF_RIGHT;
  if (FBevelEdges.Contains(beBottom)) edges |= BF_BOTTOM;
  UINT edge = 0;
  if (FBevelInner == bvLowered) edge |= BDR_SUNKENINNER;
  else if (FBevelInner == bvRaised) edge |= BDR_RAISEDINNER;
  if (FBevelOuter == bvLowered) edge |= BDR_SUNKENOUTER;
  else if (FBevelOuter == bvRaised) edge |= BDR_RAISEDOUTER;
  // A flat bevel is one sunken outer line whatever the inner and outer cuts are.
  if (FBevelKind == bkFlat) DrawEdge(dc, r, BDR_SUNKENOUTER, edges | BF_FLAT);
  else DrawEdge(dc, r, edge, edges | (FBevelKind == bkSoft ? UINT{BF_SOFT} : UINT{0}));
  ReleaseDC(FHandle, dc);
}

// ---- Component messages ------------------------------------------------------------------------

void TWinControl::CMInvalidate(TCMInvalidate& message) {
  if (!FHandle) return;
  auto alive = AliveToken();
  // The parent is told with WParam 1, and such a FromChild call goes no further than its own step.
  // The request therefore climbs to the root without repainting the ancestors.
  if (FParent) FParent->Perform(CM_INVALIDATE, 1, 0);
  if (!*alive || message.FromChild()) return;
  // The background is erased unless the control is opaque. Children drawn over the parent's
  // background are invalidated too.
  InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
  for (Integer i = 0; i < ControlCount(); ++i)
    if (TControl* c = Controls(i); c->ControlStyle().Contains(csParentBackground)) c->Invalidate();
}

void TWinControl::CMEnabledChanged(TMessage& message) {
  // Focus leaves before the window is disabled. The window keeps working while designing.
  if (!FEnabled && FParent) RemoveFocus(false);
  if (FHandle && !ComponentState().Contains(csDesigning)) EnableWindow(FHandle, FEnabled);
  TControl::CMEnabledChanged(message);
}

void TWinControl::CMFontChanged(TMessage& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive) return;
  // The new font is sent with redraw 0, then children following the parent font are told.
  if (FHandle) Perform(WM_SETFONT, FFont->Handle(), 0);
  if (*alive) NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive) return;
  FBrush->SetColor(FColor);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage&) { NotifyControls(CM_PARENTSHOWHINTCHANGED); }

void TWinControl::CMBiDiModeChanged(TMessage& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive) return;
  // The window is rebuilt only for WParam 0; other values pass the change on without recreating.
  if (FHandle && message.WParam == 0) RecreateWnd();
  if (*alive) NotifyControls(CM_PARENTBIDIMODECHANGED);
}

void TWinControl::CMCtl3DChanged(TMessage&) {
  // Only bsSingle windows depend on Ctl3D in CreateParams, so only they are rebuilt.
  if (FBorderStyle == bsSingle) RecreateWnd();
  NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMParentCtl3DChanged(TMessage&) {
  if (!FParentCtl3D || !FParent) return;
  // Copies the parent's Ctl3D only when ParentCtl3D is set. CM_CTL3DCHANGED then passes it further
  // down.
  if (FCtl3D != FParent->FCtl3D) {
    FCtl3D = FParent->FCtl3D;
    Perform(CM_CTL3DCHANGED, 0, 0);
  }
}

void TWinControl::CMBorderChanged(TMessage&) {
  if (FHandle)
    SetWindowPos(FHandle, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  Realign();
}

void TWinControl::CMCursorChanged(TMessage&) {
  TPoint p;
  GetCursorPos(p);
  // Acts only when the pointer is over this control itself, not over a child. It replays the hit
  // test and the set-cursor request so the new cursor shows without waiting for a move.
  if (FHandle && FindDragTarget(p, true) == this && Screen) {
    const LRESULT hit = SendMessage(FHandle, WM_NCHITTEST, 0, PointToLParam(p));
    SendMessage(FHandle, WM_SETCURSOR, FHandle, MakeLParam(static_cast<Word>(hit), WM_MOUSEMOVE));
  }
}

void TWinControl::CMDoubleBufferedChanged(TMessage&) {
  NotifyControls(CM_PARENTDOUBLEBUFFEREDCHANGED);
  Invalidate();
}

void TWinControl::CMParentDoubleBufferedChanged(TMessage&) {
  if (!FParentDoubleBuffered || !FParent) return;
  if (FDoubleBuffered != FParent->FDoubleBuffered) {
    FDoubleBuffered = FParent->FDoubleBuffered;
    Perform(CM_DOUBLEBUFFEREDCHANGED, 0, 0);
  }
}

void TWinControl::CMSysColorChange(TMessage& message) {
  Broadcast(message);
  Invalidate();
}

// ---- Properties --------------------------------------------------------------------------------

void TWinControl::SetDoubleBuffered(bool value) {
  // Setting the value explicitly stops following the parent, even when the value is unchanged.
  // SetCtl3D works the same way.
  FParentDoubleBuffered = false;
  if (value == FDoubleBuffered) return;
  FDoubleBuffered = value;
  Perform(CM_DOUBLEBUFFEREDCHANGED, 0, 0);
}

void TWinControl::SetParentDoubleBuffered(bool value) {
  if (value == FParentDoubleBuffered) return;
  FParentDoubleBuffered = value;
  if (FParent) Perform(CM_PARENTDOUBLEBUFFEREDCHANGED, 0, 0);
}

void TWinControl::SetParentBackground(bool value) {
  if (value == ParentBackground()) return;
  // ParentBackground is stored as the csParentBackground style flag.
  if (value) FControlStyle.Include(csParentBackground);
  else FControlStyle.Exclude(csParentBackground);
  Invalidate();
}

void TWinControl::SetCtl3D(bool value) {
  FParentCtl3D = false;
  if (value == FCtl3D) return;
  FCtl3D = value;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetParentCtl3D(bool value) {
  if (value == FParentCtl3D) return;
  FParentCtl3D = value;
  if (FParent) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TWinControl::SetBorderStyle(TBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  RecreateWnd();
}

void TWinControl::SetBorderWidth(Integer value) {
  // Values outside 0..MaxControlExtent are rejected before anything changes.
  CheckPropertyRange("BorderWidth", value, 0, MaxControlExtent);
  if (value == FBorderWidth) return;
  FBorderWidth = value;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetBevelEdges(TBevelEdges value) {
  if (value == FBevelEdges) return;
  FBevelEdges = value;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetBevelInner(TBevelCut value) {
  if (value == FBevelInner) return;
  FBevelInner = value;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetBevelOuter(TBevelCut value) {
  if (value == FBevelOuter) return;
  FBevelOuter = value;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetBevelKind(TBevelKind value) {
  if (value == FBevelKind) return;
  FBevelKind = value;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetTextValue(const String& value) {
  FText = value;
  // The window's text is set only when the window exists. A window made later takes FText through
  // CreateParams.
  if (FHandle) SetWindowText(FHandle, value);
}

// ---- Default handling --------------------------------------------------------------------------

void TWinControl::DefaultHandler(TMessage& message) {
  // Without a window, TControl's handling runs instead.
  if (!FHandle) {
    TControl::DefaultHandler(message);
    return;
  }
  switch (message.Msg) {
    case WM_CONTEXTMENU:
      if (FParent) {
        message.Result = FParent->Perform(message.Msg, message.WParam, message.LParam);
        if (message.Result != 0) return;
      }
      break;
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      // The colour request goes back to the child window named in LParam as CN_BASE plus the
      // message.
      message.Result = SendMessage(static_cast<HWND>(message.LParam), CN_BASE + message.Msg, message.WParam, message.LParam);
      return;
    case CN_CTLCOLORMSGBOX: case CN_CTLCOLOREDIT: case CN_CTLCOLORLISTBOX: case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG: case CN_CTLCOLORSCROLLBAR: case CN_CTLCOLORSTATIC:
      // Answers a reflected colour request with the font colour as text, the brush colour as
      // background and the brush as the result.
      SetTextColor(static_cast<HDC>(message.WParam), ColorToRGB(FFont->Color()));
      SetBkColor(static_cast<HDC>(message.WParam), ColorToRGB(FBrush->Color()));
      message.Result = static_cast<LRESULT>(FBrush->Handle());
      return;
    case WM_COMMAND:
      // Commands from a child window go back to it as CN_COMMAND.
      if (message.LParam) {
        if (TWinControl* c = FindControl(static_cast<HWND>(message.LParam))) {
          message.Result = c->Perform(CN_COMMAND, message.WParam, message.LParam);
          return;
        }
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (message.LParam) {
        if (TWinControl* c = FindControl(static_cast<HWND>(message.LParam))) {
          message.Result = c->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
          return;
        }
      }
      break;
    case WM_DRAWITEM:
      // Drawing requests go to the control owning the item's window.
      if (auto* item = reinterpret_cast<TDrawItemStruct*>(message.LParam))
        if (TWinControl* c = FindControl(item->hwndItem)) {
          message.Result = c->Perform(CN_DRAWITEM, message.WParam, message.LParam);
          return;
        }
      break;
    case WM_SETTEXT: {
      // The text may be our own FText: the window takes it before FText is replaced.
      String text = message.LParam ? String(reinterpret_cast<const char*>(message.LParam)) : String();
      DefWindowProc(FHandle, message);
      FText = std::move(text);
      return;
    }
    default:
      break;
  }
  DefWindowProc(FHandle, message);
}

}  // namespace vcl

// Docking as far as floating goes: a control docks into a dock site, floats in a window of its
// own (ManualFloat) and is dragged with that window (a dock drag).
#include "platform/ui/Application.h"
#include "platform/ui/DockDrag.h"
#include "platform/ui/WinControl.h"

namespace vcl {

// ---- Dock sites and clients ----------------------------------------------------------------------

void TControl::Dock(TWinControl* newDockSite, const TRect& rect) {
  if (newDockSite == this) throw EInvalidOperation("A control cannot dock into itself");
  // Set first: the site sees its new client as one when the client arrives.
  TWinControl* const old = FHostDockSite;
  FHostDockSite = newDockSite;
  try {
    SetParent(newDockSite);
  } catch (...) {
    FHostDockSite = FParent == old ? old : nullptr;
    throw;
  }
  if (newDockSite) SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
}

bool TControl::Floating() const { return FHostDockSite && !FHostDockSite->Parent(); }

Integer TWinControl::DockClientCount() const {
  Integer count = 0;
  for (Integer i = 0; i < ControlCount(); ++i)
    if (Controls(i)->HostDockSite() == this) ++count;
  return count;
}

TControl* TWinControl::DockClients(Integer index) const {
  Integer seen = 0;
  for (Integer i = 0; i < ControlCount(); ++i)
    if (TControl* c = Controls(i); c->HostDockSite() == this && seen++ == index) return c;
  throw EListError("Dock client index out of bounds (" + IntToStr(index) + ")");
}

// ---- Floating --------------------------------------------------------------------------------

TWinControl* TControl::CreateFloatingDockSite(const TRect& bounds) {
  const TClass cls = FFloatingDockSiteClass;
  if (!cls || cls == ClassType() || !cls->InheritsFrom(TWinControl::StaticClass()) || !cls->CanCreate<TComponent>())
    return nullptr;
  auto* site = cls->Create<TWinControl>(Application);
  try {
    site->SetBounds(bounds.Left, bounds.Top, site->Width(), site->Height());
    site->HandleNeeded();  // the window's frame decides the outer size
    site->SetClientSize(TSize(bounds.Width(), bounds.Height()));
  } catch (...) {
    site->Free();
    throw;
  }
  return site;
}

bool TControl::ManualFloat(const TRect& screenPos) {
  if (Floating()) {
    FHostDockSite->SetBounds(screenPos.Left, screenPos.Top, FHostDockSite->Width(), FHostDockSite->Height());
    FHostDockSite->SetClientSize(TSize(screenPos.Width(), screenPos.Height()));
    return true;
  }
  TWinControl* site = CreateFloatingDockSite(screenPos);
  if (!site) return false;
  try {
    Dock(site, TRect(0, 0, screenPos.Width(), screenPos.Height()));
  } catch (...) {
    site->Free();
    throw;
  }
  if (FVisible) site->Show();
  return true;
}

// ---- Dock drags ------------------------------------------------------------------------------------

void TControl::DoStartDock(TDragDockObject*& dragObject) {
  if (OnStartDock) OnStartDock(this, dragObject);
}

void TControl::DoEndDock(TObject* target, Integer x, Integer y) {
  if (OnEndDock) OnEndDock(this, target, x, y);
}

namespace dock_detail {
namespace {

// The rectangle the control has on the screen.
TRect ScreenBoundsOf(TControl* control) {
  const TPoint origin = control->Parent() ? control->Parent()->ClientToScreen(TPoint(control->Left(), control->Top()))
                                          : TPoint(control->Left(), control->Top());
  return TRect(origin.X, origin.Y, origin.X + control->Width(), origin.Y + control->Height());
}

// The floating window of the drag, while the control still floats in it.
TWinControl* LiveHost(TDragDockObject* drag) {
  return drag->Control && drag->FloatingHost && drag->Control->HostDockSite() == drag->FloatingHost
             ? drag->FloatingHost
             : nullptr;
}

}  // namespace

TDragDockObject* StartDockDrag(TControl* control) {
  auto alive = control->AliveToken();
  TDragDockObject* drag = nullptr;
  control->DoStartDock(drag);
  if (!drag) drag = TDragDockObject::Create();
  if (!*alive) return drag;
  if (control->Floating()) {
    drag->FloatingHost = control->HostDockSite();
    drag->StartRect = drag->FloatingHost->BoundsRect();
    drag->DockRect = drag->StartRect;
  } else {
    drag->DockRect = ScreenBoundsOf(control);
    drag->StartRect = drag->DockRect;
  }
  return drag;
}

void DockDragMove(TDragDockObject* drag, TPoint screen, TPoint start) {
  TRect r = drag->StartRect;
  OffsetRect(r, screen.X - start.X, screen.Y - start.Y);
  drag->DockRect = r;
  if (TWinControl* host = LiveHost(drag)) host->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void FinishDockDrag(TDragDockObject* drag, bool wasActive, bool drop, TPoint screen) {
  TControl* control = drag->Control;
  if (!control) return;
  auto alive = control->AliveToken();
  if (wasActive) {
    if (TWinControl* host = LiveHost(drag)) {
      // Dropped: the window stays where the drag left it; cancelled: it goes back.
      const TRect r = drop ? drag->DockRect : drag->StartRect;
      host->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    } else if (drop && !drag->FloatingHost) {
      control->ManualFloat(drag->DockRect);
    }
    drag->Dropped = drop;
  }
  if (*alive) control->DoEndDock(nullptr, screen.X, screen.Y);
}

}  // namespace dock_detail

}  // namespace vcl

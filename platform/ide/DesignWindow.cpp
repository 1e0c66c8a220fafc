#include "platform/ide/DesignWindow.h"

#include "platform/ui/MessageQueue.h"

namespace vcl {

namespace {
TDesignWindowPlacer& Placer() {
  static TDesignWindowPlacer placer;
  return placer;
}

TDesignHostKeys& HostKeys() {
  static TDesignHostKeys keys;
  return keys;
}
}  // namespace

void SetDesignWindowPlacer(TDesignWindowPlacer placer) { Placer() = std::move(placer); }

void SetDesignHostKeys(TDesignHostKeys keys) { HostKeys() = std::move(keys); }

// Keys reach the window before its controls, so that the IDE's keys work wherever the focus is.
TDesignWindow::TDesignWindow(TComponent* owner) : TForm(owner) { SetKeyPreview(true); }

void TDesignWindow::AfterConstruction() {
  inherited::AfterConstruction();
  RegisterDesignNotification(this);
}

void TDesignWindow::BeforeDestruction() {
  // No notice may reach a window that is going.
  UnregisterDesignNotification(this);
  inherited::BeforeDestruction();
}

void TDesignWindow::DesignerClosed(IDesigner* designer, bool) {
  if (designer == FDesigner) FDesigner = nullptr;
}

void TDesignWindow::DoShow() {
  auto alive = AliveToken();
  inherited::DoShow();
  if (*alive && Placer()) Placer()(this);
}

void TDesignWindow::Activate() {
  FActive = true;
  inherited::Activate();
  Activated();
}

void TDesignWindow::Deactivate() {
  FActive = false;
  inherited::Deactivate();
}

void TDesignWindow::KeyDown(Word& key, TShiftState shift) {
  inherited::KeyDown(key, shift);
  if (key && HostKeys() && HostKeys()(key, shift)) key = 0;
}

void TDesignWindow::DoClose(TCloseAction& action) {
  inherited::DoClose(action);
  FReleased = action == caFree;
}

// The window of a design window is owned by the host's and goes with it: a release message
// posted to it then goes too, and the design window must be freed all the same.
void TDesignWindow::WndProc(TMessage& message) {
  const bool windowGoes = message.Msg == WM_NCDESTROY;
  inherited::WndProc(message);
  if (windowGoes && FReleased && !ComponentState().Contains(csDestroying)) DeferredFree(this);
}

}  // namespace vcl

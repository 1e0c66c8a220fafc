#include "platform/ide/DesignWindow.h"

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

}  // namespace vcl

#include "platform/ide/DesignWindow.h"

namespace vcl {

namespace {
TDesignWindowPlacer& Placer() {
  static TDesignWindowPlacer placer;
  return placer;
}
}  // namespace

void SetDesignWindowPlacer(TDesignWindowPlacer placer) { Placer() = std::move(placer); }

TDesignWindow::TDesignWindow(TComponent* owner) : TForm(owner) {}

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

}  // namespace vcl

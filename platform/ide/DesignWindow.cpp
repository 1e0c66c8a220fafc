#include "platform/ide/DesignWindow.h"

namespace vcl {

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

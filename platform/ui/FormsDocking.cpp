// TCustomDockForm: the window a floating control lives in.
#include "platform/ui/Forms.h"
#include "platform/ui/MessageQueue.h"

namespace vcl {

// Its caption moves it as any window's does; a dock drag of the client docks it elsewhere.
TCustomDockForm::TCustomDockForm(TComponent* owner) : TCustomForm(owner) {
  FCreatedNew = true;  // built here, never stored
  SetBorderStyle(bsSizeToolWin);
  SetDockSite(true);
}

void TCustomDockForm::CMControlListChange(TMessage& message) {
  Inherited(message);
  auto* control = reinterpret_cast<TControl*>(message.WParam);
  const bool inserting = message.LParam != 0;
  if (inserting || !control || control->HostDockSite() != this) return;
  if (DockClientCount() > 0 || ComponentState().Contains(csDestroying)) return;
  // The last client left (undocked or freed): an empty floating window has no use.
  if (Visible()) Hide();
  DeferredFree(this);
}

}  // namespace vcl

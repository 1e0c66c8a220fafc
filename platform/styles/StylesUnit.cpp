// The style engine's unit: it gives the window layer its entry points (platform/ui/StyleEntry.h),
// so that hooks see messages and custom styles reach the controls.
#include "platform/rtl/UnitInit.h"
#include "platform/styles/StyleHooks.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/StyleEntry.h"

namespace vcl {

namespace {

TColor StyledSystemColor(TControl* control, TColor color) { return StyleServices(control)->GetSystemColor(color); }

void InstallStylesEntry() {
  TStyleEntry entry;
  entry.HandleMessage = &StyleEngineHandleMessage;
  entry.CustomStyleActive = &CustomStyleActiveFor;
  entry.SystemColor = &StyledSystemColor;
  SetStyleEntry(entry);
}

void RemoveStylesEntry() { SetStyleEntry(TStyleEntry()); }

const TUnitRegistration stylesUnit("VclStyles", {}, &InstallStylesEntry, &RemoveStylesEntry);

}  // namespace

}  // namespace vcl

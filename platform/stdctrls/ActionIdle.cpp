// Actions come up to date while the application is idle: each action linked to a control of a
// shown, enabled top-level window runs its OnUpdate (through the control's InitiateAction) once
// per idle moment, so tool buttons, buttons and check boxes follow what the program's state
// allows. Hidden controls are asked too: their action's OnUpdate may show them again.
#include <set>

#include "platform/rtl/UnitInit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinControl.h"

namespace vcl {

namespace {

void UpdateControlActions(TWinControl* container, std::set<TComponent*>& updated) {
  auto alive = container->AliveToken();
  std::vector<TControl*> children;
  for (Integer i = 0; i < container->ControlCount(); ++i) children.push_back(container->Controls(i));
  for (TControl* child : children) {
    if (!*alive || !container->ContainsControl(child)) continue;
    TComponent* action = child->Action();
    if (action && updated.insert(action).second) child->InitiateAction();
    if (!*alive || !container->ContainsControl(child)) continue;
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) UpdateControlActions(windowed, updated);
  }
}

void UpdateActionsOnIdle() {
  std::set<TComponent*> updated;
  for (HWND window : Desktop().TopLevelWindows()) {
    if (!IsWindowVisible(window) || !IsWindowEnabled(window)) continue;
    TWinControl* control = FindControl(window);
    if (!control) continue;
    try {
      UpdateControlActions(control, updated);
    } catch (...) {
      // An OnUpdate that fails is the program's error to show, not the loop's to die of.
      if (Application) Application->HandleException(control);
      else throw;
    }
  }
}

TIdleHook previousHook;

void InstallActionIdle() { previousHook = SetIdleHook([] {
    if (previousHook) previousHook();
    UpdateActionsOnIdle();
  });
}

void RemoveActionIdle() {
  SetIdleHook(std::move(previousHook));
  previousHook = nullptr;
}

const TUnitRegistration actionIdleUnit("VclActionIdle", {}, &InstallActionIdle, &RemoveActionIdle);

}  // namespace

}  // namespace vcl

// Basic actions and their links.
#include "platform/rtl/Actions.h"

#include <algorithm>

#include "platform/rtl/ComponentReference.h"

namespace vcl {

// ---- TBasicActionLink ------------------------------------------------------------------------------

TBasicActionLink::~TBasicActionLink() {
  // Leaves the action's client list, so the action does not keep a pointer to a destroyed link.
  if (FAction) FAction->UnRegisterChanges(this);
}

void TBasicActionLink::SetAction(TBasicAction* value) {
  // Setting the same action again is ignored. Otherwise the link leaves the old action's client
  // list and joins the new one.
  if (value == FAction) return;
  if (FAction) FAction->UnRegisterChanges(this);
  FAction = value;
  if (value) value->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* target) {
  if (!FAction) return false;
  TBasicAction* action = FAction;
  // The target is set only for this call. TReset clears it again on return and on throw.
  action->SetActionComponent(target);
  struct TReset {
    TBasicAction* Action;
    ~TReset() { Action->SetActionComponent(nullptr); }
  } reset{action};
  // The result is the action's Execute result, which is false when it has no OnExecute.
  return action->Execute();
}

bool TBasicActionLink::Update() { return FAction && FAction->Update(); }

void TBasicActionLink::Change() {
  if (OnChange) OnChange(FAction);
}

// ---- TBasicAction ------------------------------------------------------------------------------------

TBasicAction::~TBasicAction() {
  // Clears each link's back pointer, so a later link destructor or SetAction does not call into
  // this destroyed action.
  for (TBasicActionLink* link : FClients) link->FAction = nullptr;
  FClients.clear();
}

void TBasicAction::BeforeDestruction() {
  // The clients keep the values they show; they only lose the bond.
  for (TBasicActionLink* link : FClients) link->FAction = nullptr;
  FClients.clear();
  inherited::BeforeDestruction();
}

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

void TBasicAction::SetActionComponent(TComponent* value) { ReplaceComponentReference(this, FActionComponent, value); }

void TBasicAction::RegisterChanges(TBasicActionLink* link) {
  // A null link or one already registered is ignored, so each link appears once.
  if (link && std::find(FClients.begin(), FClients.end(), link) == FClients.end()) FClients.push_back(link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link) {
  FClients.erase(std::remove(FClients.begin(), FClients.end(), link), FClients.end());
}

void TBasicAction::Change() {
  for (TBasicActionLink* link : Clients())
    if (std::find(FClients.begin(), FClients.end(), link) != FClients.end()) link->Change();
  if (OnChange) OnChange(this);
}

void TBasicAction::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // Drops the action component when that component is removed, so Execute's reset never refers to
  // a freed component.
  if (operation == opRemove && component == FActionComponent) FActionComponent = nullptr;
}

}  // namespace vcl

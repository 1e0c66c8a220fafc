// Actions, action links and action lists.
#include "platform/stdctrls/ActnList.h"

#include <algorithm>

#include "platform/gfx/ImageList.h"
#include "platform/rtl/ComponentReference.h"

namespace vcl {

// Packs a key and modifiers into one word. A key with any bit in its high byte cannot fit in the
// low byte, so it yields scNone. Only Shift, Ctrl and Alt are read from the shift state. For
// example, key 0x41 with Ctrl and Shift gives 0x41 | 0x4000 | 0x2000 = 0x6041.
TShortCut ShortCut(Word key, TShiftState shift) {
  if (key & 0xFF00) return scNone;
  TShortCut result = key;
  if (shift.Contains(ssShift)) result |= scShift;
  if (shift.Contains(ssCtrl)) result |= scCtrl;
  if (shift.Contains(ssAlt)) result |= scAlt;
  return result;
}

// This is the reverse of ShortCut. The key is the low byte and the shift state is rebuilt from the
// three modifier bits, so bits 0x0100 to 0x1F00 are dropped. For example, 0x6041 gives key 0x41
// and {ssShift, ssCtrl}.
void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift) {
  key = shortCut & 0xFF;
  shift = {};
  if (shortCut & scShift) shift.Include(ssShift);
  if (shortCut & scCtrl) shift.Include(ssCtrl);
  if (shortCut & scAlt) shift.Include(ssAlt);
}

// ---- TContainedAction ------------------------------------------------------------------------------

void TContainedAction::BeforeDestruction() {
  // The action leaves its list before it goes, so the list's vector and free notification no
  // longer hold it.
  SetActionList(nullptr);
  inherited::BeforeDestruction();
}

// The list sets and clears FActionList itself: RemoveAction clears it and AddAction sets it. A
// null value therefore only removes the action from its current list.
void TContainedAction::SetActionList(TCustomActionList* value) {
  if (value == FActionList) return;
  if (FActionList) FActionList->RemoveAction(this);
  if (value) value->AddAction(this);
}

// This is a linear search through the list's vector.
Integer TContainedAction::Index() const { return FActionList ? FActionList->IndexOf(this) : -1; }

// Outside a list this does nothing. Inside one, MoveAction clamps the index into range.
void TContainedAction::SetIndex(Integer value) {
  if (FActionList) FActionList->MoveAction(this, value);
}

// A real change of category fires the list's OnChange.
void TContainedAction::SetCategory(const String& value) {
  if (value == FCategory) return;
  FCategory = value;
  if (FActionList) FActionList->Change();
}

// When the list's OnExecute sets Handled, the action's own execution is skipped. A suspended list
// reports not handled, so execution falls through to the inherited path.
bool TContainedAction::Execute() {
  if (FActionList && FActionList->ExecuteAction(this)) return true;
  return inherited::Execute();
}

// Works like Execute: the list's OnUpdate gets the first chance.
bool TContainedAction::Update() {
  if (FActionList && FActionList->UpdateAction(this)) return true;
  return inherited::Update();
}

// ---- TCustomAction ---------------------------------------------------------------------------------

// The links hear the new value while the action still holds the old one, so that each can
// tell whether its client shows the action's value; then the action stores it.
template <class T, class Tell>
void TCustomAction::ChangeValue(T& field, const T& value, Tell tell) {
  // An equal value is a no-op. No link hears of it and no Change fires.
  if (field == value) return;
  // Only TActionLink clients are told. Other TBasicActionLink kinds hear nothing here.
  for (TBasicActionLink* link : Clients())
    if (auto* actionLink = dynamic_cast<TActionLink*>(link)) tell(actionLink);
  field = value;
  Change();
}

void TCustomAction::SetCaption(const String& value) {
  ChangeValue(FCaption, value, [&](TActionLink* l) { if (l->IsCaptionLinked()) l->SetCaption(value); });
}

// The early return keeps the group loop from running again when the action is already checked.
// Unchecking others passes false, which never enters the loop, so the recursion is one level deep.
void TCustomAction::SetChecked(bool value) {
  if (value == FChecked) return;
  ChangeValue(FChecked, value, [&](TActionLink* l) { if (l->IsCheckedLinked()) l->SetChecked(value); });
  // For example, actions A, B and C share GroupIndex 2 in one list. Checking B unchecks A and C,
  // and actions with other group indexes are untouched.
  if (value && FGroupIndex > 0 && ActionList()) {
    for (Integer i = 0; i < ActionList()->ActionCount(); ++i) {
      auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
      if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
    }
  }
}

void TCustomAction::SetEnabled(bool value) {
  ChangeValue(FEnabled, value, [&](TActionLink* l) { if (l->IsEnabledLinked()) l->SetEnabled(value); });
}

void TCustomAction::SetHint(const String& value) {
  ChangeValue(FHint, value, [&](TActionLink* l) { if (l->IsHintLinked()) l->SetHint(value); });
}

void TCustomAction::SetImageIndex(Integer value) {
  ChangeValue(FImageIndex, value, [&](TActionLink* l) { if (l->IsImageIndexLinked()) l->SetImageIndex(value); });
}

void TCustomAction::SetShortCut(TShortCut value) {
  ChangeValue(FShortCut, value, [&](TActionLink* l) { if (l->IsShortCutLinked()) l->SetShortCut(value); });
}

void TCustomAction::SetVisible(bool value) {
  ChangeValue(FVisible, value, [&](TActionLink* l) { if (l->IsVisibleLinked()) l->SetVisible(value); });
}

void TCustomAction::SetAutoCheck(bool value) {
  ChangeValue(FAutoCheck, value, [&](TActionLink* l) { if (l->IsAutoCheckLinked()) l->SetAutoCheck(value); });
}

void TCustomAction::SetGroupIndex(Integer value) {
  ChangeValue(FGroupIndex, value, [&](TActionLink* l) { if (l->IsGroupIndexLinked()) l->SetGroupIndex(value); });
}

void TCustomAction::SetHelpContext(Integer value) {
  // No link property exists for the help context, so only Change fires.
  ChangeValue(FHelpContext, value, [](TActionLink*) {});
}

TCustomImageList* TCustomAction::Images() const { return ActionList() ? ActionList()->Images() : nullptr; }

// Both suspended states refuse to execute. Update runs first so that OnUpdate can disable the
// action. With AutoCheck, an action outside any group toggles. An action in a group only goes from
// unchecked to checked, like a radio item. The result reflects FEnabled as it stands after the
// update and the toggle.
bool TCustomAction::Execute() {
  if (ActionList() && ActionList()->State() != asNormal) return false;
  Update();
  if (FEnabled && FAutoCheck && (!FChecked || FGroupIndex == 0)) SetChecked(!FChecked);
  return FEnabled && inherited::Execute();
}

// ---- TCustomActionList -----------------------------------------------------------------------------

TCustomActionList::~TCustomActionList() {
  // Actions still in the vector lose their back-pointer, so they do not reach this list
  // afterwards.
  for (TContainedAction* action : FActions) action->FActionList = nullptr;
}

// Each Free runs the action's BeforeDestruction, which removes it from FActions. The vector
// therefore shrinks by one on each pass of the loop.
void TCustomActionList::BeforeDestruction() {
  // The list takes its actions with it.
  while (!FActions.empty()) FActions.back()->Free();
  inherited::BeforeDestruction();
}

// Negative indexes and indexes at or past ActionCount raise EListError, with the index in the
// message.
TContainedAction* TCustomActionList::Actions(Integer index) const {
  if (index < 0 || index >= ActionCount())
    throw EListError("Action index out of bounds (" + std::to_string(index) + ")");
  return FActions[static_cast<size_t>(index)];
}

Integer TCustomActionList::IndexOf(const TContainedAction* action) const {
  const auto it = std::find(FActions.begin(), FActions.end(), action);
  return it == FActions.end() ? -1 : static_cast<Integer>(it - FActions.begin());
}

// OnChange fires only when ReplaceComponentReference reports a change.
void TCustomActionList::SetImages(TCustomImageList* value) {
  if (ReplaceComponentReference(this, FImages, value)) Change();
}

// Entering asSuspendedEnabled enables every TCustomAction, and leaving that state does not restore
// them. The loop walks a copy because SetEnabled reaches links and OnChange.
void TCustomActionList::SetState(TActionListState value) {
  if (value == FState) return;
  FState = value;
  if (value == asSuspendedEnabled)
    for (TContainedAction* action : std::vector<TContainedAction*>(FActions))
      if (auto* custom = dynamic_cast<TCustomAction*>(action)) custom->SetEnabled(true);
}

bool TCustomActionList::ExecuteAction(TBasicAction* action) {
  if (FState != asNormal) return false;
  bool handled = false;
  if (OnExecute) OnExecute(action, handled);
  return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* action) {
  if (FState != asNormal) return false;
  bool handled = false;
  if (OnUpdate) OnUpdate(action, handled);
  return handled;
}

// Modifiers other than Shift, Ctrl and Alt are masked off first. The first action with a matching
// shortcut decides the result: if it is disabled after Update, no later action with the same
// shortcut is tried. For example, Ctrl+S gives 0x4053. The loop walks a copy because the handlers
// may alter the list.
bool TCustomActionList::IsShortCut(Word key, TShiftState shift) {
  const TShortCut wanted = ShortCut(key, shift * TShiftState{ssShift, ssCtrl, ssAlt});
  if (wanted == scNone || FState != asNormal) return false;
  for (TContainedAction* action : std::vector<TContainedAction*>(FActions)) {
    auto* custom = dynamic_cast<TCustomAction*>(action);
    if (!custom || custom->ShortCut() != wanted) continue;
    custom->Update();
    if (!custom->Enabled()) return false;
    custom->Execute();
    return true;
  }
  return false;
}

void TCustomActionList::UpdateActions() {
  for (TContainedAction* action : std::vector<TContainedAction*>(FActions)) action->Update();
}

// A duplicate is ignored. The free notification lets Notification remove the action when it is
// freed.
void TCustomActionList::AddAction(TContainedAction* action) {
  if (IndexOf(action) >= 0) return;
  FActions.push_back(action);
  action->FActionList = this;
  action->FreeNotification(this);
  Change();
}

void TCustomActionList::RemoveAction(TContainedAction* action) {
  const Integer index = IndexOf(action);
  if (index < 0) return;
  FActions.erase(FActions.begin() + index);
  action->FActionList = nullptr;
  action->RemoveFreeNotification(this);
  Change();
}

// An action not in the list is ignored. For example, in a list of 3, index 7 becomes 2 and index
// -1 becomes 0.
void TCustomActionList::MoveAction(TContainedAction* action, Integer index) {
  const Integer current = IndexOf(action);
  if (current < 0) return;
  index = std::clamp<Integer>(index, 0, ActionCount() - 1);
  if (index == current) return;
  FActions.erase(FActions.begin() + current);
  FActions.insert(FActions.begin() + index, action);
  Change();
}

void TCustomActionList::Change() {
  if (OnChange) OnChange(this);
}

// On removal, the image list reference is cleared and a freed action leaves the vector.
void TCustomActionList::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FImages) FImages = nullptr;
  if (auto* action = dynamic_cast<TContainedAction*>(component)) RemoveAction(action);
}

}  // namespace vcl

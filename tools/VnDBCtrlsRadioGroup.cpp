// TVnDBRadioGroup: the pack's radio group bound to a field through a field data link.
#include "platform/db/Fields.h"
#include "tools/VnDBCtrls.h"

namespace VnDBCtrls {

// The link's data-change and update events route to DataChange and UpdateData, and any edit of the
// value list selects a button again from the current value.
TVnDBRadioGroup::TVnDBRadioGroup(TComponent* owner) : TVkCustomRadioGroup(owner) {
  FDataLink = TFieldDataLink::Create();
  FDataLink->SetControl(this);
  FDataLink->OnDataChange = TNotifyEvent(this, &TVnDBRadioGroup::DataChange);
  FDataLink->OnUpdateData = TNotifyEvent(this, &TVnDBRadioGroup::UpdateData);
  FValues = TStringList::Create();
  FValues->OnChange = [this](TObject*) { SelectValueButton(); };
}

TVnDBRadioGroup::~TVnDBRadioGroup() {
  // FDataLink is cleared before the link is freed, so Notification and DataChange, which test it,
  // skip the link during teardown; its callbacks are unhooked first so freeing it cannot call
  // back.
  TFieldDataLink* link = FDataLink;
  FDataLink = nullptr;
  link->OnDataChange = nullptr;
  link->OnUpdateData = nullptr;
  link->Free();
  FreeAndNil(FValues);
}

void TVnDBRadioGroup::SetDataSource(TDataSource* value) {
  FDataLink->SetDataSource(value);
  // The free notification makes a removed data source reach Notification, which unlinks it.
  if (value) value->FreeNotification(this);
}

void TVnDBRadioGroup::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && FDataLink && component == DataSource()) SetDataSource(nullptr);
}

String TVnDBRadioGroup::GetButtonValue(Integer index) const {
  // A non-empty entry of the value list wins over the caption: with Items {"Yes","No"} and values
  // {"Y",""}, index 0 gives "Y", index 1 gives "No", and index 5 gives an empty string.
  if (index >= 0 && index < FValues->Count() && !FValues->Strings(index).empty()) return FValues->Strings(index);
  if (index >= 0 && index < Items()->Count()) return Items()->Strings(index);
  return String();
}

void TVnDBRadioGroup::DataChange(TObject*) {
  if (FDataLink && FDataLink->Field())
    SetValue(FDataLink->Field()->Text());
  else
    SetValue(String());
}

void TVnDBRadioGroup::UpdateData(TObject*) {
  if (FDataLink->Field()) FDataLink->Field()->SetText(FValue);
}

void TVnDBRadioGroup::SetValue(const String& value) {
  // An unchanged value returns here without Change; FInSetValue keeps Click from writing back
  // while the button is selected, and is cleared before Change runs.
  if (value == FValue) return;
  FInSetValue = true;
  {
    auto clear = Finally([&] { FInSetValue = false; });
    FValue = value;
    SelectValueButton();
  }
  Change();
}

void TVnDBRadioGroup::SelectValueButton() {
  if (!FValues || Reading()) return;
  // The earlier flag is restored rather than cleared, because SetValue calls this with the flag
  // already set.
  const bool wasInSetValue = FInSetValue;
  FInSetValue = true;
  auto restore = Finally([&] { FInSetValue = wasInSetValue; });
  const Integer old = ItemIndex();
  // Focus is read before the selection moves, so a focused group passes focus to the newly
  // selected button.
  const bool hadFocus = old >= 0 && old < ButtonCount() && Buttons(old)->Focused();
  Integer found = -1;
  for (Integer i = 0; i < Items()->Count(); ++i)
    if (GetButtonValue(i) == FValue) {
      found = i;
      break;
    }
  // The first button whose value matches is selected; with no match the index becomes -1 and no
  // button is selected.
  SetItemIndex(found);
  if (hadFocus && ItemIndex() >= 0) Buttons(ItemIndex())->SetFocus();
}

// A changed item or value list selects from the value again, also when the field's text stays
// the same (the value then finds another button, or none).
void TVnDBRadioGroup::ItemsChange(TObject* sender) {
  inherited::ItemsChange(sender);
  SelectValueButton();
}

void TVnDBRadioGroup::SetItems(TStrings* value) {
  Items()->Assign(value);
  DataChange(this);
}

void TVnDBRadioGroup::SetValues(TStrings* value) {
  FValues->Assign(value);
  DataChange(this);
}

void TVnDBRadioGroup::Change() {
  if (OnChange) OnChange(this);
}

void TVnDBRadioGroup::Click() {
  // Selections made by SelectValueButton end here, so they do not loop back into SetValue.
  if (FInSetValue) return;
  auto alive = AliveToken();
  inherited::Click();
  // The inherited click may destroy the control, so nothing runs after that.
  if (!*alive) return;
  if (ItemIndex() >= 0) SetValue(GetButtonValue(ItemIndex()));
  if (FDataLink->Editing()) FDataLink->Modified();
}

void TVnDBRadioGroup::KeyPress(Char& key) {
  inherited::KeyPress(key);
  // Backspace or space starts editing, and escape calls the link's Reset.
  if (key == '\b' || key == ' ')
    FDataLink->Edit();
  else if (key == '\x1b')
    FDataLink->Reset();
}

bool TVnDBRadioGroup::CanModify() { return FDataLink->Edit(); }

// The platform's controls take no actions of their own, so the link's handling is all there is.
bool TVnDBRadioGroup::ExecuteAction(TBasicAction* action) { return FDataLink->ExecuteAction(action); }

bool TVnDBRadioGroup::UpdateAction(TBasicAction* action) { return FDataLink->UpdateAction(action); }

bool TVnDBRadioGroup::UseRightToLeftAlignment() { return inherited::UseRightToLeftAlignment(); }

void TVnDBRadioGroup::CMExit(TMessage& message) {
  try {
    // A failed update keeps the focus in the group and rethrows, so the inherited exit handling is
    // skipped.
    FDataLink->UpdateRecord();
  } catch (...) {
    // Keep the focus in the group: on the selected button, else the first.
    if (ItemIndex() >= 0)
      Buttons(ItemIndex())->SetFocus();
    else if (ControlCount() > 0)
      if (auto* first = dynamic_cast<TWinControl*>(Controls(0))) first->SetFocus();
    throw;
  }
  Inherited(message);
}

void TVnDBRadioGroup::CMGetDataLink(TMessage& message) { message.Result = reinterpret_cast<LRESULT>(FDataLink); }

}  // namespace VnDBCtrls

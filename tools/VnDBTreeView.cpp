// TVnDBTreeViewData: the records of a list of tree items, read and written by position.
#include "tools/VnDBTreeView.h"

namespace VnDBTreeView {

// The three grid fields start at 0, an empty order and 0; Add puts the item last, and since the
// list was built to own its objects it frees the item later.
TVnDBTreeViewItem* TVnDBTreeViewList::AddItem(Integer id, Integer parentID, const String& itemName) {
  TVnDBTreeViewItem* item = TVnDBTreeViewItem::Create();
  item->ID = id;
  item->ParentID = parentID;
  item->ItemName = itemName;
  Add(item);
  return item;
}

TVnDBTreeViewData::TVnDBTreeViewData(TComponent* owner) : TVnDBCustomData(owner) {}

TVnDBTreeViewData* TVnDBTreeViewData::CreateList(TComponent* owner, TVnDBTreeViewList* listInstance) {
  TVnDBTreeViewData* data = Create(owner);
  // Assigned directly rather than through SetListInstance, so no closed-state check runs here.
  data->FListInstance = listInstance;
  return data;
}

// ---- Properties ----

void TVnDBTreeViewData::SetListInstance(TVnDBTreeViewList* value) {
  CheckInactive();
  FListInstance = value;
}

void TVnDBTreeViewData::SetFieldName(String& name, const String& value, const char* defaultName) {
  CheckInactive();
  // An empty value falls back to the default, so SetIDFieldName("") gives "ID"; clearing the
  // definitions makes the next opening rebuild them with the new name.
  name = value.empty() ? String(defaultName) : value;
  FieldDefs()->Clear();
}

void TVnDBTreeViewData::SetFieldSize(Integer& size, Integer value) {
  CheckInactive();
  // A value of 0 or -5 becomes 80; a value of 120 is kept.
  size = value > 0 ? value : DefaultFieldSize;
  FieldDefs()->Clear();
}

void TVnDBTreeViewData::SetIDFieldName(const String& value) { SetFieldName(FIDFieldName, value, "ID"); }
void TVnDBTreeViewData::SetParentIDFieldName(const String& value) { SetFieldName(FParentIDFieldName, value, "ParentID"); }
void TVnDBTreeViewData::SetItemNameFieldName(const String& value) { SetFieldName(FItemNameFieldName, value, "ItemName"); }
void TVnDBTreeViewData::SetItemNameFieldSize(Integer value) { SetFieldSize(FItemNameFieldSize, value); }
void TVnDBTreeViewData::SetRowLevelFieldName(const String& value) { SetFieldName(FRowLevelFieldName, value, "RowLevel"); }
void TVnDBTreeViewData::SetRowOrderFieldName(const String& value) { SetFieldName(FRowOrderFieldName, value, "RowOrder"); }
void TVnDBTreeViewData::SetRowOrderFieldSize(Integer value) { SetFieldSize(FRowOrderFieldSize, value); }
void TVnDBTreeViewData::SetRowStateFieldName(const String& value) { SetFieldName(FRowStateFieldName, value, "RowState"); }

// ---- Records ----

void TVnDBTreeViewData::InitFieldDefsFromList() {
  FieldDefs()->Add(FIDFieldName, ftInteger);
  FieldDefs()->Add(FParentIDFieldName, ftInteger);
  FieldDefs()->Add(FItemNameFieldName, ftWideString, FItemNameFieldSize);
  FieldDefs()->Add(FRowLevelFieldName, ftInteger);
  FieldDefs()->Add(FRowOrderFieldName, ftString, FRowOrderFieldSize);
  FieldDefs()->Add(FRowStateFieldName, ftInteger);
}

void TVnDBTreeViewData::InternalInitFieldDefs() {
  // Definitions left from an earlier opening or added by hand go to the base class; an empty set
  // of them, as after any name or size setter, gets the six built from the current names and
  // sizes.
  if (FieldDefs()->Count() > 0) inherited::InternalInitFieldDefs();
  else InitFieldDefsFromList();
}

void TVnDBTreeViewData::DoOnCountRecords(Integer& count) {
  // With no list the count stays as the caller passed it.
  if (FListInstance) count = FListInstance->Count();
}

// Fields are matched by number, not by name: a renamed field still shows the same value.
void TVnDBTreeViewData::DoOnGetFieldData(Integer index, TField* field, Variant& value) {
  if (!FListInstance) return;
  const TVnDBTreeViewItem* item = FListInstance->Items(index);
  // Field numbers 1 to 6 follow the order in which InitFieldDefsFromList adds the fields; any
  // other number leaves the value unset.
  switch (field->FieldNo()) {
    case 1: value = item->ID; break;
    case 2: value = item->ParentID; break;
    case 3: value = item->ItemName; break;
    case 4: value = item->RowLevel; break;
    case 5: value = item->RowOrder; break;
    case 6: value = item->RowState; break;
    default: break;
  }
}

void TVnDBTreeViewData::DoOnSetFieldData(Integer index, TField* field, const Variant& value) {
  if (!FListInstance) return;
  TVnDBTreeViewItem* item = FListInstance->Items(index);
  // A cleared cell stores 0 in a number field and an empty string in a text field, so clearing
  // ParentID gives 0, not -1.
  const bool null = value.IsNull() || value.IsEmpty();
  auto number = [&] { return null ? 0 : value.AsInteger(); };
  auto text = [&] { return null ? String() : value.AsString(); };
  switch (field->FieldNo()) {
    case 1: item->ID = number(); break;
    case 2: item->ParentID = number(); break;
    case 3: item->ItemName = text(); break;
    case 4: item->RowLevel = number(); break;
    case 5: item->RowOrder = text(); break;
    case 6: item->RowState = number(); break;
    default: break;
  }
}

void TVnDBTreeViewData::DoOnInsertRecord(Integer index) {
  // The new item has zero and empty values and goes in at the record's position, moving each later
  // item one position on.
  if (FListInstance) FListInstance->Insert(index, TVnDBTreeViewItem::Create());
}

void TVnDBTreeViewData::DoOnDeleteRecord(Integer index) {
  // The owning list frees the removed item.
  if (FListInstance) FListInstance->Delete(index);
}

}  // namespace VnDBTreeView

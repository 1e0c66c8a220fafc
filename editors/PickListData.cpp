// TVnDBPickListData: the records of a pick list over its texts and values.
#include <algorithm>

#include "editors/VnDBDataList.h"
#include "platform/rtl/StringList.h"

namespace VnDBDataList {

// The records come only from the string lists, so the dataset is read-only.
TVnDBPickListData::TVnDBPickListData(TComponent* owner) : TVnDBCustomData(owner) { SetReadOnly(true); }

// Only the pointers are kept. The lists are read each time records are counted or fetched, so they
// must outlive the open dataset.
TVnDBPickListData* TVnDBPickListData::CreateList(TComponent* owner, TStrings* listInstance, TStrings* keyInstance) {
  TVnDBPickListData* data = Create(owner);
  data->FListInstance = listInstance;
  data->FKeyInstance = keyInstance;
  return data;
}

// ---- Properties ----

void TVnDBPickListData::ClearFieldDefinitions() {
  // Clearing the definitions makes the next open rebuild them through InternalInitFieldDefs with
  // the current names and sizes.
  if (FieldDefs()->Count() > 0) FieldDefs()->Clear();
  if (FieldCount() > 0) Fields()->Clear();
}

void TVnDBPickListData::SetListInstance(TStrings* value) {
  // Through CheckInactive, these setters are refused while the dataset is open.
  CheckInactive();
  FListInstance = value;
}

void TVnDBPickListData::SetKeyInstance(TStrings* value) {
  CheckInactive();
  FKeyInstance = value;
}

void TVnDBPickListData::SetListFieldName(const String& value) {
  CheckInactive();
  // An empty name falls back to "Item"; TVnDBPopupDataList::IsPickList recognises a pick list by
  // that field name.
  FListFieldName = value.empty() ? String("Item") : value;
  ClearFieldDefinitions();
}

void TVnDBPickListData::SetKeyFieldName(const String& value) {
  CheckInactive();
  FKeyFieldName = value.empty() ? String("Key") : value;
  ClearFieldDefinitions();
}

void TVnDBPickListData::SetListFieldSize(Integer value) {
  CheckInactive();
  // A size of zero or less falls back to DefaultFieldSize.
  FListFieldSize = value > 0 ? value : DefaultFieldSize;
  ClearFieldDefinitions();
}

void TVnDBPickListData::SetKeyFieldSize(Integer value) {
  CheckInactive();
  FKeyFieldSize = value > 0 ? value : DefaultFieldSize;
  ClearFieldDefinitions();
}

// ---- Records ----

void TVnDBPickListData::InitFieldDefsFromList() {
  // The list field is added first, then the key field; both are read-only wide strings.
  FieldDefs()->Add(FListFieldName, ftWideString, FListFieldSize);
  FieldDefs()->Items(FieldDefs()->Count() - 1)->SetAttributes({faReadonly});
  FieldDefs()->Add(FKeyFieldName, ftWideString, FKeyFieldSize);
  FieldDefs()->Items(FieldDefs()->Count() - 1)->SetAttributes({faReadonly});
}

void TVnDBPickListData::InternalInitFieldDefs() {
  // Definitions that already exist are used by the inherited code; otherwise they are built from
  // the two names and sizes.
  if (FieldDefs()->Count() > 0) inherited::InternalInitFieldDefs();
  else InitFieldDefsFromList();
}

void TVnDBPickListData::DoOnCountRecords(Integer& count) {
  if (FListInstance) count = FListInstance->Count();
  // The count is the smaller of the two lists' counts. Example: 5 items and 3 keys give 3 records.
  // With neither list set, count is left as passed in.
  if (FKeyInstance && FKeyInstance->Count() < count) count = FKeyInstance->Count();
}

void TVnDBPickListData::DoOnGetFieldData(Integer index, TField* field, Variant& value) {
  const String& name = field->FieldName();
  if (name == FListFieldName && FListInstance) {
    // An index past the end of a list leaves value untouched.
    if (index < FListInstance->Count()) value = FListInstance->Strings(index);
  } else if (name == FKeyFieldName && FKeyInstance) {
    if (index < FKeyInstance->Count()) value = FKeyInstance->Strings(index);
  }
}

}  // namespace VnDBDataList

/*
 * Implements field values, field lists and lookup caching for a dataset. A TField never stores its
 * value: GetData and SetData go through its dataset in the type's native buffer layout, and the
 * typed As* accessors, Text and DisplayText are built on virtual getters that subclasses override.
 * TFields keeps a dataset's or object field's fields in display order, with a case-folded name
 * index and a one-entry lookup cache that must be forgotten whenever fields come, go, move or are
 * renamed; TFieldList flattens that tree lazily. Lookup fields bind when the dataset opens, then
 * fetch values per record from their lookup dataset or from a TLookupList filled by
 * RefreshLookupList.
 */
#include "platform/db/Fields.h"

#include <algorithm>
#include <cstring>

#include "platform/db/DBActions.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/db/FieldTypes.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TextFaults.h"
#include "platform/rtl/Utf8.h"

namespace vcl {

// ---- TField ------------------------------------------------------------------------------

void CopyFieldBuffer(const TField* field, void* dest, const void* source) {
  const size_t size = static_cast<size_t>(field->DataSize());
  // A zero size copies nothing, which also keeps the size - 1 and size - sizeof(Word) below from
  // wrapping around.
  if (size == 0) return;
  switch (FieldTypeInfo(field->DataType()).Layout) {
    case flText: {
      const char* text = static_cast<const char*>(source);
      // Text stops at its terminator or at DataSize - 1 bytes, leaving room for the '\0' written
      // after it, so dest never receives more than DataSize bytes.
      const size_t length = strnlen(text, size - 1);
      std::memcpy(dest, text, length);
      static_cast<char*>(dest)[length] = '\0';
      break;
    }
    case flVarBytes: {
      Word length;
      std::memcpy(&length, source, sizeof(Word));
      // The stored length may claim more than the buffer holds: for ftVarBytes of Size 10
      // (DataSize 12), a stored length of 50 becomes 10, so 2 + 10 bytes are copied.
      length = static_cast<Word>(std::min<size_t>(length, size - sizeof(Word)));
      std::memcpy(dest, &length, sizeof(Word));
      std::memcpy(static_cast<Byte*>(dest) + sizeof(Word), static_cast<const Byte*>(source) + sizeof(Word), length);
      break;
    }
    default:
      // Fixed-size layouts copy their whole DataSize.
      std::memcpy(dest, source, size);
  }
}

TField::TField(TComponent* owner) : TComponent(owner) {}

TField::~TField() {
  // Deleted without Free: leave the lists all the same.
  LeaveLists();
  // The field owns FLookupList, which RefreshLookupList creates on first use.
  delete FLookupList;
}

void TField::BeforeDestruction() {
  // Leave the lists first, so that closing (which frees default fields) does not free this
  // field a second time.
  TDataSet* dataSet = FDataSet;
  LeaveLists();
  // A dataset that is itself being destroyed is not closed from here.
  if (dataSet && !dataSet->ComponentState().Contains(csDestroying)) {
    try {
      dataSet->Close();
    } catch (...) {
      // An error from Close goes to the handler instead of escaping the destruction; without a
      // handler it is dropped.
      if (DataSetExceptionHandler) DataSetExceptionHandler(dataSet);
    }
  }
  inherited::BeforeDestruction();
}

void TField::LeaveLists() {
  // A child field sits only in its parent's list and a top-level field in its dataset's; both
  // links are cleared so later calls see a detached field.
  if (FParentField)
    FParentField->Fields()->Remove(this);
  else if (FDataSet)
    FDataSet->Fields()->Remove(this);
  FParentField = nullptr;
  FDataSet = nullptr;
}

void TField::Assign(TPersistent* source) {
  // Assigning nil clears the value.
  if (!source) {
    Clear();
    return;
  }
  if (auto* field = dynamic_cast<TField*>(source)) {
    // Copies through a Variant, so fields of different types convert as this field's SetAsVariant
    // allows.
    SetValue(field->Value());
    return;
  }
  inherited::Assign(source);
}

void TField::Clear() { SetData(nullptr); }

void TField::FocusControl() {
  if (FDataSet && FDataSet->Active()) {
    TField* self = this;
    // The event's argument is the address of a local pointer to this field, not the field itself,
    // and it is valid only during this call.
    FDataSet->DataEvent(deFocusControl, reinterpret_cast<NativeInt>(&self));
  }
}

bool TField::ExecuteAction(TBasicAction* action) {
  auto* dataSetAction = dynamic_cast<TDataSetAction*>(action);
  // The action runs only when it accepts this field as its target; false lets the caller offer it
  // elsewhere.
  if (!dataSetAction || !dataSetAction->HandlesTarget(this)) return false;
  dataSetAction->ExecuteTarget(this);
  return true;
}

bool TField::UpdateAction(TBasicAction* action) {
  auto* dataSetAction = dynamic_cast<TDataSetAction*>(action);
  if (!dataSetAction || !dataSetAction->HandlesTarget(this)) return false;
  dataSetAction->UpdateTarget(this);
  return true;
}

bool TField::GetData(void* buffer) const {
  // DatabaseErrorFmt raises, so the dataset call below never sees a null FDataSet.
  if (!FDataSet) DatabaseErrorFmt(SDataSetMissing, {DisplayName()});
  // While OnValidate runs, reads return the value being validated instead of the stored one; a nil
  // buffer still reports true, meaning not Null.
  if (FValidating) {
    if (buffer) CopyFieldBuffer(this, buffer, FValidating);
    return true;
  }
  // const_cast because the dataset's interface takes a non-const field.
  return FDataSet->GetFieldData(const_cast<TField*>(this), buffer);
}

void TField::SetData(const void* buffer) {
  if (!FDataSet) DatabaseErrorFmt(SDataSetMissing, {DisplayName()});
  FDataSet->SetFieldData(this, buffer);
}

bool TField::IsValidChar(Char) const { return true; }

void TField::Validate(const void* buffer) {
  // Without a handler the buffer is never looked at.
  if (!OnValidate) return;
  if (!buffer) {
    // Null is validated with the field reading as Null: nothing to stand in for it.
    OnValidate(this);
    return;
  }
  const void* saved = FValidating;
  FValidating = buffer;
  // Restoring the earlier value rather than nullptr keeps a nested validation correct, also when
  // OnValidate raises.
  auto restore = Finally([&] { FValidating = saved; });
  OnValidate(this);
}

void TField::RefreshLookupList() {
  // The list is refilled from scratch on each call.
  if (!FLookupList) FLookupList = TLookupList::Create();
  FLookupList->Clear();
  if (!FLookupDataSet) return;
  TDataSet* source = FLookupDataSet;
  const bool wasActive = source->Active();
  // An inactive lookup dataset is opened here and stays open.
  if (!wasActive) source->Open();
  // These raise on unknown key or result names before the walk starts.
  std::vector<TField*> keys = source->GetFieldList(FLookupKeyFields);
  TField* result = source->FieldByName(FLookupResultField);
  source->DisableControls();
  try {
    const TBookmark mark = source->Bookmark();
    source->First();
    while (!source->Eof()) {
      Variant key;
      // One key field gives a plain key; several give a zero-based Variant array in field order,
      // the same shape LookupKeyValue builds, so ValueOfKey can match them.
      if (keys.size() == 1) {
        key = keys[0]->Value();
      } else {
        key = VarArrayCreate(0, static_cast<Integer>(keys.size()) - 1, varVariant);
        for (size_t i = 0; i < keys.size(); ++i) key.PutElement(static_cast<Integer>(i), keys[i]->Value());
      }
      FLookupList->Add(key, result->Value());
      source->Next();
    }
    // The cursor returns to its earlier record while that bookmark is valid; an empty bookmark is
    // skipped.
    if (!mark.empty() && source->BookmarkValid(mark)) source->GotoBookmark(mark);
  } catch (...) {
    try {
      source->EnableControls();
    } catch (...) {  // the walk's error is the one to report
    }
    // The walk's original error is rethrown after controls are re-enabled.
    throw;
  }
  source->EnableControls();
}

Variant TField::OldValue() const {
  if (!FDataSet) DatabaseErrorFmt(SDataSetMissing, {DisplayName()});
  // The dataset reads its old-value buffer while the temporary state holds; Finally restores the
  // state even when the getter raises.
  const TDataSetState saved = FDataSet->SetTempState(dsOldValue);
  auto restore = Finally([&] { FDataSet->RestoreState(saved); });
  return GetAsVariant();
}

void TField::SetAsVariant(const Variant& value) {
  // Null and Empty never reach SetVarValue, so subclasses handle only real values there.
  if (value.IsNull() || value.IsEmpty())
    Clear();
  else
    SetVarValue(value);
}

// Each default setter raises the access error naming its type; subclasses override the ones they
// support.
void TField::SetAsString(const String&) { AccessError("String"); }
void TField::SetAsInteger(Integer) { AccessError("Integer"); }
void TField::SetAsLargeInt(Int64) { AccessError("LargeInt"); }
void TField::SetAsFloat(double) { AccessError("Float"); }
void TField::SetAsCurrency(Currency) { AccessError("Currency"); }
void TField::SetAsBCD(const TBcd&) { AccessError("BCD"); }
void TField::SetAsDateTime(TDateTime) { AccessError("DateTime"); }
void TField::SetAsSQLTimeStamp(const TSQLTimeStamp&) { AccessError("SQLTimeStamp"); }
void TField::SetAsSQLTimeStampOffset(const TSQLTimeStampOffset&) { AccessError("SQLTimeStampOffset"); }
void TField::SetAsBoolean(bool) { AccessError("Boolean"); }
void TField::SetAsBytes(const TBytes&) { AccessError("Bytes"); }

bool TField::GetAsBoolean() const { AccessError("Boolean"); }
Integer TField::GetAsInteger() const { AccessError("Integer"); }
// LargeInt, Currency and the timestamps fall back on Integer, Float and DateTime, so a subclass
// supporting those gets these too; a float of 2.5 reads as Currency 2.5 through DoubleToCurr.
Int64 TField::GetAsLargeInt() const { return GetAsInteger(); }
double TField::GetAsFloat() const { AccessError("Float"); }
Currency TField::GetAsCurrency() const { return DoubleToCurr(GetAsFloat()); }
TBcd TField::GetAsBCD() const { AccessError("BCD"); }
TDateTime TField::GetAsDateTime() const { AccessError("DateTime"); }
TSQLTimeStamp TField::GetAsSQLTimeStamp() const { return DateTimeToSQLTimeStamp(GetAsDateTime()); }
TSQLTimeStampOffset TField::GetAsSQLTimeStampOffset() const {
  return DateTimeToSQLTimeStampOffset(GetAsDateTime());
}
// The base class reads as its class name, which GetAsBytes then returns as that string's bytes.
String TField::GetAsString() const { return ClassName(); }
TBytes TField::GetAsBytes() const {
  const String s = GetAsString();
  return TBytes(s.begin(), s.end());
}
Variant TField::GetAsVariant() const { AccessError("Variant"); }
// GetData with nil only asks whether a value exists, so no buffer is needed.
bool TField::GetIsNull() const { return !GetData(nullptr); }
void TField::SetVarValue(const Variant&) { AccessError("Variant"); }

// Depends on both type and Size: by the header's layout an ftString of Size 20 takes 20 * 4 + 1 =
// 81 bytes.
Integer TField::GetDataSize() const { return FieldDataSize(FDataType, FSize); }

void TField::GetText(String& text, bool) const { text = GetAsString(); }

void TField::SetTextValue(const String& text) { SetAsString(text); }

String TField::Text() const {
  String text;
  // OnGetText replaces GetText entirely; false asks for the edit form, without display formatting.
  if (OnGetText)
    OnGetText(const_cast<TField*>(this), text, false);
  else
    GetText(text, false);
  return text;
}

void TField::SetText(const String& value) {
  // OnSetText receives every text, the empty one included; only without it does an empty text
  // clear the field.
  if (OnSetText)
    OnSetText(this, value);
  else if (value.empty())
    Clear();
  else
    SetTextValue(value);
}

String TField::DisplayText() const {
  String text;
  // A value the dataset cannot read is shown as a message built from the text it supplies, before
  // OnGetText is asked.
  if (FDataSet && FDataSet->UnreadableValue(this, text)) return Format(SUnreadableValueText, {text});
  if (OnGetText)
    OnGetText(const_cast<TField*>(this), text, true);
  else
    GetText(text, true);
  return text;
}

void TField::AttachToDataSet(TDataSet* dataSet) {
  FDataSet = dataSet;
  // Children of object fields follow their parent, recursively through nested object fields.
  if (auto* object = dynamic_cast<TObjectField*>(this))
    for (TField* child : *object->Fields()) child->AttachToDataSet(dataSet);
}

void TField::SetDataSet(TDataSet* value) {
  // Both datasets must be closed and the name free in the target before anything changes, so a
  // raise leaves the field where it was.
  if (value == FDataSet) return;
  if (FDataSet) FDataSet->CheckInactive();
  if (value) {
    value->CheckInactive();
    value->Fields()->CheckFieldName(FFieldName);
  }
  if (FDataSet) FDataSet->Fields()->Remove(this);
  FDataSet = nullptr;
  // Add sets FDataSet again through AttachToDataSet.
  if (value) value->Fields()->Add(this);
}

void TField::SetFieldName(const String& value) {
  if (value == FFieldName) return;
  if (FDataSet) {
    CheckInactive();
    // A change in case only would find this field itself, so the duplicate check is skipped for
    // it.
    if (!AnsiSameText(value, FFieldName)) FDataSet->Fields()->CheckFieldName(value);
  }
  const String oldName = FFieldName;
  FFieldName = value;
  // The name index is keyed on the folded name, so the owning list re-keys the field under its new
  // name.
  if (FParentField)
    FParentField->Fields()->FieldRenamed(this, oldName);
  else if (FDataSet)
    FDataSet->Fields()->FieldRenamed(this, oldName);
  if (FDataSet) FDataSet->Fields()->Changed();
}

namespace {
// What stands before a field's own name in its full name: the parent's full name and a dot,
// except for array elements, whose names already carry their array's ("Tags[0]").
String FullNameScope(const TField* field) {
  const TObjectField* parent = field->ParentField();
  if (!parent) return String();
  // An array element's name already holds its array's, so the array itself is skipped: element
  // "Phones[1]" of array Phones inside Address gets scope "Address." and full name
  // "Address.Phones[1]".
  if (parent->DataType() == ftArray) return FullNameScope(parent);
  return parent->FullName() + ".";
}
}  // namespace

String TField::FullName() const { return FullNameScope(this) + FFieldName; }

String TField::DisplayName() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }

void TField::SetDisplayLabel(const String& value) {
  // A label equal to the field name is stored as empty, so DisplayName keeps following later
  // renames.
  const String stored = value == FFieldName ? String() : value;
  if (stored == FDisplayLabel) return;
  FDisplayLabel = stored;
  PropertyChanged(true);
}

void TField::SetFieldKind(TFieldKind value) {
  if (value == FFieldKind) return;
  CheckInactive();
  FFieldKind = value;
}

Integer TField::Index() const {
  if (FParentField) return FParentField->Fields()->IndexOf(this);
  if (FDataSet) return FDataSet->Fields()->IndexOf(this);
  // -1 when the field is in no list.
  return -1;
}

void TField::SetIndex(Integer value) {
  // SetFieldIndex clamps the value; a field in no list ignores it.
  if (FParentField) FParentField->Fields()->SetFieldIndex(this, value);
  else if (FDataSet) FDataSet->Fields()->SetFieldIndex(this, value);
}

void TField::SetSize(Integer value) {
  if (value == FSize) return;
  CheckInactive();
  // The base class accepts only 0; sized subclasses override CheckTypeSize.
  CheckTypeSize(value);
  FSize = value;
}

void TField::CheckTypeSize(Integer value) const {
  if (value != 0) DatabaseError(SInvalidFieldSize);
}

void TField::SetParentField(TObjectField* value) {
  if (value == FParentField) return;
  CheckInactive();
  // A nil value leaves the field in no list at all, not back in its dataset's.
  LeaveLists();
  if (value) {
    value->Fields()->CheckFieldName(FFieldName);
    value->Fields()->Add(this);
  }
}

void TField::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  // Alignment, width, visibility and read-only send deLayoutChange; EditMask passes false for a
  // plain dataset change.
  PropertyChanged(true);
}

void TField::SetDisplayWidth(Integer value) {
  if (value == FDisplayWidth) return;
  FDisplayWidth = value;
  PropertyChanged(true);
}

void TField::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  PropertyChanged(true);
}

void TField::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  PropertyChanged(true);
}

bool TField::CanModify() const {
  if (FReadOnly || !FDataSet || !FDataSet->Active() || !FDataSet->CanModify()) return false;
  // Data and internal-calc fields are writable whenever the dataset is; calculated and lookup
  // fields only while it calculates or sets a key.
  if (FFieldKind == fkData || FFieldKind == fkInternalCalc) return true;
  const TDataSetState state = FDataSet->State();
  return state == dsCalcFields || state == dsInternalCalc || state == dsSetKey;
}

void TField::SetEditMask(const String& value) {
  if (value == FEditMask) return;
  FEditMask = value;
  PropertyChanged(false);
}

void TField::SetLookupDataSet(TDataSet* value) {
  if (value == FLookupDataSet) return;
  CheckInactive();
  // A field cannot look up into its own dataset.
  if (value && value == FDataSet) DatabaseError(SCircularDataLink, this);
  if (FLookupDataSet) FLookupDataSet->RemoveFreeNotification(this);
  FLookupDataSet = value;
  // FreeNotification makes Notification clear FLookupDataSet if that dataset is destroyed first.
  if (value) value->FreeNotification(this);
}

void TField::SetKeyFields(const String& value) {
  CheckInactive();
  FKeyFields = value;
}

void TField::SetLookupKeyFields(const String& value) {
  CheckInactive();
  FLookupKeyFields = value;
}

void TField::SetLookupResultField(const String& value) {
  CheckInactive();
  FLookupResultField = value;
}

void TField::SetLookupCache(bool value) {
  if (value == FLookupCache) return;
  FLookupCache = value;
  // Turning the cache on for an active lookup field fills it at once; turning it off keeps the old
  // list, which CalcLookupValue then no longer reads.
  if (value && FDataSet && FDataSet->Active() && FFieldKind == fkLookup) RefreshLookupList();
}

void TField::Bind(bool binding) {
  if (FFieldKind != fkLookup) return;
  // Key fields are resolved afresh on each bind, so moved or renamed fields are picked up per
  // open.
  FKeyFieldList.clear();
  if (!binding) {
    if (FLookupList) FLookupList->Clear();
    return;
  }
  // All four lookup settings must be set before the dataset can bind.
  if (!FLookupDataSet || FKeyFields.empty() || FLookupKeyFields.empty() || FLookupResultField.empty())
    DatabaseErrorFmt(SLookupInfoError, {DisplayName()}, FDataSet);
  FDataSet->Fields()->CheckFieldNames(FKeyFields);
  FDataSet->GetFieldList(FKeyFieldList, FKeyFields);
  FLookupDataSet->Open();
  // Called for their checks only: they raise on an unknown name and the results are dropped.
  FLookupDataSet->GetFieldList(FLookupKeyFields);
  FLookupDataSet->FieldByName(FLookupResultField);
  if (FLookupCache) RefreshLookupList();
}

Variant TField::LookupKeyValue() const {
  // Before Bind has resolved the key fields, the names are resolved through the dataset on each
  // call.
  if (FKeyFieldList.empty()) return FDataSet->FieldValues(FKeyFields);
  if (FKeyFieldList.size() == 1) return FKeyFieldList[0]->Value();
  Variant key = VarArrayCreate(0, static_cast<Integer>(FKeyFieldList.size()) - 1, varVariant);
  for (size_t i = 0; i < FKeyFieldList.size(); ++i) key.PutElement(static_cast<Integer>(i), FKeyFieldList[i]->Value());
  return key;
}

void TField::CalcLookupValue() {
  Variant value;
  if (FLookupCache) {
    // With the cache on but no list yet the value is Null; without the cache an inactive lookup
    // dataset means the field keeps its value untouched.
    if (FLookupList) value = FLookupList->ValueOfKey(LookupKeyValue());
    else value = Null();
  } else if (FLookupDataSet && FLookupDataSet->Active()) {
    value = FLookupDataSet->Lookup(FLookupKeyFields, LookupKeyValue(), FLookupResultField);
  } else {
    return;
  }
  // The dataset keeps the value in its calculated slot when it can; otherwise it is written
  // through the field.
  if (!FDataSet->StoreCalculatedValue(this, value)) SetAsVariant(value);
}

void TField::Change() {
  if (OnChange) OnChange(this);
}

void TField::PropertyChanged(bool layoutAffected) {
  // A closed dataset has no links to tell.
  if (FDataSet && FDataSet->Active()) FDataSet->DataEvent(layoutAffected ? deLayoutChange : deDataSetChange, 0);
}

void TField::CheckInactive() const {
  if (FDataSet) FDataSet->CheckInactive();
}

void TField::AccessError(const char* typeName) const {
  DatabaseErrorFmt(SFieldAccessError, {DisplayName(), typeName});
}

namespace {

// The characters of a refused text the message quotes: a long paste is quoted by its start and
// an ellipsis, so that the reason and the field's name stay in view after it.
constexpr Integer QuotedTextLength = 32;

String QuotedText(const String& text) {
  if (Length(text) <= QuotedTextLength) return text;
  // Keeps 31 characters and adds an ellipsis, so a 40-character paste is quoted as 32 characters.
  return Copy(text, 1, QuotedTextLength - 1) + "\u2026";
}

}  // namespace

void TField::ConversionError(const String& format, const String& text) const {
  // The quoted text is the format's first argument, the field's name its second.
  DatabaseErrorFmt(format, {QuotedText(text), DisplayName()});
}

void TField::CheckCanWrite() const {
  if (!FDataSet) DatabaseErrorFmt(SDataSetMissing, {DisplayName()});
  const TDataSetState state = FDataSet->State();
  // A read-only field may still be written while a key, filter or calculation is set; calculated
  // and lookup fields only in key, filter or calc-fields states.
  if (FReadOnly && state != dsSetKey && state != dsFilter && state != dsCalcFields &&
      state != dsInternalCalc)
    DatabaseErrorFmt(SFieldReadOnly, {DisplayName()});
  if ((FFieldKind == fkCalculated || FFieldKind == fkLookup) && state != dsCalcFields &&
      state != dsSetKey && state != dsFilter)
    DatabaseErrorFmt(SFieldReadOnly, {DisplayName()});
}

void TField::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // Pairs with FreeNotification in SetLookupDataSet, so the field never keeps a destroyed lookup
  // dataset.
  if (operation == opRemove && component == FLookupDataSet) FLookupDataSet = nullptr;
}

// ---- TFields -----------------------------------------------------------------------------

TFields::TFields(TDataSet* dataSet) : FDataSet(dataSet) {}

TFields::~TFields() = default;

TField* TFields::Fields(Integer index) const {
  // Raises for any index outside 0..Count() - 1.
  if (index < 0 || index >= Count()) DatabaseError(SFieldIndexError, FDataSet);
  return FList[static_cast<size_t>(index)];
}

Integer TFields::IndexOf(const TField* field) const {
  auto it = std::find(FList.begin(), FList.end(), field);
  return it == FList.end() ? -1 : static_cast<Integer>(it - FList.begin());
}

namespace {
// Walks object fields depth first, comparing each child's full name case-insensitively, so
// "Address.City" is found among Address's children.
TField* FindByFullName(const TFields* fields, const String& fullName) {
  for (TField* field : *fields) {
    auto* object = dynamic_cast<TObjectField*>(field);
    if (!object) continue;
    for (TField* child : *object->Fields())
      if (AnsiSameText(child->FullName(), fullName)) return child;
    if (TField* found = FindByFullName(object->Fields(), fullName)) return found;
  }
  return nullptr;
}
}  // namespace

namespace {
// The key under which AnsiSameText finds a name equal: its characters, each case-folded, so
// two names compare equal exactly when their keys do.
std::u32string FoldedName(const String& name) {
  std::u32string key;
  key.reserve(name.size());
  size_t len;
  // Each UTF-8 sequence at i is decoded, len set to its byte count, and its code point folded; the
  // byte count reserved is an upper bound on code points.
  for (size_t i = 0; i < name.size(); i += len) key += UnicodeFold(utf8::Decode(name, i, len));
  return key;
}

using TNameIndex = std::unordered_multimap<std::u32string, TField*>;

bool EraseFromIndex(TNameIndex& index, TField* field, const String& name) {
  // Only this field's entry is erased, so another field with the same folded name keeps its own;
  // false when the name was not indexed.
  auto [first, last] = index.equal_range(FoldedName(name));
  for (auto it = first; it != last; ++it)
    if (it->second == field) {
      index.erase(it);
      return true;
    }
  return false;
}
}  // namespace

TField* TFields::FindField(const String& fieldName) const {
  // The cache compares the exact text, so the same name in another case goes through the index and
  // then replaces the cache.
  if (FLastFound && fieldName == FLastName) return FLastFound;
  auto remember = [&](TField* field) {
    FLastName = fieldName;
    FLastFound = field;
    return field;
  };
  auto [first, last] = FNames.equal_range(FoldedName(fieldName));
  if (first != last) {
    // A single candidate is taken at once and cached for the next call with the same text.
    if (std::next(first) == last) return remember(first->second);
    // A repeated name: the first in the list, as a scan would find.
    for (TField* field : FList)
      for (auto it = first; it != last; ++it)
        if (it->second == field) return remember(field);
  }
  // Child fields by their full names: "Address.City", "Tags[0]".
  if (fieldName.find_first_of(".[") == String::npos) return nullptr;
  // Only names with a dot or bracket can be full names of child fields; results found this way are
  // not cached.
  return FindByFullName(this, fieldName);
}

TField* TFields::FieldByName(const String& fieldName) const {
  TField* field = FindField(fieldName);
  // A name of megabytes (from a file or a filter text) is shown by its start.
  if (!field) DatabaseErrorFmt(SFieldNotFound, {TextForMessage(fieldName)}, FDataSet);
  return field;
}

TField* TFields::FieldByNumber(Integer fieldNo) const {
  // Linear scan; the first field with that number wins.
  for (TField* field : FList)
    if (field->FieldNo() == fieldNo) return field;
  return nullptr;
}

void TFields::GetFieldNames(TStringsBase* list) const {
  list->BeginUpdate();
  // EndUpdate runs even when Add raises.
  auto end = Finally([&] { list->EndUpdate(); });
  list->Clear();
  for (TField* field : FList) list->Add(field->FieldName());
}

void TFields::CheckFieldName(const String& fieldName) const {
  if (fieldName.empty()) DatabaseError(SFieldNameMissing, FDataSet);
  // FindField also matches child full names, so a new top-level field named "Address.City"
  // collides with that child.
  if (FindField(fieldName)) DatabaseErrorFmt(SDuplicateFieldName, {fieldName}, FDataSet);
}

void TFields::CheckFieldNames(const String& fieldNames) const {
  // FieldByName raises for the first unknown name in the list.
  for (const String& name : SplitFieldNames(fieldNames)) FieldByName(name);
}

void TFields::Add(TField* field) {
  // The cached lookup must not survive a change to the list.
  ForgetLastFound();
  FList.push_back(field);
  FNames.emplace(FoldedName(field->FieldName()), field);
  // In a child list the field takes the object field as parent and that parent's dataset as its
  // own.
  if (FParentField) field->FParentField = FParentField;
  field->AttachToDataSet(FParentField ? FParentField->DataSet() : FDataSet);
  Changed();
}

void TFields::Remove(TField* field) {
  // From the back: clearing removes the last field first.
  auto found = std::find(FList.rbegin(), FList.rend(), field);
  // A field not in the list is ignored.
  if (found == FList.rend()) return;
  ForgetLastFound();
  // base() of the next reverse iterator is the forward iterator to the found element.
  FList.erase(std::next(found).base());
  // Erased under its current name, which FieldRenamed keeps in step with the index.
  EraseFromIndex(FNames, field, field->FieldName());
  if (FParentField) field->FParentField = nullptr;
  field->AttachToDataSet(nullptr);
  Changed();
}

void TFields::Clear() {
  while (!FList.empty()) {
    TField* field = FList.back();
    Remove(field);
    // Removed first, so when Free runs the field has no dataset to close and no list to leave.
    field->Free();
  }
}

void TFields::Release() {
  const TDataSet* dataSet = FParentField ? FParentField->DataSet() : FDataSet;
  while (!FList.empty()) {
    TField* field = FList.back();
    Remove(field);
    const TComponent* owner = field->Owner();
    // A field owned by another component is left detached for that owner to free.
    if (!owner || owner == dataSet) field->Free();
  }
}

void TFields::ClearAutomatic() {
  for (Integer i = Count() - 1; i >= 0; --i) {
    // If a Free shrank the list by more than one entry, indexes past the new end are skipped.
    if (i >= Count()) continue;
    TField* field = FList[static_cast<size_t>(i)];
    if (field->LifeCycle() != lcAutomatic) continue;
    Remove(field);
    field->Free();
  }
}

TFieldLifeCycles TFields::LifeCycles() const {
  TFieldLifeCycles result;
  for (TField* field : FList) result.Include(field->LifeCycle());
  return result;
}

void TFields::SetLifeCycles(TFieldLifeCycles value) {
  // A set that includes lcAutomatic changes nothing.
  if (value.Contains(lcAutomatic)) return;
  for (TField* field : FList) field->SetLifeCycle(lcPersistent);
}

void TFields::Changed() {
  TDataSet* dataSet = FDataSet;
  if (!dataSet && FParentField) dataSet = FParentField->DataSet();
  if (!dataSet) return;
  // A dataset on its way out tells its links nothing more, but it still closes: its flat list
  // must not keep a field that has gone (its owner may free the fields first).
  if (dataSet->ComponentState().Contains(csDestroying))
    dataSet->FieldListChanged();
  else
    dataSet->DataEvent(deFieldListChange, 0);
}

void TFields::FieldRenamed(TField* field, const String& oldName) {
  ForgetLastFound();
  // A field not indexed under its old name is not added under the new one.
  if (!EraseFromIndex(FNames, field, oldName)) return;
  FNames.emplace(FoldedName(field->FieldName()), field);
}

void TFields::SetFieldIndex(TField* field, Integer value) {
  const Integer current = IndexOf(field);
  if (current < 0) return;
  // Out-of-range positions clamp: in a list of 5 fields, 9 becomes 4 and -2 becomes 0.
  value = std::clamp(value, 0, Count() - 1);
  if (value == current) return;
  ForgetLastFound();
  FList.erase(FList.begin() + current);
  FList.insert(FList.begin() + value, field);
  Changed();
  // The moved field also reports a layout change to the dataset's links.
  field->PropertyChanged(true);
}

// ---- TFieldList --------------------------------------------------------------------------

namespace {
void AddFlat(std::vector<TField*>& list, const TFields* fields) {
  for (TField* field : *fields) {
    list.push_back(field);
    // Children follow their object field directly: Id, Address(City, Zip), Name flattens to Id,
    // Address, City, Zip, Name.
    if (auto* object = dynamic_cast<TObjectField*>(field)) AddFlat(list, object->Fields());
  }
}
}  // namespace

void TFieldList::Update() const {
  // Rebuilt only after SetUpdated(false); every accessor calls Update first.
  if (FUpdated) return;
  FList.clear();
  AddFlat(FList, FDataSet->Fields());
  FUpdated = true;
}

Integer TFieldList::Count() const {
  Update();
  return static_cast<Integer>(FList.size());
}

TField* TFieldList::Fields(Integer index) const {
  Update();
  if (index < 0 || index >= static_cast<Integer>(FList.size())) DatabaseError(SFieldIndexError, FDataSet);
  return FList[static_cast<size_t>(index)];
}

Integer TFieldList::IndexOfObject(const TField* field) const {
  Update();
  auto it = std::find(FList.begin(), FList.end(), field);
  return it == FList.end() ? -1 : static_cast<Integer>(it - FList.begin());
}

TField* TFieldList::Find(const String& fullName) const {
  Update();
  for (TField* field : FList)
    if (AnsiSameText(field->FullName(), fullName)) return field;
  return nullptr;
}

TField* TFieldList::FieldByName(const String& fullName) const {
  TField* field = Find(fullName);
  if (!field) DatabaseErrorFmt(SFieldNotFound, {TextForMessage(fullName)}, FDataSet);
  return field;
}

// ---- TLookupList -------------------------------------------------------------------------

namespace {
// Keys compared as the numbers they hold, equal exactly when their values are; an unsigned
// 64-bit key stays out, as it could pass for a negative one.
bool IsWholeNumberKey(const Variant& key) { return VarIsOrdinal(key) && !VarIsType(key, varUInt64); }
}  // namespace

void TLookupList::Add(const Variant& key, const Variant& value) {
  // Once one key is not a whole number the fast path stays off until Clear.
  FNumberKeys = FNumberKeys && IsWholeNumberKey(key);
  // try_emplace keeps the first index for a repeated key, matching ValueOfKey's first-item rule;
  // once off, the map is emptied.
  if (FNumberKeys)
    FItemOfNumber.try_emplace(key.AsInt64(), FItems.size());
  else
    FItemOfNumber.clear();
  FItems.emplace_back(key, value);
}

void TLookupList::Clear() {
  FItems.clear();
  FItemOfNumber.clear();
  FNumberKeys = true;
}

Variant TLookupList::ValueOfKey(const Variant& key) const {
  // Null and Empty keys never match.
  if (key.IsNull() || key.IsEmpty()) return Null();
  // Keys 10, 20, 30 map to items 0, 1, 2, so key 20 returns item 1's value without a scan.
  if (FNumberKeys && IsWholeNumberKey(key)) {
    const auto found = FItemOfNumber.find(key.AsInt64());
    return found == FItemOfNumber.end() ? Null() : FItems[found->second].second;
  }
  for (const auto& [itemKey, value] : FItems) {
    // A scalar key matches only scalar items; an array key matches only arrays of the same high
    // bound, compared element by element.
    if (key.IsArray() != itemKey.IsArray()) continue;
    if (!key.IsArray()) {
      if (VarSameValue(itemKey, key)) return value;
      continue;
    }
    const Integer high = VarArrayHighBound(key, 1);
    if (VarArrayHighBound(itemKey, 1) != high) continue;
    bool same = true;
    for (Integer i = VarArrayLowBound(key, 1); same && i <= high; ++i)
      same = VarSameValue(itemKey.GetElement(i), key.GetElement(i));
    if (same) return value;
  }
  return Null();
}

}  // namespace vcl

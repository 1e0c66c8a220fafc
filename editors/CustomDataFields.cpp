// TVnDBCustomData: cached field values, their conversion to and from field buffers, and the
// reaction to a changed field layout.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "editors/VnDBCustData.h"

namespace VnDBCustData {

namespace {

// All of these text types are stored as terminated bytes.
bool IsAnsiText(TFieldType type) { return type == ftString || type == ftFixedChar || type == ftGuid; }
bool IsWideText(TFieldType type) { return type == ftWideString || type == ftFixedWideChar; }
bool IsInteger(TFieldType type) { return type == ftInteger || type == ftAutoInc; }

// Copies text and its terminator into a string field's buffer, never beyond its DataSize.
void CopyText(const TField* field, const String& text, void* buffer) {
  // One byte is kept for the terminator. A DataSize of 0 or less gives capacity 0, so only the
  // terminator is written.
  const size_t capacity = static_cast<size_t>(std::max(field->DataSize(), 1)) - 1;
  size_t length = std::min(text.size(), capacity);
  // UTF-8 continuation bytes (10xxxxxx) make the cut move back. With capacity 4 and "abcé", byte 4
  // is a continuation byte, so 3 bytes are kept.
  while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    --length;  // keep whole characters
  if (length) std::memcpy(buffer, text.data(), length);
  static_cast<char*>(buffer)[length] = '\0';
}

String TextOf(const TField* field, const void* buffer) {
  const char* text = static_cast<const char*>(buffer);
  // strnlen is bounded by DataSize, so reading stops at the buffer end even without a terminator.
  return String(text, strnlen(text, static_cast<size_t>(std::max(field->DataSize(), 1))));
}

// Adds up the field objects' addresses, each shifted by its position, children included.
Cardinal SignatureOf(const TFields* fields) {
  // FieldListChanged compares this sum. Replacing, reordering or adding field objects, nested ADT
  // and array children included, changes the addresses or shifts that go into it.
  Cardinal sum = 0;
  Integer position = 0;
  for (const TField* field : *fields) {
    sum += static_cast<Cardinal>(reinterpret_cast<std::uintptr_t>(field) >> (position % 16));
    if (field->DataType() == ftADT || field->DataType() == ftArray)
      if (auto* object = dynamic_cast<const TObjectField*>(field)) sum += SignatureOf(object->Fields());
    ++position;
  }
  return sum;
}

}  // namespace

// ---- Conversions -------------------------------------------------------------------------

void TVnDBCustomData::ValueToBuffer(TField* field, const Variant& value, void* buffer) const {
  const TFieldType type = field->DataType();
  // Text passes through AnsiFieldText or WideFieldText with the field's Size before copying.
  if (IsAnsiText(type)) {
    CopyText(field, AnsiFieldText(value.AsString(), field->Size()), buffer);
  } else if (IsWideText(type)) {
    CopyText(field, WideFieldText(value.AsString(), field->Size()), buffer);
  } else if (IsInteger(type)) {
    const Integer number = value.AsInteger();
    std::memcpy(buffer, &number, sizeof number);
  } else if (type == ftUnknown) {
    // Other field types are reported as errors.
    DatabaseErrorFmt(SFieldTypeNotSet, {field->FieldName()}, this);
  } else {
    DatabaseErrorFmt(SUnsupportedFieldType, {FieldTypeName(type), field->DisplayName()}, this);
  }
}

Variant TVnDBCustomData::BufferToValue(TField* field, const void* buffer) const {
  const TFieldType type = field->DataType();
  if (IsAnsiText(type) || IsWideText(type)) return Variant(TextOf(field, buffer));
  if (IsInteger(type)) {
    Integer number;
    std::memcpy(&number, buffer, sizeof number);
    return Variant(number);
  }
  // The type is reported as an error, either as unset or as unsupported.
  if (type == ftUnknown) DatabaseErrorFmt(SFieldTypeNotSet, {field->FieldName()});
  DatabaseErrorFmt(SUnsupportedFieldType, {FieldTypeName(type), field->DisplayName()});
}

// ---- Field values ------------------------------------------------------------------------

bool TVnDBCustomData::GetFieldData(TField* field, void* buffer) {
  const TRecordBuffer recordBuffer = GetRecordBuffer();
  if (!recordBuffer) return false;
  Variant* slot = SlotOf(RecordOf(recordBuffer), SlotIndex(field));
  if (!slot) return false;
  // Data fields fetch lazily: an empty slot asks DoOnGetFieldData for the row. The answer is
  // cached, so later reads do not ask again.
  if (slot->IsEmpty() && field->FieldNo() > 0) {
    Variant fetched = Null();
    DoOnGetFieldData(GetIndex(recordBuffer), field, fetched);
    if (fetched.IsEmpty()) fetched = Null();  // asked once: an unassigned answer means no value
    *slot = fetched;
  }
  const Variant value = *slot;
  // A Null value returns false. A null buffer only tests for a value.
  if (value.IsNull() || value.IsEmpty()) return false;
  if (buffer) ValueToBuffer(field, value, buffer);
  return true;
}

void TVnDBCustomData::SetFieldData(TField* field, const void* buffer) {
  const TDataSetState state = State();
  // Writes need a write state. Read-only fields may still be set while a key or filter is entered.
  if (!dsWriteModes.Contains(state)) DatabaseError(SNotEditing, this);
  const bool dataField = field->FieldNo() > 0;
  if (dataField) {
    if (field->ReadOnly() && state != dsSetKey && state != dsFilter)
      DatabaseErrorFmt(SFieldReadOnly, {field->DisplayName()});
    field->Validate(buffer);
  }
  const TRecordBuffer recordBuffer = GetRecordBuffer();
  Variant* slot = SlotOf(RecordOf(recordBuffer), SlotIndex(field));
  if (!slot) DatabaseError(SNotEditing, this);
  // Converted first, so that a value that cannot be kept does not count as assigned.
  Variant value = buffer ? BufferToValue(field, buffer) : Null();
  // Each data field is listed once, at its first assignment; PostModifiedFields hands values over
  // in this order.
  if (dataField && std::find(FModifiedFields.begin(), FModifiedFields.end(), field) == FModifiedFields.end())
    FModifiedFields.push_back(field);
  *slot = std::move(value);
  // The change event is not sent during calculation, filtering or new-value states.
  if (state != dsCalcFields && state != dsFilter && state != dsNewValue && state != dsInternalCalc)
    DataEvent(deFieldChange, reinterpret_cast<NativeInt>(field));
}

void TVnDBCustomData::InternalInitRecord(TRecordBuffer buffer) {
  // Null, not empty, so GetFieldData does not fetch a value for a new record from the descendant.
  for (Variant& value : RecordOf(buffer)->Values) value = Null();
}

void TVnDBCustomData::ClearCalcFields(TRecordBuffer buffer) {
  // Only calculated and lookup slots are cleared, within the bounds of both FSlotFields and the
  // record's values.
  if (CalcFieldsSize() == 0 || !buffer) return;
  std::vector<Variant>& values = RecordOf(buffer)->Values;
  for (size_t i = 0; i < FSlotFields.size() && i < values.size(); ++i) {
    const TFieldKind kind = FSlotFields[i]->FieldKind();
    if (kind == fkCalculated || kind == fkLookup) values[i] = Null();
  }
}

// ---- Layout changes ----------------------------------------------------------------------

bool TVnDBCustomData::FieldListChanged() {
  const Cardinal sum = SignatureOf(Fields());
  const bool changed = sum != FFieldListSum;
  // The sum is stored on every call, so each change reports true only once.
  FFieldListSum = sum;
  return changed;
}

void TVnDBCustomData::DataEvent(TDataEvent event, NativeInt info) {
  const TDataSetState state = State();
  const bool settled = state == dsBrowse || state == dsEdit || state == dsInsert;
  // The cursor is rebuilt only for an active dataset in browse, edit or insert whose field objects
  // really changed. The inherited handler gets every event.
  if (event == deLayoutChange && Active() && settled && FieldListChanged()) {
    // Any pending edit is finished before the fields are refreshed and the records resynchronised.
    CheckBrowseMode();
    UpdateCursorPos();
    FieldList()->SetUpdated(false);
    Resync({});
  }
  inherited::DataEvent(event, info);
}

}  // namespace VnDBCustData

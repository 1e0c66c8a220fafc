// TVnDBCustomData: filtering and the record search behind Locate and Lookup.
#include <new>

#include "editors/VnDBCustData.h"

namespace VnDBCustData {

namespace {

bool SameKeyValue(const Variant& fieldValue, const Variant& keyValue, bool caseInsensitive, bool partial) {
  if ((caseInsensitive || partial) && VarIsStr(fieldValue) && VarIsStr(keyValue)) {
    const String key = keyValue.AsString();
    String text = fieldValue.AsString();
    if (partial) text = Copy(text, 1, Length(key));
    return caseInsensitive ? AnsiSameText(text, key) : text == key;
  }
  return VarSameValue(fieldValue, keyValue);
}

// One value against one key, or a variant array element by element; only the last pair may
// match partially.
bool KeyValuesMatch(const Variant& fieldValues, const Variant& keyValues, TLocateOptions options) {
  const bool caseInsensitive = options.Contains(loCaseInsensitive);
  const bool partial = options.Contains(loPartialKey);
  if (fieldValues.IsArray() != keyValues.IsArray()) return false;
  if (!fieldValues.IsArray()) return SameKeyValue(fieldValues, keyValues, caseInsensitive, partial);
  const Integer fieldLow = VarArrayLowBound(fieldValues, 1);
  const Integer keyLow = VarArrayLowBound(keyValues, 1);
  const Integer count = VarArrayHighBound(fieldValues, 1) - fieldLow + 1;
  if (VarArrayHighBound(keyValues, 1) - keyLow + 1 != count) return false;
  for (Integer i = 0; i < count; ++i)
    if (!SameKeyValue(fieldValues.GetElement(fieldLow + i), keyValues.GetElement(keyLow + i), caseInsensitive,
                      partial && i == count - 1))
      return false;
  return true;
}

}  // namespace

void TVnDBCustomData::SetFiltered(bool value) {
  if (value == Filtered()) return;
  if (!Active()) {
    inherited::SetFiltered(value);
    return;
  }
  CheckBrowseMode();
  inherited::SetFiltered(value);
  First();
}

void TVnDBCustomData::LocateFilter(bool& accept) {
  accept = KeyValuesMatch(FieldValues(FLocateFields), FLocateValues, FLocateOptions);
}

bool TVnDBCustomData::LocateRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options) {
  CheckBrowseMode();
  // A misspelt key field is the caller's mistake: say so rather than find nothing.
  if (GetFieldList(keyFields).empty()) DatabaseErrorFmt(SFieldNotFound, {keyFields}, this);
  UpdateCursorPos();
  CursorPosChanged();
  FLocateFields = keyFields;
  FLocateValues = keyValues;
  FLocateOptions = options;
  FLocateFilter = true;
  auto done = Finally([&] {
    FLocateFilter = false;
    FLocateValues = Variant();
  });
  try {
    SetRecordNumber(-1);
    return GetRecord(TempBuffer(), gmNext, false) == grOK;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    return false;  // the scan has reported the error where a handler is installed
  }
}

}  // namespace VnDBCustData

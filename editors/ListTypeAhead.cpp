/*
 * Finds the match for typed text: either the lookup dataset record whose result field begins with
 * it, or the first pick item that does. LocateLookupPrefix moves the dataset's cursor through
 * Locate and reads the key from the record it lands on. CompletePickItem only scans the strings.
 * Both leave their output argument untouched when they return false.
 */
#include "editors/ListTypeAhead.h"

#include "grid/model/GridHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBEditor {

using namespace vcl;

namespace {

// A partial search needs a stored (or internally calculated) text field that can hold the prefix.
bool PrefixSearchable(TField* field, Integer prefixLength) {
  if (!field) return false;
  if (field->FieldKind() != fkData && field->FieldKind() != fkInternalCalc) return false;
  if (field->DataType() != ftString && field->DataType() != ftWideString) return false;
  // Example: a field of size 10 cannot be searched for a 12-character prefix.
  return field->Size() >= prefixLength;
}

}  // namespace

bool LocateLookupPrefix(TDataSet* lookup, const String& resultField, const String& keyField, const String& prefix,
                        String& key) {
  TField* result = lookup->FindField(resultField);
  TField* keyOf = lookup->FindField(keyField);
  if (!keyOf || !PrefixSearchable(result, Length(prefix))) return false;
  // When the field checks fail, Locate is never called, so the cursor does not move.
  if (!lookup->Locate(result->FieldName(), prefix, {loCaseInsensitive, loPartialKey})) return false;
  key = keyOf->AsString();
  return true;
}

bool CompletePickItem(TStrings* items, const String& prefix, String& completed) {
  const Integer prefixLength = Length(prefix);
  for (Integer i = 0; i < items->Count(); ++i) {
    const String item = items->Strings(i);
    if (!VnDBGrids::SameFieldText(Copy(item, 1, prefixLength), prefix)) continue;
    // The typed prefix keeps its own case: prefix "ber" with item "Berlin" gives "berlin". Copy
    // counts from 1, so the rest starts at prefixLength + 1.
    completed = prefix + Copy(item, prefixLength + 1, Length(item));
    return true;
  }
  return false;
}

}  // namespace VnDBEditor

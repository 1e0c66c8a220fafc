// TDataSet: field values by name, Locate, Lookup and the filter properties.
#include "platform/db/DataSet.h"
#include "platform/db/RecordScanScope.h"
#include "platform/db/ScanReadWatch.h"
#include "platform/rtl/TextFaults.h"

#include <algorithm>

namespace vcl {

namespace {
// The per-thread data set whose scans skip CalculateFields; it is null when no
// TRecordScanWithoutCalcFields scope is open.
thread_local const TDataSet* ScanWithoutCalcFields = nullptr;
}  // namespace

// The previous value is saved here and put back by the destructor, so scopes nest and only the
// innermost data set counts as Active.
TRecordScanWithoutCalcFields::TRecordScanWithoutCalcFields(const TDataSet* dataSet) : FSaved(ScanWithoutCalcFields) {
  ScanWithoutCalcFields = dataSet;
}
TRecordScanWithoutCalcFields::~TRecordScanWithoutCalcFields() { ScanWithoutCalcFields = FSaved; }
bool TRecordScanWithoutCalcFields::Active(const TDataSet* dataSet) {
  return dataSet && ScanWithoutCalcFields == dataSet;
}

namespace {
// The innermost TScanReadWatch open on this thread, chained to outer ones through FSaved.
thread_local TScanReadWatch* CurrentScanRead = nullptr;
}  // namespace

TScanReadWatch::TScanReadWatch(const TDataSet* dataSet, const void* buffer)
    : FDataSet(dataSet), FBuffer(buffer), FSaved(CurrentScanRead) {
  CurrentScanRead = this;
}
TScanReadWatch::~TScanReadWatch() { CurrentScanRead = FSaved; }
// Only the innermost watch is touched, and only when it belongs to the same data set. It ends up
// true only if the latest calculation went into the watched buffer; a later one into another
// buffer resets it to false.
void TScanReadWatch::NoteCalculated(const TDataSet* dataSet, const void* buffer) {
  if (TScanReadWatch* watch = CurrentScanRead; watch && watch->FDataSet == dataSet)
    watch->FCalculated = watch->FBuffer == buffer;
}

// ---- FieldValues -------------------------------------------------------------------------

Variant TDataSet::GetFieldValue(const String& fieldNames) const {
  // Without ';' the trimmed name gives one field's value. A list gives a variant array indexed
  // from 0: for example, "A;B" yields two elements.
  if (fieldNames.find(';') == String::npos) return FieldByName(Trim(fieldNames))->Value();
  const std::vector<TField*> fields = GetFieldList(fieldNames);
  if (fields.empty()) DatabaseErrorFmt(SFieldNotFound, {TextForMessage(fieldNames)}, this);
  Variant result = VarArrayCreate(0, static_cast<Integer>(fields.size()) - 1, varVariant);
  for (size_t i = 0; i < fields.size(); ++i) result.PutElement(static_cast<Integer>(i), fields[i]->Value());
  return result;
}

void TDataSet::SetFieldValues(const String& fieldNames, const Variant& value) {
  // A non-array value goes to a single field named by the whole trimmed text. An array must match
  // the field count, or KeyValueList raises SKeyValueCount.
  if (!value.IsArray()) {
    FieldByName(Trim(fieldNames))->SetValue(value);
    return;
  }
  const std::vector<TField*> fields = GetFieldList(fieldNames);
  const std::vector<Variant> values = KeyValueList(value, fields.size());
  for (size_t i = 0; i < fields.size(); ++i) fields[i]->SetValue(values[i]);
}

// ---- Locate and Lookup -------------------------------------------------------------------

std::vector<Variant> TDataSet::KeyValueList(const Variant& keyValues, size_t fieldCount) {
  std::vector<Variant> values;
  // A single value fits exactly one field. An array's first dimension must have one element per
  // field, taken from low bound to high. Example: bounds 1 to 3 suit three fields.
  if (!keyValues.IsArray()) {
    if (fieldCount != 1) DatabaseError(SKeyValueCount);
    values.push_back(keyValues);
    return values;
  }
  const Integer low = VarArrayLowBound(keyValues, 1);
  const Integer high = VarArrayHighBound(keyValues, 1);
  if (high - low + 1 != static_cast<Integer>(fieldCount)) DatabaseError(SKeyValueCount);
  for (Integer i = low; i <= high; ++i) values.push_back(keyValues.GetElement(i));
  return values;
}

bool TDataSet::KeyValueMatches(const Variant& fieldValue, const Variant& keyValue, bool caseInsensitive,
                               bool partial) {
  const bool keyNull = keyValue.IsNull() || keyValue.IsEmpty();
  const bool fieldNull = fieldValue.IsNull() || fieldValue.IsEmpty();
  // A Null or empty side matches only another Null or empty side.
  if (keyNull || fieldNull) return keyNull && fieldNull;
  if ((caseInsensitive || partial) && VarIsStr(keyValue) && VarIsStr(fieldValue)) {
    const String key = keyValue.AsString();
    String text = fieldValue.AsString();
    // A partial key compares only the field text's first Length(key) characters. Example: key "Sm"
    // against "Smith" compares "Sm" and matches.
    if (partial) text = Copy(text, 1, Length(key));
    return caseInsensitive ? AnsiSameText(text, key) : text == key;
  }
  return VarSameValue(fieldValue, keyValue);
}

bool TDataSet::PrepareLocate(const String& keyFields, const Variant& keyValues, std::vector<TField*>& fields,
                             std::vector<Variant>& keys) {
  CheckBrowseMode();
  fields = GetFieldList(keyFields);
  if (fields.empty()) DatabaseErrorFmt(SFieldNotFound, {TextForMessage(keyFields)}, this);
  keys = KeyValueList(keyValues, fields.size());
  // Returns false when every key is Null or empty, and LocateRecord then gives up without
  // scanning.
  return std::any_of(keys.begin(), keys.end(), [](const Variant& key) { return !(key.IsNull() || key.IsEmpty()); });
}

bool TDataSet::LocateRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options) {
  std::vector<TField*> fields;
  std::vector<Variant> keys;
  if (!PrepareLocate(keyFields, keyValues, fields, keys)) return false;

  UpdateCursorPos();
  CursorPosChanged();
  TRecordBuffer buffer = TempBuffer();
  const bool caseInsensitive = options.Contains(loCaseInsensitive);
  const bool partial = options.Contains(loPartialKey);
  // During the scan the data set is in dsFilter with FFilterBuffer pointing at the temporary
  // buffer that each GetRecord fills.
  TRecordBuffer savedFilter = FFilterBuffer;
  const TDataSetState saved = SetTempState(dsFilter);
  // This restores the state and filter buffer on every exit, including the return on a match and
  // exceptions.
  auto restore = Finally([&] {
    RestoreState(saved);
    FFilterBuffer = savedFilter;
  });
  FFilterBuffer = buffer;
  InternalFirst();
  while (GetRecord(buffer, gmNext, true) == grOK) {
    bool match = true;
    for (size_t i = 0; match && i < fields.size(); ++i)
      match = KeyValueMatches(fields[i]->Value(), keys[i], caseInsensitive, partial && i + 1 == fields.size());
    // The underlying cursor is left on the matched record, which Locate's exact Resync then
    // centres in the window.
    if (match) return true;
  }
  return false;
}

bool TDataSet::Locate(const String& keyFields, const Variant& keyValues, TLocateOptions options) {
  CheckBrowseMode();
  // DoBeforeScroll runs even when nothing is found, while DoAfterScroll runs only after a match.
  DoBeforeScroll();
  if (!LocateRecord(keyFields, keyValues, options)) return false;
  Resync({rmExact, rmCenter});
  DoAfterScroll();
  return true;
}

Variant TDataSet::Lookup(const String& keyFields, const Variant& keyValues, const String& resultFields) {
  const std::vector<TField*> results = GetFieldList(resultFields);
  if (results.empty()) DatabaseErrorFmt(SFieldNotFound, {TextForMessage(resultFields)}, this);
  // A miss gives Null. A match leaves the visible window as it was and reads results from the
  // temporary buffer.
  if (!LocateRecord(keyFields, keyValues, {})) return Null();
  TRecordBuffer buffer = TempBuffer();
  TRecordBuffer savedBuffer = FCalcBuffer;
  const TDataSetState saved = SetTempState(dsCalcFields);
  auto restore = Finally([&] {
    RestoreState(saved);
    FCalcBuffer = savedBuffer;
  });
  // Calculated fields are worked out for the found record when there are any. Otherwise
  // FCalcBuffer simply points at it, so the results read from that buffer under dsCalcFields.
  if (FCalcFieldsSize > 0)
    CalculateFields(buffer);
  else
    FCalcBuffer = buffer;
  // One result field gives its plain value; more give a variant array indexed from 0.
  if (results.size() == 1) return results[0]->Value();
  Variant result = VarArrayCreate(0, static_cast<Integer>(results.size()) - 1, varVariant);
  for (size_t i = 0; i < results.size(); ++i) result.PutElement(static_cast<Integer>(i), results[i]->Value());
  return result;
}

template <typename ReadNext, typename VisitRecord>
void TDataSet::ScanInSpareBuffer(ReadNext next, VisitRecord visit) {
  // Each record next reads into the temporary buffer is passed to visit. The scan stops when next
  // returns false or visit does, and the states are put back on every exit.
  CheckBrowseMode();
  UpdateCursorPos();
  CursorPosChanged();
  TRecordBuffer buffer = TempBuffer();
  TRecordBuffer savedFilter = FFilterBuffer;
  const TDataSetState saved = SetTempState(dsFilter);
  auto restore = Finally([&] {
    RestoreState(saved);
    FFilterBuffer = savedFilter;
  });
  FFilterBuffer = buffer;
  for (;;) {
    // A record read works out its calculated and lookup fields (GetRecord): they need not be
    // worked out again for the visit.
    bool calculated = false;
    {
      TScanReadWatch reading(this, buffer);
      if (!next(buffer)) return;
      calculated = reading.Calculated();
    }
    // Calculated and lookup fields read the visited record as Lookup's results do.
    TRecordBuffer savedCalc = FCalcBuffer;
    const TDataSetState scanning = SetTempState(dsCalcFields);
    // Declared inside the loop, so each record's dsCalcFields state is undone before the next
    // read.
    auto restoreCalc = Finally([&] {
      RestoreState(scanning);
      FCalcBuffer = savedCalc;
    });
    if (FCalcFieldsSize > 0 && !calculated && !TRecordScanWithoutCalcFields::Active(this))
      CalculateFields(buffer);
    else
      FCalcBuffer = buffer;
    if (!visit()) return;
  }
}

void TDataSet::ScanRecords(const std::function<bool()>& visit) {
  bool started = false;
  ScanInSpareBuffer(
      [&](TRecordBuffer buffer) {
        // InternalFirst runs only before the first read; later reads go on from where the cursor
        // is.
        if (!started) InternalFirst();
        started = true;
        return GetRecord(buffer, gmNext, true) == grOK;
      },
      visit);
}

void TDataSet::ScanBookmarks(const TBookmarkArray& bookmarks, const std::function<bool(size_t index)>& visit) {
  size_t index = 0;
  size_t visited = 0;
  ScanInSpareBuffer(
      [&](TRecordBuffer buffer) {
        // Bookmarks that are not valid or cannot be read are skipped. index is advanced past the
        // one found, so the next read resumes after it, while visited keeps the found index for
        // visit. Example: [invalid, good] visits index 1.
        for (; index < bookmarks.size(); ++index)
          if (ReadBookmarkRecord(bookmarks[index], buffer)) {
            visited = index++;
            return true;
          }
        return false;
      },
      [&] { return visit(visited); });
}

// These implementations read nothing and report false.
bool TDataSet::ReadFieldValues(TField*, TFieldValues&, const TBookmarkArray*) { return false; }

bool TDataSet::ReadViewBookmarks(TBookmarkArray&, const std::vector<uint32_t>*) { return false; }

bool TDataSet::BookmarksInScanOrder(const TBookmarkArray&) { return false; }

bool TDataSet::ReadBookmarkRecord(const TBookmark& bookmark, TRecordBuffer buffer) {
  // A valid bookmark moves the underlying cursor to its record before the read.
  if (!BookmarkValid(bookmark)) return false;
  InternalGotoBookmark(bookmark.data());
  return GetRecord(buffer, gmCurrent, true) == grOK;
}

// ---- Re-testing records ------------------------------------------------------------------

bool TDataSet::ChangesInPlace(const TField* field) const {
  // True only for data and internal calculated fields that belong to this data set.
  return field && field->DataSet() == this && (field->FieldKind() == fkData || field->FieldKind() == fkInternalCalc);
}

bool TDataSet::WriteFieldValues(const TBookmarkArray&, const std::vector<TFieldWrite>&) { return false; }

bool TDataSet::UnreadableValue(const TField*, String&) const { return false; }

Integer TDataSet::UnreadableValueCount(const TField*) const { return 0; }

void TDataSet::RefilterRecords(const TBookmarkArray& bookmarks, const std::function<void(size_t index)>& change) {
  CheckActive();
  CheckBrowseMode();
  if (change) {
    // Records are tested as they are read: editing each one is all there is to do.
    const TBookmark current = IsEmpty() ? TBookmark() : Bookmark();
    DisableControls();
    auto enable = Finally([&] {
      if (!current.empty() && BookmarkValid(current)) GotoBookmark(current);
      EnableControls();
    });
    for (size_t i = 0; i < bookmarks.size(); ++i) {
      const TBookmark bookmark = bookmarks[i];
      if (!BookmarkValid(bookmark)) continue;
      // Each record is edited and posted in turn. A change that throws cancels that record's edit
      // and rethrows, so records already posted stay posted and the final Resync below is not
      // reached.
      GotoBookmark(bookmark);
      Edit();
      try {
        change(i);
        Post();
      } catch (...) {
        Cancel();
        throw;
      }
    }
  }
  // This runs with or without change, bringing the cursor and window back into line with the data.
  UpdateCursorPos();
  Resync({});
}

// ---- Filter properties -------------------------------------------------------------------

void TDataSet::SetFilterText(const String& value) { FFilterText = value; }

// These setters only store the value; nothing here re-reads or re-tests records.
void TDataSet::SetFiltered(bool value) { FFiltered = value; }

void TDataSet::SetFilterOptions(TFilterOptions value) { FFilterOptions = value; }

void TDataSet::SetOnFilterRecord(const TFilterRecordEvent& value) { FOnFilterRecord = value; }

void TDataSet::SetFilterLocaleDecimalSeparator(bool value) { FFilterLocaleDecimalSeparator = value; }

}  // namespace vcl

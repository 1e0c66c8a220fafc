// TMemoryDataSet: scan order (sorting and filtering) and Locate.
#include <algorithm>
#include <cstring>

#include "platform/db/FieldTypeFacts.h"
#include "platform/db/FieldValues.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextFaults.h"

namespace vcl {

namespace {
// Key values of these types compare as text.
bool IsTextKey(TFieldType type) { return IsTextField(type) || IsMemoField(type); }
}  // namespace

// ---- Ordering ----------------------------------------------------------------------------

namespace {

// Recognises only the words ASC and DESC, in any letter case. It sets descending only when it
// returns true, so a false result leaves the caller's flag as it was.
bool IsOrderDirectionWord(const String& word, bool& descending) {
  if (SameText(word, "DESC")) {
    descending = true;
    return true;
  }
  if (SameText(word, "ASC")) {
    descending = false;
    return true;
  }
  return false;
}

// Splits one item of an order text into a field name and a direction, and raises a database error
// naming the whole order text when the item is malformed. For example "[Last Name] DESC" gives
// field "Last Name", descending, and " City " gives "City", ascending.
TOrderItem ParseOrderItem(const String& text, const String& whole) {
  const String item = Trim(text);
  TOrderItem result;
  if (item.empty()) DatabaseErrorFmt("Empty item in the order '%s'", {whole});
  // A bracketed name may hold blanks and commas. Only ASC or DESC, or nothing, may follow the
  // closing bracket.
  if (item[0] == '[') {
    const size_t close = item.find(']');
    if (close == String::npos) DatabaseErrorFmt("Missing ']' in the order '%s'", {whole});
    result.FieldName = item.substr(1, close - 1);
    const String rest = Trim(item.substr(close + 1));
    if (!rest.empty() && !IsOrderDirectionWord(rest, result.Descending))
      DatabaseErrorFmt("'%s' is no sort direction (ASC or DESC)", {rest});
  } else {
    // Without brackets only the last word can be a direction. For "Order Date" the last word
    // "Date" is no direction, so the whole "Order Date" stays the field name.
    const size_t blank = item.find_last_of(" \t");
    bool descending = false;
    if (blank != String::npos && IsOrderDirectionWord(item.substr(blank + 1), descending)) {
      result.FieldName = Trim(item.substr(0, blank));
      result.Descending = descending;
    } else {
      result.FieldName = item;
    }
  }
  if (Trim(result.FieldName).empty()) DatabaseErrorFmt("Empty field name in the order '%s'", {whole});
  return result;
}

}  // namespace

// Splits an order text at commas or semicolons outside brackets and parses each item. A blank text
// gives no items.
std::vector<TOrderItem> ParseOrderItems(const String& text) {
  std::vector<TOrderItem> items;
  // A NUL would read as a blank here and end the text for SQL: refused, as bytes that are no UTF-8.
  if (const String fault = TextFault(text); !fault.empty()) DatabaseError("The sort order holds " + fault);
  if (Trim(text).empty()) return items;
  size_t start = 0;
  bool inBrackets = false;
  // The loop runs one place past the end and reads a comma there, so the last item is emitted with
  // no special case.
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ',';
    if (c == '[') inBrackets = true;
    if (c == ']') inBrackets = false;
    // The end of the text closes an item even inside an unclosed bracket, so "[Name" reaches
    // ParseOrderItem and is reported as a missing ']'.
    if ((c == ',' || c == ';') && (!inBrackets || i == text.size())) {
      items.push_back(ParseOrderItem(text.substr(start, i - start), text));
      start = i + 1;
    }
  }
  return items;
}

// Maps each parsed order item to a sort key on the field's table column. A field that has no
// column raises SIndexFieldNotStored.
std::vector<TMemoryDataSet::TSortKey> TMemoryDataSet::SortKeysForOrder(const String& text) const {
  std::vector<TSortKey> keys;
  for (const TOrderItem& item : ParseOrderItems(text)) {
    TField* field = FieldByName(item.FieldName);
    const Integer column = ColumnOf(field);
    if (column < 0) DatabaseErrorFmt(SIndexFieldNotStored, {field->DisplayName()}, this);
    keys.push_back(TSortKey{column, item.Descending, false});
  }
  return keys;
}


// Same as SortKeysForOrder, but for a plain list of field names. Every key it builds is ascending.
std::vector<TMemoryDataSet::TSortKey> TMemoryDataSet::SortKeysFor(const String& fieldNames) const {
  std::vector<TSortKey> keys;
  for (const String& name : SplitFieldNames(fieldNames)) {
    TField* field = FieldByName(name);
    const Integer column = ColumnOf(field);
    if (column < 0) DatabaseErrorFmt(SIndexFieldNotStored, {field->DisplayName()}, this);
    keys.push_back(TSortKey{column, false, false});
  }
  return keys;
}

// While inactive the names are only stored, and an empty value also drops the sort keys. While
// active the keys are built before FIndexFieldNames changes, so a name that raises leaves the old
// value in place.
void TMemoryDataSet::SetIndexFieldNames(const String& value) {
  if (!Active()) {
    FIndexFieldNames = value;
    if (value.empty()) FSortKeys.clear();
    return;
  }
  CheckBrowseMode();
  std::vector<TSortKey> keys = IndexFieldNamesKeys(value);
  FIndexFieldNames = value;
  SetSortKeys(std::move(keys));
}

void TMemoryDataSet::SetSortKeys(std::vector<TSortKey> keys) {
  if (!Active()) {
    FSortKeys = std::move(keys);
    return;
  }
  CheckBrowseMode();
  UpdateCursorPos();
  const Integer count = static_cast<Integer>(FView.size());
  // The current record is remembered by row id, not position, because re-sorting moves it.
  // RestorePosition puts the cursor back on that same row.
  const TRowId current = FCursor >= 0 && FCursor < count ? FView[static_cast<size_t>(FCursor)] : kNoRow;
  // The old keys are moved out before the new ones are set, so RebuildView can use the view
  // already ordered by them as a starting point.
  std::vector<TSortKey> viewKeys = std::move(FSortKeys);
  FSortKeys = std::move(keys);
  RebuildView(viewKeys);
  RestorePosition(current);
  Resync({});
}

// When FNatural is ascending, a row's arrival position can be found by binary search, so no map is
// kept. Otherwise FNaturalPos maps each row id to its index, with -1 for rows not in FNatural. The
// result is stored in FArrivalOrder.
TMemoryDataSet::TArrivalOrder TMemoryDataSet::FindArrivalOrder() const {
  if (std::is_sorted(FNatural.begin(), FNatural.end())) {
    std::vector<Integer>().swap(FNaturalPos);  // a map made before is not needed any more
    FArrivalOrder = TArrivalOrder::ByRowId;
  } else {
    FNaturalPos.assign(FTable.RowCapacity(), -1);
    for (size_t i = 0; i < FNatural.size(); ++i) FNaturalPos[FNatural[i]] = static_cast<Integer>(i);
    FArrivalOrder = TArrivalOrder::Mapped;
  }
  return FArrivalOrder;
}

Integer TMemoryDataSet::NaturalPosition(TRowId row) const {
  if (KnowArrivalOrder() == TArrivalOrder::Mapped) return MappedPosition(row);
  // Only used when FNatural is sorted by row id. A row that is absent gives -1.
  const auto at = std::lower_bound(FNatural.begin(), FNatural.end(), row);
  return at != FNatural.end() && *at == row ? static_cast<Integer>(at - FNatural.begin()) : -1;
}

// Orders rows by the sort keys and breaks ties by arrival. This gives the same order a stable sort
// of the arrival order would give.
bool TMemoryDataSet::RowLess(TRowId a, TRowId b) const {
  const int order = TMemoryTable::TRowOrder(FTable, FSortKeys).Compare(a, b);
  return order != 0 ? order < 0 : ArrivedBefore(a, b);
}

// Returns the index of the first view row that orders after row under the same rule as RowLess.
// With view keys 1, 3, 5 and a row whose key is 3 and which arrived last, the result is 2.
Integer TMemoryDataSet::SortedPosition(TRowId row) const {
  const TMemoryTable::TRowOrder order(FTable, FSortKeys);
  auto less = [&](TRowId a, TRowId b) {
    const int c = order.Compare(a, b);
    return c != 0 ? c < 0 : ArrivedBefore(a, b);
  };
  auto it = std::upper_bound(FView.begin(), FView.end(), row, less);
  return static_cast<Integer>(it - FView.begin());
}

// Builds the view from FNatural, so rows dropped earlier by a filter or range can come back. The
// range is applied whenever it is active; the filter is applied only when it has an expression or
// a handler.
void TMemoryDataSet::RebuildView(const std::vector<TSortKey>& viewKeys) {
  UpdateRange();
  TRowList view;
  if (FRangeActive || (Filtered() && (FFilter || OnFilterRecord() || OnFilterRecords()))) {
    view = PassingRows(FNatural);
  } else {
    view.assign(FNatural.begin(), FNatural.end());
  }
  // With no sort keys the view stays in arrival order, and a pending expected order is dropped.
  // Otherwise the cheapest way that works is chosen: first the caller's expected order if it
  // checks out, then a reorder from the view sorted by viewKeys, and last a full sort.
  if (FSortKeys.empty())
    FExpectedOrder.clear();
  else if (!TakeExpectedOrder(view) && !SortFromView(view, viewKeys))
    FTable.SortRows(view, FSortKeys);
  FView.swap(view);
  // Positions cached for the old view no longer hold after the swap.
  InvalidatePositions();
}

// ---- Filtering ---------------------------------------------------------------------------

TMemoryDataSet::TPreparedFilter TMemoryDataSet::PrepareFilter(const String& text, TFilterOptions options,
                                                              bool filtered, bool localeDecimalSeparator) const {
  TPreparedFilter prepared;
  // Not filtered, or a blank text, gives an empty result that means no expression.
  if (!filtered || Trim(text).empty()) return prepared;
  // An unknown name ends the parse where it stands, not after the rest of a long text.
  prepared.Filter = CompileFilter(text, options, localeDecimalSeparator ? FormatSettings.DecimalSeparator : U'.',
                                  [this](const String& name) { FieldByName(name); });
  if (!prepared.Filter) return prepared;
  for (const String& name : prepared.Filter->FieldNames()) {
    TField* field = FieldByName(name);
    prepared.Fields.push_back(field);
    // A field with no table column (calculated or lookup) can only be read through a record
    // buffer. This flag makes RowPasses compute calculated fields before it evaluates the
    // expression.
    if (ColumnOf(field) < 0) prepared.NeedsRecord = true;
  }
  return prepared;
}

void TMemoryDataSet::ApplyFilter(TPreparedFilter prepared) {
  FFilter = std::move(prepared.Filter);
  FFilterFields = std::move(prepared.Fields);
  FFilterNeedsRecord = prepared.NeedsRecord;
}

Variant TMemoryDataSet::FilterValue(TRowId row, size_t index) {
  TField* field = FFilterFields[index];
  const Integer column = ColumnOf(field);
  // Stored fields are read straight from the table. Others go through the field, which reads the
  // filter buffer that RowPasses has pointed at this row.
  return column >= 0 ? FTable.GetValue(row, column) : field->Value();
}

// The range test comes first. recordTest false skips OnFilterRecord, which PassingRows uses when
// OnFilterRecords has already done that work.
bool TMemoryDataSet::RowPasses(TRowId row, bool recordTest) {
  if (FRangeActive && !InRange(row)) return false;
  const bool handler = recordTest && OnFilterRecord();
  // A row passes untested when filtering is off, when there is neither an expression nor a handler
  // to run, or when no filter record buffer exists.
  if (!Filtered() || (!FFilter && !handler) || !FFilterRecord) return true;
  // The shared filter record is reset to show the stored row with no pending edits, so field reads
  // see the table's values.
  TRecord* record = RecordOf(FFilterRecord);
  record->Row = row;
  record->Hint = -1;
  record->Generation = 0;
  record->Flag = bfCurrent;
  record->Edits.clear();
  TRecordBuffer savedBuffer = FilterBuffer();
  // dsFilter makes field reads use the filter buffer. Finally restores both the state and the
  // previous buffer even when the expression or the handler throws.
  const TDataSetState saved = SetTempState(dsFilter);
  auto restore = Finally([&] {
    RestoreState(saved);
    SetFilterBuffer(savedBuffer);
  });
  SetFilterBuffer(FFilterRecord);
  if ((handler || FFilterNeedsRecord) && CalcFieldsSize() > 0) GetCalcFields(FFilterRecord);
  // The expression runs first, so the handler only sees rows the expression accepted.
  if (FFilter && !FFilter->Evaluate([&](size_t index) { return FilterValue(row, index); })) return false;
  bool accept = true;
  if (handler) OnFilterRecord()(this, accept);
  return accept;
}

// Without OnFilterRecords, each row is tested alone. With it, the handler first sees all
// candidates at once; it can reject rows by index and read whole columns.
TMemoryDataSet::TRowList TMemoryDataSet::PassingRows(std::span<const TRowId> rows) {
  TRowList passing;
  passing.reserve(rows.size());
  if (!Filtered() || !OnFilterRecords()) {
    for (TRowId row : rows)
      if (RowPasses(row)) passing.push_back(row);
    return passing;
  }
  class TRowCandidates : public TFilterCandidates {
   public:
    TRowCandidates(TMemoryDataSet& dataSet, std::span<const TRowId> rows)
        : TFilterCandidates(rows.size()), FDataSet(dataSet), FRows(rows) {}
    bool ReadFieldValues(TField* field, TFieldValues& values) override {
      // Only fields of this dataset can be read, and only as whole stored columns in the order of
      // rows.
      return field && field->DataSet() == &FDataSet &&
             FDataSet.ReadColumnValues(field, values, FRows.data(), FRows.size());
    }
    // Each row read as RowPasses reads it for OnFilterRecord.
    bool VisitRecords(const std::vector<size_t>& indexes, const std::function<void(size_t i)>& visit) override {
      // Returns false when there is no filter buffer, so no record can be shown to the visitor.
      if (!FDataSet.FFilterRecord) return false;
      TRecord* record = FDataSet.RecordOf(FDataSet.FFilterRecord);
      TRecordBuffer savedBuffer = FDataSet.FilterBuffer();
      const TDataSetState saved = FDataSet.SetTempState(dsFilter);
      auto restore = Finally([&] {
        FDataSet.RestoreState(saved);
        FDataSet.SetFilterBuffer(savedBuffer);
      });
      FDataSet.SetFilterBuffer(FDataSet.FFilterRecord);
      for (const size_t i : indexes) {
        record->Row = FRows[i];
        record->Hint = -1;
        record->Generation = 0;
        record->Flag = bfCurrent;
        record->Edits.clear();
        if (FDataSet.CalcFieldsSize() > 0) FDataSet.GetCalcFields(FDataSet.FFilterRecord);
        visit(i);
      }
      return true;
    }

   private:
    TMemoryDataSet& FDataSet;
    std::span<const TRowId> FRows;
  };
  TRowCandidates candidates(*this, rows);
  OnFilterRecords()(this, candidates);
  // RecordTest tells whether OnFilterRecord must still run for each row. Rows the bulk handler
  // rejected skip RowPasses entirely.
  const bool recordTest = candidates.RecordTest();
  for (size_t i = 0; i < rows.size(); ++i)
    if (!candidates.Rejected(i) && RowPasses(rows[i], recordTest)) passing.push_back(rows[i]);
  return passing;
}

// The filter is compiled before apply() changes the property, so a text that fails to compile
// leaves the old setting. While inactive or unfiltered only the property changes.
template <class Apply>
void TMemoryDataSet::ReapplyFilter(const String& text, TFilterOptions options, bool localeDecimalSeparator,
                                   Apply apply) {
  if (!Active() || !Filtered()) {
    apply();
    return;
  }
  CheckBrowseMode();
  TPreparedFilter prepared = PrepareFilter(text, options, true, localeDecimalSeparator);
  apply();
  ApplyFilter(std::move(prepared));
  RebuildView();
  First();
}

void TMemoryDataSet::SetFilterText(const String& value) {
  ReapplyFilter(value, FilterOptions(), FilterLocaleDecimalSeparator(), [&] { TDataSet::SetFilterText(value); });
}

void TMemoryDataSet::SetFilterOptions(TFilterOptions value) {
  ReapplyFilter(Filter(), value, FilterLocaleDecimalSeparator(), [&] { TDataSet::SetFilterOptions(value); });
}

void TMemoryDataSet::SetFilterLocaleDecimalSeparator(bool value) {
  // An unchanged value returns early, which avoids recompiling and rebuilding the view.
  if (value == FilterLocaleDecimalSeparator()) return;
  ReapplyFilter(Filter(), FilterOptions(), value, [&] { TDataSet::SetFilterLocaleDecimalSeparator(value); });
}

void TMemoryDataSet::SetFiltered(bool value) {
  if (value == Filtered()) return;
  if (!Active()) {
    TDataSet::SetFiltered(value);
    return;
  }
  CheckBrowseMode();
  // Turning filtering off yields an empty prepared filter.
  TPreparedFilter prepared = PrepareFilter(Filter(), FilterOptions(), value, FilterLocaleDecimalSeparator());
  // The current filter is saved so that a throw from a handler during the rebuild puts back both
  // the Filtered flag and the old filter.
  TPreparedFilter previous{std::move(FFilter), std::move(FFilterFields), FFilterNeedsRecord};
  TDataSet::SetFiltered(value);
  ApplyFilter(std::move(prepared));
  try {
    if (value) {
      // Filtering only takes records away: the view (of the master's range as it is) keeps
      // its order without sorting again.
      TRowList view = PassingRows(FView);
      FView.swap(view);
      InvalidatePositions();
    } else {
      // Turning filtering off must bring back rows that the filter had removed, so the view is
      // rebuilt from FNatural and sorted again.
      RebuildView();
    }
  } catch (...) {
    TDataSet::SetFiltered(!value);
    ApplyFilter(std::move(previous));
    throw;
  }
  First();
}

void TMemoryDataSet::SetOnFilterRecord(const TFilterRecordEvent& value) {
  // Browse mode is checked only when the change will rebuild the view.
  if (Active() && Filtered()) CheckBrowseMode();
  TDataSet::SetOnFilterRecord(value);
  if (!Active() || !Filtered()) return;
  RebuildView();
  First();
}

// ---- Locate ------------------------------------------------------------------------------

namespace {

// One key field's test against the stored values of a row.
struct TKeyMatcher {
  // LocateRecord picks the kind from the column's storage and the key's type. kGeneric falls back
  // to TDataSet::KeyValueMatches.
  enum TKind { kNull, kText, kInteger, kFloat, kGeneric };
  TKind Kind = kGeneric;
  Integer Column = 0;
  bool Nulls = false;  // the column has Null cells
  bool CaseInsensitive = false;
  bool Partial = false;
  String Text;
  // A raw view of a text column's arena, offsets and lengths. It is only filled for kText.
  TMemoryTable::TTextColumnView Texts{};
  Int64 IntegerKey = 0;
  double FloatKey = 0;
  Variant Key;

  bool Matches(const TMemoryTable& table, TMemoryTable::TRowId row) const {
    if (Kind == kNull) return table.IsNull(row, Column);
    if (Kind == kText && !CaseInsensitive) {
      // A Null cell has length 0: only an empty key needs the Null test.
      const uint32_t length = Texts.Length[row];
      const size_t keyLength = Text.size();
      // A partial key needs at least its own length. For key "Ab", the stored "Abc" passes with 3
      // ≥ 2, and the first two bytes are then compared.
      if (Partial ? length < keyLength : length != keyLength) return false;
      // With an empty key, an exact match accepts empty non-Null cells, and a partial match
      // accepts every non-Null cell.
      if (keyLength == 0) return !Nulls || !table.IsNull(row, Column);
      return std::memcmp(Texts.Arena + Texts.Offset[row], Text.data(), keyLength) == 0;
    }
    // A Null cell never matches a non-null key.
    if (Nulls && table.IsNull(row, Column)) return false;
    switch (Kind) {
      case kText: {
        String text(table.Text(row, Column));
        // Copy is 1-based and cuts the stored text to the key's length, which turns a partial
        // match into an equality test.
        if (Partial) text = Copy(text, 1, Length(Text));
        return AnsiSameText(text, Text);
      }
      case kInteger:
        return table.IntegerAt(row, Column) == IntegerKey;
      case kFloat:
        return table.FloatAt(row, Column) == FloatKey;
      default:
        return TDataSet::KeyValueMatches(table.GetValue(row, Column), Key, CaseInsensitive, Partial);
    }
  }
};

// Whether text is a whole number written as IntToStr writes it, and which.
bool IsWholeNumberText(const String& text, Int64& value) {
  // The round trip rejects texts that TryStrToInt64 may read but IntToStr would not write. For
  // example "007" reads as 7, but 7 is written "7", so the key stays generic.
  return TryStrToInt64(text, value) && IntToStr(value) == text;
}

}  // namespace

// A field without a table column sends the whole search to TDataSet::LocateRecord.
bool TMemoryDataSet::LocateRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options) {
  std::vector<TField*> fields;
  std::vector<Variant> keys;
  if (!PrepareLocate(keyFields, keyValues, fields, keys)) return false;
  for (TField* field : fields)
    if (ColumnOf(field) < 0) return TDataSet::LocateRecord(keyFields, keyValues, options);

  std::vector<TKeyMatcher> matchers;
  for (size_t i = 0; i < fields.size(); ++i) {
    TKeyMatcher matcher;
    matcher.Column = ColumnOf(fields[i]);
    matcher.Nulls = FTable.HasNulls(matcher.Column);
    matcher.CaseInsensitive = options.Contains(loCaseInsensitive);
    // Only the last key field may match partially.
    matcher.Partial = options.Contains(loPartialKey) && i + 1 == fields.size();
    matcher.Key = keys[i];
    const Variant& key = keys[i];
    const TMemoryTable::TStorage storage = FTable.Storage(matcher.Column);
    // A Null or Empty key only matches Null cells.
    if (key.IsNull() || key.IsEmpty()) {
      matcher.Kind = TKeyMatcher::kNull;
    } else if (storage == TMemoryTable::stText && VarIsStr(key) && IsTextKey(FTable.ColumnDef(matcher.Column).DataType)) {
      matcher.Kind = TKeyMatcher::kText;
      matcher.Text = key.AsString();
      matcher.Texts = FTable.TextColumn(matcher.Column);
    } else if ((storage == TMemoryTable::stInt32 || storage == TMemoryTable::stInt64) && VarIsOrdinal(key) &&
               VarType(key) != varBoolean) {
      matcher.Kind = TKeyMatcher::kInteger;
      matcher.IntegerKey = key.AsInt64();
    } else if ((storage == TMemoryTable::stInt32 || storage == TMemoryTable::stInt64) && VarIsStr(key) &&
               IsWholeNumberText(key.AsString(), matcher.IntegerKey)) {
      // A number given as its text (a control's text looked up): the same rows match it.
      matcher.Kind = TKeyMatcher::kInteger;
    } else if (storage == TMemoryTable::stDouble && (VarIsNumeric(key) || VarType(key) == varDate) &&
               VarType(key) != varBoolean) {
      matcher.Kind = TKeyMatcher::kFloat;
      matcher.FloatKey = key.AsDouble();
    }
    matchers.push_back(std::move(matcher));
  }

  // The cursor position is synchronised before the search moves it.
  UpdateCursorPos();
  CursorPosChanged();
  // The first key drives the scan, and rest() checks the remaining keys only on rows the first one
  // accepts.
  const TKeyMatcher& first = matchers.front();
  auto rest = [&](TRowId row) {
    for (size_t i = 1; i < matchers.size(); ++i)
      if (!matchers[i].Matches(FTable, row)) return false;
    return true;
  };
  const size_t count = FView.size();
  size_t position = 0;
  // Requiring a non-empty key keeps keyLength - 1 from wrapping and makes text[0] a real byte.
  if (first.Kind == TKeyMatcher::kText && !first.CaseInsensitive && !first.Partial && !first.Text.empty()) {
    // The common search for one whole text: lengths first, then the first byte, then the rest.
    const TMemoryTable::TTextColumnView texts = first.Texts;
    const char* key = first.Text.data();
    const uint32_t keyLength = static_cast<uint32_t>(first.Text.size());
    for (; position < count; ++position) {
      const TRowId row = FView[position];
      if (texts.Length[row] != keyLength) continue;
      const char* text = texts.Arena + texts.Offset[row];
      if (text[0] == key[0] && std::memcmp(text + 1, key + 1, keyLength - 1) == 0 && rest(row)) break;
    }
  } else if (first.Kind == TKeyMatcher::kInteger && !first.Nulls) {
    // A whole number key (the lookups of a lookup field, once per record shown): the column's
    // integers read straight from its array.
    const TFieldValues::TColumnArrays cells = FTable.ColumnArrays(first.Column);
    const Int64 key = first.IntegerKey;
    auto find = [&](const auto* stored) {
      for (; position < count; ++position) {
        const TRowId row = FView[position];
        if (stored[row] == key && rest(row)) break;
      }
    };
    // A column has either 32-bit or 64-bit cells. When neither array is given, each row is tested
    // through Matches.
    if (cells.I32)
      find(cells.I32);
    else if (cells.I64)
      find(cells.I64);
    else
      for (; position < count; ++position) {
        const TRowId row = FView[position];
        if (first.Matches(FTable, row) && rest(row)) break;
      }
  } else {
    for (; position < count; ++position) {
      const TRowId row = FView[position];
      if (first.Matches(FTable, row) && rest(row)) break;
    }
  }
  // No match leaves the cursor where it was.
  if (position >= count) return false;
  // The cursor becomes the match's position in the view, and its record is fetched into the
  // temporary buffer.
  FCursor = static_cast<Integer>(position);
  GetRecord(TempBuffer(), gmCurrent, true);
  return true;
}

}  // namespace vcl

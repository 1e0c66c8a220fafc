// TMemoryDataSet: changing a set of records in place (record by record, or a field's values as
// a column) and testing only them against the filter again, so that showing or hiding a few rows
// costs no pass over every record.
#include <algorithm>
#include <exception>

#include "platform/db/DataSetClass.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/FieldValues.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/db/MappedArrays.h"

namespace vcl {

// A descendant's own SetFieldData or post steps would not hear a value set in place.
bool TMemoryDataSet::ChangesInPlace(const TField* field) const {
  if (!field || field->DataSet() != this || !IsPlatformDataSetClass(*this)) return false;
  const Integer column = ColumnOf(field);
  return column >= 0 && ColumnChangesInPlace(column);
}

void TMemoryDataSet::ChangeRowInPlace(TRowId row, const std::function<void()>& change) {
  TRecord* record = RecordOf(FFilterRecord);
  record->Row = row;
  record->Hint = -1;
  record->Generation = 0;
  record->Flag = bfCurrent;
  record->Edits.assign(static_cast<size_t>(FTable.ColumnCount()), Variant());
  TRecordBuffer savedBuffer = FilterBuffer();
  const TDataSetState saved = SetTempState(dsFilter);
  auto restore = Finally([&] {
    RestoreState(saved);
    SetFilterBuffer(savedBuffer);
    record->Edits.clear();
  });
  SetFilterBuffer(FFilterRecord);
  if (CalcFieldsSize() > 0) GetCalcFields(FFilterRecord);
  change();
  for (Integer column = 0; column < FTable.ColumnCount(); ++column)
    if (!record->Edits[static_cast<size_t>(column)].IsEmpty() && !ColumnChangesInPlace(column))
      DatabaseErrorFmt(SFieldReadOnly, {FTable.ColumnDef(column).Name});
  WriteRow(row, record, false);
}

void TMemoryDataSet::RefilterRecords(const TBookmarkArray& bookmarks,
                                     const std::function<void(size_t index)>& change) {
  CheckActive();
  CheckBrowseMode();
  if (change && DataSetField()) CheckParentState();
  UpdateCursorPos();
  std::vector<TRowId> rows;
  std::vector<size_t> indexes;
  rows.reserve(bookmarks.size());
  for (size_t i = 0; i < bookmarks.size(); ++i) {
    TRowId row;
    if (!LiveRowOf(bookmarks.Bytes(i), row)) continue;
    rows.push_back(row);
    indexes.push_back(i);
  }
  // A failing change keeps what was written before it; those records are tested all the same.
  std::exception_ptr failure;
  if (change) {
    size_t written = 0;
    try {
      for (; written < rows.size(); ++written) ChangeRowInPlace(rows[written], [&] { change(indexes[written]); });
    } catch (...) {
      failure = std::current_exception();
      rows.resize(written);
    }
    if (DataSetField() && written > 0) StoreNestedRecords();
  }
  RetestRows(rows);
  if (failure) std::rethrow_exception(failure);
}

void TMemoryDataSet::RetestRows(const std::vector<TRowId>& rows) {
  const Integer count = static_cast<Integer>(FView.size());
  const Integer oldCursor = FCursor;
  const TRowId current = FCursor >= 0 && FCursor < count ? FView[static_cast<size_t>(FCursor)] : kNoRow;
  TMappedArray<char> given(FTable.RowCapacity(), 0);
  std::vector<TRowId> shown;
  bool viewChanges = false;
  for (TRowId row : rows) {
    if (given[row]) continue;
    given[row] = 1;
    const bool passes = RowPasses(row);
    const Integer position = PositionOf(row);
    if (passes) shown.push_back(row);
    if ((position >= 0) != passes) {
      viewChanges = true;
    } else if (passes && !FSortKeys.empty()) {
      const bool inOrder = (position == 0 || !RowLess(row, FView[static_cast<size_t>(position - 1)])) &&
                           (position == count - 1 || !RowLess(FView[static_cast<size_t>(position + 1)], row));
      if (!inOrder) viewChanges = true;
    }
  }
  if (viewChanges) {
    // The records kept, and each given one that passes found its place among them by
    // bisection: a few records cost a copy of the view, not a comparison per record.
    auto before = [&](TRowId a, TRowId b) {
      return FSortKeys.empty() ? ArrivedBefore(a, b) : RowLess(a, b);
    };
    std::sort(shown.begin(), shown.end(), before);
    TMappedArray<TRowId> kept;
    kept.reserve(FView.size());
    for (TRowId row : FView)
      if (!given[row]) kept.push_back(row);
    TRowList view;
    view.reserve(kept.size() + shown.size());
    auto from = kept.begin();
    for (TRowId row : shown) {
      const auto at = std::upper_bound(from, kept.end(), row, before);
      view.insert(view.end(), from, at);
      view.push_back(row);
      from = at;
    }
    view.insert(view.end(), from, kept.end());
    TRowList old;
    old.swap(FView);
    FView.swap(view);
    InvalidatePositions();
    // The current record, else the nearest one after it that still shows, else before it.
    Integer position = current == kNoRow ? -1 : PositionOf(current);
    for (Integer i = oldCursor + 1; position < 0 && i >= 0 && i < count; ++i) position = PositionOf(old[static_cast<size_t>(i)]);
    for (Integer i = oldCursor - 1; position < 0 && i >= 0 && i < count; --i) position = PositionOf(old[static_cast<size_t>(i)]);
    if (position >= 0)
      FCursor = position;
    else
      FCursor = std::min(FCursor, static_cast<Integer>(FView.size()));
  }
  Resync({});
}

namespace {
// Whether the column keeps the field's values as the write holds them, and the field would
// store each value unchanged: no range error, no text cut, no handler that could object.
bool WritesAsIs(const TField* field, TMemoryTable::TStorage storage, const TFieldWrite& write) {
  if (field->OnValidate || field->OnChange) return false;
  if (write.IsText()) {
    // Short plain ASCII texts: no field fits, cuts or converts them.
    if (storage != TMemoryTable::stText || (field->DataType() != ftString && field->DataType() != ftWideString))
      return false;
    const size_t size = static_cast<size_t>(std::max(field->Size(), 0));
    for (size_t i = 0; i < write.Count(); ++i) {
      const std::string_view text = write.Text(i);
      if (text.empty() || text.size() > size) return false;
      for (const char c : text)
        if (static_cast<unsigned char>(c) == 0 || static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
  }
  if (storage != TMemoryTable::stInt32 && storage != TMemoryTable::stInt64) return false;
  const TFieldTypeInfo& type = FieldTypeInfo(field->DataType());
  Int64 low = type.MinValue, high = type.MaxValue;
  if (const auto* integer = dynamic_cast<const TIntegerField*>(field);
      integer && (integer->MinValue() != 0 || integer->MaxValue() != 0)) {
    low = std::max<Int64>(low, integer->MinValue());
    high = std::min<Int64>(high, integer->MaxValue());
  }
  switch (type.Layout) {
    case flInt8: case flUInt8: case flInt16: case flUInt16: case flInt32: case flUInt32: case flInt64: break;
    default: return false;
  }
  for (size_t i = 0; i < write.Count(); ++i)
    if (write.Integer(i) < low || write.Integer(i) > high) return false;
  return true;
}
}  // namespace

bool TMemoryDataSet::WriteFieldValues(const TBookmarkArray& bookmarks, const std::vector<TFieldWrite>& writes) {
  CheckActive();
  CheckBrowseMode();
  std::vector<Integer> columns;
  for (const TFieldWrite& write : writes) {
    if (write.Count() == 0) {  // nothing to write, whatever the field
      columns.push_back(-1);
      continue;
    }
    TField* field = write.Field();
    if (!ChangesInPlace(field)) return false;
    const Integer column = ColumnOf(field);
    if (!WritesAsIs(field, FTable.Storage(column), write)) return false;
    columns.push_back(column);
  }
  if (DataSetField()) CheckParentState();
  UpdateCursorPos();
  // Unknown bookmarks are skipped, as RefilterRecords skips them.
  std::vector<TRowId> rowOf(bookmarks.size(), kNoRow);
  std::vector<TRowId> rows;
  rows.reserve(bookmarks.size());
  for (size_t i = 0; i < bookmarks.size(); ++i) {
    TRowId row;
    if (!LiveRowOf(bookmarks.Bytes(i), row)) continue;
    rowOf[i] = row;
    rows.push_back(row);
  }
  for (size_t w = 0; w < writes.size(); ++w) {
    const TFieldWrite& write = writes[w];
    for (size_t i = 0; i < write.Count(); ++i) {
      const TRowId row = rowOf[write.Record(i)];
      if (row == kNoRow) continue;
      if (write.IsText())
        FTable.SetText(row, columns[w], write.Text(i));
      else
        FTable.SetInteger(row, columns[w], write.Integer(i));
    }
  }
  if (DataSetField() && !rows.empty()) StoreNestedRecords();
  RetestRows(rows);
  return true;
}

}  // namespace vcl

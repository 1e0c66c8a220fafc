// TMemoryDataSet: storage, record buffers, navigation and editing.
#include "platform/db/MemoryDataSet.h"

#include <algorithm>
#include <limits>
#include <cstring>

#include "platform/db/BlobStreams.h"
#include "platform/db/FieldBuffers.h"
#include "platform/db/PlainValueFields.h"
#include "platform/db/StoredRecords.h"

namespace vcl {

// The master link's change and disable events are routed to MasterLinkChanged and
// MasterLinkDisabled, which is how master-detail changes reach this dataset.
TMemoryDataSet::TMemoryDataSet(TComponent* owner) : TDataSet(owner), FMasterLink(TMasterDataLink::Create(this)) {
  FMasterLink->OnMasterChange = TNotifyEvent(this, &TMemoryDataSet::MasterLinkChanged);
  FMasterLink->OnMasterDisable = TNotifyEvent(this, &TMemoryDataSet::MasterLinkDisabled);
}

TMemoryDataSet::~TMemoryDataSet() {
  // FFilterRecord is still set only when InternalClose did not run, since that path frees it
  // through FreeRecordBuffer, which clears the pointer.
  if (FFilterRecord) delete RecordOf(FFilterRecord);
  vcl::Free(FMasterLink);
}

// ---- Structure ---------------------------------------------------------------------------

void TMemoryDataSet::CreateDataSet() {
  // A fresh TMemoryTable replaces the old one, so every stored row goes; the arrival order and the
  // view are cleared with it, and invalidating positions bumps the generation, so no old record
  // buffer's Hint is trusted.
  CheckInactive();
  if (FieldDefs()->Count() == 0) InitFieldDefsFromFields();
  if (FieldDefs()->Count() == 0) DatabaseError(SNoFieldDefs, this);
  FTable = TMemoryTable();
  FNatural.clear();
  ForgetArrivalOrder();
  FView.clear();
  InvalidatePositions();
  Open();
}

void TMemoryDataSet::EmptyDataSet() {
  // Rows may only be removed from an active dataset in browse state. A closed dataset is emptied
  // without these checks.
  if (Active()) {
    CheckBrowseMode();
    CheckParentState();
  }
  FTable.Clear();
  FNatural.clear();
  ForgetArrivalOrder();
  FView.clear();
  InvalidatePositions();
  FCursor = -1;
  if (!Active()) return;
  // A nested dataset writes its now empty rows back into the parent's dataset field.
  if (DataSetField()) StoreNestedRecords();
  Resync({});
}

void TMemoryDataSet::SyncTableColumns() {
  // The defs are flattened so that ADT members and array elements get columns of their own.
  // FDefColumns maps only top-level definitions (those whose collection is FieldDefs itself) to
  // their column; a top-level def with no column keeps -1, and child columns are found by name in
  // MapChildColumns.
  const std::vector<records::TColumnLayout> layout = records::FlattenFieldDefs(FieldDefs());
  FTable.SetColumns(records::TableColumns(layout));
  FDefColumns.assign(static_cast<size_t>(FieldDefs()->Count()), -1);
  for (size_t column = 0; column < layout.size(); ++column) {
    const TFieldDef* def = layout[column].Def;
    if (def->Collection() == FieldDefs()) FDefColumns[static_cast<size_t>(def->Index())] = static_cast<Integer>(column);
  }
}

// Child fields of object fields are matched to columns by a case-insensitive comparison of their
// full name with the column name, for example "Address.City"; the first match wins. A child with
// no matching column gets no entry, so ColumnOf returns -1 for it.
void TMemoryDataSet::MapChildColumns() {
  FChildColumns.clear();
  for (Integer i = 0; i < FieldList()->Count(); ++i) {
    TField* field = FieldList()->Fields(i);
    if (!field->ParentField() || (field->FieldKind() != fkData && field->FieldKind() != fkInternalCalc)) continue;
    const String name = field->FullName();
    for (Integer column = 0; column < FTable.ColumnCount(); ++column)
      if (AnsiSameText(FTable.ColumnDef(column).Name, name)) {
        FChildColumns[field] = column;
        break;
      }
  }
}

Integer TMemoryDataSet::ColumnOf(const TField* field) const {
  // Fields of another dataset and kinds without a stored column (calculated, lookup, aggregate)
  // have no column.
  if (!field || field->DataSet() != this) return -1;
  if (field->FieldKind() != fkData && field->FieldKind() != fkInternalCalc) return -1;
  if (field->ParentField()) {
    const auto it = FChildColumns.find(field);
    return it == FChildColumns.end() ? -1 : it->second;
  }
  // Top-level fields go through their 1-based FieldNo. For example, FieldNo 3 reads
  // FDefColumns[2]; FieldNo 0 or a number past the defs gives -1.
  const Integer def = field->FieldNo() - 1;
  return def >= 0 && def < static_cast<Integer>(FDefColumns.size()) ? FDefColumns[static_cast<size_t>(def)] : -1;
}

size_t TMemoryDataSet::MemoryBytes() const {
  // Capacities rather than sizes are counted, so room reserved but not yet filled is included.
  return FTable.MemoryBytes() + (FNatural.capacity() + FView.capacity()) * sizeof(TRowId) +
         FViewPos.capacity() * sizeof(Integer);
}

// ---- Opening and closing -----------------------------------------------------------------

void TMemoryDataSet::InternalInitFieldDefs() { InitFieldDefsFromFields(); }

void TMemoryDataSet::InternalOpen() {
  // The order is needed: the defs must be settled before SyncTableColumns builds the columns, the
  // columns before the fields bind and MapChildColumns matches them, and the fields before
  // PrepareFilter looks up the names the filter reads.
  if (DataSetField()) TakeNestedDefs();
  if (FieldDefs()->Count() == 0) InitFieldDefsFromFields();
  if (FieldDefs()->Count() == 0) DatabaseError(SNoFieldDefs, this);
  FieldDefs()->SetUpdated(true);
  SyncTableColumns();
  try {
    if (DefaultFields() || FieldOptions()->AutoCreateMode() == acCombineAlways) CreateFields();
    BindFields(true);
    MapChildColumns();
    SetBookmarkSize(sizeof(TRowId));
    FSortKeys = OpeningSortKeys();
    ApplyFilter(PrepareFilter(Filter(), FilterOptions(), Filtered(), FilterLocaleDecimalSeparator()));
    // Allocated after the fields are bound, so its Calc slots match CalcFieldsSize.
    FFilterRecord = AllocRecordBuffer();
    FCursorOpen = true;
    if (DataSetField()) LoadNestedRecords();
    RebuildView();
    FCursor = -1;
  } catch (...) {
    FCursorOpen = false;
    if (FFilterRecord) FreeRecordBuffer(FFilterRecord);
    FFilter.reset();
    FFilterFields.clear();
    FChildColumns.clear();
    BindFields(false);
    DestroyFields();
    throw;
  }
}

std::vector<TMemoryDataSet::TSortKey> TMemoryDataSet::OpeningSortKeys() const {
  // No IndexFieldNames means no keys, which is the arrival order.
  return FIndexFieldNames.empty() ? std::vector<TSortKey>() : IndexFieldNamesKeys(FIndexFieldNames);
}

void TMemoryDataSet::InternalClose() {
  // Only the cursor, filter and field state go; FTable and FNatural are kept, so the records are
  // still there when the dataset opens again.
  if (FFilterRecord) FreeRecordBuffer(FFilterRecord);
  FFilter.reset();
  FFilterFields.clear();
  FChildColumns.clear();
  FRangeActive = false;
  BindFields(false);
  DestroyFields();
  FView.clear();
  InvalidatePositions();
  FCursor = -1;
  FCursorOpen = false;
}

// ---- Record buffers ----------------------------------------------------------------------

TRecordBuffer TMemoryDataSet::AllocRecordBuffer() {
  // A record buffer is really a TRecord object behind the opaque pointer. Calc holds one Variant
  // per calculated slot, indexed by the field's Offset.
  auto* record = new TRecord;
  record->Calc.resize(static_cast<size_t>(CalcFieldsSize()));
  return reinterpret_cast<TRecordBuffer>(record);
}

void TMemoryDataSet::FreeRecordBuffer(TRecordBuffer& buffer) {
  delete RecordOf(buffer);
  buffer = nullptr;
}

// The size of the TRecord object; field values live in the object's vectors, not inline.
Integer TMemoryDataSet::GetRecordSize() const { return sizeof(TRecord); }

TGetResult TMemoryDataSet::GetRecord(TRecordBuffer buffer, TGetMode getMode, bool doCheck) {
  // FCursor is clamped to [-1, count] and then stepped. For example, with count 3, FCursor 2 and
  // gmNext, position becomes 3 and grEOF is returned while FCursor stays 2.
  const Integer count = static_cast<Integer>(FView.size());
  Integer position = std::clamp(FCursor, -1, count);
  if (getMode == gmNext && position < count) ++position;
  if (getMode == gmPrior && position >= 0) --position;
  if (position < 0) return grBOF;
  if (position >= count) return grEOF;
  FCursor = position;
  TRecord* record = RecordOf(buffer);
  record->Row = FView[static_cast<size_t>(position)];
  // Hint and Generation let PositionOf(record) reuse this position until the view's positions
  // change.
  record->Hint = position;
  record->Generation = FGeneration;
  record->Flag = bfCurrent;
  // A freshly read record shows the stored values; no edit carries over.
  record->Edits.clear();
  if (CalcFieldsSize() > 0) {
    try {
      GetCalcFields(buffer);
    } catch (...) {
      // Calculation errors propagate only when doCheck asks for it; otherwise the read reports
      // grError.
      if (doCheck) throw;
      return grError;
    }
  }
  return grOK;
}

void TMemoryDataSet::InternalInitRecord(TRecordBuffer buffer) {
  TRecord* record = RecordOf(buffer);
  // A new record has no row yet. Edits gets one empty Variant per column: empty means unchanged,
  // whereas Null writes a null.
  record->Row = kNoRow;
  record->Hint = -1;
  record->Generation = 0;
  record->Edits.assign(static_cast<size_t>(FTable.ColumnCount()), Variant());
}

void TMemoryDataSet::ClearCalcFields(TRecordBuffer buffer) {
  TRecord* record = RecordOf(buffer);
  // Calculated values start as Null, so GetFieldData reports them as null until they are
  // calculated.
  record->Calc.assign(static_cast<size_t>(CalcFieldsSize()), Null());
}

void TMemoryDataSet::GetBookmarkData(TRecordBuffer buffer, Byte* data) const {
  // The bookmark is the raw row id. Row ids do not change when sorting or filtering does, so
  // bookmarks survive both.
  std::memcpy(data, &RecordOf(buffer)->Row, sizeof(TRowId));
}

void TMemoryDataSet::SetBookmarkData(TRecordBuffer buffer, const Byte* data) {
  TRecord* record = RecordOf(buffer);
  std::memcpy(&record->Row, data, sizeof(TRowId));
  // Generation 0 keeps the buffer's old Hint from being trusted for the row set here.
  record->Generation = 0;
}

TBookmarkFlag TMemoryDataSet::GetBookmarkFlag(TRecordBuffer buffer) const { return RecordOf(buffer)->Flag; }

void TMemoryDataSet::SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag value) { RecordOf(buffer)->Flag = value; }

// ---- Positions ---------------------------------------------------------------------------

void TMemoryDataSet::InvalidatePositions() {
  // The position map is rebuilt lazily by the next PositionOf. The generation bump makes every
  // record's Hint stale.
  FViewPosValid = false;
  ++FGeneration;
}

Integer TMemoryDataSet::PositionOf(TRowId row) const {
  if (!FViewPosValid) {
    // The map is sized to the table's row capacity, so a rebuild costs O(capacity). For example,
    // FView {7,2,5} gives FViewPos[7]=0, [2]=1 and [5]=2, and -1 for every row filtered out or
    // deleted.
    FViewPos.assign(FTable.RowCapacity(), -1);
    for (size_t i = 0; i < FView.size(); ++i) FViewPos[FView[i]] = static_cast<Integer>(i);
    FViewPosValid = true;
  }
  // Ids beyond the map, kNoRow among them, are not in the view.
  return row < FViewPos.size() ? FViewPos[row] : -1;
}

Integer TMemoryDataSet::PositionOf(const TRecord* record) const {
  // The Hint is used only if no position changed since the read and the view still holds this row
  // at that place; otherwise the map answers.
  if (record->Generation == FGeneration && record->Hint >= 0 && record->Hint < static_cast<Integer>(FView.size()) &&
      FView[static_cast<size_t>(record->Hint)] == record->Row)
    return record->Hint;
  return PositionOf(record->Row);
}

void TMemoryDataSet::RestorePosition(TRowId row) {
  const Integer position = row == kNoRow ? -1 : PositionOf(row);
  // When the row is no longer shown, the cursor keeps its index, clamped to the view's size. For
  // example, cursor 5 in a view that shrank to 3 becomes 3, after the last record.
  FCursor = position >= 0 ? position : std::min(FCursor, static_cast<Integer>(FView.size()));
}

void TMemoryDataSet::InternalGotoBookmark(const Byte* bookmark) {
  TRowId row;
  std::memcpy(&row, bookmark, sizeof(TRowId));
  const Integer position = PositionOf(row);
  // Rows that are deleted, or only filtered out, are both "not found".
  if (position < 0) DatabaseError(SBookmarkNotFound, this);
  FCursor = position;
}

bool TMemoryDataSet::LiveRowOf(std::span<const Byte> bookmark, TRowId& row) const {
  // The size check keeps memcpy within the bookmark; a bookmark of another size cannot name a row
  // here.
  if (bookmark.size() != sizeof(TRowId)) return false;
  std::memcpy(&row, bookmark.data(), sizeof(TRowId));
  return !FTable.IsDeleted(row);
}

// One look-up of the row's position answers both whether the bookmark is valid and where it is.
bool TMemoryDataSet::ReadBookmarkRecord(const TBookmark& bookmark, TRecordBuffer buffer) {
  TRowId row;
  const Integer position = LiveRowOf(bookmark, row) ? PositionOf(row) : -1;
  if (position < 0) return false;
  FCursor = position;
  return GetRecord(buffer, gmCurrent, true) == grOK;
}

void TMemoryDataSet::InternalSetToRecord(TRecordBuffer buffer) {
  // If the record's row left the view, the cursor goes to its old Hint, clamped, which is the
  // record that moved into its place.
  const TRecord* record = RecordOf(buffer);
  const Integer position = PositionOf(record);
  if (position >= 0)
    FCursor = position;
  else if (record->Hint >= 0)
    FCursor = std::min(record->Hint, static_cast<Integer>(FView.size()));
}

// -1 and size are the before-first and after-last places that GetRecord steps from.
void TMemoryDataSet::InternalFirst() { FCursor = -1; }

void TMemoryDataSet::InternalLast() { FCursor = static_cast<Integer>(FView.size()); }

Integer TMemoryDataSet::GetRecordCount() const {
  CheckActive();
  // Counts the view (the filtered, in-range records), not the table.
  return static_cast<Integer>(FView.size());
}

Integer TMemoryDataSet::GetRecNo() const {
  CheckActive();
  // While calculating, the record being calculated is asked rather than the active one.
  TRecordBuffer buffer = State() == dsCalcFields ? CalcBuffer() : ActiveBuffer();
  if (!buffer) return -1;
  const TRecord* record = RecordOf(buffer);
  // A record being inserted or appended has no place in the view yet.
  if (record->Flag != bfCurrent) return -1;
  const Integer position = PositionOf(record);
  return position < 0 ? -1 : position + 1;
}

void TMemoryDataSet::SetRecNoValue(Integer value) {
  CheckBrowseMode();
  const Integer count = static_cast<Integer>(FView.size());
  if (count == 0) return;
  // For example, with 10 records, 0 goes to 1 and 50 goes to 10. An empty view does nothing, and
  // the current record causes no scroll events.
  value = std::clamp(value, 1, count);
  if (value == RecNo()) return;
  DoBeforeScroll();
  FCursor = value - 1;
  Resync({rmCenter});
  DoAfterScroll();
}

bool TMemoryDataSet::BookmarkValid(const TBookmark& bookmark) {
  TRowId row;
  // Only a live row that is also in the current view counts, so a bookmark of a filtered-out row
  // is not valid.
  return Active() && LiveRowOf(bookmark, row) && PositionOf(row) >= 0;
}

Integer TMemoryDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) {
  // Empty bookmarks sort before any others, and two empty ones are equal.
  if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
  // One record: no position needed (the first one asked builds a map of every row's position).
  if (a == b) return 0;
  // Records of the current view in scan order; others after them, by row id.
  auto key = [&](const TBookmark& bookmark) -> std::pair<Int64, Int64> {
    // A bookmark of the wrong size gets (MaxInt, -1), which places it after the view but before
    // every row outside it.
    if (bookmark.size() != sizeof(TRowId)) return {MaxInt, -1};
    TRowId row;
    std::memcpy(&row, bookmark.data(), sizeof(TRowId));
    const Integer position = Active() ? PositionOf(row) : -1;
    // For example, a visible row at position 4 keys as (4, 0), and a filtered-out row 9 as
    // (MaxInt, 9), so the first compares as -1.
    return position >= 0 ? std::pair<Int64, Int64>{position, 0} : std::pair<Int64, Int64>{MaxInt, row};
  };
  const auto keyA = key(a), keyB = key(b);
  return keyA < keyB ? -1 : (keyB < keyA ? 1 : 0);
}

// ---- Field data --------------------------------------------------------------------------

bool TMemoryDataSet::GetFieldData(TField* field, void* buffer) {
  TRecordBuffer recordBuffer = StateRecordBuffer();
  if (!recordBuffer) return false;
  const TRecord* record = RecordOf(recordBuffer);
  // A non-negative Offset marks a calculated field with its slot in Calc; Null and Empty both read
  // as no value.
  const Integer slot = field->Offset();
  if (slot >= 0) {
    if (slot >= static_cast<Integer>(record->Calc.size())) return false;
    const Variant& value = record->Calc[static_cast<size_t>(slot)];
    if (value.IsNull() || value.IsEmpty()) return false;
    if (buffer) VariantToFieldBuffer(field, value, buffer);
    return true;
  }
  const Integer column = ColumnOf(field);
  if (column < 0) return false;
  // An edit in progress wins over the table; an edit to Null reads as null.
  if (const Variant* value = PendingEdit(record, column)) {
    if (value->IsNull()) return false;
    if (buffer) VariantToFieldBuffer(field, *value, buffer);
    return true;
  }
  // A record being inserted has no row, so its unedited fields are null.
  if (record->Flag != bfCurrent || record->Row == kNoRow) return false;
  return FTable.Read(record->Row, column, field->DataType(), buffer, field->DataSize());
}

const Variant* TMemoryDataSet::PendingEdit(const TRecord* record, Integer column) const {
  // In dsOldValue the edits are skipped, which makes OldValue read the stored value.
  if (State() == dsOldValue || static_cast<size_t>(column) >= record->Edits.size()) return nullptr;
  const Variant& value = record->Edits[static_cast<size_t>(column)];
  return value.IsEmpty() ? nullptr : &value;
}

bool TMemoryDataSet::UnreadableValue(const TField* field, String& storedText) const {
  const Integer column = ColumnOf(field);
  // The column's count of unreadable cells lets most calls return before looking up the record.
  if (column < 0 || FTable.UnreadableCount(column) == 0) return false;
  TRecordBuffer recordBuffer = StateRecordBuffer();
  if (!recordBuffer) return false;
  const TRecord* record = RecordOf(recordBuffer);
  if (PendingEdit(record, column)) return false;
  if (record->Flag != bfCurrent || record->Row == kNoRow) return false;
  const String* stored = FTable.UnreadableText(record->Row, column);
  if (!stored) return false;
  storedText = *stored;
  return true;
}

String TMemoryDataSet::BlobPrefix(TField* field, size_t maxBytes) {
  const Integer column = ColumnOf(field);
  TRecordBuffer recordBuffer = StateRecordBuffer();
  // Only text storage is read straight from the table; other columns, and fields being edited,
  // take the base class's way.
  if (column < 0 || !recordBuffer || FTable.Storage(column) != TMemoryTable::stText)
    return TDataSet::BlobPrefix(field, maxBytes);
  const TRecord* record = RecordOf(recordBuffer);
  if (PendingEdit(record, column)) return TDataSet::BlobPrefix(field, maxBytes);
  // A null cell, or a record without a row, gives an empty prefix.
  if (record->Flag != bfCurrent || record->Row == kNoRow || FTable.IsNull(record->Row, column)) return String();
  return PrefixOf(FTable.Text(record->Row, column), maxBytes);
}

Integer TMemoryDataSet::UnreadableValueCount(const TField* field) const {
  const Integer column = ColumnOf(field);
  // Per column, counted over the whole table rather than the view.
  return column < 0 ? 0 : static_cast<Integer>(FTable.UnreadableCount(column));
}

void TMemoryDataSet::SetFieldData(TField* field, const void* buffer) {
  const TDataSetState state = State();
  if (!dsWriteModes.Contains(state)) DatabaseError(SNotEditing, this);
  TRecordBuffer recordBuffer = StateRecordBuffer();
  if (!recordBuffer) DatabaseError(SNotEditing, this);
  TRecord* record = RecordOf(recordBuffer);
  const Integer slot = field->Offset();
  const bool calculated = slot >= 0;
  if (calculated) {
    // Calculated values may be set only while calculating, filtering or setting a key.
    if (state != dsCalcFields && state != dsFilter && state != dsSetKey)
      DatabaseErrorFmt(SFieldReadOnly, {field->DisplayName()});
  } else {
    // Stored values change only in the editing states; calculation writes only calculated ones.
    if (state == dsCalcFields) return;
    // ReadOnly blocks writes to stored fields, except in the key, filter and internal-calculation
    // states.
    if (field->ReadOnly() && state != dsSetKey && state != dsFilter && state != dsInternalCalc)
      DatabaseErrorFmt(SFieldReadOnly, {field->DisplayName()});
  }
  // Validation runs before anything is stored, so a rejected value leaves the record unchanged. A
  // null buffer stores Null.
  field->Validate(buffer);
  const Variant value = buffer ? FieldBufferToVariant(field, buffer) : Null();
  if (calculated) {
    if (static_cast<size_t>(slot) >= record->Calc.size()) record->Calc.resize(static_cast<size_t>(slot) + 1);
    record->Calc[static_cast<size_t>(slot)] = value;
  } else {
    const Integer column = ColumnOf(field);
    if (column < 0) DatabaseErrorFmt(SFieldNotFound, {field->DisplayName()}, this);
    // Edits is grown on demand, since it is empty after a read or a cancel.
    if (record->Edits.size() < static_cast<size_t>(FTable.ColumnCount()))
      record->Edits.resize(static_cast<size_t>(FTable.ColumnCount()));
    record->Edits[static_cast<size_t>(column)] = value;
    // Called before DataEvent, so a descendant's note of the write holds even when a change
    // listener raises.
    StoredValueWritten(field);
  }
  // A field-change event goes out only for user-visible editing, not for calculation, filtering,
  // new-value or internal-calculation writes.
  if (state != dsCalcFields && state != dsFilter && state != dsNewValue && state != dsInternalCalc)
    DataEvent(deFieldChange, reinterpret_cast<NativeInt>(field));
}

// A blob's content is kept as the text variant SetFieldData would make of it, so the looked-up
// variant is shared by every record rather than copied into each; an empty text is Null as there.
bool TMemoryDataSet::StoreCalculatedValue(TField* field, const Variant& value) {
  const TDataSetState state = State();
  if (state != dsCalcFields && state != dsFilter) return false;
  const Integer slot = field->Offset();
  // Only calculated blob fields whose value setters are the dataset's own qualify; false tells the
  // caller to set the value the usual way.
  if (slot < 0 || !field->IsBlob() || !FieldValueSettersAreOwn(field)) return false;
  const String* text = VarStrData(value);
  const bool empty = value.IsNull() || value.IsEmpty() || (text && text->empty());
  // A non-empty value that is not text cannot be kept as is.
  if (!empty && !text) return false;
  TRecordBuffer recordBuffer = StateRecordBuffer();
  if (!recordBuffer) return false;
  TRecord* record = RecordOf(recordBuffer);
  if (static_cast<size_t>(slot) >= record->Calc.size()) record->Calc.resize(static_cast<size_t>(slot) + 1);
  record->Calc[static_cast<size_t>(slot)] = empty ? Null() : value;
  return true;
}

TStream* TMemoryDataSet::CreateBlobStream(TField* field, TBlobStreamMode mode) {
  CheckActive();
  // Raises for a missing field, a field that is not a blob, or one of another dataset.
  if (!field || !field->IsBlob() || field->DataSet() != this)
    DatabaseErrorFmt(SBlobNotSupported, {field ? field->DisplayName() : String()}, this);
  return TFieldBlobStream::Create(field, mode);
}

// ---- Editing -----------------------------------------------------------------------------

void TMemoryDataSet::InternalEdit() {
  TRecord* record = RecordOf(ActiveBuffer());
  // Every column starts the edit untouched: one empty Variant each.
  record->Edits.assign(static_cast<size_t>(FTable.ColumnCount()), Variant());
}

void TMemoryDataSet::InternalInsert() {}

void TMemoryDataSet::InternalCancel() {
  // Dropping the edits makes the buffer show the stored values again.
  if (TRecordBuffer buffer = ActiveBuffer()) RecordOf(buffer)->Edits.clear();
}

void TMemoryDataSet::WriteRow(TRowId row, const TRecord* record, bool assignAutoInc) {
  std::vector<std::pair<Integer, Variant>> previous;
  try {
    for (Integer column = 0; column < FTable.ColumnCount(); ++column) {
      const Variant empty;
      const Variant& value =
          static_cast<size_t>(column) < record->Edits.size() ? record->Edits[static_cast<size_t>(column)] : empty;
      // While inserting, an AutoInc column left empty or set to Null takes the table's next value.
      if (assignAutoInc && FTable.ColumnDef(column).DataType == ftAutoInc && (value.IsEmpty() || value.IsNull())) {
        FTable.SetInteger(row, column, FTable.NextAutoInc(column));
        continue;
      }
      // Columns with an empty Variant were never touched and keep their stored value.
      if (value.IsEmpty()) continue;
      // Old values are kept only when editing an existing row; a new row is deleted by
      // InsertRecordRow instead. For example, if A and then B are edited and writing B raises, A
      // gets its saved value back before the exception goes on.
      if (!assignAutoInc) previous.emplace_back(column, FTable.GetValue(row, column));
      FTable.SetValue(row, column, value);
    }
  } catch (...) {
    for (const auto& [column, value] : previous) FTable.SetValue(row, column, value);
    throw;
  }
}

void TMemoryDataSet::InternalPost() {
  TDataSet::InternalPost();
  TRecordBuffer buffer = ActiveBuffer();
  if (!buffer) DatabaseError(SNotEditing, this);
  // Internal-calculated fields are recalculated first, so their stored columns get current values.
  RefreshInternalCalcFields(buffer);
  TRecord* record = RecordOf(buffer);
  if (State() == dsInsert) {
    InsertRecordRow(record);
  } else {
    WriteRow(record->Row, record, false);
    // The edit may have changed a sort key or the filter's outcome, so the row is checked and
    // moved or hidden.
    RepositionEditedRow(record->Row);
  }
  record->Edits.clear();
  // A nested dataset mirrors each post into the parent's dataset field.
  if (DataSetField()) StoreNestedRecords();
}

void TMemoryDataSet::InternalAddRecord(TRecordBuffer buffer, bool append) {
  TRecord* record = RecordOf(buffer);
  // bfEOF matches neither bfBOF nor bfInserted, so PlaceInsertedRow puts the row last in arrival
  // order and, without sort keys, last in the view.
  if (append) record->Flag = bfEOF;
  InsertRecordRow(record);
  if (DataSetField()) StoreNestedRecords();
}

void TMemoryDataSet::InsertRecordRow(const TRecord* record) {
  const TRowId row = FTable.AddRow();
  try {
    WriteRow(row, record, true);
  } catch (...) {
    // The new row is removed again, so a failed write leaves no half-filled row.
    FTable.DeleteRow(row);
    throw;
  }
  PlaceInsertedRow(row, record);
}

void TMemoryDataSet::PlaceInsertedRow(TRowId row, const TRecord* record) {
  // Arrival order: before the record it was inserted in front of; appended at the end.
  size_t natural = FNatural.size();
  // bfBOF comes from inserting at the start, so the row goes first.
  if (record->Flag == bfBOF) {
    natural = 0;
  } else if (record->Flag == bfInserted && record->Row != kNoRow) {
    // Placed just before the record that was current when inserting; if that row is no longer
    // known, it goes at the end.
    const Integer before = NaturalPosition(record->Row);
    if (before >= 0) natural = static_cast<size_t>(before);
  }
  FNatural.insert(FNatural.begin() + static_cast<std::ptrdiff_t>(natural), row);
  // Appended after every other row: the map gains the row's place alone, and the order stays
  // that of the ids while the row's id is above the one before it.
  const bool appended = natural + 1 == FNatural.size();
  if (appended && FArrivalOrder == TArrivalOrder::Mapped) {
    FNaturalPos.resize(FTable.RowCapacity(), -1);
    FNaturalPos[row] = static_cast<Integer>(natural);
  } else if (!appended || (natural > 0 && FNatural[natural - 1] > row)) {
    ForgetArrivalOrder();
  }

  const Integer count = static_cast<Integer>(FView.size());
  Integer position = count;
  // Sort keys decide the place; the flags matter only without them.
  if (!FSortKeys.empty()) {
    position = SortedPosition(row);
  } else if (record->Flag == bfBOF) {
    position = 0;
  } else if (record->Flag == bfInserted && record->Row != kNoRow) {
    const Integer before = PositionOf(record->Row);
    // Without sort keys, the row takes the place of the record it was inserted before, or the
    // cursor's place clamped to the view.
    position = before >= 0 ? before : std::clamp(FCursor, 0, count);
  }
  // A row that fails the filter or range is stored but not shown; the cursor still moves to where
  // it would have gone.
  if (!RowPasses(row)) {
    FCursor = position;
    return;
  }
  FView.insert(FView.begin() + position, row);
  FCursor = position;
  // Without a valid map there is nothing to extend; the next PositionOf rebuilds it anyway.
  if (position == count && FViewPosValid) {
    // Appended at the end: no other position moved.
    FViewPos.resize(FTable.RowCapacity(), -1);
    FViewPos[row] = position;
  } else {
    InvalidatePositions();
  }
}

void TMemoryDataSet::RepositionEditedRow(TRowId row) {
  const Integer position = PositionOf(row);
  const bool visible = RowPasses(row);
  const Integer last = static_cast<Integer>(FView.size()) - 1;
  if (position >= 0 && visible) {
    // Under sort keys the row stays put while it is not less than its left neighbour and its right
    // neighbour is not less than it.
    const bool inOrder = FSortKeys.empty() ||
                         ((position == 0 || !RowLess(row, FView[static_cast<size_t>(position - 1)])) &&
                          (position == last || !RowLess(FView[static_cast<size_t>(position + 1)], row)));
    if (inOrder) {
      FCursor = position;
      return;
    }
  }
  // The row is removed first, so SortedPosition is found among the other rows. For example, keys
  // [1,4,7] with 4 changed to 9 leave [1,7], and 9 goes to position 2.
  if (position >= 0) FView.erase(FView.begin() + position);
  if (visible) {
    // Without sort keys the row keeps its index. A row that was hidden and now passes has position
    // -1, which clamps to 0, so it appears first.
    const Integer target = FSortKeys.empty() ? std::clamp(position, 0, static_cast<Integer>(FView.size()))
                                             : SortedPosition(row);
    FView.insert(FView.begin() + target, row);
    FCursor = target;
  } else if (position >= 0) {
    // A row that became hidden leaves the cursor on its old index, which now holds the next
    // record.
    FCursor = position;
  }
  InvalidatePositions();
}

void TMemoryDataSet::InternalDelete() {
  TRecord* record = RecordOf(ActiveBuffer());
  const TRowId row = record->Row;
  const Integer position = PositionOf(record);
  if (position >= 0) FView.erase(FView.begin() + position);
  // A linear search of the arrival order, and the arrival-order mode is then found afresh.
  auto it = std::find(FNatural.begin(), FNatural.end(), row);
  if (it != FNatural.end()) FNatural.erase(it);
  ForgetArrivalOrder();
  FTable.DeleteRow(row);
  // The cursor keeps the index, so the next record becomes current.
  if (position >= 0) FCursor = position;
  InvalidatePositions();
  if (DataSetField()) StoreNestedRecords();
}

void TMemoryDataSet::InternalRefresh() {
  const Integer count = static_cast<Integer>(FView.size());
  // The current row is noted before the rebuild, which may filter, sort or drop it.
  const TRowId current = FCursor >= 0 && FCursor < count ? FView[static_cast<size_t>(FCursor)] : kNoRow;
  RebuildView();
  RestorePosition(current);
}

// ---- Bulk loading ------------------------------------------------------------------------

void TMemoryDataSet::BeginBulkLoad() {
  if (Active()) CheckBrowseMode();
  // A counter, so bulk loads may nest; only the outermost EndBulkLoad rebuilds.
  ++FBulkLoad;
}

TMemoryDataSet::TRowId TMemoryDataSet::AppendRow() {
  const TRowId row = FTable.AddRow();
  FNatural.push_back(row);
  // The arrival-order mode is left to be found again when next needed, rather than updated per
  // row.
  ForgetArrivalOrder();
  return row;
}

void TMemoryDataSet::ReserveRows(size_t rows) {
  // Clamped to the largest TRowId, so that the sum cannot wrap when it is cast.
  const size_t total = std::min<size_t>(FTable.RowCapacity() + rows, std::numeric_limits<TRowId>::max());
  FTable.ReserveRows(static_cast<TRowId>(total));
  FNatural.reserve(FNatural.size() + rows);
}

void TMemoryDataSet::EndBulkLoad() {
  // Only the outermost call goes on; an unmatched call with the counter at 0 does nothing.
  if (FBulkLoad == 0 || --FBulkLoad > 0) return;
  // Frees any capacity that ReserveRows estimated too high.
  FTable.ShrinkToFit();
  FNatural.shrink_to_fit();
  if (!Active()) return;
  // Brings FCursor to the active record before its row is noted, as scrolling could have moved it.
  UpdateCursorPos();
  const Integer count = static_cast<Integer>(FView.size());
  const TRowId current = FCursor >= 0 && FCursor < count ? FView[static_cast<size_t>(FCursor)] : kNoRow;
  RebuildView();
  RestorePosition(current);
  Resync({});
}

}  // namespace vcl

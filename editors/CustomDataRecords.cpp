// TVnDBCustomData: opening and closing, record buffers, reading rows, positions and bookmarks.
#include <algorithm>
#include <cstring>
#include <new>

#include "editors/VnDBCustData.h"

namespace VnDBCustData {

namespace {
// A bookmark is exactly one record number, copied byte for byte by the bookmark methods below.
// BookmarkValid rejects a bookmark of any other size, and CompareBookmarks hands it to the base
// class.
constexpr Integer BookmarkBytes = sizeof(Integer);
// The record number and the bookmark flag, padded.
constexpr Integer RecordHeaderBytes = 8;
}  // namespace

TVnDBCustomData::TVnDBCustomData(TComponent* owner) : TDataSet(owner) { SetObjectView(true); }

TVnDBCustomData::~TVnDBCustomData() = default;

// ---- Rows and field definitions ----------------------------------------------------------

Integer TVnDBCustomData::CountRecords() {
  // The count starts at zero, so a dataset whose count handler leaves it untouched opens with no
  // rows.
  Integer count = 0;
  DoOnCountRecords(count);
  return count;
}

void TVnDBCustomData::SetRecordCount(Integer value) {
  CheckInactive();
  // Only a closed dataset takes a new count, and a negative value becomes zero, so -5 gives 0.
  FRecordCount = std::max(value, 0);
}

void TVnDBCustomData::DefChanged(TObject* sender) {
  inherited::DefChanged(sender);
  FStoreDefs = true;
}

void TVnDBCustomData::InternalInitFieldDefs() { InitFieldDefsFromFields(); }

// ---- Opening and closing -----------------------------------------------------------------

void TVnDBCustomData::InternalOpen() {
  FCursorOpen = true;
  // The cursor starts before the first row, so the first gmNext read in InternalGetRecord lands on
  // row 0.
  SetRecordNumber(-1);
  SetBookmarkSize(BookmarkBytes);
  // Marking the definitions as not updated makes the following Update build them again from the
  // fields.
  FieldDefs()->SetUpdated(false);
  FieldDefs()->Update();
  if (DefaultFields() || FieldOptions()->AutoCreateMode() == acCombineAlways) CreateFields();
  FieldListChanged();
  BindFields(true);
  // Slots stay with their fields while open, also when fields are moved around.
  FSlotFields.clear();
  for (Integer i = 0; i < FieldList()->Count(); ++i) FSlotFields.push_back(FieldList()->Fields(i));
  // The record size is the 8-byte header plus one Variant per slot; with three fields that is 8 +
  // 3 * sizeof(Variant).
  FRecordSize = RecordHeaderBytes + static_cast<Integer>(sizeof(Variant) * FSlotFields.size());
  // The row count is read only after the slots exist, and a negative count from the handler is
  // taken as zero.
  FRecordCount = std::max(CountRecords(), 0);
}

void TVnDBCustomData::InternalClose() {
  FRecordCount = 0;
  FModifiedFields.clear();
  // The slot list is emptied before the fields are destroyed, so it never holds pointers to
  // destroyed fields.
  FSlotFields.clear();
  BindFields(false);
  DestroyFields();
  FCursorOpen = false;
}

// ---- Record buffers ----------------------------------------------------------------------

TRecordBuffer TVnDBCustomData::AllocRecordBuffer() {
  // The buffer is really a TRecordData object cast to TRecordBuffer. Its Values get one empty
  // Variant per slot present at allocation time.
  auto* record = new TRecordData;
  record->Values.resize(FSlotFields.size());
  return reinterpret_cast<TRecordBuffer>(record);
}

void TVnDBCustomData::FreeRecordBuffer(TRecordBuffer& buffer) {
  // The cast is undone through RecordOf before deleting, and the caller's buffer is set to null.
  delete RecordOf(buffer);
  buffer = nullptr;
}

Integer TVnDBCustomData::SlotIndex(const TField* field) const {
  auto it = std::find(FSlotFields.begin(), FSlotFields.end(), field);
  // The search is linear. A field that is not in the slot list gives -1, for example any field
  // once the dataset is closed.
  return it == FSlotFields.end() ? -1 : static_cast<Integer>(it - FSlotFields.begin());
}

Variant* TVnDBCustomData::SlotOf(TRecordData* record, Integer slot) {
  // A null record or an out-of-range slot gives null. This includes the -1 that SlotIndex returns
  // for an unknown field.
  if (!record || slot < 0 || slot >= static_cast<Integer>(record->Values.size())) return nullptr;
  return &record->Values[static_cast<size_t>(slot)];
}

TRecordBuffer TVnDBCustomData::GetRecordBuffer() const {
  switch (State()) {
    case dsBrowse: case dsBlockRead: case dsEdit: case dsInsert: case dsNewValue:
      return ActiveBuffer();  // nil when the dataset is empty
    case dsCalcFields: case dsInternalCalc:
      return CalcBuffer();
    case dsFilter:
      return FilterBuffer();
    // Each state with no matching buffer gets null here.
    default:
      return nullptr;
  }
}

// ---- Reading rows ------------------------------------------------------------------------

bool TVnDBCustomData::FilteringActive() const { return Filtered() && OnFilterRecord(); }

TGetResult TVnDBCustomData::GetRecord(TRecordBuffer buffer, TGetMode getMode, bool doCheck) {
  // With neither a Locate search nor a user filter running, a row is read directly, without the
  // dsFilter state.
  if (!FLocateFilter && !FilteringActive()) return InternalGetRecord(buffer, getMode, doCheck);
  // The filter buffer and the state are swapped in for the filter handlers and restored by the
  // Finally guard on every exit, including an exception.
  const TRecordBuffer savedFilterBuffer = FilterBuffer();
  SetFilterBuffer(buffer);
  const TDataSetState savedState = SetTempState(dsFilter);
  auto restore = Finally([&] {
    RestoreState(savedState);
    SetFilterBuffer(savedFilterBuffer);
  });
  TGetResult result = grError;
  try {
    bool accept = true;
    // With gmNext or gmPrior, a rejected row is skipped and the next read keeps going in the same
    // direction. With gmCurrent, a rejected row turns the result into grError, which ends the
    // loop.
    do {
      result = InternalGetRecord(buffer, getMode, doCheck);
      if (result != grOK) break;
      accept = true;
      // The Locate condition is tested first; the user's OnFilterRecord runs only on a row that
      // condition accepted.
      if (FLocateFilter) LocateFilter(accept);
      if (accept && FilteringActive()) OnFilterRecord()(this, accept);
      if (!accept && getMode == gmCurrent) result = grError;
    } while (!accept && result == grOK);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    InternalHandleException();
    result = grError;
  }
  return result;
}

TGetResult TVnDBCustomData::InternalGetRecord(TRecordBuffer buffer, TGetMode getMode, bool doCheck) {
  try {
    // A cursor set far outside the rows steps from the nearest end.
    Int64 cursor = std::clamp<Int64>(GetRecordNumber(), -1, FRecordCount);
    if (getMode == gmNext) ++cursor;
    if (getMode == gmPrior) --cursor;
    if (cursor < 0) return grBOF;
    if (cursor >= FRecordCount) return grEOF;
    SetRecordNumber(static_cast<Integer>(cursor));
    TRecordData* record = RecordOf(buffer);
    record->RecordNumber = static_cast<Integer>(cursor);
    record->BookmarkFlag = bfCurrent;
    // Each read clears every slot back to an empty Variant before GetCalcFields fills in the
    // calculated values.
    for (Variant& value : record->Values) value = Variant();
    GetCalcFields(buffer);
    return grOK;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    // Only a checked read passes the error on; an unchecked read reports grError.
    if (doCheck) throw;
    return grError;
  }
}

void TVnDBCustomData::InternalSetToRecord(TRecordBuffer buffer) {
  SetRecordNumber(RecordOf(buffer)->RecordNumber);
}

// ---- Positions ---------------------------------------------------------------------------

Integer TVnDBCustomData::GetIndex(TRecordBuffer buffer) const {
  if (!buffer) return -1;
  const TRecordData* record = RecordOf(buffer);
  switch (record->BookmarkFlag) {
    // A BOF buffer counts as position 0 and an EOF buffer as the row count; any other buffer uses
    // its stored record number.
    case bfBOF: return 0;
    case bfEOF: return FRecordCount;
    default: return record->RecordNumber;
  }
}

Integer TVnDBCustomData::GetRecordIndex() const {
  return GetIndex(State() == dsCalcFields ? CalcBuffer() : ActiveBuffer());
}

Integer TVnDBCustomData::GetRecNo() const {
  CheckActive();
  const TRecordBuffer buffer = State() == dsCalcFields ? CalcBuffer() : ActiveBuffer();
  // The value is -1 for an empty dataset, a missing buffer, or a buffer flagged BOF or EOF.
  // Otherwise it is 1-based, so row 0 gives 1.
  if (FRecordCount == 0 || !buffer || RecordOf(buffer)->BookmarkFlag != bfCurrent) return -1;
  return RecordOf(buffer)->RecordNumber + 1;
}

void TVnDBCustomData::SetRecNoValue(Integer value) {
  // Asking for the current number changes nothing and fires no scroll events.
  if (value == GetRecNo()) return;
  // A pending edit belongs to the record being left: post it (or cancel an unmodified one).
  CheckBrowseMode();
  DoBeforeScroll();
  // The subtraction is done in Int64, so the lowest Integer cannot overflow. Any value of 0 or
  // less becomes -1, and a value past the end is clamped later by InternalGetRecord.
  SetRecordNumber(static_cast<Integer>(std::max<Int64>(Int64{value} - 1, -1)));
  Resync({rmCenter});
  DoAfterScroll();
}

// ---- Bookmarks ---------------------------------------------------------------------------

void TVnDBCustomData::InternalGotoBookmark(const Byte* bookmark) {
  Integer number;
  // memcpy reads the number without requiring the bookmark bytes to be aligned.
  std::memcpy(&number, bookmark, BookmarkBytes);
  SetRecordNumber(number);
}

void TVnDBCustomData::GetBookmarkData(TRecordBuffer buffer, Byte* data) const {
  std::memcpy(data, &RecordOf(buffer)->RecordNumber, BookmarkBytes);
}

void TVnDBCustomData::SetBookmarkData(TRecordBuffer buffer, const Byte* data) {
  std::memcpy(&RecordOf(buffer)->RecordNumber, data, BookmarkBytes);
}

TBookmarkFlag TVnDBCustomData::GetBookmarkFlag(TRecordBuffer buffer) const {
  return static_cast<TBookmarkFlag>(RecordOf(buffer)->BookmarkFlag);
}

void TVnDBCustomData::SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag value) {
  RecordOf(buffer)->BookmarkFlag = static_cast<Byte>(value);
}

bool TVnDBCustomData::BookmarkValid(const TBookmark& bookmark) {
  // A bookmark is valid only while the dataset is open, has the expected size, and names a row
  // from 0 to the row count minus one.
  if (!Active() || bookmark.size() != static_cast<size_t>(BookmarkBytes)) return false;
  Integer number;
  std::memcpy(&number, bookmark.data(), BookmarkBytes);
  return number >= 0 && number < FRecordCount;
}

// Rows never change places, so row indexes are scan positions.
Integer TVnDBCustomData::CompareBookmarks(const TBookmark& a, const TBookmark& b) {
  if (a.size() != static_cast<size_t>(BookmarkBytes) || b.size() != static_cast<size_t>(BookmarkBytes))
    return inherited::CompareBookmarks(a, b);
  Integer first, second;
  std::memcpy(&first, a.data(), BookmarkBytes);
  std::memcpy(&second, b.data(), BookmarkBytes);
  // The result is -1, 0 or 1, following the order of the two record numbers.
  return first < second ? -1 : (first > second ? 1 : 0);
}

}  // namespace VnDBCustData

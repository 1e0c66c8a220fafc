// TDataSet: the buffer window, navigation, bookmarks and resynchronisation.
#include <algorithm>
#include <cstring>

#include "platform/db/DataSet.h"

namespace vcl {

// ---- The buffer window -------------------------------------------------------------------

void TDataSet::ClearBuffers() {
  // Empties the window: no buffered records, no current record (-1), and both BOF and EOF set,
  // which is how an empty data set reads.
  FRecordCount = 0;
  FActiveRecord = 0;
  FCurrentRecord = -1;
  FBOF = true;
  FEOF = true;
}

// Makes a window of one record at index 0 that is both active and current, with neither end flag
// set; used when the first record is read into an empty window.
void TDataSet::ActivateBuffers() {
  FRecordCount = 1;
  FActiveRecord = 0;
  FCurrentRecord = 0;
  FBOF = false;
  FEOF = false;
}

// Rotates buffer pointers so the buffer at curIndex lands at newIndex and those between shift one
// place toward the gap; no record data is copied. Example over [A B C D]: (0, 3) gives [B C D A]
// and (3, 0) gives [D A B C]. newIndex may be the spare slot at FRecordCount, so the array must
// hold one entry past the window.
void TDataSet::MoveBuffer(Integer curIndex, Integer newIndex) {
  if (curIndex == newIndex) return;
  auto first = FBuffers.begin();
  if (curIndex < newIndex)
    std::rotate(first + curIndex, first + curIndex + 1, first + newIndex + 1);
  else
    std::rotate(first + newIndex, first + curIndex, first + curIndex + 1);
}

// Moves the underlying cursor to the record held in buffer index, chosen by its bookmark flag: a
// current or inserted record is gone to directly, while BOF and EOF markers go to the first or
// last record. The call is skipped when that buffer is already current.
void TDataSet::SetCurrentRecord(Integer index) {
  if (FCurrentRecord == index) return;
  TRecordBuffer buffer = FBuffers[static_cast<size_t>(index)];
  switch (GetBookmarkFlag(buffer)) {
    case bfCurrent:
    case bfInserted:
      InternalSetToRecord(buffer);
      break;
    case bfBOF:
      InternalFirst();
      break;
    case bfEOF:
      InternalLast();
      break;
  }
  FCurrentRecord = index;
}

// An empty window has nothing to align the cursor with.
void TDataSet::UpdateCursorPos() {
  NormalizeActiveRecord();
  if (FRecordCount > 0) SetCurrentRecord(FActiveRecord);
}

// Reads into the spare buffer just past the filled ones. On any result but grOK, and on an
// exception that is then rethrown, CursorPosChanged is called, because the cursor no longer
// matches FCurrentRecord.
bool TDataSet::FetchIntoSpareBuffer(TGetMode mode) {
  TGetResult result;
  try {
    result = GetRecord(FBuffers[static_cast<size_t>(FRecordCount)], mode, true);
  } catch (...) {
    CursorPosChanged();
    throw;
  }
  if (result == grOK) return true;
  CursorPosChanged();
  return false;
}

bool TDataSet::GetNextRecord() {
  TGetMode mode = gmNext;
  if (FRecordCount > 0) {
    // Reading forward starts from the last buffered record, so the cursor is put there first.
    SetCurrentRecord(FRecordCount - 1);
    // When the active record is an insert row that is last in the window and flagged bfCurrent,
    // gmCurrent is used so the record under the cursor is read instead of the one after it.
    if (FState == dsInsert && FCurrentRecord == FActiveRecord && GetBookmarkFlag(ActiveBuffer()) == bfCurrent)
      mode = gmCurrent;
  }
  if (!FetchIntoSpareBuffer(mode)) return false;
  // Three outcomes: an empty window gets one record, a window with room grows by one, and a full
  // window slides. Example with FBufferCount 3: [A B C S] with S just read becomes [B C S A], so
  // A's buffer turns into the spare. FActiveRecord is not changed here.
  if (FRecordCount == 0)
    ActivateBuffers();
  else if (FRecordCount < FBufferCount)
    ++FRecordCount;
  else
    MoveBuffer(0, FRecordCount);
  FCurrentRecord = FRecordCount - 1;
  return true;
}

// The record read into the spare is rotated to the front: [A B C S] becomes [S A B C]. While there
// is room, FActiveRecord is incremented so it keeps pointing at the same record. When the window
// is full, C drops into the spare slot and the index is left as it was.
bool TDataSet::GetPriorRecord() {
  if (FRecordCount > 0) SetCurrentRecord(0);
  if (!FetchIntoSpareBuffer(gmPrior)) return false;
  if (FRecordCount == 0) {
    ActivateBuffers();
  } else {
    MoveBuffer(FRecordCount, 0);
    if (FRecordCount < FBufferCount) {
      ++FRecordCount;
      ++FActiveRecord;
    }
  }
  FCurrentRecord = 0;
  return true;
}

// Fills the free slots forward and returns how many records were added; it stops at a full window
// or at the end of the data.
Integer TDataSet::GetNextRecords() {
  Integer count = 0;
  while (FRecordCount < FBufferCount && GetNextRecord()) ++count;
  return count;
}

Integer TDataSet::GetPriorRecords() {
  Integer count = 0;
  while (FRecordCount < FBufferCount && GetPriorRecord()) ++count;
  return count;
}

void TDataSet::Resync(TResyncMode mode) {
  CheckActive();
  NormalizeActiveRecord();
  ResyncAt(mode, FActiveRecord);
}

void TDataSet::NotifyAfterFailure(TDataEvent event, NativeInt info) noexcept {
  // The first error is the one the caller sees; a link failing now cannot replace it.
  try {
    DataEvent(event, info);
  } catch (...) {
  }
}

// Rebuilds the window around the record under the cursor. With rmExact that record must be
// readable, otherwise SRecordNotFound is raised. Without rmExact it tries the current record, then
// the next, then the prior one, and if none can be read it empties the window.
void TDataSet::ResyncAt(TResyncMode mode, Integer row) {
  TRecordBuffer temp = FBuffers[static_cast<size_t>(FRecordCount)];
  if (mode.Contains(rmExact)) {
    CursorPosChanged();
    if (GetRecord(temp, gmCurrent, true) != grOK) DatabaseError(SRecordNotFound, this);
  } else if (GetRecord(temp, gmCurrent, false) != grOK && GetRecord(temp, gmNext, false) != grOK &&
             GetRecord(temp, gmPrior, false) != grOK) {
    ClearBuffers();
    DataEvent(deDataSetChange, 0);
    return;
  }
  // This is the number of records to place before the found one. With rmCenter and FBufferCount 5,
  // (5-1)/2 = 2 records are placed before it, putting it at row 2 of rows 0 to 4.
  Integer before = mode.Contains(rmCenter) ? (FBufferCount - 1) / 2 : row;
  // The record just read moves to index 0 and becomes the window's single active record.
  MoveBuffer(FRecordCount, 0);
  ActivateBuffers();
  try {
    while (before > 0 && GetPriorRecord()) --before;
    GetNextRecords();
    // This fills any slots left over backward. Example: with five buffers, two records before and
    // only one after leave four records, so one more prior record is added and the active row
    // becomes 3.
    GetPriorRecords();
  } catch (...) {
    NotifyAfterFailure(deDataSetChange, 0);
    throw;
  }
  DataEvent(deDataSetChange, 0);
}

// ---- Navigation --------------------------------------------------------------------------

template <typename Fill>
void TDataSet::ScrollToEnd(bool& endFlag, Fill fill) {
  // Shared by First and Last. ClearBuffers sets both end flags and ActivateBuffers clears them
  // once a record is read, so endFlag is set again after fill to mark the end reached. On an empty
  // data set both flags stay set.
  CheckBrowseMode();
  DoBeforeScroll();
  ClearBuffers();
  try {
    fill();
  } catch (...) {
    // The flag is set before notifying and rethrowing, so a failed scroll still reports being at
    // that end.
    endFlag = true;
    NotifyAfterFailure(deDataSetChange, 0);
    throw;
  }
  endFlag = true;
  DataEvent(deDataSetChange, 0);
  DoAfterScroll();
}

void TDataSet::First() {
  ScrollToEnd(FBOF, [this] {
    InternalFirst();
    GetNextRecord();
    GetNextRecords();
  });
}

void TDataSet::Last() {
  ScrollToEnd(FEOF, [this] {
    InternalLast();
    GetPriorRecord();
    GetPriorRecords();
  });
}

// Moves the active record by distance, reading past the window when needed. It returns the signed
// count actually moved. shift counts how far the buffered records moved within the buffers, and
// deDataSetScroll reports it.
Integer TDataSet::MoveBy(Integer distance) {
  CheckBrowseMode();
  NormalizeActiveRecord();
  // A zero distance, or a move toward an end already reached, returns 0 without any scroll events.
  if (!((distance > 0 && !FEOF) || (distance < 0 && !FBOF))) return 0;
  DoBeforeScroll();
  FBOF = false;
  FEOF = false;
  Integer moved = 0;
  Integer shift = 0;  // how far the buffered records moved within the buffers
  try {
    while (distance > 0) {
      if (FActiveRecord < FRecordCount - 1) {
        ++FActiveRecord;
      } else {
        const bool wasEmpty = FRecordCount == 0;
        const bool full = FRecordCount >= FBufferCount;
        if (!GetNextRecord()) {
          FEOF = true;
          break;
        }
        // When the window was full, GetNextRecord slid it, so the active index stays at the last
        // row and shift drops by one. Otherwise the window grew and the active index follows the
        // new last row. For an empty window, ActivateBuffers already made row 0 active. Example:
        // with a full window of 3, active at 2, MoveBy(2) leaves active at 2 with shift -2.
        if (full)
          --shift;
        else if (!wasEmpty)
          ++FActiveRecord;
      }
      --distance;
      ++moved;
    }
    while (distance < 0) {
      if (FActiveRecord > 0) {
        --FActiveRecord;
      } else {
        if (!GetPriorRecord()) {
          FBOF = true;
          break;
        }
        // GetPriorRecord put the new record at the front, and may have incremented FActiveRecord,
        // so the index is reset to 0.
        ++shift;
        FActiveRecord = 0;
      }
      ++distance;
      --moved;
    }
  } catch (...) {
    // The failure notice still carries the shift reached so far.
    NotifyAfterFailure(deDataSetScroll, shift);
    throw;
  }
  DataEvent(deDataSetScroll, shift);
  DoAfterScroll();
  return moved;
}

bool TDataSet::FindRecord(bool restart, bool goForward) {
  CheckBrowseMode();
  UpdateCursorPos();
  CursorPosChanged();
  if (restart) {
    if (goForward)
      First();
    else
      Last();
    // After a restart, success means the data set has at least one record.
    return !IsEmpty();
  }
  return MoveBy(goForward ? 1 : -1) != 0;
}

bool TDataSet::FindFirst() { return FFound = FindRecord(true, true); }
bool TDataSet::FindLast() { return FFound = FindRecord(true, false); }
bool TDataSet::FindNext() { return FFound = FindRecord(false, true); }
bool TDataSet::FindPrior() { return FFound = FindRecord(false, false); }

// ---- Bookmarks ---------------------------------------------------------------------------

TBookmark TDataSet::Bookmark() const {
  // An empty bookmark results outside browse, edit and insert states, with no active buffer or no
  // bookmark size, and for an active buffer not flagged bfCurrent.
  if (FState != dsBrowse && FState != dsEdit && FState != dsInsert) return TBookmark();
  TRecordBuffer buffer = ActiveBuffer();
  if (!buffer || FBookmarkSize <= 0 || GetBookmarkFlag(buffer) != bfCurrent) return TBookmark();
  TBookmark result(static_cast<size_t>(FBookmarkSize));
  GetBookmarkData(buffer, result.data());
  return result;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
  if (bookmark.empty()) return;
  CheckBrowseMode();
  // An empty bookmark returns above without even the browse check; one that is not valid raises
  // SBookmarkNotFound.
  if (!BookmarkValid(bookmark)) DatabaseError(SBookmarkNotFound, this);
  DoBeforeScroll();
  InternalGotoBookmark(bookmark.data());
  Resync({rmExact, rmCenter});
  DoAfterScroll();
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) {
  // Valid here means an active data set and a bookmark exactly FBookmarkSize bytes long.
  return Active() && !bookmark.empty() && static_cast<Integer>(bookmark.size()) == FBookmarkSize;
}

Integer TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) {
  // Empty bookmarks sort before non-empty ones and equal each other. Otherwise bytes are compared
  // over the common length, and the shorter sorts first on a tie. Example: {1,2} against {1,2,0}
  // gives -1.
  if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
  const size_t common = std::min(a.size(), b.size());
  const int order = std::memcmp(a.data(), b.data(), common);
  if (order != 0) return order < 0 ? -1 : 1;
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool TDataSet::PositionAt(const TBookmark& bookmark, Integer bufferRow) {
  CheckActive();
  CheckBrowseMode();
  if (!BookmarkValid(bookmark)) return false;
  InternalGotoBookmark(bookmark.data());
  // Unlike GotoBookmark, this fires no scroll events, and an invalid bookmark returns false. The
  // row is clamped into the window: with FBufferCount 4, row 9 becomes 3; with FBufferCount 0 it
  // becomes 0.
  ResyncAt({rmExact}, std::clamp(bufferRow, 0, std::max(FBufferCount - 1, 0)));
  return true;
}

}  // namespace vcl

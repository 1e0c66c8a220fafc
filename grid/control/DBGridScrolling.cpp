// Moving through the records: the grid's MoveBy (with the scroll-grid mode's limits, which keep
// the window of records between the first and the last record), the vertical scroll bar's
// requests in every mode, and the horizontal bar's repaint of the total rows.
//
// The far ends are reached with the dataset's First and Last wherever that lands on the same
// record and screen row as a walk would: a walk over a large dataset fetches every record.
#include <algorithm>
#include <climits>

#include "grid/control/DBGrid.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ScrollBars.h"

namespace VnDBGrids {

Integer TVnCustomDBGrid::RTLPosX(Integer x) { return UseRightToLeftAlignment() ? ClientWidth() - x : x; }

Integer TVnCustomDBGrid::MoveBy(Integer distance, bool keepRowPlace) {
  if (!FDataLink->Active()) return 0;
  TDataSet* dataSet = FDataLink->DataSet();
  if (ScrollGridMode()) {
    if (RecNumber() < 0) dataSet->CheckBrowseMode();
    Integer moved = distance;
    if (RecNumber() == 1 && distance == -1)
      moved = FDataLink->MoveBy(-1);
    else if (RecNumber() == RecCount() && distance == 1)
      moved = FDataLink->MoveBy(1);
    if (moved == 0) return 0;
    const Integer active = FDataLink->ActiveRecord();
    // The window of visible records stays within the first and the last record.
    if (distance < 0)
      moved = std::min(std::max(distance, active + 1 - RecNumber()), 0);
    else if (distance > 0)
      moved = std::max(std::min(distance, RecCount() - GetVisibleRowCount() + active - RecNumber() + 1), 0);
    if (moved == 0) return 0;
    distance = moved;
    keepRowPlace = true;
  }
  if (!keepRowPlace) return FDataLink->MoveBy(distance);

  dataSet->CheckBrowseMode();
  HideEditor();
  RaiseChangeLock();
  DisablePosition();
  // Back on the screen row the record had, the edge flags as the move left them, the lock and
  // the editor as before: also when the dataset fails.
  auto restore = [this, dataSet] {
    const bool atBof = FDataLink->Bof(), atEof = FDataLink->Eof();
    auto lower = Finally([this] {
      LowerChangeLock();
      AlwaysShowEditor();
    });
    EnablePosition(true);
    if (atBof) dataSet->Prior();
    if (atEof) dataSet->Next();
  };
  Integer result = 0;
  try {
    result = FDataLink->MoveBy(distance);
    SetupRecNumber(FRecNumber + result);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return result;
}

// ---- The ends in scroll-grid mode ----

void TVnCustomDBGrid::ScrollGridToEnd(bool last, bool keepRow) {
  if (!FDataLink->Active()) return;
  if (RecCount() <= GetVisibleRowCount()) {
    const Integer distance = last ? INT_MAX : -INT_MAX;
    if (keepRow)
      MoveBy(distance, false);
    else
      FDataLink->MoveBy(distance);
    return;
  }
  // The end record at its end of the grid, current or on the row the current record had.
  TDataSet* dataSet = FDataLink->DataSet();
  dataSet->CheckBrowseMode();
  const Integer row = FDataLink->ActiveRecord();
  // One repaint for the whole jump, left to the message loop like any other move.
  BeginUpdate();
  RaiseChangeLock();
  auto lower = Finally([this] {
    LowerChangeLock();
    EndUpdate();
  });
  if (last)
    dataSet->Last();
  else
    dataSet->First();
  if (keepRow) FDataLink->MoveBy(std::min(row, FDataLink->RecordCount() - 1) - FDataLink->ActiveRecord());
  if (last)
    SetupRecNumber(RecCount() - (FDataLink->RecordCount() - 1 - FDataLink->ActiveRecord()));
  else
    SetupRecNumber(FDataLink->ActiveRecord() + 1);
  UpdateScrollBar();
}

// ---- Scroll-bar requests ----

void TVnCustomDBGrid::WMHScroll(TWMHScroll& message) {
  inherited::WMHScroll(message);
  if (!FOptionsEx.Contains(dgTotalColLines) && FOptions.Contains(dgColLines) && inherited::FixedCols() == 0)
    InvalidateTotals();
}

void TVnCustomDBGrid::WMVScroll(TWMVScroll& message) {
  message.Result = 0;
  if (!AcquireFocus()) return;
  RaiseChangeLock();
  auto lower = Finally([this] { LowerChangeLock(); });
  if (!FDataLink->Active()) return;
  const Integer code = message.ScrollCode();
  const bool thumb = code == SB_THUMBPOSITION || (code == SB_THUMBTRACK && FOptions.Contains(dgThumbTracking));
  TDataSet* dataSet = FDataLink->DataSet();
  const Integer vrc = GetVisibleRowCount();
  const bool gridMode = ScrollGridMode();
  switch (code) {
    case SB_LINEUP:
      if (gridMode)
        MoveBy(-1, false);
      else
        FDataLink->MoveBy(-(FDataLink->ActiveRecord() + 1));
      break;
    case SB_LINEDOWN:
      if (gridMode)
        MoveBy(1, false);
      else
        FDataLink->MoveBy(FDataLink->RecordCount() - FDataLink->ActiveRecord());
      break;
    case SB_PAGEUP:
      if (gridMode)
        MoveBy(-vrc, false);
      else
        FDataLink->MoveBy(-vrc);
      break;
    case SB_PAGEDOWN:
      if (gridMode)
        MoveBy(vrc, false);
      else
        FDataLink->MoveBy(vrc);
      break;
    case SB_TOP:
      if (gridMode)
        ScrollGridToFirst(true);
      else
        dataSet->First();
      break;
    case SB_BOTTOM:
      if (gridMode)
        ScrollGridToLast(true);
      else
        dataSet->Last();
      break;
    default:
      if (thumb) ScrollByThumb(static_cast<Word>(message.Pos()));
      break;
  }
}

// The thumb was dragged (or released) to a position of the vertical bar.
void TVnCustomDBGrid::ScrollByThumb(Integer pos) {
  TDataSet* dataSet = FDataLink->DataSet();
  // The message's 16 bits serve short ranges; longer ones read the bar's 32-bit track position.
  TScrollInfo info;
  info.fMask = SIF_RANGE | SIF_TRACKPOS;
  const Integer track = FlatSB_GetScrollInfo(Handle(), SB_VERT, info) && info.nMax > 0x7FFF ? info.nTrackPos : pos;
  const Integer vrc = GetVisibleRowCount();
  const Integer active = FDataLink->ActiveRecord();
  if (ScrollGridMode()) {
    if (track <= 1)
      ScrollGridToFirst(true);
    else if (track >= RecCount() - vrc + 1)
      ScrollGridToLast(true);
    else if (ScrollPageMode())
      MoveBy(track * vrc + active - vrc - RecNumber() + 1, false);
    else
      MoveBy(active + track - RecNumber(), false);
  } else if (ForcedSequence()) {
    if (track <= 1)
      dataSet->First();
    else if (track >= RecCount())
      dataSet->Last();
    else
      SetRecNumber(track);
  } else if (dataSet->IsSequenced()) {
    if (track <= 1)
      dataSet->First();
    else if (track >= dataSet->RecordCount())
      dataSet->Last();
    else
      dataSet->SetRecNo(track);
  } else {
    // Unsequenced: the bar only knows the beginning, the middle and the end.
    switch (pos) {
      case 0: dataSet->First(); break;
      case 1: FDataLink->MoveBy(-vrc); break;
      case 3: FDataLink->MoveBy(vrc); break;
      case 4: dataSet->Last(); break;
      default: break;
    }
  }
}

}  // namespace VnDBGrids

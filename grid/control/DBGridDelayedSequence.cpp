// Sequence numbers: under a forced sequence (dgForceSequence) the grid counts the records and
// the current record's number itself, by walking the dataset, for datasets that cannot give
// them; between two walks the number follows the cursor (SetupRecNumber).
#include <climits>

#include "grid/control/DBGrid.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Timers.h"

namespace VnDBGrids {

void TVnCustomDBGrid::UpdateSequence(bool checkAutoUpdate) {
  if (IsLoading() || GetUpdateInProgress()) return;
  if (checkAutoUpdate && !FOptionsEx.Contains(dgAutoUpdateSequence)) return;
  if (!ForcedSequence()) return;
  if (!StartDelayed(FUpdateTimer, FOptionsEx.Contains(dgDelayUpdateSequence),
                    TNotifyEvent(this, &TVnCustomDBGrid::DelayUpdateSequence)))
    UpdateSequenceValues();
}

bool TVnCustomDBGrid::UpdateSequenceValues() {
  if (FInUpdateSequence || !ForcedSequence()) return false;
  TDataSet* dataSet = FDataLink->DataSet();
  if (dataSet->State() != dsBrowse) return false;
  FInUpdateSequence = true;
  {
    auto done = Finally([this] { FInUpdateSequence = false; });
    dataSet->CheckBrowseMode();
    const TBookmark bookmark = dataSet->Bookmark();
    const Integer position = GetPosition();
    const TDataSetEdges edges{dataSet->Bof(), dataSet->Eof()};
    dataSet->DisableControls();
    auto enable = Finally([dataSet] { dataSet->EnableControls(); });
    FRecCount = 0;
    FRecNumber = 0;
    if (!dataSet->IsEmpty()) {
      auto back = Finally([&] { GotoPosition(position, bookmark, edges); });
      // Back to the first record, then on to the last: the distances give number and count.
      FRecNumber = 1 - dataSet->MoveBy(-INT_MAX);
      FRecCount = dataSet->MoveBy(INT_MAX) + 1;
    }
  }
  SequenceUpdated();
  return true;
}

void TVnCustomDBGrid::SequenceUpdated() {
  if (OnSequenceUpdated) OnSequenceUpdated(this);
}

void TVnCustomDBGrid::DelayUpdateSequence(TObject*) {
  vcl::FreeAndNil(FUpdateTimer);
  if (!UpdateSequenceValues()) return;
  UpdateScrollBar();
  UpdateHorzFlatSB();
  UpdateActive();
  InvalidateEditor();
  if (!HandleAllocated()) return;
  // One full repaint rather than whatever parts were waiting.
  ValidateRect(Handle(), nullptr);
  Invalidate();
}

}  // namespace VnDBGrids

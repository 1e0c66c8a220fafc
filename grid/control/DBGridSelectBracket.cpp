// The selection bracket of the grid: changes of the selected rows and columns made inside
// BeginSelect/EndSelect are announced once, when the outermost bracket closes.
#include "grid/control/DBGrid.h"

namespace VnDBGrids {

void TVnCustomDBGrid::BeginSelect() {
  ++FSelectLock;
  BeginUpdate();
}

void TVnCustomDBGrid::EndSelect() {
  if (FSelectLock == 0) return;
  EndUpdate();
  --FSelectLock;
  if (FSelectLock != 0 || (!FRowsChanged && !FColsChanged)) return;
  if (ComponentState().Contains(csDestroying)) return;
  if (FColsChanged) InvalidateData();
  // With dgDelaySelectedRows a burst of changes ends in one notice, DelayInterval later.
  // Totals that follow the selection are worked out before the next frame (TotalsBeforeFrame).
  if (StartDelayed(FSelectTimer, FOptionsEx.Contains(dgDelaySelectedRows),
                   TNotifyEvent(this, &TVnCustomDBGrid::DelayEndSelect))) {
    if (SelectionEndMovesTotals()) InvalidateTotals();
  } else {
    DelayEndSelect(nullptr);
  }
}

void TVnCustomDBGrid::SelectionChanged(TSelectAction action) {
  if (ComponentState().Contains(csDestroying)) return;
  FRowsChanged = true;
  if (OnRowSelect) OnRowSelect(this, action);
}

}  // namespace VnDBGrids

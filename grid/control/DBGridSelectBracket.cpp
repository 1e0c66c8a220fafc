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
  // GAP: with dgDelaySelectedRows the notices wait for the delay timer, and the totals learn
  // whether rows or columns are selected; both come with the delayed updates.
  const bool rows = FRowsChanged;
  const bool cols = FColsChanged;
  FRowsChanged = false;
  FColsChanged = false;
  if (rows && OnSelectedRowsChanged) OnSelectedRowsChanged(this);
  if (cols && OnSelectedColsChanged) OnSelectedColsChanged(this);
  if (OnSelectionChanged) OnSelectionChanged(this);
}

void TVnCustomDBGrid::SelectionChanged(TSelectAction action) {
  if (ComponentState().Contains(csDestroying)) return;
  FRowsChanged = true;
  if (OnRowSelect) OnRowSelect(this, action);
}

}  // namespace VnDBGrids

// The grid's side of the tree view: re-applying the order that rebuilds the tree, and the
// events of rows that open or close.
#include "grid/control/DBGrid.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

void TVnCustomDBGrid::UpdateTreeView(bool checkAutoUpdate) {
  if (IsLoading() || GetUpdateInProgress() || !FTreeView->Active()) return;
  if (checkAutoUpdate && !FTreeView->AutoUpdate()) return;
  TDataSet* dataSet = FDataLink->DataSet();
  if (!dataSet || dataSet->ControlsDisabled()) return;
  FTreeView->SetDoUpdate(false);
  RaiseChangeLock();
  auto lower = Finally([this] { LowerChangeLock(); });
  const Integer rebuilds = FTreeView->RebuildCount();
  UpdateOrder(false);
  // Without an order writer, or with the order already in place, the write rebuilt nothing.
  if (FTreeView->RebuildCount() == rebuilds) FTreeView->UpdateTreeView(false);
}

void TVnCustomDBGrid::RowExpanding(bool expand, bool& allow) {
  if (OnRowExpanding) OnRowExpanding(this, expand, allow);
}

void TVnCustomDBGrid::RowExpand(bool expand) {
  if (OnRowExpand) OnRowExpand(this, expand);
}

}  // namespace VnDBGrids

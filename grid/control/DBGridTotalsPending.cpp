// Totals that are due and the frames that show them: a calculation waiting for its delay, and
// the end of a selection change the totals follow, run before the next frame, so that no frame
// ends a change with the totals of before it. Arming either invalidates the totals band, so a
// frame follows.
#include "grid/control/DBGrid.h"
#include "grid/model/GridTotals.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timers.h"

namespace VnDBGrids {

void TVnCustomDBGrid::RunPendingTotals() {
  if (!FTotalsTimer) return;
  vcl::FreeAndNil(FTotalsTimer);
  UpdateCalcValues(false);
}

bool TVnCustomDBGrid::SelectionEndMovesTotals() const {
  if (!FOptionsEx.Contains(dgAutoUpdateTotals) || !FTotals || !FTotals->CalcValues()) return false;
  // Shown totals over the selection, or total rows that show with a selection.
  const bool rowsFollow = FOptionsEx.Contains(dgTotalHeaderSelected) || FOptionsEx.Contains(dgTotalValuesSelected) ||
                          FOptionsEx.Contains(dgTotalFooterSelected);
  if (rowsFollow && FOptionsEx.Contains(dgSelectedAutoHidden)) return true;
  return FTotals->Visible() && (rowsFollow || FOptionsEx.Contains(dgCalcSelectedRows));
}

void TVnCustomDBGrid::WMPaint(TWMPaint& message) {
  // Before the frame begins: the cells the totals change, and whatever an OnTotalsUpdated handler
  // changes, join this frame.
  if (message.DC() == 0) TotalsBeforeFrame();
  Inherited(message);
}

void TVnCustomDBGrid::TotalsBeforeFrame() {
  const bool selectionDue = FSelectTimer && SelectionEndMovesTotals();
  if (!FTotalsTimer && !selectionDue) return;
  // A calculation under way or a record being edited: a later frame works them out.
  if (FInUpdateTotals || GetUpdateInProgress() || (FDataLink->Active() && FDataLink->DataSet()->State() != dsBrowse))
    return;
  // A failing calculation shows no partial value; the frame is painted all the same.
  try {
    if (selectionDue) DelayEndSelect(FSelectTimer);
    RunPendingTotals();
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
}

}  // namespace VnDBGrids

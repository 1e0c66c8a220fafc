// Pending totals and the frames that show them: a calculation waiting for its delay or for the
// grid to show runs before a frame that would show the totals of data not shown yet.
#include "grid/control/DBGrid.h"
#include "grid/model/GridTotals.h"
#include "platform/db/DataSet.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timers.h"

namespace VnDBGrids {

void TVnCustomDBGrid::RunPendingTotals() {
  if (!FTotalsTimer && !FTotalsWaitForShow) return;
  FTotalsWaitForShow = false;
  vcl::FreeAndNil(FTotalsTimer);
  UpdateCalcValues(false);
}

void TVnCustomDBGrid::TotalsBeforePaint() {
  const Integer totalRows = TotalRowCount();
  if (totalRows <= 0 || !FTotals || !FTotals->Visible()) return;
  const Integer rows = inherited::RowCount();
  const TRect band = BoxRect(0, rows - totalRows, inherited::ColCount() - 1, rows - 1);
  if (IntersectionOf(band, Canvas()->ClipRect()).IsEmpty()) return;
  // The delay spares a grid the user works in from a calculation per change; a grid that is not
  // showing has no delay running, and a band not shown yet for these data has nothing older to
  // show meanwhile.
  const bool pending = FTotalsWaitForShow || (!FTotalsShown && FTotalsTimer);
  if (pending) {
    // A calculation under way or a record being edited: the first frame that can works them out.
    if (FInUpdateTotals || GetUpdateInProgress() || (FDataLink->Active() && FDataLink->DataSet()->State() != dsBrowse))
      return;
    // A failing calculation shows no partial value; the frame is painted all the same.
    try {
      RunPendingTotals();
    } catch (...) {
      if (Application) Application->HandleException(this);
    }
  }
  FTotalsShown = true;
}

}  // namespace VnDBGrids

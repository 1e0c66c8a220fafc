// The one-shot timers of the grid's delayed work and the run of everything pending at once.
//
// A timer exists only while its work is pending: the delayed start makes it, each new request
// re-arms it (so a burst ends in one run DelayInterval after the last request), and its handler
// frees it before doing the work. Where no timer can be had the work simply runs at once.
#include "grid/control/DBGrid.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/GridTotals.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Timers.h"

namespace VnDBGrids {

namespace {

// Runs a pending timer's handler now; the handler frees the timer itself.
void RunPendingDelayTimer(TTimer*& timer) {
  if (!timer) return;
  const TNotifyEvent handler = timer->OnTimer();
  if (handler)
    handler(timer);
  else
    vcl::FreeAndNil(timer);
}

}  // namespace

bool TVnCustomDBGrid::CreateTimer(TTimer*& timer) {
  if (timer) return true;
  try {
    timer = new TTimer(nullptr);
  } catch (const Exception&) {
    timer = nullptr;
  }
  return timer != nullptr;
}

bool TVnCustomDBGrid::StartDelayed(TTimer*& timer, bool delayOption, const TNotifyEvent& handler) {
  // A timer without an interval never fires: without a delay the work runs at once.
  if (!delayOption || DelayInterval <= 0 || IsDesigning() || !Showing() || !CreateTimer(timer)) return false;
  try {
    timer->SetInterval(static_cast<Cardinal>(DelayInterval));
    timer->SetOnTimer(handler);
  } catch (const Exception&) {
    // No timer is left on the system: the caller runs the work at once.
    vcl::FreeAndNil(timer);
    return false;
  }
  return true;
}

void TVnCustomDBGrid::PerformDelayed() {
  if (FDataLink->Active()) FDataLink->DataSet()->CheckBrowseMode();
  RunPendingDelayTimer(FSelectTimer);
  RunPendingDelayTimer(FLoaderTimer);
  RunPendingDelayTimer(FUpdateTimer);
  RunPendingTotals();
}

void TVnCustomDBGrid::DelayEndSelect(TObject*) {
  vcl::FreeAndNil(FSelectTimer);
  const bool rows = FRowsChanged;
  const bool cols = FColsChanged;
  FRowsChanged = false;
  FColsChanged = false;
  if (ComponentState().Contains(csDestroying)) return;
  // The totals learn what is selected before anyone hears of the change.
  if (rows && FTotals) FTotals->SetSelectedRows(RowsSelected());
  if (cols && FTotals) FTotals->SetSelectedCols(ColsSelected());
  if (rows) SelectedRowsChanged();
  if (cols) SelectedColsChanged(rows);
  if (rows || cols) SelectedChanged();
}

namespace {

bool TotalsFollowSelection(const TVnDBGridOptionsEx& options) {
  return options.Contains(dgTotalHeaderSelected) || options.Contains(dgTotalValuesSelected) ||
         options.Contains(dgTotalFooterSelected);
}

}  // namespace

void TVnCustomDBGrid::SelectedRowsChanged() {
  if (ComponentState().Contains(csDestroying)) return;
  if (FOptionsEx.Contains(dgAutoUpdateTotals) && FTotals && FTotals->CalcValues() &&
      (FTotals->Visible() || FOptionsEx.Contains(dgCalcInvisibleRows) || FOptionsEx.Contains(dgSelectedAutoHidden))) {
    if (FOptionsEx.Contains(dgCalcSelectedRows))
      UpdateCalcValues(false);
    else if (TotalsFollowSelection(FOptionsEx))
      UpdateCalcValues(true);
  }
  if (OnSelectedRowsChanged) OnSelectedRowsChanged(this);
}

void TVnCustomDBGrid::SelectedColsChanged(bool rowsChanged) {
  if (ComponentState().Contains(csDestroying)) return;
  // With rows changed in the same notice the row handler has seen to the totals.
  if (FOptionsEx.Contains(dgAutoUpdateTotals) && !rowsChanged && FTotals && FTotals->CalcValues() &&
      (FTotals->Visible() || FOptionsEx.Contains(dgSelectedAutoHidden))) {
    if (FOptionsEx.Contains(dgCalcSelectedRows))
      InvalidateTotals();
    else if (TotalsFollowSelection(FOptionsEx)) {
      if (FOptionsEx.Contains(dgSelectedAutoHidden))
        UpdateCalcValues(true);
      else
        InvalidateTotals();
    }
  }
  if (OnSelectedColsChanged) OnSelectedColsChanged(this);
}

void TVnCustomDBGrid::SelectedChanged() {
  if (OnSelectionChanged) OnSelectionChanged(this);
}

}  // namespace VnDBGrids

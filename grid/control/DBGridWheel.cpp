// The mouse wheel: rows per notch (Ctrl one row, Shift or page mode a page, the grid's own count
// or the system's), and the appended record that a turn up drops when the user left it empty.
#include "grid/control/DBGrid.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Screen.h"

namespace VnDBGrids {

Integer TVnCustomDBGrid::MouseWheelScrollRows(TShiftState shift) {
  if (shift.Contains(ssCtrl)) return 1;
  // The system's "one screen per notch" moves a page, like Shift, and never the line count.
  const bool page = shift.Contains(ssShift) || ScrollPageMode() || (FWheelScrollRows == 0 && Mouse->WheelScrollsPage());
  if (page) return GetVisibleRowCount();
  if (FWheelScrollRows > 0) return FWheelScrollRows;
  if (FWheelScrollRows == 0) return Mouse->WheelScrollLines();
  return FDataLink->Active() ? FDataLink->BufferCount() : 1;
}

namespace {

// The dataset is inserting a record that nobody has filled in yet.
bool WheelUntouchedInsert(TVnGridDataLink* link) {
  TDataSet* dataSet = link->DataSet();
  return dataSet && dataSet->State() == dsInsert && !dataSet->Modified() && !link->IsModified();
}

}  // namespace

bool TVnCustomDBGrid::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
  FHintPause = 0;
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
  if (!handled && FDataLink->Active()) {
    if (WheelUntouchedInsert(FDataLink)) {
      if (!FDataLink->Eof()) FDataLink->Cancel();
    } else {
      MoveBy(MouseWheelScrollRows(shift), ScrollRowsMode());
    }
  }
  return true;
}

bool TVnCustomDBGrid::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
  FHintPause = 0;
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
  if (!handled && FDataLink->Active()) {
    if (WheelUntouchedInsert(FDataLink)) {
      if (FDataLink->Eof()) FDataLink->Cancel();
    } else {
      MoveBy(-MouseWheelScrollRows(shift), ScrollRowsMode());
    }
  }
  return true;
}

}  // namespace VnDBGrids

// The inherited properties the grid handles its own way (border, reading direction, state, hint,
// style name), and the record position and numbering it reports.
#include <algorithm>

#include "grid/control/DBGrid.h"

namespace VnDBGrids {

// ---- Border ----

void TVnCustomDBGrid::SetCtl3D(bool value) {
  // Choosing the look the theme gave already is still a choice: the border stops following the
  // theme, and the form file keeps it.
  FCtl3DAuto = false;
  if (value == Ctl3D()) return;
  inherited::SetCtl3D(value);
  if (!IsLoading()) UpdateRowCount();
}

void TVnCustomDBGrid::SetParentCtl3D(bool value) {
  if (value == ParentCtl3D()) return;
  inherited::SetParentCtl3D(value);
  if (value) FCtl3DAuto = false;
}

void TVnCustomDBGrid::SetCtl3DAuto(bool value) {
  if (value == FCtl3DAuto) return;
  FCtl3DAuto = value;
  if (value) {
    inherited::SetParentCtl3D(false);
    UpdateBorder(false);
  }
  if (!IsLoading()) UpdateRowCount();
}

void TVnCustomDBGrid::SetBorderStyle(TBorderStyle value) {
  if (value == BorderStyle()) return;
  inherited::SetBorderStyle(value);
  UpdateHorzFlatSB();
  UpdateSearchPanel();
  if (!IsLoading()) UpdateRowCount();
}

// ---- Reading direction, state, hint and style ----

void TVnCustomDBGrid::SetBiDiMode(TBiDiMode value) {
  if (value == BiDiMode()) return;
  inherited::SetBiDiMode(value);
  if (HandleAllocated()) RecreateWnd();
  InvalidateEditor();
}

void TVnCustomDBGrid::SetEnabled(bool value) {
  if (value == Enabled()) return;
  inherited::SetEnabled(value);
  Invalidate();
}

// The main hint is what the grid shows again after a cell's own hint.
void TVnCustomDBGrid::SetHint(const String& value) {
  inherited::SetHint(value);
  FMainHint = value;
}

void TVnCustomDBGrid::SetStyleName(const String& value) {
  if (value == StyleName()) return;
  inherited::SetStyleName(value);
  Perform(CM_STYLECHANGED, 0, 0);
  // The panel is built in the grid's style: a showing one is built again.
  if (SearchPanelVisible()) {
    CloseSearchPanel();
    ShowSearchPanel();
  }
}

// ---- Record position ----

bool TVnCustomDBGrid::ForcedSequence() const {
  return FOptions.Contains(dgForceSequence) && FDataLink && FDataLink->Active();
}

Integer TVnCustomDBGrid::Position() const { return FDataLink && FDataLink->Active() ? FDataLink->ActiveRecord() : 0; }

void TVnCustomDBGrid::SetPosition(Integer value) {
  if (!FDataLink || !FDataLink->Active()) return;
  const Integer target = std::max(std::min(value, FDataLink->RecordCount() - 1), 0);
  FDataLink->MoveBy(target - FDataLink->ActiveRecord());
}

Integer TVnCustomDBGrid::RecCount() const {
  if (ForcedSequence()) return FRecCount;
  return FDataLink && FDataLink->Active() ? FDataLink->DataSet()->RecordCount() : 0;
}

Integer TVnCustomDBGrid::RecNumber() const {
  if (!ForcedSequence()) return FDataLink && FDataLink->Active() ? FDataLink->DataSet()->RecNo() : -1;
  Integer number = FRecNumber + FRowNumber;
  TDataSet* dataSet = FDataLink->DataSet();
  if (dataSet->State() != dsInsert) return number;
  if (dataSet->Eof()) ++number;
  if (FRowNumber > 0) return number - 1;
  if (FRowNumber < 0) return number;
  return -1;
}

void TVnCustomDBGrid::SetRecNumber(Integer value) {
  if (ForcedSequence())
    FDataLink->MoveBy(value - FRecNumber);
  else if (FDataLink && FDataLink->Active())
    FDataLink->DataSet()->SetRecNo(value);
}

void TVnCustomDBGrid::SetupRecCount(Integer value) {
  if (ForcedSequence()) FRecCount = value;
}

void TVnCustomDBGrid::SetupRecNumber(Integer value) {
  if (ForcedSequence()) FRecNumber = value;
}

}  // namespace VnDBGrids

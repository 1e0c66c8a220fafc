// Keeping the user's place: brackets that save the current record and its screen row around
// work on the dataset, the return to a record on a given row, the refresh of the whole dataset
// by key fields, and the copying of column state to a managed grid.
#include "grid/control/DBGrid.h"
#include "platform/db/CellAllocator.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

Integer TVnCustomDBGrid::GetPosition() const {
  return FDataLink && FDataLink->Active() ? FDataLink->ActiveRecord() : 0;
}

namespace {
TDataSetEdges EdgesOf(TDataSet* dataSet) { return {dataSet->Bof(), dataSet->Eof()}; }
}  // namespace

void TVnCustomDBGrid::DisablePosition() {
  if (++FPositionDisabled != 1 || !FDataLink->Active()) return;
  TDataSet* dataSet = FDataLink->DataSet();
  FLastBookmark = dataSet->Bookmark();
  FLastPosition = GetPosition();
  FLastEdges = EdgesOf(dataSet);
  dataSet->DisableControls();
  FPositionControlsOff = true;
}

void TVnCustomDBGrid::EnablePosition(bool useCurrentRec) {
  if (FPositionDisabled == 0) return;
  if (--FPositionDisabled != 0) return;
  // Only controls this bracket disabled are enabled again, also when the link went meanwhile.
  TDataSet* dataSet = FPositionControlsOff ? FDataLink->DataSet() : nullptr;
  FPositionControlsOff = false;
  if (!dataSet) return;
  auto restore = Finally([this, dataSet] {
    dataSet->EnableControls();
    if (GetOrderFields() != FLastOrderFields) SetupOrderFields(FLastOrderFields);
  });
  if (!FDataLink->Active() || !dataSet->Active()) return;
  if (useCurrentRec) {
    FLastBookmark = dataSet->Bookmark();
    FLastEdges = EdgesOf(dataSet);
  }
  GotoPosition(FLastPosition, FLastBookmark, FLastEdges);
}

bool TVnCustomDBGrid::GotoPosition(Integer position, const TBookmark& bookmark, TDataSetEdges edges) {
  if (!FDataLink->Active()) return false;
  TDataSet* dataSet = FDataLink->DataSet();
  position = std::clamp(position, 0, std::max(FDataLink->RecordCount() - 1, 0));
  const TBookmark target = bookmark.empty() ? dataSet->Bookmark() : bookmark;
  if (!dataSet->BookmarkValid(target)) return false;
  if (!FDataLink->PositionAt(target, position)) return false;
  // A step over the edge sets its flag without moving; a record no longer at the edge steps
  // back. One flag comes back: a step towards the other edge clears it.
  if (edges.Bof) {
    dataSet->Prior();
    if (!dataSet->Bof()) dataSet->Next();
  } else if (edges.Eof) {
    dataSet->Next();
    if (!dataSet->Eof()) dataSet->Prior();
  }
  return true;
}

void TVnCustomDBGrid::DisableGrid() {
  if (++FGridDisabled != 1) return;
  RaiseChangeLock();
  auto disable = Finally([this] {
    FDrawEnabled = Enabled();
    SetEnabled(false);
  });
  if (!FDataLink->Active()) return;
  TDataSet* dataSet = FDataLink->DataSet();
  FGridBookmark = dataSet->Bookmark();
  FGridPosition = GetPosition();
  FGridEdges = EdgesOf(dataSet);
  dataSet->DisableControls();
  FGridControlsOff = true;
}

void TVnCustomDBGrid::EnableGrid() {
  if (FGridDisabled == 0) return;
  if (--FGridDisabled != 0) return;
  TDataSet* dataSet = FGridControlsOff ? FDataLink->DataSet() : nullptr;
  FGridControlsOff = false;
  auto finish = Finally([this, dataSet] {
    if (dataSet) dataSet->EnableControls();
    SetEnabled(FDrawEnabled);
    LowerChangeLock();
  });
  if (dataSet && FDataLink->Active() && dataSet->Active()) GotoPosition(FGridPosition, FGridBookmark, FGridEdges);
}

void TVnCustomDBGrid::RefreshDataSet(const String& aKeyFields) {
  if (!FDataLink->Active()) return;
  TDataSet* dataSet = FDataLink->DataSet();
  // A record being edited or inserted is posted first; when that fails, nothing is refreshed
  // and the error reaches the caller with the user's values still in the record.
  dataSet->CheckBrowseMode();
  const String keyFields = aKeyFields.empty() ? FKeyFields : aKeyFields;
  // Closing rebuilds default columns, which needs the controls enabled: only customized
  // columns keep the screen row.
  const bool keepRow = FColumns->State() == csCustomized;
  if (keepRow) DisablePosition();
  auto enable = Finally([this, keepRow] {
    if (keepRow) EnablePosition(true);
  });
  Variant keyValues;
  if (!keyFields.empty()) keyValues = dataSet->FieldValues(keyFields);
  const bool keepSelection = !keyFields.empty() && FOptionsEx.Contains(dgAutoKeepSelection);
  if (keepSelection) SaveSelection(keyFields);
  ClearSelection();
  {
    const TKeptCellsScope reuse;  // the records read again take the arrays the close gave back
    dataSet->Close();
    FTreeView->SetDoUpdate(true);
    dataSet->Open();
  }
  if (keepSelection) RestoreSelection(keyFields);
  if (!keyFields.empty()) dataSet->Locate(keyFields, keyValues, {});
}

void TVnCustomDBGrid::Synchronize() {
  TVnCustomDBGrid* managed = FManageGrid;
  if (!managed || managed->FManagement) return;
  managed->FManagement = true;
  auto clear = Finally([managed] { managed->FManagement = false; });
  const Integer count = std::min(FColumns->Count(), managed->FColumns->Count());
  for (Integer i = 0; i < count; ++i) {
    TVnColumn* mine = FColumns->GetColumn(i);
    TVnColumn* theirs = managed->FColumns->GetColumn(i);
    if (mine->Expandable() && theirs->Expandable()) theirs->SetExpanded(mine->Expanded());
    theirs->SetVisible(mine->Visible());
    theirs->SetWidth(mine->TrueWidth());
  }
  managed->SetIndicatorWidth(FIndicatorWidth);
  managed->SetFixedCols(FFixedCols);
  managed->SetBiDiMode(BiDiMode());
  const Integer left = LeftCol();
  if (left >= managed->inherited::FixedCols() && left < managed->inherited::ColCount()) managed->SetLeftCol(left);
  managed->Synchronize();
}

}  // namespace VnDBGrids

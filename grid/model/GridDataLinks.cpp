/*
 * Links the grid to its datasets through three data links. The grid's link maps each column slot
 * to an index in the dataset's field list, tracks whether the typed text is modified, and passes
 * the dataset's events to the grid. The typed-text link counts changes of its source's state and,
 * while controls are disabled, passes a post's request on to the grid's link. The totals link
 * sizes its record window from the totals dataset and reports changes to the grid's totals.
 */
#include "grid/model/GridDataLinks.h"

#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/control/GridUnitVariables.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

String STooManyColumns = "Too many columns";

namespace {
void CheckBidirectional(TDataLink* link, TDataSource* source) {
  if (link->Active() && source && source->DataSet() && source->DataSet()->IsUniDirectional())
    DatabaseError(SDataSetUnidirectional);
}
}  // namespace

// ---- The grid's link ----

TVnGridDataLink::TVnGridDataLink(TVnCustomDBGrid* grid) : FGrid(grid) { SetVisualControl(true); }

TVnGridDataLink::~TVnGridDataLink() { ClearMapping(); }

bool TVnGridDataLink::AddMapping(const String& fieldName) {
  if (FFieldCount >= MaxMapSize) RaiseGridError(STooManyColumns);
  TDataSet* dataSet = DataSet();
  TField* field = nullptr;
  // With a sparse map, an unknown name gives no field and its slot holds -1, so columns can name
  // fields that are missing.
  if (dataSet) field = FSparseMap ? dataSet->FindField(fieldName) : dataSet->FieldByName(fieldName);
  // The map grows only when full, doubling from 8 up to MaxMapSize: at 8 used entries it becomes
  // 16.
  if (static_cast<Integer>(FFieldMap.size()) == FFieldCount) {
    Int64 size = FFieldMap.empty() ? 8 : 2 * static_cast<Int64>(FFieldMap.size());
    if (size < FFieldCount) size = FFieldCount + 1;
    FFieldMap.resize(static_cast<size_t>(std::min<Int64>(size, MaxMapSize)));
  }
  FFieldMap[static_cast<size_t>(FFieldCount)] = EntryOf(dataSet, field);
  ++FFieldCount;
  return true;
}

// Returns the field's index in the dataset's field list. The grid asks for the field's free
// notification, so that it hears when the field is freed.
Integer TVnGridDataLink::EntryOf(TDataSet* dataSet, TField* field) {
  if (!field) return -1;
  field->FreeNotification(FGrid);
  return dataSet->FieldList()->IndexOfObject(field);
}

void TVnGridDataLink::Remap(Integer index, const String& fieldName) {
  TDataSet* dataSet = DataSet();
  if (!FSparseMap || !dataSet || index < 0 || index >= FFieldCount) return;
  TField* field = dataSet->FindField(fieldName);
  // When the field is the same, the slot is left alone and no second notification is asked for.
  if (field == GetFields(index)) return;
  FFieldMap[static_cast<size_t>(index)] = EntryOf(dataSet, field);
}

void TVnGridDataLink::ClearMapping() {
  FFieldMap.clear();
  FFieldMap.shrink_to_fit();
  FFieldCount = 0;
}

TField* TVnGridDataLink::GetFields(Integer index) const {
  const Integer mapped = GetMappedIndex(index);
  if (mapped < 0) return nullptr;
  TDataSet* dataSet = DataSet();
  // The mapped index is checked against the list's current count, because the list may have shrunk
  // since the slot was mapped.
  return dataSet && mapped < dataSet->FieldList()->Count() ? dataSet->FieldList()->Fields(mapped) : nullptr;
}

Integer TVnGridDataLink::GetMappedIndex(Integer index) const {
  if (index < 0 || index >= FFieldCount) return -1;
  return FFieldMap[static_cast<size_t>(index)];
}

bool TVnGridDataLink::DefaultFields() const {
  TDataSet* dataSet = DataSet();
  if (!dataSet) return true;
  // Default fields need automatic fields, and with a sparse map every slot must also have found
  // its field.
  if (!dataSet->Fields()->LifeCycles().Contains(lcAutomatic)) return false;
  if (FSparseMap)
    for (Integer i = 0; i < FFieldCount; ++i)
      if (FFieldMap[static_cast<size_t>(i)] < 0) return false;
  return true;
}

void TVnGridDataLink::Modified() {
  // The typed-text edit is noted at the first modification. IsModified then holds only while that
  // same edit goes on.
  if (!IsModified()) FModifiedEdit = FGrid->TypedTextEdit();
  FModified = true;
}

bool TVnGridDataLink::IsModified() const { return FModified && FModifiedEdit == FGrid->TypedTextEdit(); }

void TVnGridDataLink::Cancel() {
  FGrid->RaiseChangeLock();
  // Finally lowers the change lock even when the dataset's Cancel throws.
  auto lower = Finally([this] { FGrid->LowerChangeLock(); });
  if (TDataSet* dataSet = DataSet()) dataSet->Cancel();
}

void TVnGridDataLink::Reset() {
  // With a pending modification, the grid takes the record's values again and the flag is cleared.
  // Otherwise the dataset's edit is cancelled.
  if (FModified)
    RecordChanged(nullptr);
  else
    Cancel();
}

bool TVnGridDataLink::IsAggRow(Integer) { return false; }

void TVnGridDataLink::ActiveChanged() {
  CheckBidirectional(this, DataSource());
  FGrid->LinkActive(Active());
  FModified = false;
}

void TVnGridDataLink::DataSetChanged() {
  // A sort, an index or a filter may have changed the scan order of the selected bookmarks.
  if (FGrid->SelectedRows()) FGrid->SelectedRows()->OrderChanged();
  FGrid->DataChanged();
  FModified = false;
}

void TVnGridDataLink::DataSetScrolled(Integer distance) { FGrid->Scroll(distance); }

void TVnGridDataLink::EditingChanged() { FGrid->EditingChanged(); }

void TVnGridDataLink::FocusControl(TField*& field) {
  if (!field) return;
  FGrid->SetSelectedField(field);
  if (FGrid->SelectedField() == field && FGrid->AcquireFocus()) {
    field = nullptr;
    FGrid->ShowEditor();
  }
}

void TVnGridDataLink::LayoutChanged() {
  // The fields shown changed, not the record: the text typed into the editor stays.
  FGrid->BeginKeepTypedText();
  auto typed = Finally([this] { FGrid->EndKeepTypedText(); });
  const bool saved = FGrid->LayoutFromDataSet();
  FGrid->SetLayoutFromDataSet(true);
  {
    // The flag is put back after the grid's layout and before the inherited handling, even if the
    // layout throws.
    auto restore = Finally([this, saved] { FGrid->SetLayoutFromDataSet(saved); });
    FGrid->LayoutChanged();
  }
  inherited::LayoutChanged();
}

void TVnGridDataLink::RecordChanged(TField* field) {
  // When another data field changes during a typed edit, the typed text is written first. This is
  // not done for fixed columns, or while UpdateData is already running.
  if (IsModified() && field && field->FieldKind() == fkData && field != FGrid->SelectedField() && !FInUpdateData) {
    TVnColumn* column = FGrid->FindColumn(field->FieldName(), 0);
    if (column && column->Index() >= FGrid->FixedCols()) UpdateData();
  }
  FGrid->RecordChanged(field);
  FModified = false;
}

void TVnGridDataLink::UpdateData() {
  FInUpdateData = true;
  auto clear = Finally([this] { FInUpdateData = false; });
  // A text typed in an edit that ended goes nowhere: its record took it or dropped it then.
  if (IsModified()) FGrid->UpdateData();
  FModified = false;
}

// ---- The typed-text link ----

TVnTypedTextLink::TVnTypedTextLink(TVnCustomDBGrid* grid) : FGrid(grid) {}

void TVnTypedTextLink::DataEvent(TDataEvent event, NativeInt info) {
  if (event == deUpdateState) {
    const TDataSetState state = DataSource() ? DataSource()->State() : dsInactive;
    // FEdit rises once for each change of the source's state.
    if (state != FState) {
      FState = state;
      ++FEdit;
    }
  }
  inherited::DataEvent(event, info);
}

void TVnTypedTextLink::UpdateData() {
  // While the controls are on, the grid's own link takes the post's request.
  TDataSet* dataSet = DataSet();
  // Acts only while controls are disabled and the grid is not being destroyed.
  if (!dataSet || !dataSet->ControlsDisabled() || FGrid->ComponentState().Contains(csDestroying)) return;
  TVnGridDataLink* link = FGrid->DataLink();
  if (link && link->DataSource() == DataSource()) link->UpdateRecord();
}

// ---- The totals link ----

TVnTotalDataLink::TVnTotalDataLink(TVnCustomDBGrid* grid) : FGrid(grid) { SetVisualControl(true); }

void TVnTotalDataLink::UpdateBufferCount() {
  if (!Active()) return;
  TDataSet* dataSet = DataSet();
  // The window holds the record count, capped by DataMaxRow when that is positive. For example,
  // 500 records with 20 rows gives 20.
  Integer count = dataSet ? dataSet->RecordCount() : 0;
  const Integer maxRows = FGrid->Totals() ? FGrid->Totals()->DataMaxRow() : 0;
  if (maxRows > 0) count = std::min(count, maxRows);
  // An empty totals dataset, or one that cannot count, still has a window of one record.
  SetBufferCount(std::max(count, 1));
}

void TVnTotalDataLink::ActiveChanged() {
  CheckBidirectional(this, DataSource());
  UpdateBufferCount();
  FGrid->TotalsChanged(trCaption, nullptr);
}

void TVnTotalDataLink::DataSetChanged() {
  // Changes are ignored while the grid's update is in progress.
  if (FGrid->GetUpdateInProgress()) return;
  UpdateBufferCount();
  FGrid->TotalsChanged(trCaption, nullptr);
}

void TVnTotalDataLink::DataSetScrolled(Integer) {}

void TVnTotalDataLink::RecordChanged(TField* field) { FGrid->TotalsChanged(trTotalField, field); }

}  // namespace VnDBGrids

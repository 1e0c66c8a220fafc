/*
 * TDataSource sits between one dataset and a list of data links. A data event from the dataset
 * passes through the source's DataEvent, which filters it by the source's own state, forwards it
 * to the links through NotifyDataLinks, and then fires the source's handlers. Each link keeps a
 * window of BufferCount rows, starting at FFirstRecord, into the dataset's record buffers.
 * UpdateRange pulls that window back around the active record after changes and scrolls. Source
 * and link point at each other; AddDataLink and RemoveDataLink set both sides, while the
 * destructors unhook them without calling back. TFieldDataLink binds one named field, and
 * TMasterDataLink ties a detail dataset to its master's key fields.
 */
#include "platform/db/DataLinks.h"

#include <algorithm>

#include "platform/db/DBActions.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypeFacts.h"

namespace vcl {

// ---- TDataSource -------------------------------------------------------------------------

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

// Clears each link's back pointer and drops this source from the dataset's source list directly.
// No state notice and no RemoveDataSource call runs here.
TDataSource::~TDataSource() {
  // Deleted without Free: leave the partners without calling into them.
  for (TDataLink* link : FDataLinks) link->FDataSource = nullptr;
  FDataLinks.clear();
  if (FDataSet) {
    auto& sources = FDataSet->FDataSources;
    sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
  }
}

// Clears OnStateChange first, so the notices sent while detaching reach no handler. Links are then
// removed back to front, and each one goes to dsInactive through UpdateState.
void TDataSource::BeforeDestruction() {
  OnStateChange = nullptr;
  SetDataSet(nullptr);
  while (!FDataLinks.empty()) RemoveDataLink(FDataLinks.back());
  inherited::BeforeDestruction();
}

void TDataSource::Edit() {
  // Acts only from browse state. While editing, inserting or disabled (where FState is
  // dsInactive), nothing happens.
  if (FAutoEdit && FDataSet && FState == dsBrowse) FDataSet->Edit();
}

bool TDataSource::IsLinkedTo(TDataSet* dataSet) const {
  // SetDataSet uses this to refuse cycles. The const_cast is needed only because the dataset's
  // IsLinkedTo takes a non-const source.
  return dataSet && dataSet->IsLinkedTo(const_cast<TDataSource*>(this));
}

bool TDataSource::ExecuteAction(TBasicAction* action) {
  auto* dataSetAction = dynamic_cast<TDataSetAction*>(action);
  if (!dataSetAction || !dataSetAction->HandlesTarget(this)) return false;
  dataSetAction->ExecuteTarget(this);
  return true;
}

bool TDataSource::UpdateAction(TBasicAction* action) {
  auto* dataSetAction = dynamic_cast<TDataSetAction*>(action);
  if (!dataSetAction || !dataSetAction->HandlesTarget(this)) return false;
  dataSetAction->UpdateTarget(this);
  return true;
}

// FDataSet is cleared before RemoveDataSource, so the UpdateState that follows reports dsInactive
// and every link leaves the old dataset. The new dataset is attached only after that, and the
// final UpdateState brings the links to its state. The cycle check raises before anything has
// changed.
void TDataSource::SetDataSet(TDataSet* value) {
  if (value == FDataSet) return;
  if (value && value->IsLinkedTo(this)) DatabaseError(SCircularDataLink, this);
  if (FDataSet) {
    FDataSet->RemoveFreeNotification(this);
    TDataSet* old = FDataSet;
    FDataSet = nullptr;
    old->RemoveDataSource(this);
    // The links leave the old dataset before they meet the new one, also when both are open.
    UpdateState(true);
  }
  if (value) {
    FDataSet = value;
    value->FreeNotification(this);
    value->AddDataSource(this);
  }
  UpdateState(true);
}

void TDataSource::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  // Disabling makes UpdateState report dsInactive to every link, even though the dataset stays
  // open.
  UpdateState(true);
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // This opRemove arrives through the FreeNotification registered in SetDataSet when the dataset
  // is freed.
  if (operation == opRemove && component == FDataSet) SetDataSet(nullptr);
}

void TDataSource::DataEvent(TDataEvent event, NativeInt info, bool includeVisual) {
  // deUpdateState is handled even while inactive, because it is how the source leaves dsInactive.
  // All other events are dropped while inactive, reach the links first, and then reach the
  // source's handlers. For deFieldChange, info carries the changed TField.
  if (event == deUpdateState) {
    UpdateState(includeVisual);
    return;
  }
  if (FState == dsInactive) return;
  NotifyDataLinks(event, info, includeVisual);
  switch (event) {
    case deFieldChange:
      if (OnDataChange) OnDataChange(this, reinterpret_cast<TField*>(info));
      break;
    case deRecordChange: case deDataSetChange: case deDataSetScroll: case deLayoutChange:
      if (OnDataChange) OnDataChange(this, nullptr);
      break;
    case deUpdateRecord:
      if (OnUpdateData) OnUpdateData(this);
      break;
    default:
      break;
  }
}

void TDataSource::UpdateState(bool includeVisual) {
  // The new state is stored before the links hear of it, so a link that reads State() during the
  // notice sees the new value.
  const TDataSetState state = FEnabled && FDataSet ? FDataSet->State() : dsInactive;
  const TDataSetState prior = FState;
  FState = state;
  // Every link compares the new state with what it knew, so a link that was silenced while
  // controls were disabled catches up on the summary notice.
  NotifyDataLinks(deUpdateState, 0, includeVisual);
  if (state == prior || ComponentState().Contains(csDestroying)) return;
  if (OnStateChange) OnStateChange(this);
  // Leaving dsInactive also raises OnDataChange with no field, because a record is now visible.
  if (prior == dsInactive && OnDataChange) OnDataChange(this, nullptr);
}

void TDataSource::NotifyDataLinks(TDataEvent event, NativeInt info, bool includeVisual) {
  // Links may leave while they react: walk by index and re-check the bound.
  for (size_t i = 0; i < FDataLinks.size(); ++i) {
    TDataLink* link = FDataLinks[i];
    // TFieldDataLink sets VisualControl, so such links are skipped when includeVisual is false.
    if (!includeVisual && link->VisualControl()) continue;
    link->DataEvent(event, info);
  }
}

void TDataSource::AddDataLink(TDataLink* link) {
  FDataLinks.push_back(link);
  link->FDataSource = this;
  // The dataset recounts its buffers once the link is in the list. The link then takes up the
  // source's current state.
  if (FDataSet) FDataSet->UpdateBufferCount();
  link->UpdateState();
}

void TDataSource::RemoveDataLink(TDataLink* link) {
  // The back pointer is cleared first, so the link's UpdateState sees no source and goes inactive.
  link->FDataSource = nullptr;
  FDataLinks.erase(std::remove(FDataLinks.begin(), FDataLinks.end(), link), FDataLinks.end());
  link->UpdateState();
  if (FDataSet) FDataSet->UpdateBufferCount();
}

// ---- TDataLink ---------------------------------------------------------------------------

TDataLink::TDataLink() = default;

// Only unhooks from the source's list, with no state notice and no buffer recount.
TDataLink::~TDataLink() { Detach(); }

void TDataLink::BeforeDestruction() {
  // Cleared so that SetDataSource(nullptr) cannot raise SDataSourceChange during destruction.
  FDataSourceFixed = false;
  SetDataSource(nullptr);
  inherited::BeforeDestruction();
}

void TDataLink::Detach() {
  if (!FDataSource) return;
  auto& links = FDataSource->FDataLinks;
  links.erase(std::remove(links.begin(), links.end(), this), links.end());
  FDataSource = nullptr;
}

bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  // FEditing changes only when the dataset's new state comes back through UpdateState. A read-only
  // link never asks for edit.
  return FEditing;
}

void TDataLink::UpdateRecord() {
  // While FUpdating is set, field and record changes caused by this link's own UpdateData do not
  // come back as RecordChanged. Finally resets the flag even when UpdateData throws.
  FUpdating = true;
  auto done = Finally([&] { FUpdating = false; });
  UpdateData();
}

Integer TDataLink::MoveBy(Integer distance) {
  TDataSet* dataSet = DataSet();
  if (!dataSet) DatabaseError(SDataSetClosed);
  return dataSet->MoveBy(distance);
}

bool TDataLink::PositionAt(const TBookmark& bookmark, Integer row) {
  if (!FActive) return false;
  // Example: with BufferCount 5 and FFirstRecord 3, row 9 is clamped to 4 and becomes buffer index
  // 7.
  row = std::clamp(row, 0, FBufferCount - 1);
  return DataSet()->PositionAt(bookmark, row + FFirstRecord);
}

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

bool TDataLink::ExecuteAction(TBasicAction* action) { return FDataSource && FDataSource->ExecuteAction(action); }

bool TDataLink::UpdateAction(TBasicAction* action) { return FDataSource && FDataSource->UpdateAction(action); }

Integer TDataLink::ActiveRecord() const {
  TDataSet* dataSet = DataSet();
  // In dsSetKey the window is not used, so the row reads as 0.
  if (!FActive || !dataSet || FDataSource->State() == dsSetKey) return 0;
  return dataSet->FActiveRecord - FFirstRecord;
}

void TDataLink::SetActiveRecord(Integer value) {
  TDataSet* dataSet = DataSet();
  if (!FActive || !dataSet || FDataSource->State() == dsSetKey) return;
  // Rows outside the buffers read as Null; the stored position stays within -1..BufferCount.
  const Int64 target = Int64{value} + FFirstRecord;
  // Int64 keeps value plus FFirstRecord from overflowing. Example: with 10 buffers and
  // FFirstRecord 2, value 20 gives 22 and is stored as 10, while value -5 gives -3 and is stored
  // as -1.
  dataSet->FActiveRecord = static_cast<Integer>(std::clamp<Int64>(target, -1, dataSet->FBufferCount));
}

void TDataLink::SetBufferCount(Integer value) {
  value = std::max(value, 1);
  if (value == FBufferCount) return;
  FBufferCount = value;
  if (TDataSet* dataSet = DataSet()) dataSet->UpdateBufferCount();
  if (FActive) UpdateRange();
}

Integer TDataLink::RecordCount() const {
  TDataSet* dataSet = DataSet();
  if (!FActive || !dataSet) return 0;
  if (FDataSource->State() == dsSetKey) return 1;
  // Example: 8 buffered records, FFirstRecord 5 and BufferCount 10 give 3 rows.
  return std::clamp(dataSet->FRecordCount - FFirstRecord, 0, FBufferCount);
}

bool TDataLink::Bof() const {
  TDataSet* dataSet = DataSet();
  // Without a dataset, the link reads as both Bof and Eof.
  return !dataSet || dataSet->Bof();
}

bool TDataLink::Eof() const {
  TDataSet* dataSet = DataSet();
  return !dataSet || dataSet->Eof();
}

void TDataLink::SetDataSource(TDataSource* value) {
  if (value == FDataSource) return;
  // Raises even when clearing the source. FDataSource itself is set only by AddDataLink and
  // RemoveDataLink.
  if (FDataSourceFixed) DatabaseError(SDataSourceChange, FDataSource);
  if (FDataSource) FDataSource->RemoveDataLink(this);
  if (value) value->AddDataLink(this);
}

void TDataLink::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  UpdateState();
}

void TDataLink::SetActive(bool value) {
  if (value == FActive) return;
  FActive = value;
  if (value)
    UpdateRange();
  else
    FFirstRecord = 0;
  // The window is reset or pulled into range before ActiveChanged runs, so overrides see a valid
  // FFirstRecord.
  ActiveChanged();
}

void TDataLink::SetEditing(bool value) {
  if (value == FEditing) return;
  FEditing = value;
  EditingChanged();
}

void TDataLink::UpdateState() {
  const TDataSetState state = FDataSource ? FDataSource->State() : dsInactive;
  SetActive(state != dsInactive);
  // Editing needs the link to be active, the source in an edit mode, and the link not read-only.
  SetEditing(FActive && dsEditModes.Contains(state) && !FReadOnly);
}

void TDataLink::UpdateRange() {
  TDataSet* dataSet = DataSet();
  if (!dataSet) return;
  const Integer active = dataSet->FActiveRecord;
  const Integer low = std::max(0, active - FBufferCount + 1);
  // Example: BufferCount 3, active record 5 and 10 buffered records give low 3 and high 5, so
  // FFirstRecord 0 becomes 3. With 4 records and active record 3, both low and high are 1.
  const Integer high = std::max(low, std::min(active, std::max(0, dataSet->FRecordCount - FBufferCount)));
  FFirstRecord = std::clamp(FFirstRecord, low, high);
}

void TDataLink::DataEvent(TDataEvent event, NativeInt info) {
  if (event == deUpdateState) {
    UpdateState();
    return;
  }
  // Every event other than deUpdateState is ignored while the link is inactive.
  if (!FActive) return;
  switch (event) {
    case deFieldChange:
    case deRecordChange:
      if (!FUpdating) RecordChanged(reinterpret_cast<TField*>(info));
      break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: {
      Integer distance = 0;
      if (FDataSource->State() != dsSetKey) {
        // Scroll events tell how far the buffered records moved within the buffers; the window
        // follows its records, then is pulled back around the active record.
        const Integer first = FFirstRecord + (event == deDataSetScroll ? static_cast<Integer>(info) : 0);
        FFirstRecord = first;
        UpdateRange();
        // This is how far UpdateRange had to pull the window. Example: FFirstRecord 2 with a
        // scroll of 3 gives 5; if it is pulled back to 4, the distance is -1.
        distance = FFirstRecord - first;
      }
      if (event == deDataSetChange)
        DataSetChanged();
      else if (event == deDataSetScroll)
        DataSetScrolled(distance);
      else
        LayoutChanged();
      break;
    }
    case deUpdateRecord:
      UpdateRecord();
      break;
    case deCheckBrowseMode:
      CheckBrowseMode();
      break;
    case deFocusControl:
      // info holds the address of a TField pointer, so a link can set it to null to claim the
      // focus request.
      FocusControl(*reinterpret_cast<TField**>(info));
      break;
    default:
      break;
  }
}

// ---- TFieldDataLink ----------------------------------------------------------------------

bool TFieldDataLink::Edit() {
  // Asks for edit only when the field may be modified. The result is the field-level editing flag.
  if (CanModify()) TDataLink::Edit();
  return FFieldEditing;
}

void TFieldDataLink::Reset() { RecordChanged(nullptr); }

bool TFieldDataLink::ExecuteAction(TBasicAction* action) {
  return TDataLink::ExecuteAction(action) || (FField && FField->ExecuteAction(action));
}

bool TFieldDataLink::UpdateAction(TBasicAction* action) {
  return TDataLink::UpdateAction(action) || (FField && FField->UpdateAction(action));
}

bool TFieldDataLink::CanModify() const { return !ReadOnly() && FField && FField->CanModify(); }

void TFieldDataLink::SetFieldName(const String& value) {
  if (value == FFieldName) return;
  FFieldName = value;
  UpdateField();
}

void TFieldDataLink::SetField(TField* value) {
  if (value == FField) return;
  FField = value;
  EditingChanged();
  // CanModify depends on the field, so editing is worked out again, and the control then shows the
  // new field's value.
  RecordChanged(nullptr);
}

void TFieldDataLink::UpdateField() {
  TField* field = nullptr;
  // The field stays null while inactive or when no name is set.
  if (Active() && !FFieldName.empty()) field = DataSet()->FieldByName(FFieldName);
  SetField(field);
}

void TFieldDataLink::ActiveChanged() {
  if (Active())
    UpdateField();
  else
    SetField(nullptr);
  if (OnActiveChange) OnActiveChange(this);
}

void TFieldDataLink::EditingChanged() {
  const bool editing = TDataLink::Editing() && CanModify();
  if (editing == FFieldEditing) return;
  FFieldEditing = editing;
  // Any change of field-level editing throws away the pending text change.
  FModified = false;
  if (OnEditingChange) OnEditingChange(this);
}

void TFieldDataLink::FocusControl(TField*& field) {
  // The control takes the focus through its own handler; the link only claims the request.
  if (field && field == FField && FControl) field = nullptr;
}

void TFieldDataLink::LayoutChanged() { UpdateField(); }

void TFieldDataLink::RecordChanged(TField* field) {
  // A change told while the dataset's fields were made again and before the layout notice reached
  // this link (a control working out totals as a reopen is announced): the link takes the new
  // field first rather than read the one that went.
  if (FField && Active() && !FFieldName.empty() && DataSet()->FindField(FFieldName) != FField) {
    UpdateField();
    return;
  }
  // A change of some other field is ignored. A null field means the whole record changed.
  if (field && field != FField) return;
  if (OnDataChange) OnDataChange(this);
  FModified = false;
}

void TFieldDataLink::UpdateData() {
  if (!FModified) return;
  if (FField && OnUpdateData) OnUpdateData(this);
  // FModified is cleared even when there is no field or no handler.
  FModified = false;
}

// ---- Right-to-left alignment of data-aware controls ----------------------------------------

bool OkToChangeFieldAlignment(const TField* field, TAlignment alignment) {
  // With no field, any alignment except centred may be mirrored.
  if (!field) return alignment != taCenter;
  // With a field, the alignment argument is not consulted; only the field's data type decides.
  return !IsNumericField(field->DataType()) && !IsDateTimeField(field->DataType());
}

bool DBUseRightToLeftAlignment(TBiDiMode controlBiDiMode, const TField* field) {
  // Without a field this passes taLeftJustify, which OkToChangeFieldAlignment accepts.
  return controlBiDiMode == bdRightToLeft &&
         OkToChangeFieldAlignment(field, field ? field->Alignment() : taLeftJustify);
}

// ---- TMasterDataLink ---------------------------------------------------------------------

void TMasterDataLink::SetFieldNames(const String& value) {
  if (value == FFieldNames) return;
  const String old = FFieldNames;
  FFieldNames = value;
  // If the new names fail, the old ones are restored, and ActiveChanged rebuilds FFields from them
  // before the error is raised again.
  try {
    ActiveChanged();
  } catch (...) {
    // Names the master lacks: the link keeps the ones it had.
    FFieldNames = old;
    ActiveChanged();
    throw;
  }
}

void TMasterDataLink::ActiveChanged() {
  FFields.clear();
  if (Active()) {
    try {
      DataSet()->GetFieldList(FFields, FFieldNames);
    } catch (...) {
      // No partly filled list is kept after GetFieldList raises.
      FFields.clear();
      throw;
    }
  }
  // A missing or dying detail gets neither a change notice nor a disable notice.
  if (!FDetail || FDetail->ComponentState().Contains(csDestroying)) return;
  // A master change needs the link to be active and to have key fields, or to follow any record
  // with blank names (a string of spaces counts as blank). Every other case disables the detail.
  if (Active() && (!FFields.empty() || (FFollowsAnyRecord && Trim(FFieldNames).empty()))) {
    if (OnMasterChange) OnMasterChange(this);
  } else if (OnMasterDisable) {
    OnMasterDisable(this);
  }
}

void TMasterDataLink::CheckBrowseMode() {
  if (FDetail && FDetail->Active()) FDetail->CheckBrowseMode();
}

void TMasterDataLink::RecordChanged(TField* field) {
  // In dsSetKey the master's buffer holds search keys, so nothing is passed on.
  if (!Active() || DataSource()->State() == dsSetKey) return;
  if (FFields.empty()) {
    // Without key fields, only whole-record changes count, and only for a link that follows any
    // record with blank names.
    if (!FFollowsAnyRecord || field || !Trim(FFieldNames).empty()) return;
  } else if (field && std::find(FFields.begin(), FFields.end(), field) == FFields.end()) {
    return;
  }
  if (OnMasterChange) OnMasterChange(this);
}

}  // namespace vcl

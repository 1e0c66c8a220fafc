// TDataSet: editing, posting, deleting and calculated fields.
#include "platform/db/DataSet.h"
#include "platform/db/RecordScanScope.h"
#include "platform/db/ScanReadWatch.h"

namespace vcl {

void TDataSet::InitRecord(TRecordBuffer buffer) {
  InternalInitRecord(buffer);
  ClearCalcFields(buffer);
  SetBookmarkFlag(buffer, bfInserted);
}

void TDataSet::Edit() {
  // A second Edit while already editing or inserting does nothing, so callers may call it without
  // checking the state first.
  if (FState == dsEdit || FState == dsInsert) return;
  // An empty dataset has no record to edit, so Edit starts an insert instead.
  if (FRecordCount == 0) {
    Insert();
    return;
  }
  CheckBrowseMode();
  CheckCanModify();
  CheckParentState();
  DoBeforeEdit();
  // InternalEdit runs through CheckOperation, so OnEditError can retry or abort it before the
  // state changes.
  CheckOperation(&TDataSet::InternalEdit, OnEditError);
  // Calculated fields are recomputed for the active buffer before the state becomes dsEdit.
  GetCalcFields(ActiveBuffer());
  SetState(dsEdit);
  DataEvent(deRecordChange, 0);
  DoAfterEdit();
}

void TDataSet::BeginInsertAppend() {
  CheckBrowseMode();
  CheckCanModify();
  CheckParentState();
  DoBeforeInsert();
  DoBeforeScroll();
}

void TDataSet::EndInsertAppend() {
  SetState(dsInsert);
  try {
    DoOnNewRecord();
  } catch (...) {
    UpdateCursorPos();
    SetState(dsBrowse);
    Resync({});
    throw;
  }
  // Values set by OnNewRecord don't count as changes, so CheckBrowseMode cancels rather than posts
  // a new record nobody touched.
  FModified = false;
  DataEvent(deDataSetChange, 0);
  DoAfterInsert();
  DoAfterScroll();
}

void TDataSet::Insert() {
  BeginInsertAppend();
  NormalizeActiveRecord();
  // The new record goes before the current one and stands for its position until posted.
  TBookmark current;
  if (FRecordCount > 0 && FBookmarkSize > 0) {
    current.resize(static_cast<size_t>(FBookmarkSize));
    GetBookmarkData(FBuffers[static_cast<size_t>(FActiveRecord)], current.data());
  }
  MoveBuffer(FRecordCount, FActiveRecord);
  TRecordBuffer buffer = FBuffers[static_cast<size_t>(FActiveRecord)];
  InitRecord(buffer);
  // With no records the new one is flagged bfBOF; otherwise it carries the bookmark of the record
  // it was inserted before.
  if (FRecordCount == 0)
    SetBookmarkFlag(buffer, bfBOF);
  else if (!current.empty())
    SetBookmarkData(buffer, current.data());
  // The count grows only while free buffers remain; with 10 buffers already holding 10 records it
  // stays 10.
  if (FRecordCount < FBufferCount) ++FRecordCount;
  InternalInsert();
  EndInsertAppend();
}

void TDataSet::Append() {
  BeginInsertAppend();
  // Append drops the buffered window: the new record is the only buffer, flagged bfEOF, and
  // GetPriorRecords fills in the records before it.
  ClearBuffers();
  TRecordBuffer buffer = FBuffers[0];
  InitRecord(buffer);
  SetBookmarkFlag(buffer, bfEOF);
  FRecordCount = 1;
  FBOF = false;
  GetPriorRecords();
  InternalInsert();
  EndInsertAppend();
}

void TDataSet::UpdateRecord() {
  if (!dsEditModes.Contains(FState)) DatabaseError(SNotEditing, this);
  DataEvent(deUpdateRecord, 0);
}

void TDataSet::Post() {
  UpdateRecord();
  // UpdateRecord already raises outside the edit modes; this check lets only dsEdit and dsInsert
  // post, and other edit modes return without posting.
  if (FState != dsEdit && FState != dsInsert) return;
  DataEvent(deCheckBrowseMode, 0);
  DoBeforePost();
  CheckOperation(&TDataSet::InternalPost, OnPostError);
  SetState(dsBrowse);
  Resync({});
  DoAfterPost();
}

void TDataSet::Cancel() {
  if (FState != dsEdit && FState != dsInsert) return;
  DataEvent(deCheckBrowseMode, 0);
  DoBeforeCancel();
  // Insert fired the scroll events when it began, so cancelling an insert fires them again as the
  // view returns to a stored record; cancelling an edit stays on the same record.
  const bool scrollEvents = FState == dsInsert;
  if (scrollEvents) DoBeforeScroll();
  UpdateCursorPos();
  InternalCancel();
  SetState(dsBrowse);
  Resync({});
  DoAfterCancel();
  if (scrollEvents) DoAfterScroll();
}

void TDataSet::Delete() {
  CheckActive();
  // An unposted insert or key entry is discarded instead of deleting a stored record.
  if (FState == dsInsert || FState == dsSetKey) {
    Cancel();
    return;
  }
  if (FRecordCount == 0) DatabaseError(SDataSetEmpty, this);
  CheckCanModify();  // a read-only dataset must not lose records either
  CheckParentState();
  DataEvent(deCheckBrowseMode, 0);
  DoBeforeDelete();
  DoBeforeScroll();
  CheckOperation(&TDataSet::InternalDelete, OnDeleteError);
  SetState(dsBrowse);
  Resync({});
  DoAfterDelete();
  DoAfterScroll();
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode, 0);
  if (FState != dsEdit && FState != dsInsert) return;
  UpdateRecord();
  // Pending changes are posted only if something was modified; an untouched edit or insert is
  // cancelled.
  if (FModified)
    Post();
  else
    Cancel();
}

void TDataSet::Refresh() {
  CheckActive();
  DoBeforeRefresh();
  CheckBrowseMode();
  UpdateCursorPos();
  try {
    InternalRefresh();
  } catch (...) {
    // Buffers are reread so the view matches the cursor again even though the refresh failed.
    try {
      Resync({});
    } catch (...) {  // the refresh error is the one to report
    }
    throw;
  }
  Resync({});
  DoAfterRefresh();
}

void TDataSet::ClearFields() {
  if (!dsEditModes.Contains(FState)) DatabaseError(SNotEditing, this);
  DataEvent(deCheckBrowseMode, 0);
  for (TField* field : *FFields)
    if ((field->FieldKind() == fkData || field->FieldKind() == fkInternalCalc) && !field->ReadOnly()) field->Clear();
  DataEvent(deRecordChange, 0);
}

void TDataSet::InsertRecordValues(std::initializer_list<Variant> values, bool append) {
  if (append)
    Append();
  else
    Insert();
  try {
    Integer index = 0;
    for (const Variant& value : values) {
      // Values past the last field are ignored. With {1, empty, "x"}, fields 0 and 2 are set and
      // field 1 keeps what InitRecord or OnNewRecord gave it.
      if (index >= FieldCount()) break;
      if (!value.IsEmpty()) FFields->Fields(index)->SetValue(value);
      ++index;
    }
    Post();
  } catch (...) {
    // Any failure while filling or posting cancels the new record, so no half-filled insert stays
    // open, and the error is rethrown.
    Cancel();
    throw;
  }
}

void TDataSet::AppendRecord(std::initializer_list<Variant> values) { InsertRecordValues(values, true); }

void TDataSet::InsertRecord(std::initializer_list<Variant> values) { InsertRecordValues(values, false); }

void TDataSet::InternalPost() { CheckRequiredFields(); }

void TDataSet::CheckRequiredFields() {
  for (Integer i = 0; i < FFieldList->Count(); ++i) {
    TField* field = FFieldList->Fields(i);
    // Writable stored fields are checked; autoincrement fields are skipped because their value is
    // not entered here.
    if (field->Required() && !field->ReadOnly() && field->FieldKind() == fkData &&
        field->DataType() != ftAutoInc && field->IsNull()) {
      // A stored value the field cannot show is still there, and stays as it is.
      if (String stored; UnreadableValue(field, stored)) continue;
      // Focus moves to the field's control before the error is raised, so the user lands on the
      // empty field.
      field->FocusControl();
      DatabaseErrorFmt(SFieldRequired, {field->DisplayName()});
    }
  }
}

void TDataSet::CheckOperation(void (TDataSet::*operation)(), const TDataSetErrorEvent& errorEvent) {
  // The operation is retried for any action other than daFail or daAbort, so a handler that fixes
  // the cause can ask for another try; the cursor is repositioned before each attempt.
  for (;;) {
    try {
      UpdateCursorPos();
      (this->*operation)();
      return;
    } catch (EDatabaseError& error) {
      TDataAction action = daFail;
      if (errorEvent) errorEvent(this, error, action);
      if (action == daFail) throw;
      if (action == daAbort) Abort();
    }
  }
}

void TDataSet::DoOnNewRecord() {
  if (OnNewRecord) OnNewRecord(this);
}

// ---- Calculated fields -------------------------------------------------------------------

void TDataSet::GetCalcFields(TRecordBuffer buffer) {
  // With no calculated-field space or no buffer there is nothing to compute.
  if (FCalcFieldsSize == 0 || !buffer) return;
  // A record read for a scan that asked for none (the scan reads it in the filter state).
  if (FState == dsFilter && TRecordScanWithoutCalcFields::Active(this)) return;
  CalculateFieldsIn(dsCalcFields, buffer);
  TScanReadWatch::NoteCalculated(this, buffer);
}

void TDataSet::CalculateFieldsIn(TDataSetState state, TRecordBuffer buffer) {
  TRecordBuffer savedBuffer = FCalcBuffer;
  const TDataSetState saved = SetTempState(state);
  // State and FCalcBuffer are restored even when a calculation throws, so a calculation started
  // inside another one hands back the outer buffer and state.
  auto restore = Finally([&] {
    RestoreState(saved);
    FCalcBuffer = savedBuffer;
  });
  CalculateFields(buffer);
}

void TDataSet::CalculateFields(TRecordBuffer buffer) {
  FCalcBuffer = buffer;
  // In dsInternalCalc only OnCalcFields runs; clearing and lookups happen only for a full
  // calculation.
  if (FState != dsInternalCalc) {
    ClearCalcFields(buffer);
    for (Integer i = 0; i < FFieldList->Count(); ++i) {
      TField* field = FFieldList->Fields(i);
      if (field->FieldKind() == fkLookup) field->CalcLookupValue();
    }
  }
  DoOnCalcFields();
}

void TDataSet::RefreshInternalCalcFields(TRecordBuffer buffer) {
  if (!FInternalCalcFields || !buffer) return;
  CalculateFieldsIn(dsInternalCalc, buffer);
}

void TDataSet::DoOnCalcFields() {
  if (OnCalcFields) OnCalcFields(this);
}

void TDataSet::UpdateCalcFields() {
  // Automatic recalculation happens only while editing or inserting, and only when FAutoCalcFields
  // is set.
  if ((FState != dsEdit && FState != dsInsert) || !FAutoCalcFields) return;
  GetCalcFields(ActiveBuffer());
}

}  // namespace vcl

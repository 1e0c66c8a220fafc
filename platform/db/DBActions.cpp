/*
 * Implements the base dataset action and the ten concrete actions built on it. Execute and Update
 * first let TBasicAction handle the call; when it reports the call unhandled, they fall back to
 * the action's own DataSource, check it with HandlesTarget, then call the virtual ExecuteTarget or
 * UpdateTarget. Each concrete action sets its caption and hint in its constructor. Its
 * ExecuteTarget calls one dataset method, and its UpdateTarget sets Enabled from the dataset's
 * state. FDataSource is a plain pointer, kept valid by Notification.
 */
#include "platform/db/DBActions.h"

#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ComponentReference.h"

namespace vcl {

// ---- TDataSetAction ----------------------------------------------------------------------

void TDataSetAction::SetDataSource(TDataSource* value) { ReplaceComponentReference(this, FDataSource, value); }

// The inherited handler runs first. The pointer is then cleared on removal, so Execute and Update
// never reach a destroyed data source.
void TDataSetAction::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FDataSource) FDataSource = nullptr;
}

// With no DataSource set, any data source that has a dataset is accepted. With one set, only that
// same object is accepted. A data source without a dataset is refused in both cases.
bool TDataSetAction::HandlesTarget(TObject* target) {
  auto* source = dynamic_cast<TDataSource*>(target);
  if (!source || !source->DataSet()) return false;
  return !FDataSource || source == FDataSource;
}

// Gives null for a target that is not a data source. The concrete ExecuteTarget and UpdateTarget
// use the result without a check, so they depend on HandlesTarget having accepted the target
// first.
TDataSet* TDataSetAction::GetDataSet(TObject* target) const {
  auto* source = dynamic_cast<TDataSource*>(target);
  return source ? source->DataSet() : nullptr;
}

// False means nothing ran: either no DataSource is set, or it currently has no dataset.
bool TDataSetAction::Execute() {
  if (TBasicAction::Execute()) return true;
  if (!FDataSource || !HandlesTarget(FDataSource)) return false;
  ExecuteTarget(FDataSource);
  return true;
}

// Always reports true. Without a usable DataSource the action is disabled rather than left with
// its last Enabled value.
bool TDataSetAction::Update() {
  if (TBasicAction::Update()) return true;
  if (FDataSource && HandlesTarget(FDataSource))
    UpdateTarget(FDataSource);
  else
    SetEnabled(false);
  return true;
}

// Change is called only when the value really differs, so an UpdateTarget that sets the same
// Enabled on every update cycle notifies no one.
void TDataSetAction::SetCaption(const String& value) {
  if (value == FCaption) return;
  FCaption = value;
  Change();
}

void TDataSetAction::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  Change();
}

void TDataSetAction::SetHint(const String& value) {
  if (value == FHint) return;
  FHint = value;
  Change();
}

void TDataSetAction::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  Change();
}

// Writes the fields directly, without Change; every constructor below uses it before any client
// can be attached.
void TDataSetAction::SetDefaults(const String& caption, const String& hint) {
  FCaption = caption;
  FHint = hint;
}

// ---- The actions ---------------------------------------------------------------------------

namespace {

// Insert and Edit share this test. Any state in dsEditModes disables them, so a record already
// being edited or inserted cannot be entered again.
bool CanEditRecords(const TDataSet* dataSet) {
  return dataSet->Active() && dataSet->CanModify() && !dsEditModes.Contains(dataSet->State());
}

// Only dsEdit and dsInsert count here; Post and Cancel share this test.
bool IsEditingRecord(const TDataSet* dataSet) {
  return dataSet->Active() && (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
}

}  // namespace

TDataSetFirst::TDataSetFirst(TComponent* owner) : TDataSetAction(owner) { SetDefaults("&First", "First record"); }
void TDataSetFirst::ExecuteTarget(TObject* target) { GetDataSet(target)->First(); }
// First and Prior use the same Bof test, so both are disabled once the cursor is at the beginning.
void TDataSetFirst::UpdateTarget(TObject* target) {
  const TDataSet* dataSet = GetDataSet(target);
  SetEnabled(dataSet->Active() && !dataSet->Bof());
}

TDataSetPrior::TDataSetPrior(TComponent* owner) : TDataSetAction(owner) { SetDefaults("&Prior", "Prior record"); }
void TDataSetPrior::ExecuteTarget(TObject* target) { GetDataSet(target)->Prior(); }
void TDataSetPrior::UpdateTarget(TObject* target) {
  const TDataSet* dataSet = GetDataSet(target);
  SetEnabled(dataSet->Active() && !dataSet->Bof());
}

TDataSetNext::TDataSetNext(TComponent* owner) : TDataSetAction(owner) { SetDefaults("&Next", "Next record"); }
void TDataSetNext::ExecuteTarget(TObject* target) { GetDataSet(target)->Next(); }
// Next and Last use the same Eof test.
void TDataSetNext::UpdateTarget(TObject* target) {
  const TDataSet* dataSet = GetDataSet(target);
  SetEnabled(dataSet->Active() && !dataSet->Eof());
}

TDataSetLast::TDataSetLast(TComponent* owner) : TDataSetAction(owner) { SetDefaults("&Last", "Last record"); }
void TDataSetLast::ExecuteTarget(TObject* target) { GetDataSet(target)->Last(); }
void TDataSetLast::UpdateTarget(TObject* target) {
  const TDataSet* dataSet = GetDataSet(target);
  SetEnabled(dataSet->Active() && !dataSet->Eof());
}

TDataSetInsert::TDataSetInsert(TComponent* owner) : TDataSetAction(owner) { SetDefaults("&Insert", "Insert record"); }
void TDataSetInsert::ExecuteTarget(TObject* target) { GetDataSet(target)->Insert(); }
void TDataSetInsert::UpdateTarget(TObject* target) { SetEnabled(CanEditRecords(GetDataSet(target))); }

TDataSetDelete::TDataSetDelete(TComponent* owner) : TDataSetAction(owner) { SetDefaults("&Delete", "Delete record"); }
void TDataSetDelete::ExecuteTarget(TObject* target) { GetDataSet(target)->Delete(); }
// Bof and Eof both true together mark a dataset with no record to delete, which disables the
// action even while it is open and modifiable.
void TDataSetDelete::UpdateTarget(TObject* target) {
  const TDataSet* dataSet = GetDataSet(target);
  SetEnabled(dataSet->Active() && dataSet->CanModify() && !(dataSet->Bof() && dataSet->Eof()));
}

TDataSetEdit::TDataSetEdit(TComponent* owner) : TDataSetAction(owner) { SetDefaults("&Edit", "Edit record"); }
void TDataSetEdit::ExecuteTarget(TObject* target) { GetDataSet(target)->Edit(); }
void TDataSetEdit::UpdateTarget(TObject* target) { SetEnabled(CanEditRecords(GetDataSet(target))); }

TDataSetPost::TDataSetPost(TComponent* owner) : TDataSetAction(owner) { SetDefaults("P&ost", "Post edit"); }
void TDataSetPost::ExecuteTarget(TObject* target) { GetDataSet(target)->Post(); }
void TDataSetPost::UpdateTarget(TObject* target) { SetEnabled(IsEditingRecord(GetDataSet(target))); }

TDataSetCancel::TDataSetCancel(TComponent* owner) : TDataSetAction(owner) { SetDefaults("&Cancel", "Cancel edit"); }
void TDataSetCancel::ExecuteTarget(TObject* target) { GetDataSet(target)->Cancel(); }
void TDataSetCancel::UpdateTarget(TObject* target) { SetEnabled(IsEditingRecord(GetDataSet(target))); }

TDataSetRefresh::TDataSetRefresh(TComponent* owner) : TDataSetAction(owner) { SetDefaults("&Refresh", "Refresh data"); }
void TDataSetRefresh::ExecuteTarget(TObject* target) { GetDataSet(target)->Refresh(); }
// Refresh needs only an open dataset; edit state and position do not matter.
void TDataSetRefresh::UpdateTarget(TObject* target) { SetEnabled(GetDataSet(target)->Active()); }

}  // namespace vcl

// Focus and the input method: the grid takes the input method of the selected column while it
// has the focus and gives the screen's default back when it loses it; composition opens the
// editor. Leaving the grid cancels an untouched insert or hands a pending edit to the field.
#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Ime.h"
#include "platform/ui/Screen.h"

namespace VnDBGrids {

namespace {

// The window belongs to the grid's own in-place editor.
bool FocusFromOwnEditor(TInplaceEdit* editor, HWND window) {
  return editor && window && editor->HandleAllocated() && editor->Handle() == window;
}

}  // namespace

void TVnCustomDBGrid::SetIme() {
  if (!FColumns || FColumns->Count() == 0) return;
  SetImeName(FOriginalImeName);
  SetImeMode(FOriginalImeMode);
  // A column's value counts as its own when it differs from the grid's (original) one.
  if (TVnColumn* column = SelectedColumn()) {
    if (column->IsImeNameStored()) SetImeName(column->ImeName());
    if (column->IsImeModeStored()) SetImeMode(column->ImeMode());
  }
  FNeedRestoreImeName = !ImeName().empty();
  TInplaceEdit* editor = InplaceEditor();
  const TClass editorClass = GridClassHooks().EditorClass;
  if (editor && editorClass && editor->InheritsFrom(editorClass)) {
    editor->SetImeName(ImeName());
    editor->SetImeMode(ImeMode());
  }
}

void TVnCustomDBGrid::UpdateIme() {
  SetIme();
  vcl::SetImeName(ImeName());
  if (HandleAllocated()) vcl::SetImeMode(Handle(), ImeMode());
}

void TVnCustomDBGrid::WMSetFocus(TWMSetFocus& message) {
  FNeedRestoreImeName = false;
  if (!FocusFromOwnEditor(InplaceEditor(), message.FocusedWnd())) SetIme();
  Inherited(message);
}

void TVnCustomDBGrid::WMKillFocus(TWMKillFocus& message) {
  SetImeName(Screen ? Screen->DefaultIme() : String());
  SetImeMode(imDontCare);
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive) return;
  if (FNeedRestoreImeName && !FocusFromOwnEditor(InplaceEditor(), message.FocusedWnd()) && Screen)
    ActivateKeyboardLayout(Screen->DefaultKbLayout());
}

void TVnCustomDBGrid::WMIMEStartComp(TMessage& message) {
  Inherited(message);
  ShowEditor();
}

namespace {

// The focus went to a control that edits the same dataset (a record form beside the grid): the
// user goes on with the record there rather than leaving it. Data-aware controls tell their link
// through CM_GETDATALINK; an inner window of one asks up to it.
bool FocusGoesOnWithTheRecord(TDataSet* dataSet) {
  for (TControl* control = FindControl(GetFocus()); control; control = control->Parent()) {
    auto* link = reinterpret_cast<TDataLink*>(control->Perform(CM_GETDATALINK, 0, 0));
    if (link) return link->DataSet() == dataSet;
  }
  return false;
}

}  // namespace

// Leaving the grid: an insert nobody filled in is dropped (dgCancelOnExit) unless the focus goes
// to a control that fills in the same record; otherwise a pending edit goes to its field. When
// the field refuses it, the grid keeps the focus and the editor its text, and the error goes on
// to the caller.
void TVnCustomDBGrid::CMExit(TCMExit& message) {
  if (FDataLink->Active()) {
    TDataSet* dataSet = FDataLink->DataSet();
    try {
      if (FOptions.Contains(dgCancelOnExit) && dataSet->State() == dsInsert && !dataSet->Modified() &&
          !FDataLink->IsModified() && !FocusGoesOnWithTheRecord(dataSet))
        FDataLink->Cancel();
      else
        FDataLink->UpdateRecord();
    } catch (...) {
      SetFocus();
      throw;
    }
  }
  Inherited(message);
}

}  // namespace VnDBGrids

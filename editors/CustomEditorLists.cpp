// The drop-down lists of a stand-alone editor without a grid: the table of host classes, and
// the editor's opening and closing of them.
#include "editors/VnDBEditor.h"

namespace VnDBEditor {

TEditorListClasses& EditorListClasses() {
  static TEditorListClasses classes;
  return classes;
}

// ---- Opening and closing ----

void TVnDBCustomEditor::DropDown() {
  if (DBGrid()) {
    inherited::DropDown();
    return;
  }
  if (FActiveList) return;
  UpdateEditor();
  UpdateRecord();
  TVnDBGridDropDownListClass cls = GetEditorListClass();
  if (!cls) return;
  if (!cls->InheritsFrom(VnDBDropDown::TVnDBGridDropDownList::StaticClass())) return;
  // A grid host without a column serves the editor that owns it.
  TVnDBDropDownList* host = VnDBDropDown::TVnDBGridDropDownList::CreateGridList(cls, this, this, nullptr);
  FEditorList = host;
  host->FreeNotification(this);
  const TRect r = DropDownRect();
  host->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  host->OnDropDown = TNotifyEvent(this, &TVnDBCustomEditor::ListDropDown);
  host->OnCloseUp = VnDBDropDown::TNotifyCloseUpEvent(this, &TVnDBCustomEditor::ListCloseUp);
  host->FreeOnClose = true;
  host->DropDown();
}

void TVnDBCustomEditor::CloseUp(bool accept) {
  if (FActiveList && FEditorList) {
    FEditorList->CloseUp(accept);
    return;
  }
  inherited::CloseUp(accept);
}

void TVnDBCustomEditor::ListDropDown(TObject* sender) {
  inherited::ListDropDown(sender);
  if (!DBGrid() && OnListDropDown) OnListDropDown(this, sender);
}

void TVnDBCustomEditor::ListCloseUp(TObject* sender, bool& accept) {
  if (!DBGrid() && FEditorList && sender == FEditorList && OnListCloseUp)
    OnListCloseUp(this, sender, FEditorList->ListValue, accept);
  inherited::ListCloseUp(sender, accept);
  if (FEditorList && sender == FEditorList && FEditorList->FreeOnClose) FEditorList = nullptr;
}

}  // namespace VnDBEditor

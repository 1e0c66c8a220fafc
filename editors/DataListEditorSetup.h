// What the calculator and the calendar hosts of a stand-alone editor share: finding their
// editor and taking its look.
#pragma once
#include "editors/VnDBDropDown.h"
#include "editors/VnDBEditor.h"
#include "grid/model/GridGradient.h"

namespace VnDBDataList {

// The editor a host serves: its owner, when it is an editor with column settings and no grid
// column is given.
inline VnDBEditor::TVnDBCustomEditor* DataListHostEditor(vcl::TComponent* owner, VnDBGrids::TVnColumn* column) {
  return column ? nullptr : dynamic_cast<VnDBEditor::TVnDBCustomEditor*>(owner);
}

// The popup takes the editor's look; the host reads in the editor's direction.
inline void CopyDataListEditorLook(VnDBDropDown::TVnDBDropDownList* host, VnDBDropDown::TVnDBPopupList* list,
                                   VnDBEditor::TVnDBCustomEditor* editor) {
  using namespace VktGraph;
  list->SetFixedStyle(VnDBGrids::fsGray);
  list->SetDrawingStyle(editor->DrawingStyle());
  list->Gradient()->SetOptions({goGradient, goHotButton, goHotTrack, goHotColor});
  host->SetBiDiMode(editor->UseRightToLeftAlignment() ? vcl::bdRightToLeft : vcl::bdLeftToRight);
  list->SetColor(editor->Color());
  list->SetImeMode(editor->ImeMode());
  list->SetImeName(editor->ImeName());
  list->SetStyleElements(editor->StyleElements());
}

}  // namespace VnDBDataList

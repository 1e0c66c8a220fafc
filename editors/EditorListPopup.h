// The popup of the editors' own one-field lists (lookup and pick list), shared by the grid's
// in-place editor and the stand-alone editors: a click on a record row chooses it.
#pragma once
#include "editors/VnDBDropDown.h"

namespace VnDBEditor {

class TVnEditorListPopup : public VnDBDropDown::TVnDBPopupListEx {
  VCL_CLASS(TVnEditorListPopup, VnDBDropDown::TVnDBPopupListEx)
 public:
  explicit TVnEditorListPopup(vcl::TComponent* owner) : VnDBDropDown::TVnDBPopupListEx(owner) {}

 protected:
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, vcl::Integer x, vcl::Integer y) override {
    auto alive = AliveToken();
    inherited::MouseUp(button, shift, x, y);
    if (!*alive || button != vcl::mbLeft) return;
    const vcl::Integer row = MouseCoord(x, y).Y - TitleOffset();
    if (row >= 0 && row < DataLink()->RecordCount()) CloseUp(true);
  }
};

// Sets up a host's popup (made with TVnEditorListPopup) to show one field of a dataset.
inline TVnEditorListPopup* SetupOneFieldListPopup(VnDBDropDown::TVnDBPopupList* popup, vcl::TDataSet* dataSet,
                                                  const vcl::String& field, vcl::Integer dropDownRows) {
  auto* list = static_cast<TVnEditorListPopup*>(popup);
  list->SwitchOptions({VnDBGrids::dgEditing, VnDBGrids::dgTitles, VnDBGrids::dgIndicator}, false);
  list->Columns()->Add()->SetFieldName(field);
  list->SetSearchField(field);
  list->ListAlignment = true;
  list->DropDownRows = dropDownRows;
  list->ListSource()->SetDataSet(dataSet);
  return list;
}

}  // namespace VnDBEditor

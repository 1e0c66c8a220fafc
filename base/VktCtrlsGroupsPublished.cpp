// The published properties of the pack's group box and its caption check box settings.
#include "base/VktCtrlsGroups.h"
#include "platform/ui/ControlsPublished.h"

namespace VktCtrls {

VCL_PUBLISHED(TVkGroupCheckBox,
  property("Action", &TVkGroupCheckBox::Action, &TVkGroupCheckBox::SetAction).defaultValue(caNone),
  property("Checked", &TVkGroupCheckBox::Checked, &TVkGroupCheckBox::SetChecked).defaultValue(true),
  property("Enabled", &TVkGroupCheckBox::Enabled, &TVkGroupCheckBox::SetEnabled).defaultValue(true),
  property("Visible", &TVkGroupCheckBox::Visible, &TVkGroupCheckBox::SetVisible).defaultValue(false));

VCL_PUBLISHED(TVkGroupBox,
  common({"Align", "Anchors", "BiDiMode", "Color", "Constraints", "DragCursor", "DragKind", "DragMode", "Enabled",
          "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "ShowHint", "StyleName", "Visible",
          "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnMouseEnter", "OnMouseLeave",
          "OnContextPopup", "OnResize", "Caption"}),
  property("CheckBox", &TVkCustomGroupBox::CheckBox, &TVkCustomGroupBox::SetCheckBox),
  common("Ctl3D"),
  property("DefaultHeaderFont", &TCustomGroupBox::DefaultHeaderFont, &TCustomGroupBox::SetDefaultHeaderFont)
      .defaultValue(true),
  common({"DockSite", "Font"}),
  property("Gradient", &TVkCustomGroupBox::Gradient, &TVkCustomGroupBox::SetGradient),
  property("HeaderFont", &TCustomGroupBox::HeaderFont, &TCustomGroupBox::SetHeaderFont)
      .stored(&TCustomGroupBox::IsHeaderFontStored),
  common({"Padding", "ParentBackground", "ParentCtl3D"}),
  property("PartialBackground", &TVkCustomGroupBox::PartialBackground, &TVkCustomGroupBox::SetPartialBackground)
      .defaultValue(true),
  common("PopupMenu"),
  property("ShowFrame", &TCustomGroupBox::ShowFrame, &TCustomGroupBox::SetShowFrame).defaultValue(true),
  common({"TabOrder", "TabStop", "OnAlignInsertBefore", "OnAlignPosition"}),
  property("OnCheckBoxChanged", &TVkCustomGroupBox::OnCheckBoxChanged),
  common({"OnDragDrop", "OnDockDrop", "OnDockOver", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit",
          "OnGesture", "OnGetSiteInfo", "OnMouseActivate", "OnStartDock", "OnStartDrag", "OnUnDock"}));

}  // namespace VktCtrls

// The published properties of the pack's check box and radio button.
#include "base/VktCtrlsChecks.h"
#include "platform/ui/ControlsPublished.h"

namespace VktCtrls {

// Properties come in alphabetical order, then events; common entries reuse shared declarations by
// name. Transparent defaults to true, as the constructor sets it. Checked defaults to false and
// State to cbUnchecked, which agree with each other. Alignment defaults to taRightJustify, and
// TabStop is given a default of true here.
VCL_PUBLISHED(TVkCheckBox,
  common({"Action", "Align"}),
  property("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment).defaultValue(taRightJustify),
  property("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed).defaultValue(false),
  common({"Anchors", "BiDiMode", "Caption"}),
  property("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked).defaultValue(false),
  common({"Color", "Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode", "Enabled", "Font",
          "ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"}),
  property("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState).defaultValue(cbUnchecked),
  common({"StyleName", "TabOrder"}),
  common("TabStop").defaultValue(true),
  property("Transparent", &TVkCustomCheckBox::Transparent, &TVkCustomCheckBox::SetTransparent).defaultValue(true),
  common("Visible"),
  property("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap).defaultValue(false),
  common({"OnClick", "OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit",
          "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseActivate", "OnMouseDown", "OnMouseEnter", "OnMouseLeave",
          "OnMouseMove", "OnMouseUp", "OnStartDock", "OnStartDrag"}));

// Unlike the check box, the radio button has no AllowGrayed or State property. It adds OnDblClick,
// and lists StyleName, TabOrder and TabStop as plain common entries with no TabStop default.
// Transparent defaults to true, matching the constructor's SetTransparent(true).
VCL_PUBLISHED(TVkRadioButton,
  common({"Action", "Align"}),
  property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment).defaultValue(taRightJustify),
  common({"Anchors", "BiDiMode", "Caption"}),
  property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).defaultValue(false),
  common({"Color", "Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode", "Enabled", "Font",
          "ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
          "StyleName", "TabOrder", "TabStop"}),
  property("Transparent", &TVkRadioButton::Transparent, &TVkRadioButton::SetTransparent).defaultValue(true),
  common("Visible"),
  property("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap).defaultValue(false),
  common({"OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
          "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseActivate", "OnMouseDown",
          "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDock", "OnStartDrag"}));

}  // namespace VktCtrls

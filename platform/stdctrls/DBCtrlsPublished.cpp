// What form files read and write of the data-aware controls: the field label, the field check
// box and the navigator. The data source comes before anything that looks at the dataset (the
// navigator's buttons), and the pack's data controls, which descend from these, keep their
// places: the order here is theirs for the names both publish.
#include "platform/stdctrls/DBCtrls.h"
#include "platform/ui/ControlsPublished.h"

namespace vcl {

using namespace published;

// The label's published list. AutoSize is declared with false as its default, which matches the
// TDBText constructor turning AutoSize off, unlike a plain label. Alignment, Transparent and
// WordWrap are read and set through TCustomLabel's accessors. DataField and DataSource go through
// TDBText's own accessors, which hand the source to the field data link and ask to be told when
// the source is freed. DataSource is given no default value.
VCL_PUBLISHED(TDBText,
  common("Align"),
  property("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment).defaultValue(taLeftJustify),
  common("Anchors"),
  common("AutoSize").defaultValue(false),
  common({"BiDiMode", "Color", "Constraints"}),
  property("DataField", &TDBText::DataField, &TDBText::SetDataField).defaultValue(String()),
  property("DataSource", &TDBText::DataSource, &TDBText::SetDataSource),
  common({"DragCursor", "DragKind", "DragMode", "Enabled", "Font", "ParentBiDiMode", "ParentColor", "ParentFont",
          "ParentShowHint", "PopupMenu", "ShowHint", "StyleElements", "StyleName"}),
  property("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).defaultValue(false),
  common("Visible"),
  property("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).defaultValue(false),
  common({"OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
          "OnMouseActivate", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnMouseEnter", "OnMouseLeave",
          "OnStartDock", "OnStartDrag"}));

// The field decides the state: Checked and State are not written.
VCL_PUBLISHED(TDBCheckBox,
  common({"Action", "Align"}),
  property("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment).defaultValue(taRightJustify),
  property("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed).defaultValue(false),
  common({"Anchors", "BiDiMode", "Caption", "Color", "Constraints", "Ctl3D"}),
  property("DataField", &TDBCheckBox::DataField, &TDBCheckBox::SetDataField).defaultValue(String()),
  property("DataSource", &TDBCheckBox::DataSource, &TDBCheckBox::SetDataSource),
  common({"DoubleBuffered", "DragCursor", "DragKind", "DragMode", "Enabled", "Font", "ParentBiDiMode", "ParentColor",
          "ParentCtl3D", "ParentDoubleBuffered", "ParentFont", "ParentShowHint", "PopupMenu"}),
  property("ReadOnly", &TDBCheckBox::ReadOnly, &TDBCheckBox::SetReadOnly).defaultValue(false),
  common({"ShowHint", "StyleElements", "StyleName", "TabOrder"}),
  common("TabStop").defaultValue(true),
  property("ValueChecked", &TDBCheckBox::ValueChecked, &TDBCheckBox::SetValueChecked).defaultValue(String("True")),
  property("ValueUnchecked", &TDBCheckBox::ValueUnchecked, &TDBCheckBox::SetValueUnchecked)
      .defaultValue(String("False")),
  common("Visible"),
  property("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap).defaultValue(false),
  common({"OnClick", "OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit",
          "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseActivate", "OnMouseDown", "OnMouseEnter", "OnMouseLeave",
          "OnMouseMove", "OnMouseUp", "OnStartDock", "OnStartDrag"}));

// The navigator's buttons are its own: form files never hold them.
VCL_PUBLISHED(TDBNavigator,
  common({"Align", "Anchors"}),
  property("ConfirmDelete", &TDBNavigator::ConfirmDelete, &TDBNavigator::SetConfirmDelete).defaultValue(true),
  common({"Constraints", "Ctl3D"}),
  property("DataSource", &TDBNavigator::DataSource, &TDBNavigator::SetDataSource),
  common({"DoubleBuffered", "DragCursor", "DragKind", "DragMode", "Enabled"}),
  property("Flat", &TDBNavigator::Flat, &TDBNavigator::SetFlat).defaultValue(false),
  property("Hints", &TDBNavigator::Hints, &TDBNavigator::SetHints),
  property("Kind", &TDBNavigator::Kind, &TDBNavigator::SetKind).defaultValue(dbnHorizontal),
  common({"ParentCtl3D", "ParentDoubleBuffered", "ParentShowHint", "PopupMenu", "ShowHint", "StyleElements",
          "StyleName", "TabOrder", "TabStop"}),
  property("VisibleButtons", &TDBNavigator::VisibleButtons, &TDBNavigator::SetVisibleButtons)
      .defaultValue(DefaultNavButtons),
  common("Visible"),
  property("BeforeAction", &TDBNavigator::BeforeAction),
  property("OnClick", &TDBNavigator::OnClick),
  common({"OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit",
          "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDock",
          "OnStartDrag"}));

}  // namespace vcl

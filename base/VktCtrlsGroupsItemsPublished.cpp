// The published properties of the pack's radio group and check group.
#include "base/VktCtrlsGroupsItems.h"
#include "platform/ui/ControlsPublished.h"

namespace VktCtrls {

using namespace published;

namespace {

// What both groups publish besides their columns, items and selection.
detail::TPublishedEntry ItemGroupEntries() {
  // Entries are listed in publishing order: common names publish by name properties the control
  // class already has, and each property entry binds a getter and, where given, a setter. The
  // header font, its switch and the frame are reached through the platform group box class, and
  // the check box, gradient and partial background through the pack's own. DefaultHeaderFont,
  // PartialBackground and ShowFrame declare true as their default, while HeaderFont is stored only
  // when IsHeaderFontStored says so.
  return entries({
    common({"Align", "Anchors", "BiDiMode", "Color", "Constraints", "DragCursor", "DragKind", "DragMode", "Enabled",
            "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "ShowHint", "StyleName", "Visible",
            "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnMouseEnter", "OnMouseLeave",
            "OnContextPopup", "OnResize", "Caption"}),
    property("CheckBox", &TVkCustomGroupBox::CheckBox, &TVkCustomGroupBox::SetCheckBox),
    common("Ctl3D"),
    property("DefaultHeaderFont", &TCustomGroupBox::DefaultHeaderFont, &TCustomGroupBox::SetDefaultHeaderFont)
        .defaultValue(true),
    common("Font"),
    property("Gradient", &TVkCustomGroupBox::Gradient, &TVkCustomGroupBox::SetGradient),
    property("HeaderFont", &TCustomGroupBox::HeaderFont, &TCustomGroupBox::SetHeaderFont)
        .stored(&TCustomGroupBox::IsHeaderFontStored),
    common({"ParentBackground", "ParentCtl3D"}),
    property("PartialBackground", &TVkCustomGroupBox::PartialBackground, &TVkCustomGroupBox::SetPartialBackground)
        .defaultValue(true),
    common("PopupMenu"),
    property("ShowFrame", &TCustomGroupBox::ShowFrame, &TCustomGroupBox::SetShowFrame).defaultValue(true),
    common({"TabOrder", "TabStop"}),
    property("OnCheckBoxChanged", &TVkCustomGroupBox::OnCheckBoxChanged),
    common({"OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit", "OnGesture", "OnStartDock",
            "OnStartDrag"})});
}

}  // namespace

// Columns and Items come before ItemIndex and Checked so that a form file's selection finds
// its buttons.
VCL_PUBLISHED(TVkRadioGroup,
  ItemGroupEntries(),
  property("Columns", &TVkCustomRadioGroup::Columns, &TVkCustomRadioGroup::SetColumns).defaultValue(1),
  property("Items", &TVkCustomRadioGroup::Items, &TVkCustomRadioGroup::SetItems),
  property("ItemIndex", &TVkCustomRadioGroup::ItemIndex, &TVkCustomRadioGroup::SetItemIndex).defaultValue(-1));

// The check group takes the same shared entries as the radio group and likewise puts Columns and
// Items ahead of its selection. Checked declares its default as Cardinal{0}, a zero typed as
// Cardinal rather than a plain int literal.
VCL_PUBLISHED(TVkCheckGroup,
  ItemGroupEntries(),
  property("Columns", &TVkCustomCheckGroup::Columns, &TVkCustomCheckGroup::SetColumns).defaultValue(1),
  property("Items", &TVkCustomCheckGroup::Items, &TVkCustomCheckGroup::SetItems),
  property("Checked", &TVkCustomCheckGroup::Checked, &TVkCustomCheckGroup::SetChecked).defaultValue(Cardinal{0}));

}  // namespace VktCtrls

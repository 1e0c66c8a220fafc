// The published properties of the pack's group box (with its caption check box settings), radio
// group and check group.
#include "base/VktCtrlsGroups.h"
#include "base/VktCtrlsGroupsItems.h"
#include "platform/ui/ControlsPublished.h"

namespace VktCtrls {

using namespace published;

namespace {

// How all three start: the control entries, the caption with its check box, the header font switch.
detail::TPublishedEntry GroupBoxHeadEntries() {
  // Holds the shared beginning in publishing order: the control names ending with Caption, then
  // CheckBox, Ctl3D and DefaultHeaderFont with true as its default. The group box uses it directly
  // and the radio and check groups reach it through ItemGroupEntries, so an entry added or moved
  // here changes the order of all three.
  return entries({
    common({"Align", "Anchors", "BiDiMode", "Color", "Constraints", "DragCursor", "DragKind", "DragMode", "Enabled",
            "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "ShowHint", "StyleName", "Visible",
            "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnMouseEnter", "OnMouseLeave",
            "OnContextPopup", "OnResize", "Caption"}),
    property("CheckBox", &TVkCustomGroupBox::CheckBox, &TVkCustomGroupBox::SetCheckBox),
    common("Ctl3D"),
    property("DefaultHeaderFont", &TCustomGroupBox::DefaultHeaderFont, &TCustomGroupBox::SetDefaultHeaderFont)
        .defaultValue(true)});
}

// What both groups publish besides their columns, items and selection.
detail::TPublishedEntry ItemGroupEntries() {
  // Nests the head entries as the first element of a larger list, then adds the rest of what the
  // radio and check groups share, including Touch after TabOrder and TabStop. HeaderFont carries a
  // stored predicate instead of a default, so IsHeaderFontStored decides whether it is written.
  return entries({
    GroupBoxHeadEntries(),
    common("Font"),
    property("Gradient", &TVkCustomGroupBox::Gradient, &TVkCustomGroupBox::SetGradient),
    property("HeaderFont", &TCustomGroupBox::HeaderFont, &TCustomGroupBox::SetHeaderFont)
        .stored(&TCustomGroupBox::IsHeaderFontStored),
    common({"ParentBackground", "ParentCtl3D"}),
    property("PartialBackground", &TVkCustomGroupBox::PartialBackground, &TVkCustomGroupBox::SetPartialBackground)
        .defaultValue(true),
    common("PopupMenu"),
    property("ShowFrame", &TCustomGroupBox::ShowFrame, &TCustomGroupBox::SetShowFrame).defaultValue(true),
    common({"TabOrder", "TabStop", "Touch"}),
    property("OnCheckBoxChanged", &TVkCustomGroupBox::OnCheckBoxChanged),
    common({"OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit", "OnGesture", "OnStartDock",
            "OnStartDrag"})});
}

}  // namespace

// The caption check box's published settings: Action declares caNone, Checked and Enabled true,
// and Visible false as their defaults.
VCL_PUBLISHED(TVkGroupCheckBox,
  property("Action", &TVkGroupCheckBox::Action, &TVkGroupCheckBox::SetAction).defaultValue(caNone),
  property("Checked", &TVkGroupCheckBox::Checked, &TVkGroupCheckBox::SetChecked).defaultValue(true),
  property("Enabled", &TVkGroupCheckBox::Enabled, &TVkGroupCheckBox::SetEnabled).defaultValue(true),
  property("Visible", &TVkGroupCheckBox::Visible, &TVkGroupCheckBox::SetVisible).defaultValue(false));

// The group box starts from the same head entries but writes its tail out itself: besides what the
// item groups publish, it adds DockSite, Padding, the align events OnAlignInsertBefore and
// OnAlignPosition, and the docking and mouse activation events, none of which the radio and check
// groups list.
VCL_PUBLISHED(TVkGroupBox,
  GroupBoxHeadEntries(),
  common({"DockSite", "Font"}),
  property("Gradient", &TVkCustomGroupBox::Gradient, &TVkCustomGroupBox::SetGradient),
  property("HeaderFont", &TCustomGroupBox::HeaderFont, &TCustomGroupBox::SetHeaderFont)
      .stored(&TCustomGroupBox::IsHeaderFontStored),
  common({"Padding", "ParentBackground", "ParentCtl3D"}),
  property("PartialBackground", &TVkCustomGroupBox::PartialBackground, &TVkCustomGroupBox::SetPartialBackground)
      .defaultValue(true),
  common("PopupMenu"),
  property("ShowFrame", &TCustomGroupBox::ShowFrame, &TCustomGroupBox::SetShowFrame).defaultValue(true),
  common({"TabOrder", "TabStop", "Touch", "OnAlignInsertBefore", "OnAlignPosition"}),
  property("OnCheckBoxChanged", &TVkCustomGroupBox::OnCheckBoxChanged),
  common({"OnDragDrop", "OnDockDrop", "OnDockOver", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit",
          "OnGesture", "OnGetSiteInfo", "OnMouseActivate", "OnStartDock", "OnStartDrag", "OnUnDock"}));

// Columns and Items come before ItemIndex and Checked so that a form file's selection finds
// its buttons.
VCL_PUBLISHED(TVkRadioGroup,
  ItemGroupEntries(),
  property("Columns", &TVkCustomRadioGroup::Columns, &TVkCustomRadioGroup::SetColumns).defaultValue(1),
  property("Items", &TVkCustomRadioGroup::Items, &TVkCustomRadioGroup::SetItems),
  property("ItemIndex", &TVkCustomRadioGroup::ItemIndex, &TVkCustomRadioGroup::SetItemIndex).defaultValue(-1));

// As with the radio group, Columns and Items precede the selection, and Checked declares a
// Cardinal-typed zero as its default.
VCL_PUBLISHED(TVkCheckGroup,
  ItemGroupEntries(),
  property("Columns", &TVkCustomCheckGroup::Columns, &TVkCustomCheckGroup::SetColumns).defaultValue(1),
  property("Items", &TVkCustomCheckGroup::Items, &TVkCustomCheckGroup::SetItems),
  property("Checked", &TVkCustomCheckGroup::Checked, &TVkCustomCheckGroup::SetChecked).defaultValue(Cardinal{0}));

}  // namespace VktCtrls

// The published properties of the pack's radio group and check group.
#include "base/VktCtrlsGroupsItems.h"
#include "platform/rtl/Published.h"
#include "platform/stdctrls/ExtCtrlsPublished.h"

namespace VktCtrls {

namespace {
using namespace published;

// What both groups publish besides their own selection property.
detail::TPublishedEntries ItemGroupEntries() {
  return extctrls_published::Join(
      extctrls_published::ControlEntries(),
      {property("Caption", &TControl::Caption, &TControl::SetCaption),
       property("CheckBox", &TVkCustomGroupBox::CheckBox, &TVkCustomGroupBox::SetCheckBox),
       property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).defaultValue(true),
       property("DefaultHeaderFont", &TCustomGroupBox::DefaultHeaderFont, &TCustomGroupBox::SetDefaultHeaderFont)
           .defaultValue(true),
       property("Font", &TControl::Font, &TControl::SetFont),
       property("Gradient", &TVkCustomGroupBox::Gradient, &TVkCustomGroupBox::SetGradient),
       property("HeaderFont", &TCustomGroupBox::HeaderFont, &TCustomGroupBox::SetHeaderFont),
       property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground)
           .defaultValue(false),
       property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).defaultValue(true),
       property("PartialBackground", &TVkCustomGroupBox::PartialBackground, &TVkCustomGroupBox::SetPartialBackground)
           .defaultValue(true),
       property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
       property("ShowFrame", &TCustomGroupBox::ShowFrame, &TCustomGroupBox::SetShowFrame).defaultValue(true),
       property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
       property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).defaultValue(false),
       property("OnCheckBoxChanged", &TVkCustomGroupBox::OnCheckBoxChanged),
       property("OnDragDrop", &TControl::OnDragDrop),
       property("OnDragOver", &TControl::OnDragOver),
       property("OnEndDock", &TControl::OnEndDock),
       property("OnEndDrag", &TControl::OnEndDrag),
       property("OnEnter", &TWinControl::OnEnter),
       property("OnExit", &TWinControl::OnExit),
       property("OnGesture", &TControl::OnGesture),
       property("OnStartDock", &TControl::OnStartDock),
       property("OnStartDrag", &TControl::OnStartDrag)});
}

// Columns and Items come before ItemIndex and Checked so that a form file's selection finds
// its buttons.
const detail::TPublishedRegistrar radioGroupRegistration(
    TVkRadioGroup::StaticClass(),
    extctrls_published::Join(
        ItemGroupEntries(),
        {property("Columns", &TVkCustomRadioGroup::Columns, &TVkCustomRadioGroup::SetColumns).defaultValue(1),
         property("Items", &TVkCustomRadioGroup::Items, &TVkCustomRadioGroup::SetItems),
         property("ItemIndex", &TVkCustomRadioGroup::ItemIndex, &TVkCustomRadioGroup::SetItemIndex).defaultValue(-1)}));

const detail::TPublishedRegistrar checkGroupRegistration(
    TVkCheckGroup::StaticClass(),
    extctrls_published::Join(
        ItemGroupEntries(),
        {property("Columns", &TVkCustomCheckGroup::Columns, &TVkCustomCheckGroup::SetColumns).defaultValue(1),
         property("Items", &TVkCustomCheckGroup::Items, &TVkCustomCheckGroup::SetItems),
         property("Checked", &TVkCustomCheckGroup::Checked, &TVkCustomCheckGroup::SetChecked)
             .defaultValue(Cardinal{0})}));
}  // namespace

}  // namespace VktCtrls

// The published properties of the pack's group box and its caption check box settings.
#include "base/VktCtrlsGroups.h"
#include "platform/rtl/Published.h"
#include "platform/stdctrls/ExtCtrlsPublished.h"

namespace VktCtrls {

VCL_PUBLISHED(TVkGroupCheckBox,
  property("Action", &TVkGroupCheckBox::Action, &TVkGroupCheckBox::SetAction).defaultValue(caNone),
  property("Checked", &TVkGroupCheckBox::Checked, &TVkGroupCheckBox::SetChecked).defaultValue(true),
  property("Enabled", &TVkGroupCheckBox::Enabled, &TVkGroupCheckBox::SetEnabled).defaultValue(true),
  property("Visible", &TVkGroupCheckBox::Visible, &TVkGroupCheckBox::SetVisible).defaultValue(false));

namespace {
using namespace published;
const detail::TPublishedRegistrar groupBoxRegistration(
    TVkGroupBox::StaticClass(),
    extctrls_published::Join(
        extctrls_published::ControlEntries(),
        {property("Caption", &TControl::Caption, &TControl::SetCaption),
         property("CheckBox", &TVkCustomGroupBox::CheckBox, &TVkCustomGroupBox::SetCheckBox),
         property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).defaultValue(true),
         property("DefaultHeaderFont", &TCustomGroupBox::DefaultHeaderFont, &TCustomGroupBox::SetDefaultHeaderFont)
             .defaultValue(true),
         property("DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite).defaultValue(false),
         property("Font", &TControl::Font, &TControl::SetFont),
         property("Gradient", &TVkCustomGroupBox::Gradient, &TVkCustomGroupBox::SetGradient),
         property("HeaderFont", &TCustomGroupBox::HeaderFont, &TCustomGroupBox::SetHeaderFont),
         property("Padding", &TWinControl::Padding, &TWinControl::SetPadding),
         property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground)
             .defaultValue(false),
         property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).defaultValue(true),
         property("PartialBackground", &TVkCustomGroupBox::PartialBackground, &TVkCustomGroupBox::SetPartialBackground)
             .defaultValue(true),
         property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
         property("ShowFrame", &TCustomGroupBox::ShowFrame, &TCustomGroupBox::SetShowFrame).defaultValue(true),
         property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
         property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).defaultValue(false),
         property("OnAlignInsertBefore", &TWinControl::OnAlignInsertBefore),
         property("OnAlignPosition", &TWinControl::OnAlignPosition),
         property("OnCheckBoxChanged", &TVkCustomGroupBox::OnCheckBoxChanged),
         property("OnDragDrop", &TControl::OnDragDrop),
         property("OnDockDrop", &TWinControl::OnDockDrop),
         property("OnDockOver", &TWinControl::OnDockOver),
         property("OnDragOver", &TControl::OnDragOver),
         property("OnEndDock", &TControl::OnEndDock),
         property("OnEndDrag", &TControl::OnEndDrag),
         property("OnEnter", &TWinControl::OnEnter),
         property("OnExit", &TWinControl::OnExit),
         property("OnGesture", &TControl::OnGesture),
         property("OnGetSiteInfo", &TWinControl::OnGetSiteInfo),
         property("OnMouseActivate", &TControl::OnMouseActivate),
         property("OnStartDock", &TControl::OnStartDock),
         property("OnStartDrag", &TControl::OnStartDrag),
         property("OnUnDock", &TWinControl::OnUnDock)}));
}  // namespace

}  // namespace VktCtrls

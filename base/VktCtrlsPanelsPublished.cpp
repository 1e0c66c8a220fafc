// The published properties of the pack's panel (DoubleBuffered stays unpublished: the panel is
// always double-buffered).
#include "base/VktCtrlsPanels.h"
#include "base/VktCtrlsPanelsUpDown.h"
#include "platform/rtl/Published.h"
#include "platform/stdctrls/ExtCtrlsPublished.h"

namespace VktCtrls {

namespace {
using namespace published;
const detail::TPublishedRegistrar panelRegistration(
    TVkPanel::StaticClass(),
    extctrls_published::Join(
        extctrls_published::ControlEntries(),
        {property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment).defaultValue(taCenter),
         property("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize).defaultValue(false),
         property("BevelEdges", &TWinControl::BevelEdges, &TWinControl::SetBevelEdges),
         property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner).defaultValue(bvNone),
         property("BevelKind", &TWinControl::BevelKind, &TWinControl::SetBevelKind).defaultValue(bkNone),
         property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter).defaultValue(bvRaised),
         property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).defaultValue(1),
         property("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth).defaultValue(0),
         property("BorderStyle", &TWinControl::BorderStyle, &TWinControl::SetBorderStyle).defaultValue(bsNone),
         property("Caption", &TControl::Caption, &TControl::SetCaption),
         property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).defaultValue(true),
         property("UseDockManager", &TWinControl::UseDockManager, &TWinControl::SetUseDockManager).defaultValue(false),
         property("DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite).defaultValue(false),
         property("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint).defaultValue(true),
         property("Font", &TControl::Font, &TControl::SetFont),
         property("Gradient", &TVkCustomPanel::Gradient, &TVkCustomPanel::SetGradient),
         property("Locked", &TCustomPanel::Locked, &TCustomPanel::SetLocked).defaultValue(false),
         property("Padding", &TWinControl::Padding, &TWinControl::SetPadding),
         property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground)
             .defaultValue(false),
         property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).defaultValue(true),
         property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
         property("ShowCaption", &TCustomPanel::ShowCaption, &TCustomPanel::SetShowCaption).defaultValue(true),
         property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
         property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).defaultValue(false),
         property("VerticalAlignment", &TCustomPanel::VerticalAlignment, &TCustomPanel::SetVerticalAlignment)
             .defaultValue(taVerticalCenter),
         property("OnAlignInsertBefore", &TWinControl::OnAlignInsertBefore),
         property("OnAlignPosition", &TWinControl::OnAlignPosition),
         property("OnCanResize", &TControl::OnCanResize),
         property("OnConstrainedResize", &TControl::OnConstrainedResize),
         property("OnDockDrop", &TWinControl::OnDockDrop),
         property("OnDockOver", &TWinControl::OnDockOver),
         property("OnDragDrop", &TControl::OnDragDrop),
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

const detail::TPublishedRegistrar upDownRegistration(
    TVkUpDown::StaticClass(),
    detail::TPublishedEntries{
        property("AlignButton", &TCustomUpDown::AlignButton, &TCustomUpDown::SetAlignButton).defaultValue(udRight),
        property("Anchors", &TControl::Anchors, &TControl::SetAnchors).defaultValue(TAnchors{akLeft, akTop}),
        property("Associate", &TCustomUpDown::Associate, &TCustomUpDown::SetAssociate),
        property("ArrowKeys", &TCustomUpDown::ArrowKeys, &TCustomUpDown::SetArrowKeys).defaultValue(true),
        property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered).defaultValue(true),
        property("Enabled", &TControl::Enabled, &TControl::SetEnabled).defaultValue(true),
        property("Fine", &TVkUpDown::Fine, &TVkUpDown::SetFine).defaultValue(false),
        property("Flat", &TVkUpDown::Flat, &TVkUpDown::SetFlat).defaultValue(false),
        property("Gradient", &TVkUpDown::Gradient, &TVkUpDown::SetGradient),
        property("Hint", &TControl::Hint, &TControl::SetHint),
        property("Min", &TCustomUpDown::Min, &TCustomUpDown::SetMin).defaultValue(0),
        property("Max", &TCustomUpDown::Max, &TCustomUpDown::SetMax).defaultValue(100),
        property("Increment", &TCustomUpDown::Increment, &TCustomUpDown::SetIncrement).defaultValue(1),
        property("Constraints", &TControl::Constraints, &TControl::SetConstraints),
        property("Orientation", &TCustomUpDown::Orientation, &TCustomUpDown::SetOrientation).defaultValue(udVertical),
        property("ParentDoubleBuffered", &TWinControl::ParentDoubleBuffered, &TWinControl::SetParentDoubleBuffered)
            .defaultValue(false),
        property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).defaultValue(true),
        property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
        property("Position", &TCustomUpDown::Position, &TCustomUpDown::SetPosition).defaultValue(0),
        property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).defaultValue(false),
        property("StyleName", &TControl::StyleName, &TControl::SetStyleName),
        property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
        property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).defaultValue(false),
        property("Thousands", &TCustomUpDown::Thousands, &TCustomUpDown::SetThousands).defaultValue(true),
        property("Visible", &TControl::Visible, &TControl::SetVisible).defaultValue(true),
        property("Wrap", &TCustomUpDown::Wrap, &TCustomUpDown::SetWrap).defaultValue(false),
        property("OnChanging", &TCustomUpDown::OnChanging),
        property("OnChangingEx", &TCustomUpDown::OnChangingEx),
        property("OnContextPopup", &TControl::OnContextPopup),
        property("OnClick", &TCustomUpDown::OnClick),
        property("OnEnter", &TWinControl::OnEnter),
        property("OnExit", &TWinControl::OnExit),
        property("OnMouseActivate", &TControl::OnMouseActivate),
        property("OnMouseDown", &TControl::OnMouseDown),
        property("OnMouseEnter", &TControl::OnMouseEnter),
        property("OnMouseLeave", &TControl::OnMouseLeave),
        property("OnMouseMove", &TControl::OnMouseMove),
        property("OnMouseUp", &TControl::OnMouseUp)});
}  // namespace

}  // namespace VktCtrls

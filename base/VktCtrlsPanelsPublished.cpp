// The published properties of the pack's panel and up-down. The panel is always double-buffered,
// so DoubleBuffered stays unpublished; the up-down is double-buffered of its own, whatever its
// parent does.
#include "base/VktCtrlsPanels.h"
#include "base/VktCtrlsPanelsUpDown.h"
#include "platform/ui/ControlsPublished.h"

namespace VktCtrls {

// Publishes the panel with these declared defaults: Color clBtnFace, ParentColor false, Alignment
// taCenter, BevelInner bvNone, BevelOuter bvRaised, BevelWidth 1, BorderWidth 0, UseDockManager
// true, FullRepaint true, Locked false, ShowCaption true and VerticalAlignment taVerticalCenter.
// Gradient has no default; its setter copies the given gradient's settings into the panel's own
// and does nothing while the panel has none. Paint reads BevelOuter, BorderWidth and BevelInner in
// that order, so those three decide where the caption lands.
VCL_PUBLISHED(TVkPanel,
  common({"Align", "Anchors", "BiDiMode"}),
  common("Color").defaultValue(clBtnFace),
  common({"Constraints", "DragCursor", "DragKind", "DragMode", "Enabled", "ParentBiDiMode"}),
  common("ParentColor").defaultValue(false),
  common({"ParentFont", "ParentShowHint", "ShowHint", "StyleName", "Visible", "OnClick", "OnDblClick",
          "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnMouseEnter", "OnMouseLeave", "OnContextPopup", "OnResize"}),
  property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment).defaultValue(taCenter),
  common({"AutoSize", "BevelEdges"}),
  property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner).defaultValue(bvNone),
  common("BevelKind"),
  property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter).defaultValue(bvRaised),
  property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).defaultValue(1),
  property("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth).defaultValue(0),
  common({"BorderStyle", "Caption", "Ctl3D"}),
  common("UseDockManager").defaultValue(true),
  common("DockSite"),
  property("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint).defaultValue(true),
  common("Font"),
  property("Gradient", &TVkCustomPanel::Gradient, &TVkCustomPanel::SetGradient),
  property("Locked", &TCustomPanel::Locked, &TCustomPanel::SetLocked).defaultValue(false),
  common({"Padding", "ParentBackground", "ParentCtl3D", "PopupMenu"}),
  property("ShowCaption", &TCustomPanel::ShowCaption, &TCustomPanel::SetShowCaption).defaultValue(true),
  common({"TabOrder", "TabStop", "Touch"}),
  property("VerticalAlignment", &TCustomPanel::VerticalAlignment, &TCustomPanel::SetVerticalAlignment)
      .defaultValue(taVerticalCenter),
  common({"OnAlignInsertBefore", "OnAlignPosition", "OnCanResize", "OnConstrainedResize", "OnDockDrop",
          "OnDockOver", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit", "OnGesture",
          "OnGetSiteInfo", "OnMouseActivate", "OnStartDock", "OnStartDrag", "OnUnDock"}));

// Publishes the up-down with DoubleBuffered true and ParentDoubleBuffered false, matching the
// constructor's SetDoubleBuffered(true). Fine and Flat, both false by default, pick among the
// button fills in PaintButton, and Orientation, udVertical by default, decides whether the client
// area is split by height or by width. The range defaults are Min 0, Max 100, Increment 1 and
// Position 0, with Thousands true and Wrap false. OnChanging, OnChangingEx and OnClick are bound
// to event members without a setter.
VCL_PUBLISHED(TVkUpDown,
  property("AlignButton", &TCustomUpDown::AlignButton, &TCustomUpDown::SetAlignButton).defaultValue(udRight),
  common("Anchors"),
  property("Associate", &TCustomUpDown::Associate, &TCustomUpDown::SetAssociate),
  property("ArrowKeys", &TCustomUpDown::ArrowKeys, &TCustomUpDown::SetArrowKeys).defaultValue(true),
  common("DoubleBuffered").defaultValue(true),
  common("Enabled"),
  property("Fine", &TVkUpDown::Fine, &TVkUpDown::SetFine).defaultValue(false),
  property("Flat", &TVkUpDown::Flat, &TVkUpDown::SetFlat).defaultValue(false),
  property("Gradient", &TVkUpDown::Gradient, &TVkUpDown::SetGradient),
  common("Hint"),
  property("Min", &TCustomUpDown::Min, &TCustomUpDown::SetMin).defaultValue(0),
  property("Max", &TCustomUpDown::Max, &TCustomUpDown::SetMax).defaultValue(100),
  property("Increment", &TCustomUpDown::Increment, &TCustomUpDown::SetIncrement).defaultValue(1),
  common("Constraints"),
  property("Orientation", &TCustomUpDown::Orientation, &TCustomUpDown::SetOrientation).defaultValue(udVertical),
  common("ParentDoubleBuffered").defaultValue(false),
  common({"ParentShowHint", "PopupMenu"}),
  property("Position", &TCustomUpDown::Position, &TCustomUpDown::SetPosition).defaultValue(0),
  common({"ShowHint", "StyleName", "TabOrder", "TabStop"}),
  property("Thousands", &TCustomUpDown::Thousands, &TCustomUpDown::SetThousands).defaultValue(true),
  common("Visible"),
  property("Wrap", &TCustomUpDown::Wrap, &TCustomUpDown::SetWrap).defaultValue(false),
  property("OnChanging", &TCustomUpDown::OnChanging),
  property("OnChangingEx", &TCustomUpDown::OnChangingEx),
  common("OnContextPopup"),
  property("OnClick", &TCustomUpDown::OnClick),
  common({"OnEnter", "OnExit", "OnMouseActivate", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove",
          "OnMouseUp"}));

}  // namespace VktCtrls

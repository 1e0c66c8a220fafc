#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsBarsPaint.h"
#include "platform/rtl/Published.h"

namespace VktCtrls {

TVkStatusBar::TVkStatusBar(TComponent* owner) : TStatusBar(owner) {
  SetControlStyle(ControlStyle() + csAcceptsControls);
  SetDoubleBuffered(true);
}

TVkStatusBar::~TVkStatusBar() { vcl::Free(FGradient); }

void TVkStatusBar::AfterConstruction() {
  FGradient = CreateGradient();
  FGradient->OnChange = TNotifyEvent(this, &TVkStatusBar::GradientChanged);
  inherited::AfterConstruction();
}

TVkGradient* TVkStatusBar::CreateGradient() { return TVkGradientBackground::Create(this); }

void TVkStatusBar::SetGradient(TVkGradient* value) { FGradient->Change(value); }

void TVkStatusBar::GradientChanged(TObject*) { Invalidate(); }

void TVkStatusBar::WMPaint(TWMPaint& message) {
  bars_detail::PaintBar({this, Canvas(), FGradient, FGradient && FGradient->IsActive(false), false,
                         [this](TWMPaint& m) { Inherited(m); }},
                        message);
}

using namespace ::vcl::published;

VCL_PUBLISHED(TVkStatusBar,
  property("Action", &TControl::Action, &TControl::SetAction),
  property("AutoHint", &TStatusBar::AutoHint, &TStatusBar::SetAutoHint).defaultValue(false),
  property("Align", &TControl::Align, &TControl::SetAlign).defaultValue(alBottom),
  property("Anchors", &TControl::Anchors, &TControl::SetAnchors).defaultValue(TAnchors{akLeft, akTop}),
  property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode).defaultValue(bdLeftToRight),
  property("BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth).defaultValue(0),
  property("Color", &TControl::Color, &TControl::SetColor).typeName("TColor"),
  property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered).defaultValue(true),
  property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).typeName("TCursor").defaultValue(crDrag),
  property("DragKind", &TControl::DragKind, &TControl::SetDragKind).defaultValue(dkDrag),
  property("DragMode", &TControl::DragMode, &TControl::SetDragMode).defaultValue(dmManual),
  property("Enabled", &TControl::Enabled, &TControl::SetEnabled).defaultValue(true),
  property("Font", &TControl::Font, &TControl::SetFont),
  property("Constraints", &TControl::Constraints, &TControl::SetConstraints),
  property("Gradient", &TVkStatusBar::Gradient, &TVkStatusBar::SetGradient),
  property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels),
  property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).defaultValue(true),
  property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor),
  property("ParentDoubleBuffered", &TWinControl::ParentDoubleBuffered, &TWinControl::SetParentDoubleBuffered)
      .defaultValue(false),
  property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont),
  property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).defaultValue(true),
  property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
  property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).defaultValue(false),
  property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).defaultValue(false),
  property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText),
  property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).defaultValue(true),
  property("StyleName", &TControl::StyleName, &TControl::SetStyleName),
  property("UseSystemFont", &TStatusBar::UseSystemFont, &TStatusBar::SetUseSystemFont).defaultValue(true),
  property("Visible", &TControl::Visible, &TControl::SetVisible).defaultValue(true),
  property("OnClick", &TControl::OnClick),
  property("OnContextPopup", &TControl::OnContextPopup),
  property("OnCreatePanelClass", &TStatusBar::OnCreatePanelClass),
  property("OnDblClick", &TControl::OnDblClick),
  property("OnDragDrop", &TControl::OnDragDrop),
  property("OnDragOver", &TControl::OnDragOver),
  property("OnEndDock", &TControl::OnEndDock),
  property("OnEndDrag", &TControl::OnEndDrag),
  property("OnGesture", &TControl::OnGesture),
  property("OnHint", &TStatusBar::OnHint),
  property("OnMouseActivate", &TControl::OnMouseActivate),
  property("OnMouseDown", &TControl::OnMouseDown),
  property("OnMouseEnter", &TControl::OnMouseEnter),
  property("OnMouseLeave", &TControl::OnMouseLeave),
  property("OnMouseMove", &TControl::OnMouseMove),
  property("OnMouseUp", &TControl::OnMouseUp),
  property("OnDrawPanel", &TStatusBar::OnDrawPanel),
  property("OnResize", &TControl::OnResize),
  property("OnStartDock", &TControl::OnStartDock),
  property("OnStartDrag", &TControl::OnStartDrag));

}  // namespace VktCtrls

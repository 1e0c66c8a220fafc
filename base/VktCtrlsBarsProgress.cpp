#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsBarsPaint.h"
#include "platform/rtl/Published.h"

namespace VktCtrls {

TVkProgressBar::TVkProgressBar(TComponent* owner) : TProgressBar(owner), FCanvas(TControlCanvas::Create()) {
  SetDoubleBuffered(true);
  FCanvas->SetControl(this);
}

TVkProgressBar::~TVkProgressBar() {
  vcl::Free(FGradient);
  FCanvas->Free();
}

void TVkProgressBar::AfterConstruction() {
  FGradient = CreateGradient();
  FGradient->OnChange = TNotifyEvent(this, &TVkProgressBar::GradientChanged);
  inherited::AfterConstruction();
}

TVkGradient* TVkProgressBar::CreateGradient() { return TVkGradientProgress::Create(this); }

void TVkProgressBar::SetGradient(TVkGradient* value) { FGradient->Change(value); }

void TVkProgressBar::GradientChanged(TObject*) { Invalidate(); }

void TVkProgressBar::WMPaint(TWMPaint& message) {
  bars_detail::PaintBar({this, FCanvas, FGradient, FGradient && FGradient->IsActive(false), true,
                         [this](TWMPaint& m) { Inherited(m); }},
                        message);
}

using namespace ::vcl::published;

VCL_PUBLISHED(TVkProgressBar,
  property("Align", &TControl::Align, &TControl::SetAlign).defaultValue(alNone),
  property("Anchors", &TControl::Anchors, &TControl::SetAnchors).defaultValue(TAnchors{akLeft, akTop}),
  property("BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth).defaultValue(0),
  property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered).defaultValue(true),
  property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).typeName("TCursor").defaultValue(crDrag),
  property("DragKind", &TControl::DragKind, &TControl::SetDragKind).defaultValue(dkDrag),
  property("DragMode", &TControl::DragMode, &TControl::SetDragMode).defaultValue(dmManual),
  property("Enabled", &TControl::Enabled, &TControl::SetEnabled).defaultValue(true),
  property("Gradient", &TVkProgressBar::Gradient, &TVkProgressBar::SetGradient),
  property("Hint", &TControl::Hint, &TControl::SetHint),
  property("Constraints", &TControl::Constraints, &TControl::SetConstraints),
  property("Min", &TProgressBar::Min, &TProgressBar::SetMin).defaultValue(0),
  property("Max", &TProgressBar::Max, &TProgressBar::SetMax).defaultValue(100),
  property("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation).defaultValue(pbHorizontal),
  property("ParentDoubleBuffered", &TWinControl::ParentDoubleBuffered, &TWinControl::SetParentDoubleBuffered)
      .defaultValue(false),
  property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).defaultValue(true),
  property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
  property("Position", &TProgressBar::Position, &TProgressBar::SetPosition).defaultValue(0),
  property("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth).defaultValue(false),
  property("Style", &TProgressBar::Style, &TProgressBar::SetStyle).defaultValue(pbstNormal),
  property("MarqueeInterval", &TProgressBar::MarqueeInterval, &TProgressBar::SetMarqueeInterval).defaultValue(10),
  property("BarColor", &TProgressBar::BarColor, &TProgressBar::SetBarColor).typeName("TColor").defaultValue(clDefault),
  property("BackgroundColor", &TProgressBar::BackgroundColor, &TProgressBar::SetBackgroundColor).typeName("TColor")
      .defaultValue(clDefault),
  property("SmoothReverse", &TProgressBar::SmoothReverse, &TProgressBar::SetSmoothReverse).defaultValue(false),
  property("Step", &TProgressBar::Step, &TProgressBar::SetStep).defaultValue(10),
  property("State", &TProgressBar::State, &TProgressBar::SetState).defaultValue(pbsNormal),
  property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).defaultValue(false),
  property("StyleName", &TControl::StyleName, &TControl::SetStyleName),
  property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
  property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).defaultValue(false),
  property("Visible", &TControl::Visible, &TControl::SetVisible).defaultValue(true),
  property("OnContextPopup", &TControl::OnContextPopup),
  property("OnDragDrop", &TControl::OnDragDrop),
  property("OnDragOver", &TControl::OnDragOver),
  property("OnEndDock", &TControl::OnEndDock),
  property("OnEndDrag", &TControl::OnEndDrag),
  property("OnEnter", &TWinControl::OnEnter),
  property("OnExit", &TWinControl::OnExit),
  property("OnGesture", &TControl::OnGesture),
  property("OnMouseActivate", &TControl::OnMouseActivate),
  property("OnMouseDown", &TControl::OnMouseDown),
  property("OnMouseEnter", &TControl::OnMouseEnter),
  property("OnMouseLeave", &TControl::OnMouseLeave),
  property("OnMouseMove", &TControl::OnMouseMove),
  property("OnMouseUp", &TControl::OnMouseUp),
  property("OnStartDock", &TControl::OnStartDock),
  property("OnStartDrag", &TControl::OnStartDrag));

}  // namespace VktCtrls

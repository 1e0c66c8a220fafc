#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsBarsPaint.h"
#include "platform/rtl/Published.h"

namespace VktCtrls {

TVkTrackBar::TVkTrackBar(TComponent* owner) : TTrackBar(owner), FCanvas(TControlCanvas::Create()) {
  SetDoubleBuffered(true);
  FCanvas->SetControl(this);
}

TVkTrackBar::~TVkTrackBar() {
  vcl::Free(FGradient);
  FCanvas->Free();
}

void TVkTrackBar::AfterConstruction() {
  FGradient = CreateGradient();
  FGradient->OnChange = TNotifyEvent(this, &TVkTrackBar::GradientChanged);
  inherited::AfterConstruction();
}

TVkGradient* TVkTrackBar::CreateGradient() { return TVkGradientProgress::Create(this); }

void TVkTrackBar::SetGradient(TVkGradient* value) { FGradient->Change(value); }

void TVkTrackBar::GradientChanged(TObject*) { Invalidate(); }

void TVkTrackBar::WMPaint(TWMPaint& message) {
  bars_detail::PaintBar({this, FCanvas, FGradient, FGradient && FGradient->IsActive(true), true,
                         [this](TWMPaint& m) { Inherited(m); }},
                        message);
}

using namespace ::vcl::published;

VCL_PUBLISHED(TVkTrackBar,
  property("Align", &TControl::Align, &TControl::SetAlign).defaultValue(alNone),
  property("Anchors", &TControl::Anchors, &TControl::SetAnchors).defaultValue(TAnchors{akLeft, akTop}),
  property("BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth).defaultValue(0),
  property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).defaultValue(true),
  property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered).defaultValue(true),
  property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).typeName("TCursor").defaultValue(crDrag),
  property("DragKind", &TControl::DragKind, &TControl::SetDragKind).defaultValue(dkDrag),
  property("DragMode", &TControl::DragMode, &TControl::SetDragMode).defaultValue(dmManual),
  property("Enabled", &TControl::Enabled, &TControl::SetEnabled).defaultValue(true),
  property("Gradient", &TVkTrackBar::Gradient, &TVkTrackBar::SetGradient),
  property("Constraints", &TControl::Constraints, &TControl::SetConstraints),
  property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize).defaultValue(1),
  property("Max", &TTrackBar::Max, &TTrackBar::SetMax).defaultValue(10),
  property("Min", &TTrackBar::Min, &TTrackBar::SetMin).defaultValue(0),
  property("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation).defaultValue(trHorizontal),
  property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).defaultValue(true),
  property("ParentDoubleBuffered", &TWinControl::ParentDoubleBuffered, &TWinControl::SetParentDoubleBuffered)
      .defaultValue(false),
  property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).defaultValue(true),
  property("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize).defaultValue(2),
  property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
  property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency).defaultValue(1),
  property("Position", &TTrackBar::Position, &TTrackBar::SetPosition).defaultValue(0),
  property("PositionToolTip", &TTrackBar::PositionToolTip, &TTrackBar::SetPositionToolTip).defaultValue(ptNone),
  property("SliderVisible", &TTrackBar::SliderVisible, &TTrackBar::SetSliderVisible).defaultValue(true),
  property("SelEnd", &TTrackBar::SelEnd, &TTrackBar::SetSelEnd).defaultValue(0),
  property("SelStart", &TTrackBar::SelStart, &TTrackBar::SetSelStart).defaultValue(0),
  property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).defaultValue(false),
  property("ShowSelRange", &TTrackBar::ShowSelRange, &TTrackBar::SetShowSelRange).defaultValue(true),
  property("StyleName", &TControl::StyleName, &TControl::SetStyleName),
  property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
  property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).defaultValue(true),
  property("ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength).defaultValue(20),
  property("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks).defaultValue(tmBottomRight),
  property("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle).defaultValue(tsAuto),
  property("Visible", &TControl::Visible, &TControl::SetVisible).defaultValue(true),
  property("OnContextPopup", &TControl::OnContextPopup),
  property("OnChange", &TTrackBar::OnChange),
  property("OnDragDrop", &TControl::OnDragDrop),
  property("OnDragOver", &TControl::OnDragOver),
  property("OnEndDock", &TControl::OnEndDock),
  property("OnEndDrag", &TControl::OnEndDrag),
  property("OnEnter", &TWinControl::OnEnter),
  property("OnExit", &TWinControl::OnExit),
  property("OnGesture", &TControl::OnGesture),
  property("OnKeyDown", &TWinControl::OnKeyDown),
  property("OnKeyPress", &TWinControl::OnKeyPress),
  property("OnKeyUp", &TWinControl::OnKeyUp),
  property("OnStartDock", &TControl::OnStartDock),
  property("OnStartDrag", &TControl::OnStartDrag));

}  // namespace VktCtrls

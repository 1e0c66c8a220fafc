/*
 * A double-buffered track bar with a private control canvas. Its gradient is made after
 * construction and invalidates the bar on change. WM_PAINT goes through the shared bar paint path,
 * which adds the background and step faces after the platform's drawing.
 */
#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsBarsPaint.h"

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

void TVkTrackBar::SetGradient(TVkGradient* value) { FGradient->AssignSettings(value); }

void TVkTrackBar::GradientChanged(TObject*) { Invalidate(); }

void TVkTrackBar::WMPaint(TWMPaint& message) {
  // The only bar that asks IsActive(true); the faces still need a gradient that exists and is
  // active.
  bars_detail::PaintBar({this, FCanvas, FGradient, FGradient && FGradient->IsActive(true), true,
                         [this](TWMPaint& m) { Inherited(m); }},
                        message);
}

}  // namespace VktCtrls

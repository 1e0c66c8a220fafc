/*
 * A double-buffered progress bar with its own control canvas. Its gradient is made after
 * construction and invalidates the bar on every change. WM_PAINT hands the platform painting, that
 * canvas and the gradient to the shared bar paint path, which adds both the background and the
 * step face.
 */
#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsBarsPaint.h"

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

void TVkProgressBar::SetGradient(TVkGradient* value) { FGradient->AssignSettings(value); }

void TVkProgressBar::GradientChanged(TObject*) { Invalidate(); }

void TVkProgressBar::WMPaint(TWMPaint& message) {
  // The faces count as active through IsActive(false); the true that follows asks for the step
  // face on the highlight pixels as well.
  bars_detail::PaintBar({this, FCanvas, FGradient, FGradient && FGradient->IsActive(false), true,
                         [this](TWMPaint& m) { Inherited(m); }},
                        message);
}

}  // namespace VktCtrls

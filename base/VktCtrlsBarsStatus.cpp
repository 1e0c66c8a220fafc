/*
 * A double-buffered status bar that accepts child controls. Its gradient is made after
 * construction, repaints the bar on change, and lays only the background face over the platform
 * drawing.
 */
#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsBarsPaint.h"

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

void TVkStatusBar::SetGradient(TVkGradient* value) { FGradient->AssignSettings(value); }

void TVkStatusBar::GradientChanged(TObject*) { Invalidate(); }

void TVkStatusBar::WMPaint(TWMPaint& message) {
  // The bar's own Canvas is used here, not a private control canvas, and false leaves the step
  // face out.
  bars_detail::PaintBar({this, Canvas(), FGradient, FGradient && FGradient->IsActive(false), false,
                         [this](TWMPaint& m) { Inherited(m); }},
                        message);
}

}  // namespace VktCtrls

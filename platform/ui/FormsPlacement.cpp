// Keeping a form on its monitor, and placing it beside what it belongs to.
#include "platform/ui/Forms.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowPlacement.h"

namespace vcl {

void TCustomForm::MakeFullyVisible(TMonitor* monitor) {
  if (!monitor) monitor = Monitor();
  if (!monitor) return;
  const TRect kept = KeptInside(BoundsRect(), monitor->WorkareaRect());
  if (kept.TopLeft() != BoundsRect().TopLeft()) SetBounds(kept.Left, kept.Top, Width(), Height());
}

void PlaceFormBeside(TCustomForm* form, const TRect& target, const std::vector<TRect>& keepClear) {
  TMonitor* monitor = form->Monitor();
  if (!monitor) return;
  const TRect r = PlaceBeside(TSize(form->Width(), form->Height()), target, keepClear, monitor->WorkareaRect());
  if (r != form->BoundsRect()) form->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

}  // namespace vcl

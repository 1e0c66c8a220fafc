// Keeping a form on its monitor, placing it beside what it belongs to, and the limits of sizing
// it by its frame.
#include <algorithm>

#include "platform/ui/Forms.h"
#include "platform/ui/MessageRecords.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowPlacement.h"

namespace vcl {

void TCustomForm::MakeFullyVisible(TMonitor* monitor) {
  if (!monitor) monitor = Monitor();
  if (!monitor) return;
  const TRect kept = KeptInside(BoundsRect(), monitor->WorkareaRect());
  if (kept.TopLeft() != BoundsRect().TopLeft()) SetBounds(kept.Left, kept.Top, Width(), Height());
}

// A drag of the frame keeps the form within its constraints (and what OnConstrainedResize
// makes of them), as setting its size does.
void TCustomForm::WMGetMinMaxInfo(TMessage& message) {
  Inherited(message);
  auto* limits = reinterpret_cast<TMinMaxInfo*>(message.LParam);
  if (!limits) return;
  Integer minW = Constraints()->MinWidth(), minH = Constraints()->MinHeight();
  Integer maxW = Constraints()->MaxWidth(), maxH = Constraints()->MaxHeight();
  ConstrainedResize(minW, minH, maxW, maxH);
  if (minW > 0) limits->MinTrackSize.X = std::max(limits->MinTrackSize.X, minW);
  if (minH > 0) limits->MinTrackSize.Y = std::max(limits->MinTrackSize.Y, minH);
  if (maxW > 0) limits->MaxTrackSize.X = std::max(limits->MinTrackSize.X, std::min(limits->MaxTrackSize.X, maxW));
  if (maxH > 0) limits->MaxTrackSize.Y = std::max(limits->MinTrackSize.Y, std::min(limits->MaxTrackSize.Y, maxH));
}

void TCustomForm::WMExitSizeMove(TMessage& message) {
  Inherited(message);
  if (OnSizeMoveEnd) OnSizeMoveEnd(this);
}

void PlaceFormBeside(TCustomForm* form, const TRect& target, const std::vector<TRect>& keepClear) {
  TMonitor* monitor = form->Monitor();
  if (!monitor) return;
  const TRect r = PlaceBeside(TSize(form->Width(), form->Height()), target, keepClear, monitor->WorkareaRect());
  if (r != form->BoundsRect()) form->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

}  // namespace vcl

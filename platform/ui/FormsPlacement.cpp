// Keeping a form on its monitor.
#include "platform/ui/Forms.h"
#include "platform/ui/Screen.h"

namespace vcl {

void TCustomForm::MakeFullyVisible(TMonitor* monitor) {
  if (!monitor) monitor = Monitor();
  if (!monitor) return;
  const TRect area = monitor->WorkareaRect();
  Integer left = Left();
  Integer top = Top();
  // Right and bottom first, so that a form larger than the area keeps its caption reachable.
  if (left + Width() > area.Right) left = area.Right - Width();
  if (left < area.Left) left = area.Left;
  if (top + Height() > area.Bottom) top = area.Bottom - Height();
  if (top < area.Top) top = area.Top;
  if (left != Left() || top != Top()) SetBounds(left, top, Width(), Height());
}

}  // namespace vcl

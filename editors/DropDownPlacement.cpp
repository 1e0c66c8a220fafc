// The place of a drop-down on the desktop: below or above what it belongs to, shortened rather
// than laid over it.
#include "editors/DropDownPlacement.h"

#include <algorithm>

#include "platform/ui/Screen.h"

namespace VnDBDropDown {

namespace {

struct TSpan {
  Integer Start;
  Integer Length;
};

TSpan PlaceVertically(const TRect& anchor, Integer height, Integer shortest, const TRect& desktop) {
  const Integer below = desktop.Bottom - anchor.Bottom;
  const Integer above = anchor.Top - desktop.Top;
  if (height <= below) return {anchor.Bottom, height};
  if (height <= above) return {anchor.Top - height, height};
  shortest = shortest > 0 ? std::min(shortest, height) : height;
  if (std::max(below, above) >= shortest) {
    if (below >= above) return {anchor.Bottom, below};
    return {desktop.Top, above};
  }
  // No side has room: against the desktop edge on the side where it covers less of the anchor.
  height = std::min(height, desktop.Height());
  const Integer coverAtBottom = anchor.Bottom - (desktop.Bottom - height);
  const Integer coverAtTop = desktop.Top + height - anchor.Top;
  return {coverAtBottom <= coverAtTop ? desktop.Bottom - height : desktop.Top, height};
}

Integer PlaceHorizontally(const TDropDownAnchor& anchor, Integer width, const TRect& desktop) {
  const TRect& r = anchor.Rect;
  Integer left = anchor.RightToLeft ? r.Right - width : r.Left;
  if (anchor.Beside) left += anchor.RightToLeft ? -r.Width() : r.Width();
  if (left + width > desktop.Right) left = desktop.Right - width;
  return std::max(left, desktop.Left);  // a popup wider than the desktop starts at its left edge
}

}  // namespace

TRect PlaceDropDown(const TDropDownAnchor& anchor, TSize size, Integer shortestHeight, const TRect& desktop) {
  const TSpan span = PlaceVertically(anchor.Rect, size.cy, shortestHeight, desktop);
  const Integer left = PlaceHorizontally(anchor, size.cx, desktop);
  return TRect(left, span.Start, left + size.cx, span.Start + span.Length);
}

TRect PlaceDropDownOnDesktop(const TDropDownAnchor& anchor, TSize size, Integer shortestHeight) {
  const Integer left = Screen->DesktopLeft(), top = Screen->DesktopTop();
  const TRect desktop(left, top, left + Screen->DesktopWidth(), top + Screen->DesktopHeight());
  return PlaceDropDown(anchor, size, shortestHeight, desktop);
}

}  // namespace VnDBDropDown

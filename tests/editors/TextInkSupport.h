// Where a control paints text, read from the desktop's pixels.
#pragma once
#include <map>

#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"

namespace editortest {
using namespace vcl;

// The span of the columns whose pixels differ from the area's own colour (the colour most of its
// pixels have): where a text is painted, or the selection over it. Columns count from the area's
// left; empty when nothing is painted.
struct TInk {
  Integer First = -1, Last = -1;
  bool Empty() const { return First < 0; }
  Integer Middle() const { return (First + Last) / 2; }
};

inline TInk InkIn(TControl* control, const TRect& area) {
  std::map<TColorRef, Integer> counts;
  auto pixel = [&](Integer x, Integer y) { return Desktop().PixelAt(control->ClientToScreen(TPoint(x, y))); };
  for (Integer y = area.Top; y < area.Bottom; ++y)
    for (Integer x = area.Left; x < area.Right; ++x) ++counts[pixel(x, y)];
  TColorRef ground = 0;
  Integer most = -1;
  for (const auto& [color, count] : counts)
    if (count > most) ground = color, most = count;
  TInk ink;
  for (Integer x = area.Left; x < area.Right; ++x)
    for (Integer y = area.Top; y < area.Bottom; ++y)
      if (pixel(x, y) != ground) {
        if (ink.First < 0) ink.First = x - area.Left;
        ink.Last = x - area.Left;
        break;
      }
  return ink;
}

}  // namespace editortest

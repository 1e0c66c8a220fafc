#include "platform/ui/WindowPlacement.h"

#include <algorithm>
#include <tuple>

namespace vcl {

namespace {

Int64 Overlap(const TRect& a, const TRect& b) {
  const Int64 w = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
  const Int64 h = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

TRect KeptInside(const TRect& r, const TRect& area) {
  Integer left = r.Left, top = r.Top;
  // Right and bottom first: a window larger than the area keeps its caption reachable.
  if (left + r.Width() > area.Right) left = area.Right - r.Width();
  if (left < area.Left) left = area.Left;
  if (top + r.Height() > area.Bottom) top = area.Bottom - r.Height();
  if (top < area.Top) top = area.Top;
  return Bounds(left, top, r.Width(), r.Height());
}

TRect PlaceBeside(TSize size, const TRect& target, const std::vector<TRect>& keepClear, const TRect& area) {
  const Integer w = size.cx, h = size.cy;
  // The places beside the target come first, in the order users expect them; then the corners
  // and edges of the area, and every mix of the two.
  std::vector<TPoint> places{{target.Right, target.Top}, {target.Left - w, target.Top},
                             {target.Left, target.Bottom}, {target.Left, target.Top - h}};
  const Integer xs[] = {target.Right, target.Left - w, target.Left, area.Left, area.Right - w};
  const Integer ys[] = {target.Top, target.Bottom, target.Top - h, area.Top, area.Bottom - h};
  for (Integer x : xs)
    for (Integer y : ys) places.emplace_back(x, y);
  TRect best;
  std::tuple<Int64, Int64> bestCost{-1, 0};
  for (const TPoint& p : places) {
    const TRect r = KeptInside(Bounds(p.X, p.Y, w, h), area);
    Int64 others = 0;
    for (const TRect& k : keepClear) others += Overlap(r, k);
    const std::tuple<Int64, Int64> cost{Overlap(r, target), others};
    if (std::get<0>(bestCost) < 0 || cost < bestCost) {
      best = r;
      bestCost = cost;
    }
  }
  return best;
}

}  // namespace vcl

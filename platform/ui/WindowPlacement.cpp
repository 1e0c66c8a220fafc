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
  std::vector<TRect> places;
  const auto beside = [&](const TRect& r) {
    for (const TPoint p : {TPoint(r.Right, r.Top), TPoint(r.Left - w, r.Top), TPoint(r.Left, r.Bottom),
                           TPoint(r.Left, r.Top - h)})
      places.push_back(KeptInside(Bounds(p.X, p.Y, w, h), area));
  };
  // Beside the target first, in the order users expect; then beside the windows to keep in
  // sight; then the corners and edges of the area, the nearest to the target first.
  beside(target);
  for (const TRect& k : keepClear) beside(k);
  std::vector<TRect> rest;
  for (Integer x : {target.Right, target.Left - w, target.Left, area.Left, area.Right - w})
    for (Integer y : {target.Top, target.Bottom, target.Top - h, area.Top, area.Bottom - h})
      rest.push_back(KeptInside(Bounds(x, y, w, h), area));
  const auto distance = [&](const TRect& r) {
    const Int64 dx = (r.Left + r.Right) - (target.Left + target.Right);
    const Int64 dy = (r.Top + r.Bottom) - (target.Top + target.Bottom);
    return dx * dx + dy * dy;
  };
  std::stable_sort(rest.begin(), rest.end(), [&](const TRect& a, const TRect& b) { return distance(a) < distance(b); });
  places.insert(places.end(), rest.begin(), rest.end());
  // The first place that covers the least of the target, then of the others.
  TRect best = places.front();
  std::tuple<Int64, Int64> bestCost{-1, 0};
  for (const TRect& r : places) {
    Int64 others = 0;
    for (const TRect& k : keepClear) others += Overlap(r, k);
    const std::tuple<Int64, Int64> cost{Overlap(r, target), others};
    if (std::get<0>(bestCost) < 0 || cost < bestCost) {
      best = r;
      bestCost = cost;
    }
  }
  if (!target.IsEmpty() && Overlap(best, target) == Overlap(target, target)) best = LeavingInSight(best, target);
  return best;
}

TRect LeavingInSight(const TRect& r, const TRect& target) {
  // The cut that keeps the most of the window.
  const Integer w = target.Width() / 3, h = target.Height() / 3;
  const TRect cuts[] = {TRect(target.Left + w, r.Top, r.Right, r.Bottom), TRect(r.Left, r.Top, target.Right - w, r.Bottom),
                        TRect(r.Left, target.Top + h, r.Right, r.Bottom), TRect(r.Left, r.Top, r.Right, target.Bottom - h)};
  return *std::max_element(std::begin(cuts), std::end(cuts),
                           [](const TRect& a, const TRect& b) { return Overlap(a, a) < Overlap(b, b); });
}

}  // namespace vcl

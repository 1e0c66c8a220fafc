// A region: a set of pixels kept as disjoint rectangles. Device contexts clip with it, and the
// window layer may use it for visible and invalid areas.
#pragma once
#include <vector>

#include "platform/gfx/Geometry.h"

namespace vcl {

class TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const TRect& r) { if (!r.IsEmpty()) FRects.push_back(r); }

  bool IsEmpty() const { return FRects.empty(); }
  // Disjoint rectangles covering the region exactly, in no particular order.
  const std::vector<TRect>& Rects() const { return FRects; }
  // The smallest rectangle holding the region (all zero when empty).
  TRect Bounds() const;
  bool Contains(TPoint p) const;
  // True when some pixel of r is in the region.
  bool Intersects(const TRect& r) const;
  // True when every pixel of r is in the region (an empty r counts as covered).
  bool Covers(const TRect& r) const;
  // Same pixels, whatever the rectangles.
  bool SameAs(const TRegion& other) const;

  void Clear() { FRects.clear(); }
  void Assign(const TRect& r);
  void Offset(Integer dx, Integer dy);
  void Intersect(const TRect& r);
  void Intersect(const TRegion& other);
  void Subtract(const TRect& r);
  void Subtract(const TRegion& other);
  void Union(const TRect& r);
  void Union(const TRegion& other);
  void Xor(const TRegion& other);

 private:
  std::vector<TRect> FRects;
};

}  // namespace vcl

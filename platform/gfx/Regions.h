// A region: a set of pixels kept as y-x bands, the way window systems keep them. Device contexts
// clip with it, and the window layer uses it for visible and invalid areas.
//
// The rectangles are sorted top to bottom, then left to right. Rectangles with the same top form
// a band and share its bottom; bands never overlap; the rectangles of a band neither overlap nor
// touch; two touching bands never hold the same columns (they would be one band). So every set
// of pixels has exactly one list of rectangles, and union, intersection, subtraction and xor
// are one merging pass over the bands of both sides.
#pragma once
#include <vector>

#include "platform/gfx/Geometry.h"

namespace vcl {

class TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const TRect& r) { if (!r.IsEmpty()) FRects.push_back(r); }
  // The union of any rectangles (empty ones ignored).
  static TRegion FromRects(const std::vector<TRect>& rects);

  bool IsEmpty() const { return FRects.empty(); }
  // The bands' rectangles, top to bottom and left to right; disjoint, covering the region exactly.
  const std::vector<TRect>& Rects() const { return FRects; }
  // The smallest rectangle holding the region (all zero when empty).
  TRect Bounds() const;
  bool Contains(TPoint p) const;
  // True when some pixel of r is in the region.
  bool Intersects(const TRect& r) const;
  // True when every pixel of r is in the region (an empty r counts as covered).
  bool Covers(const TRect& r) const;
  // Same pixels.
  bool SameAs(const TRegion& other) const { return FRects == other.FRects; }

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
  enum class TOp { Intersect, Subtract, Union, Xor };
  // Combines with other where other has bands; elsewhere this region stays as it is (all ops
  // but Intersect).
  void CombineWhereOther(const TRegion& other, TOp op);
  std::vector<TRect> FRects;
};

}  // namespace vcl

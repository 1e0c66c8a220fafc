#include "platform/gfx/Regions.h"

namespace vcl {

namespace {

// Appends the parts of r outside cut (at most four rectangles).
void AppendDifference(std::vector<TRect>& out, const TRect& r, const TRect& cut) {
  TRect common;
  if (!IntersectRect(common, r, cut)) {
    out.push_back(r);
    return;
  }
  if (r.Top < common.Top) out.push_back(TRect(r.Left, r.Top, r.Right, common.Top));
  if (common.Bottom < r.Bottom) out.push_back(TRect(r.Left, common.Bottom, r.Right, r.Bottom));
  if (r.Left < common.Left) out.push_back(TRect(r.Left, common.Top, common.Left, common.Bottom));
  if (common.Right < r.Right) out.push_back(TRect(common.Right, common.Top, r.Right, common.Bottom));
}

}  // namespace

TRect TRegion::Bounds() const {
  TRect b;
  for (const TRect& r : FRects) UnionRect(b, b, r);
  return b;
}

bool TRegion::Contains(TPoint p) const {
  for (const TRect& r : FRects)
    if (r.Contains(p)) return true;
  return false;
}

bool TRegion::Intersects(const TRect& rect) const {
  TRect common;
  for (const TRect& r : FRects)
    if (IntersectRect(common, r, rect)) return true;
  return false;
}

bool TRegion::Covers(const TRect& rect) const {
  if (rect.IsEmpty()) return true;
  TRegion rest(rect);
  rest.Subtract(*this);
  return rest.IsEmpty();
}

bool TRegion::SameAs(const TRegion& other) const {
  TRegion x = *this;
  x.Xor(other);
  return x.IsEmpty();
}

void TRegion::Assign(const TRect& r) {
  FRects.clear();
  if (!r.IsEmpty()) FRects.push_back(r);
}

void TRegion::Offset(Integer dx, Integer dy) {
  for (TRect& r : FRects) OffsetRect(r, dx, dy);
}

void TRegion::Intersect(const TRect& rect) {
  std::vector<TRect> out;
  TRect common;
  for (const TRect& r : FRects)
    if (IntersectRect(common, r, rect)) out.push_back(common);
  FRects.swap(out);
}

void TRegion::Intersect(const TRegion& other) {
  std::vector<TRect> out;
  TRect common;
  for (const TRect& a : FRects)
    for (const TRect& b : other.FRects)
      if (IntersectRect(common, a, b)) out.push_back(common);
  FRects.swap(out);
}

void TRegion::Subtract(const TRect& cut) {
  if (cut.IsEmpty()) return;
  std::vector<TRect> out;
  for (const TRect& r : FRects) AppendDifference(out, r, cut);
  FRects.swap(out);
}

void TRegion::Subtract(const TRegion& other) {
  for (const TRect& r : other.FRects) Subtract(r);
}

void TRegion::Union(const TRect& rect) {
  if (rect.IsEmpty()) return;
  TRegion added(rect);
  added.Subtract(*this);
  FRects.insert(FRects.end(), added.FRects.begin(), added.FRects.end());
}

void TRegion::Union(const TRegion& other) {
  for (const TRect& r : other.FRects) Union(r);
}

void TRegion::Xor(const TRegion& other) {
  TRegion onlyOther = other;
  onlyOther.Subtract(*this);
  Subtract(other);
  FRects.insert(FRects.end(), onlyOther.FRects.begin(), onlyOther.FRects.end());
}

}  // namespace vcl

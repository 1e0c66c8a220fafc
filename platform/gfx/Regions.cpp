/*
 * Implements the banded region operations over a sorted vector of rectangles. Sweep walks both
 * operands band by band, cutting the rows wherever either side's band starts or ends. It hands
 * each stretch of rows to TBandWriter, which merges the two sides' columns under a keep rule and
 * folds a new band into the one above when they match. Intersection sweeps the relevant rows of
 * both lists, while subtraction, union and xor go through CombineWhereOther, which sweeps only the
 * bands near the other region's rows and splices the result back in place. The queries
 * binary-search on band tops and bottoms.
 */
#include "platform/gfx/Regions.h"

#include <algorithm>
#include <limits>

namespace vcl {

namespace {

// The end of the band that starts at first.
const TRect* BandEnd(const TRect* first, const TRect* last) {
  // A band is a consecutive run of rectangles with the same Top; the caller passes first != last.
  const Integer top = first->Top;
  while (first != last && first->Top == top) ++first;
  return first;
}

// The first rectangle whose band reaches below y (bands' bottoms grow along the list).
const TRect* FirstBelow(const TRect* first, const TRect* last, Integer y) {
  return std::partition_point(first, last, [y](const TRect& r) { return r.Bottom <= y; });
}
// The first rectangle whose band starts at or below y.
const TRect* FirstFrom(const TRect* first, const TRect* last, Integer y) {
  return std::partition_point(first, last, [y](const TRect& r) { return r.Top < y; });
}

// Appends bands to a list, joining a band to the one above when they touch and hold the same
// columns.
template <class Keep>
class TBandWriter {
 public:
  // keep decides from (in a, in b) whether a column belongs to the result; for example,
  // subtraction passes a && !b.
  TBandWriter(std::vector<TRect>& out, Keep keep) : FOut(out), FKeep(keep) {}

  // The band [top, bottom) of the columns kept from a's and b's spans (either may be empty).
  void Merge(const TRect* a, const TRect* aEnd, const TRect* b, const TRect* bEnd, Integer top, Integer bottom) {
    const size_t start = FOut.size();
    constexpr Integer none = std::numeric_limits<Integer>::max();
    // inA and inB say whether the scan position is inside the current span of a or b. kept says
    // whether a result span is open; such a span started at left.
    bool inA = false, inB = false, kept = false;
    Integer left = 0;
    for (;;) {
      // The next event on each side is the current span's right edge when the scan is inside that
      // span, and its left edge otherwise; none marks an exhausted side.
      const Integer nextA = a != aEnd ? (inA ? a->Right : a->Left) : none;
      const Integer nextB = b != bEnd ? (inB ? b->Right : b->Left) : none;
      const Integer x = std::min(nextA, nextB);
      if (x == none) break;
      if (nextA == x) {
        if (inA) ++a;
        inA = !inA;
      }
      // Both sides can change at the same x, so an edge that a and b share is handled in one step.
      if (nextB == x) {
        if (inB) ++b;
        inB = !inB;
      }
      const bool keep = FKeep(inA, inB);
      // Example with keep = a && b, a [0,10) and b [5,15). At x=0 the scan enters a, and keep is
      // false. At x=5 it enters b, keep becomes true and left=5. At x=10 it leaves a, which writes
      // [5,10). At x=15 it leaves b with nothing to write.
      if (keep == kept) continue;
      if (keep) left = x;
      else FOut.push_back(TRect(left, top, x, bottom));
      kept = keep;
    }
    Close(start, top, bottom);
  }
  // The columns of a band, for the rows [top, bottom).
  void Copy(const TRect* first, const TRect* last, Integer top, Integer bottom) {
    const size_t start = FOut.size();
    for (; first != last; ++first) FOut.push_back(TRect(first->Left, top, first->Right, bottom));
    Close(start, top, bottom);
  }

 private:
  void Close(size_t start, Integer top, Integer bottom) {
    // A band that kept no columns writes nothing and leaves FLastBand as it was.
    const size_t count = FOut.size() - start;
    if (count == 0) return;
    // The new band joins the previous band when it starts exactly where that band ends and holds
    // the same number of rectangles with the same left and right edges. In that case the previous
    // band's bottoms are stretched and the new copies are dropped.
    if (FLastBand < start && FOut[FLastBand].Bottom == top && start - FLastBand == count &&
        std::equal(FOut.begin() + static_cast<std::ptrdiff_t>(FLastBand), FOut.begin() + static_cast<std::ptrdiff_t>(start),
                   FOut.begin() + static_cast<std::ptrdiff_t>(start),
                   [](const TRect& x, const TRect& y) { return x.Left == y.Left && x.Right == y.Right; })) {
      for (size_t i = FLastBand; i < start; ++i) FOut[i].Bottom = bottom;
      FOut.resize(start);
      return;
    }
    FLastBand = start;
  }

  std::vector<TRect>& FOut;
  Keep FKeep;
  // This starts above any real index, so the first band written never tries to join.
  size_t FLastBand = std::numeric_limits<size_t>::max();
};

// One pass down the bands of a and b, writing the kept columns of each stretch of rows.
template <class Keep>
void Sweep(const TRect* a, const TRect* aEnd, const TRect* b, const TRect* bEnd, Keep keep, bool needsA,
           bool needsB, std::vector<TRect>& out) {
  TBandWriter<Keep> writer(out, keep);
  constexpr Integer none = std::numeric_limits<Integer>::max();
  const TRect* aBand = a != aEnd ? BandEnd(a, aEnd) : a;
  const TRect* bBand = b != bEnd ? BandEnd(b, bEnd) : b;
  Integer y = std::numeric_limits<Integer>::min();
  // The loop runs while each side the rule needs still has bands, and while at least one side has
  // any. needsA or needsB set means that once that side runs out, nothing more can be kept.
  while ((a != aEnd || !needsA) && (b != bEnd || !needsB) && (a != aEnd || b != bEnd)) {
    const Integer aTop = a != aEnd ? a->Top : none;
    const Integer bTop = b != bEnd ? b->Top : none;
    // y never moves back: it becomes the later of the previous stretch's end and the nearest band
    // top.
    y = std::max(y, std::min(aTop, bTop));
    const bool inA = aTop <= y, inB = bTop <= y;
    // The stretch ends at the first boundary ahead. Example: a has a band over rows [0,10) and b
    // over [5,20). The stretches are then 0..5 with a only, 5..10 with both, and 10..20 with b
    // only.
    const Integer yEnd = std::min(inA ? a->Bottom : aTop, inB ? b->Bottom : bTop);
    // Where only one side has a band, its columns are copied only if the rule keeps that side
    // alone. This holds for both sides under union and xor, and for a under subtraction.
    if (inA && inB) writer.Merge(a, aBand, b, bBand, y, yEnd);
    else if (inA && keep(true, false)) writer.Copy(a, aBand, y, yEnd);
    else if (inB && keep(false, true)) writer.Copy(b, bBand, y, yEnd);
    y = yEnd;
    // A side moves to its next band only when its current band ends at this stretch's end.
    if (inA && a->Bottom == y) {
      a = aBand;
      aBand = a != aEnd ? BandEnd(a, aEnd) : a;
    }
    if (inB && b->Bottom == y) {
      b = bBand;
      bBand = b != bEnd ? BandEnd(b, bEnd) : b;
    }
  }
}

}  // namespace

// ---- Questions -------------------------------------------------------------------------------

TRect TRegion::Bounds() const {
  if (FRects.empty()) return TRect();
  // Top comes from the first band and Bottom from the last, because bands are sorted; Left and
  // Right need the full scan.
  TRect b(FRects.front().Left, FRects.front().Top, FRects.front().Right, FRects.back().Bottom);
  for (const TRect& r : FRects) {
    b.Left = std::min(b.Left, r.Left);
    b.Right = std::max(b.Right, r.Right);
  }
  return b;
}

bool TRegion::Contains(TPoint p) const {
  const TRect* end = FRects.data() + FRects.size();
  // This finds the first band not wholly above p.Y; if that band starts below p.Y, the point lies
  // in a gap between bands.
  const TRect* band = FirstBelow(FRects.data(), end, p.Y);
  if (band == end || band->Top > p.Y) return false;
  const TRect* bandEnd = BandEnd(band, end);
  // A band's spans are sorted and disjoint, so a binary search finds the first span ending past
  // p.X.
  const TRect* r = std::partition_point(band, bandEnd, [&](const TRect& s) { return s.Right <= p.X; });
  return r != bandEnd && r->Left <= p.X;
}

bool TRegion::Intersects(const TRect& rect) const {
  if (rect.IsEmpty()) return false;
  const TRect* end = FRects.data() + FRects.size();
  // Rectangles from last onward start at or below rect.Bottom and cannot meet rect. The scan
  // starts at the first rectangle whose band reaches below rect.Top and tests only column overlap.
  const TRect* last = FirstFrom(FRects.data(), end, rect.Bottom);
  for (const TRect* r = FirstBelow(FRects.data(), last, rect.Top); r != last; ++r)
    if (r->Left < rect.Right && rect.Left < r->Right) return true;
  return false;
}

bool TRegion::Covers(const TRect& rect) const {
  if (rect.IsEmpty()) return true;
  TRegion rest(rect);
  // rect is covered exactly when nothing of it is left after the region is removed from it.
  rest.Subtract(*this);
  return rest.IsEmpty();
}

// ---- Changes -----------------------------------------------------------------------------------

TRegion TRegion::FromRects(const std::vector<TRect>& rects) {
  // Pairwise unions, level by level: each rectangle takes part in about log2(n) merges.
  std::vector<TRegion> level;
  level.reserve(rects.size());
  for (const TRect& r : rects)
    if (!r.IsEmpty()) level.emplace_back(r);
  if (level.empty()) return TRegion();
  // Each round unions neighbours pairwise and compacts the list, carrying an odd one along; five
  // rectangles go through 5, 3, 2 and 1 regions.
  while (level.size() > 1) {
    size_t kept = 0;
    for (size_t i = 0; i < level.size(); i += 2) {
      if (i + 1 < level.size()) level[i].Union(level[i + 1]);
      if (kept != i) level[kept] = std::move(level[i]);
      ++kept;
    }
    level.resize(kept);
  }
  return std::move(level.front());
}

void TRegion::Assign(const TRect& r) {
  FRects.clear();
  if (!r.IsEmpty()) FRects.push_back(r);
}

void TRegion::Offset(Integer dx, Integer dy) {
  // Moving every rectangle by the same amount keeps the order and band rules intact.
  for (TRect& r : FRects) OffsetRect(r, dx, dy);
}

void TRegion::Intersect(const TRect& rect) {
  if (rect.IsEmpty()) {
    FRects.clear();
    return;
  }
  const TRect* end = FRects.data() + FRects.size();
  // Only the bands within the rectangle's rows are swept, since the rest cannot intersect it.
  const TRect* last = FirstFrom(FRects.data(), end, rect.Bottom);
  const TRect* first = FirstBelow(FRects.data(), last, rect.Top);
  std::vector<TRect> out;
  // The rectangle acts as a one-band region, and because both needs flags are set, the sweep ends
  // once either side runs out.
  Sweep(first, last, &rect, &rect + 1, [](bool a, bool b) { return a && b; }, true, true, out);
  FRects.swap(out);
}

void TRegion::Intersect(const TRegion& other) {
  std::vector<TRect> out;
  Sweep(FRects.data(), FRects.data() + FRects.size(), other.FRects.data(), other.FRects.data() + other.FRects.size(),
        [](bool a, bool b) { return a && b; }, true, true, out);
  FRects.swap(out);
}

void TRegion::Subtract(const TRect& r) {
  if (!r.IsEmpty()) CombineWhereOther(TRegion(r), TOp::Subtract);
}
void TRegion::Subtract(const TRegion& other) { CombineWhereOther(other, TOp::Subtract); }
void TRegion::Union(const TRect& r) {
  if (!r.IsEmpty()) CombineWhereOther(TRegion(r), TOp::Union);
}
void TRegion::Union(const TRegion& other) { CombineWhereOther(other, TOp::Union); }
void TRegion::Xor(const TRegion& other) { CombineWhereOther(other, TOp::Xor); }

void TRegion::CombineWhereOther(const TRegion& other, TOp op) {
  // Combining with an empty region changes nothing, and subtracting from an empty region leaves it
  // empty.
  if (other.IsEmpty() || (IsEmpty() && op == TOp::Subtract)) return;
  // Union or xor of an empty region with another is that other region.
  if (IsEmpty()) {
    FRects = other.FRects;
    return;
  }
  // Only the bands beside other's rows can change; one more band on each side takes part so
  // that a changed band joins its neighbour when they come out the same.
  const TRect* begin = FRects.data();
  const TRect* end = begin + FRects.size();
  // first is the first band reaching below other's top, then stepped back to the start of the band
  // above it.
  const TRect* first = FirstBelow(begin, end, other.FRects.front().Top);
  if (first != begin) {
    const Integer top = (first - 1)->Top;
    while (first != begin && (first - 1)->Top == top) --first;
  }
  // last ends just after the first band that starts at or below other's bottom, so that
  // neighbouring band is swept too.
  const TRect* last = FirstFrom(first, end, other.FRects.back().Bottom);
  if (last != end) last = BandEnd(last, end);
  std::vector<TRect> out;
  const TRect* b = other.FRects.data();
  const TRect* bEnd = b + other.FRects.size();
  switch (op) {
    // Subtraction needs this region's bands: once they run out, nothing more can be kept. Union
    // and xor continue while either side has bands.
    case TOp::Subtract: Sweep(first, last, b, bEnd, [](bool x, bool y) { return x && !y; }, true, false, out); break;
    case TOp::Union: Sweep(first, last, b, bEnd, [](bool x, bool y) { return x || y; }, false, false, out); break;
    default: Sweep(first, last, b, bEnd, [](bool x, bool y) { return x != y; }, false, false, out); break;
  }
  const auto from = FRects.begin() + (first - begin);
  const auto to = FRects.begin() + (last - begin);
  // out replaces the swept range [from, to): the shared length is copied, then the surplus old
  // rectangles are erased or the extra new ones inserted. Example: a range of 3 replaced by 5
  // rectangles copies 3 and inserts 2.
  const auto common = std::min<std::ptrdiff_t>(to - from, static_cast<std::ptrdiff_t>(out.size()));
  std::copy(out.begin(), out.begin() + common, from);
  if (from + common != to) FRects.erase(from + common, to);
  else FRects.insert(to, out.begin() + common, out.end());
}

}  // namespace vcl

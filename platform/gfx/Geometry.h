// Points, sizes and rectangles. A rectangle's right and bottom edges are exclusive: the pixels
// of Rect(0, 0, 2, 2) are (0, 0), (1, 0), (0, 1) and (1, 1).
//
// Arithmetic that could overflow 32 bits is done in 64 bits and wraps like the platform's
// integers instead of being undefined.
#pragma once
#include "platform/rtl/Types.h"

namespace vcl {

namespace geometry_detail {
constexpr Integer Wrap(Int64 v) { return static_cast<Integer>(static_cast<uint32_t>(v)); }
}  // namespace geometry_detail

struct TPoint {
  Integer X = 0;
  Integer Y = 0;
  constexpr TPoint() = default;
  constexpr TPoint(Integer x, Integer y) : X(x), Y(y) {}
  constexpr bool operator==(const TPoint&) const = default;
  constexpr TPoint operator+(TPoint o) const {
    return {geometry_detail::Wrap(Int64{X} + o.X), geometry_detail::Wrap(Int64{Y} + o.Y)};
  }
  constexpr TPoint operator-(TPoint o) const {
    return {geometry_detail::Wrap(Int64{X} - o.X), geometry_detail::Wrap(Int64{Y} - o.Y)};
  }
};

struct TSize {
  Integer cx = 0;
  Integer cy = 0;
  constexpr TSize() = default;
  constexpr TSize(Integer w, Integer h) : cx(w), cy(h) {}
  constexpr Integer Width() const { return cx; }
  constexpr Integer Height() const { return cy; }
  constexpr bool operator==(const TSize&) const = default;
};

struct TRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(Integer l, Integer t, Integer r, Integer b) : Left(l), Top(t), Right(r), Bottom(b) {}
  constexpr TRect(TPoint topLeft, TPoint bottomRight)
      : Left(topLeft.X), Top(topLeft.Y), Right(bottomRight.X), Bottom(bottomRight.Y) {}

  constexpr Integer Width() const { return geometry_detail::Wrap(Int64{Right} - Left); }
  constexpr Integer Height() const { return geometry_detail::Wrap(Int64{Bottom} - Top); }
  constexpr TSize Size() const { return {Width(), Height()}; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  // True when the rectangle holds no pixel (right <= left or bottom <= top).
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(TPoint p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  constexpr bool operator==(const TRect&) const = default;
};

constexpr TPoint Point(Integer x, Integer y) { return {x, y}; }
constexpr TSize Size(Integer cx, Integer cy) { return {cx, cy}; }
constexpr TRect Rect(Integer left, Integer top, Integer right, Integer bottom) {
  return {left, top, right, bottom};
}
constexpr TRect Rect(TPoint topLeft, TPoint bottomRight) { return {topLeft, bottomRight}; }
// A rectangle from its top-left corner and its size.
constexpr TRect Bounds(Integer left, Integer top, Integer width, Integer height) {
  return {left, top, geometry_detail::Wrap(Int64{left} + width), geometry_detail::Wrap(Int64{top} + height)};
}

constexpr bool IsRectEmpty(const TRect& r) { return r.IsEmpty(); }
constexpr bool EqualRect(const TRect& a, const TRect& b) { return a == b; }
constexpr bool PtInRect(const TRect& r, TPoint p) { return r.Contains(p); }
constexpr TPoint CenterPoint(const TRect& r) {
  return {static_cast<Integer>((Int64{r.Left} + r.Right) / 2), static_cast<Integer>((Int64{r.Top} + r.Bottom) / 2)};
}

constexpr void SetRect(TRect& r, Integer left, Integer top, Integer right, Integer bottom) {
  r = TRect(left, top, right, bottom);
}
constexpr void SetRectEmpty(TRect& r) { r = TRect(); }

// Grows the rectangle by dx on the left and right and dy on the top and bottom (negative
// values shrink it).
constexpr bool InflateRect(TRect& r, Integer dx, Integer dy) {
  using geometry_detail::Wrap;
  r = TRect(Wrap(Int64{r.Left} - dx), Wrap(Int64{r.Top} - dy), Wrap(Int64{r.Right} + dx), Wrap(Int64{r.Bottom} + dy));
  return true;
}
constexpr bool OffsetRect(TRect& r, Integer dx, Integer dy) {
  using geometry_detail::Wrap;
  r = TRect(Wrap(Int64{r.Left} + dx), Wrap(Int64{r.Top} + dy), Wrap(Int64{r.Right} + dx), Wrap(Int64{r.Bottom} + dy));
  return true;
}

// The common part of a and b; an empty result is (0, 0, 0, 0) and returns false.
constexpr bool IntersectRect(TRect& dest, const TRect& a, const TRect& b) {
  TRect r(a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
          a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom);
  if (r.IsEmpty()) {
    dest = TRect();
    return false;
  }
  dest = r;
  return true;
}
constexpr TRect IntersectionOf(const TRect& a, const TRect& b) {
  TRect r;
  IntersectRect(r, a, b);
  return r;
}

// The smallest rectangle holding a and b; empty inputs are ignored. Returns false (and an
// all-zero rectangle) when both are empty.
constexpr bool UnionRect(TRect& dest, const TRect& a, const TRect& b) {
  if (a.IsEmpty() && b.IsEmpty()) {
    dest = TRect();
    return false;
  }
  if (a.IsEmpty()) {
    dest = b;
    return true;
  }
  if (b.IsEmpty()) {
    dest = a;
    return true;
  }
  dest = TRect(a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top,
               a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom);
  return true;
}

}  // namespace vcl

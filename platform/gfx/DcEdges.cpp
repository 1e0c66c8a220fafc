// 3D edges and frame controls with exact one-pixel looks, from the system colours.
//
// An edge has an outer line (the rectangle's outermost pixels) and an inner line one pixel
// further in. Raised: outer light/dark shadow, inner highlight/shadow (top-left/bottom-right);
// sunken is the mirror image. BF_SOFT swaps the two top-left colours, BF_FLAT draws the outer
// line in the shadow colour and the inner in the face colour, BF_MONO draws the outer line in
// the window-frame colour and the inner in the window colour. Right and bottom lines own the
// corners they share with top and left lines.
#include <algorithm>

#include "platform/gfx/DeviceContextImpl.h"

namespace vcl {

using namespace gdi;

namespace {

struct TEdgeColors {
  Integer TopLeft;
  Integer BottomRight;
};

void FillLogical(TDcObj& d, const TRect& r, Integer sysColor) {
  FillSurfaceRect(d, d.ToSurface(r), GetSysColor(sysColor));
}

// Draws one line of an edge along the chosen sides of r.
void EdgeLine(TDcObj& d, const TRect& r, UINT flags, TEdgeColors c) {
  if (r.IsEmpty()) return;
  const bool right = flags & BF_RIGHT, bottom = flags & BF_BOTTOM;
  if (flags & BF_TOP) FillLogical(d, TRect(r.Left, r.Top, right ? r.Right - 1 : r.Right, r.Top + 1), c.TopLeft);
  if (flags & BF_LEFT) FillLogical(d, TRect(r.Left, r.Top, r.Left + 1, bottom ? r.Bottom - 1 : r.Bottom), c.TopLeft);
  if (bottom) FillLogical(d, TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom), c.BottomRight);
  if (right) FillLogical(d, TRect(r.Right - 1, r.Top, r.Right, r.Bottom), c.BottomRight);
}

void Shrink(TRect& r, UINT flags) {
  if (flags & BF_LEFT) ++r.Left;
  if (flags & BF_TOP) ++r.Top;
  if (flags & BF_RIGHT) --r.Right;
  if (flags & BF_BOTTOM) --r.Bottom;
}

bool DrawEdgeOn(TDcObj& d, TRect& rect, UINT edge, UINT flags) {
  const UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
  TEdgeColors outerColors{}, innerColors{};
  if (flags & BF_MONO) {
    outerColors = {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
    innerColors = {COLOR_WINDOW, COLOR_WINDOW};
  } else if (flags & BF_FLAT) {
    outerColors = {COLOR_BTNSHADOW, COLOR_BTNSHADOW};
    innerColors = {COLOR_BTNFACE, COLOR_BTNFACE};
  } else {
    const bool soft = flags & BF_SOFT;
    if (outer == BDR_RAISEDOUTER) outerColors = {soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    if (outer == BDR_SUNKENOUTER) outerColors = {soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    if (inner == BDR_RAISEDINNER) innerColors = {soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    if (inner == BDR_SUNKENINNER) innerColors = {soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
  }
  TRect r = rect;
  // Both bits of a kind (raised and sunken at once) cancel: nothing is drawn for that line.
  if (outer == BDR_RAISEDOUTER || outer == BDR_SUNKENOUTER) {
    EdgeLine(d, r, flags, outerColors);
    Shrink(r, flags);
  }
  if (inner == BDR_RAISEDINNER || inner == BDR_SUNKENINNER) {
    EdgeLine(d, r, flags, innerColors);
    Shrink(r, flags);
  }
  if ((flags & BF_MIDDLE) && !r.IsEmpty()) FillLogical(d, r, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
  if (flags & BF_ADJUST) rect = r;
  return true;
}

// A small filled triangle pointing in a direction, centred in r.
void Arrow(TDcObj& d, const TRect& r, UINT kind, TColorRef color) {
  const Integer size = std::max(2, std::min(r.Width(), r.Height()) / 3);
  const TPoint c = CenterPoint(r);
  const Integer half = size / 2 + 1;
  for (Integer i = 0; i < half; ++i) {
    TRect line;
    switch (kind) {
      case DFCS_SCROLLUP: line = TRect(c.X - i, c.Y - half / 2 + i, c.X + i + 1, c.Y - half / 2 + i + 1); break;
      case DFCS_SCROLLLEFT: line = TRect(c.X - half / 2 + i, c.Y - i, c.X - half / 2 + i + 1, c.Y + i + 1); break;
      case DFCS_SCROLLRIGHT: line = TRect(c.X + half / 2 - i, c.Y - i, c.X + half / 2 - i + 1, c.Y + i + 1); break;
      default: line = TRect(c.X - (half - 1 - i), c.Y - half / 2 + i, c.X + (half - 1 - i) + 1, c.Y - half / 2 + i + 1); break;
    }
    FillSurfaceRect(d, d.ToSurface(line), color);
  }
}

// The face of a push button: raised, or sunken when pushed; flat and mono variants.
void ButtonFace(TDcObj& d, TRect& r, UINT state) {
  UINT flags = BF_RECT | BF_MIDDLE | BF_SOFT;
  if (state & DFCS_FLAT) flags = BF_RECT | BF_MIDDLE | BF_FLAT;
  if (state & DFCS_MONO) flags = BF_RECT | BF_MIDDLE | BF_MONO;
  TRect face = r;
  if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
    if (!(state & (DFCS_FLAT | DFCS_MONO))) {
      // Pressed: a dark frame and a shadow line inside it.
      EdgeLine(d, face, BF_RECT, {COLOR_3DDKSHADOW, COLOR_3DDKSHADOW});
      Shrink(face, BF_RECT);
      EdgeLine(d, face, BF_RECT, {COLOR_BTNSHADOW, COLOR_BTNFACE});
      Shrink(face, BF_RECT);
      if (!face.IsEmpty()) FillLogical(d, face, COLOR_BTNFACE);
    } else {
      DrawEdgeOn(d, face, EDGE_SUNKEN, flags | BF_ADJUST);
    }
  } else {
    DrawEdgeOn(d, face, EDGE_RAISED, flags | BF_ADJUST);
  }
  r = face;
}

}  // namespace

bool DrawEdge(HDC dc, TRect& rect, UINT edge, UINT flags) {
  auto* d = FindDc(dc);
  if (!d || !d->Surface) return false;
  return DrawEdgeOn(*d, rect, edge, flags);
}

bool DrawFrameControl(HDC dc, TRect& rect, UINT type, UINT state) {
  auto* d = FindDc(dc);
  if (!d || !d->Surface) return false;
  const UINT kind = state & 0xFF;
  const TColorRef glyph = GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  switch (type) {
    case DFC_BUTTON: {
      if (kind & DFCS_BUTTONPUSH) {
        TRect face = rect;
        ButtonFace(*d, face, state);
        if (state & DFCS_ADJUSTRECT) rect = face;
        return true;
      }
      // Check boxes and radio buttons: a square (round) sunken box, white inside, with a mark.
      const Integer side = std::max(0, std::min({13, rect.Width(), rect.Height()}));
      TRect box = Bounds(rect.Left + (rect.Width() - side) / 2, rect.Top + (rect.Height() - side) / 2, side, side);
      const bool radio = (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) != 0;
      const UINT flags = (state & DFCS_MONO) ? BF_RECT | BF_MONO : (state & DFCS_FLAT) ? BF_RECT | BF_FLAT : BF_RECT;
      DrawEdgeOn(*d, box, EDGE_SUNKEN, flags | BF_ADJUST);
      const bool dim = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
      FillLogical(*d, box, dim ? COLOR_BTNFACE : COLOR_WINDOW);
      if (state & DFCS_CHECKED) {
        TRect mark = box;
        InflateRect(mark, -2, -2);
        const TColorRef c = GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
        if (radio || (kind & DFCS_BUTTON3STATE)) {
          FillSurfaceRect(*d, d->ToSurface(mark), c);
        } else {
          // A check mark of three-pixel-high strokes.
          const Integer w = mark.Width();
          for (Integer i = 0; i < w; ++i) {
            const Integer dy = i < w / 3 ? i : w / 3 - (i - w / 3);
            const Integer y = mark.Top + mark.Height() / 2 + dy - 1;
            FillSurfaceRect(*d, d->ToSurface(TRect(mark.Left + i, std::max(mark.Top, y - 1), mark.Left + i + 1,
                                                   std::min(mark.Bottom, y + 2))), c);
          }
        }
      }
      return true;
    }
    case DFC_SCROLL: {
      TRect face = rect;
      if (kind == DFCS_SCROLLSIZEGRIP) {
        FillLogical(*d, face, COLOR_BTNFACE);
        return true;
      }
      ButtonFace(*d, face, state);
      if (state & (DFCS_PUSHED | DFCS_CHECKED)) OffsetRect(face, 1, 1);
      Arrow(*d, face, kind == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : kind, glyph);
      return true;
    }
    case DFC_CAPTION: {
      TRect face = rect;
      ButtonFace(*d, face, state);
      if (state & DFCS_PUSHED) OffsetRect(face, 1, 1);
      InflateRect(face, -std::max(2, face.Width() / 4), -std::max(2, face.Height() / 4));
      switch (kind) {
        case DFCS_CAPTIONCLOSE: {
          const Integer n = std::min(face.Width(), face.Height());
          for (Integer i = 0; i < n; ++i) {
            FillSurfaceRect(*d, d->ToSurface(Bounds(face.Left + i, face.Top + i, 1, 1)), glyph);
            FillSurfaceRect(*d, d->ToSurface(Bounds(face.Left + n - 1 - i, face.Top + i, 1, 1)), glyph);
          }
          break;
        }
        case DFCS_CAPTIONMIN:
          FillSurfaceRect(*d, d->ToSurface(TRect(face.Left, face.Bottom - 2, face.Right, face.Bottom)), glyph);
          break;
        case DFCS_CAPTIONMAX:
        case DFCS_CAPTIONRESTORE: {
          FillSurfaceRect(*d, d->ToSurface(TRect(face.Left, face.Top, face.Right, face.Top + 2)), glyph);
          EdgeLine(*d, face, BF_RECT, {COLOR_BTNTEXT, COLOR_BTNTEXT});
          break;
        }
        default:
          Arrow(*d, face, DFCS_SCROLLUP, glyph);
          break;
      }
      return true;
    }
    case DFC_MENU:
    case DFC_POPUPMENU: {
      TRect face = rect;
      if (kind == DFCS_MENUARROW)
        Arrow(*d, face, DFCS_SCROLLRIGHT, glyph);
      else if (kind == DFCS_MENUBULLET) {
        InflateRect(face, -face.Width() / 3, -face.Height() / 3);
        FillSurfaceRect(*d, d->ToSurface(face), glyph);
      } else {
        InflateRect(face, -face.Width() / 4, -face.Height() / 4);
        FillSurfaceRect(*d, d->ToSurface(TRect(face.Left, face.Bottom - 2, face.Right, face.Bottom)), glyph);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vcl

// Our renderer of themed elements: draws an element's shape, edges and glyph from the colours
// a style gives it. Used by the data-defined styles (DataStyleServices.h).
#pragma once
#include <cairo.h>

#include <optional>

#include "platform/gfx/DeviceContext.h"
#include "platform/styles/StyleData.h"

namespace vcl {

// A look as one style shows it: plain RGB colours (none where the style sets none).
struct TLookPaint {
  std::array<std::optional<TColorRef>, LookColorCount> Colors;
  Integer Radius = 0;  // at 96 dpi
  bool GradientHorizontal = false;
  TSize Size;          // natural size at 96 dpi; (0, 0): the rectangle

  std::optional<TColorRef> Color(TLookColor c) const { return Colors[c]; }
  // The colour of glyphs: Glyph, else Text, else `fallback`.
  TColorRef GlyphColor(TColorRef fallback) const;
};

// A length at 96 dpi, at dpi.
Integer ScaleForDpi(Integer value, Integer dpi);

// Draws the element into r of dc, clipped to r (and to clip when given).
void RenderElement(HDC dc, const TElementInfo& element, const TLookPaint& paint, const TRect& r, const TRect* clip,
                   Integer dpi);

// 3D edges: the four edge colours and the face (for efMiddle) and mono colours.
struct TEdgeColors {
  TColorRef Light = 0, Highlight = 0, Shadow = 0, DkShadow = 0, Face = 0, Mono = 0;
};
void RenderEdges(HDC dc, TRect& r, TElementEdges edges, TElementEdgeFlags flags, const TEdgeColors& colors);

// Draws a glyph centred in box (a Cairo context in logical coordinates of the DC).
void RenderGlyph(cairo_t* cr, TElementGlyph glyph, const TRect& box, TColorRef color, Integer dpi);

}  // namespace vcl

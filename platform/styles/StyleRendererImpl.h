// Inside the renderer: the Cairo helpers its sources share (StyleRenderer.cpp). Only the styles
// sources include this.
#pragma once
#include "platform/styles/StyleRenderer.h"

namespace vcl::render_detail {

// Sets a plain colour as the source.
void SetSource(cairo_t* cr, TColorRef color);
// Fills pixel rectangle r exactly (no anti-aliasing).
void FillPixels(cairo_t* cr, const TRect& r, TColorRef color);

}  // namespace vcl::render_detail

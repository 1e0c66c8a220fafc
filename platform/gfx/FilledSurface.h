// Frame-sized image surfaces made in one pass: window surfaces and paint buffers.
#pragma once
#include <cairo.h>

#include <cstdint>

#include "platform/rtl/Types.h"

namespace vcl {

// A new image surface of RGB24 or ARGB32 pixels all set to pixel (the surface's own layout:
// $AARRGGBB, premultiplied), filled in one pass; nil when it cannot be had (the size).
cairo_surface_t* CreateFilledSurface(cairo_format_t format, Integer width, Integer height, uint32_t pixel);
// The same with the pixels not set: for a caller that sets them all itself.
cairo_surface_t* CreateUnsetSurface(cairo_format_t format, Integer width, Integer height);

}  // namespace vcl

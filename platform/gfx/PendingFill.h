// Window surfaces whose first fill waits for a use: a window's surface starts all one colour,
// but its first paint usually covers most of it, so each part is filled only when something
// draws on it or reads it without covering it whole first.
//
// The one way to a pending surface's pixels: device contexts fill what their clip reaches before
// they draw (and the whole surface before they read it as a source or hand it out); other readers
// call FillPending first; a writer that covers a rectangle whole claims it instead.
#pragma once
#include <cairo.h>

#include <cstdint>

#include "platform/gfx/Regions.h"

namespace vcl {

// A new RGB24 or ARGB32 image surface whose pixels are all to be pixel (its own layout), none
// set yet; nil when it cannot be had (the size).
cairo_surface_t* CreatePendingSurface(cairo_format_t format, Integer width, Integer height, uint32_t pixel);
// Sets the pixels of part (surface coordinates) that are still pending.
void FillPending(cairo_surface_t* surface, const TRegion& part);
// Sets every pixel still pending.
void FillPending(cairo_surface_t* surface);
// The caller sets every pixel of rect before anything reads it: they are no longer pending.
void ClaimPending(cairo_surface_t* surface, const TRect& rect);
// True while some pixel of the surface is pending.
bool HasPending(cairo_surface_t* surface);

}  // namespace vcl

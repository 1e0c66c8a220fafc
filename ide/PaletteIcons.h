// The palette icon of a component class: a resource named after the class (a bitmap, or a
// PNG kept as raw data), in the size asked for ("TVnDBGrid_24") or without a size ("TVnDBGrid");
// a generic icon (a framed square with the class's initial) when there is none.
#pragma once
#include "platform/gfx/Images.h"

namespace vnide {

// Draws the icon into glyph at size x size pixels.
void LoadPaletteIcon(vcl::TBitmap* glyph, vcl::TClass cls, vcl::Integer size);
// True when the class has an icon resource of its own.
bool HasPaletteIconResource(vcl::TClass cls, vcl::Integer size);

}  // namespace vnide

// Measuring captions before a control has a window (tabs and tool buttons are laid out early).
// Only the stdctrls sources include this.
#pragma once
#include "platform/gfx/GraphicsObjects.h"

namespace vcl {

// The size of a one-line caption in the font, hot-key markers left out, measured on the
// screen; an empty caption is 0 wide and as high as a line.
TSize CaptionExtent(TFont* font, const String& caption);

}  // namespace vcl

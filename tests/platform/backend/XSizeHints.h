// What a window of the real backend tells the window manager about its size, read from the X
// server (only where the tests are built with the X libraries: VARNIX_TEST_X11).
#pragma once
#include "platform/gfx/Geometry.h"

namespace backendtest {

// The minimum and maximum size of the window's size hints (0 x 0 where none is given); false
// when the window is no X window or its hints cannot be read.
bool ReadWindowSizeHints(vcl::Cardinal sdlWindowId, vcl::TSize& min, vcl::TSize& max);

}  // namespace backendtest

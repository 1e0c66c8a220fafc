// A source of its own (a .cc, outside the unity batches): the X headers' names (Screen, Window,
// None...) would clash with the platform's.
#include "tests/platform/backend/XSizeHints.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace backendtest {

bool ReadWindowSizeHints(vcl::Cardinal sdlWindowId, vcl::TSize& min, vcl::TSize& max) {
  min = max = vcl::TSize();
  SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(info.info.x11.display, info.info.x11.window, &hints, &supplied)) return false;
  if (hints.flags & PMinSize) min = vcl::TSize(hints.min_width, hints.min_height);
  if (hints.flags & PMaxSize) max = vcl::TSize(hints.max_width, hints.max_height);
  return true;
}

}  // namespace backendtest

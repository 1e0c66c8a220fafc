// Inside the SDL backend: the window stays alive while work holds the program's loop. Once the
// loop has not come back to wait for events for BusyAfterMs, a thread of the backend's own shows
// the busy cursor on the window and repaints what the window system uncovers from the last frame
// presented, through a connection of its own to the X server; when the loop comes back, the frame
// that shows the work's result is presented first and the window's own cursor then put back.
// Only platform/backend includes this.
#pragma once
#include <SDL.h>
#include <cairo.h>

#include <memory>
#include <mutex>

#include "platform/rtl/Types.h"

namespace vcl {

class TSdlBusyWatch {
 public:
  // Work shorter than this shows no busy cursor (no flash after a quick action).
  static constexpr Cardinal BusyAfterMs = 60;

  // frameLock guards *frame: the present writes the frame under it, the watch reads it. Nil
  // where the window is no X11 window or no connection of the watch's own can be opened.
  static std::unique_ptr<TSdlBusyWatch> Start(SDL_Window* window, std::mutex& frameLock, cairo_surface_t* const& frame);
  ~TSdlBusyWatch();
  TSdlBusyWatch(const TSdlBusyWatch&) = delete;
  TSdlBusyWatch& operator=(const TSdlBusyWatch&) = delete;

  // The loop is about to wait for events, the frame of what it did presented: a busy cursor the
  // watch showed gives way to the window's own.
  void LoopWaits();
  // The loop stopped waiting: work begins.
  void LoopWorks();
  // Whether the watch shows the busy cursor now.
  bool Showing() const;

  struct TState;

 private:
  explicit TSdlBusyWatch(std::unique_ptr<TState> state);
  std::unique_ptr<TState> F;
};

}  // namespace vcl

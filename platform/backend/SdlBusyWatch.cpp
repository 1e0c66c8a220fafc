#include "platform/backend/SdlBusyWatch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

#if VARNIX_BACKEND_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#endif

namespace vcl {

namespace {
using TSteady = std::chrono::steady_clock;
// How often the watch looks at the loop and at the window system's events.
constexpr auto PollInterval = std::chrono::milliseconds(5);

Int64 NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(TSteady::now().time_since_epoch()).count();
}
}  // namespace

#if VARNIX_BACKEND_X11

struct TSdlBusyWatch::TState {
  std::mutex& FrameLock;
  cairo_surface_t* const& Frame;
  SDL_Window* SdlWindow = nullptr;
  Display* Connection = nullptr;  // the watch's own, used by its thread alone once it runs
  ::Window XWindow = 0;
  Visual* WindowVisual = nullptr;
  int Depth = 0;
  Cursor Watch = 0;
  std::atomic<bool> Waiting{true};
  std::atomic<Int64> WorkSince{0};
  bool Shown = false;  // under FrameLock
  std::mutex StopLock;
  std::condition_variable StopWanted;
  bool Stopping = false;
  std::thread Thread;

  TState(std::mutex& lock, cairo_surface_t* const& frame) : FrameLock(lock), Frame(frame) {}

  // The frame can be copied to the window as it is: 32-bit pixels of 8-bit red, green and blue.
  bool FrameFitsWindow() const {
    return WindowVisual && (Depth == 24 || Depth == 32) && WindowVisual->red_mask == 0xFF0000 &&
           WindowVisual->green_mask == 0x00FF00 && WindowVisual->blue_mask == 0x0000FF;
  }

  // Copies the last frame's part of the area to the window (under FrameLock).
  void Repaint(int x, int y, int width, int height) {
    if (!Frame || !FrameFitsWindow()) return;
    cairo_surface_flush(Frame);
    const int frameWidth = cairo_image_surface_get_width(Frame), frameHeight = cairo_image_surface_get_height(Frame);
    XImage* image = XCreateImage(Connection, WindowVisual, static_cast<unsigned>(Depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(cairo_image_surface_get_data(Frame)),
                                 static_cast<unsigned>(frameWidth), static_cast<unsigned>(frameHeight), 32,
                                 cairo_image_surface_get_stride(Frame));
    if (!image) return;
    const int right = std::min(x + width, frameWidth), bottom = std::min(y + height, frameHeight);
    if (right > x && bottom > y)
      XPutImage(Connection, XWindow, DefaultGC(Connection, DefaultScreen(Connection)), image, x, y, x, y,
                static_cast<unsigned>(right - x), static_cast<unsigned>(bottom - y));
    image->data = nullptr;  // the frame's pixels stay the frame's
    XDestroyImage(image);
  }

  void ShowBusy() {
    std::lock_guard<std::mutex> lock(FrameLock);
    if (Shown || Waiting.load()) return;
    XDefineCursor(Connection, XWindow, Watch);
    // On the server before the loop can put its own cursor back through its connection.
    XSync(Connection, False);
    Shown = true;
  }

  void HandleEvents() {
    while (XPending(Connection) > 0) {
      XEvent event;
      XNextEvent(Connection, &event);
      if (event.type != Expose) continue;
      std::lock_guard<std::mutex> lock(FrameLock);
      // While the loop runs, it repaints uncovered parts itself.
      if (!Shown) continue;
      Repaint(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height);
      XFlush(Connection);
    }
  }

  void Run() {
    std::unique_lock<std::mutex> stop(StopLock);
    while (!StopWanted.wait_for(stop, PollInterval, [this] { return Stopping; })) {
      if (!Waiting.load() && NowMs() - WorkSince.load() >= static_cast<Int64>(BusyAfterMs)) ShowBusy();
      HandleEvents();
    }
  }
};

std::unique_ptr<TSdlBusyWatch> TSdlBusyWatch::Start(SDL_Window* window, std::mutex& frameLock,
                                                    cairo_surface_t* const& frame) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* connection = XOpenDisplay(DisplayString(info.info.x11.display));
  if (!connection) return nullptr;
  auto state = std::make_unique<TState>(frameLock, frame);
  state->SdlWindow = window;
  state->Connection = connection;
  state->XWindow = info.info.x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(connection, state->XWindow, &attributes)) {
    state->WindowVisual = attributes.visual;
    state->Depth = attributes.depth;
  }
  state->Watch = XCreateFontCursor(connection, XC_watch);
  // Exposures reach this connection too: the watch answers them while the loop cannot.
  XSelectInput(connection, state->XWindow, ExposureMask);
  XSync(connection, False);
  TState* running = state.get();
  state->Thread = std::thread([running] { running->Run(); });
  return std::unique_ptr<TSdlBusyWatch>(new TSdlBusyWatch(std::move(state)));
}

TSdlBusyWatch::~TSdlBusyWatch() {
  {
    std::lock_guard<std::mutex> stop(F->StopLock);
    F->Stopping = true;
  }
  F->StopWanted.notify_all();
  F->Thread.join();
  XFreeCursor(F->Connection, F->Watch);
  XCloseDisplay(F->Connection);
}

void TSdlBusyWatch::LoopWaits() {
  std::lock_guard<std::mutex> lock(F->FrameLock);
  F->Waiting.store(true);
  if (!F->Shown) return;
  F->Shown = false;
  // The window's own cursor again, through SDL's connection (after the watch's, which the
  // server has already taken): nil shows SDL's current cursor once more.
  SDL_SetCursor(nullptr);
}

void TSdlBusyWatch::LoopWorks() {
  F->WorkSince.store(NowMs());
  F->Waiting.store(false);
}

bool TSdlBusyWatch::Showing() const {
  std::lock_guard<std::mutex> lock(F->FrameLock);
  return F->Shown;
}

#else

// Without X11 the loop's work shows no busy cursor of the watch's.
struct TSdlBusyWatch::TState {};

std::unique_ptr<TSdlBusyWatch> TSdlBusyWatch::Start(SDL_Window*, std::mutex&, cairo_surface_t* const&) { return nullptr; }
TSdlBusyWatch::~TSdlBusyWatch() = default;
void TSdlBusyWatch::LoopWaits() {}
void TSdlBusyWatch::LoopWorks() {}
bool TSdlBusyWatch::Showing() const { return false; }

#endif

TSdlBusyWatch::TSdlBusyWatch(std::unique_ptr<TState> state) : F(std::move(state)) {}

}  // namespace vcl

#include "platform/backend/SdlBusyWatch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#if VARNIX_BACKEND_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#endif

namespace vcl {

namespace {
using TSteady = std::chrono::steady_clock;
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
  // The loop's state, written under SignalLock: the thread sleeps on Signal while the loop
  // waits for events, and times each stretch of work from its start.
  std::mutex SignalLock;
  std::condition_variable Signal;
  std::atomic<bool> Waiting{true};
  TSteady::time_point WorkSince;
  Int64 WorkCount = 0;  // stretches of work begun
  bool Stopping = false;
  bool Shown = false;  // under FrameLock
  // Wakes the thread from its wait on the X connection while the busy cursor shows.
  int Wake = -1;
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

  // Answers exposures while the busy cursor shows; drops them otherwise (the loop repaints).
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

  bool ShownNow() {
    std::lock_guard<std::mutex> lock(FrameLock);
    return Shown;
  }

  // While the busy cursor shows: sleeps on the X connection and the wake-up until the loop
  // comes back (or the watch stops).
  void AnswerWhileShown() {
    pollfd waits[2] = {{ConnectionNumber(Connection), POLLIN, 0}, {Wake, POLLIN, 0}};
    while (ShownNow()) {
      HandleEvents();
      if (poll(waits, 2, -1) < 0) continue;
      if (waits[1].revents & POLLIN) {
        eventfd_t count;
        (void)!eventfd_read(Wake, &count);
        std::lock_guard<std::mutex> lock(SignalLock);
        if (Stopping) return;
      }
    }
  }

  void Run() {
    std::unique_lock<std::mutex> lock(SignalLock);
    while (!Stopping) {
      // Exposures that came while nothing showed are the loop's.
      lock.unlock();
      HandleEvents();
      lock.lock();
      if (Waiting.load()) {
        Signal.wait(lock, [this] { return Stopping || !Waiting.load(); });
        continue;
      }
      const Int64 work = WorkCount;
      const TSteady::time_point due = WorkSince + std::chrono::milliseconds(BusyAfterMs);
      if (Signal.wait_until(lock, due, [&] { return Stopping || Waiting.load() || WorkCount != work; })) continue;
      lock.unlock();
      ShowBusy();
      AnswerWhileShown();
      lock.lock();
      // The same stretch of work, should it still run, waits for the loop.
      if (WorkCount == work && !Waiting.load()) Signal.wait(lock, [&] { return Stopping || WorkCount != work; });
    }
  }

  void WakeThread() { (void)!eventfd_write(Wake, 1); }
};

std::unique_ptr<TSdlBusyWatch> TSdlBusyWatch::Start(SDL_Window* window, std::mutex& frameLock,
                                                    cairo_surface_t* const& frame) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* connection = XOpenDisplay(DisplayString(info.info.x11.display));
  if (!connection) return nullptr;
  const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) {
    XCloseDisplay(connection);
    return nullptr;
  }
  auto state = std::make_unique<TState>(frameLock, frame);
  state->Wake = wake;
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
  pthread_setname_np(state->Thread.native_handle(), "busy watch");
  return std::unique_ptr<TSdlBusyWatch>(new TSdlBusyWatch(std::move(state)));
}

TSdlBusyWatch::~TSdlBusyWatch() {
  {
    std::lock_guard<std::mutex> lock(F->SignalLock);
    F->Stopping = true;
  }
  F->Signal.notify_all();
  F->WakeThread();
  F->Thread.join();
  close(F->Wake);
  XFreeCursor(F->Connection, F->Watch);
  XCloseDisplay(F->Connection);
}

void TSdlBusyWatch::LoopWaits() {
  {
    // No wake-up: a thread timing the work finds the loop waiting when its time is up.
    std::lock_guard<std::mutex> lock(F->SignalLock);
    F->Waiting.store(true);
  }
  std::lock_guard<std::mutex> lock(F->FrameLock);
  if (!F->Shown) return;
  F->Shown = false;
  // The window's own cursor again, through SDL's connection (after the watch's, which the
  // server has already taken): nil shows SDL's current cursor once more.
  SDL_SetCursor(nullptr);
  F->WakeThread();
}

void TSdlBusyWatch::LoopWorks() {
  {
    std::lock_guard<std::mutex> lock(F->SignalLock);
    F->WorkSince = TSteady::now();
    ++F->WorkCount;
    F->Waiting.store(false);
  }
  F->Signal.notify_one();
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

// What a user waits for, from input to the frame that shows the result.
//
// The real window hands its events to the application's loop in a message of its own (its
// backend posts one when events are waiting) whose handler feeds them through the synthetic
// input calls (Input.Press, Input.KeyDown, Input.Type ...). TUserPath does the same: each input
// step runs inside a dispatched message, and then the loop runs as Application->Run runs it:
// posted messages, painting, timers, the idle work. Where the real window presents a frame
// (when the loop is about to wait: nothing posted, nothing to paint, the idle work done), the
// path composes the desktop's changed areas as the window would and asks whether the result
// shows; the clock stops at the first such frame after the last step.
//
// On the virtual clock the loop's waits for timers (the grid's short delays before totals and
// notices) pass at once; the time they stand for is counted in Waited and in Wall, so that Wall
// is what the user would wait on a real clock for the same work.
#pragma once
#include <cairo.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/rtl/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MessageQueue.h"

namespace userpath {

struct TPathTime {
  double WallMs = 0;    // input to the frame, the loop's waits for timers included
  double CpuMs = 0;     // the process's CPU time over the same span
  double WaitedMs = 0;  // of Wall: the loop waiting for timers
  int Frames = 0;       // frames presented with something changed
  bool Shown = false;   // false: the result never showed before the time limit
};

using TInputStep = std::function<void()>;

class TUserPath {
 public:
  TUserPath() {
    FDispatcher = vcl::AllocateHWnd(vcl::TWndMethod([this](vcl::TMessage& m) {
      if (m.Msg == InputMessage && FNext < FSteps.size()) (*FSteps[FNext++])();
    }));
    vcl::SetMessageWaitHook([this](vcl::Cardinal timeoutMs) { LoopWaits(timeoutMs); });
    const vcl::TRect bounds = vcl::Desktop().BoundsRect();
    FFrame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bounds.Width(), bounds.Height());
  }
  ~TUserPath() {
    vcl::SetMessageWaitHook(nullptr);
    vcl::DeallocateHWnd(FDispatcher);
    cairo_surface_destroy(FFrame);
  }
  TUserPath(const TUserPath&) = delete;
  TUserPath& operator=(const TUserPath&) = delete;

  // Delivers the steps one by one, each when the loop has gone idle after the one before (a
  // user answers what the screen shows), and times from the first step to the first frame after
  // the last at which shown() holds. shown is asked only at frames; done (optional) runs right
  // after the clock stopped, still inside whatever loop the step left running (a modal form's:
  // it closes the form).
  TPathTime Run(const std::vector<TInputStep>& steps, const std::function<bool()>& shown = nullptr,
                const std::function<void()>& done = nullptr, double limitMs = 120000) {
    FSteps.clear();
    for (const TInputStep& step : steps) FSteps.push_back(&step);
    FNext = 0;
    FShown = shown;
    FDone = done;
    FLimitMs = limitMs;
    FStopped = false;
    FResult = TPathTime();
    vcl::Desktop().PaintPending();  // what came before is on the screen already
    vcl::Desktop().TakeDirtyRegion();
    FStartWall = std::chrono::steady_clock::now();
    FStartCpu = ProcessCpuMs();
    FStartTicks = vcl::TClock::TickCount();
    PostStep();
    try {
      while (!FStopped) vcl::Application->HandleMessage();
    } catch (const vcl::ENothingToWaitFor&) {
      Stop(false);  // nothing left that could show the result
    }
    // The wake-up posted by Stop, if the loop did not take it.
    vcl::TMsg msg;
    while (vcl::PeekMessage(msg, FDispatcher, 0, 0, vcl::PM_REMOVE)) {
    }
    return FResult;
  }

 private:
  static constexpr vcl::Cardinal InputMessage = vcl::WM_APP + 0x7A1;

  static double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }
  double ElapsedRealMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - FStartWall).count();
  }
  // The clock's time since the start: on the virtual clock only the waits move it.
  double WaitedMs() const {
    if (!vcl::TClock::IsVirtual()) return FRealWaited;
    return static_cast<double>(static_cast<vcl::Cardinal>(vcl::TClock::TickCount() - FStartTicks));
  }

  void PostStep() { vcl::PostMessage(FDispatcher, InputMessage); }

  // What the window does before it waits: present what changed.
  void Present() {
    vcl::Desktop().PaintPending();
    const vcl::TRegion dirty = vcl::Desktop().TakeDirtyRegion();
    if (dirty.IsEmpty()) return;
    for (const vcl::TRect& r : dirty.Rects()) vcl::Desktop().ComposeArea(FFrame, r);
    cairo_surface_flush(FFrame);
    ++FResult.Frames;
  }

  void Stop(bool shown) {
    if (FStopped) return;
    FStopped = true;
    const double waited = WaitedMs();
    FResult.WaitedMs = waited;
    FResult.WallMs = ElapsedRealMs() + (vcl::TClock::IsVirtual() ? waited : 0);
    FResult.CpuMs = ProcessCpuMs() - FStartCpu;
    FResult.Shown = shown;
    if (shown && FDone) FDone();
    vcl::PostMessage(FDispatcher, vcl::WM_NULL);  // wakes the loop up to see the stop
  }

  void LoopWaits(vcl::Cardinal timeoutMs) {
    if (FStopped) {
      vcl::PostMessage(FDispatcher, vcl::WM_NULL);
      return;
    }
    Present();
    if (FNext < FSteps.size()) {
      PostStep();  // the user's next step, on what the screen shows now
      return;
    }
    if (!FShown || FShown()) {
      Stop(true);
      return;
    }
    if (ElapsedRealMs() + WaitedMs() > FLimitMs) {
      Stop(false);
      return;
    }
    if (!vcl::TClock::IsVirtual()) {
      // Nothing is due sooner: sleep as the window waits for its events.
      const vcl::Cardinal sleep = timeoutMs == 0xFFFFFFFFu ? 50 : std::min<vcl::Cardinal>(timeoutMs, 50);
      vcl::TClock::Sleep(sleep);
      FRealWaited += sleep;
    }
  }

  vcl::HWND FDispatcher = 0;
  cairo_surface_t* FFrame = nullptr;
  std::vector<const TInputStep*> FSteps;
  size_t FNext = 0;
  std::function<bool()> FShown;
  std::function<void()> FDone;
  double FLimitMs = 0;
  bool FStopped = false;
  TPathTime FResult;
  std::chrono::steady_clock::time_point FStartWall;
  double FStartCpu = 0;
  vcl::Cardinal FStartTicks = 0;
  double FRealWaited = 0;
};

}  // namespace userpath

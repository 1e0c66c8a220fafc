// The one clock of the process. GetTickCount, Sleep, Now and every delay read it.
//
// By default it is the real clock (local wall time, a monotonic millisecond counter, real
// sleeping). Tests switch to a virtual clock: its date-time and tick count are set by hand and
// move only through Advance and Sleep, and listeners (a timer service, for example) learn
// each move. Like the rest of the platform it is meant for the main thread.
#pragma once
#include <functional>

#include "platform/rtl/Types.h"

namespace vcl {

// Called after virtual time moved forward by elapsedMs milliseconds.
using TClockListener = std::function<void(Cardinal elapsedMs)>;

class TClock {
 public:
  TClock() = delete;

  // The local date-time (see DateUtils.h for the value's meaning).
  static TDateTime Now();
  // Milliseconds since an arbitrary start, wrapping past 0xFFFFFFFF.
  static Cardinal TickCount();
  // Waits (real clock) or advances the virtual clock by ms.
  static void Sleep(Cardinal ms);

  static bool IsVirtual();
  // Switches between the real and the virtual clock. Switching on starts the virtual clock at
  // VirtualStart with tick count 0, unless it was already on (then nothing changes).
  static void SetVirtual(bool on);
  // The virtual clock's settings; they raise EInvalidOperation while the real clock runs.
  static void SetDateTime(TDateTime value);
  static void SetTickCount(Cardinal ticks);
  // Moves the virtual date-time and tick count forward, then tells the listeners.
  static void Advance(Cardinal ms);

  // Listeners stay until removed; removing one from inside a notification is safe.
  static Integer AddListener(TClockListener listener);
  static void RemoveListener(Integer id);

  // 2024-01-01 12:00, a Monday.
  static constexpr TDateTime VirtualStart = 45292.5;
};

Cardinal GetTickCount();
void Sleep(Cardinal ms);

// Switches to the virtual clock for its lifetime and restores the clock it found (the mode and,
// when it was virtual, its date-time and tick count) when it ends.
class TVirtualClockScope {
 public:
  TVirtualClockScope();
  TVirtualClockScope(TDateTime now, Cardinal ticks = 0);
  ~TVirtualClockScope();
  TVirtualClockScope(const TVirtualClockScope&) = delete;
  TVirtualClockScope& operator=(const TVirtualClockScope&) = delete;

 private:
  bool FWasVirtual;
  TDateTime FSavedNow = 0;
  Cardinal FSavedTicks = 0;
};

}  // namespace vcl

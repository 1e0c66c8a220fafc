// Timers: SetTimer/KillTimer per window and the TTimer component, on the one clock (Clock.h).
//
// A timer is due when its interval has passed on the clock; due timers come out of the message
// queue as WM_TIMER, earliest due first, after posted messages and painting. Taking a WM_TIMER
// out of the queue starts the timer's next interval from now, so a timer that was due several
// times over while nobody pumped fires once (the platform's behaviour).
//
// Tests on the virtual clock have two ways to let time pass:
// - AdvanceTime(ms) walks the clock from one due time to the next, pumping the queue
//   (Application->ProcessMessages) at each, so a 100 ms timer fires ten times in 1000 ms and
//   every handler sees the tick count of its own due time;
// - TClock::Advance(ms) followed by Application->ProcessMessages() jumps: each due timer fires
//   once, in due-time order.
#pragma once
#include "platform/ui/MessageQueue.h"

namespace vcl {

// The platform's bounds for a timer's interval (shorter and longer ones are clamped).
inline constexpr Cardinal USER_TIMER_MINIMUM = 10;
inline constexpr Cardinal USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// Called instead of the window procedure when a timer has one.
using TTimerProc = void (*)(HWND wnd, Cardinal msg, NativeUInt idEvent, Cardinal time);

// Starts (or restarts) timer id of a window; wnd 0 makes a thread timer whose id is chosen
// here. Returns the id, or 0 when the window is not a live handle or no timer is left.
NativeUInt SetTimer(HWND wnd, NativeUInt id, Cardinal elapseMs, TTimerProc proc = nullptr);
// Stops a timer; false when there is no such timer.
bool KillTimer(HWND wnd, NativeUInt id);
// How many timers may live at once (the platform's quota; tests lower it to make SetTimer fail).
Integer TimerLimit();
void SetTimerLimit(Integer value);
Integer ActiveTimerCount();

// Virtual clock only: lets ms pass, stopping at each timer due on the way and pumping the queue
// there (see above). Raises EInvalidOperation on the real clock.
void AdvanceTime(Cardinal ms);

// A component that fires OnTimer every Interval milliseconds while Enabled, from the message
// loop. Setting Interval, Enabled or OnTimer starts the countdown again. OnTimer may free the
// timer; a freed timer fires no more. Arming raises EOutOfResources when no timer is left.
class TTimer : public TMessageObject {
  VCL_CLASS(TTimer, TMessageObject)
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  Cardinal Interval() const { return FInterval; }
  void SetInterval(Cardinal value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(const TNotifyEvent& value);

  // The hidden window the timer's messages go to.
  HWND Handle() const { return FWindowHandle; }

 protected:
  // Fires OnTimer.
  virtual void Timer();
  VCL_MESSAGE(WM_TIMER, WMTimer, TWMTimer)

 private:
  void UpdateTimer();

  HWND FWindowHandle = 0;
  Cardinal FInterval = 1000;
  bool FEnabled = true;
  TNotifyEvent FOnTimer;
};

}  // namespace vcl

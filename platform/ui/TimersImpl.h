// Inside the window layer: what the timers (Timers.cpp) offer the queue. Only the ui sources
// include this.
#pragma once
#include "platform/ui/Timers.h"

namespace vcl::timer_detail {

// The queue asks for the earliest due timer matching the filter.
bool PeekTimerMessage(HWND wnd, Cardinal filterMin, Cardinal filterMax, bool remove, TMsg& msg);
// Milliseconds until the earliest timer is due (0 when one is due; -1 without timers); with a
// filter, only timers whose WM_TIMER would match it count.
Int64 MillisecondsToNextTimer(HWND wnd = 0, Cardinal filterMin = 0, Cardinal filterMax = 0);
// True when a timer of wnd with this id runs with this callback.
bool IsTimerCallback(HWND wnd, NativeUInt id, LPARAM proc);
// Forgets the timers of a released window.
void KillWindowTimers(HWND wnd);

}  // namespace vcl::timer_detail

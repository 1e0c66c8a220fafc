/*
 * Keeps every timer in one vector, each with a due time on a private 64-bit millisecond line that
 * Now() builds from the clock. SetTimer adds or re-arms an entry. The queue asks PeekTimerMessage
 * for the earliest due timer and MillisecondsToNextTimer for how long it may wait. AdvanceTime
 * drives the virtual clock from timer to timer, pumping messages between steps. TTimer owns a
 * window handle and one timer with id 1 on it, re-armed by UpdateTimer whenever its flag, interval
 * or handler changes.
 */
#include "platform/ui/Timers.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/TimersImpl.h"

namespace vcl {

namespace {

struct TTimerEntry {
  HWND Wnd = 0;
  NativeUInt Id = 0;
  Cardinal Interval = 0;
  Int64 Due = 0;
  TTimerProc Proc = nullptr;
  UInt64 Order = 0;  // ties between equal due times go to the older timer
};

// Timers count time on a 64-bit millisecond line of their own, fed by the clock: on the
// virtual clock by its listener (so SetTickCount jumps and wrapping do not count as time
// passing), on the real clock by tick differences (which wrap correctly). Switching between the
// clocks lets no time pass.
struct TTimerState {
  std::vector<TTimerEntry> Timers;
  // When this many timers exist, SetTimer answers 0.
  Integer Limit = 10000;
  NativeUInt NextThreadId = 1;
  UInt64 NextOrder = 0;

  bool TimeStarted = false;
  bool Virtual = false;
  Cardinal LastTick = 0;
  Int64 Now = 0;
  Int64 VirtualMoved = 0;
  Int64 VirtualSeen = 0;
};

TTimerState& TimerState() {
  // The state is never freed. The listener is registered together with it, so VirtualMoved counts
  // every virtual advance from then on.
  static TTimerState* state = [] {
    auto* s = new TTimerState;
    TClock::AddListener([s](Cardinal elapsed) { s->VirtualMoved += elapsed; });
    return s;
  }();
  return *state;
}

Int64 Now() {
  TTimerState& s = TimerState();
  const bool isVirtual = TClock::IsVirtual();
  // The first call, or a switch between clocks, only resets the baselines and adds no time.
  if (!s.TimeStarted || isVirtual != s.Virtual) {
    s.TimeStarted = true;
    s.Virtual = isVirtual;
    s.LastTick = TClock::TickCount();
    s.VirtualSeen = s.VirtualMoved;
  } else if (isVirtual) {
    s.Now += s.VirtualMoved - s.VirtualSeen;
    s.VirtualSeen = s.VirtualMoved;
  } else {
    const Cardinal tick = TClock::TickCount();
    // Unsigned subtraction survives wrapping: LastTick 0xFFFFFFF0 and tick 0x10 give 32 ms.
    s.Now += static_cast<Cardinal>(tick - s.LastTick);
    s.LastTick = tick;
  }
  return s.Now;
}

TTimerEntry* FindTimer(HWND wnd, NativeUInt id) {
  for (auto& t : TimerState().Timers)
    if (t.Wnd == wnd && t.Id == id) return &t;
  return nullptr;
}

bool MatchesTimerFilter(Cardinal filterMin, Cardinal filterMax) {
  return (filterMin == 0 && filterMax == 0) || (WM_TIMER >= filterMin && WM_TIMER <= filterMax);
}

Cardinal ClampInterval(Cardinal ms) { return std::clamp(ms, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM); }

// Pumps the queue the way the application does (a plain loop when there is no application).
void Pump() {
  if (Application) {
    Application->ProcessMessages();
    return;
  }
  TMsg msg;
  while (PeekMessage(msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<Integer>(msg.wParam));
      break;
    }
    DispatchMessage(msg);
    FreeDeferredObjects();
  }
}

}  // namespace

NativeUInt SetTimer(HWND wnd, NativeUInt id, Cardinal elapseMs, TTimerProc proc) {
  if (wnd != 0 && !IsWindowHandle(wnd)) return 0;
  TTimerState& s = TimerState();
  const Cardinal interval = ClampInterval(elapseMs);
  // A window-less call with id 0 always creates a new timer. A window-less id that is not found is
  // replaced by a fresh one.
  TTimerEntry* t = (wnd != 0 || id != 0) ? FindTimer(wnd, id) : nullptr;
  if (!t) {
    if (static_cast<Integer>(s.Timers.size()) >= s.Limit) return 0;
    if (wnd == 0) {
      while (FindTimer(0, s.NextThreadId) || s.NextThreadId == 0) ++s.NextThreadId;
      id = s.NextThreadId++;
    }
    s.Timers.push_back(TTimerEntry{wnd, id, 0, 0, nullptr, s.NextOrder++});
    t = &s.Timers.back();
  }
  t->Interval = interval;
  t->Proc = proc;
  t->Due = Now() + interval;
  // A window timer set with id 0 still reports 1, so success is never 0.
  return id != 0 ? id : 1;
}

bool KillTimer(HWND wnd, NativeUInt id) {
  auto& timers = TimerState().Timers;
  for (auto it = timers.begin(); it != timers.end(); ++it)
    if (it->Wnd == wnd && it->Id == id) {
      timers.erase(it);
      return true;
    }
  return false;
}

Integer TimerLimit() { return TimerState().Limit; }
void SetTimerLimit(Integer value) { TimerState().Limit = std::max(value, 0); }
Integer ActiveTimerCount() { return static_cast<Integer>(TimerState().Timers.size()); }

void AdvanceTime(Cardinal ms) {
  if (!TClock::IsVirtual()) throw EInvalidOperation("AdvanceTime needs the virtual clock");
  const Int64 target = Now() + ms;
  for (;;) {
    Pump();
    const Int64 now = Now();
    if (now >= target) break;
    const Int64 next = timer_detail::MillisecondsToNextTimer();
    // With now 0, target 100 and a timer due in 30, the step is 30. If no timer remains after it
    // fires, the next step is 70.
    Int64 step = (next < 0 || now + next > target) ? target - now : next;
    if (step < 1) step = 1;  // a due timer nobody took must not stop time
    TClock::Advance(static_cast<Cardinal>(step));
  }
}

namespace timer_detail {

bool PeekTimerMessage(HWND wnd, Cardinal filterMin, Cardinal filterMax, bool remove, TMsg& msg) {
  if (!MatchesTimerFilter(filterMin, filterMax)) return false;
  TTimerState& s = TimerState();
  if (s.Timers.empty()) return false;
  const Int64 now = Now();
  TTimerEntry* best = nullptr;
  for (auto& t : s.Timers) {
    // A zero window accepts the timers of every window.
    if (t.Due > now || (wnd != 0 && t.Wnd != wnd)) continue;
    if (!best || t.Due < best->Due || (t.Due == best->Due && t.Order < best->Order)) best = &t;
  }
  if (!best) return false;
  msg = TMsg();
  msg.hwnd = best->Wnd;
  msg.message = WM_TIMER;
  msg.wParam = best->Id;
  // The callback travels in lParam, so IsTimerCallback can check it against the entry.
  msg.lParam = reinterpret_cast<LPARAM>(best->Proc);
  msg.time = GetTickCount();
  // Only removal re-arms the timer, counting from now rather than from the old due time. A late
  // timer therefore fires once instead of catching up.
  if (remove) best->Due = now + best->Interval;
  return true;
}

Int64 MillisecondsToNextTimer(HWND wnd, Cardinal filterMin, Cardinal filterMax) {
  if (!MatchesTimerFilter(filterMin, filterMax)) return -1;
  TTimerState& s = TimerState();
  const Int64 now = Now();
  Int64 due = -1;
  for (const auto& t : s.Timers)
    if ((wnd == 0 || t.Wnd == wnd) && (due < 0 || t.Due < due)) due = t.Due;
  // An overdue timer answers 0, and no matching timer answers -1.
  return due < 0 ? -1 : std::max<Int64>(due - now, 0);
}

bool IsTimerCallback(HWND wnd, NativeUInt id, LPARAM proc) {
  const TTimerEntry* t = FindTimer(wnd, id);
  return t && t->Proc && reinterpret_cast<LPARAM>(t->Proc) == proc;
}

void KillWindowTimers(HWND wnd) {
  auto& timers = TimerState().Timers;
  timers.erase(
      std::remove_if(timers.begin(), timers.end(), [wnd](const TTimerEntry& t) { return t.Wnd == wnd; }),
      timers.end());
}

}  // namespace timer_detail

// ---- TTimer ----------------------------------------------------------------------------------

TTimer::TTimer(TComponent* owner) : TMessageObject(owner) { FWindowHandle = AllocateWindowHandle(this); }

TTimer::~TTimer() {
  KillTimer(FWindowHandle, 1);
  ReleaseWindowHandle(FWindowHandle);
}

void TTimer::SetEnabled(bool value) {
  FEnabled = value;
  UpdateTimer();
}

void TTimer::SetInterval(Cardinal value) {
  FInterval = value;
  UpdateTimer();
}

void TTimer::SetOnTimer(const TNotifyEvent& value) {
  FOnTimer = value;
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  // Killing first makes any change restart the countdown. The timer is set again only with a
  // nonzero interval, the timer enabled and a handler assigned.
  KillTimer(FWindowHandle, 1);
  if (FInterval != 0 && FEnabled && FOnTimer)
    if (SetTimer(FWindowHandle, 1, FInterval) == 0) throw EOutOfResources("Not enough timers available");
}

void TTimer::Timer() {
  if (!FEnabled || !FOnTimer) return;
  // A copy: the handler may free this timer, and with it FOnTimer.
  const TNotifyEvent handler = FOnTimer;
  handler(this);
}

void TTimer::WMTimer(TWMTimer& message) {
  // The handler may free this timer: nothing here touches it after Timer() returns.
  Timer();
}

}  // namespace vcl

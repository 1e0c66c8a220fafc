/*
 * Keeps one process-wide clock that either passes through to the system clock or serves a virtual
 * time moved by hand. All state sits in one lazily built TClockState: the virtual date-time as a
 * base plus elapsed milliseconds, a separate tick count and the listeners. Advance, which virtual
 * Sleep calls, checks the new date, moves both counters, then notifies listeners;
 * TVirtualClockScope saves and restores this state.
 */
#include "platform/rtl/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>
#include <utility>
#include <vector>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"

namespace vcl {

namespace {

struct TClockState {
  bool Virtual = false;
  // The virtual date-time is kept as a start plus whole milliseconds, so it never drifts.
  TDateTime Base = TClock::VirtualStart;
  // ElapsedMs and Ticks move together in Advance but are set apart: SetDateTime clears ElapsedMs
  // and leaves Ticks, SetTickCount changes only Ticks.
  Int64 ElapsedMs = 0;
  Cardinal Ticks = 0;
  // Ids count up from 1 and a removed id is not handed out again.
  Integer NextListenerId = 1;
  std::vector<std::pair<Integer, TClockListener>> Listeners;
};

TClockState& State() {
  static TClockState state;
  return state;
}

void RequireVirtual(const char* what) {
  if (!State().Virtual) throw EInvalidOperation(String(what) + " needs the virtual clock");
}

TDateTime RealNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  const auto msec = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&secs, &local);
  return EncodeDateTime(static_cast<Word>(local.tm_year + 1900), static_cast<Word>(local.tm_mon + 1),
                        static_cast<Word>(local.tm_mday), static_cast<Word>(local.tm_hour),
                        static_cast<Word>(local.tm_min),
                        static_cast<Word>(local.tm_sec > 59 ? 59 : local.tm_sec),  // leap second
                        static_cast<Word>(msec < 0 ? 0 : msec));
}

Cardinal RealTickCount() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Truncating to 32 bits wraps the count every 2^32 ms, about 49.7 days.
  return static_cast<Cardinal>(static_cast<UInt64>(ms));
}

void NotifyListeners(Cardinal elapsedMs) {
  // A listener may add or remove listeners (itself included), so walk a snapshot of the ids and
  // call each one only while it is still registered.
  std::vector<Integer> ids;
  for (const auto& entry : State().Listeners) ids.push_back(entry.first);
  for (Integer id : ids) {
    TClockListener listener;
    // Each id is looked up again, so one removed by an earlier listener is skipped; the copy keeps
    // the callable alive if it removes itself while running, and listeners added meanwhile wait
    // for the next Advance.
    for (const auto& entry : State().Listeners)
      if (entry.first == id) listener = entry.second;
    if (listener) listener(elapsedMs);
  }
}

}  // namespace

TDateTime TClock::Now() {
  const TClockState& s = State();
  if (!s.Virtual) return RealNow();
  // With nothing elapsed Base is returned as set; Advance(1500) from VirtualStart gives
  // 12:00:01.500.
  return s.ElapsedMs == 0 ? s.Base : IncMilliSecond(s.Base, s.ElapsedMs);
}

Cardinal TClock::TickCount() { return State().Virtual ? State().Ticks : RealTickCount(); }

void TClock::Sleep(Cardinal ms) {
  // In virtual mode Sleep returns at once after moving time, so listeners fire as if the wait had
  // passed.
  if (State().Virtual)
    Advance(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool TClock::IsVirtual() { return State().Virtual; }

void TClock::SetVirtual(bool on) {
  TClockState& s = State();
  // Repeating the current mode changes nothing; switching off leaves the old virtual values unused
  // until switching on resets them.
  if (on == s.Virtual) return;
  s.Virtual = on;
  if (on) {
    s.Base = VirtualStart;
    s.ElapsedMs = 0;
    s.Ticks = 0;
  }
}

void TClock::SetDateTime(TDateTime value) {
  RequireVirtual("SetDateTime");
  DateOf(value);  // raises for a value outside the calendar
  State().Base = value;
  State().ElapsedMs = 0;
}

void TClock::SetTickCount(Cardinal ticks) {
  RequireVirtual("SetTickCount");
  State().Ticks = ticks;
}

void TClock::Advance(Cardinal ms) {
  RequireVirtual("Advance");
  TClockState& s = State();
  IncMilliSecond(s.Base, s.ElapsedMs + ms);  // raises, before anything moves, past 9999-12-31
  s.ElapsedMs += ms;
  // ElapsedMs is 64-bit and keeps counting; Ticks at 0xFFFFFFF0 plus 32 becomes 16.
  s.Ticks += ms;  // wraps like the platform's counter
  NotifyListeners(ms);
}

Integer TClock::AddListener(TClockListener listener) {
  TClockState& s = State();
  const Integer id = s.NextListenerId++;
  s.Listeners.emplace_back(id, std::move(listener));
  return id;
}

void TClock::RemoveListener(Integer id) {
  auto& list = State().Listeners;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->first == id) {
      list.erase(it);
      return;
    }
}

Cardinal GetTickCount() { return TClock::TickCount(); }
void Sleep(Cardinal ms) { TClock::Sleep(ms); }

// Saves date and ticks only when the clock was already virtual; otherwise SetVirtual(true) starts
// it fresh at VirtualStart.
TVirtualClockScope::TVirtualClockScope() : FWasVirtual(TClock::IsVirtual()) {
  if (FWasVirtual) {
    FSavedNow = TClock::Now();
    FSavedTicks = TClock::TickCount();
  }
  TClock::SetVirtual(true);
}

// Delegating first makes the clock virtual, so the two setters below pass their virtual check.
TVirtualClockScope::TVirtualClockScope(TDateTime now, Cardinal ticks) : TVirtualClockScope() {
  TClock::SetDateTime(now);
  TClock::SetTickCount(ticks);
}

TVirtualClockScope::~TVirtualClockScope() {
  if (FWasVirtual) {
    // Restoring through SetDateTime clears ElapsedMs, and listeners are not told of the jump back.
    TClock::SetDateTime(FSavedNow);
    TClock::SetTickCount(FSavedTicks);
  } else {
    TClock::SetVirtual(false);
  }
}

}  // namespace vcl

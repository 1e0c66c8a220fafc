/*
 * The main thread's message queue: a table of window handles stamped with generations, a FIFO of
 * posted messages with quit, paint and timer messages made on demand, and a list of objects to
 * free once no handler runs. Posting checks the handle against the table. PeekMessage looks at
 * posted messages, then the pending quit, then the paint source, then timers, and records the time
 * and position of what it removes. GetMessage and WaitMessage wait through WaitForMessage, which
 * runs the idle hook once per wait and then uses the backend's wait hook or the clock's sleep.
 */
#include "platform/ui/MessageQueue.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>
#include <vector>

#include "platform/rtl/Clock.h"
#include "platform/ui/MessageQueueImpl.h"
#include "platform/ui/TimersImpl.h"

namespace vcl {

// Keeps TMessageObject's count of handles naming it, so its destructor knows whether to look.
struct TMessageObjectAccess {
  // Returns a reference so NewHandle and ReleaseWindowHandle change the count in place.
  static Integer& HandleCount(TMessageObject* target) { return target->FHandleCount; }
};

namespace {

// ---- Handle table ----------------------------------------------------------------------------
// A handle is (generation << SlotBits) | slot. Slot 0 is never used, so no handle is 0; a slot's
// generation goes up when its handle is released, so an old handle never names a new target.
constexpr unsigned SlotBits = 20;
// Slots run from 1 to 1048575. For example, generation 3 and slot 5 give (3 << 20) | 5 = 3145733.
constexpr NativeUInt SlotMask = (NativeUInt{1} << SlotBits) - 1;

// Target is set by AllocateWindowHandle and Method by AllocateHWnd. Generation is kept while the
// slot is free and reused.
struct THandleEntry {
  TMessageObject* Target = nullptr;
  TWndMethod Method;
  NativeUInt Generation = 0;
  bool Live = false;
};

struct THandleTable {
  // The one entry made here makes slot 0 exist, so a vector index always equals its slot number.
  std::vector<THandleEntry> Slots = std::vector<THandleEntry>(1);  // slot 0 unused
  std::vector<NativeUInt> FreeSlots;
};

THandleTable& Handles() {
  // Allocated once and never deleted, so it is not destroyed at program exit.
  static THandleTable* table = new THandleTable;
  return *table;
}

// Returns an entry only for a slot in range that is live and carries the handle's generation.
// Handle 0 always fails because slot 0 is rejected.
THandleEntry* FindEntry(HWND wnd) {
  THandleTable& t = Handles();
  const NativeUInt slot = wnd & SlotMask;
  if (slot == 0 || slot >= t.Slots.size()) return nullptr;
  THandleEntry& e = t.Slots[slot];
  // A handle kept after its release fails here, because release increments the slot's generation.
  if (!e.Live || e.Generation != (wnd >> SlotBits)) return nullptr;
  return &e;
}

// Reuses the most recently freed slot first, which keeps its bumped generation. Otherwise it
// appends a new slot.
HWND NewHandle(TMessageObject* target, const TWndMethod& method) {
  THandleTable& t = Handles();
  NativeUInt slot;
  if (!t.FreeSlots.empty()) {
    slot = t.FreeSlots.back();
    t.FreeSlots.pop_back();
  } else {
    // A size above SlotMask means slots 0..SlotMask all exist. One more slot would spill into the
    // generation bits.
    if (t.Slots.size() > SlotMask) throw EOutOfResources("Error creating window handle: too many windows");
    slot = t.Slots.size();
    t.Slots.emplace_back();
  }
  THandleEntry& e = t.Slots[slot];
  e.Target = target;
  e.Method = method;
  e.Live = true;
  // Handles made by AllocateHWnd have no target and are not counted.
  if (target) ++TMessageObjectAccess::HandleCount(target);
  return (e.Generation << SlotBits) | slot;
}

// ---- Queue -----------------------------------------------------------------------------------
struct TQueue {
  std::deque<TMsg> Posted;
  bool QuitPending = false;
  Integer QuitCode = 0;
  Cardinal LastMessageTime = 0;
  TPoint LastMessagePos;
  TMessageSource PaintSource;
  TMessageWaitHook WaitHook;
  TIdleHook IdleHook;
  bool Idling = false;
  TCursorPosProvider CursorPos;
  std::vector<TObject*> Deferred;
  bool FreeingDeferred = false;
};

TQueue& Queue() {
  static TQueue* queue = new TQueue;
  return *queue;
}

// Remembers the time and position of a message taken out of the queue.
void Taken(TQueue& q, const TMsg& msg) {
  q.LastMessageTime = msg.time;
  q.LastMessagePos = msg.pt;
}

bool InRange(Cardinal id, Cardinal filterMin, Cardinal filterMax) {
  // Both bounds 0 means any id, so a filter of [0, 0] cannot select only message 0.
  if (filterMin == 0 && filterMax == 0) return true;
  return id >= filterMin && id <= filterMax;
}

// Runs a window's procedure with the message. An exception escaping it goes to the
// application's handler; nothing here touches the target after the call.
LRESULT Deliver(HWND wnd, TMessage& message) {
  // For a released or unknown handle, nothing runs and the result is 0.
  THandleEntry* e = FindEntry(wnd);
  if (!e) return 0;
  if (e->Target) {
    e->Target->MainWndProc(message);
  } else {
    // A copy: the method may deallocate its own window while it runs.
    const TWndMethod method = e->Method;
    message_dispatch::TFrameScope scope(nullptr, nullptr, 0, &message);
    try {
      if (method) method(message);
    } catch (...) {
      message_dispatch::ReportException(nullptr);
    }
  }
  return message.Result;
}

}  // namespace

// ---- Window handles ----------------------------------------------------------------------------

HWND AllocateWindowHandle(TMessageObject* target) {
  if (!target) throw EInvalidOperation("AllocateWindowHandle needs a target");
  return NewHandle(target, TWndMethod());
}

HWND AllocateHWnd(const TWndMethod& method) {
  if (!method) throw EInvalidOperation("AllocateHWnd needs a window method");
  return NewHandle(nullptr, method);
}

// Clears the entry and bumps the generation before freeing the slot, so a reuse hands out a
// different HWND. Then it drops queued messages addressed to exactly this handle and kills its
// timers.
void ReleaseWindowHandle(HWND wnd) {
  THandleEntry* e = FindEntry(wnd);
  if (!e) return;
  if (e->Target) --TMessageObjectAccess::HandleCount(e->Target);
  e->Target = nullptr;
  e->Method.Clear();
  e->Live = false;
  ++e->Generation;
  Handles().FreeSlots.push_back(wnd & SlotMask);
  auto& posted = Queue().Posted;
  posted.erase(std::remove_if(posted.begin(), posted.end(), [wnd](const TMsg& m) { return m.hwnd == wnd; }),
               posted.end());
  timer_detail::KillWindowTimers(wnd);
}

void DeallocateHWnd(HWND wnd) { ReleaseWindowHandle(wnd); }

TMessageObject* FindWindowTarget(HWND wnd) {
  THandleEntry* e = FindEntry(wnd);
  return e ? e->Target : nullptr;
}

bool IsWindowHandle(HWND wnd) { return FindEntry(wnd) != nullptr; }

namespace queue_detail {
void ReleaseHandlesOf(TMessageObject* target) {
  THandleTable& t = Handles();
  for (NativeUInt slot = 1; slot < t.Slots.size(); ++slot) {
    const THandleEntry& e = t.Slots[slot];
    // Rebuilds the entry's current handle from its generation and slot. ReleaseWindowHandle itself
    // does not resize Slots.
    if (e.Live && e.Target == target) ReleaseWindowHandle((e.Generation << SlotBits) | slot);
  }
}

bool AnyPosted(const std::function<bool(const TMsg&)>& test) {
  for (const TMsg& msg : Queue().Posted)
    if (test(msg)) return true;
  return false;
}
}  // namespace queue_detail

// ---- Posting, sending and retrieving ---------------------------------------------------------

bool PostInputMessage(HWND wnd, Cardinal msg, WPARAM wParam, LPARAM lParam, Cardinal time, TPoint pt) {
  // wnd 0 is a thread message and is accepted without a lookup.
  if (wnd != 0 && !FindEntry(wnd)) return false;
  TQueue& q = Queue();
  // Once MaxPostedMessages (10000) wait, posting fails instead of growing the queue.
  if (q.Posted.size() >= static_cast<std::size_t>(MaxPostedMessages)) return false;
  TMsg m;
  m.hwnd = wnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = time;
  m.pt = pt;
  q.Posted.push_back(m);
  return true;
}

bool PostMessage(HWND wnd, Cardinal msg, WPARAM wParam, LPARAM lParam) {
  const TQueue& q = Queue();
  // Stamps the post with the current tick count and the provider's cursor position, or (0, 0)
  // without a provider.
  return PostInputMessage(wnd, msg, wParam, lParam, GetTickCount(), q.CursorPos ? q.CursorPos() : TPoint());
}

LRESULT SendMessage(HWND wnd, Cardinal msg, WPARAM wParam, LPARAM lParam) {
  TMessage message = MakeMessage(msg, wParam, lParam);
  return Deliver(wnd, message);
}

// Only removal updates GetMessageTime and GetMessagePos; a PM_NOREMOVE peek leaves both alone.
bool PeekMessage(TMsg& msg, HWND wnd, Cardinal filterMin, Cardinal filterMax, Cardinal removeMsg) {
  TQueue& q = Queue();
  const bool remove = (removeMsg & PM_REMOVE) != 0;
  for (auto it = q.Posted.begin(); it != q.Posted.end(); ++it) {
    // wnd 0 matches every posted message, for windows and for the thread alike.
    if ((wnd != 0 && it->hwnd != wnd) || !InRange(it->message, filterMin, filterMax)) continue;
    msg = *it;
    if (remove) {
      if (it == q.Posted.begin())
        q.Posted.pop_front();
      else
        q.Posted.erase(it);
      Taken(q, msg);
    }
    return true;
  }
  // A pending quit ignores both wnd and the filter.
  if (q.QuitPending) {
    msg = TMsg();
    msg.message = WM_QUIT;
    msg.wParam = static_cast<WPARAM>(q.QuitCode);
    msg.time = GetTickCount();
    if (remove) {
      q.QuitPending = false;
      Taken(q, msg);
    }
    return true;
  }
  // The paint source applies the filter and removal itself and fills msg.
  if (q.PaintSource && q.PaintSource(wnd, filterMin, filterMax, remove, msg)) {
    if (remove) Taken(q, msg);
    return true;
  }
  // Timers are looked at last, so posted messages, quit and painting always come before a due
  // timer.
  if (timer_detail::PeekTimerMessage(wnd, filterMin, filterMax, remove, msg)) {
    if (remove) Taken(q, msg);
    return true;
  }
  return false;
}

bool GetMessage(TMsg& msg, HWND wnd, Cardinal filterMin, Cardinal filterMax) {
  // The wait returns once a peek would succeed, and the loop then removes that message.
  while (!PeekMessage(msg, wnd, filterMin, filterMax, PM_REMOVE))
    queue_detail::WaitForMessage(wnd, filterMin, filterMax);
  // Only WM_QUIT gives false, and taking it also cleared QuitPending.
  return msg.message != WM_QUIT;
}

LRESULT DispatchMessage(const TMsg& msg) {
  // A WM_TIMER with a non-zero lParam belongs to a timer with a callback. It goes to that callback
  // instead of a window procedure.
  if (msg.message == WM_TIMER && msg.lParam != 0) {
    // Only a callback the timer was really set with: a posted WM_TIMER cannot make us call an
    // arbitrary address.
    if (!timer_detail::IsTimerCallback(msg.hwnd, msg.wParam, msg.lParam)) return 0;
    reinterpret_cast<TTimerProc>(msg.lParam)(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
    return 0;
  }
  // Thread messages (hwnd 0) have no procedure to run and are dropped.
  if (msg.hwnd == 0) return 0;
  TMessage message = MakeMessage(msg.message, msg.wParam, msg.lParam);
  return Deliver(msg.hwnd, message);
}

void PostQuitMessage(Integer exitCode) {
  Queue().QuitPending = true;
  // A later call replaces the exit code of an earlier one still pending.
  Queue().QuitCode = exitCode;
}

void WaitMessage() { queue_detail::WaitForMessage(0, 0, 0); }

void WaitOutsideInput(Cardinal timeoutMs) {
  const TQueue& q = Queue();
  if (q.WaitHook) {
    TMessageWaitHook hook = q.WaitHook;  // a copy: the backend may replace it meanwhile
    hook(timeoutMs);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
  }
}

namespace queue_detail {
void WaitForMessage(HWND wnd, Cardinal filterMin, Cardinal filterMax) {
  TQueue& q = Queue();
  // Limits the idle work to one run per call of WaitForMessage.
  bool idled = false;
  for (;;) {
    TMsg msg;
    if (PeekMessage(msg, wnd, filterMin, filterMax, PM_NOREMOVE)) return;
    // Nothing to do: once per wait the idle work runs (it may post or invalidate something).
    if (!idled && q.IdleHook && !q.Idling) {
      idled = true;
      q.Idling = true;
      auto done = Finally([&] { q.Idling = false; });
      TIdleHook hook = q.IdleHook;  // a copy: the hook may replace itself
      hook();
      continue;
    }
    // Only a timer that could match is worth waiting for.
    const Int64 toTimer = timer_detail::MillisecondsToNextTimer(wnd, filterMin, filterMax);
    if (q.WaitHook) {
      // The backend waits for its events (or just looks, on the virtual clock).
      const bool virtualClock = TClock::IsVirtual();
      // On the virtual clock, 0 makes the backend only look. With no matching timer, 0xFFFFFFFF
      // means no limit. Otherwise the wait is capped at 0xFFFFFFFE, so a long timer delay never
      // turns into no limit.
      q.WaitHook(virtualClock  ? 0
                 : toTimer < 0 ? 0xFFFFFFFFu
                               : static_cast<Cardinal>(std::min<Int64>(toTimer, 0xFFFFFFFE)));
      if (PeekMessage(msg, wnd, filterMin, filterMax, PM_NOREMOVE)) return;
      // On the real clock, the loop peeks again after each backend wait. On the virtual clock, it
      // falls through to move the clock.
      if (!virtualClock) continue;
    }
    // Reached only with no backend hook or on the virtual clock, when no timer can match.
    if (toTimer < 0)
      throw ENothingToWaitFor(
          "WaitMessage: no message, timer or window can arrive; the loop would wait forever");
    // TClock::Sleep moves the virtual clock forward to the next due timer.
    TClock::Sleep(static_cast<Cardinal>(std::min<Int64>(toTimer, 0xFFFFFFFF)));  // the virtual clock moves
  }
}
}  // namespace queue_detail

Cardinal GetMessageTime() { return Queue().LastMessageTime; }
// Packs the position as two signed 16-bit halves: (-1, 2) gives 0x0002FFFF.
Cardinal GetMessagePos() { return static_cast<Cardinal>(PointToLParam(Queue().LastMessagePos)); }

Integer PostedMessageCount() { return static_cast<Integer>(Queue().Posted.size()); }

void DiscardPostedMessages() {
  Queue().Posted.clear();
  // Paint and timer messages are made on demand, so they are unaffected.
  Queue().QuitPending = false;
}

void SetPaintMessageSource(TMessageSource source) { Queue().PaintSource = std::move(source); }
void SetMessageWaitHook(TMessageWaitHook hook) { Queue().WaitHook = std::move(hook); }
void SetCursorPosProvider(TCursorPosProvider provider) { Queue().CursorPos = std::move(provider); }

// Returns the previous hook so the caller can put it back later.
TIdleHook SetIdleHook(TIdleHook hook) {
  TIdleHook old = std::move(Queue().IdleHook);
  Queue().IdleHook = std::move(hook);
  return old;
}

// ---- Deferred deletion -----------------------------------------------------------------------

void DeferredFree(TObject* obj) {
  // The duplicate check makes a second call for the same object do nothing.
  if (!obj || IsDeferredFree(obj)) return;
  Queue().Deferred.push_back(obj);
}

void CancelDeferredFree(TObject* obj) {
  auto& list = Queue().Deferred;
  // Removes every occurrence; an object not on the list is ignored.
  list.erase(std::remove(list.begin(), list.end(), obj), list.end());
}

bool IsDeferredFree(const TObject* obj) {
  const auto& list = Queue().Deferred;
  return std::find(list.begin(), list.end(), obj) != list.end();
}

void FreeDeferredObjects() {
  TQueue& q = Queue();
  // Returns at once inside a handler, or when called from an object's Free during this loop.
  if (!message_dispatch::Idle() || q.FreeingDeferred) return;
  q.FreeingDeferred = true;
  auto done = Finally([&q] { q.FreeingDeferred = false; });
  while (!q.Deferred.empty()) {
    TObject* obj = q.Deferred.front();
    // The object is taken off the list before Free, so it is never freed twice. Objects that Free
    // defers are appended and freed by this same loop.
    q.Deferred.erase(q.Deferred.begin());
    try {
      obj->Free();
    } catch (...) {
      message_dispatch::ReportException(nullptr);
    }
  }
}

}  // namespace vcl

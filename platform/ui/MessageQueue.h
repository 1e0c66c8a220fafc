// The message queue of the main thread, window handles and deferred deletion.
//
// Window handles: everything that messages can be posted to (windows, and the hidden windows of
// the application and of timers) gets its HWND from AllocateWindowHandle. A handle names its
// target until ReleaseWindowHandle; a released handle is never issued again, so a message to a
// window that is gone is dropped, never delivered to whatever came after it.
//
// Retrieval order (PeekMessage, GetMessage): posted messages first in FIFO order, then a
// pending quit, then painting (from the window layer's paint source), then due timers (earliest
// due first). A quit is handed out whatever the filter says: whoever takes it by accident with a
// filtered peek posts it again with PostQuitMessage.
//
// Deferred deletion: DeferredFree(obj) frees obj "after the current message": the message loop
// frees it at the first point where no handler or window procedure runs, so an object may
// schedule its own end from inside its handler and everyone up the stack can still read it.
#pragma once
#include <functional>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Messages.h"

namespace vcl {

struct TMsg {
  HWND hwnd = 0;
  Cardinal message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  Cardinal time = 0;  // GetTickCount when posted (or made up, for paint and timers)
  TPoint pt;          // cursor position when posted
};

// A handle table or timer list that is full.
VCL_EXCEPTION(EOutOfResources, EOutOfMemory)
// A loop asked to wait when no message, timer or window could ever arrive.
VCL_EXCEPTION(ENothingToWaitFor, EInvalidOperation)

inline constexpr Cardinal PM_NOREMOVE = 0, PM_REMOVE = 1, PM_NOYIELD = 2;

// PostMessage fails (returns false) when this many messages wait.
inline constexpr Integer MaxPostedMessages = 10000;

// ---- Window handles --------------------------------------------------------------------------
// Raises EOutOfResources when the table is full; target must not be nil.
HWND AllocateWindowHandle(TMessageObject* target);
// Forgets the handle, drops the messages queued for it and kills its timers. Ignores 0 and
// handles already released.
void ReleaseWindowHandle(HWND wnd);
// The target of a live handle; nil for 0, released and unknown handles.
TMessageObject* FindWindowTarget(HWND wnd);
bool IsWindowHandle(HWND wnd);
// A hidden window whose messages go to a method or callable (the platform's AllocateHWnd);
// exceptions from it go to Application->HandleException.
HWND AllocateHWnd(const TWndMethod& method);
void DeallocateHWnd(HWND wnd);

// ---- Posting, sending and retrieving -------------------------------------------------------
// Queues a message for a live window, or for the thread when wnd is 0; false for a released or
// unknown handle and when the queue is full.
bool PostMessage(HWND wnd, Cardinal msg, WPARAM wParam = 0, LPARAM lParam = 0);
// PostMessage with the time stamp and cursor position of an input event (synthetic input).
bool PostInputMessage(HWND wnd, Cardinal msg, WPARAM wParam, LPARAM lParam, Cardinal time, TPoint pt);
// Runs the window's procedure now and returns its Result; 0 for a released or unknown handle.
LRESULT SendMessage(HWND wnd, Cardinal msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Looks for a message for wnd (0: any window and the thread) with an id in [filterMin,
// filterMax] (both 0: any id); PM_REMOVE takes it out of the queue.
bool PeekMessage(TMsg& msg, HWND wnd, Cardinal filterMin, Cardinal filterMax, Cardinal removeMsg);
// Waits for a message (WaitMessage) and removes it; false for WM_QUIT.
bool GetMessage(TMsg& msg, HWND wnd, Cardinal filterMin, Cardinal filterMax);
// Delivers a retrieved message to its window (a WM_TIMER with a callback calls the callback);
// messages for released windows and thread messages are dropped. Returns the Result.
LRESULT DispatchMessage(const TMsg& msg);
// Asks the loop to end: a WM_QUIT with the exit code comes after the posted messages.
void PostQuitMessage(Integer exitCode);
// Returns once a message can be retrieved. On the virtual clock, waiting means moving the clock
// to the next due timer. Raises ENothingToWaitFor when nothing could ever arrive (no messages,
// no timers, no painting, no backend to wait on), instead of hanging.
void WaitMessage();
// Waits at most timeoutMs for outside input (the backend's events, turned into messages), by
// the real clock whatever clock the timers run on; with no backend it just pauses. For a loop
// that waits on something else as well (WaitForWork.h).
void WaitOutsideInput(Cardinal timeoutMs);
// The time stamp and cursor position of the message last taken out of the queue (PM_REMOVE or
// GetMessage); sent messages change neither. The position is packed as two signed 16-bit halves
// (LParamToPoint unpacks it).
Cardinal GetMessageTime();
Cardinal GetMessagePos();
// The number of posted messages waiting (not counting quit, painting and timers).
Integer PostedMessageCount();
// Drops every posted message and a pending quit (tests start from an empty queue).
void DiscardPostedMessages();

// ---- Hooks for the window layer and backends ----------------------------------------------------
// Messages made up on demand (WM_PAINT for windows with an invalid region). The source gives
// the first one matching the filter; `remove` tells it the message is being taken.
using TMessageSource =
    std::function<bool(HWND wnd, Cardinal filterMin, Cardinal filterMax, bool remove, TMsg& msg)>;
void SetPaintMessageSource(TMessageSource source);
// Waits for outside input for at most timeoutMs (0xFFFFFFFF: no limit); a real backend turns
// its events into posted messages there.
using TMessageWaitHook = std::function<void(Cardinal timeoutMs)>;
void SetMessageWaitHook(TMessageWaitHook hook);
// The idle work (bringing actions up to date): run once each time a loop is about to wait
// because no message is waiting, before it waits. Not re-entered. Returns the old hook.
using TIdleHook = std::function<void()>;
TIdleHook SetIdleHook(TIdleHook hook);
// The cursor position stamped on posted messages (0, 0 without a provider).
using TCursorPosProvider = std::function<TPoint()>;
void SetCursorPosProvider(TCursorPosProvider provider);

// ---- Deferred deletion ---------------------------------------------------------------------
// Frees obj once no message handler runs; twice is once. nil is ignored.
void DeferredFree(TObject* obj);
// Takes obj off the list (TMessageObject's destructor does this itself).
void CancelDeferredFree(TObject* obj);
bool IsDeferredFree(const TObject* obj);
// Frees the listed objects if no handler runs; message loops call it after each message.
void FreeDeferredObjects();

}  // namespace vcl

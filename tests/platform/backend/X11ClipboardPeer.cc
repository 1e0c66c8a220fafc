/*
 * Two test programs on the X display, each on its own Xlib connection and hidden window. The test
 * drives TX11ClipboardPeer step by step: Ask sends a conversion request into its own window's
 * property and waits for the answer, and each TakeStep deletes that property and waits for the
 * owner's next write, so TakeStep follows an Ask that found an incremental transfer. TX11OwnerPeer
 * takes the clipboard when built, and a thread polls its connection, answering requests and
 * sending the next step of an INCR transfer whenever a reader deletes its property. Its script
 * decides where it misbehaves. Both silence their connection's errors, so a request against a
 * window that is gone does not end the process.
 */
#include "tests/platform/backend/X11ClipboardPeer.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
// For XESetWireToError, Xlib's hook for a connection's errors; it defines min and max.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace backendtest {

namespace {

// A hostile peer's requests fail by design (its reader's window gone): they end nothing.
Bool IgnoreError(Display*, XErrorEvent*, xError*) { return False; }

// Hooks every error code from 1 to 255 on this connection alone.
void IgnoreErrors(Display* connection) {
  for (int code = 1; code < 256; ++code) XESetWireToError(connection, code, &IgnoreError);
}

}  // namespace

// Holds what the reader's connection needs; every field stays zero when the display could not be
// opened.
struct TX11ClipboardPeer::TState {
  Display* Connection = nullptr;
  Window Own = 0;
  Atom Clipboard = 0, Utf8 = 0, Incr = 0, Property = 0;

  // Events already queued are drained first, because poll sees only bytes still on the socket.
  // Events that do not match are dropped. Poll's result is ignored and the loop checks again, so
  // with waitMs 2000 and 1500 ms gone, poll waits at most 500 ms.
  template <class TMatch>
  bool WaitFor(int waitMs, TMatch match) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
      while (XPending(Connection) > 0) {
        XEvent event;
        XNextEvent(Connection, &event);
        if (match(event)) return true;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) return false;
      pollfd wait{ConnectionNumber(Connection), POLLIN, 0};
      poll(&wait, 1, static_cast<int>(left));
    }
  }

  // The property's type and bytes (or, for 32-bit data, its first number in announced).
  Atom Read(std::string& bytes, long& announced) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // LONG_MAX / 4 long units asks for the whole property. It is not deleted here, because
    // deleting it is the owner's cue for its next step.
    XGetWindowProperty(Connection, Own, Property, 0, LONG_MAX / 4, False, AnyPropertyType, &type, &format, &items,
                       &after, &data);
    if (data) {
      if (format == 8) bytes.assign(reinterpret_cast<const char*>(data), items);
      if (format == 32 && items > 0) announced = *reinterpret_cast<long*>(data);
      XFree(data);
    }
    // Is None when the property is absent. Formats other than 8 and 32 leave both outputs as they
    // were.
    return type;
  }
};

TX11ClipboardPeer::TX11ClipboardPeer() : F(new TState) {
  F->Connection = XOpenDisplay(nullptr);
  if (!F->Connection) return;
  IgnoreErrors(F->Connection);
  F->Own = XCreateSimpleWindow(F->Connection, DefaultRootWindow(F->Connection), 0, 0, 1, 1, 0, 0, 0);
  // Lets TakeStep see PropertyNotify on its own window.
  XSelectInput(F->Connection, F->Own, PropertyChangeMask);
  F->Clipboard = XInternAtom(F->Connection, "CLIPBOARD", False);
  F->Utf8 = XInternAtom(F->Connection, "UTF8_STRING", False);
  F->Incr = XInternAtom(F->Connection, "INCR", False);
  F->Property = XInternAtom(F->Connection, "PEER_SELECTION", False);
  // Makes the window, its event mask and the atoms exist at the server before the first Ask.
  XSync(F->Connection, False);
}

TX11ClipboardPeer::~TX11ClipboardPeer() {
  Disappear();
  delete F;
}

bool TX11ClipboardPeer::Connected() const { return F->Connection != nullptr; }

bool TX11ClipboardPeer::Ask(int waitMs, const char* target) {
  // Interning creates the target's atom if no program has named it yet.
  XConvertSelection(F->Connection, F->Clipboard, XInternAtom(F->Connection, target, False), F->Property, F->Own,
                    CurrentTime);
  XEvent answer{};
  const bool answered = F->WaitFor(waitMs, [&](const XEvent& e) {
    if (e.type != SelectionNotify || e.xselection.requestor != F->Own) return false;
    answer = e;
    return true;
  });
  // A property of None is the owner's refusal.
  if (!answered || answer.xselection.property == None) return false;
  // An INCR answer is format 32, so Read leaves Received alone and puts the size in Announced.
  // Clearing Received lets the steps add up from empty.
  Incremental = F->Read(Received, Announced) == F->Incr;
  if (Incremental) Received.clear();
  return true;
}

bool TX11ClipboardPeer::TakeStep(int waitMs) {
  // XFlush sends the deletion without waiting for a round trip.
  XDeleteProperty(F->Connection, F->Own, F->Property);
  XFlush(F->Connection);
  const bool stepped = F->WaitFor(waitMs, [&](const XEvent& e) {
    return e.type == PropertyNotify && e.xproperty.window == F->Own && e.xproperty.atom == F->Property &&
           e.xproperty.state == PropertyNewValue;
  });
  if (!stepped) return false;
  std::string step;
  long ignored = 0;
  F->Read(step, ignored);
  Received += step;
  // The empty step ends the transfer. Deleting it tells the owner the reader took it, and it still
  // counts as a step that came.
  if (step.empty()) {
    Ended = true;
    XDeleteProperty(F->Connection, F->Own, F->Property);
    XFlush(F->Connection);
  }
  return true;
}

void TX11ClipboardPeer::TakeClipboard() {
  XSetSelectionOwner(F->Connection, F->Clipboard, F->Own, CurrentTime);
  // The round trip makes the ownership hold at the server before returning. SelectionRequests
  // reaching WaitFor are dropped unanswered.
  XSync(F->Connection, False);
}

void TX11ClipboardPeer::SendRefusedRequest() {
  // These sizes are in 4-byte units, and the extended one is 0 when the server has no big
  // requests. With 65535 units the property is 262156 bytes, 16 past what a request carries.
  long units = XExtendedMaxRequestSize(F->Connection);
  if (units <= 0) units = XMaxRequestSize(F->Connection);
  const std::string tooLarge(static_cast<std::size_t>(units) * 4 + 16, 'x');
  XChangeProperty(F->Connection, F->Own, F->Property, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(tooLarge.data()), static_cast<int>(tooLarge.size()));
  XSync(F->Connection, False);
}

unsigned long TX11ClipboardPeer::WindowId() const { return F->Own; }
unsigned long TX11ClipboardPeer::PropertyAtom() const { return F->Property; }

// Asks the server each time, and is 0 when the clipboard has no owner.
unsigned long TX11ClipboardPeer::ClipboardOwner() { return XGetSelectionOwner(F->Connection, F->Clipboard); }

void TX11ClipboardPeer::DestroyWindowOf(unsigned long window) {
  XDestroyWindow(F->Connection, window);
  XSync(F->Connection, False);
}

void TX11ClipboardPeer::KillClientOf(unsigned long window) {
  // Ends whichever connection created the window.
  XKillClient(F->Connection, window);
  XSync(F->Connection, False);
}

void TX11ClipboardPeer::ForgePropertyDeleted(unsigned long window, unsigned long property) {
  XEvent forged{};
  forged.xproperty.type = PropertyNotify;
  forged.xproperty.window = window;
  forged.xproperty.atom = property;
  forged.xproperty.time = CurrentTime;
  forged.xproperty.state = PropertyDelete;
  // Only clients that selected PropertyChangeMask on the window get it. The server marks it as
  // sent by a client, and a receiver that ignores that mark takes it as a real deletion.
  XSendEvent(F->Connection, window, False, PropertyChangeMask, &forged);
  XSync(F->Connection, False);
}

void TX11ClipboardPeer::Disappear() {
  if (!F->Connection) return;
  XCloseDisplay(F->Connection);
  // Clearing it makes the destructor's own call do nothing.
  F->Connection = nullptr;
}

// ---- The owner ----

namespace {

// One INCR transfer: Sent counts the text bytes passed, Steps counts the writes, and First marks
// the transfer begun by the first text request.
struct TOwnerTransfer {
  Window Requestor = 0;
  Atom Property = 0, Type = 0;
  std::size_t Sent = 0;
  int Steps = 0;
  bool First = false;
};

}  // namespace

struct TX11OwnerPeer::TState {
  TScript Script;
  Display* Connection = nullptr;
  Window Own = 0;
  Atom Clipboard = 0, Utf8 = 0, Incr = 0;
  // Atomic because Owns() reads it on the test's thread while the event thread clears it on
  // SelectionClear.
  std::atomic<bool> Owns{false};
  int Asked = 0;
  std::vector<TOwnerTransfer> Transfers;

  void Answer(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = None;
    reply.xselection.time = request.time;
    // Any other target, or an answer after the clipboard was lost, keeps property None, which
    // refuses the request.
    const bool text = request.target == XA_STRING || (request.target == Utf8 && !Script.StringOnly);
    if (text && Owns) {
      // Counts every text request while owning, KillsReader ones included.
      const bool first = Asked++ == 0;
      if (Script.KillsReader) {
        XKillClient(Connection, request.requestor);
        XFlush(Connection);
        return;
      }
      if (Script.StepBytes == 0) {
        XChangeProperty(Connection, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(Script.Text.data()), static_cast<int>(Script.Text.size()));
      } else {
        // Only the reader's deletion of the announcement brings the first step, so its window's
        // property changes must be heard.
        XSelectInput(Connection, request.requestor, PropertyChangeMask);
        const long size = static_cast<long>(Script.Text.size());
        XChangeProperty(Connection, request.requestor, request.property, Incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        Transfers.push_back({request.requestor, request.property, request.target, 0, 0, first});
      }
      reply.xselection.property = request.property;
    }
    XSendEvent(Connection, request.requestor, False, NoEventMask, &reply);
    XFlush(Connection);
  }

  void Step(TOwnerTransfer& transfer) {
    // StallFirstAfter, when set, overrides StallAfter for the first transfer. With 2, its third
    // deletion gets no step.
    const int stallAt = transfer.First && Script.StallFirstAfter >= 0 ? Script.StallFirstAfter : Script.StallAfter;
    if (stallAt >= 0 && transfer.Steps >= stallAt) return;
    // On a later transfer's second deletion, LateStep is written into every first transfer's
    // property.
    if (!transfer.First && transfer.Steps == 1 && !Script.LateStep.empty())
      for (const TOwnerTransfer& abandoned : Transfers)
        if (abandoned.First)
          XChangeProperty(Connection, abandoned.Requestor, abandoned.Property, abandoned.Type, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(Script.LateStep.data()),
                          static_cast<int>(Script.LateStep.size()));
    // Sleeps on the event thread, so every other reader waits too.
    if (Script.PauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(Script.PauseMs));
    // Clamping Sent makes substr give the empty end step once the text is sent. With 2500 bytes
    // and StepBytes 1000, the steps are 1000, 1000, 500 and then empty on each further deletion.
    const std::string step = Script.Text.substr(std::min(transfer.Sent, Script.Text.size()), Script.StepBytes);
    if (transfer.Steps == Script.BadStepAt) {
      const long numbers[] = {1, 2, 3};
      XChangeProperty(Connection, transfer.Requestor, transfer.Property, transfer.Type, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(numbers), 3);
    } else {
      XChangeProperty(Connection, transfer.Requestor, transfer.Property, transfer.Type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(step.data()), static_cast<int>(step.size()));
    }
    XFlush(Connection);
    // Sent advances even after the numbers step, so those bytes never reach the reader.
    transfer.Sent += step.size();
    ++transfer.Steps;
  }

  void Handle(const XEvent& event) {
    if (event.type == SelectionRequest) {
      Answer(event.xselectionrequest);
    } else if (event.type == SelectionClear) {
      Owns = false;
    } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
      for (TOwnerTransfer& transfer : Transfers)
        if (transfer.Requestor == event.xproperty.window && transfer.Property == event.xproperty.atom) {
          Step(transfer);
          break;
        }
    }
  }
};

TX11OwnerPeer::TX11OwnerPeer(TScript script) : F(std::make_unique<TState>()) {
  F->Script = std::move(script);
  F->Connection = XOpenDisplay(nullptr);
  if (!F->Connection) return;
  IgnoreErrors(F->Connection);
  F->Own = XCreateSimpleWindow(F->Connection, DefaultRootWindow(F->Connection), 0, 0, 1, 1, 0, 0, 0);
  F->Clipboard = XInternAtom(F->Connection, "CLIPBOARD", False);
  F->Utf8 = XInternAtom(F->Connection, "UTF8_STRING", False);
  F->Incr = XInternAtom(F->Connection, "INCR", False);
  XSetSelectionOwner(F->Connection, F->Clipboard, F->Own, CurrentTime);
  // A round trip tells whether the server accepted the ownership.
  F->Owns = XGetSelectionOwner(F->Connection, F->Clipboard) == F->Own;
  // The 20 ms poll bounds how long the thread takes to see FStop. FRequests is refreshed after
  // each event.
  FThread = std::thread([this] {
    TState& s = *F;
    while (!FStop.load()) {
      while (XPending(s.Connection) > 0) {
        XEvent event;
        XNextEvent(s.Connection, &event);
        s.Handle(event);
        FRequests = s.Asked;
      }
      pollfd wait{ConnectionNumber(s.Connection), POLLIN, 0};
      poll(&wait, 1, 20);
    }
  });
}

TX11OwnerPeer::~TX11OwnerPeer() {
  FStop = true;
  // The thread uses the connection, so it is joined before the display closes.
  if (FThread.joinable()) FThread.join();
  if (F->Connection) XCloseDisplay(F->Connection);
}

bool TX11OwnerPeer::Owns() const { return F->Connection && F->Owns; }

}  // namespace backendtest

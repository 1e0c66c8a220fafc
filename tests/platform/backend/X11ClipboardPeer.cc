#include "tests/platform/backend/X11ClipboardPeer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <climits>

namespace backendtest {

struct TX11ClipboardPeer::TState {
  Display* Connection = nullptr;
  Window Own = 0;
  Atom Clipboard = 0, Utf8 = 0, Incr = 0, Property = 0;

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
    XGetWindowProperty(Connection, Own, Property, 0, LONG_MAX / 4, False, AnyPropertyType, &type, &format, &items,
                       &after, &data);
    if (data) {
      if (format == 8) bytes.assign(reinterpret_cast<const char*>(data), items);
      if (format == 32 && items > 0) announced = *reinterpret_cast<long*>(data);
      XFree(data);
    }
    return type;
  }
};

TX11ClipboardPeer::TX11ClipboardPeer() : F(new TState) {
  F->Connection = XOpenDisplay(nullptr);
  if (!F->Connection) return;
  F->Own = XCreateSimpleWindow(F->Connection, DefaultRootWindow(F->Connection), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(F->Connection, F->Own, PropertyChangeMask);
  F->Clipboard = XInternAtom(F->Connection, "CLIPBOARD", False);
  F->Utf8 = XInternAtom(F->Connection, "UTF8_STRING", False);
  F->Incr = XInternAtom(F->Connection, "INCR", False);
  F->Property = XInternAtom(F->Connection, "PEER_SELECTION", False);
  XSync(F->Connection, False);
}

TX11ClipboardPeer::~TX11ClipboardPeer() {
  Disappear();
  delete F;
}

bool TX11ClipboardPeer::Connected() const { return F->Connection != nullptr; }

bool TX11ClipboardPeer::Ask(int waitMs) {
  XConvertSelection(F->Connection, F->Clipboard, F->Utf8, F->Property, F->Own, CurrentTime);
  XEvent answer{};
  const bool answered = F->WaitFor(waitMs, [&](const XEvent& e) {
    if (e.type != SelectionNotify || e.xselection.requestor != F->Own) return false;
    answer = e;
    return true;
  });
  if (!answered || answer.xselection.property == None) return false;
  Incremental = F->Read(Received, Announced) == F->Incr;
  if (Incremental) Received.clear();
  return true;
}

bool TX11ClipboardPeer::TakeStep(int waitMs) {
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
  if (step.empty()) {
    Ended = true;
    XDeleteProperty(F->Connection, F->Own, F->Property);
    XFlush(F->Connection);
  }
  return true;
}

void TX11ClipboardPeer::TakeClipboard() {
  XSetSelectionOwner(F->Connection, F->Clipboard, F->Own, CurrentTime);
  XSync(F->Connection, False);
}

void TX11ClipboardPeer::SendRefusedRequest() {
  long units = XExtendedMaxRequestSize(F->Connection);
  if (units <= 0) units = XMaxRequestSize(F->Connection);
  const std::string tooLarge(static_cast<std::size_t>(units) * 4 + 16, 'x');
  XChangeProperty(F->Connection, F->Own, F->Property, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(tooLarge.data()), static_cast<int>(tooLarge.size()));
  XSync(F->Connection, False);
}

void TX11ClipboardPeer::Disappear() {
  if (!F->Connection) return;
  XCloseDisplay(F->Connection);
  F->Connection = nullptr;
}

}  // namespace backendtest

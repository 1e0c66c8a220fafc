#include "platform/backend/X11SelectionReader.h"

#if VARNIX_BACKEND_X11

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <climits>

namespace vcl {

namespace {

using TSteady = std::chrono::steady_clock;

// Waits for an event that match accepts, dropping the others; false when idleMs pass first.
template <class TMatch>
bool WaitForEvent(Display* connection, Cardinal idleMs, TMatch match, XEvent& event) {
  const TSteady::time_point deadline = TSteady::now() + std::chrono::milliseconds(idleMs);
  for (;;) {
    while (XPending(connection) > 0) {
      XNextEvent(connection, &event);
      if (match(event)) return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TSteady::now()).count();
    if (left <= 0) return false;
    pollfd wait{ConnectionNumber(connection), POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
  }
}

struct TProperty {
  Atom Type = None;
  int Format = 0;
  String Bytes;
};

TProperty TakeProperty(Display* connection, Window window, Atom property, bool remove) {
  TProperty result;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(connection, window, property, 0, LONG_MAX / 4, remove ? True : False, AnyPropertyType,
                         &result.Type, &result.Format, &items, &after, &data) != Success)
    return result;
  if (data) {
    if (result.Format == 8) result.Bytes.assign(reinterpret_cast<const char*>(data), items);
    XFree(data);
  }
  return result;
}

}  // namespace

TSelectionRead ReadClipboardSelection(Display* connection, unsigned long window, Cardinal idleMs) {
  TSelectionRead read;
  const Atom clipboard = XInternAtom(connection, "CLIPBOARD", False);
  const Atom incr = XInternAtom(connection, "INCR", False);
  const Atom property = XInternAtom(connection, "VARNIX_SELECTION", False);
  const Atom targets[] = {XInternAtom(connection, "UTF8_STRING", False), XA_STRING};
  XSelectInput(connection, window, PropertyChangeMask);
  XDeleteProperty(connection, window, property);
  for (const Atom target : targets) {
    XConvertSelection(connection, clipboard, target, property, window, CurrentTime);
    XEvent event;
    const bool answered = WaitForEvent(connection, idleMs, [&](const XEvent& e) {
      return e.type == SelectionNotify && e.xselection.requestor == window && e.xselection.selection == clipboard;
    }, event);
    if (!answered) {
      read.Error = "the clipboard's owner did not answer";
      return read;
    }
    if (event.xselection.property == None) continue;  // not in this form, or no owner
    read.HasOwner = true;
    TProperty first = TakeProperty(connection, window, property, false);
    if (first.Type != incr) {
      XDeleteProperty(connection, window, property);
      read.Text = std::move(first.Bytes);
      read.Steps = read.Text.empty() ? 0 : 1;
      read.Ok = true;
      return read;
    }
    // The owner sends a step each time the property is gone; an empty step ends the text.
    read.Incremental = true;
    XDeleteProperty(connection, window, property);
    XFlush(connection);
    for (;;) {
      const bool stepped = WaitForEvent(connection, idleMs, [&](const XEvent& e) {
        return e.type == PropertyNotify && e.xproperty.window == window && e.xproperty.atom == property &&
               e.xproperty.state == PropertyNewValue;
      }, event);
      if (!stepped) {
        read.Error = "the clipboard's owner stopped in the middle of the text";
        read.Text.clear();
        return read;
      }
      TProperty step = TakeProperty(connection, window, property, true);
      XFlush(connection);
      if (step.Bytes.empty()) break;
      read.Text += step.Bytes;
      ++read.Steps;
    }
    read.Ok = true;
    return read;
  }
  read.Ok = true;  // nobody offers text
  return read;
}

TSelectionRead ReadClipboardFromDisplay(const String& displayName, Cardinal idleMs) {
  Display* connection = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
  if (!connection) {
    TSelectionRead read;
    read.Error = "cannot connect to the X display";
    return read;
  }
  const Window window = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0);
  TSelectionRead read = ReadClipboardSelection(connection, window, idleMs);
  XDestroyWindow(connection, window);
  XCloseDisplay(connection);
  return read;
}

}  // namespace vcl

#endif  // VARNIX_BACKEND_X11

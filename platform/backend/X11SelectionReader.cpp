#include "platform/backend/X11SelectionReader.h"

#if VARNIX_BACKEND_X11

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/backend/Latin1Text.h"
#include "platform/backend/X11Errors.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

namespace {

using TSteady = std::chrono::steady_clock;

enum class TWait { Came, TimedOut, Lost, Cancelled };

// How often a wait looks whether the reading was called off.
constexpr long LookForCancelMs = 50;

// Waits for an event that match accepts, dropping the others, until deadline or *cancel.
template <class TMatch>
TWait WaitForEvent(Display* connection, TSteady::time_point deadline, const std::atomic<bool>* cancel, TMatch match,
                   XEvent& event) {
  for (;;) {
    while (XPending(connection) > 0) {
      XNextEvent(connection, &event);
      if (match(event)) return TWait::Came;
    }
    if (X11ConnectionLost(connection)) return TWait::Lost;
    if (cancel && cancel->load()) return TWait::Cancelled;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TSteady::now()).count();
    if (left <= 0) return TWait::TimedOut;
    pollfd wait{ConnectionNumber(connection), POLLIN, 0};
    const long slice = cancel ? std::min<long>(left, LookForCancelMs) : static_cast<long>(left);
    if (poll(&wait, 1, static_cast<int>(slice)) < 0 && errno != EINTR) return TWait::Lost;
    if (wait.revents & (POLLERR | POLLNVAL)) return TWait::Lost;
  }
}

struct TProperty {
  bool Read = false;      // the server gave it
  bool TooLarge = false;  // it holds more than was allowed
  Atom Type = None;
  int Format = 0;
  String Bytes;
  Int64 First = 0;  // the first number of 32-bit data
};

// The property's bytes (8-bit data alone), deleting it once read whole; larger than maxBytes it
// is not read at all.
TProperty TakeProperty(Display* connection, Window window, Atom property, Int64 maxBytes) {
  TProperty result;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const long units = static_cast<long>(std::max<Int64>(maxBytes, 0) / 4 + 1);
  if (XGetWindowProperty(connection, window, property, 0, units, True, AnyPropertyType, &result.Type,
                         &result.Format, &items, &after, &data) != Success)
    return result;
  result.Read = true;
  if (data) {
    const std::size_t bytes = items * static_cast<std::size_t>(result.Format / 8);
    result.TooLarge = after > 0 || static_cast<Int64>(bytes) > maxBytes;
    if (result.Format == 8 && !result.TooLarge) result.Bytes.assign(reinterpret_cast<const char*>(data), items);
    // Xlib hands 32-bit data over as longs.
    if (result.Format == 32 && items > 0)
      result.First = static_cast<Int64>(*reinterpret_cast<const unsigned long*>(data));
    XFree(data);
  }
  if (result.TooLarge) XDeleteProperty(connection, window, property);
  return result;
}

String Decoded(Atom type, String bytes) { return type == XA_STRING ? Latin1ToUtf8(bytes) : std::move(bytes); }

}  // namespace

TSelectionRead ReadClipboardSelection(Display* connection, unsigned long window, const TSelectionLimits& limits,
                                      const std::atomic<bool>* cancel) {
  TSelectionRead read;
  const TSteady::time_point start = TSteady::now();
  const TSteady::time_point whole = start + std::chrono::milliseconds(limits.WholeMs);
  const auto nextDeadline = [&] { return std::min(whole, TSteady::now() + std::chrono::milliseconds(limits.IdleMs)); };
  const auto fail = [&](String error) {
    read.Ok = false;
    read.Text.clear();
    read.Error = std::move(error);
    return read;
  };
  const auto failWaiting = [&](TWait wait, TSteady::time_point deadline, const char* stalled) {
    if (wait == TWait::Lost) return fail("the connection to the X server was lost");
    if (wait == TWait::Cancelled) {
      read.Cancelled = true;
      return fail("the paste was cancelled");
    }
    if (deadline == whole)
      return fail(Format("the clipboard's owner took longer than %d seconds", {Integer(limits.WholeMs / 1000)}));
    return fail(stalled);
  };
  const auto tooLarge = [&] {
    return fail(Format("the clipboard's text is larger than %d MB", {Integer(limits.MaxBytes >> 20)}));
  };
  const Atom clipboard = XInternAtom(connection, "CLIPBOARD", False);
  const Atom incr = XInternAtom(connection, "INCR", False);
  const Atom property = XInternAtom(connection, "VARNIX_SELECTION", False);
  const Atom targets[] = {XInternAtom(connection, "UTF8_STRING", False), XA_STRING};
  const Atom text = XInternAtom(connection, "TEXT", False);
  // Data of another type (a picture, numbers) is no text, whatever its bytes.
  const auto isText = [&](Atom type) { return type == targets[0] || type == XA_STRING || type == text; };
  XSelectInput(connection, window, PropertyChangeMask);
  XDeleteProperty(connection, window, property);
  Int64 announced = 0;
  for (const Atom target : targets) {
    XConvertSelection(connection, clipboard, target, property, window, CurrentTime);
    XEvent event;
    const TSteady::time_point deadline = nextDeadline();
    const TWait answered = WaitForEvent(connection, deadline, cancel, [&](const XEvent& e) {
      return e.type == SelectionNotify && e.xselection.requestor == window && e.xselection.selection == clipboard;
    }, event);
    if (answered != TWait::Came) return failWaiting(answered, deadline, "the clipboard's owner did not answer");
    if (event.xselection.property == None) continue;  // not in this form, or no owner
    read.HasOwner = true;
    TProperty first = TakeProperty(connection, window, property, limits.MaxBytes);
    XFlush(connection);
    if (first.TooLarge) return tooLarge();
    if (first.Type == incr) {
      // The size announced is the least the text holds.
      if (first.Format == 32) announced = first.First;
      break;
    }
    if (!first.Read || first.Type == None || first.Format != 8) return fail("the clipboard's owner answered with no text");
    if (!isText(first.Type)) return fail("the clipboard's owner answered with data of another type than text");
    read.Text = Decoded(first.Type, std::move(first.Bytes));
    read.Steps = read.Text.empty() ? 0 : 1;
    read.Ok = true;
    return read;
  }
  if (!read.HasOwner) {
    read.Ok = true;  // nobody offers text
    return read;
  }
  // The owner sends a step each time the property is gone (the INCR announcement was deleted as
  // it was read); an empty step ends the text. Only the server's own notices count: another
  // program could send one to hurry a step along.
  read.Incremental = true;
  String bytes;
  Atom type = None;
  for (;;) {
    XEvent event;
    const TSteady::time_point deadline = nextDeadline();
    const TWait stepped = WaitForEvent(connection, deadline, cancel, [&](const XEvent& e) {
      return e.type == PropertyNotify && !e.xproperty.send_event && e.xproperty.window == window &&
             e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
    }, event);
    if (stepped != TWait::Came)
      return failWaiting(stepped, deadline, "the clipboard's owner stopped in the middle of the text");
    TProperty step = TakeProperty(connection, window, property, limits.MaxBytes - static_cast<Int64>(bytes.size()));
    XFlush(connection);
    if (step.TooLarge) return tooLarge();
    if (!step.Read || step.Type == None || step.Format != 8)
      return fail("the clipboard's owner sent a step that is no text");
    if (step.Bytes.empty()) break;
    if (!isText(step.Type)) return fail("the clipboard's owner sent a step of another type than text");
    if (type == None) type = step.Type;
    if (step.Type != type) return fail("the clipboard's owner changed the type of its text midway");
    bytes += step.Bytes;
    ++read.Steps;
  }
  // A step lost on the way (replaced before it was read, or the owner ending early) leaves less.
  if (static_cast<Int64>(bytes.size()) < announced)
    return fail(Format("the clipboard's owner sent %d bytes of the %d it announced",
                       {static_cast<Int64>(bytes.size()), announced}));
  read.Text = Decoded(type, std::move(bytes));
  read.Ok = true;
  return read;
}

TSelectionRead ReadClipboardFromDisplay(const String& displayName, const TSelectionLimits& limits,
                                        const std::atomic<bool>* cancel) {
  Display* connection = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
  if (!connection) {
    TSelectionRead read;
    read.Error = "cannot connect to the X display";
    return read;
  }
  HearX11Errors(connection, [](unsigned long, int, unsigned long) {});
  const Window window = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0);
  TSelectionRead read = ReadClipboardSelection(connection, window, limits, cancel);
  XDestroyWindow(connection, window);
  XSync(connection, False);
  StopHearingX11Errors(connection);
  XCloseDisplay(connection);
  return read;
}

}  // namespace vcl

#endif  // VARNIX_BACKEND_X11

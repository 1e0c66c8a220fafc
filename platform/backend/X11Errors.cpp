#include "platform/backend/X11Errors.h"

#if VARNIX_BACKEND_X11

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <X11/Xlib.h>
// For XESetWireToError, Xlib's hook for a connection's errors; it defines min and max.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace vcl {

namespace {

struct THearing {
  Display* Connection = nullptr;
  TX11ErrorSink Sink;
  bool Lost = false;
};

struct TSinks {
  std::mutex Lock;
  std::vector<THearing> List;
  std::set<std::pair<int, int>> Printed;  // error code, request code
};

TSinks& Sinks() {
  static TSinks* sinks = new TSinks;  // used by handlers up to the process's end
  return *sinks;
}

THearing* Find(TSinks& sinks, Display* connection) {
  for (THearing& entry : sinks.List)
    if (entry.Connection == connection) return &entry;
  return nullptr;
}

// Xlib asks each connection's hook before the process's handler; false keeps the error from it.
Bool OnConnectionError(Display* connection, XErrorEvent* error, xError*) {
  TX11ErrorSink sink;
  {
    TSinks& sinks = Sinks();
    std::lock_guard<std::mutex> lock(sinks.Lock);
    if (THearing* entry = Find(sinks, connection)) sink = entry->Sink;
  }
  if (!sink) return True;
  sink(error->resourceid, error->error_code, error->serial);
  return False;
}

int OnXError(Display* connection, XErrorEvent* error) {
  TSinks& sinks = Sinks();
  {
    std::lock_guard<std::mutex> lock(sinks.Lock);
    if (!sinks.Printed.insert({error->error_code, error->request_code}).second) return 0;
  }
  char text[160] = {};
  XGetErrorText(connection, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error ignored: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
               error->minor_code, error->resourceid);
  return 0;
}

// Xlib's own prints and exits here; the connection's exit handler, called next, decides.
int OnXIOError(Display* connection) {
  TSinks& sinks = Sinks();
  {
    std::lock_guard<std::mutex> lock(sinks.Lock);
    if (Find(sinks, connection)) return 0;
  }
  std::fprintf(stderr, "X connection to %s broken\n", DisplayString(connection));
  return 0;
}

// One of ours: marked lost, and Xlib's requests on it fail from now on instead of the program
// exiting.
void OnConnectionLost(Display* connection, void*) {
  TSinks& sinks = Sinks();
  std::lock_guard<std::mutex> lock(sinks.Lock);
  if (THearing* entry = Find(sinks, connection)) entry->Lost = true;
}

}  // namespace

void InstallX11ErrorHandler() {
  XSetErrorHandler(&OnXError);  // Xlib's own exits the program; SDL's passes on to Xlib's
  XSetIOErrorHandler(&OnXIOError);
}

void HearX11Errors(_XDisplay* connection, TX11ErrorSink sink) {
  {
    TSinks& sinks = Sinks();
    std::lock_guard<std::mutex> lock(sinks.Lock);
    sinks.List.push_back({connection, std::move(sink), false});
  }
  for (int code = 1; code < 256; ++code) XESetWireToError(connection, code, &OnConnectionError);
  XSetIOErrorExitHandler(connection, &OnConnectionLost, nullptr);
}

void StopHearingX11Errors(_XDisplay* connection) {
  TSinks& sinks = Sinks();
  std::lock_guard<std::mutex> lock(sinks.Lock);
  std::erase_if(sinks.List, [connection](const THearing& entry) { return entry.Connection == connection; });
}

bool X11ConnectionLost(_XDisplay* connection) {
  TSinks& sinks = Sinks();
  std::lock_guard<std::mutex> lock(sinks.Lock);
  const THearing* entry = Find(sinks, connection);
  return entry && entry->Lost;
}

}  // namespace vcl

#endif  // VARNIX_BACKEND_X11

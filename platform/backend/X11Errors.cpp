#include "platform/backend/X11Errors.h"

#if VARNIX_BACKEND_X11

#include <X11/Xlib.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace vcl {

namespace {

struct TSinks {
  std::mutex Lock;
  std::vector<std::pair<Display*, TX11ErrorSink>> List;
  std::set<std::pair<int, int>> Printed;  // error code, request code
};

TSinks& Sinks() {
  static TSinks* sinks = new TSinks;  // used by handlers up to the process's end
  return *sinks;
}

int OnXError(Display* connection, XErrorEvent* error) {
  TX11ErrorSink sink;
  TSinks& sinks = Sinks();
  {
    std::lock_guard<std::mutex> lock(sinks.Lock);
    for (auto& entry : sinks.List)
      if (entry.first == connection) sink = entry.second;
    if (!sink && !sinks.Printed.insert({error->error_code, error->request_code}).second) return 0;
  }
  if (sink) {
    sink(error->resourceid, error->error_code, error->serial);
    return 0;
  }
  char text[160] = {};
  XGetErrorText(connection, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error ignored: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
               error->minor_code, error->resourceid);
  return 0;
}

}  // namespace

void InstallX11ErrorHandler() {
  XErrorHandler previous = XSetErrorHandler(&OnXError);
  (void)previous;  // Xlib's own exits the program; SDL's passes on to Xlib's
}

void HearX11Errors(_XDisplay* connection, TX11ErrorSink sink) {
  TSinks& sinks = Sinks();
  std::lock_guard<std::mutex> lock(sinks.Lock);
  sinks.List.emplace_back(connection, std::move(sink));
}

void StopHearingX11Errors(_XDisplay* connection) {
  TSinks& sinks = Sinks();
  std::lock_guard<std::mutex> lock(sinks.Lock);
  std::erase_if(sinks.List, [connection](const auto& entry) { return entry.first == connection; });
}

}  // namespace vcl

#endif  // VARNIX_BACKEND_X11

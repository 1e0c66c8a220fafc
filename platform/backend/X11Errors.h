// Inside the X11 backend: X errors never end the program. Xlib's own handler prints the error
// and exits; ours reports an error of a connection that asked to hear of its errors to that
// connection (the clipboard's, which learns so that a reader's window is gone) and prints any
// other once per kind, the program going on. Only platform/backend includes this.
#pragma once
#include <functional>

struct _XDisplay;

namespace vcl {

// Called on the thread whose request failed: the failing request's resource, error code and
// serial number.
using TX11ErrorSink = std::function<void(unsigned long resource, int errorCode, unsigned long serial)>;

// Makes ours the process's X error handler (again, should a library have replaced it for good).
void InstallX11ErrorHandler();

// The errors of one connection go to a sink of its own while it is registered.
void HearX11Errors(_XDisplay* connection, TX11ErrorSink sink);
void StopHearingX11Errors(_XDisplay* connection);

}  // namespace vcl

// Inside the X11 backend: X errors never end the program. Xlib's own handler prints the error
// and exits; ours prints any error once per kind, the program going on.
//
// A connection of the backend's own (the clipboard's) hears its errors itself, whatever handler
// the process has at the time: SDL puts Xlib's fatal handler back when its video ends, and the
// clipboard may outlive that. Such a connection learns so that a window it wrote to is gone, and
// that the connection itself was lost (the server gone, or another program killing it) rather
// than the program ending. Only platform/backend includes this.
#pragma once
#include <functional>

struct _XDisplay;

namespace vcl {

// Called on the thread whose request failed: the failing request's resource, error code and
// serial number. It makes no X request itself.
using TX11ErrorSink = std::function<void(unsigned long resource, int errorCode, unsigned long serial)>;

// Makes ours the process's X error handler and I/O error handler (again, should a library have
// replaced them for good). A lost connection that is not one of ours still ends the program, as
// Xlib's does.
void InstallX11ErrorHandler();

// The errors of one connection go to a sink of its own while it is registered, and its loss
// leaves the program running. Call right after opening it, on the thread that will use it.
void HearX11Errors(_XDisplay* connection, TX11ErrorSink sink);
void StopHearingX11Errors(_XDisplay* connection);

// True once a registered connection was lost: every request on it fails from then on, and it
// only wants closing.
bool X11ConnectionLost(_XDisplay* connection);

}  // namespace vcl

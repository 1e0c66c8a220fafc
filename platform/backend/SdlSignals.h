// Inside the SDL backend: SIGINT and SIGTERM while the window is open ask the program to close,
// as the window's close box does (the main form may still ask to save). A second signal of the
// same kind ends the program the system's way. Only platform/backend includes this.
#pragma once

namespace vcl {
namespace sdl_backend {

// Starts listening (a signal whose handling the program changed is left alone).
void WatchCloseSignals();
// Gives the signals their former handling back.
void StopWatchingCloseSignals();

}  // namespace sdl_backend
}  // namespace vcl

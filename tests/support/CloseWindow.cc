// close-window PID [wait]: waits (up to a minute) until the program PID shows a window on the X
// display, then asks it to close as a window manager's close box does (WM_DELETE_WINDOW). With
// "wait" it only waits for the window. Exit 0 when done, 1 when no window came. A program of its
// own, linked to the X library alone (a .cc: no test program compiles it).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include "XWindows.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using xsupport::FindWindow;
using xsupport::IgnoreError;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: close-window PID [wait]\n");
    return 2;
  }
  const long pid = std::strtol(argv[1], nullptr, 10);
  const bool waitOnly = argc > 2 && std::string(argv[2]) == "wait";
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "close-window: no X display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  Window window = None;
  for (int i = 0; i < 600 && window == None; ++i) {
    window = FindWindow(display, pid);
    if (window == None) usleep(100 * 1000);
  }
  if (window == None) {
    std::fprintf(stderr, "close-window: program %ld showed no window\n", pid);
    XCloseDisplay(display);
    return 1;
  }
  if (!waitOnly) xsupport::AskToClose(display, window);
  XCloseDisplay(display);
  return 0;
}

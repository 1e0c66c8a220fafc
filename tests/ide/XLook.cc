// x-look PID COMMAND...: reads what the window of program PID shows on the X display, for the
// real-window checks (x-drive works the window; this one only looks), waiting for a state with a
// deadline:
//   pixel X Y [RRGGBB SECONDS]   prints the colour at X,Y of the window's inside as RRGGBB; given
//                                a colour, waits (up to SECONDS) until the point shows it
//   title TEXT SECONDS           waits until the window's title is exactly TEXT
// Exit 0 when the state came (or was printed), 1 when it did not in time or there is no window,
// 2 for a bad command line. A program of its own, linked to the X libraries alone.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/XWindows.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point Deadline(const char* seconds) {
  return Clock::now() + std::chrono::milliseconds(static_cast<long>(std::atof(seconds) * 1000));
}

std::string PixelAt(Display* display, Window window, int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return "none";
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  XColor colour{};
  colour.pixel = pixel;
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  XQueryColor(display, attributes.colormap, &colour);
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", colour.red >> 8, colour.green >> 8, colour.blue >> 8);
  return text;
}

int Usage() {
  std::fprintf(stderr, "usage: x-look PID pixel X Y [RRGGBB SECONDS] | x-look PID title TEXT SECONDS\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const long pid = std::strtol(argv[1], nullptr, 10);
  const std::string command = argv[2];
  const bool pixel = command == "pixel" && (argc == 5 || argc == 7);
  const bool title = command == "title" && argc == 5;
  if (!pixel && !title) return Usage();
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x-look: no X display\n");
    return 1;
  }
  XSetErrorHandler(xsupport::IgnoreError);
  const auto end = Deadline(pixel ? (argc == 7 ? argv[6] : "0") : argv[4]);
  std::string seen = "no window";
  int code = 1;
  do {
    if (const Window window = xsupport::FindWindow(display, pid); window != None) {
      if (pixel) {
        seen = PixelAt(display, window, std::atoi(argv[3]), std::atoi(argv[4]));
        if (argc == 5 || seen == argv[5]) code = 0;
      } else {
        seen = xsupport::TitleOf(display, window);
        if (seen == argv[3]) code = 0;
      }
    }
    if (code == 0) break;
    usleep(20 * 1000);
  } while (Clock::now() < end);
  if (pixel && argc == 5) std::printf("%s\n", seen.c_str());
  else if (code != 0)
    std::fprintf(stderr, "x-look: %s %s, not %s\n", pixel ? "the point shows" : "the title is", seen.c_str(),
                 pixel ? argv[5] : argv[3]);
  XCloseDisplay(display);
  return code;
}

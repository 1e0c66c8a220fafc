// x-look PID COMMAND...: reads what the window of program PID shows on the X display, for the
// real-window checks (x-drive works the window; this one only looks), waiting for a state with a
// deadline:
//   pixel X Y [RRGGBB SECONDS]   prints the colour at X,Y of the window's inside as RRGGBB; given
//                                a colour, waits (up to SECONDS) until the point shows it
//   column X Y1 Y2 [!]RRGGBB SECONDS
//                                waits until a point of the column X, Y1 to Y2 shows the colour
//                                (with "!": until none does): a box of the program's own desktop
//                                (its caption's colour) shown or gone, wherever its size puts it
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
#include <map>
#include <string>

#include "tests/support/XWindows.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point Deadline(const char* seconds) {
  return Clock::now() + std::chrono::milliseconds(static_cast<long>(std::atof(seconds) * 1000));
}

// The colour of a pixel value as RRGGBB.
std::string ColourOf(Display* display, Window window, unsigned long pixel) {
  XColor colour{};
  colour.pixel = pixel;
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  XQueryColor(display, attributes.colormap, &colour);
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", colour.red >> 8, colour.green >> 8, colour.blue >> 8);
  return text;
}

std::string PixelAt(Display* display, Window window, int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return "none";
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return ColourOf(display, window, pixel);
}

// Whether a point of the column x, y1..y2 shows the colour; `seen` tells what was found.
bool ColumnShows(Display* display, Window window, int x, int y1, int y2, const std::string& colour, std::string& seen) {
  seen = "none";
  if (y2 < y1) return false;
  XImage* image = XGetImage(display, window, x, y1, 1, static_cast<unsigned>(y2 - y1 + 1), AllPlanes, ZPixmap);
  if (!image) return false;
  std::map<unsigned long, std::string> colours;  // a column holds few
  int count = 0;
  for (int y = 0; y <= y2 - y1; ++y) {
    const unsigned long pixel = XGetPixel(image, 0, y);
    auto it = colours.find(pixel);
    if (it == colours.end()) it = colours.emplace(pixel, ColourOf(display, window, pixel)).first;
    if (it->second == colour) ++count;
  }
  XDestroyImage(image);
  seen = std::to_string(count) + " points of " + colour;
  return count > 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: x-look PID pixel X Y [RRGGBB SECONDS] | x-look PID column X Y1 Y2 [!]RRGGBB SECONDS |\n"
               "       x-look PID title TEXT SECONDS\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const long pid = std::strtol(argv[1], nullptr, 10);
  const std::string command = argv[2];
  const bool pixel = command == "pixel" && (argc == 5 || argc == 7);
  const bool title = command == "title" && argc == 5;
  const bool column = command == "column" && argc == 8;
  if (!pixel && !title && !column) return Usage();
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x-look: no X display\n");
    return 1;
  }
  XSetErrorHandler(xsupport::IgnoreError);
  const auto end = Deadline(pixel ? (argc == 7 ? argv[6] : "0") : column ? argv[7] : argv[4]);
  std::string seen = "no window";
  int code = 1;
  do {
    if (const Window window = xsupport::FindWindow(display, pid); window != None) {
      if (column) {
        const bool none = argv[6][0] == '!';
        const bool shows = ColumnShows(display, window, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                                       argv[6] + (none ? 1 : 0), seen);
        if (shows != none) code = 0;
      } else if (pixel) {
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
    std::fprintf(stderr, "x-look: %s %s, not %s\n",
                 column ? "the column shows" : pixel ? "the point shows" : "the title is", seen.c_str(),
                 column ? argv[6] : pixel ? argv[5] : argv[3]);
  XCloseDisplay(display);
  return code;
}

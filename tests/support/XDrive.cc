// x-drive PID COMMAND...: works the window of program PID on the X display as a user does, by
// the X test extension (real pointer and key events through the server), one command a call:
//   wait              waits (up to a minute) for the window and gives it the keyboard
//   click X Y [right] moves the pointer to X,Y of the window's inside and clicks
//   key KEY...        presses the keys (X key names: Home, Return, Control_L, Alt_L, a...)
//                     together, the last one among the ones held, and lets them go
//   type TEXT         types the text (printable ASCII)
//   busy X Y SECONDS  once the cursor at X,Y is no longer the watch (within 10 s; "stuck"
//                     else), clicks there and watches the cursor shown there (XFixes) until the
//                     work the click started ends: prints "busy" when the pointer showed the
//                     system's watch meanwhile, "idle" when not, then "back" once the cursor
//                     is no longer the watch ("stuck" when it still is after SECONDS); the
//                     cursors must be still ones (XCURSOR_PATH without animated themes)
//   alive X Y SECONDS clicks at X,Y and, while the work the click started runs, checks that the
//                     window is alive: prints "busy" when the watch showed within 0.15 s of the
//                     click ("late" after that, "idle" never); then covers the window's upper half
//                     with a window of its own for a moment and prints "repainted" when the
//                     uncovered part shows again what it showed under the watch, "frozen" when
//                     not ("short" when the work had already ended: nothing was tried); then
//                     "back" or "stuck" as busy does
//   wheel X Y NOTCHES [KEY]
//                     moves the pointer to X,Y and turns the wheel NOTCHES notches, away from
//                     the user (up) when positive, towards (down) when negative, the key (an X
//                     key name: Shift_L...) held meanwhile
//   drag X1 Y1 X2 Y2 STEPS [PAUSE]
//                     presses the left button at X1,Y1, moves to X2,Y2 in STEPS steps, holds
//                     still PAUSE seconds (none by default) and lets go
//   close             asks the window to close as a window manager's close box does
//   title TEXT [SECONDS]
//                     waits (up to SECONDS, 10 by default) until a window of the program has a
//                     title holding TEXT: the program has handled what came before
// Exit 0 when done, 1 when the window or the server refuses, 2 for a bad command line. A
// program of its own, linked to the X libraries alone (a .cc: no test program compiles it).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <unistd.h>

#include "XWindows.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using xsupport::FindWindow;
using xsupport::IgnoreError;

// Where the window's point x,y is on the screen.
void ToRoot(Display* display, Window window, int x, int y, int& rootX, int& rootY) {
  Window child = None;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
}

void MoveTo(Display* display, Window window, int x, int y) {
  int rootX = 0, rootY = 0;
  ToRoot(display, window, x, y, rootX, rootY);
  XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
  XSync(display, False);
}

void Click(Display* display, unsigned int button) {
  XTestFakeButtonEvent(display, button, True, CurrentTime);
  XSync(display, False);
  usleep(20 * 1000);
  XTestFakeButtonEvent(display, button, False, CurrentTime);
  XSync(display, False);
}

// The key that gives the character, and whether Shift is held for it.
bool KeyOf(Display* display, KeySym sym, KeyCode& code, bool& shift) {
  code = XKeysymToKeycode(display, sym);
  if (code == 0) return false;
  shift = XkbKeycodeToKeysym(display, code, 0, 0) != sym && XkbKeycodeToKeysym(display, code, 0, 1) == sym;
  return true;
}

void Press(Display* display, KeyCode code, bool down) {
  XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
  XSync(display, False);
  usleep(10 * 1000);
}

// A key whose symbol is on its key's shifted level (plus, underscore...) is pressed with Shift, as
// a user types it.
bool Keys(Display* display, const std::vector<std::string>& names) {
  std::vector<KeyCode> codes;
  for (const std::string& name : names) {
    const KeySym sym = XStringToKeysym(name.c_str());
    KeyCode code = 0;
    bool shift = false;
    if (sym == NoSymbol || !KeyOf(display, sym, code, shift)) {
      std::fprintf(stderr, "x-drive: no key %s\n", name.c_str());
      return false;
    }
    if (shift) codes.push_back(XKeysymToKeycode(display, XK_Shift_L));
    codes.push_back(code);
  }
  for (KeyCode code : codes) Press(display, code, true);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) Press(display, *it, false);
  return true;
}

bool Type(Display* display, const std::string& text) {
  const KeyCode shiftCode = XKeysymToKeycode(display, XK_Shift_L);
  for (unsigned char c : text) {
    KeyCode code = 0;
    bool shift = false;
    // Printable ASCII keysyms are the characters' codes.
    if (c < 0x20 || c > 0x7e || !KeyOf(display, c, code, shift)) {
      std::fprintf(stderr, "x-drive: cannot type character %d\n", c);
      return false;
    }
    if (shift) Press(display, shiftCode, true);
    Press(display, code, true);
    Press(display, code, false);
    if (shift) Press(display, shiftCode, false);
  }
  return true;
}

// The cursor the server shows now, as its picture.
std::vector<unsigned long> CursorPicture(Display* display) {
  std::vector<unsigned long> picture;
  if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
    picture.assign(image->pixels, image->pixels + image->width * image->height);
    picture.push_back(image->width);
    picture.push_back(image->height);
    XFree(image);
  }
  return picture;
}

// The system's watch as the server shows it: the pointer over a small window of ours that
// wears the watch (a watch set in this environment looks as the program's would).
std::vector<unsigned long> WatchPicture(Display* display) {
  const Window root = DefaultRootWindow(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.cursor = XCreateFontCursor(display, XC_watch);
  const Window probe = XCreateWindow(display, root, 0, 0, 8, 8, 0, CopyFromParent, InputOnly, CopyFromParent,
                                     CWOverrideRedirect | CWCursor, &attributes);
  XMapRaised(display, probe);
  XSync(display, False);
  XTestFakeMotionEvent(display, DefaultScreen(display), 4, 4, CurrentTime);
  XSync(display, False);
  std::vector<unsigned long> picture;
  for (int i = 0; i < 100; ++i) {
    usleep(10 * 1000);
    picture = CursorPicture(display);
    Window rootOut = None, child = None;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    if (XQueryPointer(display, root, &rootOut, &child, &rx, &ry, &wx, &wy, &mask) && child == probe) break;
  }
  XDestroyWindow(display, probe);
  XFreeCursor(display, attributes.cursor);
  XSync(display, False);
  return picture;
}

// Ready to watch the cursor over a point of the window: the watch's picture read, the pointer
// moved there and seen by the program before any click. False, said on stderr, when the server
// has no XFixes to read the cursor with.
bool PointWatchingTheCursor(Display* display, Window window, int x, int y, std::vector<unsigned long>& watch) {
  int eventBase = 0, errorBase = 0;
  if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
    std::fprintf(stderr, "x-drive: the server has no XFixes\n");
    return false;
  }
  watch = WatchPicture(display);
  MoveTo(display, window, x, y);
  return true;
}

// Waits until the cursor has not been the watch for a moment (the program took the pointer and
// is not at work), at most `seconds`: false when the watch still shows then.
bool WaitForTheArrow(Display* display, const std::vector<unsigned long>& watch, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  auto calmSince = Clock::now();
  bool calm = false;
  while (Clock::now() < end) {
    if (CursorPicture(display) == watch) {
      calm = false;
    } else if (!calm) {
      calm = true;
      calmSince = Clock::now();
    } else if (Clock::now() - calmSince >= std::chrono::milliseconds(100)) {
      return true;
    }
    usleep(2000);
  }
  return false;
}

int Busy(Display* display, Window window, int x, int y, double seconds) {
  std::vector<unsigned long> watch;
  if (!PointWatchingTheCursor(display, window, x, y, watch)) return 1;
  if (!WaitForTheArrow(display, watch, 10)) {
    std::printf("stuck\n");  // busy before any work began, and for long
    return 0;
  }
  Click(display, 1);
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  bool seen = false;
  // Until the watch was seen and has gone, or long enough that a busy cursor would have shown.
  while (Clock::now() < end) {
    const bool isWatch = CursorPicture(display) == watch;
    if (isWatch) seen = true;
    else if (seen) break;
    usleep(1000);
  }
  std::printf("%s\n", seen ? "busy" : "idle");
  std::printf("%s\n", CursorPicture(display) == watch ? "stuck" : "back");
  return 0;
}

// The pixels of the window's upper half as the server holds them.
std::vector<unsigned long> UpperHalf(Display* display, Window window, int& width, int& height) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  width = attributes.width;
  height = attributes.height / 2;
  std::vector<unsigned long> pixels;
  if (width <= 0 || height <= 0) return pixels;
  if (XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                AllPlanes, ZPixmap)) {
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
  }
  return pixels;
}

int Alive(Display* display, Window window, int x, int y, double seconds) {
  std::vector<unsigned long> watch;
  if (!PointWatchingTheCursor(display, window, x, y, watch)) return 1;
  if (!WaitForTheArrow(display, watch, 10)) {
    std::printf("stuck\n");
    return 0;
  }
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  Click(display, 1);
  const auto end = start + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  auto watchShown = [&] { return CursorPicture(display) == watch; };
  bool seen = false;
  while (!seen && Clock::now() < end) {
    seen = watchShown();
    if (!seen) usleep(1000);
  }
  const double after = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::fprintf(stderr, "x-drive: the watch %s after %.0f ms\n", seen ? "showed" : "never showed", after);
  std::printf("%s\n", !seen ? "idle" : after <= 150 ? "busy" : "late");
  // What the window shows while the work runs: the last frame before it.
  int width = 0, height = 0;
  const std::vector<unsigned long> before = UpperHalf(display, window, width, height);
  // A window of ours over the upper half for a moment: what it covered must come back.
  int rootX = 0, rootY = 0;
  ToRoot(display, window, 0, 0, rootX, rootY);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
  const Window cover = XCreateWindow(display, DefaultRootWindow(display), rootX, rootY, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                     CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  usleep(50 * 1000);
  XDestroyWindow(display, cover);
  XSync(display, False);
  // Until the uncovered part shows what it showed, the work ends, or a live window would long
  // have repainted it.
  auto shownAgain = [&] {
    const std::vector<unsigned long> again = UpperHalf(display, window, width, height);
    size_t differ = again.size() == before.size() ? 0 : before.size();
    for (size_t i = 0; i < before.size() && i < again.size(); ++i) differ += before[i] != again[i] ? 1 : 0;
    return !before.empty() && differ * 100 <= before.size();
  };
  const auto repaintBy = Clock::now() + std::chrono::seconds(2);
  const char* verdict = "frozen";
  for (;;) {
    const bool stillBusy = watchShown();
    if (shownAgain()) {
      verdict = stillBusy ? "repainted" : "short";
      break;
    }
    if (!stillBusy) {
      verdict = "short";
      break;
    }
    if (Clock::now() >= repaintBy) break;
    usleep(5 * 1000);
  }
  std::printf("%s\n", verdict);
  while (Clock::now() < end && watchShown()) usleep(1000);
  // The watch goes with the frame that follows the work: the input-to-frame time.
  std::fprintf(stderr, "x-drive: the watch went after %.0f ms\n",
               std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  std::printf("%s\n", watchShown() ? "stuck" : "back");
  return 0;
}

void Close(Display* display, Window window) { xsupport::AskToClose(display, window); }

int WaitForTitle(Display* display, long pid, const std::string& text, double seconds) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  std::vector<std::string> seen;
  do {
    seen.clear();
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (xsupport::PidOf(display, children[i], pidAtom) != pid ||
            !XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
          continue;
        seen.push_back(xsupport::TitleOf(display, children[i]));
        if (seen.back().find(text) != std::string::npos) {
          XFree(children);
          return 0;
        }
      }
      if (children) XFree(children);
    }
    usleep(20 * 1000);
  } while (Clock::now() < end);
  std::fprintf(stderr, "x-drive: no window titled with \"%s\" (titles:", text.c_str());
  for (const std::string& title : seen) std::fprintf(stderr, " \"%s\"", title.c_str());
  std::fprintf(stderr, ")\n");
  return 1;
}

// Presses the left button at x1,y1, moves to x2,y2 in even steps, holds still for pause seconds
// and lets go there.
void Drag(Display* display, Window window, int x1, int y1, int x2, int y2, int steps, double pause) {
  MoveTo(display, window, x1, y1);
  usleep(30 * 1000);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XSync(display, False);
  for (int i = 1; i <= steps; ++i) {
    usleep(30 * 1000);
    MoveTo(display, window, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
  }
  usleep(static_cast<useconds_t>(pause * 1e6) + 30 * 1000);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
}

// The wheel turned by its buttons (4 up, 5 down), a key held around the turns when one is named.
bool Wheel(Display* display, Window window, int x, int y, int notches, const std::string& held) {
  KeyCode heldCode = 0;
  if (!held.empty()) {
    const KeySym sym = XStringToKeysym(held.c_str());
    heldCode = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (heldCode == 0) {
      std::fprintf(stderr, "x-drive: no key %s\n", held.c_str());
      return false;
    }
  }
  MoveTo(display, window, x, y);
  usleep(30 * 1000);
  if (heldCode) Press(display, heldCode, true);
  for (int i = 0; i < std::abs(notches); ++i) {
    Click(display, notches > 0 ? 4 : 5);
    usleep(10 * 1000);
  }
  if (heldCode) Press(display, heldCode, false);
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: x-drive PID wait | click X Y [right] | key KEY... | type TEXT | busy X Y SECONDS |\n"
               "       alive X Y SECONDS | wheel X Y NOTCHES [KEY] | drag X1 Y1 X2 Y2 STEPS [PAUSE] | close | title TEXT [SECONDS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const long pid = std::strtol(argv[1], nullptr, 10);
  const std::string command = argv[2];
  const std::vector<std::string> args(argv + 3, argv + argc);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x-drive: no X display\n");
    return 1;
  }
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
    std::fprintf(stderr, "x-drive: the server has no X test extension\n");
    XCloseDisplay(display);
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  Window window = None;
  const int tries = command == "wait" ? 600 : 20;
  for (int i = 0; i < tries && window == None; ++i) {
    window = FindWindow(display, pid);
    if (window == None) usleep(100 * 1000);
  }
  if (window == None) {
    std::fprintf(stderr, "x-drive: program %ld shows no window\n", pid);
    XCloseDisplay(display);
    return 1;
  }
  int code = 0;
  if (command == "wait" && args.empty()) {
    // No window manager here: the keyboard goes to the window as a manager would send it.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
  } else if (command == "click" && (args.size() == 2 || (args.size() == 3 && args[2] == "right"))) {
    MoveTo(display, window, std::atoi(args[0].c_str()), std::atoi(args[1].c_str()));
    usleep(30 * 1000);
    Click(display, args.size() == 3 ? 3 : 1);
  } else if (command == "key" && !args.empty()) {
    code = Keys(display, args) ? 0 : 1;
  } else if (command == "type" && args.size() == 1) {
    code = Type(display, args[0]) ? 0 : 1;
  } else if (command == "busy" && args.size() == 3) {
    code = Busy(display, window, std::atoi(args[0].c_str()), std::atoi(args[1].c_str()), std::atof(args[2].c_str()));
  } else if (command == "alive" && args.size() == 3) {
    code = Alive(display, window, std::atoi(args[0].c_str()), std::atoi(args[1].c_str()), std::atof(args[2].c_str()));
  } else if (command == "wheel" && (args.size() == 3 || args.size() == 4)) {
    code = Wheel(display, window, std::atoi(args[0].c_str()), std::atoi(args[1].c_str()), std::atoi(args[2].c_str()),
                 args.size() == 4 ? args[3] : std::string())
               ? 0
               : 1;
  } else if (command == "drag" && (args.size() == 5 || args.size() == 6)) {
    Drag(display, window, std::atoi(args[0].c_str()), std::atoi(args[1].c_str()), std::atoi(args[2].c_str()),
         std::atoi(args[3].c_str()), std::max(1, std::atoi(args[4].c_str())),
         args.size() == 6 ? std::atof(args[5].c_str()) : 0.0);
  } else if (command == "close" && args.empty()) {
    Close(display, window);
  } else if (command == "title" && (args.size() == 1 || args.size() == 2)) {
    code = WaitForTitle(display, pid, args[0], args.size() == 2 ? std::atof(args[1].c_str()) : 10.0);
  } else {
    code = Usage();
  }
  XCloseDisplay(display);
  return code;
}

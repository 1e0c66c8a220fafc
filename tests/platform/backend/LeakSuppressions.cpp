// The leaks LeakSanitizer leaves unreported in this program, carried by the program itself so
// that it passes alike under CTest, from a script or run by hand (and so do its death tests'
// children): leaks inside the system libraries SDL's X11 video loads, not ours. SDL itself is not
// listed, so a surface or cursor we forget to free is still reported.
#include <sanitizer/lsan_interface.h>

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n";
}

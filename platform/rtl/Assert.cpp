/*
 * Reports a failed assertion's file, line and condition on stderr, flushed, then aborts the
 * process.
 */
#include "platform/rtl/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace vcl {

void AssertionFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace vcl

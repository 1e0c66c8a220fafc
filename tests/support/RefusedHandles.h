// Refused graphics handles in tests. A debug build reports each handle the device-context layer
// refuses; the test programs' main makes every report a failure of the running test, since a
// refused handle is painting that went missing without a word. A test that refuses handles on
// purpose records them instead, for its life:
//
//   TRefusedHandleLog refused;
//   DeleteDC(dc);
//   EXPECT_FALSE(DeleteDC(dc));
//   EXPECT_EQ(refused.Count(), RefusedHandlesReported ? 1 : 0);
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/DeviceContext.h"

namespace vcltest {

#ifdef VCL_ENABLE_ASSERTS
inline constexpr bool RefusedHandlesReported = true;
#else
inline constexpr bool RefusedHandlesReported = false;
#endif

// What every test program with the graphics layer installs: a report fails the running test.
void FailOnRefusedHandle(const char* what, vcl::HGDIOBJ handle);

class TRefusedHandleLog {
 public:
  TRefusedHandleLog();
  ~TRefusedHandleLog();
  TRefusedHandleLog(const TRefusedHandleLog&) = delete;
  TRefusedHandleLog& operator=(const TRefusedHandleLog&) = delete;

  // What was refused ("device context", "graphics object") and the handle, in order.
  const std::vector<std::pair<std::string, vcl::HGDIOBJ>>& Entries() const { return FEntries; }
  int Count() const { return static_cast<int>(FEntries.size()); }

 private:
  static void Record(const char* what, vcl::HGDIOBJ handle);
  std::vector<std::pair<std::string, vcl::HGDIOBJ>> FEntries;
  TRefusedHandleLog* FOuter;
  vcl::TRefusedHandleReporter FPrevious;
};

}  // namespace vcltest

// VCL_ASSERT: a broken invariant stops the program with file, line and condition where the
// build enables assertions, and costs nothing (not even the condition) where it does not.
#include <gtest/gtest.h>

#include "platform/rtl/Types.h"

namespace {

TEST(AssertDeathTest, AFailureNamesFileLineAndConditionAndAborts) {
  EXPECT_DEATH(vcl::AssertionFailed("count >= 0", "Lists.cpp", 42), "Lists\\.cpp:42: assertion failed: count >= 0");
}

TEST(AssertDeathTest, TheMacroChecksOnlyWhereEnabled) {
  int evaluated = 0;
  auto holds = [&evaluated](bool value) {
    ++evaluated;
    return value;
  };
  VCL_ASSERT(holds(true));
#ifdef VCL_ENABLE_ASSERTS
  EXPECT_EQ(evaluated, 1);
  EXPECT_DEATH(VCL_ASSERT(holds(false)), "AssertTest\\.cpp:[0-9]+: assertion failed: holds\\(false\\)");
#else
  VCL_ASSERT(holds(false));
  EXPECT_EQ(evaluated, 0);
#endif
}

}  // namespace

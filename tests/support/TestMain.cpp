// The main of every test program: the units of the platform (and of the pack, where linked) are
// initialized around the tests, as a program does around its run, so that the hooks upper
// modules give the lower ones (styles and backend to the window layer) are in place; and a
// graphics handle refused anywhere fails the test it happens in (RefusedHandles.h).
#include <gtest/gtest.h>

#include "platform/rtl/UnitInit.h"
#include "tests/support/RefusedHandles.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  vcl::InitializeUnits();
  vcl::SetRefusedHandleReporter(&vcltest::FailOnRefusedHandle);
  const int result = RUN_ALL_TESTS();
  vcl::FinalizeUnits();
  return result;
}

// The main of every test program: the units of the platform (and of the pack, where linked) are
// initialized around the tests, as a program does around its run, so that the hooks upper
// modules give the lower ones are in place; then the set-ups of the linked test support run
// (TestProgram.h: a graphics handle refused anywhere fails the test it happens in, see
// RefusedHandles.h).
#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/UnitInit.h"
#include "tests/support/TestProgram.h"

namespace vcltest {

namespace {
// Filled by static objects of the support files, before main.
std::vector<void (*)()>& TestProgramSetups() {
  static std::vector<void (*)()> setups;
  return setups;
}
}  // namespace

TTestProgramSetup::TTestProgramSetup(void (*run)()) { TestProgramSetups().push_back(run); }

void RunTestProgramSetups() {
  for (void (*run)() : TestProgramSetups()) run();
}

}  // namespace vcltest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  vcl::InitializeUnits();
  vcltest::RunTestProgramSetups();
  const int result = RUN_ALL_TESTS();
  vcl::FinalizeUnits();
  return result;
}

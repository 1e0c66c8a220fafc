// Set-up that a piece of test support adds to every test program it is linked into, run by the
// programs' main once the units are initialized and before the first test. The main sits at the
// bottom layer; support for a higher layer (the graphics layer's refused handles) hooks in here:
//
//   const vcltest::TTestProgramSetup refusedHandles(&InstallRefusedHandleReporter);
#pragma once

namespace vcltest {

struct TTestProgramSetup {
  explicit TTestProgramSetup(void (*run)());
};

// Runs the registered set-ups in the order they were registered.
void RunTestProgramSetups();

}  // namespace vcltest

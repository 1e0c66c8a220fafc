/*
 * Turns every graphics handle the layer refuses into a failure of the running test, installed once
 * at program set-up. A TRefusedHandleLog swaps in a recording reporter for its life instead. Logs
 * nest: each keeps the log and reporter it replaced and puts both back when destroyed, so logs
 * must end in reverse order of creation.
 */
#include "tests/support/RefusedHandles.h"

#include <gtest/gtest.h>

#include "tests/support/TestProgram.h"

namespace vcltest {

namespace {
TRefusedHandleLog* CurrentRefusedHandleLog = nullptr;

// Every test program with the graphics layer fails a test that refuses a handle.
void InstallRefusedHandleFailure() { vcl::SetRefusedHandleReporter(&FailOnRefusedHandle); }
const TTestProgramSetup refusedHandleFailure(&InstallRefusedHandleFailure);
}  // namespace

void FailOnRefusedHandle(const char* what, vcl::HGDIOBJ handle) {
  ADD_FAILURE() << "the graphics layer refused a " << what << " handle (0x" << std::hex << handle
                << "): freed, or never made";
}

TRefusedHandleLog::TRefusedHandleLog()
    : FOuter(std::exchange(CurrentRefusedHandleLog, this)), FPrevious(vcl::SetRefusedHandleReporter(&Record)) {}

TRefusedHandleLog::~TRefusedHandleLog() {
  vcl::SetRefusedHandleReporter(FPrevious);
  CurrentRefusedHandleLog = FOuter;
}

void TRefusedHandleLog::Record(const char* what, vcl::HGDIOBJ handle) {
  // Only the innermost live log gets entries; an outer log sees nothing while an inner one lives.
  if (CurrentRefusedHandleLog) CurrentRefusedHandleLog->FEntries.emplace_back(what, handle);
}

}  // namespace vcltest

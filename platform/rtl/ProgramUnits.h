// A program's main work run with the process's units initialized.
#pragma once
#include <cstdio>
#include <exception>

#include "platform/rtl/UnitInit.h"

namespace vcl {

// Runs work() between InitializeUnits and FinalizeUnits, the units finalized also when the work
// throws, and answers its exit code; an exception from the work or the units is told on stderr
// after the program's name and answers 1.
template <class Work>
int RunWithUnits(const char* program, Work&& work) {
  try {
    InitializeUnits();
    int code = 1;
    try {
      code = work();
    } catch (...) {
      FinalizeUnits();
      throw;
    }
    FinalizeUnits();
    return code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return 1;
  }
}

}  // namespace vcl

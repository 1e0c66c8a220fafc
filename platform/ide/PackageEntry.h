// What a design-time package exports: include this in one .cpp of the package and list its
// units' Register procedures (run in that order when the IDE loads it) and, optionally, its
// finalization (run when the IDE unloads it, before its registrations are taken out):
//
//   VCL_DESIGN_PACKAGE({&VnDBGridsRegister, &VnDBEditsRegister}, &FinalizeVarnixPackage)
//   VCL_DESIGN_PACKAGE({&Register}, nullptr)
#pragma once
#include <initializer_list>

// The names the loader looks up in the library.
#define VCL_DESIGN_PACKAGE_REGISTER "vcl_design_package_register"
#define VCL_DESIGN_PACKAGE_FINALIZE "vcl_design_package_finalize"

namespace vcl {
using TPackageProc = void (*)();
}  // namespace vcl

#define VCL_DESIGN_PACKAGE(...) VCL_DESIGN_PACKAGE_IMPL(__VA_ARGS__)
#define VCL_DESIGN_PACKAGE_IMPL(registerProcs, finalizeProc)                                         \
  extern "C" __attribute__((visibility("default"))) void vcl_design_package_register() {             \
    for (::vcl::TPackageProc proc : std::initializer_list<::vcl::TPackageProc> registerProcs) proc(); \
  }                                                                                                  \
  extern "C" __attribute__((visibility("default"))) void vcl_design_package_finalize() {             \
    ::vcl::TPackageProc finalize = finalizeProc;                                                     \
    if (finalize) finalize();                                                                        \
  }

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

namespace detail {
// The macro's arguments go to these whole: the preprocessor splits the braced list at its
// commas, the compiler reads the same tokens as one list again.
inline void RunPackageRegister(std::initializer_list<TPackageProc> registerProcs, TPackageProc) {
  for (TPackageProc proc : registerProcs) proc();
}
inline void RunPackageFinalize(std::initializer_list<TPackageProc>, TPackageProc finalizeProc) {
  if (finalizeProc) finalizeProc();
}
}  // namespace detail
}  // namespace vcl

#define VCL_DESIGN_PACKAGE(...)                                                          \
  extern "C" __attribute__((visibility("default"))) void vcl_design_package_register() { \
    ::vcl::detail::RunPackageRegister(__VA_ARGS__);                                      \
  }                                                                                      \
  extern "C" __attribute__((visibility("default"))) void vcl_design_package_finalize() { \
    ::vcl::detail::RunPackageFinalize(__VA_ARGS__);                                      \
  }

// A unit that registers classes for form files when it initializes and unregisters them when it
// finalizes, so that a program reading a designed form finds them by name without a registration
// call of its own. From a static object in the unit's .cpp:
//   const vcl::TFormClassesUnit unit("VnDBLists", {"VnDBGrids"}, [] {
//     return vcl::TClassList{TVnDBColumnsDialog::StaticClass(), TVnDBPrintColumnsDialog::StaticClass()};
//   });
// The classes are asked for when the unit initializes, not while the statics are being built.
#pragma once
#include <initializer_list>
#include <vector>

#include "platform/rtl/Object.h"

namespace vcl {

using TClassList = std::vector<TClass>;

struct TFormClassesUnit {
  TFormClassesUnit(const char* name, std::initializer_list<const char*> dependsOn, TClassList (*classes)());
};

}  // namespace vcl

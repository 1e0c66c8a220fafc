#include "grid/control/PackGridClass.h"

#include "grid/control/DBGrid.h"
#include "platform/rtl/PlainClassSet.h"

namespace VnDBGrids {

namespace {
vcl::TPlainClassSet& DeclaredPlainClasses() {
  static vcl::TPlainClassSet classes;
  return classes;
}
}  // namespace

// The class itself, not "is a": a descendant of TVnDBGrid is an application's class.
bool IsPackGridClass(const TVnCustomDBGrid& grid) {
  const std::type_info& type = typeid(grid);
  if (type == typeid(TVnDBGrid) || type == typeid(TVnCustomDBGrid)) return true;
  return DeclaredPlainClasses().Holds(type);
}

void DeclarePlainGridClass(const std::type_info& type) {
  DeclaredPlainClasses().Declare(type);
}

}  // namespace VnDBGrids

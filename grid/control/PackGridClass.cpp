#include "grid/control/PackGridClass.h"

#include <algorithm>
#include <typeindex>
#include <vector>

#include "grid/control/DBGrid.h"

namespace VnDBGrids {

namespace {
std::vector<std::type_index>& DeclaredPlainClasses() {
  static std::vector<std::type_index> classes;
  return classes;
}
}  // namespace

// The class itself, not "is a": a descendant of TVnDBGrid is an application's class.
bool IsPackGridClass(const TVnCustomDBGrid& grid) {
  const std::type_info& type = typeid(grid);
  if (type == typeid(TVnDBGrid) || type == typeid(TVnCustomDBGrid)) return true;
  const std::vector<std::type_index>& declared = DeclaredPlainClasses();
  return std::find(declared.begin(), declared.end(), std::type_index(type)) != declared.end();
}

void DeclarePlainGridClass(const std::type_info& type) {
  std::vector<std::type_index>& declared = DeclaredPlainClasses();
  if (std::find(declared.begin(), declared.end(), std::type_index(type)) == declared.end()) declared.emplace_back(type);
}

}  // namespace VnDBGrids

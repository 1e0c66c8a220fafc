#include "platform/db/DataSetClass.h"

#include <algorithm>
#include <typeindex>
#include <vector>

#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/MemoryDataSet.h"

namespace vcl {

namespace {
std::vector<std::type_index>& DeclaredPlainClasses() {
  static std::vector<std::type_index> classes;
  return classes;
}
}  // namespace

bool IsPlatformDataSetClass(const TDataSet& dataSet) {
  const std::type_info& type = typeid(dataSet);
  if (type == typeid(TMemoryDataSet) || type == typeid(TCustomClientDataSet) || type == typeid(TClientDataSet) ||
      type == typeid(TCustomADODataSet) || type == typeid(TADODataSet) || type == typeid(TADOQuery) ||
      type == typeid(TADOTable))
    return true;
  const std::vector<std::type_index>& declared = DeclaredPlainClasses();
  return std::find(declared.begin(), declared.end(), std::type_index(type)) != declared.end();
}

void DeclarePlainDataSetClass(const std::type_info& type) {
  std::vector<std::type_index>& declared = DeclaredPlainClasses();
  if (std::find(declared.begin(), declared.end(), std::type_index(type)) == declared.end()) declared.emplace_back(type);
}

}  // namespace vcl

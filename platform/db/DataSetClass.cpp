/*
 * Decides whether a dataset's exact class counts as a platform dataset class. Built-in classes are
 * matched by typeid against a fixed list. Any other class qualifies only if
 * DeclarePlainDataSetClass has registered its type_info.
 */
#include "platform/db/DataSetClass.h"

#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/PlainClassSet.h"

namespace vcl {

namespace {
TPlainClassSet& DeclaredPlainClasses() {
  // Function-local static, so the set is built on first use whatever order static initializers run
  // in.
  static TPlainClassSet classes;
  return classes;
}
}  // namespace

bool IsPlatformDataSetClass(const TDataSet& dataSet) {
  const std::type_info& type = typeid(dataSet);
  if (type == typeid(TMemoryDataSet) || type == typeid(TCustomClientDataSet) || type == typeid(TClientDataSet) ||
      type == typeid(TCustomADODataSet) || type == typeid(TADODataSet) || type == typeid(TADOQuery) ||
      type == typeid(TADOTable))
    return true;
  return DeclaredPlainClasses().Holds(type);
}

void DeclarePlainDataSetClass(const std::type_info& type) {
  DeclaredPlainClasses().Declare(type);
}

}  // namespace vcl

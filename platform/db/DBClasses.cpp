// The data access components register their classes for form files when the library loads, so
// that a program reading a designed form finds them by name without a registration call of its
// own.
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"

namespace vcl {

namespace {

std::vector<TClass> DataClasses() {
  return {TDataSource::StaticClass(), TClientDataSet::StaticClass(), TADOConnection::StaticClass(),
          TADOQuery::StaticClass(),   TADOTable::StaticClass(),      TADODataSet::StaticClass()};
}

void RegisterDataClasses() {
  for (TClass cls : DataClasses()) RegisterClass(cls);
}

void UnRegisterDataClasses() {
  for (TClass cls : DataClasses()) UnRegisterClass(cls);
}

const TUnitRegistration dataUnit("VclDB", {}, &RegisterDataClasses, &UnRegisterDataClasses);

}  // namespace

}  // namespace vcl

// The data access components register their classes for form files when the library loads.
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/FormClassesUnit.h"

namespace vcl {

namespace {

const TFormClassesUnit dataUnit("VclDB", {}, [] {
  return TClassList{TDataSource::StaticClass(), TClientDataSet::StaticClass(), TADOConnection::StaticClass(),
                    TADOQuery::StaticClass(),   TADOTable::StaticClass(),      TADODataSet::StaticClass()};
});

}  // namespace

}  // namespace vcl

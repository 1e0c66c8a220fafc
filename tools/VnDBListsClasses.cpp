// The columns dialogs of unit VnDBLists register their classes for form files when the unit loads.
#include "platform/rtl/FormClassesUnit.h"
#include "tools/VnDBLists.h"

namespace VnDBLists {

namespace {

const TFormClassesUnit listsUnit("VnDBLists", {"VnDBGrids"}, [] {
  return TClassList{TVnDBColumnsDialog::StaticClass(), TVnDBPrintColumnsDialog::StaticClass()};
});

}  // namespace

}  // namespace VnDBLists

// The columns dialogs of unit VnDBLists register their classes for form files when the unit
// loads, so that a program reading a designed form finds them by name without a registration
// call of its own.
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"
#include "tools/VnDBLists.h"

namespace VnDBLists {

namespace {

void RegisterDialogClasses() {
  RegisterClasses({TVnDBColumnsDialog::StaticClass(), TVnDBPrintColumnsDialog::StaticClass()});
}

void UnRegisterDialogClasses() {
  UnRegisterClasses({TVnDBColumnsDialog::StaticClass(), TVnDBPrintColumnsDialog::StaticClass()});
}

const TUnitRegistration listsUnit("VnDBLists", {"VnDBGrids"}, &RegisterDialogClasses, &UnRegisterDialogClasses);

}  // namespace

}  // namespace VnDBLists

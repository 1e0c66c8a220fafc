// The data controls of unit VnDBCtrls register their classes for form files when the unit loads,
// so that a program reading a designed form finds them by name without a registration call of
// its own.
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"
#include "tools/VnDBCtrls.h"

namespace VnDBCtrls {

namespace {

void RegisterDataControlClasses() {
  RegisterClasses({TVnDBNavigator::StaticClass(), TVnDBText::StaticClass(), TVnDBCheckBox::StaticClass(),
                   TVnDBRadioGroup::StaticClass()});
}

void UnRegisterDataControlClasses() {
  UnRegisterClasses({TVnDBNavigator::StaticClass(), TVnDBText::StaticClass(), TVnDBCheckBox::StaticClass(),
                     TVnDBRadioGroup::StaticClass()});
}

const TUnitRegistration dataControlsUnit("VnDBCtrls", {}, &RegisterDataControlClasses,
                                         &UnRegisterDataControlClasses);

}  // namespace

}  // namespace VnDBCtrls

// The data controls of unit VnDBCtrls register their classes for form files when the unit loads.
#include "platform/rtl/FormClassesUnit.h"
#include "tools/VnDBCtrls.h"

namespace VnDBCtrls {

namespace {

const TFormClassesUnit dataControlsUnit("VnDBCtrls", {}, [] {
  return TClassList{TVnDBNavigator::StaticClass(), TVnDBText::StaticClass(), TVnDBCheckBox::StaticClass(),
                    TVnDBRadioGroup::StaticClass()};
});

}  // namespace

}  // namespace VnDBCtrls

// The controls of unit VktCtrls register their classes for form files when the unit loads, so that
// a program reading a designed form finds them by name without a registration call of its own.
#include "base/VktCtrls.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"

namespace VktCtrls {

namespace {

void RegisterControlClasses() {
  RegisterClasses({TVkButton::StaticClass(), TVkBitBtn::StaticClass(), TVkSpeedButton::StaticClass(),
                   TVkLabel::StaticClass(), TVkStaticText::StaticClass(), TVkCheckBox::StaticClass(),
                   TVkRadioButton::StaticClass(), TVkGroupBox::StaticClass(), TVkRadioGroup::StaticClass(),
                   TVkCheckGroup::StaticClass(), TVkPanel::StaticClass(), TVkUpDown::StaticClass(),
                   TVkStatusBar::StaticClass(), TVkTrackBar::StaticClass(), TVkProgressBar::StaticClass()});
}

void UnRegisterControlClasses() {
  UnRegisterClasses({TVkButton::StaticClass(), TVkBitBtn::StaticClass(), TVkSpeedButton::StaticClass(),
                     TVkLabel::StaticClass(), TVkStaticText::StaticClass(), TVkCheckBox::StaticClass(),
                     TVkRadioButton::StaticClass(), TVkGroupBox::StaticClass(), TVkRadioGroup::StaticClass(),
                     TVkCheckGroup::StaticClass(), TVkPanel::StaticClass(), TVkUpDown::StaticClass(),
                     TVkStatusBar::StaticClass(), TVkTrackBar::StaticClass(), TVkProgressBar::StaticClass()});
}

const TUnitRegistration controlsUnit("VktCtrls", {}, &RegisterControlClasses, &UnRegisterControlClasses);

}  // namespace

}  // namespace VktCtrls

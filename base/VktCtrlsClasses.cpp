// The controls of unit VktCtrls register their classes for form files when the unit loads.
#include "base/VktCtrls.h"
#include "platform/rtl/FormClassesUnit.h"

namespace VktCtrls {

namespace {

const TFormClassesUnit controlsUnit("VktCtrls", {}, [] {
  return TClassList{TVkButton::StaticClass(),      TVkBitBtn::StaticClass(),     TVkSpeedButton::StaticClass(),
                    TVkLabel::StaticClass(),       TVkStaticText::StaticClass(), TVkCheckBox::StaticClass(),
                    TVkRadioButton::StaticClass(), TVkGroupBox::StaticClass(),   TVkRadioGroup::StaticClass(),
                    TVkCheckGroup::StaticClass(),  TVkPanel::StaticClass(),      TVkUpDown::StaticClass(),
                    TVkStatusBar::StaticClass(),   TVkTrackBar::StaticClass(),   TVkProgressBar::StaticClass()};
});

}  // namespace

}  // namespace VktCtrls

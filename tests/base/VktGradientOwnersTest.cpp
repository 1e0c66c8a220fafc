// The controls that own a gradient take a given one as a copy of its settings, and refuse nil as
// a copy from nothing is refused.
#include "VktCtrlsChecksTestSupport.h"
#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsButtons.h"
#include "base/VktCtrlsGroups.h"
#include "base/VktCtrlsGroupsItems.h"
#include "base/VktCtrlsPanels.h"
#include "base/VktCtrlsPanelsUpDown.h"

namespace vkctrlstest {
namespace {

using namespace VktCtrls;

// Checks the gradient setter of each control that owns a gradient.
class GradientOwners : public ControlsTest {
 protected:
  // Hands over a standalone gradient with a yellow start and a shadow factor of -40, expects the
  // control to take the settings but not the object, then expects nil to throw EConvertError and
  // leave the copied settings in place.
  template <class T>
  void ExpectGradientSetter(const char* name) {
    SCOPED_TRACE(name);
    auto* control = Make<T>(backdrop, 10, 10, 120, 40);
    // A gradient button serves as the source for every control class; the Finally frees it when
    // the function ends, after the control.
    TVkGradient* given = TVkGradientButton::Create(nullptr);
    auto freeGiven = Finally([&given] { vcl::Free(given); });
    given->SetStartColor(clYellow);
    given->SetShadowFactor(-40);
    control->SetGradient(given);
    EXPECT_EQ(control->Gradient()->StartColor(), clYellow);
    EXPECT_EQ(control->Gradient()->ShadowFactor(), -40);
    // Different pointers show the control keeps its own gradient object.
    EXPECT_NE(control->Gradient(), given);
    EXPECT_THROW(control->SetGradient(nullptr), EConvertError);
    EXPECT_EQ(control->Gradient()->StartColor(), clYellow);
    vcl::Free(control);
  }
};

// The same check runs for each of ten control classes, and the class name is traced on failure.
TEST_F(GradientOwners, AGivenGradientIsCopiedAndNilIsRefused) {
  ExpectGradientSetter<TVkButton>("TVkButton");
  ExpectGradientSetter<TVkBitBtn>("TVkBitBtn");
  ExpectGradientSetter<TVkSpeedButton>("TVkSpeedButton");
  ExpectGradientSetter<TVkGroupBox>("TVkGroupBox");
  ExpectGradientSetter<TVkRadioGroup>("TVkRadioGroup");
  ExpectGradientSetter<TVkPanel>("TVkPanel");
  ExpectGradientSetter<TVkUpDown>("TVkUpDown");
  ExpectGradientSetter<TVkStatusBar>("TVkStatusBar");
  ExpectGradientSetter<TVkTrackBar>("TVkTrackBar");
  ExpectGradientSetter<TVkProgressBar>("TVkProgressBar");
}

}  // namespace
}  // namespace vkctrlstest

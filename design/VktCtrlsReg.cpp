/*
 * Registers the fifteen general controls on the "Varnix" palette page and gives each of them the
 * same about-box component editor. It then files class-specific property names under the "Varnix"
 * category, so those names are grouped in the Object Inspector. Classes with the same set of names
 * share one loop.
 */
#include "design/VktCtrlsReg.h"

#include "base/VktCtrls.h"
#include "design/IDEAboutDlg.h"
#include "platform/ide/Registration.h"

namespace VktCtrlsReg {

using namespace vcl;
using namespace VktCtrls;

void Register() {
  // One vector feeds both the palette registration and the editor loop, so the two always cover
  // the same fifteen classes.
  const std::vector<TClass> controls = {
      TVkButton::StaticClass(),      TVkBitBtn::StaticClass(),     TVkSpeedButton::StaticClass(),
      TVkLabel::StaticClass(),       TVkStaticText::StaticClass(), TVkCheckBox::StaticClass(),
      TVkRadioButton::StaticClass(), TVkGroupBox::StaticClass(),   TVkRadioGroup::StaticClass(),
      TVkCheckGroup::StaticClass(),  TVkPanel::StaticClass(),      TVkUpDown::StaticClass(),
      TVkStatusBar::StaticClass(),   TVkTrackBar::StaticClass(),   TVkProgressBar::StaticClass()};
  RegisterComponents("Varnix", controls);
  for (TClass cls : controls) RegisterComponentEditor(cls, IDEAboutDlg::TVarnixEditor::StaticClass());

  for (TClass cls : {TVkButton::StaticClass(), TVkBitBtn::StaticClass()})
    RegisterPropertiesInCategory("Varnix", cls, {"ApplyTheme", "DrawingStyle", "Fine", "Flat", "Gradient"});
  // Unlike the two button classes above, the speed button lists FineTheme and leaves out Flat.
  RegisterPropertiesInCategory("Varnix", TVkSpeedButton::StaticClass(),
                               {"ApplyTheme", "DrawingStyle", "Fine", "FineTheme", "Gradient"});
  // These four classes only add Transparent to the category.
  for (TClass cls : {TVkLabel::StaticClass(), TVkStaticText::StaticClass(), TVkCheckBox::StaticClass(),
                     TVkRadioButton::StaticClass()})
    RegisterPropertiesInCategory("Varnix", cls, {"Transparent"});
  // The three group classes share the same three background-related names.
  for (TClass cls : {TVkGroupBox::StaticClass(), TVkRadioGroup::StaticClass(), TVkCheckGroup::StaticClass()})
    RegisterPropertiesInCategory("Varnix", cls, {"Gradient", "ParentBackground", "PartialBackground"});
  RegisterPropertiesInCategory("Varnix", TVkPanel::StaticClass(), {"Gradient", "ParentBackground"});
  RegisterPropertiesInCategory("Varnix", TVkUpDown::StaticClass(), {"Fine", "Flat", "Gradient"});
  for (TClass cls : {TVkStatusBar::StaticClass(), TVkTrackBar::StaticClass(), TVkProgressBar::StaticClass()})
    RegisterPropertiesInCategory("Varnix", cls, {"Gradient"});
}

}  // namespace VktCtrlsReg

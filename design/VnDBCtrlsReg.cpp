/*
 * Registers four data-aware controls on the "Data Controls" page and gives each the about-box
 * component editor. It then puts each control's own property names into the "Varnix" category.
 */
#include "design/VnDBCtrlsReg.h"

#include "design/IDEAboutDlg.h"
#include "platform/ide/Registration.h"
#include "tools/VnDBCtrls.h"

namespace VnDBCtrlsReg {

using namespace vcl;
using namespace VnDBCtrls;

void Register() {
  const TClass navigator = TVnDBNavigator::StaticClass();
  const TClass text = TVnDBText::StaticClass();
  const TClass checkBox = TVnDBCheckBox::StaticClass();
  const TClass radioGroup = TVnDBRadioGroup::StaticClass();
  RegisterComponents("Data Controls", {navigator, text, checkBox, radioGroup});
  // Loops over the same four classes that were just put on the palette.
  for (TClass cls : {navigator, text, checkBox, radioGroup})
    RegisterComponentEditor(cls, IDEAboutDlg::TVarnixEditor::StaticClass());
  // The navigator has the longest list here, including Font and ParentFont.
  RegisterPropertiesInCategory("Varnix", navigator,
                               {"ApplyTheme", "Captions", "Fine", "FineTheme", "Font", "Gradient", "Layout", "Margin",
                                "ParentBackground", "ParentFont", "ShowCaptions", "Spacing"});
  RegisterPropertiesInCategory("Varnix", text, {"Transparent"});
  RegisterPropertiesInCategory("Varnix", checkBox, {"Transparent"});
  RegisterPropertiesInCategory("Varnix", radioGroup, {"Gradient", "ParentBackground", "PartialBackground"});
}

}  // namespace VnDBCtrlsReg

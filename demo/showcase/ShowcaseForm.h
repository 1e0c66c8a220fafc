// The showcase's main form: the page of general controls, a style switcher listing the system
// style and every custom style, and a status bar naming the active style.
#pragma once
#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsGroupsItems.h"
#include "platform/ui/Forms.h"

namespace showcase {

class TShowcaseForm : public vcl::TForm {
  VCL_CLASS(TShowcaseForm, vcl::TForm)
 public:
  explicit TShowcaseForm(vcl::TComponent* owner);

  // Makes the named style active (the switcher and the status bar follow). Raises
  // ECustomStyleException for a style that is not registered.
  void ShowStyle(const vcl::String& name);

  VktCtrls::TVkRadioGroup* StyleSwitcher() const { return FStyleSwitcher; }

 private:
  void StyleClicked(vcl::TObject* sender);
  // The switcher and the status bar say which style is active.
  void ReflectActiveStyle();

  VktCtrls::TVkRadioGroup* FStyleSwitcher = nullptr;
  VktCtrls::TVkStatusBar* FStatusBar = nullptr;
};

}  // namespace showcase

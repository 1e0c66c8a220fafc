// The style hooks of the data-aware check box and radio group, registered with the style engine
// while the unit is initialized: the pack's check box and group box hooks serve them.
#include "base/VktCtrlsStyleHooks.h"
#include "platform/rtl/UnitInit.h"
#include "platform/styles/StyleManager.h"
#include "tools/VnDBCtrls.h"

namespace VnDBCtrls {

namespace {

// Each class registers its hook once, however often the unit is initialized.
Integer DBCheckBoxHookCounter = 0;
Integer DBRadioGroupHookCounter = 0;

void RegisterDBControlHooks() {
  if (DBCheckBoxHookCounter++ == 0)
    TStyleManager::Engine()->RegisterStyleHook(TVnDBCheckBox::StaticClass(),
                                               VktCtrls::TVkCheckBoxStyleHook::StaticClass());
  if (DBRadioGroupHookCounter++ == 0)
    TStyleManager::Engine()->RegisterStyleHook(TVnDBRadioGroup::StaticClass(),
                                               VktCtrls::TVkGroupBoxStyleHook::StaticClass());
}

void UnRegisterDBControlHooks() {
  if (DBCheckBoxHookCounter > 0 && --DBCheckBoxHookCounter == 0)
    TStyleManager::Engine()->UnRegisterStyleHook(TVnDBCheckBox::StaticClass(),
                                                 VktCtrls::TVkCheckBoxStyleHook::StaticClass());
  if (DBRadioGroupHookCounter > 0 && --DBRadioGroupHookCounter == 0)
    TStyleManager::Engine()->UnRegisterStyleHook(TVnDBRadioGroup::StaticClass(),
                                                 VktCtrls::TVkGroupBoxStyleHook::StaticClass());
}

const TUnitRegistration dbControlHooksUnit("VnDBCtrlsStyleHooks", {"VktCtrlsStyleHooks"}, &RegisterDBControlHooks,
                                           &UnRegisterDBControlHooks);

}  // namespace

}  // namespace VnDBCtrls

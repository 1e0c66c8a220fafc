// Reading the design windows' stored forms: the actions written inside an action list join
// it, and the menu items written inside a menu or an item join that, so that a descendant's form
// file can add its own to the inherited ones. Installed with the ide unit, for classes whose
// module installs nothing of its own; the classes the forms name are registered too.
// GAP: written forms list actions and menu items flat under the form, as before; reading such a
// file back leaves them outside their lists and menus.
#include "platform/ide/IdeImageList.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/ToolBar.h"

namespace vcl {

namespace {

// Only where the class's own module put nothing in place.
void InstallHooks(TClass cls, TStreamingHooks hooks) {
  const TStreamingHooks present = detail::FindStreamingHooks(cls);
  if ((hooks.GetChildren && present.GetChildren) || (hooks.SetParentComponent && present.SetParentComponent)) return;
  RegisterStreamingHooks(cls, std::move(hooks));
}

void SetMenuParent(TComponent* child, TComponent* parent) {
  auto* item = dynamic_cast<TMenuItem*>(child);
  if (!item) return;
  TMenuItem* into = nullptr;
  if (auto* menu = dynamic_cast<TMenu*>(parent)) into = menu->Items();
  if (auto* parentItem = dynamic_cast<TMenuItem*>(parent)) into = parentItem;
  if (!into || item->Parent() == into) return;
  if (item->Parent()) item->Parent()->Remove(item);
  into->Add(item);
}

// The classes the forms name without a field of that class to find them by.
const TClass formClasses[] = {TAction::StaticClass(), TMenuItem::StaticClass(), TToolButton::StaticClass(),
                              TIdeImageList::StaticClass()};

void InstallDesignFormStreaming() {
  // The reader asks the child's class where it goes. Writing is left as it is: a form lists
  // every component it owns, actions and menu items among them.
  TStreamingHooks actions;
  actions.SetParentComponent = [](TComponent* child, TComponent* parent) {
    if (auto* list = dynamic_cast<TCustomActionList*>(parent))
      static_cast<TContainedAction*>(child)->SetActionList(list);
  };
  InstallHooks(TContainedAction::StaticClass(), actions);
  TStreamingHooks items;
  items.SetParentComponent = &SetMenuParent;
  InstallHooks(TMenuItem::StaticClass(), items);

  for (TClass cls : formClasses) RegisterClass(cls);
}

void RemoveDesignFormStreaming() {
  for (TClass cls : formClasses) UnRegisterClass(cls);
}

const TUnitRegistration designFormsUnit("VclDesignForms", {"VclStyles"}, &InstallDesignFormStreaming,
                                        &RemoveDesignFormStreaming);

}  // namespace

}  // namespace vcl

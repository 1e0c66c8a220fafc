// Reading the design windows' stored forms: the actions written inside an action list join
// it, and the menu items written inside a menu or an item join that, so that a descendant's form
// file can add its own to the inherited ones. Installed with the ide unit, for classes whose
// module installs nothing of its own; the classes the forms name are registered too.
#include "platform/ide/IdeImageList.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/ComCtrls.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/ListView.h"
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

void ActionListChildren(TComponent* component, TComponent*, const std::function<void(TComponent*)>& proc) {
  auto* list = static_cast<TCustomActionList*>(component);
  for (Integer i = 0; i < list->ActionCount(); ++i) proc(list->Actions(i));
}

void MenuChildren(TMenuItem* item, const std::function<void(TComponent*)>& proc) {
  for (Integer i = 0; i < item->Count(); ++i) proc(item->Items(i));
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

const TClass formClasses[] = {TActionList::StaticClass(), TAction::StaticClass(),  TPopupMenu::StaticClass(),
                              TMenuItem::StaticClass(),   TToolBar::StaticClass(), TToolButton::StaticClass(),
                              TSplitter::StaticClass(),   TListView::StaticClass(), TIdeImageList::StaticClass(),
                              TStatusBar::StaticClass(),  TPanel::StaticClass()};

void InstallDesignFormStreaming() {
  // The reader asks the child's class where it goes, the writer the parent's what it holds.
  TStreamingHooks lists;
  lists.GetChildren = &ActionListChildren;
  InstallHooks(TCustomActionList::StaticClass(), lists);
  TStreamingHooks actions;
  actions.SetParentComponent = [](TComponent* child, TComponent* parent) {
    if (auto* list = dynamic_cast<TCustomActionList*>(parent))
      static_cast<TContainedAction*>(child)->SetActionList(list);
  };
  InstallHooks(TContainedAction::StaticClass(), actions);

  TStreamingHooks menus;
  menus.GetChildren = [](TComponent* component, TComponent*, const std::function<void(TComponent*)>& proc) {
    MenuChildren(static_cast<TMenu*>(component)->Items(), proc);
  };
  InstallHooks(TMenu::StaticClass(), menus);
  TStreamingHooks items;
  items.GetChildren = [](TComponent* component, TComponent*, const std::function<void(TComponent*)>& proc) {
    MenuChildren(static_cast<TMenuItem*>(component), proc);
  };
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

/*
 * Keeps the process-wide registries of palette components and component editors in function-local
 * static vectors. Each entry is tagged with the owner that was current when it was registered.
 * TRegistrationScope sets the current owner and restores the previous one when it is destroyed,
 * which lets scopes nest. Most lookups walk a registry in registration order, but the editor
 * lookup scans each class's entries from the newest. RemoveRegistrationsOf runs every registry's
 * removal for one owner. Component removal also unregisters the owner's classes from form files
 * before it erases their entries.
 */
#include "platform/ide/Registration.h"

#include <algorithm>

#include "platform/ide/ComponentEditors.h"
#include "platform/ide/DesignHooks.h"
#include "platform/ide/RegistrationImpl.h"
#include "platform/rtl/FormFiles.h"

namespace vcl {

namespace {

TRegistrationOwner& CurrentOwner() {
  static TRegistrationOwner owner = nullptr;
  return owner;
}

std::vector<TComponentRegistration>& Components() {
  static std::vector<TComponentRegistration> list;
  return list;
}

std::vector<TComponentEditorRegistration>& ComponentEditors() {
  static std::vector<TComponentEditorRegistration> list;
  return list;
}

}  // namespace

// ---- Owners ----------------------------------------------------------------------------------

TRegistrationScope::TRegistrationScope(TRegistrationOwner owner) : FPrevious(CurrentOwner()) {
  // The constructor has already saved the previous owner in FPrevious for the destructor to
  // restore.
  CurrentOwner() = owner;
}

TRegistrationScope::~TRegistrationScope() { CurrentOwner() = FPrevious; }

TRegistrationOwner CurrentRegistrationOwner() { return CurrentOwner(); }

void RemoveRegistrationsOf(TRegistrationOwner owner) {
  RemoveServiceEntriesOf(owner);
  RemoveDesignHooksOf(owner);
  RemoveCategoryRegistrationsOf(owner);
  RemovePropertyEditorRegistrationsOf(owner);
  RemoveComponentEditorRegistrationsOf(owner);
  RemoveComponentRegistrationsOf(owner);
}

// ---- Components ------------------------------------------------------------------------------

void RegisterComponents(const String& page, std::initializer_list<TClass> classes) {
  RegisterComponents(page, std::vector<TClass>(classes));
}

void RegisterComponents(const String& page, const std::vector<TClass>& classes) {
  if (page.empty()) throw EDesignRegistrationError("A palette page needs a name");
  // Checked whole first, so that a bad class leaves nothing half registered.
  for (TClass cls : classes) {
    // A nil class or a non-component raises, naming the class or "nil".
    if (!cls || !cls->InheritsFrom(TComponent::StaticClass()))
      throw EDesignRegistrationError("Only components go on the palette: " +
                                     (cls ? cls->ClassName() : String("nil")));
    String existing = GetPalettePage(cls);
    // A class already on any page raises, even when it is the same page.
    if (!existing.empty())
      throw EDesignRegistrationError(cls->ClassName() + " is already on the palette page " + existing);
  }
  for (TClass cls : classes) {
    // Registers the class for form files, then adds its palette entry under the current owner.
    RegisterClass(cls);
    Components().push_back({page, cls, CurrentOwner()});
  }
}

// Returns a copy, so the caller may keep it while registrations change.
std::vector<TComponentRegistration> RegisteredComponents() { return Components(); }

std::vector<String> GetPalettePages() {
  std::vector<String> pages;
  for (const auto& r : Components())
    if (std::find(pages.begin(), pages.end(), r.Page) == pages.end()) pages.push_back(r.Page);
  return pages;
}

std::vector<TClass> GetPaletteComponents(const String& page) {
  std::vector<TClass> classes;
  for (const auto& r : Components())
    if (r.Page == page) classes.push_back(r.ComponentClass);
  return classes;
}

String GetPalettePage(TClass componentClass) {
  for (const auto& r : Components())
    if (r.ComponentClass == componentClass) return r.Page;
  return String();
}

void RemoveComponentRegistrationsOf(TRegistrationOwner owner) {
  for (const auto& r : Components())
    if (r.Owner == owner) UnRegisterClass(r.ComponentClass);
  EraseOwnedBy(Components(), owner);
}

// ---- Component editors -----------------------------------------------------------------------

void RegisterComponentEditor(TClass componentClass, TComponentEditorClass editorClass) {
  if (!componentClass || !componentClass->InheritsFrom(TComponent::StaticClass()))
    throw EDesignRegistrationError("A component editor serves a component class");
  if (!editorClass || !editorClass->InheritsFrom(TComponentEditor::StaticClass()) ||
      !editorClass->CanCreate<TComponentEditor>())
    throw EDesignRegistrationError("Not a component editor class: " +
                                   (editorClass ? editorClass->ClassName() : String("nil")));
  ComponentEditors().push_back({componentClass, editorClass, CurrentOwner()});
}

std::vector<TComponentEditorRegistration> RegisteredComponentEditors() { return ComponentEditors(); }

TComponentEditorClass GetComponentEditorClass(TClass componentClass) {
  // Walks from the class up through its parents. For example, an editor registered for an ancestor
  // serves a descendant that has none of its own.
  for (TClass c = componentClass; c; c = c->ClassParent()) {
    const auto& list = ComponentEditors();
    // Scans from the newest entry, so for one class the later registration wins.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (it->ComponentClass == c) return it->EditorClass;
  }
  // Falls back to TDefaultEditor when nothing up the chain is registered.
  return TDefaultEditor::StaticClass();
}

TComponentEditor* GetComponentEditor(TComponent* component, IDesigner* designer) {
  if (!component) return nullptr;
  // Creates a new editor for the component and designer, which the caller owns. A null component
  // yields nullptr.
  return GetComponentEditorClass(component->ClassType())->Create<TComponentEditor>(component, designer);
}

void RemoveComponentEditorRegistrationsOf(TRegistrationOwner owner) { EraseOwnedBy(ComponentEditors(), owner); }

}  // namespace vcl

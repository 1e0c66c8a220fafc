// Stored forms: reading form files from resources, with form inheritance.
#include "platform/gfx/ComponentResources.h"

#include "platform/rtl/FormFiles.h"

namespace vcl {

bool InternalReadComponentRes(const String& resName, HINSTANCE instance, TComponent* component) {
  if (!FindResource(instance, resName, RT_RCDATA)) return false;
  TResourceStream stream(instance, resName, RT_RCDATA);
  ReadComponent(&stream, component);
  return true;
}

TComponent* ReadComponentRes(const String& resName, TComponent* instance) {
  TResourceStream stream(AllModules, resName, RT_RCDATA);
  return ReadComponent(&stream, instance);
}

namespace {

// The ancestors' stored forms first, then the class's own; true when any was read.
bool ReadStoredFormsOf(TComponent* instance, TClass cls, TClass rootAncestor) {
  if (!cls || cls == rootAncestor || cls == TComponent::StaticClass()) return false;
  const bool ancestors = ReadStoredFormsOf(instance, cls->ClassParent(), rootAncestor);
  return InternalReadComponentRes(cls->ClassName(), AllModules, instance) || ancestors;
}

}  // namespace

bool InitInheritedComponent(TComponent* instance, TClass rootAncestor) {
  if (!instance) throw EInvalidOperation("InitInheritedComponent needs a component");
  // Inside an enclosing read (a stored frame, say) that read calls Loaded.
  const bool ownLoading = !instance->ComponentState().Contains(csLoading) &&
                          !instance->ComponentState().Contains(csInline);
  if (ownLoading) BeginGlobalLoading();
  auto end = Finally([ownLoading] {
    if (ownLoading) EndGlobalLoading();
  });
  const bool found = ReadStoredFormsOf(instance, instance->ClassType(), rootAncestor);
  if (ownLoading) NotifyGlobalLoading();
  return found;
}

}  // namespace vcl

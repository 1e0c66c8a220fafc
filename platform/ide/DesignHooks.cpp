/*
 * Keeps three per-class registries of design-time hooks: mouse hit testing on a designed control,
 * a step run before a design tool changes an object, and whether an object is written to the form
 * file. Each registry is a function-local static vector of class, hook and registration owner.
 * Registering appends an entry, and RemoveDesignHooksOf drops every entry of one owner. A query
 * walks the object's class chain from its own class upward, so a subclass's hook shadows an
 * ancestor's. Each query copies the hook before it calls it.
 */
#include "platform/ide/DesignHooks.h"

#include <vector>

#include "platform/ide/RegistrationImpl.h"

namespace vcl {

namespace {

// One registration: the class it answers for, the hook, and the owner taken from
// CurrentRegistrationOwner() at the moment of registering.
template <class Hook>
struct TClassHook {
  TClass Class;
  Hook Run;
  TRegistrationOwner Owner;
};

std::vector<TClassHook<TDesignHitTestHook>>& HitTests() {
  static std::vector<TClassHook<TDesignHitTestHook>> list;
  return list;
}

std::vector<TClassHook<TBeforeDesignChangeHook>>& BeforeChanges() {
  static std::vector<TClassHook<TBeforeDesignChangeHook>> list;
  return list;
}

std::vector<TClassHook<TDesignWrittenHook>>& WrittenTests() {
  static std::vector<TClassHook<TDesignWrittenHook>> list;
  return list;
}

// The hook of the nearest class up cls's chain (for one class, the later registration).
template <class Hook>
const Hook* NearestHook(const std::vector<TClassHook<Hook>>& list, TClass cls) {
  // The class comes first and the registration order second. For hooks on TA, then TA again, then
  // TB, a TB object gets the TB hook and a TA object gets the second TA hook.
  for (TClass c = cls; c; c = c->ClassParent())
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (it->Class == c) return &it->Run;
  return nullptr;
}

}  // namespace

void RegisterDesignHitTest(TClass controlClass, TDesignHitTestHook hook) {
  VCL_ASSERT(controlClass && hook);
  HitTests().push_back({controlClass, std::move(hook), CurrentRegistrationOwner()});
}

// Only looks the hook up; it does not run it, so the answer does not depend on the point.
bool HasDesignHitTest(TControl* control) { return control && NearestHook(HitTests(), control->ClassType()); }

bool DesignHitTest(IDesigner* designer, TControl* control, TPoint point, bool press, TCursor& cursor) {
  if (!control) return false;
  const TDesignHitTestHook* hook = NearestHook(HitTests(), control->ClassType());
  if (!hook) return false;
  // A copy: the list may change while the hook runs.
  const TDesignHitTestHook run = *hook;
  // The hook writes to a copy, and cursor is updated only when the hook takes the point, so a
  // declining hook leaves the caller's cursor as it was.
  TCursor shown = cursor;
  if (!run(designer, control, point, press, shown)) return false;
  cursor = shown;
  return true;
}

void RegisterBeforeDesignChange(TClass instanceClass, TBeforeDesignChangeHook hook) {
  VCL_ASSERT(instanceClass && hook);
  BeforeChanges().push_back({instanceClass, std::move(hook), CurrentRegistrationOwner()});
}

bool BeforeDesignChange(IDesigner* designer, TPersistent* instance) {
  if (!instance) return false;
  const TBeforeDesignChangeHook* hook = NearestHook(BeforeChanges(), instance->ClassType());
  if (!hook) return false;
  const TBeforeDesignChangeHook run = *hook;
  return run(designer, instance);
}

void RegisterDesignWritten(TClass instanceClass, TDesignWrittenHook hook) {
  VCL_ASSERT(instanceClass && hook);
  WrittenTests().push_back({instanceClass, std::move(hook), CurrentRegistrationOwner()});
}

bool IsDesignWritten(TPersistent* instance) {
  if (!instance) return false;
  const TDesignWrittenHook* hook = NearestHook(WrittenTests(), instance->ClassType());
  // Unlike the other two queries, no hook means true here: an object with no hook counts as
  // written.
  if (!hook) return true;
  const TDesignWrittenHook run = *hook;
  return run(instance);
}

// Each of the three registries loses the entries recorded with owner; entries of other owners keep
// their order.
void RemoveDesignHooksOf(TRegistrationOwner owner) {
  EraseOwnedBy(HitTests(), owner);
  EraseOwnedBy(BeforeChanges(), owner);
  EraseOwnedBy(WrittenTests(), owner);
}

}  // namespace vcl

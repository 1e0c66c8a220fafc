// Handler names kept in design mode. A design host reads a program's form into a root that has
// none of the program's handler methods; it never runs them, but must write their names back.
// The names live here, keyed by the object whose event they name, and go when the component
// they belong to goes (a free notification to the keeper).
// GAP: a collection item freed while its component lives leaves its kept names until the
// component goes; an item made later at the same address would show them.
#include <map>
#include <set>
#include <utility>

#include "platform/rtl/FormFiles.h"
#include "platform/rtl/FormHandlerNamesImpl.h"

namespace vcl {

namespace {

class THandlerNameKeeper : public TComponent {
 public:
  THandlerNameKeeper() : TComponent(nullptr) {}

  String Find(TObject* instance, const String& eventName) const {
    auto it = FNames.find({instance, UpperCase(eventName)});
    return it == FNames.end() ? String() : it->second.Handler;
  }

  void Keep(TComponent* owner, TObject* instance, const String& eventName, const String& handler) {
    const TKey key{instance, UpperCase(eventName)};
    auto it = FNames.find(key);
    if (it != FNames.end()) {
      FKeys[it->second.Owner].erase(key);
      FNames.erase(it);
    }
    if (handler.empty()) return;
    FNames[key] = TKept{owner, handler};
    auto [keys, added] = FKeys.try_emplace(owner);
    if (added) owner->FreeNotification(this);
    keys->second.insert(key);
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    auto it = FKeys.find(component);
    if (it == FKeys.end()) return;
    for (const TKey& key : it->second) FNames.erase(key);
    FKeys.erase(it);
  }

 private:
  // The object and its upper-cased event name.
  using TKey = std::pair<TObject*, String>;
  struct TKept {
    TComponent* Owner;
    String Handler;
  };
  std::map<TKey, TKept> FNames;
  // What each owning component's objects have kept, for when it goes.
  std::map<TComponent*, std::set<TKey>> FKeys;
};

// Lives as long as the program: components anywhere may hold kept names.
THandlerNameKeeper& Keeper() {
  static auto* keeper = new THandlerNameKeeper();
  return *keeper;
}

}  // namespace

String DesignHandlerName(TObject* instance, const String& eventName) {
  return instance ? Keeper().Find(instance, eventName) : String();
}

void SetDesignHandlerName(TComponent* owner, TObject* instance, const String& eventName, const String& handler) {
  if (!instance) return;
  if (!owner && !handler.empty()) throw EFilerError("A kept handler name needs the component it belongs to");
  Keeper().Keep(owner, instance, eventName, handler);
}

namespace detail {

bool IsDesignRoot(TComponent* root) {
  if (!root) return false;
  if (root->ComponentState().Contains(csDesigning)) return true;
  return root->Owner() && root->Owner()->ComponentState().Contains(csDesigning);
}

String WrittenHandlerName(TComponent* lookupRoot, TObject* instance, PPropInfo prop, const std::any& event) {
  String name = GetPublishedMethodName(lookupRoot, prop->PropType(), event);
  // Only an unassigned event: a handler set in code since reading replaces the kept name.
  if (name.empty() && !prop->PropType()->MethodAssigned(event)) name = DesignHandlerName(instance, prop->Name());
  return name;
}

}  // namespace detail

}  // namespace vcl

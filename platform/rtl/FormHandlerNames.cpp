// Handler names kept in design mode. A design host reads a program's form into a root that has
// none of the program's handler methods; it never runs them, but must write their names back.
// The names live here, keyed by the object whose event they name, and go when the component
// they belong to goes (a free notification to the keeper).
#include <map>
#include <utility>

#include "platform/rtl/FormFiles.h"
#include "platform/rtl/FormHandlerNamesImpl.h"

namespace vcl {

namespace {

class THandlerNameKeeper : public TComponent {
 public:
  THandlerNameKeeper() : TComponent(nullptr) {}

  String Find(TObject* instance, const String& eventName) const {
    for (const auto& [owner, names] : FNames) {
      auto it = names.find({instance, UpperCase(eventName)});
      if (it != names.end()) return it->second;
    }
    return String();
  }

  void Keep(TComponent* owner, TObject* instance, const String& eventName, const String& handler) {
    const std::pair<TObject*, String> key{instance, UpperCase(eventName)};
    if (handler.empty()) {
      for (auto& [watched, names] : FNames) names.erase(key);
      return;
    }
    auto [it, added] = FNames.try_emplace(owner);
    if (added) owner->FreeNotification(this);
    it->second[key] = handler;
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove) FNames.erase(component);
  }

 private:
  // Per owning component: (object, upper-cased event name) -> handler name.
  std::map<TComponent*, std::map<std::pair<TObject*, String>, String>> FNames;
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

// Unit IDEPropList: what the property lists need of the window that shows them and of the IDE's
// form designer behind it.
//
// The designer window implements this interface next to its form class; a list finds it on its
// Designer form. A list whose form does not offer it edits as usual but tells nobody of changes
// and lists no components.
#pragma once
#include <functional>

#include "platform/rtl/Component.h"

namespace IDEPropList {
using namespace vcl;

class IPropListHost {
 public:
  // The designed form was modified (the IDE's form designer's Modified).
  virtual void DesignModified() = 0;
  // The component the form designer knows by that name; nil when none.
  virtual TComponent* DesignComponent(const String& name) = 0;
  // The name under which the form designer knows the component.
  virtual String DesignComponentName(TComponent* component) = 0;
  // The names of the designed components that are instances of cls, each given to proc.
  virtual void DesignComponentNames(TClass cls, const std::function<void(const String&)>& proc) = 0;
  // The window reloads its property lists (a choice changed what the window shows).
  virtual void UpdatePropList() = 0;

 protected:
  ~IPropListHost() = default;
};

}  // namespace IDEPropList

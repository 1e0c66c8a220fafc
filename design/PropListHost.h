// Unit IDEPropList: what the property lists need of the designer window that shows them.
//
// The designer window implements this interface next to its form class; a list finds it on its
// Designer form. Without it a list reaches the form designer that holds its edited object
// (FindRootDesigner) and reloads itself where the window would reload its lists.
#pragma once

namespace vcl {
class IDesigner;
}

namespace IDEPropList {

class IPropListHost {
 public:
  // The IDE's form designer of the designed component; nil when there is none.
  virtual vcl::IDesigner* FormDesigner() = 0;
  // The window reloads its property lists (a choice changed what the window shows).
  virtual void UpdatePropList() = 0;

 protected:
  ~IPropListHost() = default;
};

}  // namespace IDEPropList

/*
 * Registers a named unit with its dependencies; at unit initialization it calls the list function
 * and registers each class, and at finalization calls it again to unregister them.
 */
#include "platform/rtl/FormClassesUnit.h"

#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"

namespace vcl {

TFormClassesUnit::TFormClassesUnit(const char* name, std::initializer_list<const char*> dependsOn,
                                   TClassList (*classes)()) {
  Units().Register(
      name, std::vector<String>(dependsOn.begin(), dependsOn.end()),
      [classes] {
        for (TClass cls : classes()) RegisterClass(cls);
      },
      [classes] {
        for (TClass cls : classes()) UnRegisterClass(cls);
      });
}

}  // namespace vcl

// Inside the ide module: how a designer hears of the collection items below its root that are
// destroyed, instead of the plain ItemDeleted broadcast.
#pragma once
#include <functional>

#include "platform/ide/DesignIntf.h"

namespace vcl {

using TItemGoingProc = std::function<void(TPersistent* item)>;

// Registers the designer's root; itemGoing (when given) is called for each destroyed
// collection item below the root instead of NotifyItemDeleted.
void RegisterRootDesigner(IDesigner* designer, TItemGoingProc itemGoing);

}  // namespace vcl

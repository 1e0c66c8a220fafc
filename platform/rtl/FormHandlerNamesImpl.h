// What the form reader and writer share about handler names kept in design mode (the public
// side is DesignHandlerName / SetDesignHandlerName in FormFiles.h).
#pragma once
#include <any>

#include "platform/rtl/Component.h"
#include "platform/rtl/TypInfo.h"

namespace vcl::detail {

// A design host reads this root: it or the component that owns it is csDesigning.
bool IsDesignRoot(TComponent* root);
// The handler name a form file holds for the event: the lookup root's published method it is
// bound to, else the name kept in design mode, else "".
String WrittenHandlerName(TComponent* lookupRoot, TObject* instance, PPropInfo prop, const std::any& event);

}  // namespace vcl::detail

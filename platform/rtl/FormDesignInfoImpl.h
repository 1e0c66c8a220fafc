// What the form reader and writer share about the Left and Top a form file keeps for a component
// that is no control (its design info, where a designer shows its icon).
#pragma once
#include "platform/rtl/FormFiles.h"

namespace vcl::detail {

// Defines the component's Left and Top entries, unless its class publishes a Left of its own (a
// control keeps its bounds there). Written when they differ from the ancestor's (or from 0).
void DefineDesignInfo(TComponent* component, TFiler* filer);

}  // namespace vcl::detail

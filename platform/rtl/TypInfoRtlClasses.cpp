// The published properties of the run-time library's own classes.
#include "platform/rtl/Component.h"
#include "platform/rtl/Published.h"

namespace vcl {

// The name goes into the object header of form files, not among the properties.
VCL_PUBLISHED(TComponent,
  property("Name", &TComponent::Name, &TComponent::SetName).stored(false),
  property("Tag", &TComponent::Tag, &TComponent::SetTag).defaultValue(0));

}  // namespace vcl

// Replaces a component reference held by `holder`, moving the two-way free notification from
// the old component to the new one, so that `field` is cleared when the referenced one goes.
#pragma once
#include "platform/rtl/Component.h"

namespace vcl {

// Returns false (and changes nothing) when the value is already held.
template <class T>
bool ReplaceComponentReference(TComponent* holder, T*& field, T* value) {
  if (field == value) return false;
  if (field) field->RemoveFreeNotification(holder);
  field = value;
  if (value) value->FreeNotification(holder);
  return true;
}

}  // namespace vcl

// A field's stored value read or written as its native C++ type (the buffer layouts in
// Fields.h), for the field classes' conversions.
#pragma once
#include "platform/db/Fields.h"

namespace vcl {

// The stored value converted to R; false (value untouched) for Null.
template <typename Native, typename R>
bool ReadNative(const TField* field, R& value) {
  Native v{};
  if (!field->GetData(&v)) return false;
  value = static_cast<R>(v);
  return true;
}

// Stores the value narrowed to Native; the caller has checked its range.
template <typename Native, typename V>
void WriteNative(TField* field, V value) {
  const Native v = static_cast<Native>(value);
  field->SetData(&v);
}

// The stored value as a Variant of its own type; Null when there is none.
template <typename Native>
Variant NativeVariant(const TField* field) {
  Native v{};
  if (!field->GetData(&v)) return Null();
  return Variant(v);
}

}  // namespace vcl

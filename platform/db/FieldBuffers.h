// Conversions between Variants and the native field buffers of Fields.h, for datasets that keep
// values as Variants (edit buffers, calculated values).
#pragma once
#include "platform/db/Fields.h"

namespace vcl {

// The value of a native buffer of the field's type (blob and nested-dataset types: the buffer is
// a String).
Variant FieldBufferToVariant(const TField* field, const void* buffer);
// Writes a value (neither Null nor Empty) into a native buffer of DataSize bytes (blob and
// nested-dataset types: a String). Raises the variant errors for values that do not convert.
void VariantToFieldBuffer(const TField* field, const Variant& value, void* buffer);

}  // namespace vcl

// The value ranges of the integer field types' storage.
#pragma once
#include "platform/db/DBTypes.h"

namespace vcl {

// Whether the value fits the storage of the type; types other than the narrow integers take any
// Int64.
bool IntegerFitsFieldType(TFieldType type, Int64 value);

}  // namespace vcl

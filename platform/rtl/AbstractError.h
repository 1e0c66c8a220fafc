// The body of a method that a descendant must override.
#pragma once
#include "platform/rtl/Exceptions.h"

namespace vcl {

// Raises EAbstractError, as calling an abstract method does on the platform.
[[noreturn]] inline void AbstractError() { throw EAbstractError("Abstract Error"); }

}  // namespace vcl

/*
 * Throws the library's exceptions with fixed message texts: Abort raises EAbort, the others name a
 * bad typecast or uncreatable class.
 */
#include "platform/rtl/Exceptions.h"

namespace vcl {

void Abort() { throw EAbort("Operation aborted"); }

void RaiseInvalidCast(const char* from, const char* to) {
  throw EInvalidCast(String("Invalid class typecast: ") + from + " is not a " + to);
}

void RaiseNoConstructor(const String& className) {
  throw EInvalidOperation("Class " + className + " cannot be created with these arguments");
}

}  // namespace vcl

// The exception hierarchy of the run-time library.
#pragma once
#include <exception>

#include "platform/rtl/Object.h"

namespace vcl {

// Root of the library's exceptions. Deriving from std::exception lets a handler for std::exception
// catch every class declared below, with what() giving the same text as Message().
class Exception : public std::exception {
 public:
  // The help context defaults to 0 when only a message is given.
  explicit Exception(String message, Integer helpContext = 0)
      : FMessage(std::move(message)), FHelpContext(helpContext) {}
  ~Exception() override = default;
  // Reads the stored message at each call, so it reflects the latest SetMessage.
  const char* what() const noexcept override { return FMessage.c_str(); }
  const String& Message() const { return FMessage; }
  void SetMessage(const String& value) { FMessage = value; }
  // The help context is only stored and handed back here; nothing in this class reads it.
  Integer HelpContext() const { return FHelpContext; }
  // The exception's class name, for messages and tests.
  virtual const char* ClassName() const { return "Exception"; }

 private:
  String FMessage;
  Integer FHelpContext;
};

// Declares an exception class with the platform's name.
#define VCL_EXCEPTION(Name, Parent)                               \
  class Name : public Parent {                                    \
   public:                                                        \
    using Parent::Parent;                                         \
    const char* ClassName() const override { return #Name; }      \
  };

// Each class below takes its parent's constructors (message and optional help context) and returns
// its own name from ClassName. Catching a parent such as EStreamError therefore also catches
// EFOpenError or EReadError, while ClassName still tells which one was thrown.
VCL_EXCEPTION(EAbort, Exception)
VCL_EXCEPTION(EConvertError, Exception)
VCL_EXCEPTION(EListError, Exception)
VCL_EXCEPTION(EStringListError, EListError)
VCL_EXCEPTION(EAbstractError, Exception)
VCL_EXCEPTION(EInvalidCast, Exception)
VCL_EXCEPTION(EInvalidOperation, Exception)
VCL_EXCEPTION(EVariantError, Exception)
VCL_EXCEPTION(EVariantTypeCastError, EVariantError)
VCL_EXCEPTION(EVariantOverflowError, EVariantError)
VCL_EXCEPTION(EVariantInvalidOpError, EVariantError)
VCL_EXCEPTION(EVariantInvalidArgError, EVariantError)
VCL_EXCEPTION(EVariantBadIndexError, EVariantError)
VCL_EXCEPTION(EMathError, Exception)
VCL_EXCEPTION(EZeroDivide, EMathError)
VCL_EXCEPTION(EOverflow, EMathError)
VCL_EXCEPTION(EInvalidOp, EMathError)
VCL_EXCEPTION(EIntOverflow, Exception)
VCL_EXCEPTION(EOutOfMemory, Exception)
VCL_EXCEPTION(EStreamError, Exception)
VCL_EXCEPTION(EFilerError, EStreamError)
VCL_EXCEPTION(EReadError, EFilerError)
VCL_EXCEPTION(EWriteError, EFilerError)
VCL_EXCEPTION(EClassNotFound, EFilerError)
VCL_EXCEPTION(EFOpenError, EStreamError)
VCL_EXCEPTION(EFCreateError, EStreamError)
VCL_EXCEPTION(EComponentError, Exception)
VCL_EXCEPTION(EInOutError, Exception)
VCL_EXCEPTION(EBitsError, Exception)

// The silent exception: the application's handler shows nothing for it.
[[noreturn]] void Abort();

}  // namespace vcl

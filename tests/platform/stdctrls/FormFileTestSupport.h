// Form files in the control tests: a control read from form-file text with its class
// registered for the read alone, and the lines a written form must hold.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/rtl/FormFiles.h"

namespace stdctrlstest {
using namespace vcl;

template <class T>
T* Read(const String& text) {
  RegisterClass(T::StaticClass());
  auto unregister = Finally([] { UnRegisterClass(T::StaticClass()); });
  return static_cast<T*>(ReadComponentFromText(text, nullptr));
}

inline void ExpectLines(const String& written, std::initializer_list<const char*> lines) {
  for (const char* line : lines) EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;
}

}  // namespace stdctrlstest

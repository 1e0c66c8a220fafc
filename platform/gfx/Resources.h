// Embedded resources: files under resources/ compiled into a library at build time (see
// cmake/Resources.cmake) and found by name, as a module's resources are on the platform.
//
// Names are the file names without extension, upper-cased ("VNDBINDICATORS_150"); lookups
// ignore case. The type comes from the extension: .bmp files are bitmaps, .ico files icons,
// everything else raw data. DPI variants are separate resources named with a suffix.
#pragma once
#include <cstddef>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Types.h"

namespace vcl {

VCL_EXCEPTION(EResNotFound, Exception)

// Resource types.
inline constexpr const char* RT_BITMAP = "BITMAP";
inline constexpr const char* RT_ICON = "ICON";
inline constexpr const char* RT_RCDATA = "RCDATA";

// One embedded file; the bytes live as long as the library.
struct TResourceEntry {
  const char* Name;
  const char* Type;
  const Byte* Data;
  size_t Size;
};

// A module handle names the library whose resources are searched. 0 searches every module
// loaded, in the order they registered.
using HMODULE = NativeUInt;
using HINSTANCE = HMODULE;
using HRSRC = const TResourceEntry*;
constexpr HINSTANCE AllModules = 0;

// The handle of a module that registered resources ("vclplatform"), 0 when there is none.
HMODULE FindResourceModule(const String& moduleName);

// The resource of that name (and type, when given), nil when there is none.
HRSRC FindResource(HMODULE module, const String& name, const char* type = nullptr);
inline HRSRC FindResource(const String& name, const char* type = nullptr) {
  return FindResource(AllModules, name, type);
}
Cardinal SizeofResource(HMODULE module, HRSRC resource);
// The resource's bytes (read-only, never freed).
const Byte* LockResource(HRSRC resource);

// Registers a table of resources under a module name for as long as the object lives. The
// generated file of each library holds one; tests may register their own tables.
class TResourceRegistration {
 public:
  TResourceRegistration(const char* moduleName, const TResourceEntry* entries, size_t count);
  ~TResourceRegistration();
  TResourceRegistration(const TResourceRegistration&) = delete;
  TResourceRegistration& operator=(const TResourceRegistration&) = delete;
  HMODULE Module() const { return FModule; }

 private:
  HMODULE FModule;
};

// A read-only stream over a resource's bytes. Raises EResNotFound naming the resource when
// it does not exist.
class TResourceStream : public TCustomMemoryStream {
  VCL_CLASS(TResourceStream, TCustomMemoryStream)
 public:
  TResourceStream(HINSTANCE instance, const String& resName, const char* resType);
};

}  // namespace vcl

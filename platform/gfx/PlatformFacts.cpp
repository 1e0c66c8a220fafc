/*
 * Holds one process-wide profile of OS facts and answers the platform's version queries from it;
 * the profile starts out default-constructed. A profile comes from the built-in release table
 * through Of, or is set whole. Setting a profile also pushes its gradient flag into the
 * device-context layer, and reading the profile pulls that flag back, so the two always agree.
 * TPlatformFactsScope saves the profile in force, installs another and restores the saved one when
 * it ends, so scopes nest.
 */
#include "platform/gfx/PlatformFacts.h"

#include "platform/gfx/DeviceContext.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

namespace {

TPlatformFacts& Current() {
  // This is a function-local static, so it is built on first call and is usable from other static
  // initialisers.
  static TPlatformFacts facts;
  return facts;
}

struct TRelease {
  const char* Name;
  Integer Major, Minor, Build;
  bool Vista;
  Cardinal ComCtl;
  const char* Unicode;
};

// Common controls 6.0 came with XP; the Unicode data version is that of the release's ICU.
constexpr TRelease Releases[] = {
    {"XP", 5, 1, 2600, false, 0x00060000, "4.0.0"},
    {"Vista", 6, 0, 6002, true, 0x00060000, "5.0.0"},
    {"7", 6, 1, 7601, true, 0x00060010, "5.1.0"},
    {"8", 6, 2, 9200, true, 0x00060010, "6.0.0"},
    {"8.1", 6, 3, 9600, true, 0x00060010, "6.2.0"},
    {"10", 10, 0, 19045, true, 0x00060010, "13.0.0"},
    {"11", 10, 0, 22631, true, 0x00060010, "15.0.0"},
};

}  // namespace

TPlatformFacts TPlatformFacts::Of(const String& release) {
  // Names must match exactly, including case, and the first matching entry is returned.
  for (const TRelease& r : Releases) {
    if (release == r.Name) {
      TPlatformFacts f;
      f.MajorVersion = r.Major;
      f.MinorVersion = r.Minor;
      f.BuildNumber = r.Build;
      f.HasGetLocaleInfoEx = r.Vista;
      f.ComCtlVersion = r.ComCtl;
      f.UnicodeDataVersion = r.Unicode;
      return f;
    }
  }
  throw EConvertError("Unknown Windows release \"" + release + "\"");
}

// The gradient switch lives in the device-context layer; the profile mirrors it.
const TPlatformFacts& PlatformFacts() {
  Current().GradientFillAvailable = GradientFillAvailable();
  return Current();
}

void SetPlatformFacts(const TPlatformFacts& facts) {
  Current() = facts;
  SetGradientFillAvailable(facts.GradientFillAvailable);
}

void ResetPlatformFacts() { SetPlatformFacts(TPlatformFacts()); }

// FSaved is read through PlatformFacts(), so the saved copy carries the gradient flag that is
// really in force.
TPlatformFactsScope::TPlatformFactsScope(const TPlatformFacts& facts) : FSaved(PlatformFacts()) {
  SetPlatformFacts(facts);
}

TPlatformFactsScope::~TPlatformFactsScope() { SetPlatformFacts(FSaved); }

Integer Win32MajorVersion() { return Current().MajorVersion; }
Integer Win32MinorVersion() { return Current().MinorVersion; }
Integer Win32BuildNumber() { return Current().BuildNumber; }

bool CheckWin32Version(Integer major, Integer minor) {
  const TPlatformFacts& f = Current();
  // The major version decides first and the minor only breaks a tie. A 6.1 profile passes (6, 0)
  // and (6, 1) but fails (6, 2), and 10.0 passes (6, 3).
  return f.MajorVersion > major || (f.MajorVersion == major && f.MinorVersion >= minor);
}

bool HasGetLocaleInfoEx() { return Current().HasGetLocaleInfoEx; }
bool IsWindowsVistaOrLater() { return CheckWin32Version(6, 0); }
bool IsWindows8OrLater() { return CheckWin32Version(6, 2); }
// With the "10" profile (build 19045) this is false; with "11" (build 22631) it is true.
bool IsWindows11OrLater() { return CheckWin32Version(10, 0) && Current().BuildNumber >= 22000; }
bool IsWindowsXP() { return Current().MajorVersion == 5 && Current().MinorVersion == 1; }
String UnicodeDataVersion() { return Current().UnicodeDataVersion; }

}  // namespace vcl

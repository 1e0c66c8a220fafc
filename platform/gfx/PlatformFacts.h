// The OS-facts profile: the Windows version the platform answers, the common-controls and
// Unicode data versions, and whether gradient fills exist. Everything that differs per machine
// is read from here, so tests can pose as an older system (TPlatformFactsScope).
//
// The default profile is a current system: Windows 11 (10.0 build 22631), so "Vista or later",
// "8 or later" and "11" are all true, common controls 6.16 and Unicode data "15.0.0".
#pragma once
#include "platform/rtl/Types.h"

namespace vcl {

struct TPlatformFacts {
  Integer MajorVersion = 10;
  Integer MinorVersion = 0;
  Integer BuildNumber = 22631;
  // The platform tells Vista and later by an export of the kernel ("GetLocaleInfoEx").
  bool HasGetLocaleInfoEx = true;
  // Packed major << 16 | minor.
  Cardinal ComCtlVersion = 0x00060010;
  String UnicodeDataVersion = "15.0.0";
  bool GradientFillAvailable = true;

  // A profile of a known release: "XP" (5.1.2600), "Vista" (6.0.6002), "7" (6.1.7601),
  // "8" (6.2.9200), "8.1" (6.3.9600), "10" (10.0.19045), "11" (10.0.22631). Older systems get
  // the common controls and Unicode data of their time. Raises EConvertError for other names.
  static TPlatformFacts Of(const String& release);
};

// The profile in force.
const TPlatformFacts& PlatformFacts();
// Replaces the profile (also switches the device-context layer's gradient fill on or off).
void SetPlatformFacts(const TPlatformFacts& facts);
// Puts the default profile back.
void ResetPlatformFacts();

// Puts a profile in force for the scope's life and the previous one back afterwards.
class TPlatformFactsScope {
 public:
  explicit TPlatformFactsScope(const TPlatformFacts& facts);
  ~TPlatformFactsScope();
  TPlatformFactsScope(const TPlatformFactsScope&) = delete;
  TPlatformFactsScope& operator=(const TPlatformFactsScope&) = delete;

 private:
  TPlatformFacts FSaved;
};

// ---- The platform's version answers -----------------------------------------------------------

Integer Win32MajorVersion();
Integer Win32MinorVersion();
Integer Win32BuildNumber();
// True when the system is at least major.minor.
bool CheckWin32Version(Integer major, Integer minor = 0);
// The kernel export test of "Vista or later".
bool HasGetLocaleInfoEx();
bool IsWindowsVistaOrLater();
bool IsWindows8OrLater();
// 10.0 or later with build 22000 or later.
bool IsWindows11OrLater();
// 5.1 exactly (Windows XP).
bool IsWindowsXP();
// The Unicode data version text ("15.0.0").
String UnicodeDataVersion();

}  // namespace vcl

// Opening a web address or a mail link with the desktop's opener (xdg-open), as the platform's
// shell does with "open".
//
// Only http, https and mailto addresses are opened; anything else (file:, javascript:, a path,
// text starting with '-') is refused with EShellOpenError, as is an address holding blanks or
// control characters (percent-encode them). The address goes to the opener as one argument of
// its own, never through a shell. The opener runs detached: the call does not wait for the
// browser or mail program. Tests install a launcher of their own so that nothing starts.
#pragma once
#include <functional>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

namespace vcl {

VCL_EXCEPTION(EShellOpenError, Exception)

// The program the addresses are handed to.
inline constexpr const char* ShellOpenerProgram = "xdg-open";

// Starts argv[0] (looked up in PATH when it holds no '/') with the arguments argv[1..]; true when
// the program started.
using TShellLauncher = std::function<bool(const std::vector<String>& argv)>;
// Installs a launcher (nil: the default, LaunchDetached); returns the one it replaces.
TShellLauncher SetShellLauncher(TShellLauncher launcher);
// The default launcher: starts the program in a process of its own, not waited for.
bool LaunchDetached(const std::vector<String>& argv);

// True when ShellOpenURL accepts the address.
bool IsOpenableURL(const String& address);
// Hands the address to the opener; false when the opener could not be started. Raises
// EShellOpenError for an address that is refused.
bool ShellOpenURL(const String& address);
// "mailto:" + the address, with "?subject=" and the subject when there is one, both
// percent-encoded (UTF-8).
String MailToURL(const String& address, const String& subject = String());

}  // namespace vcl

// Opening web addresses and mail links: checking the address, starting the opener.
#include "platform/ui/ShellOpen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/rtl/SysUtils.h"

namespace vcl {
namespace {

// The installed launcher, kept in a function-local static. An empty function makes ShellOpenURL
// fall back to LaunchDetached.
TShellLauncher& Launcher() {
  static TShellLauncher launcher;
  return launcher;
}

// Needs a regular file that this process may execute, so a directory with its execute bit set is
// not taken.
bool IsExecutableFile(const String& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program's path: as given when it holds a '/', else the first match in PATH ("" when none).
String ResolveProgram(const String& program) {
  if (program.find('/') != String::npos) return IsExecutableFile(program) ? program : String();
  const char* env = std::getenv("PATH");
  // When PATH is unset or empty, a fixed list of directories is searched instead.
  const String path = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  for (;;) {
    const size_t end = path.find(':', start);
    String dir = path.substr(start, end == String::npos ? String::npos : end - start);
    // An empty PATH entry means the current directory: with PATH "/usr/bin::/bin" the search tries
    // /usr/bin/xdg-open, then ./xdg-open, then /bin/xdg-open.
    if (dir.empty()) dir = ".";
    const String candidate = dir + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
    if (end == String::npos) return String();
    start = end + 1;
  }
}

bool StartsWithText(const String& s, const char* prefix) {
  const String p(prefix);
  return s.size() >= p.size() && SameText(s.substr(0, p.size()), p);
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Works byte by byte, so a UTF-8 character becomes one %XX per byte: a space gives %20, and "é"
// gives %C3%A9. A NUL byte is always encoded, whatever alsoKept holds.
String PercentEncode(const String& text, const char* alsoKept) {
  static const char hex[] = "0123456789ABCDEF";
  String out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c) || (c != 0 && String(alsoKept).find(ch) != String::npos)) {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The address as it may appear in a message: control characters shown as '?', cut when long.
String Printable(const String& address) {
  String out;
  for (char ch : address.substr(0, 200)) out += static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F ? '?' : ch;
  // "..." is appended only when the address is longer than the 200 bytes kept.
  return address.size() > 200 ? out + "..." : out;
}

}  // namespace

TShellLauncher SetShellLauncher(TShellLauncher launcher) {
  // The old launcher is moved out before the new one goes in, so the caller gets it back intact.
  TShellLauncher old = std::move(Launcher());
  Launcher() = std::move(launcher);
  return old;
}

bool LaunchDetached(const std::vector<String>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  const String program = ResolveProgram(argv[0]);
  if (program.empty()) return false;
  // Everything the children need is made before forking: they only fork, exec, write and exit.
  std::vector<char*> args;
  for (const String& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The grandchild reports a failed exec through the pipe; a successful one closes it.
  int report[2];
  // O_CLOEXEC closes the write end in the grandchild on a successful exec, so the parent reads
  // end-of-file. After a failed exec, it reads the errno value instead.
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    setsid();  // the opener outlives a terminal's interrupt to this program
    const pid_t grandchild = fork();
    // The intermediate child exits at once: with 0 once the grandchild exists, with 1 when the
    // fork failed. Waiting for it is therefore short, and the grandchild is no longer this
    // process's child.
    if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
    execv(program.c_str(), args.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
    _exit(127);
  }
  // The parent must close its own write end, or the read below would never see end-of-file.
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t n;
  do {
    n = read(report[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  close(report[0]);
  // Success needs both a clean exit of the intermediate child and end-of-file on the pipe. An exec
  // failure writes errno, so n is greater than 0 and the result is false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

bool IsOpenableURL(const String& address) {
  for (char ch : address)
    if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7F) return false;
  for (const char* scheme : {"http://", "https://"})
    if (StartsWithText(address, scheme)) {
      const String rest = address.substr(String(scheme).size());
      return !rest.empty() && String("/?#").find(rest[0]) == String::npos;
    }
  // "mailto:" is 7 characters long, so at least one character must follow it.
  return StartsWithText(address, "mailto:") && address.size() > 7;
}

bool ShellOpenURL(const String& address) {
  if (!IsOpenableURL(address))
    throw EShellOpenError("Cannot open '" + Printable(address) +
                          "': only http, https and mailto addresses without blanks are opened");
  // The address is its own argv element, so no shell ever parses it.
  const std::vector<String> argv{ShellOpenerProgram, address};
  return Launcher() ? Launcher()(argv) : LaunchDetached(argv);
}

String MailToURL(const String& address, const String& subject) {
  String url = "mailto:" + PercentEncode(address, "@");
  if (!subject.empty()) url += "?subject=" + PercentEncode(subject, "");
  return url;
}

}  // namespace vcl

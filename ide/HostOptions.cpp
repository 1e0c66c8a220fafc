/*
 * Turns the command line into a THostOptions, prints the usage text, and chooses the design-time
 * packages to load when none was named. ParseHostOptions walks the arguments once from left to
 * right and stops at the first one it cannot accept, leaving the reason in error. DefaultPackages
 * looks only at the file system and does not depend on the parsed options.
 */
#include "HostOptions.h"

#include <filesystem>

namespace vnide {

bool ParseHostOptions(const std::vector<std::string>& args, THostOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option's value is the next argument. Advancing i consumes it, so the loop skips it. An
    // option at the end of the list fails with "<option> needs a value"; for example, {"--out",
    // "pics"} sets OutDir to "pics" and ends the loop.
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      options.Help = true;
    } else if (a == "--headless") {
      options.Headless = true;
    } else if (a == "--package") {
      std::string lib;
      if (!value(lib)) return false;
      options.Packages.push_back(lib);
    } else if (a == "--screenshot") {
      if (!value(options.Screenshot)) return false;
    } else if (a == "--out") {
      if (!value(options.OutDir)) return false;
      // --out turns on headless mode in whatever order the options come. --headless alone leaves
      // OutDir empty.
      options.Headless = true;
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else if (!options.FormFile.empty()) {
      error = "only one form file can be opened";
      return false;
    } else {
      options.FormFile = a;
    }
  }
  return true;
}

void PrintHostUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: varnix-ide [--package LIB]... [--headless] [--out DIR] [--screenshot FILE] [FORMFILE]\n"
               "  --package LIB  load a design-time package (default: the pack's package beside the program)\n"
               "  --headless     write PNG pictures of the host instead of opening a window\n"
               "  --out DIR      where the pictures go (default out); implies --headless\n"
               "  --screenshot FILE  save the window's first frame as FILE and quit\n");
}

std::vector<std::string> DefaultPackages(const std::string& programFolder,
                                         const std::vector<std::string>& fallbacks) {
  namespace fs = std::filesystem;
  // Errors from exists, such as an unreadable folder, are ignored and count as "not there".
  std::error_code ignored;
  const fs::path pack = fs::path(programFolder) / cPackPackageName;
  // At most one package comes back. The pack's package beside the program wins over every
  // fallback, and the fallbacks are tried in order, so the first that exists wins.
  if (fs::exists(pack, ignored)) return {pack.string()};
  for (const std::string& candidate : fallbacks)
    if (fs::exists(candidate, ignored)) return {candidate};
  return {};
}

}  // namespace vnide

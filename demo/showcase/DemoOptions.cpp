/*
 * Turns the showcase's command-line arguments into TDemoOptions and prints its usage text.
 * ParseDemoOptions walks the arguments in order, and options with values consume the next
 * argument. The first problem stops parsing and puts a message in error. Fields no argument names
 * keep whatever the caller put in options. Row counts share the upper limit of varnix-sampledb.
 */
#include "DemoOptions.h"

#include <cerrno>
#include <cstdlib>

namespace showcase {

namespace {

constexpr long long MaxRows = 100000000;  // as varnix-sampledb

// A whole decimal number from 1 to MaxRows, nothing around it.
bool ParseRows(const std::string& text, long long& rows) {
  // Requiring a digit first refuses what strtoll would otherwise skip or accept: "", " 5", "+5"
  // and "-5" all fail here.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // ERANGE marks overflow, and *end != '\0' catches trailing text such as "12k". rows changes only
  // when every check passes.
  if (errno != 0 || *end != '\0' || value < 1 || value > MaxRows) return false;
  rows = value;
  return true;
}

}  // namespace

bool ParseDemoOptions(const std::vector<std::string>& args, TDemoOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Options with a value take the next argument; an empty one is refused, so that a
    // forgotten value cannot turn into the current folder or a file named "".
    auto value = [&](std::string& into) {
      // Only a missing or empty value is refused; "--out --headless" takes "--headless" as the
      // folder.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    // A repeated option overwrites the earlier value: "--rows 5 --rows 9" leaves 9.
    if (arg == "--headless") {
      options.Headless = true;
    } else if (arg == "--out") {
      if (!value(options.OutDir)) return false;
    } else if (arg == "--screenshot") {
      if (!value(options.Screenshot)) return false;
    } else if (arg == "--rows") {
      std::string text;
      if (!value(text)) return false;
      if (!ParseRows(text, options.Rows)) {
        error = "--rows wants a number from 1 to " + std::to_string(MaxRows) + ", not " + text;
        return false;
      }
    } else if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else {
      error = "unknown argument: " + arg;
      return false;
    }
  }
  // Checked after the loop, so the clash is found in either order. --help does not end parsing
  // early, so an unknown argument after it is still an error.
  if (!options.Screenshot.empty() && !options.OutDir.empty()) {
    error = "--screenshot and --out do not go together";
    return false;
  }
  return true;
}

void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: varnix-demo [--headless] [--out DIR] [--screenshot FILE] [--rows N]\n"
      "  (no option)       a window with the showcase when a display is present; without one,\n"
      "                    as --headless\n"
      "  --headless        write one PNG per showcase page and style, and one per state of\n"
      "                    the grid page a click away (search, filter list and form, tool\n"
      "                    menu, each drop-down), and print their paths\n"
      "  --out DIR         where the pages go (default: out); created when missing\n"
      "  --screenshot FILE show the main form, save the first frame as PNG, and quit\n"
      "  --rows N          show a sample database of N orders (1 to 100000000) for trying the\n"
      "                    showcase at scale: varnix-sample-N.db beside the default database\n"
      "                    (5000 orders), made on first use and kept; an existing file is used\n"
      "                    as it is, never replaced\n",
      to);
}

}  // namespace showcase

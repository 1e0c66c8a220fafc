#include "DemoOptions.h"

namespace showcase {

bool ParseDemoOptions(const std::vector<std::string>& args, TDemoOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Options with a value take the next argument; an empty one is refused, so that a
    // forgotten value cannot turn into the current folder or a file named "".
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (arg == "--headless") {
      options.Headless = true;
    } else if (arg == "--out") {
      if (!value(options.OutDir)) return false;
    } else if (arg == "--screenshot") {
      if (!value(options.Screenshot)) return false;
    } else if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else {
      error = "unknown argument: " + arg;
      return false;
    }
  }
  if (!options.Screenshot.empty() && !options.OutDir.empty()) {
    error = "--screenshot and --out do not go together";
    return false;
  }
  return true;
}

void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: varnix-demo [--headless] [--out DIR] [--screenshot FILE]\n"
      "  (no option)       a window with the showcase when a display is present; without one,\n"
      "                    as --headless\n"
      "  --headless        write one PNG per showcase page and print their paths\n"
      "  --out DIR         where the pages go (default: out); created when missing\n"
      "  --screenshot FILE show the main form, save the first frame as PNG, and quit\n",
      to);
}

}  // namespace showcase

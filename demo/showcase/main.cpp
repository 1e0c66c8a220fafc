// varnix-demo: the showcase of the pack.
//
//   varnix-demo [--headless] [--out DIR] [--screenshot FILE] [--rows N]
//
// With a display it opens a window with the grid over the sample database, the pack's controls
// and a style switcher. Without one (or with --headless or --out) it writes one PNG per page and
// style, and per state of the grid page a click away (see GridPageStates.h), into DIR (default
// out) and prints their paths, one a line. --screenshot saves the first frame shown and quits. The sample database is made on the first run (see SampleDatabase.h);
// --rows N shows one of N orders instead, made once beside it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoOptions.h"
#include "HeadlessPages.h"
#include "SampleDatabase.h"
#include "ShowcaseForm.h"
#include "WindowRun.h"
#include "platform/backend/Backend.h"
#include "platform/rtl/ProgramUnits.h"

namespace {
using namespace showcase;

// The grid page shows the sample database (of rows orders, see --rows); when it cannot, the page
// says why and so does the program, which goes on with its other pages.
void OpenSampleData(TShowcaseForm* form, const std::string& fallbackFolder, long long rows) {
  const std::string path = DefaultSampleDatabasePath(fallbackFolder, rows);
  std::error_code error;
  // A large one takes a while to make: say so first.
  if (rows > 0 && !std::filesystem::exists(std::filesystem::symlink_status(path, error)))
    std::fprintf(stderr, "varnix-demo: making the sample database of %lld orders: %s\n", rows, path.c_str());
  std::string message;
  if (!form->OpenSampleDatabase(path, message, rows > 0 ? rows : ShowcaseOrders))
    std::fprintf(stderr, "varnix-demo: the grid page stays empty: %s\n", message.c_str());
}

int WritePages(const std::string& folder, long long rows) {
  vcl::Application->SetBackend(vcl::THeadlessBackend::Create());
  auto* form = vcl::CreateNew<TShowcaseForm>(nullptr);
  auto release = vcl::Finally([form] { form->Free(); });
  OpenSampleData(form, folder, rows);
  for (const std::string& path : WriteHeadlessPages(form, folder)) std::printf("%s\n", path.c_str());
  return 0;
}

int Run(const TDemoOptions& options) {
  bool headless = options.Headless || !options.OutDir.empty() || vcl::HeadlessRequested();
  if (!headless && !vcl::Application->Backend()->IsReal()) {
    headless = true;
    std::fprintf(stderr, "varnix-demo: the window cannot be opened; %s\n",
                 options.Screenshot.empty() ? "writing the pages instead" : "the screenshot shows the offscreen desktop");
  }
  if (headless && options.Screenshot.empty())
    return WritePages(options.OutDir.empty() ? "out" : options.OutDir, options.Rows);
  auto* form = vcl::CreateNew<TShowcaseForm>(nullptr);
  try {
    OpenSampleData(form, ".", options.Rows);
  } catch (...) {
    form->Free();
    throw;
  }
  return RunShowcase(form, options.Screenshot, headless);
}

}  // namespace

int main(int argc, char** argv) {
  TDemoOptions options;
  std::string error;
  if (!ParseDemoOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "varnix-demo: %s\n", error.c_str());
    PrintUsage(stderr);
    return 2;
  }
  if (options.Help) {
    PrintUsage(stdout);
    return 0;
  }
  return vcl::RunWithUnits("varnix-demo", [&options] { return Run(options); });
}

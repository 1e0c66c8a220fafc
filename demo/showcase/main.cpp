// varnix-demo: the showcase of the pack.
//
//   varnix-demo [--headless] [--out DIR] [--screenshot FILE]
//
// With a display it opens a window with the pack's controls and a style switcher. Without one
// (or with --headless or --out) it writes one PNG per page and style into DIR (default out)
// and prints their paths, one a line. --screenshot saves the first frame shown and quits.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "DemoOptions.h"
#include "HeadlessPages.h"
#include "ShowcaseForm.h"
#include "WindowRun.h"
#include "platform/backend/Backend.h"
#include "platform/rtl/UnitInit.h"

namespace {
using namespace showcase;

int WritePages(const std::string& folder) {
  vcl::Application->SetBackend(vcl::THeadlessBackend::Create());
  auto* form = vcl::CreateNew<TShowcaseForm>(nullptr);
  auto release = vcl::Finally([form] { form->Free(); });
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
  if (headless && options.Screenshot.empty()) return WritePages(options.OutDir.empty() ? "out" : options.OutDir);
  return RunShowcase(vcl::CreateNew<TShowcaseForm>(nullptr), options.Screenshot, headless);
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
  try {
    vcl::InitializeUnits();
    int code = 1;
    try {
      code = Run(options);
    } catch (...) {
      vcl::FinalizeUnits();
      throw;
    }
    vcl::FinalizeUnits();
    return code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varnix-demo: %s\n", e.what());
    return 1;
  }
}

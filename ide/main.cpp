// varnix-ide: the design host of the Varnix Components.
//
//   varnix-ide [--package LIB]... [--headless] [--out DIR] [--screenshot FILE] [FORMFILE]
//
// Loads the design-time packages (by default the pack's package beside the program, else the
// test package there), then opens a window with the palette, the object inspector and the form
// (FORMFILE, or a new one). Headless (--headless, --out, or no display) it writes pictures of the
// host with the form into DIR (default out) and prints their paths, one a line. --screenshot
// saves the window's first frame and quits.
#include <cstdio>
#include <filesystem>

#include "HostOptions.h"
#include "HostSession.h"
#include "platform/backend/Backend.h"
#include "platform/ide/Packages.h"
#include "platform/rtl/ProgramUnits.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"

using namespace vcl;

namespace {
using namespace vnide;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : ", ") + line;
  return text;
}

int Run(const THostOptions& options, const std::string& programFolder) {
  bool headless = options.Headless || (options.Screenshot.empty() && vcl::HeadlessRequested());
  if (!headless && !vcl::Application->Backend()->IsReal() && options.Screenshot.empty()) {
    headless = true;
    std::fprintf(stderr, "varnix-ide: the window cannot be opened; writing the pictures instead\n");
  }
  if (headless) vcl::Application->SetBackend(vcl::THeadlessBackend::Create());
  // The pack's package where the build put it; until it is built, the test package stands in
  // (beside the program, or where the build put it).
  std::vector<std::string> fallbacks;
#ifdef VARNIX_IDE_PACK_PACKAGE
  fallbacks.push_back(VARNIX_IDE_PACK_PACKAGE);
#endif
  fallbacks.push_back(programFolder + "/libide_test_package.so");
#ifdef VARNIX_IDE_TEST_PACKAGE
  fallbacks.push_back(VARNIX_IDE_TEST_PACKAGE);
#endif
  const auto packages = options.Packages.empty() ? DefaultPackages(programFolder, fallbacks) : options.Packages;
  const auto splash = LoadPackages(packages, !headless);
  auto unload = vcl::Finally([] { vcl::UnloadAllDesignPackages(); });
  for (const std::string& line : splash) std::fprintf(stderr, "varnix-ide: loaded %s\n", line.c_str());
  // In a window a file that cannot be read is told there, over a new form, as Open tells it.
  String openError;
  THostForm* host = CreateHost(options.FormFile, headless ? nullptr : &openError);
  host->SetStatus(splash.empty() ? "No design-time package loaded" : "Loaded: " + Joined(splash));
  if (headless) {
    auto release = vcl::Finally([host] { host->Free(); });
    for (const std::string& path : WriteHostPictures(host, options.OutDir.empty() ? "out" : options.OutDir))
      std::printf("%s\n", path.c_str());
    return 0;
  }
  vcl::Application->SetMainForm(host);
  host->Show();
  host->PlaceDesignedForm();
  host->Surface()->ShowForm();
  auto cleanup = vcl::Finally([host] {
    // The host is ours however the run ended: the end of a real window's run frees only the
    // forms the application owns (the design windows).
    if (vcl::Application->MainForm() == host) vcl::Application->SetMainForm(nullptr);
    host->Free();
  });
  if (!openError.empty()) {
    std::fprintf(stderr, "varnix-ide: %s\n", openError.c_str());
    host->SetStatus(openError);
  }
  // The error is shown over the host once its window runs (a box before then has no window to
  // show in); a screenshot is taken without it.
  bool told = openError.empty() || !options.Screenshot.empty();
  bool taken = false, saved = true;
  // The loop idles once everything waiting was handled, the first frame included.
  vcl::Application->OnIdle = [&](vcl::TObject*, bool& done) {
    done = true;
    if (!told) {
      told = true;
      vcl::MessageDlg(openError, vcl::mtError, {vcl::mbOK}, 0);
      // A close asked while the box was up (SIGTERM, say) ended its loop: waiting for the next
      // message here would never see it.
      done = !vcl::Application->Terminated();
      return;
    }
    if (options.Screenshot.empty() || taken) return;
    taken = true;
    vcl::Application->Backend()->Present();
    saved = vcl::Application->SaveScreenshot(options.Screenshot);
    host->Close();
  };
  auto idle = vcl::Finally([] { vcl::Application->OnIdle = nullptr; });
  vcl::Application->Run();
  if (!saved) {
    std::fprintf(stderr, "varnix-ide: cannot write the screenshot %s\n", options.Screenshot.c_str());
    return 1;
  }
  if (!options.Screenshot.empty()) std::printf("%s\n", options.Screenshot.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  THostOptions options;
  std::string error;
  if (!ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "varnix-ide: %s\n", error.c_str());
    PrintHostUsage(stderr);
    return 2;
  }
  if (options.Help) {
    PrintHostUsage(stdout);
    return 0;
  }
  std::error_code ignored;
  const std::string folder = std::filesystem::canonical("/proc/self/exe", ignored).parent_path().string();
  return vcl::RunWithUnits("varnix-ide", [&options, &folder] { return Run(options, folder); });
}

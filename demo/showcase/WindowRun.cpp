#include "WindowRun.h"

#include <cstdio>

#include "StateDump.h"
#include "platform/backend/Backend.h"
#include "platform/ui/Desktop.h"

namespace showcase {
using namespace vcl;

int RunShowcase(TShowcaseForm* form, const std::string& screenshot, bool headless) {
  if (headless) {
    Application->SetBackend(THeadlessBackend::Create());
    form->SetBounds(0, 0, form->Width(), form->Height());
    Desktop().SetSize(form->Width(), form->Height());
  }
  Application->SetMainForm(form);
  // The error boxes carry the program's name rather than its file's.
  Application->SetTitle("Varnix Components - showcase");
  form->Show();
  // Programs that drive the window from outside read its state (VARNIX_DEMO_STATE).
  TShowcaseStateDump::FromEnvironment(form);

  bool taken = false;
  bool saved = true;
  if (!screenshot.empty()) {
    // The loop idles once everything waiting was handled, the first frame included.
    Application->OnIdle = [&](TObject*, bool& done) {
      done = true;
      if (taken) return;
      taken = true;
      Application->Backend()->Present();
      saved = Application->SaveScreenshot(screenshot);
      form->Close();
    };
  }
  auto cleanup = Finally([&] {
    Application->OnIdle = nullptr;
    // The form is ours however the run ended: the end of a real window's run frees only the
    // forms the application owns.
    if (Application->MainForm() == form) Application->SetMainForm(nullptr);
    form->Free();
    Application->SetBackend(nullptr);
  });
  Application->Run();
  if (!saved) {
    std::fprintf(stderr, "varnix-demo: cannot write the screenshot %s\n", screenshot.c_str());
    return 1;
  }
  if (!screenshot.empty()) std::printf("%s\n", screenshot.c_str());
  return 0;
}

}  // namespace showcase

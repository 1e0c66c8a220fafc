/*
 * Runs the steps of a host session that sit outside the host window. LoadPackages registers the
 * standard components and loads each design-time package behind an optional splash. CreateHost
 * opens the form file in a new host, or a new form, and turns a failed open into an exception or
 * an error string. WriteHostPictures shows the host on the desktop and saves it as PNG files, once
 * with the inspector by name and once by category.
 */
#include "HostSession.h"

#include <cstdio>
#include <filesystem>

#include "SplashForm.h"
#include "StandardComponents.h"
#include "platform/ide/IdeServices.h"
#include "platform/ide/Packages.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"

using namespace vcl;

namespace vnide {

std::vector<std::string> LoadPackages(const std::vector<std::string>& libraries, bool showSplash) {
  RegisterStandardComponents();
  // The Finally guard frees the splash when the function leaves, also when an exception escapes.
  TSplashForm* splash = showSplash ? CreateNew<TSplashForm>(nullptr) : nullptr;
  auto closeSplash = Finally([splash] { vcl::Free(splash); });
  if (splash) {
    splash->Refresh();
    splash->Show();
    // Pending messages are processed so the splash paints before the first package load holds the
    // thread.
    Application->ProcessMessages();
  }
  for (const std::string& lib : libraries) {
    // A package that fails to load is reported, and the loop goes on with the next one.
    try {
      LoadDesignPackage(lib);
    } catch (const Exception& e) {
      std::fprintf(stderr, "varnix-ide: %s\n", e.Message().c_str());
    }
    if (splash) {
      splash->Refresh();
      Application->ProcessMessages();
    }
  }
  std::vector<std::string> lines;
  // The lines are every entry SplashScreenServices holds after the loads.
  for (const auto& entry : SplashScreenServices()->Entries()) lines.push_back(entry.Caption);
  return lines;
}

THostForm* CreateHost(const std::string& formFile, String* openError) {
  RegisterStandardComponents();
  auto* host = CreateNew<THostForm>(nullptr);
  bool opened = false;
  String reason;
  if (formFile.empty()) {
    opened = host->NewForm();
  } else {
    // The host reports a file it cannot read through a dialog; here the reason goes to the caller.
    auto previous = SetDialogHook([&](TDialogCall& call) {
      reason = call.Text;
      call.Result = mrOk;
    });
    opened = host->OpenForm(formFile);
    SetDialogHook(previous);
  }
  if (!opened && openError && host->NewForm()) {
    *openError = reason.empty() ? String("Cannot open " + formFile) : reason;
    opened = true;
  }
  // Without openError, or when even the new form fails, the host is freed and the reason is
  // raised.
  if (!opened) {
    host->Free();
    throw EInOutError(reason.empty() ? String("Cannot open " + formFile) : reason);
  }
  return host;
}

std::vector<std::string> WriteHostPictures(THostForm* host, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw EInOutError("Cannot create the folder " + folder + ": " + error.message());
  // The desktop takes the host's size, so each picture holds exactly the host window.
  Desktop().SetSize(host->Width(), host->Height());
  host->Show();
  host->PlaceDesignedForm();
  host->Surface()->ShowForm();
  // The first component shows its handles and its properties.
  const auto components = host->Surface()->DesignedComponents();
  if (!components.empty()) host->Surface()->Designer()->SelectComponent(components.front());
  std::vector<std::string> written;
  // Each picture first processes pending messages, so the last change (selection, inspector order)
  // is painted before the desktop is saved. A failed save throws, and no later picture is written.
  const auto picture = [&](const std::string& name) {
    Application->ProcessMessages();
    const std::string path = (fs::path(folder) / name).string();
    if (!Desktop().SaveToPng(path)) throw EInOutError("Cannot write " + path);
    written.push_back(path);
  };
  picture("host.png");
  host->Inspector()->SetByCategory(true);
  picture("host-by-category.png");
  // The inspector is set back to by-name order after the second picture.
  host->Inspector()->SetByCategory(false);
  return written;
}

}  // namespace vnide

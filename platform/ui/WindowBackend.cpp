/*
 * Keeps one process-wide backend chooser. SetBackendChooser swaps it and returns the previous one.
 * CreateChosenBackend calls it when set and otherwise makes a headless backend, whose screenshots
 * come from the desktop's PNG.
 */
#include "platform/ui/WindowBackend.h"

#include <utility>

#include "platform/ui/Desktop.h"

namespace vcl {

namespace {
TBackendChooser InstalledBackendChooser = nullptr;
}  // namespace

bool THeadlessBackend::SaveScreenshot(const String& fileName) {
  if (fileName.empty()) return false;
  return Desktop().SaveToPng(fileName);
}

TBackendChooser SetBackendChooser(TBackendChooser chooser) {
  return std::exchange(InstalledBackendChooser, chooser);
}

TBackend* CreateChosenBackend() {
  return InstalledBackendChooser ? InstalledBackendChooser() : THeadlessBackend::Create();
}

}  // namespace vcl

/*
 * Chooses the window backend from the environment and saves screenshots; the registration below
 * installs ChooseBackend as the chooser when the units start and removes it when they end.
 */
#include "platform/backend/Backend.h"

#include <cstdlib>
#include <cstring>

#include "platform/backend/SdlBackend.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/UnitInit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"

namespace vcl {

namespace {

bool NonEmpty(const char* value) { return value && *value; }

const TUnitRegistration backendUnit(
    "VclBackend", {}, [] { SetBackendChooser(&ChooseBackend); }, [] { SetBackendChooser(nullptr); });

}  // namespace

bool HeadlessRequested() {
  const char* headless = std::getenv("VARNIX_HEADLESS");
  // A VARNIX_HEADLESS of "0" or "" falls through to the display check.
  if (NonEmpty(headless) && std::strcmp(headless, "0") != 0) return true;
  return !NonEmpty(std::getenv("DISPLAY")) && !NonEmpty(std::getenv("WAYLAND_DISPLAY"));
}

TBackend* ChooseBackend() {
  // A failed SDL start yields null and falls back to headless.
  if (!TClock::IsVirtual() && !HeadlessRequested())
    if (TSdlBackend* sdl = TSdlBackend::TryCreate()) return sdl;
  return THeadlessBackend::Create();
}

bool SaveScreenshot(const String& fileName) {
  if (Application) return Application->SaveScreenshot(fileName);
  return !fileName.empty() && Desktop().SaveToPng(fileName);
}

}  // namespace vcl

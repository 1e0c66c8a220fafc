// The backends' choice: a real window when a display is there and it can be opened, headless
// otherwise. A run on the virtual clock is a scripted one and stays headless, and so does a
// program started with VARNIX_HEADLESS=1 (or one that sets the headless backend itself). This
// module's unit installs ChooseBackend as the application's chooser (platform/ui/WindowBackend.h).
#pragma once
#include "platform/ui/WindowBackend.h"

namespace vcl {

// A real window when one can be had (see above), else the headless backend. The caller owns it.
TBackend* ChooseBackend();

// True when the environment asks for headless (VARNIX_HEADLESS set to anything but "0" or "")
// or offers no display (neither DISPLAY nor WAYLAND_DISPLAY).
bool HeadlessRequested();

// Saves the desktop as PNG through the application's backend: what the window shows in a real
// window, the composed offscreen desktop headless. False when the file cannot be written.
bool SaveScreenshot(const String& fileName);

}  // namespace vcl

// The window system the application's loop runs on: headless (the offscreen desktop only) or a
// real window that shows the desktop.
//
// Application->Run() asks for one when none was set: a real window when a display is there and
// it can be opened, headless otherwise. A run on the virtual clock is a scripted one and stays
// headless, and so does a program started with VARNIX_HEADLESS=1 (or one that sets the
// headless backend itself).
#pragma once
#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"

namespace vcl {

class TBackend : public TObject {
  VCL_CLASS(TBackend, TObject)
 public:
  TBackend() = default;
  // True when the desktop is shown in a real window.
  virtual bool IsReal() const = 0;
  // Run calls these around its loop.
  virtual void BeginRun() {}
  virtual void EndRun() {}
  // Turns native events into the platform's input, waiting at most timeoutMs for the first
  // (0xFFFFFFFF: no limit). Headless there is nothing to wait for.
  virtual void PumpEvents(Cardinal timeoutMs) { (void)timeoutMs; }
  // Brings the screen up to date with the desktop.
  virtual void Present() {}
  // Saves what the screen shows as a PNG file; false when it cannot be written.
  virtual bool SaveScreenshot(const String& fileName) = 0;
};

// The offscreen desktop and nothing else: the loop waits on the message queue alone.
class THeadlessBackend : public TBackend {
  VCL_CLASS(THeadlessBackend, TBackend)
 public:
  THeadlessBackend() = default;
  bool IsReal() const override { return false; }
  bool SaveScreenshot(const String& fileName) override;
};

// A real window when one can be had (see above), else the headless backend. The caller owns it.
TBackend* ChooseBackend();

// True when the environment asks for headless (VARNIX_HEADLESS set to anything but "0" or "")
// or offers no display (neither DISPLAY nor WAYLAND_DISPLAY).
bool HeadlessRequested();

// Saves the desktop as PNG through the application's backend: what the window shows in a real
// window, the composed offscreen desktop headless. False when the file cannot be written.
bool SaveScreenshot(const String& fileName);

}  // namespace vcl

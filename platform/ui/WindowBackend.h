// The window system the application's loop runs on: headless (the offscreen desktop only) or a
// real window that shows the desktop.
//
// Application->Run() asks the installed chooser for one when none was set. The real window
// lives in platform/backend, above this layer: its unit installs a chooser that opens one when
// a display is there (platform/backend/Backend.h). Without that unit the loop runs headless.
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

// Makes the backend an application runs on when none was set (the caller owns it); nil (the
// default) makes it headless. Returns the previous chooser.
using TBackendChooser = TBackend* (*)();
TBackendChooser SetBackendChooser(TBackendChooser chooser);
// A new backend from the installed chooser, else a headless one. The caller owns it.
TBackend* CreateChosenBackend();

}  // namespace vcl

// The real backend: the desktop shown in one resizable SDL window.
//
// Work that holds the program's loop never freezes the window: on X11 a watch of the backend's
// own shows the busy cursor and repaints what the window system uncovers from the last frame
// while the work runs (SdlBusyWatch.h).
//
// The main form fills the window; popups, hints and modal forms appear over it, and resizing
// the window resizes the desktop and the main form. While the window is open the message
// queue waits on SDL's events (so modal loops pump them too), which become the platform's
// input; before each wait the window is brought up to date, repainting only the parts of the
// desktop that changed. The clipboard is the system's. Closing the window closes the main form
// (the program ends unless the form refuses); the forms are freed when Run ends.
#pragma once
#include <memory>

#include "platform/backend/Backend.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Geometry.h"
#include "platform/rtl/Exceptions.h"

namespace vcl {

// The window could not be opened.
VCL_EXCEPTION(EBackendError, Exception)

class TSdlBackend : public TBackend {
  VCL_CLASS(TSdlBackend, TBackend)
 public:
  // Starts SDL's video; raises EBackendError when it cannot (no display, no driver).
  TSdlBackend();
  ~TSdlBackend() override;
  // Nil instead of the exception.
  static TSdlBackend* TryCreate();

  bool IsReal() const override { return true; }
  // Opens the window (when not open yet) and shows the main form in it.
  void BeginRun() override;
  // Frees the forms the application owns (a form of another owner, or of none, is its owner's
  // to free) and closes the window.
  void EndRun() override;
  void PumpEvents(Cardinal timeoutMs) override;
  void Present() override;
  bool SaveScreenshot(const String& fileName) override;

  // Opens the window at the main form's size (800 x 600 without one), where the form's Position
  // puts it: at the form's Left and Top for poDesigned and poDefaultSizeOnly (kept on the
  // display), where the window system likes for poDefault and poDefaultPosOnly, centred for the
  // rest. Raises EBackendError when SDL refuses. Nothing happens when it is open.
  void Open();
  // Closes the window; the queue no longer waits on it and the clipboard goes back to memory.
  void Close();
  bool IsOpen() const;
  // Takes the events waiting now, handles them, and presents.
  void ProcessEvents();

  // The window's client size, and the colour of one of its pixels as last presented
  // (CLR_INVALID outside the window or while it is closed).
  TSize WindowSize() const;
  // Where the window stands on the display.
  TPoint WindowPosition() const;
  // Asks the window system for a new size; the desktop and the main form follow when the
  // window reports it (raises EInvalidOperation for sizes below 1 or above 16384).
  void SetWindowSize(Integer width, Integer height);
  TColorRef WindowPixel(TPoint point) const;
  // The native window id (SDL_GetWindowID), 0 while closed.
  Cardinal WindowId() const;
  // The platform cursor (Cursors.h) the window shows: the one last set while it was open.
  SmallInt ShownCursor() const;
  // How many pixels the last presents copied to the window, added up (0 after Open).
  Int64 PresentedPixels() const;
  // Whether the window shows the busy cursor because work holds the loop: from a moment after
  // the loop stopped waiting (TSdlBusyWatch::BusyAfterMs) until the frame that ends the work. A
  // busy cursor the platform sets (TBusyCursor) reaches the window the same way, so that short
  // work shows none; other cursors reach it with the next frame.
  bool BusyShown() const;

  struct TState;

 private:
  std::unique_ptr<TState> F;
};

}  // namespace vcl

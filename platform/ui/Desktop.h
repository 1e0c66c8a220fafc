// The desktop: the screen the top-level windows live on, with its size, pixel density and
// z-order, the painting of pending updates, and the composition of every window into one image.
//
// Each top-level window has a surface of its own; its child windows draw into it at their
// offset, clipped to what of them is visible. Compose() lays the top-level windows over the
// desktop's background, back to front.
#pragma once
#include <cairo.h>

#include <deque>
#include <vector>

#include "platform/gfx/Colors.h"
#include "platform/ui/Windows.h"

namespace vcl {

// One entry of the invalidation log.
enum TInvalidationKind {
  ikInvalidate,  // InvalidateRect/InvalidateRgn/RedrawWindow added Rect to the update
  ikValidate,    // ValidateRect/ValidateRgn/RedrawWindow removed Rect from the update
  ikScroll,      // ScrollWindowEx moved Rect's pixels by Delta
  ikErase,       // WM_ERASEBKGND was sent for Rect
  ikPaint,       // WM_PAINT was sent; Rect is the bounding box of the update
  ikNcPaint      // WM_NCPAINT was sent
};
struct TInvalidationEntry {
  HWND Window = 0;
  TInvalidationKind Kind = ikInvalidate;
  TRect Rect;       // client coordinates
  bool Erase = false;
  TPoint Delta;     // ikScroll only
};

class TDesktop {
 public:
  TDesktop(const TDesktop&) = delete;
  TDesktop& operator=(const TDesktop&) = delete;

  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  TRect BoundsRect() const { return TRect(0, 0, FWidth, FHeight); }
  // The work area (the desktop without a task bar: the whole desktop here).
  TRect WorkArea() const { return BoundsRect(); }
  // Raises EInvalidOperation for sizes below 1 or above 16384.
  void SetSize(Integer width, Integer height);
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  // Raises EInvalidOperation outside 48..960. The screen's fonts follow.
  void SetPixelsPerInch(Integer value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value) { FColor = value; }

  // Top-level windows, front to back (hidden ones included).
  std::vector<HWND> TopLevelWindows() const;

  // Sends WM_NCPAINT/WM_PAINT (erasing inside BeginPaint) to every visible window with a pending
  // update, parents before children, until nothing is left (at most a few rounds, so that a
  // window that invalidates itself while painting cannot hang the caller). True when anything
  // was painted.
  bool PaintPending();
  // True when a visible window has a pending update.
  bool HasPendingPaint() const;

  // Paints what is pending (unless told not to), then composes the desktop into a new RGB image
  // surface (the caller owns the reference).
  cairo_surface_t* Compose(bool paintPending = true);
  // The composed desktop as a PNG file; false when the file cannot be written.
  bool SaveToPng(const String& fileName);
  // Composes area (desktop coordinates) of the desktop as it is now into image, an RGB image
  // surface of the desktop's size; pending updates are left unpainted.
  void ComposeArea(cairo_surface_t* image, const TRect& area);
  // The colour of a desktop pixel after composing (CLR_INVALID outside the desktop); with
  // paintPending false, what the screen shows now, pending updates left unpainted.
  TColorRef PixelAt(TPoint screenPoint, bool paintPending = true);

  // The log of invalidations, scrolls and paints, oldest first (it keeps the last 10000).
  const std::deque<TInvalidationEntry>& InvalidationLog() const { return FLog; }
  // The entries of one window.
  std::vector<TInvalidationEntry> InvalidationLogOf(HWND window) const;
  void ClearInvalidationLog() { FLog.clear(); }
  void AddLogEntry(const TInvalidationEntry& entry);

  // Screen areas whose pixels may have changed (painting, scrolling, drawing through a window DC)
  // since the last TakeDirtyRegion; a real backend presents only those.
  void AddDirtyRect(const TRect& screenRect);
  TRegion TakeDirtyRegion();

  // Destroys every window and puts size, pixel density, colour and log back to their defaults
  // (1920 x 1080, 96 dpi). Tests call it between cases.
  void Reset();

 private:
  friend TDesktop& Desktop();
  TDesktop() = default;
  void ApplyScreenDevice();

  Integer FWidth = 1920;
  Integer FHeight = 1080;
  Integer FPixelsPerInch = 96;
  TColor FColor = clBackground;
  std::deque<TInvalidationEntry> FLog;
  TRegion FDirty;
};

// The one desktop of the process.
TDesktop& Desktop();

}  // namespace vcl

/*
 * Models the desktop the windows live on: its size, pixel density and background colour, which are
 * pushed to the screen device. It paints windows whose update area or frame is pending, parents
 * before children, in repeated rounds. It then composites the top-level window surfaces into a
 * cairo image from back to front. It also keeps a capped log of invalidations and a merged dirty
 * region that callers take and empty.
 */
#include "platform/ui/Desktop.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/PendingFill.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowRecord.h"

namespace vcl {

using namespace wnd;

namespace {
// Past this count the oldest entries are dropped, so the log keeps only the latest 10000.
constexpr size_t MaxLogEntries = 10000;
// Painting can invalidate other windows, so collection and painting repeat for at most four
// rounds. Anything still pending after that stays pending.
constexpr int MaxPaintRounds = 4;
}  // namespace

TDesktop& Desktop() {
  static TDesktop desktop;
  return desktop;
}

void TDesktop::ApplyScreenDevice() {
  TScreenDevice device;
  device.Width = FWidth;
  device.Height = FHeight;
  device.PixelsPerInch = FPixelsPerInch;
  SetScreenDevice(device);
  // The screen's fonts follow the density.
  if (Screen && Screen->HintFont()->PixelsPerInch() != FPixelsPerInch) Screen->ResetFonts();
}

void TDesktop::SetSize(Integer width, Integer height) {
  // Each side must lie between 1 and 16384 pixels; the old size is kept when this throws.
  if (width < 1 || height < 1 || width > 16384 || height > 16384)
    throw EInvalidOperation(Format("Invalid desktop size %d x %d", {width, height}));
  FWidth = width;
  FHeight = height;
  ApplyScreenDevice();
}

void TDesktop::SetPixelsPerInch(Integer value) {
  // The density must lie between 48 and 960 pixels per inch.
  if (value < 48 || value > 960) throw EInvalidOperation(Format("Invalid pixel density %d", {value}));
  FPixelsPerInch = value;
  ApplyScreenDevice();
}

std::vector<HWND> TDesktop::TopLevelWindows() const { return System().TopLevels; }

namespace {
bool PendingIn(const TWindow* w) {
  if (!w->Visible()) return false;
  // A hidden window hides its whole subtree, even children that are themselves pending.
  if (!w->Update.IsEmpty() || w->FrameDirty) return true;
  for (HWND h : w->Children)
    if (const TWindow* c = Find(h); c && PendingIn(c)) return true;
  return false;
}

// Parents before children, back to front.
void CollectPending(const TWindow* w, std::vector<HWND>& order) {
  if (!w->Visible()) return;
  if (!w->Update.IsEmpty() || w->FrameDirty) order.push_back(w->Handle);
  // Children are walked in reverse, and top levels are walked in reverse in PaintPending, so the
  // back-most window is painted first.
  for (auto it = w->Children.rbegin(); it != w->Children.rend(); ++it)
    if (const TWindow* c = Find(*it)) CollectPending(c, order);
}
}  // namespace

bool TDesktop::HasPendingPaint() const {
  for (HWND h : System().TopLevels)
    if (const TWindow* t = Find(h); t && PendingIn(t)) return true;
  return false;
}

bool TDesktop::PaintPending() {
  bool painted = false;
  for (int round = 0; round < MaxPaintRounds; ++round) {
    std::vector<HWND> order;
    const auto tops = System().TopLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
      if (const TWindow* t = Find(*it)) CollectPending(t, order);
    if (order.empty()) break;
    for (HWND h : order) {
      TWindow* w = Find(h);
      // Looks the window up again and checks it again, since painting an earlier window may have
      // destroyed it, hidden it or validated it.
      if (!w || !ReallyVisible(w) || (w->Update.IsEmpty() && !w->FrameDirty)) continue;
      PaintWindowNow(w);
      painted = true;
    }
  }
  return painted;
}

cairo_surface_t* TDesktop::Compose(bool paintPending) {
  if (paintPending) PaintPending();
  // The caller owns the returned surface and must destroy it, as SaveToPng does.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, FWidth, FHeight);
  ComposeArea(image, BoundsRect());
  return image;
}

void TDesktop::ComposeArea(cairo_surface_t* image, const TRect& area) {
  cairo_t* cr = cairo_create(image);
  cairo_rectangle(cr, area.Left, area.Top, area.Width(), area.Height());
  cairo_clip(cr);
  const TColorRef back = static_cast<TColorRef>(ColorToRGB(FColor));
  cairo_set_source_rgb(cr, GetRValue(back) / 255.0, GetGValue(back) / 255.0, GetBValue(back) / 255.0);
  cairo_paint(cr);
  const auto tops = System().TopLevels;
  // Walks back to front, so windows further forward are painted over those behind them.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    const TWindow* w = Find(*it);
    TRect overlap;
    if (!w || !w->Visible() || !w->Surface || !IntersectRect(overlap, w->ShownRect(), area)) continue;
    // Deferred fills are flushed into the surface before cairo reads from it.
    FillPending(w->Surface);
    cairo_surface_flush(w->Surface);
    cairo_save(cr);
    cairo_rectangle(cr, overlap.Left, overlap.Top, overlap.Width(), overlap.Height());
    cairo_clip(cr);
    // The surface is placed at its window rect and clipped to the part of ShownRect inside the
    // area.
    cairo_set_source_surface(cr, w->Surface, w->Rect.Left, w->Rect.Top);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(image);
}

bool TDesktop::SaveToPng(const String& fileName) {
  cairo_surface_t* image = Compose();
  const bool ok = cairo_surface_write_to_png(image, fileName.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(image);
  return ok;
}

TColorRef TDesktop::PixelAt(TPoint p, bool paintPending) {
  // Points off the desktop give CLR_INVALID.
  if (p.X < 0 || p.Y < 0 || p.X >= FWidth || p.Y >= FHeight) return CLR_INVALID;
  if (paintPending) PaintPending();
  // The front-most shown window there, else the desktop's background.
  for (HWND h : System().TopLevels) {
    const TWindow* w = Find(h);
    if (!w || !w->Visible() || !w->Surface || !w->ShownRect().Contains(p)) continue;
    const TPoint q = p - w->Rect.TopLeft();
    // A point inside ShownRect but beyond the surface stops the search, so it gets the background
    // colour and not a window behind.
    if (q.X >= cairo_image_surface_get_width(w->Surface) || q.Y >= cairo_image_surface_get_height(w->Surface)) break;
    FillPending(w->Surface);
    cairo_surface_flush(w->Surface);
    const unsigned char* row = cairo_image_surface_get_data(w->Surface) +
                               static_cast<size_t>(q.Y) * cairo_image_surface_get_stride(w->Surface);
    uint32_t pixel;
    std::memcpy(&pixel, row + static_cast<size_t>(q.X) * 4, 4);
    // An RGB24 pixel holds red in bits 16 to 23, green in bits 8 to 15 and blue in bits 0 to 7.
    return RGB(static_cast<Byte>(pixel >> 16), static_cast<Byte>(pixel >> 8), static_cast<Byte>(pixel));
  }
  return ColorToRGB(FColor);
}

std::vector<TInvalidationEntry> TDesktop::InvalidationLogOf(HWND window) const {
  std::vector<TInvalidationEntry> out;
  for (const auto& e : FLog)
    if (e.Window == window) out.push_back(e);
  return out;
}

void TDesktop::AddLogEntry(const TInvalidationEntry& entry) {
  FLog.push_back(entry);
  if (FLog.size() > MaxLogEntries) FLog.pop_front();
}

void TDesktop::AddDirtyRect(const TRect& screenRect) {
  // Many small areas are worth less than their bounding box.
  constexpr size_t MaxDirtyRects = 64;
  if (screenRect.IsEmpty()) return;
  FDirty.Union(screenRect);
  // For example, a 65th separate rectangle collapses the region to its single bounding box.
  if (FDirty.Rects().size() > MaxDirtyRects) FDirty.Assign(FDirty.Bounds());
}

TRegion TDesktop::TakeDirtyRegion() {
  TRegion dirty;
  // Swapping hands out the accumulated region and leaves FDirty empty for the next round.
  std::swap(dirty, FDirty);
  return dirty;
}

void TDesktop::Reset() {
  // Iterates over a copy, because DestroyWindow changes TopLevels.
  for (HWND h : std::vector<HWND>(System().TopLevels)) DestroyWindow(h);
  FWidth = 1920;
  FHeight = 1080;
  FPixelsPerInch = 96;
  FColor = clBackground;
  FLog.clear();
  FDirty.Clear();
  System().CursorPos = TPoint();
  ApplyScreenDevice();
}

}  // namespace vcl

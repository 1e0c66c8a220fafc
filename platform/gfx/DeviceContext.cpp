// The handle table, DCs, objects, attributes, coordinates, clipping and saving.
#include "platform/gfx/DeviceContext.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "platform/gfx/DeviceContextImpl.h"
#include "platform/gfx/FilledSurface.h"
#include "platform/gfx/GraphicsObjects.h"
#include "platform/gfx/PendingFill.h"
#include "platform/rtl/LargeBlocks.h"

namespace vcl {
namespace gdi {

namespace {

// Handle = generation << 32 | (slot + 1): a freed slot's old handles never match again.
struct TSlot {
  std::unique_ptr<TGdiObject> Object;
  uint32_t Generation = 1;
};
// One handle table for the whole process, made on first use; the slot at index i answers handles
// whose low word is i + 1.
std::vector<TSlot>& Slots() {
  static std::vector<TSlot> slots;
  return slots;
}
// Indexes of emptied slots. AddObject takes them back last in, first out, before it grows the
// table.
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

// The default reporter. It writes the handle in hex to standard error.
void WriteRefusedHandle(const char* what, HGDIOBJ handle) {
  std::fprintf(stderr, "gfx: refused %s handle 0x%llx (freed, or never made)\n", what,
               static_cast<unsigned long long>(handle));
}
// The reporter that ReportRefusedHandle calls. SetRefusedHandleReporter swaps it and puts the
// default back in place of null, so it is never null.
TRefusedHandleReporter RefusedHandleReporter = &WriteRefusedHandle;

// Saturates instead of wrapping, so a coordinate pushed past Integer's range by large origins
// sticks at the nearest limit rather than jumping to the far side.
Integer Clamp32(Int64 v) {
  return static_cast<Integer>(std::clamp<Int64>(v, std::numeric_limits<Integer>::min(),
                                                std::numeric_limits<Integer>::max()));
}

}  // namespace

// Reuses the most recently freed slot before growing the table, and packs that slot's current
// generation above index + 1. A first object in an empty table lands in index 0 with generation 1
// and gets handle 0x100000001. After RemoveObject the slot's generation is 2, so its next object
// gets 0x200000001, and the old handle no longer matches it.
HGDIOBJ AddObject(std::unique_ptr<TGdiObject> object) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].Object = std::move(object);
  return (static_cast<HGDIOBJ>(slots[index].Generation) << 32) | (index + 1);
}

// Refuses handle 0, an index past the table, and a generation that differs from the slot's. A
// freed or reused slot therefore never answers an old handle.
TGdiObject* FindObject(HGDIOBJ handle) {
  const uint64_t slot = handle & 0xFFFFFFFFu;
  // AddObject always stores index + 1, so a low word of 0 names no slot.
  if (slot == 0) return nullptr;
  auto& slots = Slots();
  if (slot > slots.size()) return nullptr;
  TSlot& s = slots[slot - 1];
  if (s.Generation != static_cast<uint32_t>(handle >> 32)) return nullptr;
  return s.Object.get();
}

void ReportRefusedHandle(const char* what, HGDIOBJ handle) { RefusedHandleReporter(what, handle); }

// Does nothing for a handle FindObject refuses, so deleting twice is harmless.
void RemoveObject(HGDIOBJ handle) {
  if (!FindObject(handle)) return;
  const uint32_t index = static_cast<uint32_t>((handle & 0xFFFFFFFFu) - 1);
  TSlot& s = Slots()[index];
  // The object is moved out and destroyed when the function returns, after the slot has already
  // been retired and queued.
  std::unique_ptr<TGdiObject> dying = std::move(s.Object);
  // Generation 0 is skipped when the counter wraps, so a slot's generation stays nonzero.
  if (++s.Generation == 0) s.Generation = 1;
  FreeSlots().push_back(index);
}

// ---- Pixels ----------------------------------------------------------------------------------------

uint32_t* PixelRow(cairo_surface_t* surface, Integer y) {
  // Row y seen as 32-bit pixels. This holds only for the ARGB32 and RGB24 formats that bitmaps and
  // targets are limited to. The stride is widened before the multiply so the byte offset of a tall
  // surface does not overflow int.
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     static_cast<ptrdiff_t>(cairo_image_surface_get_stride(surface)) * y);
}

bool SurfaceHasAlpha(cairo_surface_t* surface) {
  return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
}

TRect SurfaceBounds(cairo_surface_t* surface) {
  return TRect(0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
}

// ARGB32 surfaces keep their color multiplied by alpha, so the color is divided back out with
// rounding. For alpha 128 and a stored red of 64: (64 * 255 + 64) / 128 = 128. RGB24 pixels pass
// through unchanged.
TColorRef ReadPixel(uint32_t p, bool hasAlpha) {
  if (hasAlpha) {
    const uint32_t a = p >> 24;
    // A fully transparent pixel has no recoverable color, so it reads as 0.
    if (a == 0) return 0;
    if (a < 255) {
      auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      p = (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
  }
  return ColorOfPixel(p);
}

// Thresholds each pixel inside both the DC's effective clip and surfaceRect to opaque white or
// opaque black, using luminance weights of 30/59/11 percent. 0x808080 gives (128*30 + 128*59 +
// 128*11) / 100 = 128 and becomes white; 0x7F7F7F gives 127 and becomes black. Alpha is dropped.
void MakeMono(TDcObj& dc, const TRect& surfaceRect) {
  for (const TRect& c : dc.EffectiveClip()) {
    TRect r;
    // A clip rectangle outside surfaceRect is skipped, so x and y never leave the surface.
    if (!IntersectRect(r, c, surfaceRect)) continue;
    for (Integer y = r.Top; y < r.Bottom; ++y) {
      uint32_t* row = PixelRow(dc.Surface, y);
      for (Integer x = r.Left; x < r.Right; ++x) {
        const uint32_t p = row[x];
        const uint32_t lum = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
        row[x] = lum >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
      }
    }
  }
}

// ---- DC records ---------------------------------------------------------------------------------------

TDcObj::~TDcObj() {
  // The context is destroyed before the surface reference, since it draws to that surface.
  if (FCairo) cairo_destroy(FCairo);
  if (Surface) cairo_surface_destroy(Surface);
}

// Takes a reference on the new surface before dropping the old one. The cached context is
// discarded because it was made for the old surface, and Cairo() remakes it on demand. Area and
// Mono are updated and the clip is invalidated even when the surface is unchanged.
void TDcObj::SetSurface(cairo_surface_t* surface, const TRect& area, bool mono) {
  if (surface != Surface) {
    if (FCairo) {
      cairo_destroy(FCairo);
      FCairo = nullptr;
    }
    if (surface) cairo_surface_reference(surface);
    if (Surface) cairo_surface_destroy(Surface);
    Surface = surface;
  }
  Area = area;
  Mono = mono;
  InvalidateClip();
}

// The context is made on first use and owned by the DC. SetSurface or the destructor destroys it.
// It stays null while the DC has no surface.
cairo_t* TDcObj::Cairo() {
  if (!FCairo && Surface) FCairo = cairo_create(Surface);
  return FCairo;
}

// Works in surface coordinates. The area is cut to the surface, then to the system clip, which is
// already in surface coordinates. Then it is cut to the DC's own clip, which is kept relative to
// the area and so is shifted by the area's corner. With the area at (100, 50), a clip rectangle
// (0, 0, 10, 10) becomes (100, 50, 110, 60).
TRegion TDcObj::ReachableRegion() const {
  if (!Surface) return TRegion();
  TRegion reach(IntersectionOf(Area, SurfaceBounds(Surface)));
  if (HasSystemClip) reach.Intersect(SystemClip);
  if (S.HasClip) {
    TRegion clip = S.Clip;
    clip.Offset(Area.Left, Area.Top);
    reach.Intersect(clip);
  }
  return reach;
}

// Returns the cached region while HasEffectiveRegion accepts it. Otherwise it rebuilds the region,
// stamps it with the target stamp, and marks it unfilled, so that the next EffectiveRegion fills
// the pending pixels over it once.
const TRegion& TDcObj::ClipRegion() {
  if (HasEffectiveRegion()) return S.Effective;
  S.Effective = ReachableRegion();
  S.EffectiveStamp = FTargetStamp;
  S.EffectiveFilled = false;
  return S.Effective;
}

const TRegion& TDcObj::EffectiveRegion() {
  ClipRegion();
  // Whatever the DC may draw on has its pixels from here on. A clip change that follows the
  // region only narrows it, so what was set stays set.
  if (!S.EffectiveFilled) {
    if (Surface) FillPending(Surface, S.Effective);
    S.EffectiveFilled = true;
  }
  return S.Effective;
}

// Logical to surface: subtract the window origin, add the viewport origin, mirror for
// right-to-left layout, then add the area's corner. All of this is done in 64 bits and clamped at
// the end. With window origin (10, 0), width 200, area left 100 and mirroring on, x = 15 gives 5,
// then 200 - 1 - 5 = 194, then 294.
TPoint TDcObj::ToSurface(Integer x, Integer y) const {
  Int64 dx = Int64{x} - S.WindowOrg.X + S.ViewportOrg.X;
  const Int64 dy = Int64{y} - S.WindowOrg.Y + S.ViewportOrg.Y;
  // A point is a pixel column, so it mirrors onto column width - 1 - x. Rectangle edges in
  // ToDevice mirror as width - edge instead.
  if (Mirrored()) dx = Int64{Width()} - 1 - dx;
  return {Clamp32(dx + Area.Left), Clamp32(dy + Area.Top)};
}

// Device coordinates, relative to the area and not yet offset by it. When mirrored, the left and
// right edges swap through the width: with width 200, edges 10 and 30 become 170 and 190.
TRect TDcObj::ToDevice(const TRect& r) const {
  Int64 l = Int64{r.Left} - S.WindowOrg.X + S.ViewportOrg.X;
  Int64 rr = Int64{r.Right} - S.WindowOrg.X + S.ViewportOrg.X;
  const Int64 t = Int64{r.Top} - S.WindowOrg.Y + S.ViewportOrg.Y;
  const Int64 b = Int64{r.Bottom} - S.WindowOrg.Y + S.ViewportOrg.Y;
  if (Mirrored()) {
    const Int64 w = Width();
    const Int64 nl = w - rr, nr = w - l;
    l = nl;
    rr = nr;
  }
  return TRect(Clamp32(l), Clamp32(t), Clamp32(rr), Clamp32(b));
}

// Adding the area is clamped again, because a device edge near the Integer limit plus the area's
// corner could still overflow.
TRect TDcObj::ToSurface(const TRect& logical) const {
  TRect d = ToDevice(logical);
  return TRect(Clamp32(Int64{d.Left} + Area.Left), Clamp32(Int64{d.Top} + Area.Top),
               Clamp32(Int64{d.Right} + Area.Left), Clamp32(Int64{d.Bottom} + Area.Top));
}

// The inverse of the point ToSurface. Mirroring with width - 1 - x is its own inverse, so the same
// formula undoes it.
TPoint TDcObj::FromSurface(Integer sx, Integer sy) const {
  Int64 dx = Int64{sx} - Area.Left;
  const Int64 dy = Int64{sy} - Area.Top;
  if (Mirrored()) dx = Int64{Width()} - 1 - dx;
  return {Clamp32(dx + S.WindowOrg.X - S.ViewportOrg.X), Clamp32(dy + S.WindowOrg.Y - S.ViewportOrg.Y)};
}

// ---- Stock objects -------------------------------------------------------------------------------

namespace {

// One handle per stock index 0..19, zero until first asked for. GetStockObject remakes an entry
// whose handle no longer resolves.
std::array<HGDIOBJ, 20>& StockTable() {
  static std::array<HGDIOBJ, 20> table{};
  return table;
}

// A permanent object survives DeleteObject, which reports success but keeps the object.
HGDIOBJ AddPermanent(std::unique_ptr<TGdiObject> object) {
  object->Permanent = true;
  return AddObject(std::move(object));
}

// Makes a new stock object for the index, or returns 0 for an index with no case. Brushes and pens
// are permanent table objects. Fonts come from the font cache instead.
HGDIOBJ MakeStock(Integer index) {
  auto brush = [](UINT style, TColorRef c) {
    LOGBRUSH b;
    b.lbStyle = style;
    b.lbColor = c;
    return AddPermanent(std::make_unique<TBrushObj>(b));
  };
  auto pen = [](UINT style, TColorRef c) {
    LOGPEN p;
    p.lopnStyle = style;
    p.lopnColor = c;
    return AddPermanent(std::make_unique<TPenObj>(p));
  };
  // Both font groups start from the default face and height. The fixed-pitch group then changes
  // only the face and the pitch.
  TLogFont font;
  font.lfFaceName = DefaultFontName;
  font.lfHeight = DefaultFontHeight;
  switch (index) {
    case WHITE_BRUSH: return brush(BS_SOLID, 0xFFFFFF);
    case LTGRAY_BRUSH: return brush(BS_SOLID, 0xC0C0C0);
    case GRAY_BRUSH: return brush(BS_SOLID, 0x808080);
    case DKGRAY_BRUSH: return brush(BS_SOLID, 0x404040);
    case BLACK_BRUSH: return brush(BS_SOLID, 0);
    case NULL_BRUSH: return brush(BS_NULL, 0);
    case DC_BRUSH: return brush(BS_SOLID, 0xFFFFFF);
    case WHITE_PEN: return pen(PS_SOLID, 0xFFFFFF);
    case BLACK_PEN: return pen(PS_SOLID, 0);
    case NULL_PEN: return pen(PS_NULL, 0);
    case DC_PEN: return pen(PS_SOLID, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      font.lfFaceName = "Courier New";
      font.lfPitchAndFamily = FIXED_PITCH;
      return FontCacheHandle(font);
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT:
      return FontCacheHandle(font);
    default:
      return 0;
  }
}

// A 1x1 RGB24 bitmap, flagged monochrome, that each new memory DC starts with selected. It is
// remade if its handle stops resolving. The reference from cairo_image_surface_create goes to the
// bitmap object, as it does in CreateBitmap.
HBITMAP StockBitmap() {
  static HBITMAP bitmap = 0;
  if (!FindObject(bitmap)) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    auto obj = std::make_unique<TBitmapObj>(s, true);
    bitmap = AddPermanent(std::move(obj));
  }
  return bitmap;
}

}  // namespace

// Resets every field to its default, then selects the stock system font, white brush and black
// pen. Their handles and their descriptions are both kept in the state.
void InitDcState(TDcState& s) {
  s = TDcState();
  s.FontHandle = GetStockObject(SYSTEM_FONT);
  s.Font = FontCacheResource(s.FontHandle);
  s.BrushHandle = GetStockObject(WHITE_BRUSH);
  s.Brush = Find<TBrushObj>(s.BrushHandle, TKind::Brush)->Brush;
  s.PenHandle = GetStockObject(BLACK_PEN);
  s.Pen = Find<TPenObj>(s.PenHandle, TKind::Pen)->Pen;
}

// Handles 1..SystemColorCount stand for system colors offset by one, so brush 6 resolves to a
// solid brush of GetSysColor(5). Any other handle must be a live brush object. Handle 0 and other
// kinds give false.
bool ResolveBrush(HBRUSH brush, LOGBRUSH& out) {
  if (brush > 0 && brush <= static_cast<HBRUSH>(SystemColorCount)) {
    out = LOGBRUSH{BS_SOLID, GetSysColor(static_cast<Integer>(brush) - 1), 0};
    return true;
  }
  if (auto* b = Find<TBrushObj>(brush, TKind::Brush)) {
    out = b->Brush;
    return true;
  }
  return false;
}

}  // namespace gdi

using namespace gdi;

// Returns the previous reporter. Passing null restores the default writer.
TRefusedHandleReporter SetRefusedHandleReporter(TRefusedHandleReporter reporter) {
  return std::exchange(RefusedHandleReporter, reporter ? reporter : &WriteRefusedHandle);
}

// ---- Stock and created objects ------------------------------------------------------------------

HGDIOBJ GetStockObject(Integer index) {
  if (index < 0 || index >= 20) return 0;
  HGDIOBJ& h = StockTable()[static_cast<size_t>(index)];
  // A stock entry that no longer resolves, such as a font the cache has let go, is made again, so
  // the same index can return a different handle.
  if (!FindObject(h)) h = MakeStock(index);
  return h;
}

// The color is normalized through ColorToRGB and kept to its low 24 bits. Styles past BS_HATCHED
// fall back to solid.
HBRUSH CreateBrushIndirect(const LOGBRUSH& brush) {
  LOGBRUSH b = brush;
  b.lbColor = ColorToRGB(static_cast<TColor>(b.lbColor)) & 0xFFFFFF;
  if (b.lbStyle > BS_HATCHED) b.lbStyle = BS_SOLID;
  return AddObject(std::make_unique<TBrushObj>(b));
}

HBRUSH CreateSolidBrush(TColorRef color) { return CreateBrushIndirect(LOGBRUSH{BS_SOLID, color, 0}); }

HBRUSH CreateHatchBrush(Integer hatch, TColorRef color) {
  // Only the hatch styles from horizontal through diagonal cross are accepted; anything else makes
  // no brush.
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return 0;
  return CreateBrushIndirect(LOGBRUSH{BS_HATCHED, color, hatch});
}

// Keeps one permanent brush per system color and makes it on first request. When the color table
// has changed since the last call, the existing brush is recolored in place, so callers holding
// the handle see the new color and the handle stays the same. colors records the color last handed
// out for each index.
HBRUSH GetSysColorBrush(Integer index) {
  static std::array<HBRUSH, SystemColorCount> brushes{};
  static std::array<TColorRef, SystemColorCount> colors{};
  if (index < 0 || index >= SystemColorCount) return 0;
  const auto i = static_cast<size_t>(index);
  auto* b = Find<TBrushObj>(brushes[i], TKind::Brush);
  const TColorRef c = GetSysColor(index);
  if (!b) {
    brushes[i] = AddPermanent(std::make_unique<TBrushObj>(LOGBRUSH{BS_SOLID, c, 0}));
  } else if (colors[i] != c) {
    b->Brush.lbColor = c;  // the table changed (theme or test)
  }
  colors[i] = c;
  return brushes[i];
}

// Color is normalized as for brushes. A style outside the known range is replaced whole by
// PS_SOLID, which drops any bits outside the style mask too. Only the horizontal width is clamped,
// to 0..10000.
HPEN CreatePenIndirect(const LOGPEN& pen) {
  LOGPEN p = pen;
  p.lopnColor = ColorToRGB(static_cast<TColor>(p.lopnColor)) & 0xFFFFFF;
  if ((p.lopnStyle & PS_STYLE_MASK) > PS_ALTERNATE) p.lopnStyle = PS_SOLID;
  p.lopnWidth.X = std::clamp(p.lopnWidth.X, 0, 10000);
  return AddObject(std::make_unique<TPenObj>(p));
}

HPEN CreatePen(UINT style, Integer width, TColorRef color) {
  LOGPEN p;
  p.lopnStyle = style;
  p.lopnWidth = TPoint(width, 0);
  p.lopnColor = color;
  return CreatePenIndirect(p);
}

// Font handles come from the font cache, not straight from AddObject.
HFONT CreateFontIndirect(const TLogFont& font) { return FontCacheHandle(font); }

// Accepts only a healthy image surface in ARGB32 or RGB24, the 32-bit layouts that the pixel code
// here reads. The bitmap takes its own reference, so the caller still owns and must release its
// own.
HBITMAP CreateBitmapFromSurface(cairo_surface_t* surface, bool monochrome) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
    return 0;
  const auto format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return 0;
  cairo_surface_reference(surface);
  return AddObject(std::make_unique<TBitmapObj>(surface, monochrome));
}

namespace {

// Every pixel of a block of rows set to one value: the first row filled, the others copied from it.
void FillPixelRows(unsigned char* data, int stride, Integer width, Integer height, uint32_t pixel) {
  auto* first = reinterpret_cast<uint32_t*>(data);
  std::fill_n(first, width, pixel);
  for (Integer y = 1; y < height; ++y)
    std::memcpy(data + static_cast<ptrdiff_t>(stride) * y, first, static_cast<size_t>(width) * sizeof(uint32_t));
}

// The pixels a surface owns, and their size, which their freeing needs.
struct TSurfacePixels {
  // The byte count given to AllocateLargeBlock. FreeLargeBlock needs the same count back.
  size_t Bytes;
  unsigned char* Data = nullptr;
};

// Runs as Cairo's user-data destroy callback when the surface's last reference goes. It frees the
// block, then the record.
void FreeSurfacePixels(void* owned) {
  auto* pixels = static_cast<TSurfacePixels*>(owned);
  FreeLargeBlock(pixels->Data, pixels->Bytes);
  delete pixels;
}

}  // namespace

// Returns a surface over uninitialized pixels, or null for a bad size or a failed allocation. The
// pixels belong to the surface through user data, so destroying the surface frees them.
cairo_surface_t* CreateUnsetSurface(cairo_format_t format, Integer width, Integer height) {
  // Cairo's own surfaces come cleared (a pass over every pixel, more once the allocator serves
  // frame-sized blocks from its heap); the caller sets these pixels itself.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  const int stride = cairo_format_stride_for_width(format, width);
  // A format Cairo cannot give a stride for yields zero or less and is refused.
  if (stride <= 0) return nullptr;
  // A frame's pixels go back to the system whole with their surface (see LargeBlocks.h).
  auto* pixels = new (std::nothrow) TSurfacePixels{static_cast<size_t>(stride) * static_cast<size_t>(height)};
  if (!pixels) return nullptr;
  pixels->Data = static_cast<unsigned char*>(AllocateLargeBlock(pixels->Bytes));
  if (!pixels->Data) {
    delete pixels;
    return nullptr;
  }
  // cairo_image_surface_create_for_data does not own the buffer. The user-data entry below is what
  // ties the two lifetimes together.
  cairo_surface_t* s = cairo_image_surface_create_for_data(pixels->Data, format, width, height, stride);
  // Only the key's address matters; it identifies the entry.
  static const cairo_user_data_key_t kOwnedPixels{};
  // If the status check fails, set_user_data is never called. If set_user_data fails, the callback
  // is not attached. Either way the pixels are freed by hand exactly once.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(s, &kOwnedPixels, pixels, FreeSurfacePixels) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    FreeSurfacePixels(pixels);
    return nullptr;
  }
  return s;
}

cairo_surface_t* CreateFilledSurface(cairo_format_t format, Integer width, Integer height, uint32_t pixel) {
  cairo_surface_t* s = CreateUnsetSurface(format, width, height);
  // A null surface from a refused size or a failed allocation is passed back without filling.
  if (s) FillPixelRows(cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s), width, height, pixel);
  return s;
}

namespace {

// A new bitmap starts black (opaque), or black and transparent with alpha. Double-buffered
// windows start one at every paint, so it costs one row filled and copied down.
void FillStartPixels(cairo_surface_t* s) {
  // ARGB32 starts as 0, which is transparent black in premultiplied form. RGB24 starts as
  // 0xFF000000, opaque black. Cairo is told the pixels changed, because they were written
  // directly.
  const Integer width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
  if (width <= 0 || height <= 0) return;
  const uint32_t start = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32 ? 0u : 0xFF000000u;
  FillPixelRows(cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s), width, height, start);
  cairo_surface_mark_dirty(s);
}

}  // namespace

// Flushing first lets pending Cairo drawing reach the pixels before they are overwritten.
void gdi::ClearBitmap(HBITMAP bitmap) {
  if (cairo_surface_t* s = GetBitmapSurface(bitmap)) {
    cairo_surface_flush(s);
    FillStartPixels(s);
  }
}

// A depth of 32 selects ARGB32, and every other depth selects RGB24. A depth of 1 also sets the
// monochrome flag and thresholds the source. The bits are read as 32-bit pixels, row after row,
// width per row with no padding, whatever the depth.
HBITMAP CreateBitmap(Integer width, Integer height, UINT planes, UINT bitsPerPixel, const void* bits) {
  // Beyond 32768 a side Cairo refuses the surface anyway; refuse it here with a clear 0.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || planes != 1) return 0;
  const bool alpha = bitsPerPixel == 32;
  const cairo_format_t format = alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
  if (!bits) {
    // A new bitmap starts black (opaque), or black and transparent with alpha. Double-buffered
    // windows make one of these per paint, so it must cost no more than that one fill.
    cairo_surface_t* s = CreateFilledSurface(format, width, height, alpha ? 0u : 0xFF000000u);
    // The monochrome flag follows the depth even here, where no pixels need thresholding.
    return s ? AddObject(std::make_unique<TBitmapObj>(s, bitsPerPixel == 1)) : 0;
  }
  cairo_surface_t* s = cairo_image_surface_create(format, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return 0;
  }
  // Flushed before the direct pixel writes, as Cairo requires.
  cairo_surface_flush(s);
  const bool mono = bitsPerPixel == 1;
  const auto* src = static_cast<const uint32_t*>(bits);
  for (Integer y = 0; y < height; ++y) {
    uint32_t* row = PixelRow(s, y);
    for (Integer x = 0; x < width; ++x) {
      uint32_t p = src[static_cast<size_t>(y) * width + x];
      if (alpha) {
        const uint32_t a = p >> 24;
        // Source alpha is straight, so the color is multiplied in with rounding. Alpha 128 with
        // red 255 gives (255 * 128 + 127) / 255 = 128.
        auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
        p = (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) | pm(p & 0xFF);
      } else {
        // The top byte is forced opaque, so the threshold below sees only color.
        p |= 0xFF000000u;
        if (mono) {
          // The same 30/59/11 threshold as MakeMono.
          const uint32_t lum = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
          p = lum >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
        }
      }
      row[x] = p;
    }
  }
  cairo_surface_mark_dirty(s);
  HBITMAP h = AddObject(std::make_unique<TBitmapObj>(s, mono));
  return h;
}

// A monochrome memory DC gets a one-bit bitmap; every other DC, and DC 0, gets a 24-bit one. A
// nonzero handle that is not a DC gives 0.
HBITMAP CreateCompatibleBitmap(HDC dc, Integer width, Integer height) {
  if (dc) {
    auto* d = FindDc(dc);
    if (!d) return 0;
    if (d->Type == TDcType::Memory && d->Mono) return CreateBitmap(width, height, 1, 1);
  }
  return CreateBitmap(width, height, 1, 24);
}

cairo_surface_t* GetBitmapSurface(HBITMAP bitmap) {
  auto* b = Find<TBitmapObj>(bitmap, TKind::Bitmap);
  return b ? b->Surface : nullptr;
}

bool IsMonochromeBitmap(HBITMAP bitmap) {
  auto* b = Find<TBitmapObj>(bitmap, TKind::Bitmap);
  return b && b->Mono;
}

// ---- Regions ---------------------------------------------------------------------------------------

namespace {
// The type depends only on the rectangle count: none, one, or more.
Integer RegionType(const TRegion& r) {
  if (r.IsEmpty()) return NULLREGION;
  return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
// Null for 0, for a freed handle, or for a handle of another kind.
TRegion* RegionOf(HRGN h) {
  auto* r = Find<TRegionObj>(h, TKind::Region);
  return r ? &r->Region : nullptr;
}
}  // namespace

// The corners are put in order, so (10, 20, 0, 5) makes the rectangle (0, 5, 10, 20).
HRGN CreateRectRgn(Integer left, Integer top, Integer right, Integer bottom) {
  auto r = std::make_unique<TRegionObj>();
  r->Region.Assign(TRect(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)));
  return AddObject(std::move(r));
}

HRGN CreateRectRgnIndirect(const TRect& r) { return CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom); }

// RGN_COPY ignores src2. The result is built on a copy and then moved in, so dest may also be src1
// or src2. An unknown mode leaves dest untouched.
Integer CombineRgn(HRGN dest, HRGN src1, HRGN src2, Integer mode) {
  TRegion* d = RegionOf(dest);
  TRegion* a = RegionOf(src1);
  TRegion* b = mode == RGN_COPY ? a : RegionOf(src2);
  if (!d || !a || !b) return RGN_ERROR;
  TRegion result = *a;
  switch (mode) {
    case RGN_AND: result.Intersect(*b); break;
    case RGN_OR: result.Union(*b); break;
    case RGN_XOR: result.Xor(*b); break;
    case RGN_DIFF: result.Subtract(*b); break;
    case RGN_COPY: break;
    default: return RGN_ERROR;
  }
  *d = std::move(result);
  return RegionType(*d);
}

Integer OffsetRgn(HRGN region, Integer dx, Integer dy) {
  TRegion* r = RegionOf(region);
  if (!r) return RGN_ERROR;
  r->Offset(dx, dy);
  return RegionType(*r);
}

Integer GetRgnBox(HRGN region, TRect& rect) {
  TRegion* r = RegionOf(region);
  if (!r) return RGN_ERROR;
  rect = r->Bounds();
  return RegionType(*r);
}

bool SetRectRgn(HRGN region, Integer left, Integer top, Integer right, Integer bottom) {
  TRegion* r = RegionOf(region);
  if (!r) return false;
  r->Assign(TRect(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)));
  return true;
}

bool PtInRegion(HRGN region, Integer x, Integer y) {
  TRegion* r = RegionOf(region);
  return r && r->Contains(TPoint(x, y));
}

// True when the rectangle overlaps the region at all, not only when the region contains it.
bool RectInRegion(HRGN region, const TRect& rect) {
  TRegion* r = RegionOf(region);
  return r && r->Intersects(rect);
}

bool EqualRgn(HRGN a, HRGN b) {
  TRegion* ra = RegionOf(a);
  TRegion* rb = RegionOf(b);
  return ra && rb && ra->SameAs(*rb);
}

// Points into the region object itself, so the pointer lasts only until the region is deleted.
const TRegion* GetRegionData(HRGN region) { return RegionOf(region); }

// ---- DCs ----------------------------------------------------------------------------------------------

namespace {

// Empty until SetWindowDCProvider installs one. WindowOrScreenDC tests it for that.
TWindowDCProvider& WindowDCProvider() {
  static TWindowDCProvider provider;
  return provider;
}

// Keeps the values TScreenDevice starts with until SetScreenDevice replaces them.
TScreenDevice& Screen() {
  static TScreenDevice screen;
  return screen;
}

// SelectCount is how many DCs hold the bitmap, and DeleteObject refuses a bitmap while it is
// nonzero. The old bitmap's count is dropped only if that bitmap still resolves. The DC then draws
// on the whole new bitmap.
void SelectBitmap(TDcObj& dc, HBITMAP handle, TBitmapObj* bitmap) {
  if (auto* old = Find<TBitmapObj>(dc.S.BitmapHandle, TKind::Bitmap)) --old->SelectCount;
  dc.S.BitmapHandle = handle;
  ++bitmap->SelectCount;
  dc.SetSurface(bitmap->Surface, SurfaceBounds(bitmap->Surface), bitmap->Mono);
}

// A screen DC draws on a 1x1 placeholder. SetSurface takes its own reference, so the creation
// reference is dropped straight after. ReleaseDC frees the DC.
HDC NewScreenDC() {
  auto dc = std::make_unique<TDcObj>();
  dc->Type = TDcType::Screen;
  InitDcState(dc->S);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  dc->SetSurface(s, TRect(0, 0, 1, 1), false);
  cairo_surface_destroy(s);
  dc->ReleaseWithReleaseDC = true;
  return AddObject(std::move(dc));
}

}  // namespace

// The source DC is only checked for validity; nothing else is taken from it. The raw pointer stays
// valid after the move, because the table now owns the object.
HDC CreateCompatibleDC(HDC dc) {
  if (dc && !FindDc(dc)) return 0;
  auto obj = std::make_unique<TDcObj>();
  obj->Type = TDcType::Memory;
  InitDcState(obj->S);
  TDcObj* raw = obj.get();
  HDC h = AddObject(std::move(obj));
  HBITMAP stock = StockBitmap();
  SelectBitmap(*raw, stock, Find<TBitmapObj>(stock, TKind::Bitmap));
  return h;
}

// The DC is registered first because SetDCTarget finds it by handle. If the target is refused, the
// handle is removed again and 0 is returned.
HDC CreateTargetDC(const TDcTarget& target) {
  auto obj = std::make_unique<TDcObj>();
  obj->Type = TDcType::Target;
  InitDcState(obj->S);
  HDC h = AddObject(std::move(obj));
  if (!SetDCTarget(h, target)) {
    RemoveObject(h);
    return 0;
  }
  return h;
}

// Memory DCs are refused, since they draw on their selected bitmap. SetSurface invalidated the
// clip before the system clip changed, so it is invalidated again once the new visible region is
// in place. The visible region is copied and used in surface coordinates.
bool SetDCTarget(HDC dc, const TDcTarget& target) {
  auto* d = FindDc(dc);
  if (!d || d->Type == TDcType::Memory || !target.Surface ||
      cairo_surface_get_type(target.Surface) != CAIRO_SURFACE_TYPE_IMAGE)
    return false;
  const auto format = cairo_image_surface_get_format(target.Surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
  d->SetSurface(target.Surface, target.Area, false);
  d->HasSystemClip = target.VisibleRegion != nullptr;
  d->SystemClip = target.VisibleRegion ? *target.VisibleRegion : TRegion();
  d->InvalidateClip();
  return true;
}

// Drops the selected bitmap's count first, so that bitmap can be deleted afterwards.
bool DeleteDC(HDC dc) {
  auto* d = FindDc(dc);
  if (!d) return false;
  if (auto* b = Find<TBitmapObj>(d->S.BitmapHandle, TKind::Bitmap)) --b->SelectCount;
  RemoveObject(dc);
  return true;
}

void SetWindowDCProvider(TWindowDCProvider provider) { WindowDCProvider() = std::move(provider); }

namespace {
// A DC the window layer makes for the window (freed by ReleaseDC), or a screen DC for window 0.
HDC WindowOrScreenDC(HWND window, bool wholeWindow) {
  if (auto& p = WindowDCProvider()) {
    HDC dc = p(window, wholeWindow);
    if (auto* d = FindDc(dc)) d->ReleaseWithReleaseDC = true;
    if (dc || window) return dc;
  }
  return window ? 0 : NewScreenDC();
}
}  // namespace

HDC GetDC(HWND window) { return WindowOrScreenDC(window, false); }

HDC GetWindowDC(HWND window) { return WindowOrScreenDC(window, true); }

// The window is ignored. Only DCs marked for ReleaseDC are freed; any other DC gets 0 and stays.
Integer ReleaseDC(HWND, HDC dc) {
  auto* d = FindDc(dc);
  if (!d || !d->ReleaseWithReleaseDC) return 0;
  RemoveObject(dc);
  return 1;
}

TScreenDevice ScreenDevice() { return Screen(); }

// Width and height are raised to at least 1, and pixels per inch is held to 24..960.
void SetScreenDevice(const TScreenDevice& device) {
  TScreenDevice d = device;
  d.Width = std::max(1, d.Width);
  d.Height = std::max(1, d.Height);
  d.PixelsPerInch = std::clamp(d.PixelsPerInch, 24, 960);
  Screen() = d;
}

// Screen DCs report the screen's size and other DCs their area. Every DC that is not monochrome
// reports 32 bits. Unknown indexes and unknown DCs give 0.
Integer GetDeviceCaps(HDC dc, Integer index) {
  auto* d = FindDc(dc);
  if (!d) return 0;
  const bool screen = d->Type == TDcType::Screen;
  switch (index) {
    case HORZRES: return screen ? Screen().Width : d->Area.Width();
    case VERTRES: return screen ? Screen().Height : d->Area.Height();
    case BITSPIXEL: return d->Mono ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return Screen().PixelsPerInch;
    default: return 0;
  }
}

// Pushes a full copy of the state and returns the new depth, counted from 1.
Integer SaveDC(HDC dc) {
  auto* d = FindDc(dc);
  if (!d) return 0;
  d->Saved.push_back(d->S);
  return static_cast<Integer>(d->Saved.size());
}

bool RestoreDC(HDC dc, Integer savedDC) {
  auto* d = FindDc(dc);
  if (!d) return false;
  const auto count = static_cast<Integer>(d->Saved.size());
  // A negative level counts back from the newest save. With 3 saves, -1 means level 3 and -3 means
  // level 1. The chosen save and every later one are dropped.
  const Integer level = savedDC < 0 ? count + 1 + savedDC : savedDC;
  if (level < 1 || level > count) return false;
  TDcState state = d->Saved[static_cast<size_t>(level - 1)];
  d->Saved.resize(static_cast<size_t>(level - 1));
  const HBITMAP bitmap = state.BitmapHandle;
  // The bitmap is kept out of the plain copy so that a change goes through SelectBitmap, which
  // keeps SelectCount and the surface in step.
  state.BitmapHandle = d->S.BitmapHandle;
  d->S = std::move(state);
  // A bitmap deleted since the save cannot come back; the current one stays then.
  if (d->Type == TDcType::Memory && bitmap != d->S.BitmapHandle)
    if (auto* b = Find<TBitmapObj>(bitmap, TKind::Bitmap)) SelectBitmap(*d, bitmap, b);
  // The saved font may have left the cache since the save; the stock system font replaces it.
  if (!FontCacheResource(d->S.FontHandle)) {
    d->S.FontHandle = GetStockObject(SYSTEM_FONT);
    d->S.Font = FontCacheResource(d->S.FontHandle);
  }
  return true;
}

// ---- Selecting and deleting ---------------------------------------------------------------------------

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  // Returns the previous handle of the same kind, or 0 on failure. Bitmaps go only into memory
  // DCs, and reselecting the current bitmap changes nothing. A region becomes the DC's clip, and
  // the value returned is the clip type, not a handle.
  auto* d = FindDc(dc);
  TGdiObject* o = FindObject(object);
#ifdef VCL_ENABLE_ASSERTS
  if (!o && object) ReportRefusedHandle("graphics object", object);
#endif
  if (!d || !o) return 0;
  HGDIOBJ old = 0;
  switch (o->Kind) {
    case TKind::Font:
      old = d->S.FontHandle;
      d->S.FontHandle = object;
      d->S.Font = static_cast<TFontObj*>(o)->Resource;
      return old;
    case TKind::Brush:
      old = d->S.BrushHandle;
      d->S.BrushHandle = object;
      d->S.Brush = static_cast<TBrushObj*>(o)->Brush;
      return old;
    case TKind::Pen:
      old = d->S.PenHandle;
      d->S.PenHandle = object;
      d->S.Pen = static_cast<TPenObj*>(o)->Pen;
      return old;
    case TKind::Bitmap: {
      if (d->Type != TDcType::Memory) return 0;
      auto* b = static_cast<TBitmapObj*>(o);
      old = d->S.BitmapHandle;
      if (old != object) SelectBitmap(*d, object, b);
      return old;
    }
    case TKind::Region:
      return static_cast<HGDIOBJ>(SelectClipRgn(dc, object));
    case TKind::Dc:
      return 0;
  }
  return 0;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT objectType) {
  auto* d = FindDc(dc);
  if (!d) return 0;
  switch (objectType) {
    case OBJ_FONT: return d->S.FontHandle;
    case OBJ_BRUSH: return d->S.BrushHandle;
    case OBJ_PEN: return d->S.PenHandle;
    case OBJ_BITMAP: return d->S.BitmapHandle;
    default: return 0;
  }
}

// DCs are refused here. Permanent objects report success and stay. A bitmap still selected into a
// DC is refused. Fonts, brushes and pens are removed even while selected; a DC's handle to them
// then stops resolving.
bool DeleteObject(HGDIOBJ object) {
  TGdiObject* o = FindObject(object);
#ifdef VCL_ENABLE_ASSERTS
  if (!o && object) ReportRefusedHandle("graphics object", object);
#endif
  if (!o || o->Kind == TKind::Dc) return false;
  if (o->Permanent) return true;
  if (o->Kind == TKind::Bitmap && static_cast<TBitmapObj*>(o)->SelectCount > 0) return false;
  RemoveObject(object);
  return true;
}

Integer GetObjectType(HGDIOBJ object) {
  TGdiObject* o = FindObject(object);
  if (!o) return 0;
  switch (o->Kind) {
    case TKind::Dc: return static_cast<TDcObj*>(o)->Type == TDcType::Memory ? OBJ_MEMDC : OBJ_DC;
    case TKind::Font: return OBJ_FONT;
    case TKind::Brush: return OBJ_BRUSH;
    case TKind::Pen: return OBJ_PEN;
    case TKind::Bitmap: return OBJ_BITMAP;
    case TKind::Region: return OBJ_REGION;
  }
  return 0;
}

bool GetObject(HGDIOBJ object, TLogFont& out) {
  auto* f = Find<TFontObj>(object, TKind::Font);
  if (!f) return false;
  out = f->Resource->LogFont();
  return true;
}

bool GetObject(HGDIOBJ object, LOGBRUSH& out) {
  auto* b = Find<TBrushObj>(object, TKind::Brush);
  if (!b) return false;
  out = b->Brush;
  return true;
}

bool GetObject(HGDIOBJ object, LOGPEN& out) {
  auto* p = Find<TPenObj>(object, TKind::Pen);
  if (!p) return false;
  out = p->Pen;
  return true;
}

// bmBits points at the live pixels, which stay valid as long as the bitmap. A monochrome bitmap
// reports 1 bit per pixel although it stores 32.
bool GetObject(HGDIOBJ object, BITMAP& out) {
  auto* b = Find<TBitmapObj>(object, TKind::Bitmap);
  if (!b) return false;
  out = BITMAP();
  out.bmWidth = cairo_image_surface_get_width(b->Surface);
  out.bmHeight = cairo_image_surface_get_height(b->Surface);
  out.bmWidthBytes = cairo_image_surface_get_stride(b->Surface);
  out.bmBitsPixel = b->Mono ? 1 : (SurfaceHasAlpha(b->Surface) ? 32 : 24);
  out.bmBits = cairo_image_surface_get_data(b->Surface);
  return true;
}

cairo_surface_t* GetDCSurface(HDC dc) {
  auto* d = FindDc(dc);
  // Pending fills are done over the whole surface, not just the DC's clip.
  if (d) FillPending(d->Surface);  // the caller may read or draw anywhere on it
  return d ? d->Surface : nullptr;
}

TRect GetDCArea(HDC dc) {
  auto* d = FindDc(dc);
  return d ? d->Area : TRect();
}

// ---- Attributes ----------------------------------------------------------------------------------------

namespace {

// Sets one field of the DC's state and returns its old value; `fail` for an unknown DC.
template <class T>
T SetState(HDC dc, T TDcState::*field, T value, T fail) {
  auto* d = FindDc(dc);
  if (!d) return fail;
  const T old = d->S.*field;
  d->S.*field = value;
  return old;
}

template <class T>
T GetState(HDC dc, T TDcState::*field, T fail) {
  auto* d = FindDc(dc);
  return d ? d->S.*field : fail;
}

// Moves one of the DC's origins to place(current); the old origin goes to `old`.
template <class Place>
bool MoveOrigin(HDC dc, TPoint TDcState::*origin, TPoint* old, Place place) {
  auto* d = FindDc(dc);
  if (!d) return false;
  if (old) *old = d->S.*origin;
  d->S.*origin = place(d->S.*origin);
  return true;
}

bool GetOrigin(HDC dc, TPoint TDcState::*origin, TPoint& out) {
  auto* d = FindDc(dc);
  if (!d) return false;
  out = d->S.*origin;
  return true;
}

// The same normalization brushes and pens get: through ColorToRGB, then the low 24 bits.
TColorRef PlainColor(TColorRef color) { return ColorToRGB(static_cast<TColor>(color)) & 0xFFFFFF; }

}  // namespace

UINT SetTextAlign(HDC dc, UINT value) { return SetState(dc, &TDcState::TextAlign, value, 0u); }
UINT GetTextAlign(HDC dc) { return GetState(dc, &TDcState::TextAlign, 0u); }

TColorRef SetTextColor(HDC dc, TColorRef color) {
  return SetState(dc, &TDcState::TextColor, PlainColor(color), CLR_INVALID);
}
TColorRef GetTextColor(HDC dc) { return GetState(dc, &TDcState::TextColor, CLR_INVALID); }
TColorRef SetBkColor(HDC dc, TColorRef color) {
  return SetState(dc, &TDcState::BkColor, PlainColor(color), CLR_INVALID);
}
TColorRef GetBkColor(HDC dc) { return GetState(dc, &TDcState::BkColor, CLR_INVALID); }
Integer SetBkMode(HDC dc, Integer mode) {
  // An unknown mode returns 0 and leaves the DC unchanged.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return SetState(dc, &TDcState::BkMode, mode, 0);
}
Integer GetBkMode(HDC dc) { return GetState(dc, &TDcState::BkMode, 0); }
Integer SetROP2(HDC dc, Integer mode) {
  // Outside R2_BLACK..R2_WHITE the mode is refused with 0 and not stored.
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  return SetState(dc, &TDcState::Rop2, mode, 0);
}
Integer GetROP2(HDC dc) { return GetState(dc, &TDcState::Rop2, 0); }
DWORD SetLayout(HDC dc, DWORD layout) {
  // Only the right-to-left and bitmap-orientation bits are kept. An unknown DC gives all bits set.
  return SetState(dc, &TDcState::Layout, DWORD(layout & (LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED)),
                  DWORD(0xFFFFFFFF));
}
DWORD GetLayout(HDC dc) { return GetState(dc, &TDcState::Layout, DWORD(0xFFFFFFFF)); }

bool SetBrushOrgEx(HDC dc, Integer x, Integer y, TPoint* old) {
  return MoveOrigin(dc, &TDcState::BrushOrg, old, [&](TPoint) { return TPoint(x, y); });
}
bool SetViewportOrgEx(HDC dc, Integer x, Integer y, TPoint* old) {
  return MoveOrigin(dc, &TDcState::ViewportOrg, old, [&](TPoint) { return TPoint(x, y); });
}
bool GetViewportOrgEx(HDC dc, TPoint& origin) { return GetOrigin(dc, &TDcState::ViewportOrg, origin); }
bool OffsetViewportOrgEx(HDC dc, Integer dx, Integer dy, TPoint* old) {
  return MoveOrigin(dc, &TDcState::ViewportOrg, old, [&](TPoint at) { return at + TPoint(dx, dy); });
}
bool SetWindowOrgEx(HDC dc, Integer x, Integer y, TPoint* old) {
  return MoveOrigin(dc, &TDcState::WindowOrg, old, [&](TPoint) { return TPoint(x, y); });
}
bool GetWindowOrgEx(HDC dc, TPoint& origin) { return GetOrigin(dc, &TDcState::WindowOrg, origin); }
// Goes through surface coordinates and then removes the area, so it shares ToSurface's mirroring
// and clamping. A count of zero or less changes nothing and still returns true.
bool LPtoDP(HDC dc, TPoint* points, Integer count) {
  auto* d = FindDc(dc);
  if (!d || !points) return false;
  for (Integer i = 0; i < count; ++i) {
    const TPoint s = d->ToSurface(points[i].X, points[i].Y);
    points[i] = TPoint(s.X - d->Area.Left, s.Y - d->Area.Top);
  }
  return true;
}
bool DPtoLP(HDC dc, TPoint* points, Integer count) {
  auto* d = FindDc(dc);
  if (!d || !points) return false;
  // The area is added back before FromSurface, which is the exact reverse of LPtoDP.
  for (Integer i = 0; i < count; ++i) points[i] = d->FromSurface(points[i].X + d->Area.Left, points[i].Y + d->Area.Top);
  return true;
}

// ---- Clipping ------------------------------------------------------------------------------------------

namespace {
// Rebuilds the effective clip if it is stale, without filling pending pixels.
Integer ClipType(TDcObj& d) {
  const auto& clip = d.ClipRegion().Rects();
  if (clip.empty()) return NULLREGION;
  return clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
// The DC's clip, or the whole area when it has none.
TRegion& OwnClip(TDcObj& d) {
  if (!d.S.HasClip) {
    d.S.HasClip = true;
    d.S.Clip.Assign(TRect(0, 0, d.Area.Width(), d.Area.Height()));
  }
  return d.S.Clip;
}
}  // namespace

namespace {
// Applies a change to the DC's clip and gives the clip's type; RGN_ERROR when change refuses.
// follow brings the effective clip along with the same change in surface coordinates, so that
// a long run of changes costs one pass each and no rebuild; where it cannot (false), the
// effective clip is made again when next asked for.
template <class Change, class Follow>
Integer ChangeClip(HDC dc, Change change, Follow follow) {
  auto* d = FindDc(dc);
  if (!d) return RGN_ERROR;
  // This is read before the change, because follow may only update a cache that matched the clip
  // as it stood before the change.
  const bool followed = d->HasEffectiveRegion();
  if (!change(*d)) return RGN_ERROR;
  if (!followed || !follow(*d, d->S.Effective)) d->S.EffectiveStamp = 0;
  return ClipType(*d);
}
template <class Change>
Integer ChangeClip(HDC dc, Change change) {
  // Without a follow step, the effective clip is rebuilt on its next use.
  return ChangeClip(dc, change, [](TDcObj&, TRegion&) { return false; });
}
// A region of the DC's device coordinates in surface coordinates.
TRegion InSurface(const TDcObj& d, const TRegion& device) {
  TRegion r = device;
  r.Offset(d.Area.Left, d.Area.Top);
  return r;
}
}  // namespace

// The DC's own clip is narrowed in device coordinates and the cached effective clip in surface
// coordinates, so both apply the same change. Intersecting only narrows, which the EffectiveRegion
// fill relies on.
Integer IntersectClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom) {
  const TRect r(left, top, right, bottom);
  return ChangeClip(
      dc, [&](TDcObj& d) { OwnClip(d).Intersect(d.ToDevice(r)); return true; },
      [&](TDcObj& d, TRegion& effective) { effective.Intersect(d.ToSurface(r)); return true; });
}

Integer ExcludeClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom) {
  const TRect r(left, top, right, bottom);
  return ChangeClip(
      dc, [&](TDcObj& d) { OwnClip(d).Subtract(d.ToDevice(r)); return true; },
      [&](TDcObj& d, TRegion& effective) { effective.Subtract(d.ToSurface(r)); return true; });
}

// Region 0 clears the clip, and only with RGN_COPY. A copy of the region is kept, so later edits
// to the handle do not reach the DC. Region coordinates are device coordinates.
Integer ExtSelectClipRgn(HDC dc, HRGN region, Integer mode) {
  TRegion* r = RegionOf(region);
  return ChangeClip(
      dc,
      [&](TDcObj& d) {
        if (!region) {  // no clip at all
          if (mode != RGN_COPY) return false;
          d.S.HasClip = false;
          d.S.Clip.Clear();
          return true;
        }
        if (!r) return false;
        switch (mode) {
          case RGN_COPY:
            d.S.HasClip = true;
            d.S.Clip = *r;
            return true;
          case RGN_AND: OwnClip(d).Intersect(*r); return true;
          case RGN_OR: OwnClip(d).Union(*r); return true;
          case RGN_XOR: OwnClip(d).Xor(*r); return true;
          case RGN_DIFF: OwnClip(d).Subtract(*r); return true;
          default: return false;
        }
      },
      [&](TDcObj& d, TRegion& effective) {
        if (!r) return false;
        // Only AND and DIFF are followed, since only they narrow. COPY, OR and XOR can widen the
        // clip, so they force a rebuild.
        if (mode == RGN_AND) effective.Intersect(InSurface(d, *r));
        else if (mode == RGN_DIFF) effective.Subtract(InSurface(d, *r));
        else return false;
        return true;
      });
}

Integer SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

Integer OffsetClipRgn(HDC dc, Integer dx, Integer dy) {
  return ChangeClip(dc, [&](TDcObj& d) {
    // In a mirrored DC, device x runs the other way, so the horizontal shift is negated. A DC
    // without a clip has nothing to move.
    if (d.S.HasClip) d.S.Clip.Offset(d.Mirrored() ? -dx : dx, dy);
    return true;
  });
}

// The effective clip's bounds are mapped back through their first and last pixels, because
// mirroring reverses their order. Then min, max and +1 restore exclusive edges. Mirrored with
// width 200, area left 0 and no origins, bounds 10..30 give 189 and 170, so the box is 170..190.
Integer GetClipBox(HDC dc, TRect& rect) {
  auto* d = FindDc(dc);
  if (!d) return RGN_ERROR;
  const TRect b = d->ClipRegion().Bounds();
  if (b.IsEmpty()) {
    rect = TRect();
    return NULLREGION;
  }
  const TPoint a = d->FromSurface(b.Left, b.Top);
  const TPoint z = d->FromSurface(b.Right - 1, b.Bottom - 1);
  rect = TRect(std::min(a.X, z.X), std::min(a.Y, z.Y), std::max(a.X, z.X) + 1, std::max(a.Y, z.Y) + 1);
  return ClipType(*d);
}

// Copies the DC's own clip, in device coordinates, without the system clip. Returns 0 and leaves
// the region alone when there is no clip, and -1 for a bad handle.
Integer GetClipRgn(HDC dc, HRGN region) {
  auto* d = FindDc(dc);
  TRegion* r = RegionOf(region);
  if (!d || !r) return -1;
  if (!d->S.HasClip) return 0;
  *r = d->S.Clip;
  return 1;
}

// Uses ClipRegion, so the test never fills pending pixels.
bool PtVisible(HDC dc, Integer x, Integer y) {
  auto* d = FindDc(dc);
  if (!d) return false;
  return d->ClipRegion().Contains(d->ToSurface(x, y));
}

bool RectVisible(HDC dc, const TRect& rect) {
  auto* d = FindDc(dc);
  if (!d) return false;
  return d->ClipRegion().Intersects(d->ToSurface(rect));
}

// ---- Saving as PNG -------------------------------------------------------------------------------------

namespace {
// Pending fills are made only within the saved rectangle, and the surface is flushed before its
// pixels are read. The rectangle is copied into its own surface of the same format, because the
// PNG writer takes whole surfaces.
bool WriteAreaPng(cairo_surface_t* surface, const TRect& area, const String& fileName) {
  const TRect r = IntersectionOf(area, SurfaceBounds(surface));
  if (r.IsEmpty()) return false;
  FillPending(surface, TRegion(r));
  cairo_surface_flush(surface);
  cairo_surface_t* part = cairo_image_surface_create(cairo_image_surface_get_format(surface), r.Width(), r.Height());
  for (Integer y = 0; y < r.Height(); ++y) {
    const uint32_t* src = PixelRow(surface, r.Top + y) + r.Left;
    std::copy(src, src + r.Width(), PixelRow(part, y));
  }
  cairo_surface_mark_dirty(part);
  const bool ok = cairo_surface_write_to_png(part, fileName.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(part);
  return ok;
}
}  // namespace

bool SaveDCToPng(HDC dc, const String& fileName) {
  auto* d = FindDc(dc);
  return d && d->Surface && WriteAreaPng(d->Surface, d->Area, fileName);
}

bool SaveBitmapToPng(HBITMAP bitmap, const String& fileName) {
  cairo_surface_t* s = GetBitmapSurface(bitmap);
  return s && WriteAreaPng(s, SurfaceBounds(s), fileName);
}

// ---- Direct Cairo drawing ------------------------------------------------------------------------------

void gdi::ApplyCairoClip(TDcObj& dc, cairo_t* cr, const TRect* extra) {
  // Any current path is discarded so that only these rectangles shape the clip.
  cairo_new_path(cr);
  for (const TRect& c : dc.EffectiveClip()) {
    TRect r = c;
    if (extra && !IntersectRect(r, c, *extra)) continue;
    cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
  }
  cairo_clip(cr);
}

// Uses its own reference and context, separate from the DC's cached one, so this transform and
// clip do not leak into the DC. Antialiasing is off so edges land on whole pixels. With no DC or
// no surface, FCairo stays null.
TDcCairoScope::TDcCairoScope(HDC dc) {
  auto* d = FindDc(dc);
  if (!d || !d->Surface) return;
  FSurface = cairo_surface_reference(d->Surface);
  FCairo = cairo_create(FSurface);
  cairo_set_antialias(FCairo, CAIRO_ANTIALIAS_NONE);
  ApplyCairoClip(*d, FCairo, nullptr);
  // logical -> surface: translate by the origins and the area, mirrored when right to left.
  const double ox = -d->S.WindowOrg.X + d->S.ViewportOrg.X;
  const double oy = -d->S.WindowOrg.Y + d->S.ViewportOrg.Y;
  // Mirrored: move to the area's right edge, flip x, then apply the origin shift in the flipped
  // space. With area left 100 and width 200, logical x 0 maps to 300 and x 10 to 290, matching
  // ToDevice's edge mirroring.
  if (d->Mirrored()) {
    cairo_translate(FCairo, d->Area.Left + d->Width(), d->Area.Top + oy);
    cairo_scale(FCairo, -1, 1);
    cairo_translate(FCairo, ox, 0);
  } else {
    cairo_translate(FCairo, d->Area.Left + ox, d->Area.Top + oy);
  }
}

// A scope that never got a context has nothing to release. Otherwise the surface is marked dirty
// after drawing, so any cached copy of its pixels is dropped.
TDcCairoScope::~TDcCairoScope() {
  if (!FCairo) return;
  cairo_destroy(FCairo);
  cairo_surface_mark_dirty(FSurface);
  cairo_surface_destroy(FSurface);
}

}  // namespace vcl

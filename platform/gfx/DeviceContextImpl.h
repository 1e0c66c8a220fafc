// Inside the device-context layer: the handle table, the objects behind handles and the DC
// record. Only the gfx sources include this.
#pragma once
#include <cairo.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/TextMetrics.h"

namespace vcl::gdi {

enum class TKind : uint8_t { Dc, Font, Brush, Pen, Bitmap, Region };

struct TGdiObject {
  explicit TGdiObject(TKind kind) : Kind(kind) {}
  virtual ~TGdiObject() = default;
  TKind Kind;
  bool Permanent = false;  // stock objects and cached fonts: DeleteObject leaves them
};

struct TBrushObj : TGdiObject {
  explicit TBrushObj(const LOGBRUSH& b) : TGdiObject(TKind::Brush), Brush(b) {}
  LOGBRUSH Brush;
};
struct TPenObj : TGdiObject {
  explicit TPenObj(const LOGPEN& p) : TGdiObject(TKind::Pen), Pen(p) {}
  LOGPEN Pen;
};
struct TFontObj : TGdiObject {
  explicit TFontObj(TFontResource* r) : TGdiObject(TKind::Font), Resource(r) {}
  TFontResource* Resource;  // owned by the font cache
};
struct TBitmapObj : TGdiObject {
  TBitmapObj(cairo_surface_t* s, bool mono) : TGdiObject(TKind::Bitmap), Surface(s), Mono(mono) {}
  ~TBitmapObj() override { cairo_surface_destroy(Surface); }
  cairo_surface_t* Surface;  // one reference held
  bool Mono;
  Integer SelectCount = 0;
};
struct TRegionObj : TGdiObject {
  TRegionObj() : TGdiObject(TKind::Region) {}
  TRegion Region;
};

// Everything SaveDC keeps.
struct TDcState {
  HFONT FontHandle = 0;
  TFontResource* Font = nullptr;
  HBRUSH BrushHandle = 0;
  LOGBRUSH Brush;
  HPEN PenHandle = 0;
  LOGPEN Pen;
  HBITMAP BitmapHandle = 0;  // memory DCs
  TColorRef TextColor = 0;
  TColorRef BkColor = 0xFFFFFF;
  Integer BkMode = OPAQUE;
  Integer Rop2 = R2_COPYPEN;
  UINT TextAlign = 0;
  DWORD Layout = 0;
  TPoint ViewportOrg;
  TPoint WindowOrg;
  TPoint Position;
  TPoint BrushOrg;
  bool HasClip = false;
  TRegion Clip;  // device coordinates (relative to the area)
  // The effective clip (see TDcObj::EffectiveRegion), kept with the state so that RestoreDC
  // brings it back; valid while its stamp is the DC's target stamp.
  TRegion Effective;
  uint32_t EffectiveStamp = 0;
  // The pending pixels of a window surface under Effective are set (see PendingFill.h).
  bool EffectiveFilled = false;
};

enum class TDcType : uint8_t { Memory, Target, Screen };

struct TDcObj : TGdiObject {
  TDcObj() : TGdiObject(TKind::Dc) {}
  ~TDcObj() override;

  TDcType Type = TDcType::Memory;
  TDcState S;
  std::vector<TDcState> Saved;
  bool ReleaseWithReleaseDC = false;

  // Target: a referenced surface, the area in it, the window layer's visible region.
  cairo_surface_t* Surface = nullptr;
  TRect Area;
  bool HasSystemClip = false;
  TRegion SystemClip;  // surface coordinates
  bool Mono = false;

  // The clip in surface coordinates: Area, surface, system clip and DC clip combined, for
  // drawing: the pending pixels of a window surface under it are set first.
  const TRegion& EffectiveRegion();
  // The same clip for questions about it (clip box, visible points, clip changes): no pixel is
  // set, so a window's frame painted around its client area leaves the client's pixels pending.
  const TRegion& ClipRegion();
  const std::vector<TRect>& EffectiveClip() { return EffectiveRegion().Rects(); }
  bool HasEffectiveRegion() const { return S.EffectiveStamp == FTargetStamp; }
  // What the effective clip will be, worked out without filling a pending surface's part.
  TRegion ReachableRegion() const;
  // The surface, area or system clip changed: every effective clip, saved ones too, is stale.
  void InvalidateClip() {
    if (++FTargetStamp == 0) FTargetStamp = 1;
  }
  cairo_t* Cairo();
  void SetSurface(cairo_surface_t* surface, const TRect& area, bool mono);

  // Coordinates. A logical point's pixel in the surface; a logical rectangle in the surface
  // (normalised: mirroring never leaves right < left for a non-empty rectangle).
  Integer Width() const { return Area.Width(); }
  bool Mirrored() const { return (S.Layout & LAYOUT_RTL) != 0; }
  TPoint ToSurface(Integer x, Integer y) const;
  TRect ToSurface(const TRect& logical) const;
  // Logical to device (area-relative) and back, for clip regions.
  TRect ToDevice(const TRect& logical) const;
  TPoint FromSurface(Integer sx, Integer sy) const;

 private:
  uint32_t FTargetStamp = 1;
  cairo_t* FCairo = nullptr;
};

// The handle table.
HGDIOBJ AddObject(std::unique_ptr<TGdiObject> object);
TGdiObject* FindObject(HGDIOBJ handle);
void RemoveObject(HGDIOBJ handle);
template <class T>
T* Find(HGDIOBJ handle, TKind kind) {
  TGdiObject* o = FindObject(handle);
  return o && o->Kind == kind ? static_cast<T*>(o) : nullptr;
}
// Tells the refused-handle reporter (debug builds; see SetRefusedHandleReporter).
void ReportRefusedHandle(const char* what, HGDIOBJ handle);
// The DC behind a handle; nil, and reported when the handle is not 0, for anything else.
inline TDcObj* FindDc(HDC dc) {
  TDcObj* d = Find<TDcObj>(dc, TKind::Dc);
#ifdef VCL_ENABLE_ASSERTS
  if (!d && dc) ReportRefusedHandle("device context", dc);
#endif
  return d;
}

// Default objects of a fresh DC.
void InitDcState(TDcState& state);
// A brush given as a handle or as a system colour index + 1.
bool ResolveBrush(HBRUSH brush, LOGBRUSH& out);

// ---- Pixels ----------------------------------------------------------------------------------

constexpr uint32_t PixelOf(TColorRef c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr TColorRef ColorOfPixel(uint32_t p) {
  return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}
// Plain RGB of a stored pixel (un-premultiplied for surfaces with alpha).
TColorRef ReadPixel(uint32_t pixel, bool hasAlpha);
uint32_t* PixelRow(cairo_surface_t* surface, Integer y);
// Sets every pixel of a bitmap to what a new one of its kind starts with (black; transparent
// with alpha), for a bitmap used again as new.
void ClearBitmap(HBITMAP bitmap);
bool SurfaceHasAlpha(cairo_surface_t* surface);
TRect SurfaceBounds(cairo_surface_t* surface);

// Ternary raster operation on 24-bit colours (code = bits 16..23 of the ROP).
inline uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (code & (1u << i)) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return r & 0xFFFFFFu;
}
// Binary raster operation (R2_xxx) of pen or brush colour p on destination d.
inline uint32_t Rop2(Integer code, uint32_t p, uint32_t d) {
  const uint32_t table = static_cast<uint32_t>(code - 1) & 0xFu;
  uint32_t r = 0;
  for (int i = 0; i < 4; ++i)
    if (table & (1u << i)) r |= ((i & 2) ? p : ~p) & ((i & 1) ? d : ~d);
  return r & 0xFFFFFFu;
}

// Runs f(row, x0, x1, y) for every clipped span of a surface rectangle; the surface is flushed
// before and marked dirty after. Mono targets are kept black and white.
template <class F>
void ForEachSpan(TDcObj& dc, const TRect& surfaceRect, F&& f);
// Fills a surface rectangle with a colour through a binary raster operation.
void FillSurfaceRect(TDcObj& dc, const TRect& surfaceRect, TColorRef color, Integer rop2 = R2_COPYPEN);
// Fills with a brush (solid or hatched; a null brush draws nothing).
void FillSurfaceRectWithBrush(TDcObj& dc, const TRect& surfaceRect, const LOGBRUSH& brush,
                              Integer rop2 = R2_COPYPEN);
// Forces the pixels of a mono target inside a surface rectangle to black or white.
void MakeMono(TDcObj& dc, const TRect& surfaceRect);
// Sets the Cairo clip to the effective clip (intersected with extra when given).
void ApplyCairoClip(TDcObj& dc, cairo_t* cr, const TRect* extra);

// ---- Text ----------------------------------------------------------------------------------

std::u32string DecodeUtf8(std::string_view s);
String EncodeUtf8(std::u32string_view s);
// A long left-to-right line drawn clipped shows nothing past the clip's right edge. Returns the
// length of a prefix of whole characters whose line, measured by widthOf(prefix bytes), reaches
// room pixels plus a margin for overhanging glyphs; the characters after it start further right
// still. Returns text.size() for a short text, one that may hold right-to-left characters (it
// is reordered as a whole, so its end may show at its start), or one that never reaches room.
size_t VisiblePrefixBytes(std::string_view text, Integer room, Integer lineHeight,
                          const std::function<Integer(std::string_view)>& widthOf);
// Draws a run with its left edge at logical x and its top at logical y, in the text colour,
// clipped to the effective clip and, when given, to a logical rectangle.
// underlineChar marks a '&' prefix; without glyphs only that underline is drawn.
void DrawRun(TDcObj& dc, TFontResource& font, const TTextRun& run, Integer x, Integer y,
             const TRect* logicalClip, Integer underlineChar = -1, bool glyphs = true);

template <class F>
void ForEachSpan(TDcObj& dc, const TRect& surfaceRect, F&& f) {
  if (!dc.Surface || surfaceRect.IsEmpty()) return;
  const auto& clip = dc.EffectiveClip();
  bool touched = false;
  for (const TRect& c : clip) {
    TRect r;
    if (!IntersectRect(r, c, surfaceRect)) continue;
    if (!touched) {
      cairo_surface_flush(dc.Surface);
      touched = true;
    }
    for (Integer y = r.Top; y < r.Bottom; ++y) f(PixelRow(dc.Surface, y), r.Left, r.Right, y);
  }
  if (touched) {
    if (dc.Mono) MakeMono(dc, surfaceRect);
    cairo_surface_mark_dirty(dc.Surface);
  }
}

}  // namespace vcl::gdi

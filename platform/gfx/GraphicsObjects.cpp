/*
 * Backs fonts, pens and brushes with device-context handles. A logical font is looked up in a
 * process-wide cache that hands out one permanent handle per distinct font. TFont builds that
 * logical font from its fields, keeps the cache's handle and forgets it on any change that affects
 * the font. TPen and TBrush create their own handles on demand with CreatePen or
 * CreateBrushIndirect, and delete them on each change and in their destructors. Every change then
 * reaches OnChange through TGraphicsObject::Changed.
 */
#include "platform/gfx/GraphicsObjects.h"

#include <algorithm>
#include <unordered_map>

#include "platform/gfx/DeviceContextImpl.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

const char* const DefaultFontName = "Tahoma";

namespace {

// Face names compare without regard to case, so the key keeps them lower-cased.
struct TFontKeyHash {
  // The face name is hashed lower-cased so that names differing only in case land in the same
  // bucket, as operator== compares them with SameText; every other field is mixed into h in turn.
  size_t operator()(const TLogFont& f) const {
    size_t h = std::hash<String>()(LowerCase(f.lfFaceName));
    auto mix = [&h](Int64 v) { h ^= std::hash<Int64>()(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(f.lfHeight);
    mix(f.lfWidth);
    mix(f.lfEscapement);
    mix(f.lfOrientation);
    mix(f.lfWeight);
    // Four byte-sized fields are packed into one value so that a single mix step covers them.
    mix((f.lfItalic << 24) | (f.lfUnderline << 16) | (f.lfStrikeOut << 8) | f.lfCharSet);
    mix((f.lfOutPrecision << 24) | (f.lfClipPrecision << 16) | (f.lfQuality << 8) | f.lfPitchAndFamily);
    return h;
  }
};

struct TFontCacheEntry {
  std::unique_ptr<TFontResource> Resource;
  HFONT Handle = 0;
};

// Allocated with new and never deleted, so cache entries and their handles stay valid for the rest
// of the process.
std::unordered_map<TLogFont, TFontCacheEntry, TFontKeyHash>& FontCache() {
  static auto* cache = new std::unordered_map<TLogFont, TFontCacheEntry, TFontKeyHash>();
  return *cache;
}

}  // namespace

bool TLogFont::operator==(const TLogFont& o) const {
  return lfHeight == o.lfHeight && lfWidth == o.lfWidth && lfEscapement == o.lfEscapement &&
         lfOrientation == o.lfOrientation && lfWeight == o.lfWeight && lfItalic == o.lfItalic &&
         lfUnderline == o.lfUnderline && lfStrikeOut == o.lfStrikeOut && lfCharSet == o.lfCharSet &&
         lfOutPrecision == o.lfOutPrecision && lfClipPrecision == o.lfClipPrecision &&
         lfQuality == o.lfQuality && lfPitchAndFamily == o.lfPitchAndFamily &&
         SameText(lfFaceName, o.lfFaceName);
}

HFONT FontCacheHandle(const TLogFont& font) {
  TLogFont key = font;
  // Names longer than LF_FACESIZE - 1 characters are cut, so two such names with the same prefix
  // share one entry.
  if (key.lfFaceName.size() >= static_cast<size_t>(LF_FACESIZE)) key.lfFaceName.resize(LF_FACESIZE - 1);
  // Flags are flags: any non-zero value means on.
  key.lfItalic = key.lfItalic ? 1 : 0;
  key.lfUnderline = key.lfUnderline ? 1 : 0;
  key.lfStrikeOut = key.lfStrikeOut ? 1 : 0;
  auto& cache = FontCache();
  auto it = cache.find(key);
  if (it == cache.end()) {
    TFontCacheEntry entry;
    // The index is the cache size before insertion: the first font gets 0, the next 1. Entries are
    // never removed, so each index is distinct.
    entry.Resource = std::make_unique<TFontResource>(key, static_cast<Integer>(cache.size()));
    auto obj = std::make_unique<gdi::TFontObj>(entry.Resource.get());
    // Permanent makes DeleteObject leave the object, so a caller deleting a shared font handle
    // cannot invalidate the cache entry.
    obj->Permanent = true;
    entry.Handle = gdi::AddObject(std::move(obj));
    it = cache.emplace(key, std::move(entry)).first;
  }
  return it->second.Handle;
}

TFontResource* FontCacheResource(HFONT font) {
  auto* f = gdi::Find<gdi::TFontObj>(font, gdi::TKind::Font);
  return f ? f->Resource : nullptr;
}

Integer FontCacheCount() { return static_cast<Integer>(FontCache().size()); }

Integer PenModeToRop2(TPenMode mode) {
  static constexpr Integer table[] = {R2_BLACK,       R2_WHITE,       R2_NOP,        R2_NOT,
                                      R2_COPYPEN,     R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT,
                                      R2_MERGENOTPEN, R2_MASKNOTPEN,  R2_MERGEPEN,   R2_NOTMERGEPEN,
                                      R2_MASKPEN,     R2_NOTMASKPEN,  R2_XORPEN,     R2_NOTXORPEN};
  const auto i = static_cast<size_t>(mode);
  // The table follows the TPenMode order, so pmXor (index 14) gives R2_XORPEN; an index outside
  // the table falls back to R2_COPYPEN.
  return i < std::size(table) ? table[i] : R2_COPYPEN;
}

// ---- TGraphicsObject ------------------------------------------------------------------------------

namespace {
// Deletes the handle a pen or brush made for itself (it is made again when next asked for).
void DeleteHandle(HGDIOBJ& handle) {
  if (handle) DeleteObject(handle);
  // Zeroing the handle makes the next Handle() call build a fresh one from the current attributes.
  handle = 0;
}
}  // namespace

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

// ---- TFont -------------------------------------------------------------------------------------------

TFont::TFont() : FName(DefaultFontName), FPixelsPerInch(ScreenDevice().PixelsPerInch) {}

void TFont::Changed() {
  // The handle is only forgotten, not deleted, because it belongs to the shared cache.
  FHandle = 0;
  inherited::Changed();
}

void TFont::Assign(TPersistent* source) {
  if (auto* f = dynamic_cast<TFont*>(source)) {
    FName = f->FName;
    FHeight = f->FHeight;
    FPixelsPerInch = f->FPixelsPerInch;
    FColor = f->FColor;
    FStyle = f->FStyle;
    FCharset = f->FCharset;
    FPitch = f->FPitch;
    FQuality = f->FQuality;
    FOrientation = f->FOrientation;
    Changed();
    return;
  }
  inherited::Assign(source);
}

void TFont::SetName(const TFontName& value) {
  if (value.empty() || value == FName) return;  // the platform ignores an empty name
  FName = value;
  Changed();
}

// With the default height -11 at 96 pixels per inch: -MulDiv(-11, 72, 96) = -(-8.25) = 8 points.
Integer TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// SetSize(10) at 96 pixels per inch gives height -MulDiv(10, 96, 72) = -13.
void TFont::SetSize(Integer value) { SetHeight(-MulDiv(value, FPixelsPerInch, 72)); }

void TFont::SetHeight(Integer value) { Change(FHeight, value); }

void TFont::SetPixelsPerInch(Integer value) {
  if (value <= 0) throw EInvalidOperation("Pixels per inch must be positive");
  // No Changed call: the height and handle are unaffected and no OnChange fires, but Size now
  // reports a different value.
  FPixelsPerInch = value;
}

void TFont::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  // The base Changed is called directly so that OnChange fires while FHandle is kept.
  inherited::Changed();  // the handle does not depend on the colour
}

void TFont::SetStyle(TFontStyles value) { Change(FStyle, value); }

void TFont::SetCharset(TFontCharset value) { Change(FCharset, value); }

void TFont::SetPitch(TFontPitch value) { Change(FPitch, value); }

void TFont::SetQuality(TFontQuality value) { Change(FQuality, value); }

void TFont::SetOrientation(Integer value) { Change(FOrientation, value); }

TLogFont TFont::LogFont() const {
  TLogFont f;
  f.lfHeight = FHeight;
  f.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  f.lfItalic = FStyle.Contains(fsItalic);
  f.lfUnderline = FStyle.Contains(fsUnderline);
  f.lfStrikeOut = FStyle.Contains(fsStrikeOut);
  f.lfCharSet = FCharset;
  f.lfEscapement = FOrientation;
  f.lfOrientation = FOrientation;
  f.lfQuality = static_cast<Byte>(FQuality);
  f.lfPitchAndFamily = FPitch == fpFixed ? FIXED_PITCH : FPitch == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
  f.lfFaceName = FName;
  return f;
}

HFONT TFont::Handle() const {
  // The handle is fetched again when it is zero or no longer names a cached font.
  if (!FHandle || !FontCacheResource(FHandle)) FHandle = FontCacheHandle(LogFont());
  return FHandle;
}

void TFont::SetHandle(HFONT value) {
  TLogFont f;
  if (!GetObject(value, f)) throw EInvalidOperation("Not a font handle");
  FName = f.lfFaceName.empty() ? String(DefaultFontName) : f.lfFaceName;
  FHeight = f.lfHeight;
  TFontStyles style;
  // Any weight from FW_SEMIBOLD up counts as bold; LogFont writes back only FW_BOLD or FW_NORMAL,
  // so other weights do not survive a round trip.
  if (f.lfWeight >= FW_SEMIBOLD) style.Include(fsBold);
  if (f.lfItalic) style.Include(fsItalic);
  if (f.lfUnderline) style.Include(fsUnderline);
  if (f.lfStrikeOut) style.Include(fsStrikeOut);
  FStyle = style;
  FCharset = f.lfCharSet;
  // Only the low two bits of lfPitchAndFamily carry the pitch; the family bits are dropped.
  FPitch = (f.lfPitchAndFamily & 3) == FIXED_PITCH ? fpFixed
           : (f.lfPitchAndFamily & 3) == VARIABLE_PITCH ? fpVariable : fpDefault;
  // Quality values past fqClearTypeNatural are clamped to it.
  FQuality = static_cast<TFontQuality>(std::min<Byte>(f.lfQuality, fqClearTypeNatural));
  FOrientation = f.lfEscapement;
  Changed();
}

bool FontsEqual(const TFont* a, const TFont* b) {
  if (!a || !b) return a == b;
  // Size is compared as well as Height, so fonts with equal heights but different PixelsPerInch
  // can compare unequal.
  return a->Charset() == b->Charset() && a->Color() == b->Color() && a->Height() == b->Height() &&
         SameText(a->Name(), b->Name()) && a->Pitch() == b->Pitch() &&
         a->Size() == b->Size() && a->Style() == b->Style();
}

// ---- TPen ----------------------------------------------------------------------------------------------

TPen::~TPen() { DeleteHandle(FHandle); }

void TPen::Changed() {
  DeleteHandle(FHandle);
  inherited::Changed();
}

void TPen::Assign(TPersistent* source) {
  if (auto* p = dynamic_cast<TPen*>(source)) {
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    FMode = p->FMode;
    Changed();
    return;
  }
  inherited::Assign(source);
}

void TPen::SetColor(TColor value) { Change(FColor, value); }

void TPen::SetWidth(Integer value) {
  if (value >= 0) Change(FWidth, value);  // negative widths are ignored
}

void TPen::SetStyle(TPenStyle value) { Change(FStyle, value); }

void TPen::SetMode(TPenMode value) { Change(FMode, value); }

HPEN TPen::Handle() const {
  // The pen is rebuilt when there is no handle or GetObjectType no longer reports a pen for it.
  if (!FHandle || GetObjectType(FHandle) != OBJ_PEN) {
    // Indexed by TPenStyle order; psUserStyle maps to PS_SOLID.
    static constexpr UINT styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT,
                                      PS_NULL, PS_INSIDEFRAME, PS_SOLID, PS_ALTERNATE};
    // clNone and clDefault have no RGB value of their own, so the pen draws them in black.
    const TColor c = FColor == clNone || FColor == clDefault ? clBlack : FColor;
    FHandle = CreatePen(styles[static_cast<size_t>(FStyle)], FWidth, ColorToRGB(c));
  }
  return FHandle;
}

// ---- TBrush --------------------------------------------------------------------------------------------

TBrush::~TBrush() { DeleteHandle(FHandle); }

void TBrush::Changed() {
  DeleteHandle(FHandle);
  inherited::Changed();
}

void TBrush::Assign(TPersistent* source) {
  if (auto* b = dynamic_cast<TBrush*>(source)) {
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
    return;
  }
  inherited::Assign(source);
}

void TBrush::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  // clNone turns the brush clear; any other colour turns only a clear brush back to solid, so
  // hatched styles keep their pattern.
  if (value == clNone) FStyle = bsClear;
  else if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle value) { Change(FStyle, value); }

HBRUSH TBrush::Handle() const {
  if (!FHandle || GetObjectType(FHandle) != OBJ_BRUSH) {
    // The brush uses white for clNone and clDefault.
    const TColor c = FColor == clNone || FColor == clDefault ? clWhite : FColor;
    LOGBRUSH b;
    b.lbColor = ColorToRGB(c);
    switch (FStyle) {
      case bsSolid: b.lbStyle = BS_SOLID; break;
      case bsClear: b.lbStyle = BS_NULL; break;
      default:
        b.lbStyle = BS_HATCHED;
        // The hatch index is the style's offset from bsHorizontal: bsHorizontal gives 0 and
        // bsDiagCross gives 5.
        b.lbHatch = static_cast<Integer>(FStyle) - static_cast<Integer>(bsHorizontal);
        break;
    }
    FHandle = CreateBrushIndirect(b);
  }
  return FHandle;
}

}  // namespace vcl

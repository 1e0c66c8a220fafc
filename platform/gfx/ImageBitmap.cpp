// TBitmap: a device bitmap with a canvas, pixel formats, transparency, masks and BMP files.
#include <algorithm>

#include "platform/gfx/Images.h"

namespace vcl {

using imaging::TPixelBuffer;

// The canvas of a bitmap: its DC is the bitmap's memory DC, made when first needed.
class TBitmapCanvas : public TCanvas {
  VCL_CLASS(TBitmapCanvas, TCanvas)
 public:
  // Keeps a non-owning pointer back to its bitmap. The bitmap frees the canvas in its destructor.
  explicit TBitmapCanvas(TBitmap* bitmap) : FBitmap(bitmap) {}

 protected:
  // The canvas handle is the bitmap's memory DC, with FImage selected into it, so canvas drawing
  // lands directly on the bitmap's image.
  void CreateHandle() override { SetHandle(FBitmap->MemoryDC()); }

 private:
  TBitmap* FBitmap;
};

namespace {

// Opaque white and black in the 0xAARRGGBB pixel layout, used for monochrome pixels and masks.
constexpr uint32_t White = 0xFFFFFFFFu, Black = 0xFF000000u;

// Bits per pixel of a format. pfDevice, pf15bit, pf16bit and any other unlisted format report 24,
// so those are also written as 24-bit files.
Integer BitsOf(TPixelFormat format) {
  switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf32bit: return 32;
    default: return 24;
  }
}

// Maps a decoded BMP bit count back to a format. Unlisted counts fall back to pf24bit, and 16 maps
// to pf16bit even though BitsOf reports 24 for it.
TPixelFormat FormatOfBits(Integer bits) {
  switch (bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return pf16bit;
    case 32: return pf32bit;
    default: return pf24bit;
  }
}

// Weighted RGB sum whose weights total 1000, giving 0..255. Example: pure red 0xFF0000 gives
// 255*299/1000 = 76, which is below the 128 white threshold, so it becomes black.
uint32_t Luminance(uint32_t px) {
  return (((px >> 16) & 255) * 299 + ((px >> 8) & 255) * 587 + (px & 255) * 114) / 1000;
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(Integer width, Integer height) { SetSize(width, height); }

// FreeContext runs first so that FImage is deselected and the DC is deleted before the image
// itself is deleted.
TBitmap::~TBitmap() {
  FreeContext();
  vcl::Free(FCanvas);
  if (FImage) DeleteObject(FImage);
  if (FMask) DeleteObject(FMask);
}

// The DC is created on first use and kept until FreeContext. The object it had selected before
// FImage is remembered so FreeContext can select it back.
HDC TBitmap::MemoryDC() {
  if (!FDC) {
    FDC = CreateCompatibleDC(0);
    if (!FDC) throw EInvalidGraphicOperation("Out of system resources: cannot create a DC");
    FOldBitmap = FImage ? SelectObject(FDC, FImage) : 0;
  }
  return FDC;
}

// The canvas is detached from the DC before the DC is deleted, so it never keeps a deleted handle.
void TBitmap::FreeContext() {
  if (FCanvas) FCanvas->SetHandle(0);
  if (FDC) {
    if (FOldBitmap) SelectObject(FDC, FOldBitmap);
    DeleteDC(FDC);
    FDC = 0;
    FOldBitmap = 0;
  }
}

// Every image change passes through here. It drops the DC so a later one selects the new image,
// and deletes the old image unless it is the same handle. It discards the cached mask and calls
// Changed. Passing 0 leaves an empty bitmap.
void TBitmap::ReplaceImage(HBITMAP image, Integer width, Integer height) {
  FreeContext();
  if (FImage && FImage != image) DeleteObject(FImage);
  if (FMask) DeleteObject(FMask);
  FMask = 0;
  FImage = image;
  FWidth = width;
  FHeight = height;
  Changed(this);
}

// The canvas is created lazily. Its OnChange is routed to CanvasChanged, so drawing invalidates
// the mask.
TCanvas* TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = TBitmapCanvas::Create(this);
    FCanvas->OnChange = TNotifyEvent(this, &TBitmap::CanvasChanged);
  }
  return FCanvas;
}

// Drawing may change which pixels match the transparent colour. The cached mask is therefore
// dropped, and MaskHandle rebuilds it on next request.
void TBitmap::CanvasChanged(TObject*) {
  if (FMask) DeleteObject(FMask);
  FMask = 0;
  Changed(this);
}

// An unchanged size returns before Changed is called. A zero width or height releases the image
// but keeps the requested size.
void TBitmap::SetSize(Integer width, Integer height) {
  if (width == FWidth && height == FHeight) return;
  imaging::CheckImageSize(width, height, "Bitmap");
  if (width == 0 || height == 0) {
    ReplaceImage(0, width, height);
    return;
  }
  // New areas take the brush colour, as the platform fills a resized bitmap.
  const uint32_t fill = ColorToPixel(FCanvas ? FCanvas->Brush()->Color() : clWhite);
  TPixelBuffer pixels;
  // Monochrome bitmaps fill with white or black depending on the brush luminance. Example: a
  // clWhite brush gives 255, so the new areas become white.
  pixels.Resize(width, height, Monochrome() ? (Luminance(fill) >= 128 ? White : Black) : fill);
  // Only the overlap of the old and new sizes is copied. Growing keeps the content at the top
  // left, and shrinking crops the right and bottom.
  if (FImage) {
    const TPixelBuffer old = ReadBitmapPixels(FImage);
    for (Integer y = 0; y < std::min(height, old.Height); ++y)
      for (Integer x = 0; x < std::min(width, old.Width); ++x) pixels.At(x, y) = old.At(x, y);
  }
  HBITMAP image = Monochrome() ? CreateBitmap(width, height, 1, 1, pixels.Pixels.data())
                               : CreateBitmapOfPixels(pixels, FPixelFormat == pf32bit);
  ReplaceImage(image, width, height);
}

// True only for 32-bit pixels whose alpha format is not afIgnored. Draw then takes the AlphaBlend
// path.
bool TBitmap::SupportsPartialTransparency() const {
  return FPixelFormat == pf32bit && FAlphaFormat != afIgnored;
}

// The bitmap takes over value, which ReplaceImage or the destructor deletes later. If GetObject
// fails, the size becomes 0x0. A monochrome handle forces pf1bit, and replacing a monochrome image
// with a colour one resets the format to pfDevice.
void TBitmap::SetHandle(HBITMAP value) {
  if (value == FImage) return;
  BITMAP info;
  Integer w = 0, h = 0;
  if (value && GetObject(value, info)) {
    w = info.bmWidth;
    h = info.bmHeight;
  }
  if (value && IsMonochromeBitmap(value)) FPixelFormat = pf1bit;
  else if (FPixelFormat == pf1bit) FPixelFormat = pfDevice;
  ReplaceImage(value, w, h);
}

// FImage is cleared before ReplaceImage so the returned handle is not deleted. The bitmap becomes
// empty at 0x0, and the caller now owns the handle.
HBITMAP TBitmap::ReleaseHandle() {
  FreeContext();
  const HBITMAP image = FImage;
  FImage = 0;
  ReplaceImage(0, 0, 0);
  return image;
}

// Builds the mask lazily. Pixels whose RGB equals the transparent colour (alpha ignored) become
// white, and all others black. The mask stays cached in FMask until the image, canvas drawing or
// transparent colour changes it.
HBITMAP TBitmap::MaskHandle() {
  if (!FMask && FImage) {
    const uint32_t key = ColorToPixel(TransparentColor()) & 0xFFFFFF;
    TPixelBuffer pixels = ReadBitmapPixels(FImage);
    for (uint32_t& px : pixels.Pixels) px = (px & 0xFFFFFF) == key ? White : Black;
    FMask = CreateBitmap(pixels.Width, pixels.Height, 1, 1, pixels.Pixels.data());
  }
  return FMask;
}

// Clearing FMask hands the mask to the caller, so this bitmap will not delete it. The next
// MaskHandle call builds a fresh one.
HBITMAP TBitmap::ReleaseMaskHandle() {
  const HBITMAP mask = MaskHandle();
  FMask = 0;
  return mask;
}

// Replaces the bitmap's own image with a 1-bit one: pixels equal to transparentColor become white
// and the rest black. An empty bitmap is left untouched.
void TBitmap::Mask(TColor transparentColor) {
  if (Empty()) return;
  const uint32_t key = ColorToPixel(transparentColor) & 0xFFFFFF;
  TPixelBuffer pixels = ToPixels();
  for (uint32_t& px : pixels.Pixels) px = (px & 0xFFFFFF) == key ? White : Black;
  SetPixels(pixels, pf1bit);
}

void TBitmap::SetPixels(const TPixelBuffer& pixels, TPixelFormat format) {
  FPixelFormat = format;
  // Any explicit format other than pfDevice switches the handle type to DIB. The format is
  // recorded even when the buffer is empty.
  if (format != pfDevice) FHandleType = bmDIB;
  if (pixels.Width == 0 || pixels.Height == 0) {
    ReplaceImage(0, pixels.Width, pixels.Height);
    return;
  }
  if (format == pf1bit) {
    TPixelBuffer mono = pixels;
    // Monochrome conversion thresholds luminance at 128, and the colour table becomes black then
    // white.
    for (uint32_t& px : mono.Pixels) px = Luminance(px) >= 128 ? White : Black;
    FColorTable = {0x000000, 0xFFFFFF};
    ReplaceImage(CreateBitmap(mono.Width, mono.Height, 1, 1, mono.Pixels.data()), mono.Width, mono.Height);
    return;
  }
  ReplaceImage(CreateBitmapOfPixels(pixels, format == pf32bit), pixels.Width, pixels.Height);
}

// Formats other than pf32bit have their alpha forced opaque. The bit depth and colour table are
// attached so that SaveToStream can encode at the bitmap's own depth.
TPixelBuffer TBitmap::ToPixels() const {
  TPixelBuffer pixels = ReadBitmapPixels(FImage);
  if (FPixelFormat != pf32bit)
    for (uint32_t& px : pixels.Pixels) px |= 0xFF000000u;
  pixels.UpdateHasAlpha();
  pixels.BitsPerPixel = BitsOf(FPixelFormat);
  pixels.Palette = FColorTable;
  return pixels;
}

// Colours are reduced to what the format can hold, as the platform does when the depth drops.
void TBitmap::Reduce() {
  TPixelBuffer pixels = ToPixels();
  const Integer bits = BitsOf(FPixelFormat);
  if (FPixelFormat == pf4bit || FPixelFormat == pf8bit) {
    // The colour table is replaced by the standard palette unless it holds exactly 16 entries
    // (pf4bit) or 256 entries (pf8bit). Each pixel then becomes its nearest table colour.
    if (FColorTable.size() != (size_t{1} << bits)) FColorTable = imaging::StandardPalette(bits);
    for (uint32_t& px : pixels.Pixels)
      px = 0xFF000000u | FColorTable[imaging::NearestPaletteIndex(FColorTable, px & 0xFFFFFF)];
  } else if (FPixelFormat == pf15bit || FPixelFormat == pf16bit) {
    // Channels are cut to 5 bits (green to 6 in pf16bit), and the top bits are copied into the
    // freed low bits. Example: red 0xFF becomes 0xF8|0x07 = 0xFF, and 0x84 becomes 0x80|0x04 =
    // 0x84.
    const uint32_t greenMask = FPixelFormat == pf16bit ? 0xFC : 0xF8;
    for (uint32_t& px : pixels.Pixels) {
      const uint32_t r = (px >> 16) & 0xF8, g = (px >> 8) & greenMask, b = px & 0xF8;
      px = 0xFF000000u | ((r | r >> 5) << 16) | ((g | g >> (greenMask == 0xFC ? 6 : 5)) << 8) | (b | b >> 5);
    }
  }
  // Other formats pass through unchanged here, and SetPixels rebuilds the image (1-bit
  // thresholding included).
  SetPixels(pixels, FPixelFormat);
}

void TBitmap::SetPixelFormat(TPixelFormat value) {
  if (value == FPixelFormat) return;
  const TPixelFormat old = FPixelFormat;
  FPixelFormat = value;
  // The handle type follows the format: DDB for pfDevice, DIB for everything else.
  FHandleType = value == pfDevice ? bmDDB : bmDIB;
  if (Empty()) return;
  // Reduction happens only when entering a narrower or palette format, or when entering or leaving
  // 1-bit or 32-bit. Going from pf8bit to pf24bit or pfDevice keeps the image as it is.
  if (value == pf1bit || old == pf1bit || value == pf32bit || old == pf32bit || value == pf4bit ||
      value == pf8bit || value == pf15bit || value == pf16bit)
    Reduce();
}

void TBitmap::SetMonochrome(bool value) {
  if (value == Monochrome()) return;
  if (!value) {
    // Leaving monochrome goes through SetPixelFormat, which re-encodes the image because the old
    // format is pf1bit.
    SetPixelFormat(pfDevice);
    return;
  }
  if (Empty()) {
    FPixelFormat = pf1bit;
    return;
  }
  // Colour to monochrome: pixels of the background (the brush colour) become white.
  const uint32_t background = ColorToPixel(Canvas()->Brush()->Color()) & 0xFFFFFF;
  TPixelBuffer pixels = ToPixels();
  for (uint32_t& px : pixels.Pixels) px = (px & 0xFFFFFF) == background ? White : Black;
  SetPixels(pixels, pf1bit);
}

void TBitmap::SetHandleType(TBitmapHandleType value) {
  if (value == FHandleType) return;
  FHandleType = value;
  // Only the format changes here; the pixels are untouched. DDB implies pfDevice unless the bitmap
  // is monochrome, and DIB turns pfDevice into pf24bit.
  if (value == bmDDB && FPixelFormat != pf1bit) FPixelFormat = pfDevice;
  if (value == bmDIB && FPixelFormat == pfDevice) FPixelFormat = pf24bit;
}

void TBitmap::SetAlphaFormat(TAlphaFormat value) {
  if (value == FAlphaFormat) return;
  FAlphaFormat = value;
  Changed(this);
}

TColor TBitmap::TransparentColor() {
  // In auto mode, a monochrome bitmap is always keyed on white. Otherwise the key is the
  // bottom-left pixel read through the canvas, which creates the canvas and the DC. An empty
  // bitmap gives clDefault.
  if (FTransparentMode == tmFixed) return FTransparentColor;
  if (Monochrome()) return clWhite;
  if (Empty() || !FImage) return clDefault;
  return Canvas()->Pixels(0, FHeight - 1);
}

void TBitmap::SetTransparentColor(TColor value) {
  // clDefault means automatic mode, and any other colour fixes it. The mask is dropped because its
  // key may have changed.
  if (value == FTransparentColor && FTransparentMode == (value == clDefault ? tmAuto : tmFixed)) return;
  FTransparentColor = value;
  FTransparentMode = value == clDefault ? tmAuto : tmFixed;
  if (FMask) DeleteObject(FMask);
  FMask = 0;
  Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode value) {
  if (value == FTransparentMode) return;
  // Switching to fixed mode freezes the colour that automatic mode currently picks.
  SetTransparentColor(value == tmAuto ? clDefault : TransparentColor());
}

void TBitmap::SetColorTable(const std::vector<uint32_t>& table) {
  if (table.size() > 256) throw EInvalidGraphicOperation("Bitmap image: a colour table holds at most 256 colours");
  FColorTable = table;
  // In 4- and 8-bit formats the image is re-reduced. A table whose size is not 16 (pf4bit) or 256
  // (pf8bit) is then replaced by the standard palette.
  if (FPixelFormat == pf4bit || FPixelFormat == pf8bit) Reduce();
}

void TBitmap::Assign(TPersistent* source) {
  // A null source empties the bitmap.
  if (!source) {
    ReplaceImage(0, 0, 0);
    return;
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
    if (bitmap == this) return;
    FPixelFormat = bitmap->FPixelFormat;
    FHandleType = bitmap->FHandleType;
    FAlphaFormat = bitmap->FAlphaFormat;
    FTransparentColor = bitmap->FTransparentColor;
    FTransparentMode = bitmap->FTransparentMode;
    FIgnorePalette = bitmap->FIgnorePalette;
    FColorTable = bitmap->FColorTable;
    SetTransparent(bitmap->Transparent());
    // The pixels are copied into a new handle, so the two bitmaps never share an image. Assigning
    // a bitmap to itself does nothing.
    HBITMAP copy = 0;
    if (bitmap->FImage) {
      const TPixelBuffer pixels = ReadBitmapPixels(bitmap->FImage);
      copy = Monochrome() ? CreateBitmap(pixels.Width, pixels.Height, 1, 1, pixels.Pixels.data())
                          : CreateBitmapOfPixels(pixels, FPixelFormat == pf32bit);
    }
    ReplaceImage(copy, bitmap->FWidth, bitmap->FHeight);
    return;
  }
  if (auto* picture = dynamic_cast<TPicture*>(source)) {
    // A picture is unwrapped to its graphic, and that graphic is assigned recursively.
    Assign(picture->Graphic());
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
    const TPixelBuffer pixels = graphic->ToPixels();
    // Other graphics go through a pixel buffer: 32-bit with a defined alpha format if any pixel
    // has alpha, otherwise 24-bit.
    FAlphaFormat = pixels.HasAlpha ? afDefined : afIgnored;
    FColorTable = pixels.Palette;
    SetPixels(pixels, pixels.HasAlpha ? pf32bit : pf24bit);
    SetTransparent(graphic->Transparent());
    return;
  }
  inherited::Assign(source);
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const String& resName) {
  TResourceStream* stream = TResourceStream::Create(instance, resName, RT_BITMAP);
  // The resource stream is freed even if loading throws.
  auto done = Finally([&] { stream->Free(); });
  LoadFromStream(stream);
}

void TBitmap::LoadFromStream(TStream* stream) {
  const Int64 start = stream ? stream->Position() : 0;
  const TBytes bytes = ReadRestOfStream(stream);
  // Loading reads from the current position to the end. No bytes gives an empty bitmap.
  if (bytes.empty()) {
    ReplaceImage(0, 0, 0);
    return;
  }
  const TPixelBuffer pixels = imaging::DecodeBmp(bytes.data(), bytes.size());
  // The file header's size says where the picture ends in a longer stream.
  const uint32_t fileSize = imaging::ReadLE32(bytes.data() + 2);
  // DecodeBmp has already checked that at least 18 bytes exist before this read. When the size is
  // plausible and within the bytes read, the stream is left just after the picture instead of at
  // its end.
  if (fileSize >= 26 && fileSize <= bytes.size()) stream->SetPosition(start + fileSize);
  // The alpha format is defined only for 32-bit files whose pixels actually carry alpha.
  FAlphaFormat = pixels.BitsPerPixel == 32 && pixels.HasAlpha ? afDefined : afIgnored;
  FColorTable = pixels.Palette;
  SetPixels(pixels, FormatOfBits(pixels.BitsPerPixel));
}

void TBitmap::SaveToStream(TStream* stream) {
  if (!stream) throw EInvalidGraphicOperation("No stream to write the picture to");
  // An empty bitmap writes nothing, not even a header.
  if (Empty()) return;
  const Integer bits = BitsOf(FPixelFormat);
  // A colour table is passed only for 1, 4 and 8 bits. BitsOf only returns depths that EncodeBmp
  // accepts.
  const TBytes bytes = imaging::EncodeBmp(ToPixels(), bits, bits <= 8 ? FColorTable : std::vector<uint32_t>{});
  stream->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

void TBitmap::Draw(TCanvas* canvas, const TRect& rect) {
  if (!canvas || Empty() || !FImage) return;
  const HDC source = MemoryDC();
  const HDC dest = canvas->Handle();
  // There are three paths. A transparent bitmap uses TransparentBlt keyed on TransparentColor. A
  // bitmap with per-pixel alpha uses AlphaBlend. Otherwise StretchBlt uses the canvas copy mode.
  // Each path stretches the whole bitmap to rect.
  if (Transparent()) {
    TransparentBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, FWidth, FHeight,
                   ColorToRGB(TransparentColor()));
  } else if (SupportsPartialTransparency()) {
    BLENDFUNCTION blend;
    blend.AlphaFormat = AC_SRC_ALPHA;
    AlphaBlend(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, FWidth, FHeight, blend);
  } else {
    StretchBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, FWidth, FHeight,
               canvas->CopyMode());
  }
}

}  // namespace vcl

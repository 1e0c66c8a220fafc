// Graphics: the abstract TGraphic, bitmaps, icons, PNG, JPEG and GIF images, metafiles, and
// TPicture, which holds any of them.
//
// TGraphic classes are created through their class reference (TGraphicClass) with no
// arguments: `cls->Create<TGraphic>()`. Loading reads from the stream's current position; a
// picture that cannot be read raises EInvalidGraphic naming the format and leaves the graphic
// as it was. Pictures are decoded with our own BMP code, libpng, libjpeg and giflib.
// GAP: metafiles are recognised and kept but not rendered (they draw as a frame of their
// bounds); a GIF shows its first frame only.
#pragma once
#include <memory>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/Resources.h"
#include "platform/rtl/Streams.h"

namespace vcl {

class TGraphic;
using TGraphicClass = TClass;

// The abstract picture.
class TGraphic : public TPersistent {
  VCL_CLASS(TGraphic, TPersistent)
 public:
  using TCtorArgs = std::tuple<>;
  TGraphic() = default;

  virtual bool Empty() const = 0;
  virtual Integer Width() const = 0;
  virtual Integer Height() const = 0;
  virtual void SetWidth(Integer value) = 0;
  virtual void SetHeight(Integer value) = 0;
  virtual void SetSize(Integer width, Integer height);
  bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool value);
  bool Modified() const { return FModified; }
  void SetModified(bool value);
  // Whether the picture may have partly transparent pixels (alpha).
  virtual bool SupportsPartialTransparency() const { return false; }
  virtual HPALETTE Palette() const { return 0; }
  virtual void SetPalette(HPALETTE) {}

  // From the stream's current position; the stream is left after the picture.
  virtual void LoadFromStream(TStream* stream) = 0;
  virtual void SaveToStream(TStream* stream) = 0;
  void LoadFromFile(const String& fileName);
  void SaveToFile(const String& fileName);
  // The same class and the same saved bytes.
  virtual bool Equals(TGraphic* graphic);

  // Draws the picture into rect, stretched to its size, honouring transparency. TCanvas::Draw
  // and StretchDraw call this.
  virtual void Draw(TCanvas* canvas, const TRect& rect) = 0;
  // The picture as straight-alpha 32-bit pixels (empty for an empty picture).
  virtual imaging::TPixelBuffer ToPixels() const = 0;

  TNotifyEvent OnChange;

 protected:
  // Sets Modified and fires OnChange.
  virtual void Changed(TObject* sender);

 private:
  bool FTransparent = false;
  bool FModified = false;
};

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };
enum TBitmapHandleType { bmDIB, bmDDB };
enum TAlphaFormat { afIgnored, afDefined, afPremultiplied };

class TBitmapCanvas;

// A picture of pixels that can be drawn on through its Canvas. The pixels live in a device
// bitmap (Handle); PixelFormat records the depth it is saved with (1, 4 and 8 bits reduce the
// colours to the bitmap's colour table when set).
class TBitmap : public TGraphic {
  VCL_CLASS(TBitmap, TGraphic)
 public:
  TBitmap();
  TBitmap(Integer width, Integer height);
  ~TBitmap() override;
  void Assign(TPersistent* source) override;

  bool Empty() const override { return FWidth == 0 || FHeight == 0; }
  Integer Width() const override { return FWidth; }
  Integer Height() const override { return FHeight; }
  void SetWidth(Integer value) override { SetSize(value, FHeight); }
  void SetHeight(Integer value) override { SetSize(FWidth, value); }
  // New areas take the canvas's brush colour; the old picture stays at the top left.
  void SetSize(Integer width, Integer height) override;
  bool SupportsPartialTransparency() const override;

  TCanvas* Canvas();
  // The device bitmap (0 when empty). Setting one takes it over and frees the old one.
  HBITMAP Handle() const { return FImage; }
  void SetHandle(HBITMAP value);
  // Gives the device bitmap to the caller; the bitmap is empty afterwards.
  HBITMAP ReleaseHandle();
  // A monochrome bitmap, white where the transparent colour is, black elsewhere; owned by the
  // bitmap and rebuilt after changes.
  HBITMAP MaskHandle();
  HBITMAP ReleaseMaskHandle();
  // Turns the picture into its mask: white where `transparentColor` is, black elsewhere.
  void Mask(TColor transparentColor);

  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat value);
  bool Monochrome() const { return FPixelFormat == pf1bit; }
  // Converting to monochrome makes pixels of the canvas's brush colour white, the rest black.
  void SetMonochrome(bool value);
  TBitmapHandleType HandleType() const { return FHandleType; }
  void SetHandleType(TBitmapHandleType value);
  TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
  void SetAlphaFormat(TAlphaFormat value);
  // The colour drawn transparent: fixed, or (tmAuto) the bottom-left pixel.
  TColor TransparentColor();
  void SetTransparentColor(TColor value);
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode value);
  bool IgnorePalette() const { return FIgnorePalette; }
  void SetIgnorePalette(bool value) { FIgnorePalette = value; }
  // The colour table used for 1, 4 and 8 bits (0x00RRGGBB entries).
  const std::vector<uint32_t>& ColorTable() const { return FColorTable; }
  void SetColorTable(const std::vector<uint32_t>& table);
  // Device resources are not scarce here: these keep the picture as it is.
  void Dormant() {}
  void FreeImage() {}

  // A BMP resource of the module (AllModules: any); raises EResNotFound when there is none.
  void LoadFromResourceName(HINSTANCE instance, const String& resName);
  // BMP from the stream's position; an empty remainder gives an empty bitmap.
  void LoadFromStream(TStream* stream) override;
  void SaveToStream(TStream* stream) override;

  void Draw(TCanvas* canvas, const TRect& rect) override;
  imaging::TPixelBuffer ToPixels() const override;
  // Replaces the picture by pixels (keeps the pixel format unless `format` is given).
  void SetPixels(const imaging::TPixelBuffer& pixels, TPixelFormat format);

 private:
  friend class TBitmapCanvas;
  void ReplaceImage(HBITMAP image, Integer width, Integer height);
  void FreeContext();
  HDC MemoryDC();
  void CanvasChanged(TObject* sender);
  void Reduce();

  HBITMAP FImage = 0;
  HBITMAP FMask = 0;
  HDC FDC = 0;
  HBITMAP FOldBitmap = 0;
  TBitmapCanvas* FCanvas = nullptr;
  Integer FWidth = 0;
  Integer FHeight = 0;
  TPixelFormat FPixelFormat = pfDevice;
  TBitmapHandleType FHandleType = bmDIB;
  TAlphaFormat FAlphaFormat = afIgnored;
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = tmAuto;
  bool FIgnorePalette = false;
  std::vector<uint32_t> FColorTable;
};

// A picture kept as the bytes of its file, decoded on load for drawing.
class TEncodedPicture {
 public:
  using TDecoder = imaging::TPixelBuffer (*)(const Byte*, size_t);
  TEncodedPicture(const char* format, TDecoder decoder) : FFormat(format), FDecoder(decoder) {}
  ~TEncodedPicture();
  TEncodedPicture(const TEncodedPicture&) = delete;
  TEncodedPicture& operator=(const TEncodedPicture&) = delete;

  bool Empty() const { return FPixels.Width == 0 || FPixels.Height == 0; }
  // The format's name for messages ("PNG").
  const char* Format() const { return FFormat; }
  const TBytes& Bytes() const { return FBytes; }
  const imaging::TPixelBuffer& Pixels() const { return FPixels; }
  // Decodes first and changes nothing when that raises.
  void Load(TBytes bytes);
  void Set(TBytes bytes, imaging::TPixelBuffer pixels);
  void Clear();
  // Blends pixels with alpha; opaque pictures are copied.
  void Draw(TCanvas* canvas, const TRect& rect) const;

 private:
  void FreeCache() const;
  const char* FFormat;
  TDecoder FDecoder;
  TBytes FBytes;
  imaging::TPixelBuffer FPixels;
  mutable HBITMAP FCache = 0;  // the pixels as a device bitmap, made by the first Draw
};

// The bytes from the stream's position to its end.
TBytes ReadRestOfStream(TStream* stream);

// A graphic kept as the bytes of its file (icons, PNG, JPEG and GIF images): loaded bytes are
// saved back unchanged; a picture assigned from another graphic is encoded in the class's
// format. The size comes from the file: changing it raises EInvalidGraphicOperation.
class TEncodedGraphic : public TGraphic {
  VCL_CLASS(TEncodedGraphic, TGraphic)
 public:
  bool Empty() const override { return FPicture.Empty(); }
  Integer Width() const override { return FPicture.Pixels().Width; }
  Integer Height() const override { return FPicture.Pixels().Height; }
  void SetWidth(Integer value) override;
  void SetHeight(Integer value) override;
  void LoadFromStream(TStream* stream) override;
  void SaveToStream(TStream* stream) override;
  void Draw(TCanvas* canvas, const TRect& rect) override;
  imaging::TPixelBuffer ToPixels() const override { return FPicture.Pixels(); }
  // The decoded pixels themselves (ToPixels without the copy).
  const imaging::TPixelBuffer& Pixels() const { return FPicture.Pixels(); }

 protected:
  TEncodedGraphic(const char* format, TEncodedPicture::TDecoder decoder) : FPicture(format, decoder) {}

  TEncodedPicture FPicture;
};

// Loads the largest picture of an icon file.
class TIcon : public TEncodedGraphic {
  VCL_CLASS(TIcon, TEncodedGraphic)
 public:
  TIcon();
  void Assign(TPersistent* source) override;
  bool SupportsPartialTransparency() const override { return true; }
};

class TPngImage : public TEncodedGraphic {
  VCL_CLASS(TPngImage, TEncodedGraphic)
 public:
  TPngImage();
  void Assign(TPersistent* source) override;
  bool SupportsPartialTransparency() const override { return true; }
};

class TJPEGImage : public TEncodedGraphic {
  VCL_CLASS(TJPEGImage, TEncodedGraphic)
 public:
  TJPEGImage();
  void Assign(TPersistent* source) override;
  // 1..100, used when a picture is encoded (assigned from another graphic).
  Integer CompressionQuality() const { return FQuality; }
  void SetCompressionQuality(Integer value);
  bool Grayscale() const { return FPicture.Pixels().BitsPerPixel == 8; }

 private:
  Integer FQuality = 90;
};

class TGIFImage : public TEncodedGraphic {
  VCL_CLASS(TGIFImage, TEncodedGraphic)
 public:
  TGIFImage();
  void Assign(TPersistent* source) override;
  // Frames in the file; the first one is shown.
  Integer FrameCount() const { return FFrameCount; }
  void LoadFromStream(TStream* stream) override;

 private:
  Integer FFrameCount = 0;
};

// A Windows metafile (placeable WMF or EMF), kept as its bytes. It cannot be rendered here:
// drawing it frames its bounds.
class TMetafile : public TGraphic {
  VCL_CLASS(TMetafile, TGraphic)
 public:
  TMetafile() = default;
  void Assign(TPersistent* source) override;
  bool Empty() const override { return FBytes.empty(); }
  Integer Width() const override { return FWidth; }
  Integer Height() const override { return FHeight; }
  void SetWidth(Integer value) override;
  void SetHeight(Integer value) override;
  bool Enhanced() const { return FEnhanced; }
  void LoadFromStream(TStream* stream) override;
  void SaveToStream(TStream* stream) override;
  void Draw(TCanvas* canvas, const TRect& rect) override;
  imaging::TPixelBuffer ToPixels() const override;

 private:
  TBytes FBytes;
  Integer FWidth = 0;
  Integer FHeight = 0;
  bool FEnhanced = false;
};

// The graphic class whose file signature begins these bytes: "BM" TBitmap, 00 00 01 00
// TIcon, "GIF8" TGIFImage, 89 "PNG" TPngImage, D7 CD C6 9A TMetafile (also an enhanced
// metafile), FF D8 FF TJPEGImage; nil for anything else.
TGraphicClass GraphicClassOfBytes(const Byte* data, size_t size);

// Holds one graphic of any class (a copy of what is assigned) and converts between them.
class TPicture : public TPersistent {
  VCL_CLASS(TPicture, TPersistent)
 public:
  TPicture() = default;
  ~TPicture() override;
  void Assign(TPersistent* source) override;

  TGraphic* Graphic() const { return FGraphic; }
  // Stores a copy of the graphic, of the same class; nil clears the picture.
  void SetGraphic(TGraphic* value);
  // The graphic as a bitmap: a picture of another class is replaced by a bitmap of it.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* value) { SetGraphic(value); }
  // The graphic when it is an icon, else a new empty icon replaces it.
  TIcon* Icon();
  Integer Width() const { return FGraphic ? FGraphic->Width() : 0; }
  Integer Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // The class is chosen by the file's first bytes (LoadFromStream) or its extension.
  void LoadFromStream(TStream* stream);
  void SaveToStream(TStream* stream);
  void LoadFromFile(const String& fileName);
  void SaveToFile(const String& fileName);

  // File extensions (without the dot) and their graphic classes, for LoadFromFile.
  static void RegisterFileFormat(const String& extension, const String& description, TGraphicClass cls);
  static void UnregisterGraphicClass(TGraphicClass cls);
  static TGraphicClass GraphicClassOfExtension(const String& extension);

  TNotifyEvent OnChange;

 protected:
  virtual void Changed(TObject* sender);

 private:
  void Replace(TGraphic* graphic);
  TGraphic* FGraphic = nullptr;
};

// A new bitmap like `bitmap` in which every pixel of colour oldColors[i] has colour
// newColors[i] (the first match wins). The two lists must be equally long.
HBITMAP CreateMappedBmp(HBITMAP bitmap, const std::vector<TColor>& oldColors,
                        const std::vector<TColor>& newColors);

// Pixels of a device bitmap as straight-alpha 32-bit values, and a device bitmap of pixels
// (alpha kept when `alpha`, else opaque).
imaging::TPixelBuffer ReadBitmapPixels(HBITMAP bitmap);
HBITMAP CreateBitmapOfPixels(const imaging::TPixelBuffer& pixels, bool alpha);

// Draws straight-alpha pixels stretched into rect; blends when `blend`, else copies.
void DrawPixelBuffer(TCanvas* canvas, const TRect& rect, const imaging::TPixelBuffer& pixels, bool blend);
// Draws a device bitmap stretched into rect: blended (alpha), or copied with the canvas's
// CopyMode (DrawBitmapToDC: with `rop`).
void DrawBitmapHandle(TCanvas* canvas, const TRect& rect, HBITMAP bitmap, Integer width, Integer height,
                      bool blend);
void DrawBitmapToDC(HDC dest, const TRect& rect, HBITMAP bitmap, Integer width, Integer height, bool blend,
                    DWORD rop = SRCCOPY);

// A colour as a pixel (0xFFRRGGBB) and back; system colours are resolved.
uint32_t ColorToPixel(TColor color);
TColor PixelToColor(uint32_t pixel);

}  // namespace vcl

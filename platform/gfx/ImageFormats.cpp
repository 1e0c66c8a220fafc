// Icons, PNG, JPEG and GIF images (kept as their file's bytes) and metafiles.
#include <algorithm>

#include "platform/gfx/Images.h"

namespace vcl {

using imaging::TPixelBuffer;

// ---- TEncodedPicture -----------------------------------------------------------------------------

TEncodedPicture::~TEncodedPicture() { FreeCache(); }

void TEncodedPicture::FreeCache() const {
  if (FCache) DeleteObject(FCache);
  FCache = 0;
}

void TEncodedPicture::Load(TBytes bytes) {
  if (bytes.empty()) {
    Clear();
    return;
  }
  TPixelBuffer pixels = FDecoder(bytes.data(), bytes.size());
  Set(std::move(bytes), std::move(pixels));
}

void TEncodedPicture::Set(TBytes bytes, TPixelBuffer pixels) {
  FreeCache();
  FBytes = std::move(bytes);
  FPixels = std::move(pixels);
}

void TEncodedPicture::Clear() { Set({}, {}); }

void TEncodedPicture::Draw(TCanvas* canvas, const TRect& rect) const {
  if (Empty() || !canvas) return;
  if (!FCache) FCache = CreateBitmapOfPixels(FPixels, FPixels.HasAlpha);
  DrawBitmapHandle(canvas, rect, FCache, FPixels.Width, FPixels.Height, FPixels.HasAlpha);
}

namespace {

void WriteBytes(TStream* stream, const TBytes& bytes) {
  if (!stream) throw EInvalidGraphicOperation("No stream to write the picture to");
  if (!bytes.empty()) stream->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

[[noreturn]] void CannotResize(const char* format) {
  throw EInvalidGraphicOperation(String("Cannot change the size of a ") + format + " image");
}

// The largest picture of an icon file, the one with more colours among equals.
TPixelBuffer DecodeIcon(const Byte* data, size_t size) {
  const std::vector<imaging::TIconEntry> entries = imaging::ReadIconDirectory(data, size);
  const auto best = std::max_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return Int64{a.Width} * a.Height != Int64{b.Width} * b.Height
               ? Int64{a.Width} * a.Height < Int64{b.Width} * b.Height
               : a.BitsPerPixel < b.BitsPerPixel;
  });
  return imaging::DecodeIconEntry(data, size, *best);
}

TPixelBuffer DecodeGifFirstFrame(const Byte* data, size_t size) { return imaging::DecodeGif(data, size); }

// Takes another graphic's picture, encoded in this format; false when source is no graphic.
bool AssignPixelsFrom(TPersistent* source, TEncodedPicture& picture, TBytes (*encode)(const TPixelBuffer&)) {
  if (auto* p = dynamic_cast<TPicture*>(source)) source = p->Graphic();
  auto* graphic = dynamic_cast<TGraphic*>(source);
  if (!graphic) return false;
  TPixelBuffer pixels = graphic->ToPixels();
  if (pixels.Width == 0 || pixels.Height == 0) {
    picture.Clear();
    return true;
  }
  TBytes bytes = encode(pixels);
  picture.Set(std::move(bytes), std::move(pixels));
  return true;
}

TBytes EncodeIconPixels(const TPixelBuffer& p) { return imaging::EncodeIcon(p); }
TBytes EncodePngPixels(const TPixelBuffer& p) { return imaging::EncodePng(p); }
TBytes EncodeGifPixels(const TPixelBuffer& p) { return imaging::EncodeGif(p); }

}  // namespace

// ---- TIcon --------------------------------------------------------------------------------------

TIcon::TIcon() : FPicture("Icon", DecodeIcon) { SetTransparent(true); }

void TIcon::SetWidth(Integer value) {
  if (value != Width()) CannotResize("icon");
}
void TIcon::SetHeight(Integer value) {
  if (value != Height()) CannotResize("icon");
}

void TIcon::Assign(TPersistent* source) {
  if (auto* icon = dynamic_cast<TIcon*>(source)) {
    if (icon != this) FPicture.Set(icon->FPicture.Bytes(), icon->FPicture.Pixels());
  } else if (!source) {
    FPicture.Clear();
  } else if (!AssignPixelsFrom(source, FPicture, EncodeIconPixels)) {
    inherited::Assign(source);
    return;
  }
  Changed(this);
}

void TIcon::LoadFromStream(TStream* stream) {
  FPicture.Load(ReadRestOfStream(stream));
  Changed(this);
}
void TIcon::SaveToStream(TStream* stream) { WriteBytes(stream, FPicture.Bytes()); }
void TIcon::Draw(TCanvas* canvas, const TRect& rect) { FPicture.Draw(canvas, rect); }

// ---- TPngImage ----------------------------------------------------------------------------------

TPngImage::TPngImage() : FPicture("PNG", imaging::DecodePng) {}

void TPngImage::SetWidth(Integer value) {
  if (value != Width()) CannotResize("PNG");
}
void TPngImage::SetHeight(Integer value) {
  if (value != Height()) CannotResize("PNG");
}

void TPngImage::Assign(TPersistent* source) {
  if (auto* png = dynamic_cast<TPngImage*>(source)) {
    if (png != this) FPicture.Set(png->FPicture.Bytes(), png->FPicture.Pixels());
  } else if (!source) {
    FPicture.Clear();
  } else if (!AssignPixelsFrom(source, FPicture, EncodePngPixels)) {
    inherited::Assign(source);
    return;
  }
  Changed(this);
}

void TPngImage::LoadFromStream(TStream* stream) {
  FPicture.Load(ReadRestOfStream(stream));
  Changed(this);
}
void TPngImage::SaveToStream(TStream* stream) { WriteBytes(stream, FPicture.Bytes()); }
void TPngImage::Draw(TCanvas* canvas, const TRect& rect) { FPicture.Draw(canvas, rect); }

// ---- TJPEGImage ---------------------------------------------------------------------------------

TJPEGImage::TJPEGImage() : FPicture("JPEG", imaging::DecodeJpeg) {}

void TJPEGImage::SetWidth(Integer value) {
  if (value != Width()) CannotResize("JPEG");
}
void TJPEGImage::SetHeight(Integer value) {
  if (value != Height()) CannotResize("JPEG");
}

void TJPEGImage::SetCompressionQuality(Integer value) {
  if (value < 1 || value > 100) throw EInvalidGraphicOperation("JPEG quality must lie between 1 and 100");
  FQuality = value;
}

void TJPEGImage::Assign(TPersistent* source) {
  if (auto* jpeg = dynamic_cast<TJPEGImage*>(source)) {
    if (jpeg != this) {
      FPicture.Set(jpeg->FPicture.Bytes(), jpeg->FPicture.Pixels());
      FQuality = jpeg->FQuality;
    }
  } else if (!source) {
    FPicture.Clear();
  } else {
    if (auto* p = dynamic_cast<TPicture*>(source)) source = p->Graphic();
    auto* graphic = dynamic_cast<TGraphic*>(source);
    if (!graphic) {
      inherited::Assign(source);
      return;
    }
    TPixelBuffer pixels = graphic->ToPixels();
    if (pixels.Width == 0 || pixels.Height == 0) {
      FPicture.Clear();
    } else {
      // What is saved is what a reader of the file would see.
      TBytes bytes = imaging::EncodeJpeg(pixels, FQuality);
      FPicture.Load(std::move(bytes));
    }
  }
  Changed(this);
}

void TJPEGImage::LoadFromStream(TStream* stream) {
  FPicture.Load(ReadRestOfStream(stream));
  Changed(this);
}
void TJPEGImage::SaveToStream(TStream* stream) { WriteBytes(stream, FPicture.Bytes()); }
void TJPEGImage::Draw(TCanvas* canvas, const TRect& rect) { FPicture.Draw(canvas, rect); }

// ---- TGIFImage ----------------------------------------------------------------------------------

TGIFImage::TGIFImage() : FPicture("GIF", DecodeGifFirstFrame) {}

void TGIFImage::SetWidth(Integer value) {
  if (value != Width()) CannotResize("GIF");
}
void TGIFImage::SetHeight(Integer value) {
  if (value != Height()) CannotResize("GIF");
}

void TGIFImage::Assign(TPersistent* source) {
  if (auto* gif = dynamic_cast<TGIFImage*>(source)) {
    if (gif != this) {
      FPicture.Set(gif->FPicture.Bytes(), gif->FPicture.Pixels());
      FFrameCount = gif->FFrameCount;
    }
  } else if (!source) {
    FPicture.Clear();
    FFrameCount = 0;
  } else if (AssignPixelsFrom(source, FPicture, EncodeGifPixels)) {
    FFrameCount = FPicture.Empty() ? 0 : 1;
  } else {
    inherited::Assign(source);
    return;
  }
  Changed(this);
}

void TGIFImage::LoadFromStream(TStream* stream) {
  TBytes bytes = ReadRestOfStream(stream);
  Integer frames = 0;
  TPixelBuffer pixels;
  if (!bytes.empty()) pixels = imaging::DecodeGif(bytes.data(), bytes.size(), &frames);
  FPicture.Set(std::move(bytes), std::move(pixels));
  FFrameCount = frames;
  Changed(this);
}
void TGIFImage::SaveToStream(TStream* stream) { WriteBytes(stream, FPicture.Bytes()); }
void TGIFImage::Draw(TCanvas* canvas, const TRect& rect) { FPicture.Draw(canvas, rect); }

// ---- TMetafile ----------------------------------------------------------------------------------

void TMetafile::SetWidth(Integer value) {
  if (value < 0) throw EInvalidGraphicOperation("A metafile's width cannot be negative");
  if (value == FWidth) return;
  FWidth = value;
  Changed(this);
}

void TMetafile::SetHeight(Integer value) {
  if (value < 0) throw EInvalidGraphicOperation("A metafile's height cannot be negative");
  if (value == FHeight) return;
  FHeight = value;
  Changed(this);
}

void TMetafile::Assign(TPersistent* source) {
  if (auto* meta = dynamic_cast<TMetafile*>(source)) {
    if (meta == this) return;
    FBytes = meta->FBytes;
    FWidth = meta->FWidth;
    FHeight = meta->FHeight;
    FEnhanced = meta->FEnhanced;
    Changed(this);
    return;
  }
  if (!source) {
    FBytes.clear();
    FWidth = FHeight = 0;
    FEnhanced = false;
    Changed(this);
    return;
  }
  inherited::Assign(source);
}

void TMetafile::LoadFromStream(TStream* stream) {
  TBytes bytes = ReadRestOfStream(stream);
  const imaging::TMetafileInfo info = bytes.empty() ? imaging::TMetafileInfo{}
                                                    : imaging::ReadMetafileInfo(bytes.data(), bytes.size());
  FBytes = std::move(bytes);
  FWidth = info.Width;
  FHeight = info.Height;
  FEnhanced = info.Enhanced;
  Changed(this);
}

void TMetafile::SaveToStream(TStream* stream) { WriteBytes(stream, FBytes); }

void TMetafile::Draw(TCanvas* canvas, const TRect& rect) {
  if (!canvas || Empty()) return;
  // We cannot play metafile records: show where the picture would be.
  const HBRUSH frame = CreateSolidBrush(ColorToRGB(clGray));
  auto done = Finally([&] { DeleteObject(frame); });
  FrameRect(canvas->Handle(), rect, frame);
}

TPixelBuffer TMetafile::ToPixels() const {
  TPixelBuffer pixels;
  if (Empty() || FWidth == 0 || FHeight == 0) return pixels;
  pixels.Resize(FWidth, FHeight, 0xFFFFFFFFu);
  const uint32_t gray = ColorToPixel(clGray);
  for (Integer x = 0; x < FWidth; ++x) pixels.At(x, 0) = pixels.At(x, FHeight - 1) = gray;
  for (Integer y = 0; y < FHeight; ++y) pixels.At(0, y) = pixels.At(FWidth - 1, y) = gray;
  return pixels;
}

}  // namespace vcl

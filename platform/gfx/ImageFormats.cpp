// Icons, PNG, JPEG and GIF images (kept as their file's bytes) and metafiles.
#include <algorithm>

#include "platform/gfx/Images.h"

namespace vcl {

using imaging::TPixelBuffer;

// ---- TEncodedPicture -----------------------------------------------------------------------------

TEncodedPicture::~TEncodedPicture() { FreeCache(); }

// Drops the device bitmap made from FPixels and zeroes the handle, so the next Draw rebuilds it
// from the current pixels.
void TEncodedPicture::FreeCache() const {
  if (FCache) DeleteObject(FCache);
  FCache = 0;
}

void TEncodedPicture::Load(TBytes bytes) {
  // Empty input clears without calling the decoder, so a decoder is never handed zero bytes.
  if (bytes.empty()) {
    Clear();
    return;
  }
  // Decoding runs before Set: if the decoder throws, the old bytes, pixels and cached bitmap stay
  // as they were.
  TPixelBuffer pixels = FDecoder(bytes.data(), bytes.size());
  Set(std::move(bytes), std::move(pixels));
}

void TEncodedPicture::Set(TBytes bytes, TPixelBuffer pixels) {
  // The cached bitmap was built from the old pixels, so it goes before they are replaced.
  FreeCache();
  FBytes = std::move(bytes);
  FPixels = std::move(pixels);
}

void TEncodedPicture::Clear() { Set({}, {}); }

void TEncodedPicture::Draw(TCanvas* canvas, const TRect& rect) const {
  if (Empty() || !canvas) return;
  // The device bitmap is made on the first draw and reused until Set or Clear frees it.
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
  // Compares areas in Int64, then bits per pixel. Example: 32x32 at 32 bits against 48x48 at 8
  // bits gives 1024 < 2304, so 48x48 wins. On a full tie the first entry is kept;
  // ReadIconDirectory never returns an empty list.
  const auto best = std::max_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return Int64{a.Width} * a.Height != Int64{b.Width} * b.Height
               ? Int64{a.Width} * a.Height < Int64{b.Width} * b.Height
               : a.BitsPerPixel < b.BitsPerPixel;
  });
  return imaging::DecodeIconEntry(data, size, *best);
}

// Adapts DecodeGif to the two-argument decoder signature, leaving out the frame count.
TPixelBuffer DecodeGifFirstFrame(const Byte* data, size_t size) { return imaging::DecodeGif(data, size); }

// Takes another graphic's picture, encoded in this format; false when source is no graphic.
// A lossy format decodes its own bytes again, so that what is shown is what was saved.
template <class Encode>
bool AssignPixelsFrom(TPersistent* source, TEncodedPicture& picture, Encode encode, bool lossy = false) {
  // A TPicture is replaced by the graphic it holds, so a wrapped graphic is assigned the same way.
  if (auto* p = dynamic_cast<TPicture*>(source)) source = p->Graphic();
  auto* graphic = dynamic_cast<TGraphic*>(source);
  if (!graphic) return false;
  TPixelBuffer pixels = graphic->ToPixels();
  // A picture with no area is not encoded; the target is cleared and the assignment still counts
  // as handled.
  if (pixels.Width == 0 || pixels.Height == 0) {
    picture.Clear();
    return true;
  }
  TBytes bytes = encode(pixels);
  // Lossless formats keep the source pixels, which match the bytes, and skip a decode; lossy ones
  // decode their bytes again.
  if (lossy)
    picture.Load(std::move(bytes));
  else
    picture.Set(std::move(bytes), std::move(pixels));
  return true;
}

// Assign shared by the encoded formats: `same` is the source's picture when the source is of
// this class; nil clears; another graphic is encoded. False when the source is none of those.
template <class Encode>
bool AssignPicture(TEncodedPicture& picture, TPersistent* source, const TEncodedPicture* same, Encode encode,
                   bool lossy = false) {
  if (same) {
    // A same-class source copies bytes and pixels without re-encoding; assigning a picture to
    // itself does nothing.
    if (same != &picture) picture.Set(same->Bytes(), same->Pixels());
    return true;
  }
  if (!source) {
    picture.Clear();
    return true;
  }
  return AssignPixelsFrom(source, picture, encode, lossy);
}

TBytes EncodeIconPixels(const TPixelBuffer& p) { return imaging::EncodeIcon(p); }
TBytes EncodePngPixels(const TPixelBuffer& p) { return imaging::EncodePng(p); }
TBytes EncodeGifPixels(const TPixelBuffer& p) { return imaging::EncodeGif(p); }

}  // namespace

// ---- TEncodedGraphic ---------------------------------------------------------------------------

void TEncodedGraphic::SetWidth(Integer value) {
  // Encoded pictures have a fixed size: the current width is accepted, any other value throws.
  if (value != Width()) CannotResize(FPicture.Format());
}

void TEncodedGraphic::SetHeight(Integer value) {
  if (value != Height()) CannotResize(FPicture.Format());
}

void TEncodedGraphic::LoadFromStream(TStream* stream) {
  // If decoding throws, Changed is not raised and the picture keeps its previous contents.
  FPicture.Load(ReadRestOfStream(stream));
  Changed(this);
}

void TEncodedGraphic::SaveToStream(TStream* stream) { WriteBytes(stream, FPicture.Bytes()); }

void TEncodedGraphic::Draw(TCanvas* canvas, const TRect& rect) { FPicture.Draw(canvas, rect); }

// ---- TIcon --------------------------------------------------------------------------------------

TIcon::TIcon() : TEncodedGraphic("icon", DecodeIcon) { SetTransparent(true); }

void TIcon::Assign(TPersistent* source) {
  auto* icon = dynamic_cast<TIcon*>(source);
  // False means the source was not an icon, nil or a graphic; the base class then handles it.
  if (!AssignPicture(FPicture, source, icon ? &icon->FPicture : nullptr, EncodeIconPixels)) {
    inherited::Assign(source);
    return;
  }
  Changed(this);
}

// ---- TPngImage ----------------------------------------------------------------------------------

TPngImage::TPngImage() : TEncodedGraphic("PNG", imaging::DecodePng) {}

void TPngImage::Assign(TPersistent* source) {
  auto* png = dynamic_cast<TPngImage*>(source);
  if (!AssignPicture(FPicture, source, png ? &png->FPicture : nullptr, EncodePngPixels)) {
    inherited::Assign(source);
    return;
  }
  Changed(this);
}

// ---- TJPEGImage ---------------------------------------------------------------------------------

TJPEGImage::TJPEGImage() : TEncodedGraphic("JPEG", imaging::DecodeJpeg) {}

void TJPEGImage::SetCompressionQuality(Integer value) {
  // Out-of-range values throw instead of being clamped, and FQuality keeps its value.
  if (value < 1 || value > 100) throw EInvalidGraphicOperation("JPEG quality must lie between 1 and 100");
  FQuality = value;
}

void TJPEGImage::Assign(TPersistent* source) {
  auto* jpeg = dynamic_cast<TJPEGImage*>(source);
  // Encoding another graphic uses this image's current quality.
  auto encode = [this](const TPixelBuffer& p) { return imaging::EncodeJpeg(p, FQuality); };
  // Lossy: the new bytes are decoded again, so the pixels shown carry the same losses as the saved
  // file.
  if (!AssignPicture(FPicture, source, jpeg ? &jpeg->FPicture : nullptr, encode, true)) {
    inherited::Assign(source);
    return;
  }
  // Only a JPEG source passes on its quality; its bytes were copied unchanged, so nothing is
  // re-encoded.
  if (jpeg) FQuality = jpeg->FQuality;
  Changed(this);
}

// ---- TGIFImage ----------------------------------------------------------------------------------

TGIFImage::TGIFImage() : TEncodedGraphic("GIF", DecodeGifFirstFrame) {}

void TGIFImage::Assign(TPersistent* source) {
  auto* gif = dynamic_cast<TGIFImage*>(source);
  if (!AssignPicture(FPicture, source, gif ? &gif->FPicture : nullptr, EncodeGifPixels)) {
    inherited::Assign(source);
    return;
  }
  // A GIF source passes its frame count; a picture encoded from another graphic holds one frame,
  // or none when it was cleared.
  FFrameCount = gif ? gif->FFrameCount : (FPicture.Empty() ? 0 : 1);
  Changed(this);
}

void TGIFImage::LoadFromStream(TStream* stream) {
  TBytes bytes = ReadRestOfStream(stream);
  Integer frames = 0;
  TPixelBuffer pixels;
  // Decodes before touching FPicture, so a corrupt file throws with the old picture and frame
  // count intact. Empty input gives an empty picture and zero frames.
  if (!bytes.empty()) pixels = imaging::DecodeGif(bytes.data(), bytes.size(), &frames);
  FPicture.Set(std::move(bytes), std::move(pixels));
  FFrameCount = frames;
  Changed(this);
}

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
  // The info is read before any field changes, so a failing read leaves the old metafile. Empty
  // input gives a zero size.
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
  // The Finally guard deletes the brush when the function leaves.
  auto done = Finally([&] { DeleteObject(frame); });
  FrameRect(canvas->Handle(), rect, frame);
}

TPixelBuffer TMetafile::ToPixels() const {
  TPixelBuffer pixels;
  // Without bytes or with a zero side there is nothing to rasterize; the result is an empty
  // buffer.
  if (Empty() || FWidth == 0 || FHeight == 0) return pixels;
  // White background, then a one-pixel gray border like Draw's frame. Example: 4x3 gives 10 gray
  // edge pixels and 2 white ones in the middle row.
  pixels.Resize(FWidth, FHeight, 0xFFFFFFFFu);
  const uint32_t gray = ColorToPixel(clGray);
  for (Integer x = 0; x < FWidth; ++x) pixels.At(x, 0) = pixels.At(x, FHeight - 1) = gray;
  for (Integer y = 0; y < FHeight; ++y) pixels.At(0, y) = pixels.At(FWidth - 1, y) = gray;
  return pixels;
}

}  // namespace vcl

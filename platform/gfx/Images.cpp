// TGraphic, the canvas's Draw and StretchDraw, pixel access to device bitmaps, format
// recognition and colour mapping.
#include "platform/gfx/Images.h"

#include <cstring>

#include "platform/rtl/FileSaves.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

using imaging::TPixelBuffer;

// ---- TGraphic ---------------------------------------------------------------------------------

void TGraphic::SetSize(Integer width, Integer height) {
  // Both setters are virtual. Classes that override SetSize itself, as TBitmap does, take another
  // route.
  SetWidth(width);
  SetHeight(height);
}

void TGraphic::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  Changed(this);
}

void TGraphic::SetModified(bool value) {
  // Setting true counts as a change and fires OnChange; setting false only clears the flag, with
  // no event.
  if (value) Changed(this);
  else FModified = false;
}

void TGraphic::Changed(TObject*) {
  FModified = true;
  if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const String& fileName) {
  TFileStream* stream = TFileStream::Create(fileName, TCheckedRead{MaxPictureFileSize});
  // The stream is freed on every path, including when loading raises.
  auto done = Finally([&] { stream->Free(); });
  ReadingFile(fileName, [&] {
    try {
      LoadFromStream(stream);
    } catch (const EInvalidGraphic& e) {
      throw EInvalidGraphic("Cannot read \"" + fileName + "\": " + e.Message());
    }
  });
}

void TGraphic::SaveToFile(const String& fileName) {
  SaveFileWhole(fileName, [this](TStream* stream) { SaveToStream(stream); });
}

bool TGraphic::Equals(TGraphic* graphic) {
  // Graphics of different classes never compare equal. When either one is empty, the result is
  // true only if both are empty, and nothing is saved.
  if (!graphic || graphic->ClassType() != ClassType()) return false;
  if (Empty() || graphic->Empty()) return Empty() == graphic->Empty();
  TBytesStream* mine = TBytesStream::Create();
  TBytesStream* theirs = TBytesStream::Create();
  auto done = Finally([&] {
    mine->Free();
    theirs->Free();
  });
  // Both graphics are saved to memory and their bytes compared. Pictures with equal pixels but
  // different encoded bytes therefore compare unequal.
  SaveToStream(mine);
  graphic->SaveToStream(theirs);
  return mine->Bytes() == theirs->Bytes();
}

TBytes ReadRestOfStream(TStream* stream) {
  if (!stream) throw EInvalidGraphicOperation("No stream to read the picture from");
  const Int64 rest = stream->Size() - stream->Position();
  TBytes bytes;
  // A position at or past the end gives no bytes, which TPicture::LoadFromStream takes as clearing
  // the picture.
  if (rest <= 0) return bytes;
  // A stream longer than any picture we accept cannot hold a valid one.
  if (rest > imaging::MaxImageBytes * 2) throw EInvalidGraphic("Picture data exceeds 512 MB");
  bytes.resize(static_cast<size_t>(rest));
  stream->ReadBuffer(bytes.data(), rest);
  return bytes;
}

// ---- The canvas's picture drawing ----------------------------------------------------------------

void TCanvas::Draw(Integer x, Integer y, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  // Draw uses the graphic's own size: a 16×16 picture drawn at (4, 8) fills (4, 8) to (20, 24).
  // StretchDraw uses the given rect instead.
  graphic->Draw(this, Bounds(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  graphic->Draw(this, rect);
}

void DrawBitmapToDC(HDC dest, const TRect& rect, HBITMAP bitmap, Integer width, Integer height, bool blend,
                    DWORD rop) {
  if (!dest || !bitmap || width <= 0 || height <= 0) return;
  const HDC source = CreateCompatibleDC(0);
  if (!source) throw EInvalidGraphicOperation("Out of system resources: cannot create a DC");
  // The bitmap is selected into a temporary memory DC for the blit. The guard selects the previous
  // object back and deletes the DC even when a later step raises.
  const HGDIOBJ old = SelectObject(source, bitmap);
  auto done = Finally([&] {
    SelectObject(source, old);
    DeleteDC(source);
  });
  if (blend) {
    BLENDFUNCTION f;
    f.AlphaFormat = AC_SRC_ALPHA;
    // The whole source, width×height, is stretched into rect, with the source alpha taken per
    // pixel.
    AlphaBlend(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, width, height, f);
  } else {
    StretchBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, width, height, rop);
  }
}

void DrawBitmapHandle(TCanvas* canvas, const TRect& rect, HBITMAP bitmap, Integer width, Integer height,
                      bool blend) {
  if (!canvas) return;
  // Copies use the canvas's CopyMode as the raster operation.
  DrawBitmapToDC(canvas->Handle(), rect, bitmap, width, height, blend, canvas->CopyMode());
}

void DrawPixelBuffer(TCanvas* canvas, const TRect& rect, const TPixelBuffer& pixels, bool blend) {
  if (pixels.Width == 0 || pixels.Height == 0) return;
  const HBITMAP bitmap = CreateBitmapOfPixels(pixels, blend);
  // The temporary device bitmap is deleted after drawing, even when drawing raises.
  auto done = Finally([&] { DeleteObject(bitmap); });
  DrawBitmapHandle(canvas, rect, bitmap, pixels.Width, pixels.Height, blend);
}

// ---- Pixels of device bitmaps ------------------------------------------------------------------

uint32_t ColorToPixel(TColor color) {
  const TColorRef rgb = ColorToRGB(color);
  // ColorToRGB resolves system colours first. The bytes are then rearranged into an opaque
  // 0xFFRRGGBB word, so RGB(16,32,48) gives 0xFF102030.
  return 0xFF000000u | (uint32_t{GetRValue(rgb)} << 16) | (uint32_t{GetGValue(rgb)} << 8) | GetBValue(rgb);
}

TColor PixelToColor(uint32_t pixel) {
  return static_cast<TColor>(RGB(static_cast<Byte>(pixel >> 16), static_cast<Byte>(pixel >> 8),
                                 static_cast<Byte>(pixel)));
}

TPixelBuffer ReadBitmapPixels(HBITMAP bitmap) {
  TPixelBuffer out;
  cairo_surface_t* surface = bitmap ? GetBitmapSurface(bitmap) : nullptr;
  if (!surface) return out;
  // Pending drawing is flushed so the surface's memory holds it before it is read.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  out.Width = w;
  out.Height = h;
  // The buffer is filled with opaque black first, so it has its full size even when the surface
  // has no data.
  out.Pixels.assign(static_cast<size_t>(w) * h, 0xFF000000u);
  out.BitsPerPixel = format == CAIRO_FORMAT_ARGB32 ? 32 : (format == CAIRO_FORMAT_A1 ? 1 : 24);
  if (!data) return out;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = data + static_cast<size_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      uint32_t px = 0xFF000000u;
      switch (format) {
        case CAIRO_FORMAT_ARGB32: {
          uint32_t v;
          std::memcpy(&v, row + 4 * x, 4);
          const uint32_t a = v >> 24;
          if (a == 0) {
            // A fully transparent pixel becomes 0 whatever its colour bytes hold.
            px = 0;
          } else if (a == 255) {
            px = v;
          } else {  // Cairo keeps premultiplied alpha
            // Each channel is scaled back by 255/a, rounded and capped at 255. For example, a=128
            // and c=64 give (16320+64)/128 = 128.
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            px = (a << 24) | (un((v >> 16) & 255) << 16) | (un((v >> 8) & 255) << 8) | un(v & 255);
          }
          break;
        }
        case CAIRO_FORMAT_RGB24: {
          uint32_t v;
          std::memcpy(&v, row + 4 * x, 4);
          // The unused top byte is replaced by full opacity.
          px = 0xFF000000u | (v & 0xFFFFFF);
          break;
        }
        case CAIRO_FORMAT_A1: {  // a set bit is a white pixel
          uint32_t word;
          std::memcpy(&word, row + 4 * (x / 32), 4);
          // Column x is bit x%32 of the 32-bit word that holds it.
          const bool set = (word >> (x % 32)) & 1;
          px = set ? 0xFFFFFFFFu : 0xFF000000u;
          break;
        }
        case CAIRO_FORMAT_A8:
          // The A8 value is copied into all three colour bytes, so 0x40 gives 0xFF404040.
          px = 0xFF000000u | (row[x] * 0x010101u);
          break;
        default:
          break;
      }
      out.At(x, y) = px;
    }
  }
  out.UpdateHasAlpha();
  return out;
}

HBITMAP CreateBitmapOfPixels(const TPixelBuffer& pixels, bool alpha) {
  // An empty buffer gives handle 0, which DrawBitmapToDC treats as nothing to draw.
  if (pixels.Width <= 0 || pixels.Height <= 0) return 0;
  const HBITMAP bitmap = CreateBitmap(pixels.Width, pixels.Height, 1, alpha ? 32 : 24, pixels.Pixels.data());
  if (!bitmap) throw EInvalidGraphicOperation("Out of system resources: cannot create a bitmap");
  return bitmap;
}

// ---- Formats -----------------------------------------------------------------------------------

TGraphicClass GraphicClassOfBytes(const Byte* data, size_t size) {
  if (!data) return nullptr;
  auto starts = [&](std::initializer_list<Byte> sig) {
    // A signature matches only when the data is at least as long as the signature, so short data
    // is never read past its size.
    return size >= sig.size() && std::equal(sig.begin(), sig.end(), data);
  };
  if (starts({'B', 'M'})) return TBitmap::StaticClass();
  if (starts({0x00, 0x00, 0x01, 0x00})) return TIcon::StaticClass();
  if (starts({'G', 'I', 'F', '8'})) return TGIFImage::StaticClass();
  if (starts({0x89, 'P', 'N', 'G'})) return TPngImage::StaticClass();
  if (starts({0xD7, 0xCD, 0xC6, 0x9A})) return TMetafile::StaticClass();
  // The EMF check also reads bytes 40 to 43, which is why at least 44 bytes are required.
  if (size >= 44 && starts({0x01, 0x00, 0x00, 0x00}) && std::memcmp(data + 40, " EMF", 4) == 0)
    return TMetafile::StaticClass();
  if (starts({0xFF, 0xD8, 0xFF})) return TJPEGImage::StaticClass();
  return nullptr;
}

// ---- Colour mapping ------------------------------------------------------------------------------

HBITMAP CreateMappedBmp(HBITMAP bitmap, const std::vector<TColor>& oldColors,
                        const std::vector<TColor>& newColors) {
  // The lengths are checked before any pixels are read.
  if (oldColors.size() != newColors.size())
    throw EInvalidGraphicOperation("CreateMappedBmp: the colour lists differ in length");
  TPixelBuffer pixels = ReadBitmapPixels(bitmap);
  if (pixels.Width == 0 || pixels.Height == 0) return 0;
  std::vector<uint32_t> from, to;
  for (size_t i = 0; i < oldColors.size(); ++i) {
    // Colours are compared on RGB only. A partly transparent pixel of an old colour is recoloured
    // and keeps its own alpha.
    from.push_back(ColorToPixel(oldColors[i]) & 0xFFFFFF);
    to.push_back(ColorToPixel(newColors[i]) & 0xFFFFFF);
  }
  for (uint32_t& px : pixels.Pixels) {
    const uint32_t rgb = px & 0xFFFFFF;
    for (size_t i = 0; i < from.size(); ++i)
      if (rgb == from[i]) {
        px = (px & 0xFF000000u) | to[i];
        break;
      }
  }
  // Alpha is kept only when the source read as 32 bits.
  return CreateBitmapOfPixels(pixels, pixels.BitsPerPixel == 32);
}

}  // namespace vcl

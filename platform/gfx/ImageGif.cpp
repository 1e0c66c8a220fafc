// GIF through giflib (which reports errors by result codes). GAP: only the first frame shows;
// the later frames are counted, not decoded.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/gfx/ImageCodecs.h"

namespace vcl::imaging {
namespace {

struct TMemoryReader {
  const Byte* Data;
  size_t Size;
  size_t Pos;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* r = static_cast<TMemoryReader*>(gif->UserData);
  // Copies at most what is left and returns the count; a negative length copies nothing. Example:
  // Size 10, Pos 8, length 4 copies 2 bytes.
  const size_t n = std::min(static_cast<size_t>(std::max(length, 0)), r->Size - r->Pos);
  std::memcpy(buffer, r->Data + r->Pos, n);
  r->Pos += n;
  return static_cast<int>(n);
}

int WriteToVector(GifFileType* gif, const GifByteType* buffer, int length) {
  auto* out = static_cast<TBytes*>(gif->UserData);
  out->insert(out->end(), buffer, buffer + length);
  return length;
}

// Closes the decoder on every path.
struct TGifHandle {
  GifFileType* Gif = nullptr;
  ~TGifHandle() {
    int error = 0;
    if (Gif) DGifCloseFile(Gif, &error);
  }
};

[[noreturn]] void Fail(int code) {
  // GifErrorString may give null for a code it does not know, hence the fallback text.
  const char* text = GifErrorString(code);
  RaiseInvalid("GIF", text ? text : "corrupt data");
}

// Skips the LZW data of a frame we do not show.
bool SkipFrame(GifFileType* gif) {
  int codeSize = 0;
  GifByteType* block = nullptr;
  // The first call yields the frame's first LZW block; each following call yields the next, until
  // block is null at the frame's end.
  if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) return false;
  while (block)
    if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return false;
  return true;
}

void ReadFirstFrame(GifFileType* gif, int transparent, TPixelBuffer& out) {
  const GifImageDesc& d = gif->Image;
  // The frame has its own size, checked apart from the logical screen it sits on.
  CheckImageSize(d.Width, d.Height, "GIF");
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  if (!map) RaiseInvalid("GIF", "no colour table");
  uint32_t colours[256];
  // All 256 slots are filled, so any 8-bit index in the stream finds a colour; indices past
  // ColorCount show opaque black.
  for (int i = 0; i < 256; ++i) {
    if (i < map->ColorCount) {
      const GifColorType& c = map->Colors[i];
      colours[i] = 0xFF000000u | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
    } else {
      colours[i] = 0xFF000000u;
    }
  }
  // The transparent index becomes 0x00000000; Palette below keeps only the RGB part.
  if (transparent >= 0 && transparent < 256) colours[transparent] = 0;
  out.Palette.clear();
  for (int i = 0; i < map->ColorCount && i < 256; ++i) out.Palette.push_back(colours[i] & 0xFFFFFF);

  std::vector<GifPixelType> line(static_cast<size_t>(std::max(d.Width, 1)));
  auto putRow = [&](int row) {
    const int y = d.Top + row;
    // Frames sit at Left/Top on the screen and are clipped to it; pixels outside are dropped.
    if (y < 0 || y >= out.Height) return;
    for (int x = 0; x < d.Width; ++x) {
      const int sx = d.Left + x;
      if (sx >= 0 && sx < out.Width) out.At(sx, y) = colours[line[static_cast<size_t>(x)]];
    }
  };
  auto readRow = [&](int row) {
    if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) Fail(gif->Error);
    putRow(row);
  };
  if (d.Interlace) {
    // Interlaced rows come in four passes. Example for 10 rows: 0, 8; then 4; then 2, 6; then 1,
    // 3, 5, 7, 9.
    static constexpr int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int row = start[pass]; row < d.Height; row += step[pass]) readRow(row);
  } else {
    for (int row = 0; row < d.Height; ++row) readRow(row);
  }
}

}  // namespace

TPixelBuffer DecodeGif(const Byte* data, size_t size, Integer* frameCount) {
  // The size check comes first, so memcmp never reads past the data; "GIF8" matches both 87a and
  // 89a headers.
  if (size < 6 || std::memcmp(data, "GIF8", 4) != 0) RaiseInvalid("GIF", "not a GIF file");
  TMemoryReader reader{data, size, 0};
  int error = 0;
  TGifHandle handle;
  handle.Gif = DGifOpen(&reader, ReadFromMemory, &error);
  if (!handle.Gif) Fail(error);
  GifFileType* gif = handle.Gif;
  CheckImageSize(gif->SWidth, gif->SHeight, "GIF");

  TPixelBuffer out;
  out.BitsPerPixel = 8;
  int frames = 0;
  int transparent = -1;
  // A read error after a whole first frame (a missing trailer, a cut-off later frame) ends
  // the file there: the picture we show is complete.
  auto failed = [&]() {
    if (frames == 0) Fail(gif->Error);
    return true;
  };
  bool done = false;
  while (!done) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      done = failed();
      continue;
    }
    switch (type) {
      case IMAGE_DESC_RECORD_TYPE:
        if (DGifGetImageDesc(gif) == GIF_ERROR) {
          done = failed();
          break;
        }
        if (frames == 0) {
          // A logical screen of zero size takes the first frame's size.
          const int w = gif->SWidth > 0 ? gif->SWidth : gif->Image.Left + gif->Image.Width;
          const int h = gif->SHeight > 0 ? gif->SHeight : gif->Image.Top + gif->Image.Height;
          CheckImageSize(w, h, "GIF");
          // Filled with 0, so screen pixels the frame leaves uncovered stay transparent.
          out.Resize(w, h, 0);
          ReadFirstFrame(gif, transparent, out);
        } else if (!SkipFrame(gif)) {
          done = true;
          break;
        }
        ++frames;
        break;
      case EXTENSION_RECORD_TYPE: {
        int code = 0;
        GifByteType* ext = nullptr;
        if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) {
          done = failed();
          break;
        }
        // A graphics control block before the first image sets its transparency: ext[0] is the
        // block length, bit 0 of ext[1] the flag, ext[4] the index.
        if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4 && frames == 0)
          transparent = (ext[1] & 1) ? ext[4] : -1;
        // Reads the remaining sub-blocks until ext is null, so the next record type is read from
        // the right place.
        while (ext && !done)
          if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) done = failed();
        break;
      }
      case TERMINATE_RECORD_TYPE:
        done = true;
        break;
      default:
        break;
    }
  }
  if (frames == 0) RaiseInvalid("GIF", "no image in the file");
  if (frameCount) *frameCount = frames;
  // True when the transparent index is used or the frame leaves part of the screen uncovered.
  out.UpdateHasAlpha();
  return out;
}

TBytes EncodeGif(const TPixelBuffer& image) {
  if (image.Width == 0 || image.Height == 0)
    throw EInvalidGraphicOperation("GIF image: cannot save an empty picture");
  if (image.Width > 65535 || image.Height > 65535)
    throw EInvalidGraphicOperation("GIF image: picture too large");
  // The exact colours when they fit, else the standard 8-bit table; index 0 is transparent
  // when some pixel is (mostly) transparent.
  std::map<uint32_t, int> exact;
  bool transparent = false;
  for (uint32_t px : image.Pixels) {
    // Alpha below 128 counts as transparent, and such pixels add no colour.
    if ((px >> 24) < 128) {
      transparent = true;
    } else if (exact.size() <= 256) {
      exact.emplace(px & 0xFFFFFF, 0);
    }
  }
  std::vector<uint32_t> palette;
  if (transparent) palette.push_back(0);
  // With slot 0 transparent, 256 opaque colours make 257 and fall back to the standard table, of
  // which only 255 entries are taken.
  if (exact.size() + palette.size() <= 256) {
    for (auto& [rgb, index] : exact) {
      index = static_cast<int>(palette.size());
      palette.push_back(rgb);
    }
  } else {
    const std::vector<uint32_t> standard = StandardPalette(8);
    palette.insert(palette.end(), standard.begin(), standard.begin() + (transparent ? 255 : 256));
    exact.clear();
  }
  int mapSize = 2;
  while (mapSize < static_cast<int>(palette.size())) mapSize *= 2;
  std::vector<GifColorType> colours(static_cast<size_t>(mapSize), GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.size(); ++i)
    colours[i] = GifColorType{static_cast<GifByteType>(palette[i] >> 16),
                              static_cast<GifByteType>(palette[i] >> 8), static_cast<GifByteType>(palette[i])};

  // The transparent slot is left out of the search, so an opaque pixel never maps to it; the +1
  // below restores the index.
  std::vector<uint32_t> searchable(palette.begin() + (transparent ? 1 : 0), palette.end());
  std::map<uint32_t, int> nearest;
  auto indexOf = [&](uint32_t px) -> GifPixelType {
    if ((px >> 24) < 128) return 0;
    const uint32_t rgb = px & 0xFFFFFF;
    if (auto it = exact.find(rgb); it != exact.end()) return static_cast<GifPixelType>(it->second);
    auto it = nearest.find(rgb);
    if (it == nearest.end())
      it = nearest.emplace(rgb, static_cast<int>(NearestPaletteIndex(searchable, rgb)) + (transparent ? 1 : 0)).first;
    return static_cast<GifPixelType>(it->second);
  };

  TBytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
  if (!gif) throw EInvalidGraphicOperation("GIF image: cannot start the encoder");
  ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
  bool ok = map != nullptr;
  if (ok) {
    EGifSetGifVersion(gif, true);
    ok = EGifPutScreenDesc(gif, image.Width, image.Height, 8, 0, map) != GIF_ERROR;
  }
  if (ok && transparent) {
    GifByteType gce[4] = {1, 0, 0, 0};  // transparent colour flag, no delay, index 0
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce) != GIF_ERROR;
  }
  if (ok) ok = EGifPutImageDesc(gif, 0, 0, image.Width, image.Height, false, nullptr) != GIF_ERROR;
  std::vector<GifPixelType> line(static_cast<size_t>(image.Width));
  // Stops at the first failed line; the map is freed and the encoder closed on every path.
  for (Integer y = 0; ok && y < image.Height; ++y) {
    for (Integer x = 0; x < image.Width; ++x) line[static_cast<size_t>(x)] = indexOf(image.At(x, y));
    ok = EGifPutLine(gif, line.data(), image.Width) != GIF_ERROR;
  }
  if (map) GifFreeMapObject(map);
  if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
  if (!ok) throw EInvalidGraphicOperation("GIF image: cannot encode");
  return out;
}

}  // namespace vcl::imaging

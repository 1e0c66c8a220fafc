// Writes small valid pictures as the fuzzers' starting corpora: <dir>/<format>/<name>.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gfx/ImageCodecs.h"

using namespace vcl;
using namespace vcl::imaging;

namespace {

// A fixed colour pattern: red, green and blue come from x, y and x^y, and with alpha every pixel
// where (x+y)%3 is 0 gets alpha 0x40, so (0,0) is translucent and (1,0) opaque.
TPixelBuffer Picture(Integer w, Integer h, bool alpha) {
  TPixelBuffer p;
  p.Resize(w, h);
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x)
      p.At(x, y) = ((alpha && (x + y) % 3 == 0) ? 0x40000000u : 0xFF000000u) |
                   static_cast<uint32_t>((x * 37) % 256 << 16 | (y * 61) % 256 << 8 | ((x ^ y) * 5) % 256);
  p.UpdateHasAlpha();
  return p;
}

// Folders are made on demand, so a new or empty corpus directory works.
void Write(const std::filesystem::path& dir, const std::string& name, const TBytes& bytes) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Exactly one argument, the corpus root; anything else prints the usage and returns 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const TPixelBuffer small = Picture(7, 5, false), alpha = Picture(9, 4, true);
  // One BMP seed per bit depth: 1, 4, 8, 24 and 32.
  for (Integer bits : {1, 4, 8, 24, 32}) Write(root / "bmp", "sample" + std::to_string(bits) + ".bmp", EncodeBmp(small, bits));
  Write(root / "png", "opaque.png", EncodePng(small));
  Write(root / "png", "alpha.png", EncodePng(alpha));
  Write(root / "jpeg", "q50.jpg", EncodeJpeg(small, 50));
  Write(root / "jpeg", "q95.jpg", EncodeJpeg(Picture(17, 9, false), 95));
  Write(root / "gif", "opaque.gif", EncodeGif(small));
  Write(root / "gif", "holes.gif", EncodeGif(alpha));
  Write(root / "ico", "icon.ico", EncodeIcon(alpha));
  TBytes wmf = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xA0, 0x05, 0xD0, 0x02, 0xA0, 0x05,
                0, 0, 0, 0, 0, 0, 1, 0, 9, 0};
  // The metafile seed is the listed bytes padded with zeros to 40 bytes.
  wmf.resize(40, 0);
  Write(root / "wmf", "placeable.wmf", wmf);
  return 0;
}

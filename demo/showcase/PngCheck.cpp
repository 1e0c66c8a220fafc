// varnix-demo-pngcheck [--distinct] FILE...: each file must be a PNG that shows a picture (not
// one flat colour); with --distinct no two files may hold the same pixels. Exit 0 when all hold.
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Few colours mean an empty window or a flat fill; a window with controls and text has many.
constexpr size_t MinimumColours = 16;

// One decoded PNG: its size and, row by row, each pixel as a 32-bit word with its top byte
// cleared, so two pictures compare equal when their colours match.
struct TPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
};

// Decodes file through cairo; false when cairo reports any error status, and picture is then left
// as it was. The surface is destroyed on both paths.
bool Load(const char* file, TPicture& picture) {
  // cairo gives an error surface rather than null for a missing or damaged file, so its status
  // decides.
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_surface_flush(surface);
    picture.Width = cairo_image_surface_get_width(surface);
    picture.Height = cairo_image_surface_get_height(surface);
    // Rows may be padded: each row starts stride bytes after the one before, not Width times four.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < picture.Height; ++y) {
      const unsigned char* row = data + static_cast<size_t>(y) * static_cast<size_t>(stride);
      for (int x = 0; x < picture.Width; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, sizeof pixel);
        // Only the colour bits count; the top byte (alpha in cairo's native pixel word) is
        // dropped.
        picture.Pixels.push_back(pixel & 0xFFFFFFu);
      }
    }
  }
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

// Exits 2 when no file is named, 1 when any file fails to load, has too few colours, or matches
// another under --distinct.
int main(int argc, char** argv) {
  bool distinct = false;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--distinct") == 0)
      distinct = true;
    else
      files.push_back(argv[i]);
  }
  if (files.empty()) {
    std::fputs("usage: varnix-demo-pngcheck [--distinct] FILE...\n", stderr);
    return 2;
  }
  bool ok = true;
  std::vector<TPicture> pictures;
  for (const char* file : files) {
    TPicture picture;
    if (!Load(file, picture)) {
      std::fprintf(stderr, "%s: not a readable PNG file\n", file);
      ok = false;
      continue;
    }
    // Distinct pixel values: a picture with 15 of them fails, one with 16 passes.
    const std::set<uint32_t> colours(picture.Pixels.begin(), picture.Pixels.end());
    std::printf("%s: %dx%d, %zu colours\n", file, picture.Width, picture.Height, colours.size());
    if (colours.size() < MinimumColours) {
      std::fprintf(stderr, "%s: nearly one flat colour (%zu colours)\n", file, colours.size());
      ok = false;
    }
    pictures.push_back(std::move(picture));
  }
  // Pairs are compared only when every file loaded and passed, so files[i] and pictures[i] name
  // the same file; each pair is checked once.
  if (distinct && ok)
    for (size_t i = 0; i < pictures.size(); ++i)
      for (size_t j = i + 1; j < pictures.size(); ++j)
        if (pictures[i].Width == pictures[j].Width && pictures[i].Height == pictures[j].Height &&
            pictures[i].Pixels == pictures[j].Pixels) {
          std::fprintf(stderr, "%s and %s show the same picture\n", files[i], files[j]);
          ok = false;
        }
  return ok ? 0 : 1;
}

// Regenerates the pack's bitmap strips under resources/bitmaps.
//   varnix-artwork <dir>          writes every strip variant as <dir>/<NAME><suffix>.bmp
//   varnix-artwork --check <dir>  exits 1 when a file there differs from what we would write
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "Strips.h"

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: %s [--check] <output directory>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[argc - 1];
  int stale = 0;
  for (const artwork::StripDesign& design : artwork::AllStrips())
    for (const artwork::StripVariant& variant : design.Variants) {
      const std::string path = dir + "/" + design.Name + variant.Suffix + ".bmp";
      const artwork::Raster strip = artwork::DrawStrip(design, variant.Side);
      if (!check) {
        strip.SaveBmp(path);
        continue;
      }
      std::ifstream file(path, std::ios::binary);
      const std::vector<char> have{std::istreambuf_iterator<char>(file), {}};
      const std::vector<uint8_t> want = strip.EncodeBmp();
      if (have.size() != want.size() || std::memcmp(have.data(), want.data(), want.size()) != 0) {
        std::fprintf(stderr, "stale artwork: %s\n", path.c_str());
        ++stale;
      }
    }
  return stale ? 1 : 0;
}

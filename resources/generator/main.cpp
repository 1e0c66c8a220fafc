// Regenerates the pack's bitmap strips under resources/bitmaps.
//   varnix-artwork <dir>          writes every strip variant as <dir>/<NAME><suffix>.bmp
//   varnix-artwork --check <dir>  exits 1 when a file there differs from what we would write
#include <cstdio>
#include <cstring>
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
    for (const artwork::StripVariant& variant : design.Variants)
      stale += artwork::DrawStrip(design, variant.Side).EmitBmp(dir + "/" + design.Name + variant.Suffix + ".bmp", check);
  return stale ? 1 : 0;
}

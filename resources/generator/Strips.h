// The pack's bitmap strips: square frames side by side, olive where transparent.
#pragma once
#include <string>
#include <vector>

#include "Raster.h"

namespace artwork {

struct StripVariant {
  std::string Suffix;  // "", "_125", "_150", "_175", "_200"
  int Side;            // frame side in pixels
};

struct StripDesign {
  std::string Name;  // resource name, e.g. "VNDBINDICATORS"
  int Frames;
  std::vector<StripVariant> Variants;
  void (*DrawFrame)(Raster& frame, int index);
};

const std::vector<StripDesign>& AllStrips();
Raster DrawStrip(const StripDesign& design, int side);

}  // namespace artwork

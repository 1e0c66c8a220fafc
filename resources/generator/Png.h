// A PNG writer for the generator's rasters: 4-bit indexed colour with the VGA palette, one colour
// fully transparent. The compressed data is made here (fixed-code deflate with runs), so that the
// same raster gives the same bytes on every machine and the committed files can be checked.
#pragma once
#include <cstdint>
#include <vector>

#include "Raster.h"

namespace artwork {

std::vector<uint8_t> EncodePng(const Raster& raster, Colour transparent);

}  // namespace artwork

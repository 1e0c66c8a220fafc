// Writes small RGB images as PNG files (deflate's stored blocks: no compression library).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sampledb {

struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // rows of R, G, B bytes
  RgbImage(int width, int height) : Width(width), Height(height), Pixels(static_cast<size_t>(width * height * 3)) {}
  void Set(int x, int y, uint32_t rgb) {
    uint8_t* p = &Pixels[static_cast<size_t>((y * Width + x) * 3)];
    p[0] = static_cast<uint8_t>(rgb >> 16);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb);
  }
};

// The bytes of a PNG file holding the image.
std::string EncodePng(const RgbImage& image);

}  // namespace sampledb

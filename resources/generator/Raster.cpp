/*
 * Implements the Raster as a row-major vector of palette indexes, written only through Set, which
 * drops coordinates outside the raster so shapes may overhang its edges. Every fill visits each
 * pixel and tests its centre (x + 0.5, y + 0.5) against the shape. Rectangles and strokes become
 * convex polygons for FillConvex, while FillCircle and FillBevelled do their own tests. EncodeBmp
 * turns the pixels into a 4-bit BMP image, which SaveBmp writes and EmitBmp either writes or
 * compares with the file already on disk.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace artwork {
namespace {

// Lets pixel centres that lie exactly on an edge or on the circle count as inside despite
// rounding.
constexpr double Eps = 1e-9;
// The VGA colours as 0xRRGGBB, in palette order.
constexpr uint32_t Palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

double Cross(Pt a, Pt b, Pt p) { return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X); }

// +1 or -1 so that Cross(...) * Orientation is positive inside the polygon.
double Orientation(const std::vector<Pt>& poly) {
  // Shoelace sum: the square (0,0),(1,0),(1,1),(0,1) gives 2, hence +1, and its centre (0.5,0.5)
  // has Cross 0.5 against the first edge. A polygon with zero area counts as +1.
  double area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Pt& a = poly[i];
    const Pt& b = poly[(i + 1) % poly.size()];
    area += a.X * b.Y - b.X * a.Y;
  }
  return area >= 0 ? 1.0 : -1.0;
}

// Little-endian, as the BMP header fields are.
void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

uint32_t PaletteRgb(Colour c) { return Palette[c]; }

Raster::Raster(int width, int height, Colour fill)
    : FWidth(width), FHeight(height), FPixels(static_cast<size_t>(width) * height, fill) {}

void Raster::Set(int x, int y, Colour c) {
  if (x >= 0 && y >= 0 && x < FWidth && y < FHeight) FPixels[static_cast<size_t>(y) * FWidth + x] = c;
}

void Raster::FillRect(double left, double top, double right, double bottom, Colour c) {
  FillConvex({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, c);
}

void Raster::FillConvex(const std::vector<Pt>& poly, Colour c) {
  const double o = Orientation(poly);
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x) {
      // Sampling centres makes FillRect(0, 0, 2, 2) cover exactly pixels 0 and 1 on each axis,
      // since centre 2.5 lies outside.
      const Pt p{x + 0.5, y + 0.5};
      bool inside = true;
      for (size_t i = 0; i < poly.size() && inside; ++i)
        inside = Cross(poly[i], poly[(i + 1) % poly.size()], p) * o >= -Eps;
      if (inside) Set(x, y, c);
    }
}

void Raster::FillCircle(Pt centre, double radius, Colour c) {
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x) {
      const double dx = x + 0.5 - centre.X, dy = y + 0.5 - centre.Y;
      if (dx * dx + dy * dy <= radius * radius + Eps) Set(x, y, c);
    }
}

void Raster::Stroke(Pt a, Pt b, double width, Colour c) {
  const double len = std::hypot(b.X - a.X, b.Y - a.Y);
  // A zero-length stroke has no direction for its normal and draws nothing.
  if (len < Eps) return;
  // (nx, ny) is the unit normal scaled to half the width, so the four corners form a rectangle
  // around the segment.
  const double nx = -(b.Y - a.Y) / len * width / 2, ny = (b.X - a.X) / len * width / 2;
  FillConvex({{a.X + nx, a.Y + ny}, {b.X + nx, b.Y + ny}, {b.X - nx, b.Y - ny}, {a.X - nx, a.Y - ny}}, c);
}

void Raster::FillBevelled(const std::vector<Pt>& poly, Colour outerLight, Colour innerLight,
                          Colour innerShadow, Colour outerShadow, Colour fill) {
  const double o = Orientation(poly);
  Pt centre{0, 0};
  // The vertex average lies inside a convex polygon, so it tells which side of each edge is
  // outward.
  for (const Pt& p : poly) centre = {centre.X + p.X / poly.size(), centre.Y + p.Y / poly.size()};
  std::vector<bool> light(poly.size());
  for (size_t i = 0; i < poly.size(); ++i) {
    const Pt a = poly[i], b = poly[(i + 1) % poly.size()];
    double nx = -(b.Y - a.Y), ny = b.X - a.X;  // a normal; turned outward below
    if (nx * (centre.X - a.X) + ny * (centre.Y - a.Y) > 0) {
      nx = -nx;
      ny = -ny;
    }
    // With y growing downward, an edge is light when its outward normal points left, or straight
    // up for a horizontal edge.
    light[i] = nx < -Eps || (std::fabs(nx) <= Eps && ny < 0);
  }
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x) {
      const Pt p{x + 0.5, y + 0.5};
      double nearest = 1e18;
      size_t edge = 0;
      bool inside = true;
      for (size_t i = 0; i < poly.size() && inside; ++i) {
        const Pt a = poly[i], b = poly[(i + 1) % poly.size()];
        // Cross divided by the edge length is the signed distance in pixels from the edge's line,
        // positive inside. The edge closest to the pixel decides its colour.
        const double d = Cross(a, b, p) * o / std::hypot(b.X - a.X, b.Y - a.Y);
        inside = d >= -Eps;
        if (d < nearest) {
          nearest = d;
          edge = i;
        }
      }
      if (!inside) continue;
      // Each ring is one pixel deep: distances below 1 form the outer ring and distances from 1 to
      // 2 the second.
      if (nearest < 1.0)
        Set(x, y, light[edge] ? outerLight : outerShadow);
      else if (nearest < 2.0)
        Set(x, y, light[edge] ? innerLight : innerShadow);
      else
        Set(x, y, fill);
    }
}

void Raster::Blit(const Raster& source, int x, int y) {
  for (int sy = 0; sy < source.FHeight; ++sy)
    for (int sx = 0; sx < source.FWidth; ++sx) Set(x + sx, y + sy, source.Get(sx, sy));
}

std::vector<uint8_t> Raster::EncodeBmp() const {
  // Rows are padded to a multiple of 4 bytes: width 13 is 52 bits, rounded up to 64 bits, so 8
  // bytes.
  const uint32_t stride = ((static_cast<uint32_t>(FWidth) * 4 + 31) / 32) * 4;
  const uint32_t imageSize = stride * static_cast<uint32_t>(FHeight);
  // The pixels start after the 14-byte file header, the 40-byte info header and 16 four-byte
  // palette entries, at byte 118.
  const uint32_t offBits = 14 + 40 + 16 * 4;
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put(out, offBits + imageSize, 4);
  Put(out, 0, 4);
  Put(out, offBits, 4);
  Put(out, 40, 4);
  Put(out, static_cast<uint32_t>(FWidth), 4);
  Put(out, static_cast<uint32_t>(FHeight), 4);
  // One plane and 4 bits per pixel, then no compression, the image size, the resolution and 16
  // palette colours used.
  Put(out, 1, 2);
  Put(out, 4, 2);
  Put(out, 0, 4);
  Put(out, imageSize, 4);
  Put(out, 3780, 4);
  Put(out, 3780, 4);
  Put(out, 16, 4);
  Put(out, 0, 4);
  for (uint32_t c : Palette) Put(out, c, 4);  // 0x00RRGGBB is B, G, R, 0 in the file
  // BMP stores rows bottom-up, and within a byte the left pixel takes the high nibble.
  for (int y = FHeight - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < FWidth; ++x) row[x / 2] |= static_cast<uint8_t>(Get(x, y) << ((x % 2) ? 0 : 4));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

void Raster::SaveBmp(const std::string& path) const {
  const std::vector<uint8_t> bytes = EncodeBmp();
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream's state after the write reports both a failed open and a failed write.
  if (!file) throw std::runtime_error("cannot write " + path);
}

int Raster::EmitBmp(const std::string& path, bool check) const {
  if (!check) {
    SaveBmp(path);
    return 0;
  }
  std::ifstream file(path, std::ios::binary);
  // A missing file reads as empty, which fails the size check and so counts as stale.
  const std::vector<char> have{std::istreambuf_iterator<char>(file), {}};
  const std::vector<uint8_t> want = EncodeBmp();
  if (have.size() == want.size() && std::memcmp(have.data(), want.data(), want.size()) == 0) return 0;
  std::fprintf(stderr, "stale artwork: %s\n", path.c_str());
  return 1;
}

}  // namespace artwork

// A small 16-colour raster for the artwork generator: convex shapes filled by sampling the
// pixel centres (no anti-aliasing, so every pixel stays one of the 16 colours), and a 4-bit
// BMP writer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

// Indices into the 16-colour VGA palette the strips are written with.
enum Colour : uint8_t {
  Black = 0, Maroon, Green, Olive, Navy, Purple, Teal, Silver,
  Gray, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White
};

// The colour as 0xRRGGBB.
uint32_t PaletteRgb(Colour c);

struct Pt {
  double X, Y;
};

class Raster {
 public:
  Raster(int width, int height, Colour fill);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  Colour Get(int x, int y) const { return FPixels[static_cast<size_t>(y) * FWidth + x]; }
  void Set(int x, int y, Colour c);

  // Shapes in pixel coordinates of the whole raster.
  void FillRect(double left, double top, double right, double bottom, Colour c);
  // A convex polygon, vertices in either winding order.
  void FillConvex(const std::vector<Pt>& poly, Colour c);
  void FillCircle(Pt centre, double radius, Colour c);
  // A straight stroke of the given width with square ends.
  void Stroke(Pt a, Pt b, double width, Colour c);
  // A convex polygon drawn with a two-pixel bevel: the outer ring takes outerLight on edges
  // that face up or left and outerShadow on the others, the second ring innerLight or
  // innerShadow, and the inside takes fill.
  void FillBevelled(const std::vector<Pt>& poly, Colour outerLight, Colour innerLight,
                    Colour innerShadow, Colour outerShadow, Colour fill);
  // Copies another raster in at (x, y).
  void Blit(const Raster& source, int x, int y);

  // Writes a 4-bit BMP file with the VGA palette.
  void SaveBmp(const std::string& path) const;
  std::vector<uint8_t> EncodeBmp() const;
  // Writes the BMP file, or with check compares the file there with it: answers 1 when that is
  // stale (told on stderr), else 0.
  int EmitBmp(const std::string& path, bool check) const;

 private:
  int FWidth;
  int FHeight;
  std::vector<Colour> FPixels;
};

}  // namespace artwork

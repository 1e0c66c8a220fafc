// Helpers of the style tests: a memory DC to draw elements into, and a fixture that puts the
// system style back after each case.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gfx/Graphics.h"
#include "platform/styles/Styles.h"
#include "tests/support/TestStyleService.h"

namespace styletest {
using namespace vcl;

class TMemoryDC {
 public:
  TMemoryDC(Integer width, Integer height, TColorRef fill = 0xFF00FF)
      : FBuffer(width, height), Dc(FBuffer.DC()), Bitmap(FBuffer.Bitmap()) {
    Clear(fill);
  }

  void Clear(TColorRef fill) {
    BITMAP info;
    GetObject(Bitmap, info);
    HBRUSH b = CreateSolidBrush(fill);
    FillRect(Dc, Rect(0, 0, info.bmWidth, info.bmHeight), b);
    DeleteObject(b);
  }
  // The bitmap's pixel, whatever the DC's origin, clip or layout.
  TColorRef Pixel(Integer x, Integer y) const {
    cairo_surface_t* s = GetBitmapSurface(Bitmap);
    cairo_surface_flush(s);
    const auto* row =
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + cairo_image_surface_get_stride(s) * y);
    const uint32_t p = row[x];
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
  }
  // Number of pixels of r whose colour is within `tolerance` of c on every channel.
  Integer Count(const TRect& r, TColorRef c, Integer tolerance = 0) const {
    Integer n = 0;
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x) n += Near(Pixel(x, y), c, tolerance);
    return n;
  }
  static bool Near(TColorRef a, TColorRef b, Integer tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
  }


 private:
  TBufferDC FBuffer;

 public:
  const HDC Dc;
  const HBITMAP Bitmap;
};

constexpr TColorRef Magenta = 0xFF00FF;

// Puts the system style back and drops the styles a case loaded.
class StyleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    for (const String& name : TStyleManager::StyleNames()) TStyleManager::UnregisterStyle(name);
    SetThemesEnabled(true);
    ResetSysColors();
  }
};

inline const char* const CustomStyleNames[] = {"Carbon", "Obsidian", "Luna", "Glossy"};
inline const char* const AllStyleNames[] = {"Windows", "Carbon", "Obsidian", "Luna", "Glossy"};

}  // namespace styletest

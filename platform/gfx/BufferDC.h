// A memory DC with a bitmap of its own selected, for painting off screen: a paint drawn into it
// and copied to the window with one blit never shows half done (double buffering). The DC and
// the bitmap go with the object; its pixels serve the next buffer of the same size (cleared).
//
//   TBufferDC buffer(client.Right, client.Bottom);
//   PaintInto(buffer.DC());
//   buffer.CopyTo(windowDC);
//
// A buffer made for a window DC that shows all of it (TBufferDC(windowDC, width, height)) is a
// bitmap over the window's own pixels: the window's surface is only presented between messages,
// so a paint never shows half done either way, and the copy costs nothing.
#pragma once
#include "platform/gfx/DeviceContext.h"

namespace vcl {

class TBufferDC {
 public:
  // A 24-bit bitmap (as the screen's), 1 for black and white, 32 with alpha. A side of 0 or
  // less gives a DC without a bitmap, on which drawing does nothing.
  TBufferDC(Integer width, Integer height, UINT bitsPerPixel = 24);
  // A 24-bit buffer to be copied whole to target at (0, 0): over target's own pixels when
  // target draws all of the buffer's rectangle there, unclipped and untransformed; otherwise
  // a buffer of its own. With opaquePaint (the paint sets every pixel) a buffer over the
  // target's pixels is not cleared first.
  TBufferDC(HDC target, Integer width, Integer height, bool opaquePaint = false);
  ~TBufferDC();
  TBufferDC(const TBufferDC&) = delete;
  TBufferDC& operator=(const TBufferDC&) = delete;

  HDC DC() const { return FDC; }
  HBITMAP Bitmap() const { return FBitmap; }
  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  // Copies the whole buffer to dc with its top-left corner at (x, y).
  bool CopyTo(HDC dc, Integer x = 0, Integer y = 0) const;
  // True when the buffer's pixels are its target's (the copy to the target at (0, 0) is done).
  bool InPlace() const { return FInPlaceTarget != 0; }

 private:
  Integer FWidth, FHeight;
  UINT FBitsPerPixel;
  HDC FDC;
  HBITMAP FBitmap;
  HGDIOBJ FOldBitmap = 0;
  HDC FInPlaceTarget = 0;
};

}  // namespace vcl

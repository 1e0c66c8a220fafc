// A speed button drawing an image of its image list in place of its glyph: greyed while
// disabled, back to the glyph when the index leaves the list or the list is freed.
#include "platform/gfx/ImageList.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

class SpeedButtonImages : public ControlsTest {};

TEST_F(SpeedButtonImages, ImageStandsInForTheGlyph) {
  TCustomImageList* images = TCustomImageList::CreateSize(10, 10);
  TBitmap* picture = TBitmap::Create();
  picture->SetSize(20, 10);
  picture->Canvas()->Brush()->SetColor(clRed);
  picture->Canvas()->FillRect(TRect(0, 0, 10, 10));
  picture->Canvas()->Brush()->SetColor(clBlue);
  picture->Canvas()->FillRect(TRect(10, 0, 20, 10));
  images->Add(picture, nullptr);
  picture->Free();
  auto* b = Make<TSpeedButton>(10, 10, 30, 30);
  TBitmap* glyph = TBitmap::Create();
  glyph->SetSize(10, 10);
  glyph->Canvas()->Brush()->SetColor(clLime);
  glyph->Canvas()->FillRect(TRect(0, 0, 10, 10));
  SetPixel(glyph->Canvas()->Handle(), 0, 9, ColorToRGB(clOlive));  // the transparent colour
  b->SetGlyph(glyph);
  glyph->Free();
  b->SetImages(images);
  struct Case {
    Integer index;
    bool enabled;
    TColor centre;
  } cases[] = {{1, true, clBlue}, {0, true, clRed}, {5, true, clLime}, {-1, true, clLime}};
  for (const Case& c : cases) {
    b->SetImageIndex(c.index);
    b->SetEnabled(c.enabled);
    EXPECT_EQ(At(b, 15, 15), ColorToRGB(c.centre)) << c.index;
  }
  // Disabled, the image is greyed: no longer pure red.
  b->SetImageIndex(0);
  b->SetEnabled(false);
  const TColorRef grey = At(b, 15, 15);
  EXPECT_NE(grey, ColorToRGB(clRed));
  EXPECT_EQ(GetRValue(grey), GetGValue(grey));
  // A freed list leaves the glyph.
  b->SetEnabled(true);
  images->Free();
  EXPECT_EQ(b->Images(), nullptr);
  EXPECT_EQ(At(b, 15, 15), ColorToRGB(clLime));
}

}  // namespace stdctrlstest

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

// Each state shows its own image where it has one: under the mouse, pressed, disabled, and
// down in a group; a state without one shows ImageIndex's.
TEST_F(SpeedButtonImages, EachStateShowsItsOwnImage) {
  TCustomImageList* images = TCustomImageList::CreateSize(10, 10);
  auto freeImages = Finally([&images] { vcl::Free(images); });
  const TColor colours[] = {clRed, clLime, clBlue, clYellow, clFuchsia};
  TBitmap* picture = TBitmap::Create();
  picture->SetSize(50, 10);
  for (Integer i = 0; i < 5; ++i) {
    picture->Canvas()->Brush()->SetColor(colours[i]);
    picture->Canvas()->FillRect(TRect(i * 10, 0, i * 10 + 10, 10));
  }
  images->Add(picture, nullptr);
  picture->Free();
  auto* b = Make<TSpeedButton>(10, 10, 30, 30);
  b->SetImages(images);
  b->SetImageIndex(0);
  b->SetAllowAllUp(true);
  auto centre = [&] { return At(b, 15, 15); };
  EXPECT_EQ(centre(), ColorToRGB(clRed));
  // Without their own images the states show ImageIndex's (disabled greyed).
  Input.MoveTo(b, TPoint(15, 15));
  Pump();
  EXPECT_EQ(centre(), ColorToRGB(clRed));
  b->SetHotImageIndex(1);
  b->SetPressedImageIndex(2);
  b->SetDisabledImageIndex(3);
  b->SetSelectedImageIndex(4);
  EXPECT_EQ(centre(), ColorToRGB(clLime));
  Input.Press();
  Pump();
  EXPECT_EQ(centre(), ColorToRGB(clBlue));
  Input.Release();
  Input.MoveTo(window, TPoint(300, 200));
  Pump();
  EXPECT_EQ(centre(), ColorToRGB(clRed));
  b->SetEnabled(false);
  EXPECT_EQ(centre(), ColorToRGB(clYellow));  // its own image, not greyed
  b->SetEnabled(true);
  b->SetGroupIndex(1);
  b->SetDown(true);
  EXPECT_EQ(centre(), ColorToRGB(clFuchsia));
  b->SetDown(false);
  EXPECT_EQ(centre(), ColorToRGB(clRed));
}

}  // namespace stdctrlstest

// Images: where the picture is drawn for each placement setting, transparency, the canvas and
// automatic sizing.
#include "platform/stdctrls/Image.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

// Fixture for the image tests. Images sit on the test window, whose white shows wherever the
// picture is not drawn.
class Images : public ControlsTest {
 protected:
  // A 20 x 10 red picture whose bottom-left pixel is blue (the automatic transparent colour).
  void LoadPicture(TImage* image, bool markCorner = false) {
    auto* bitmap = TBitmap::Create(20, 10);
    // Finally frees the bitmap when the function returns, also when a drawing call throws.
    auto release = Finally([&] { bitmap->Free(); });
    bitmap->Canvas()->Brush()->SetColor(clRed);
    bitmap->Canvas()->FillRect(TRect(0, 0, 20, 10));
    if (markCorner) {
      bitmap->Canvas()->Brush()->SetColor(clBlue);
      // Fills columns 0 to 9 of rows 5 to 9, so the bottom-left pixel is blue.
      bitmap->Canvas()->FillRect(TRect(0, 5, 10, 10));
    }
    image->Picture()->SetGraphic(bitmap);
  }
};

// A 20 x 10 picture in a 60 x 40 control. Centring gives (20, 15, 40, 25), since (60 - 20) / 2 =
// 20 and (40 - 10) / 2 = 15. Proportional stretching scales by min(60/20, 40/10) = 3 to 60 x 30,
// and centring adds (40 - 30) / 2 = 5 at the top. Proportional alone does not enlarge a smaller
// picture.
TEST_F(Images, ThePlacementSettingsDecideTheDestination) {
  struct Case {
    bool stretch, center, proportional;
    TRect dest;
  } cases[] = {{false, false, false, TRect(0, 0, 20, 10)},  {true, false, false, TRect(0, 0, 60, 40)},
               {false, true, false, TRect(20, 15, 40, 25)}, {false, false, true, TRect(0, 0, 20, 10)},
               {true, false, true, TRect(0, 0, 60, 30)},    {true, true, true, TRect(0, 5, 60, 35)}};
  for (const Case& c : cases) {
    auto* image = Make<TImage>(10, 10, 60, 40);
    LoadPicture(image);
    image->SetStretch(c.stretch);
    image->SetCenter(c.center);
    image->SetProportional(c.proportional);
    Pump();
    EXPECT_EQ(image->DestRect(), c.dest) << c.stretch << c.center << c.proportional;
    // Inside the destination the picture; outside it the parent.
    EXPECT_EQ(At(image, c.dest.Left + 1, c.dest.Top + 1), ColorToRGB(clRed));
    EXPECT_EQ(At(image, c.dest.Right - 1, c.dest.Bottom - 1), ColorToRGB(clRed));
    // The neighbouring pixels are checked only when the destination leaves room inside the 60 x 40
    // control.
    if (c.dest.Right < 60) {
      EXPECT_EQ(At(image, c.dest.Right, c.dest.Top + 1), ColorToRGB(clWhite));
    }
    if (c.dest.Bottom < 40) {
      EXPECT_EQ(At(image, c.dest.Left + 1, c.dest.Bottom), ColorToRGB(clWhite));
    }
    Forget(image);
    vcl::Free(image);
  }
}

// Without Proportional the destination keeps the picture's 120 x 60 in a 30 x 30 control. With it
// the scale is min(30/120, 30/60) = 1/4, giving 30 x 15.
TEST_F(Images, ALargePictureShrinksInProportion) {
  auto* image = Make<TImage>(10, 10, 30, 30);
  auto* bitmap = TBitmap::Create(120, 60);
  bitmap->Canvas()->Brush()->SetColor(clRed);
  bitmap->Canvas()->FillRect(TRect(0, 0, 120, 60));
  image->Picture()->SetGraphic(bitmap);
  bitmap->Free();
  EXPECT_EQ(image->DestRect(), TRect(0, 0, 120, 60));  // clipped at its size
  image->SetProportional(true);
  EXPECT_EQ(image->DestRect(), TRect(0, 0, 30, 15));
}

// With Transparent set, the blue block at (2, 8) shows the white parent while the red part stays.
// csOpaque must follow the setting.
TEST_F(Images, TransparentPicturesLetTheParentShow) {
  auto* image = Make<TImage>(10, 10, 20, 10);
  LoadPicture(image, true);
  Pump();
  EXPECT_EQ(At(image, 2, 8), ColorToRGB(clBlue));
  image->SetTransparent(true);
  Pump();
  EXPECT_EQ(At(image, 2, 8), ColorToRGB(clWhite));
  EXPECT_EQ(At(image, 15, 2), ColorToRGB(clRed));
  EXPECT_FALSE(image->ControlStyle().Contains(csOpaque));
  image->SetTransparent(false);
  EXPECT_TRUE(image->ControlStyle().Contains(csOpaque));  // covers the whole control
}

// Asking an empty image for its canvas creates a bitmap of the control's 30 x 20 size. Once the
// picture holds an icon, asking for the canvas throws.
TEST_F(Images, TheCanvasDrawsOnTheBitmap) {
  auto* image = Make<TImage>(10, 10, 30, 20);
  image->Canvas()->Brush()->SetColor(clGreen);
  image->Canvas()->FillRect(TRect(0, 0, 10, 10));
  ASSERT_TRUE(Is<TBitmap>(image->Picture()->Graphic()));
  EXPECT_EQ(image->Picture()->Width(), 30);
  EXPECT_EQ(image->Picture()->Height(), 20);
  Pump();
  EXPECT_EQ(At(image, 5, 5), ColorToRGB(clGreen));
  image->Picture()->Icon();  // the picture now holds an icon
  EXPECT_THROW(image->Canvas(), EInvalidOperation);
}

// AutoSize is set before loading, so loading resizes the control to the 20 x 10 picture and keeps
// its top-left at (10, 10).
TEST_F(Images, AutoSizeTakesThePicturesSize) {
  auto* image = Make<TImage>(10, 10, 60, 40);
  image->SetAutoSize(true);
  LoadPicture(image);
  EXPECT_EQ(image->BoundsRect(), TRect(10, 10, 30, 20));
}

}  // namespace stdctrlstest

// Image lists: masked adding, drawing (transparent, background, greyed, blended, clipped),
// replacing, and free notification.
#include <gtest/gtest.h>

#include "platform/gfx/ImageList.h"

namespace {

using namespace vcl;

TBitmap* FilledStrip(Integer w, Integer h, TColor color) {
  TBitmap* b = TBitmap::Create(w, h);
  b->Canvas()->Brush()->SetColor(color);
  b->Canvas()->FillRect(Rect(0, 0, w, h));
  return b;
}

// Three 4 x 4 frames on olive, each with a 2 x 2 block of its colour at (1, 1).
TBitmap* Strip() {
  TBitmap* strip = FilledStrip(12, 4, clOlive);
  const TColor colours[] = {clRed, clBlue, clBlack};
  for (Integer i = 0; i < 3; ++i) {
    strip->Canvas()->Brush()->SetColor(colours[i]);
    strip->Canvas()->FillRect(Rect(4 * i + 1, 1, 4 * i + 3, 3));
  }
  return strip;
}

struct ListFixture : ::testing::Test {
  TCustomImageList* List = TCustomImageList::CreateSize(4, 4);
  TBitmap* Target = FilledStrip(10, 10, clWhite);
  void SetUp() override {
    TBitmap* strip = Strip();
    EXPECT_EQ(List->AddMasked(strip, clOlive), 0);
    strip->Free();
  }
  void TearDown() override {
    List->Free();
    Target->Free();
  }
  TColor At(Integer x, Integer y) { return Target->Canvas()->Pixels(x, y); }
};

TEST_F(ListFixture, AddMaskedSplitsFramesAndDrawsOliveTransparent) {
  EXPECT_EQ(List->Count(), 3);
  List->Draw(Target->Canvas(), 2, 2, 1);
  EXPECT_EQ(At(2, 2), clWhite);  // olive corner of the frame
  EXPECT_EQ(At(3, 3), clBlue);
  EXPECT_EQ(At(4, 4), clBlue);
  EXPECT_EQ(At(5, 5), clWhite);
  List->Draw(Target->Canvas(), 0, 0, 7);  // out of range: nothing
  EXPECT_EQ(At(0, 0), clWhite);
}

TEST_F(ListFixture, BackgroundColourFillsTheTransparentPartUnlessStyleIsTransparent) {
  List->SetBkColor(clYellow);
  List->Draw(Target->Canvas(), 0, 0, 0);
  EXPECT_EQ(At(0, 0), clYellow);
  EXPECT_EQ(At(1, 1), clRed);
  List->Draw(Target->Canvas(), 5, 0, 0, dsTransparent, itImage);
  EXPECT_EQ(At(5, 0), clWhite);
  // GetBitmap copies the frame over the background colour, as the expand boxes rely on.
  List->SetBkColor(clOlive);
  TBitmap* frame = TBitmap::Create();
  ASSERT_TRUE(List->GetBitmap(2, frame));
  EXPECT_EQ(frame->Width(), 4);
  EXPECT_EQ(frame->Canvas()->Pixels(0, 0), clOlive);
  EXPECT_EQ(frame->Canvas()->Pixels(2, 2), clBlack);
  frame->Free();
}

TEST_F(ListFixture, DisabledImagesAreDrawnGreyed) {
  List->Draw(Target->Canvas(), 0, 0, 0, true);
  List->Draw(Target->Canvas(), 5, 0, 0, false);
  const TColor enabled = At(1, 1), greyed = At(6, 1);
  EXPECT_EQ(enabled, clRed);
  EXPECT_NE(greyed, enabled);
  EXPECT_EQ(GetRValue(greyed), GetGValue(greyed));
  EXPECT_EQ(GetGValue(greyed), GetBValue(greyed));
  EXPECT_GT(GetRValue(greyed), 127);  // lighter than the red's luminance
  EXPECT_EQ(At(5, 0), clWhite);       // transparency is kept
}

TEST_F(ListFixture, SelectedStyleBlendsHalfWay) {
  List->SetDrawingStyle(dsSelected);
  List->Draw(Target->Canvas(), 0, 0, 1);  // blue over white, half transparent
  EXPECT_NEAR(GetRValue(At(1, 1)), 128, 3);
  EXPECT_EQ(GetBValue(At(1, 1)), 255);
  List->SetBlendColor(clRed);
  List->Draw(Target->Canvas(), 5, 0, 1);  // blue mixed half with red
  EXPECT_NEAR(GetRValue(At(6, 1)), 128, 3);
  EXPECT_NEAR(GetBValue(At(6, 1)), 127, 3);
}

TEST_F(ListFixture, DrawingHonoursTheCanvasClip) {
  const HDC dc = Target->Canvas()->Handle();
  const Integer saved = SaveDC(dc);
  IntersectClipRect(dc, 0, 0, 4, 10);
  List->Draw(Target->Canvas(), 2, 2, 2);  // black block at x 3..4: x 4 is clipped
  RestoreDC(dc, saved);
  EXPECT_EQ(At(3, 3), clBlack);
  EXPECT_EQ(At(4, 3), clWhite);
}

TEST_F(ListFixture, ReplaceMaskedAcceptsTheDefaultColour) {
  TBitmap* image = FilledStrip(4, 4, clSilver);  // bottom-left silver becomes transparent
  image->Canvas()->SetPixels(2, 1, clLime);
  List->ReplaceMasked(0, image, clDefault);
  List->Draw(Target->Canvas(), 0, 0, 0);
  EXPECT_EQ(At(0, 0), clWhite);
  EXPECT_EQ(At(2, 1), clLime);
  EXPECT_THROW(List->ReplaceMasked(3, image, clDefault), EInvalidOperation);
  EXPECT_EQ(List->Add(nullptr, nullptr), 3);  // an empty slot
  EXPECT_EQ(List->Count(), 4);
  image->Free();
}

TEST_F(ListFixture, ChangesAreAnnouncedOnceInAnUpdate) {
  Integer changes = 0;
  List->OnChange = [&](TObject*) { ++changes; };
  List->BeginUpdate();
  List->Delete(0);
  List->Move(0, 1);
  List->EndUpdate();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(List->Count(), 2);
  List->SetWidth(8);  // a new size empties the list
  EXPECT_EQ(List->Count(), 0);
  EXPECT_THROW(List->SetHeight(0), EInvalidOperation);
}

// A component that forgets the image list when it goes.
class TWatcher : public TComponent {
  VCL_CLASS(TWatcher, TComponent)
 public:
  using TComponent::TComponent;
  TCustomImageList* Images = nullptr;
  void SetImages(TCustomImageList* value) {
    Images = value;
    if (value) value->FreeNotification(this);
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == Images) Images = nullptr;
  }
};

TEST(ImageListLifetime, FreeNotificationReachesHolders) {
  TWatcher* watcher = TWatcher::Create(nullptr);
  TImageList* list = TImageList::Create(nullptr);
  watcher->SetImages(list);
  list->Free();
  EXPECT_EQ(watcher->Images, nullptr);
  watcher->Free();
}

}  // namespace

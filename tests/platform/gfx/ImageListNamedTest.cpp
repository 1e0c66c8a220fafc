// Image lists filled by name from an image collection: the best size of each picture scaled to
// the list, empty images keeping the places of unknown names, the disabled images found by
// their suffix, and the list following its names, size and collection, also from a form file.
#include <gtest/gtest.h>

#include "platform/gfx/Images.h"
#include "platform/gfx/ImageListNamed.h"
#include "platform/rtl/FormFiles.h"

namespace {

using namespace vcl;

imaging::TPixelBuffer Square(Integer size, TColor color) {
  imaging::TPixelBuffer p;
  p.Resize(size, size, 0xFF000000u | (GetRValue(ColorToRGB(color)) << 16) | (GetGValue(ColorToRGB(color)) << 8) |
                           GetBValue(ColorToRGB(color)));
  return p;
}

struct NamedLists : ::testing::Test {
  TImageCollection* Collection = TImageCollection::Create(nullptr);
  TNamedImageList* List = TNamedImageList::Create(nullptr);
  TBitmap* Target = TBitmap::Create(40, 40);

  void SetUp() override {
    Collection->Add("Collections\\Add", Square(16, clRed));
    Collection->Add("Collections\\Add", Square(32, clBlue));
    Collection->Add("Collections\\Add_Disabled", Square(16, clGray));
    Collection->Add("Collections\\Delete", Square(32, clLime));
    for (const char* name : {"Collections\\Add", "Collections\\Delete", "Collections\\Missing"}) List->AddName(name);
    List->SetImageCollection(Collection);
  }
  void TearDown() override {
    vcl::Free(List);
    vcl::Free(Collection);
    Target->Free();
  }
  // Draws image index on white and reads the pixel in its middle.
  TColor Drawn(Integer index, bool enabled = true) {
    Target->Canvas()->Brush()->SetColor(clWhite);
    Target->Canvas()->FillRect(Rect(0, 0, 40, 40));
    List->Draw(Target->Canvas(), 0, 0, index, enabled);
    return Target->Canvas()->Pixels(List->Width() / 2, List->Height() / 2);
  }
};

TEST_F(NamedLists, ImagesComeByNameInTheBestSize) {
  EXPECT_EQ(List->Count(), 3);
  EXPECT_EQ(Drawn(0), clRed);   // the 16-pixel source
  EXPECT_EQ(Drawn(1), clLime);  // scaled from 32
  EXPECT_EQ(Drawn(2), clWhite);  // unknown: an empty image keeps its place
  List->SetSize(32, 32);
  EXPECT_EQ(List->Count(), 3);
  EXPECT_EQ(Drawn(0), clBlue);  // the 32-pixel source now
  List->SetSize(24, 24);
  EXPECT_EQ(Drawn(0), clBlue);  // the smallest larger one, scaled down
}

TEST_F(NamedLists, DisabledImagesByTheirSuffixElseGreyedOrSeeThrough) {
  EXPECT_TRUE(List->HasDisabledImage(0));
  EXPECT_FALSE(List->HasDisabledImage(1));
  EXPECT_EQ(Drawn(0, false), clGray);  // its own disabled image
  const TColor greyed = Drawn(1, false);
  EXPECT_EQ(GetRValue(ColorToRGB(greyed)), GetGValue(ColorToRGB(greyed)));  // grey by luminance
  List->SetDisabledGrayscale(false);
  const TColorRef seeThrough = ColorToRGB(Drawn(1, false));  // lime half over white
  EXPECT_EQ(GetGValue(seeThrough), 255);
  EXPECT_GT(GetRValue(seeThrough), 100);
  EXPECT_LT(GetRValue(seeThrough), 160);
  List->SetDisabledSuffix("");
  EXPECT_FALSE(List->HasDisabledImage(0));
  EXPECT_NE(Drawn(0, false), clGray);
}

TEST_F(NamedLists, TheListFollowsItsNamesAndItsCollection) {
  Integer changes = 0;
  List->OnChange = [&](TObject*) { ++changes; };
  List->ImageNames()->Insert(0, "Collections\\Delete");
  EXPECT_EQ(List->Count(), 4);
  EXPECT_EQ(Drawn(0), clLime);
  EXPECT_EQ(Drawn(1), clRed);
  EXPECT_EQ(changes, 1);
  Collection->Add("Collections\\Missing", Square(16, clNavy));
  EXPECT_EQ(Drawn(3), clNavy);
  EXPECT_THROW(Collection->Add("Empty", imaging::TPixelBuffer()), EInvalidOperation);
  // Without its collection the list keeps its places, empty.
  vcl::Free(Collection);
  Collection = nullptr;
  EXPECT_EQ(List->ImageCollection(), nullptr);
  EXPECT_EQ(List->Count(), 4);
  EXPECT_EQ(Drawn(1), clWhite);
}

TEST_F(NamedLists, AFormFileNamesTheCollectionAndTheImages) {
  TComponent* owner = TComponent::Create(nullptr);
  auto release = Finally([&] { owner->Free(); });
  Collection->SetName("IDEImages");
  owner->InsertComponent(Collection);
  RegisterClass(TNamedImageList::StaticClass());
  auto unregister = Finally([] { UnRegisterClass(TNamedImageList::StaticClass()); });
  auto* list = TNamedImageList::Create(owner);
  ReadComponentFromText(
      "object ImageList1: TNamedImageList\n"
      "  DisabledGrayscale = False\n"
      "  ImageCollection = IDEImages\n"
      "  ImageNames.Strings = (\n"
      "    'Collections\\Delete'\n"
      "    'Collections\\Add')\n"
      "  Width = 32\n"
      "  Height = 32\n"
      "end\n",
      list);
  EXPECT_EQ(list->ImageCollection(), Collection);
  EXPECT_EQ(list->Count(), 2);
  EXPECT_FALSE(list->DisabledGrayscale());
  EXPECT_TRUE(list->HasDisabledImage(1));
  const String written = ComponentToText(list);
  for (const char* line : {"ImageCollection = IDEImages", "'Collections\\Add'", "Width = 32", "DisabledGrayscale = False"})
    EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;
  EXPECT_EQ(written.find("DisabledSuffix"), String::npos) << written;
  owner->RemoveComponent(Collection);
}

}  // namespace

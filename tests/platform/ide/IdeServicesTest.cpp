// The IDE's services: About-box entries by index, splash entries, and the image collection.
#include <gtest/gtest.h>

#include "platform/gfx/ImageList.h"
#include "platform/gfx/Images.h"
#include "platform/ide/IdeImages.h"
#include "platform/ide/IdeServices.h"
#include "tests/support/Owned.h"

namespace vcltest {
namespace {

using namespace vcl;

TEST(IdeServices, AboutEntriesAreRemovedByTheirIndexAndKeepCopies) {
  const char ownerTag = 0;
  TRegistrationScope scope(&ownerTag);
  TAboutBoxServices* about = AboutBoxServices();
  ASSERT_NE(about, nullptr);
  Owned<TBitmap> sign(TBitmap::Create());
  sign->SetSize(24, 24);
  const Integer first = about->AddPluginInfo("One", "First", sign.get());
  const Integer second = about->AddPluginInfo("Two", "Second", nullptr);
  EXPECT_NE(first, second);
  sign->SetSize(1, 1);  // the caller's bitmap is its own
  ASSERT_NE(about->Find(first), nullptr);
  EXPECT_EQ(about->Find(first)->Bitmap->Width(), 24);
  about->RemovePluginInfo(first);
  about->RemovePluginInfo(first);  // gone already: nothing happens
  EXPECT_EQ(about->Find(first), nullptr);
  EXPECT_EQ(about->Find(second)->Title, "Two");
  EXPECT_EQ(about->AddPluginInfo("Three", "", nullptr), second + 1) << "an index is never given twice";

  SplashScreenServices()->AddPluginBitmap("Splash", sign.get());
  EXPECT_EQ(SplashScreenServices()->Entries().back().Caption, "Splash");
  ForceDemandLoadState(dlDisable);
  EXPECT_EQ(DemandLoadState(&ownerTag), dlDisable);
  RemoveRegistrationsOf(&ownerTag);
  EXPECT_TRUE(about->Entries().empty());
  EXPECT_TRUE(SplashScreenServices()->Entries().empty());
  EXPECT_EQ(DemandLoadState(&ownerTag), dlEnable);
}

// The images the collection editor and the design windows put on their tool bars, at the
// list's size, with olive transparent.
TEST(IdeImages, NamedImagesAtTheListsSize) {
  const std::vector<String> names = {"Collections\\Add",         "Collections\\Delete",
                                     "Collections\\MoveUp",      "Collections\\MoveDown",
                                     "Collections\\AddAllField", "Collections\\RestoreDefaults",
                                     "Actions\\Check",           "Actions\\Save"};
  for (const String& name : names) {
    EXPECT_GE(IdeImageIndex(name), 0) << name;
    EXPECT_GE(IdeImageIndex(name + "_Disabled"), 0) << name;
  }
  EXPECT_EQ(IdeImageIndex("collections\\add"), IdeImageIndex("Collections\\Add"));
  EXPECT_EQ(IdeImageIndex("Collections\\Nothing"), -1);

  for (Integer side : {16, 24, 32}) {
    Owned<TCustomImageList> list(TCustomImageList::CreateSize(side, side));
    EXPECT_EQ(AddIdeImages(list.get(), names), 0);
    ASSERT_EQ(list->Count(), 8);
    // The delete image is a red cross: red in the middle, transparent in the corner.
    const auto pixels = list->GetImagePixels(1);
    ASSERT_EQ(pixels.Width, side);
    EXPECT_EQ(pixels.At(side / 2, side / 2) & 0xFFFFFFu, 0xFF0000u) << side;
    EXPECT_EQ(pixels.At(0, 0) >> 24, 0u) << "transparent corner at " << side;
  }
  Owned<TCustomImageList> list(TCustomImageList::CreateSize(16, 16));
  EXPECT_THROW(AddIdeImages(list.get(), {"Collections\\Add", "No\\Such"}), EIdeImageError);
  EXPECT_EQ(list->Count(), 0);
}

}  // namespace
}  // namespace vcltest

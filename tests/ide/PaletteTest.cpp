// The palette's pages and icons: a page per registered page, an icon from a resource named
// after the class where there is one, the class name as the hint.
#include <gtest/gtest.h>

#include <vector>

#include "ide/PaletteIcons.h"
#include "platform/gfx/Resources.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/Streams.h"
#include "platform/stdctrls/Shape.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {

// A 24-pixel red square as a bitmap file.
std::vector<Byte> RedSquareBmp() {
  auto* bitmap = TBitmap::Create();
  auto* stream = TMemoryStream::Create();
  auto release = Finally([&] {
    bitmap->Free();
    stream->Free();
  });
  bitmap->SetSize(24, 24);
  bitmap->Canvas()->Brush()->SetColor(clRed);
  bitmap->Canvas()->FillRect(TRect(0, 0, 24, 24));
  bitmap->SaveToStream(stream);
  const auto* data = static_cast<const Byte*>(stream->Memory());
  return std::vector<Byte>(data, data + stream->Size());
}

TEST_F(HostTest, ThePaletteShowsEveryPageWithIconsAndHints) {
  const std::vector<String> pages = GetPalettePages();
  ASSERT_EQ(Host->Palette()->PageCount(), static_cast<Integer>(pages.size()));
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(Host->Palette()->Pages(static_cast<Integer>(i))->Caption(), pages[i]);
    for (TClass cls : GetPaletteComponents(pages[i])) {
      TSpeedButton* button = Host->Palette()->ButtonOf(cls);
      ASSERT_NE(button, nullptr) << cls->ClassName();
      EXPECT_EQ(button->Hint(), cls->ClassName());
      EXPECT_EQ(button->Parent(), Host->Palette()->Pages(static_cast<Integer>(i)));
    }
  }
  // Without a resource of its own a class shows the generic icon; with one, its own.
  TSpeedButton* shape = Host->Palette()->ButtonOf(TShape::StaticClass());
  EXPECT_EQ(shape->Glyph()->Canvas()->Pixels(12, 1), ColorToRGB(clWindow));
  static const std::vector<Byte> bmp = RedSquareBmp();
  const TResourceEntry entries[] = {{"TSHAPE_24", RT_BITMAP, bmp.data(), bmp.size()}};
  TResourceRegistration icons("hosttest", entries, 1);
  EXPECT_TRUE(HasPaletteIconResource(TShape::StaticClass(), 24));
  Host->RefreshPalette();
  shape = Host->Palette()->ButtonOf(TShape::StaticClass());
  EXPECT_EQ(shape->Glyph()->Canvas()->Pixels(12, 1), ColorToRGB(clRed));
}

}  // namespace
}  // namespace hosttest

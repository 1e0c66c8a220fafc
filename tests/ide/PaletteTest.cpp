// The palette's pages and icons: a page per registered page, an icon from a resource named
// after the class where there is one, the class name as the hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ide/PaletteIcons.h"
#include "platform/gfx/Resources.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/Streams.h"
#include "platform/stdctrls/CheckLst.h"
#include "platform/stdctrls/Shape.h"
#include "platform/ui/Hints.h"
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
  // Without a resource of its own a class shows the generic icon; with one, its own (a bitmap
  // sized for the palette before the PNG).
  auto* generic = TBitmap::Create();
  auto releaseGeneric = Finally([generic] { generic->Free(); });
  ASSERT_FALSE(HasPaletteIconResource(TCheckListBox::StaticClass(), 24));
  LoadPaletteIcon(generic, TCheckListBox::StaticClass(), 24);
  EXPECT_EQ(generic->Canvas()->Pixels(12, 1), ColorToRGB(clWindow));
  static const std::vector<Byte> bmp = RedSquareBmp();
  const TResourceEntry entries[] = {{"TSHAPE_24", RT_BITMAP, bmp.data(), bmp.size()}};
  TResourceRegistration icons("hosttest", entries, 1);
  Host->RefreshPalette();
  TSpeedButton* shape = Host->Palette()->ButtonOf(TShape::StaticClass());
  EXPECT_EQ(shape->Glyph()->Canvas()->Pixels(12, 1), ColorToRGB(clRed));
}

// The pixels of a glyph, to tell icons apart.
std::vector<TColorRef> PixelsOf(TBitmap* glyph) {
  std::vector<TColorRef> pixels;
  for (Integer y = 0; y < glyph->Height(); ++y)
    for (Integer x = 0; x < glyph->Width(); ++x) pixels.push_back(glyph->Canvas()->Pixels(x, y));
  return pixels;
}

TEST_F(HostTest, EveryComponentTheHostRegistersHasADrawnIconOfItsOwn) {
  std::vector<std::pair<String, std::vector<TColorRef>>> seen;
  for (const String& page : GetPalettePages())
    for (TClass cls : GetPaletteComponents(page)) {
      SCOPED_TRACE(cls->ClassName());
      // Drawn by the generator (no placeholder letter), in the palette's size.
      EXPECT_TRUE(HasPaletteIconResource(cls, 24));
      TSpeedButton* button = Host->Palette()->ButtonOf(cls);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->Glyph()->Width(), 24);
      EXPECT_EQ(button->Glyph()->Height(), 24);
      const auto pixels = PixelsOf(button->Glyph());
      // Not blank: more than a few strokes are drawn.
      const TColorRef background = pixels.front();
      EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [&](TColorRef p) { return p != background; }), 30);
      for (const auto& [other, otherPixels] : seen) EXPECT_NE(pixels, otherPixels) << "the same icon as " << other;
      seen.emplace_back(cls->ClassName(), pixels);
    }
  EXPECT_GE(seen.size(), 34u);
}

// A palette button's hint says what a click on the form will do; once the class is placed, the
// hint and the status line let it go.
TEST_F(HostTest, ThePalettesHintGoesOnceTheClassIsPlaced) {
  Application->SetShowHint(true);
  TSpeedButton* button = Host->Palette()->ButtonOf(TShape::StaticClass());
  ASSERT_NE(button, nullptr);
  auto* sheet = static_cast<TTabSheet*>(button->Parent());
  const TRect tab = Host->Palette()->TabRect(sheet->TabIndex());
  Input.Click(Host->Palette(), TPoint((tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2));
  THintManager::CancelHint();
  Input.MoveTo(button);
  Input.Wait(Application->HintPause() + 10);
  ASSERT_NE(THintManager::ActiveHintWindow(), nullptr);
  EXPECT_EQ(Host->Status(), "TShape");
  Input.Click(button);
  Input.Wait(600);
  Input.Click(Form(), TPoint(40, 40));
  Input.Wait(600);
  ASSERT_NE(Form()->FindComponent("Shape1"), nullptr);
  EXPECT_EQ(Host->Status(), "");
  EXPECT_EQ(THintManager::ActiveHintWindow(), nullptr);
}

}  // namespace
}  // namespace hosttest

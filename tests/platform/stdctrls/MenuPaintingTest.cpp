// How an open menu looks: classic, themed and styled colours, check marks, images and items
// that draw themselves.
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Images.h"
#include "platform/ui/Desktop.h"
#include "tests/platform/stdctrls/MenuTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace menutest {

namespace {

class MenuLooks : public MenuDesktopTest {
 protected:
  void SetUp() override {
    MenuDesktopTest::SetUp();
    open = Add("&Open");
    Add("-");
    check = Add("&Checked");
    check->SetChecked(true);
    disabled = Add("&Disabled");
    disabled->SetEnabled(false);
    sub = Add("Sub&menu");
    Add("Inner", sub);
    host->SetPopupMenu(menu);
  }
  // Opens the menu for the host and highlights `selected` with the keyboard.
  void OpenWith(TMenuItem* selected) {
    Input.Click(host, TPoint(10, 10), mbRight);
    ASSERT_TRUE(menu->IsShowing());
    while (menu->SelectedItem() != selected) Input.Key(VK_DOWN);
    Pump();
  }
  // How many pixels of a colour an item's row on screen holds.
  Integer Count(const TMenuItem* item, TColor color, Integer fromX = 0, Integer toX = 10000) {
    const TRect r = menu->ItemScreenRect(item);
    const TColorRef wanted = ColorToRGB(color);
    Integer n = 0;
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = std::max(r.Left, r.Left + fromX); x < std::min(r.Right, r.Left + toX); ++x)
        n += Desktop().PixelAt(TPoint(x, y), false) == wanted;
    return n;
  }
  TColorRef Corner(const TMenuItem* item) {
    const TRect r = menu->ItemScreenRect(item);
    return Pixel(TPoint(r.Left + 1, r.Top + 1));
  }
  TMenuItem* open = nullptr;
  TMenuItem* check = nullptr;
  TMenuItem* disabled = nullptr;
  TMenuItem* sub = nullptr;
};

}  // namespace

TEST_F(MenuLooks, ClassicHighlightIsExactlyTheSystemHighlight) {
  OpenWith(check);
  EXPECT_EQ(Corner(check), ColorToRGB(clHighlight));
  EXPECT_EQ(Corner(open), ColorToRGB(clMenu));
  // Text and mark of the highlighted item in the highlight text colour, the others in the
  // menu text colour; nothing of the highlight outside the highlighted row.
  EXPECT_GT(Count(check, clHighlightText), 5);
  EXPECT_EQ(Count(check, clMenuText), 0);
  EXPECT_GT(Count(open, clMenuText), 5);
  EXPECT_EQ(Count(open, clHighlight), 0);
  // The highlight moves with the keys.
  Input.Key(VK_UP);
  EXPECT_EQ(Corner(open), ColorToRGB(clHighlight));
  EXPECT_EQ(Corner(check), ColorToRGB(clMenu));
}

TEST_F(MenuLooks, MarksDisabledTextAndSubMenuArrowsGoWhereTheyBelong) {
  OpenWith(open);
  // The check mark sits in the left column, before the caption.
  EXPECT_GT(Count(check, clMenuText, 0, 22), 6);
  EXPECT_EQ(Count(open, clMenuText, 0, 22), 0);
  EXPECT_GT(Count(disabled, clGrayText), 5);
  EXPECT_EQ(Count(disabled, clMenuText), 0);
  // The arrow of a sub-menu at the right end.
  const Integer width = menu->ItemScreenRect(sub).Width();
  EXPECT_GT(Count(sub, clMenuText, width - 16, width), 6);
  EXPECT_EQ(Count(open, clMenuText, width - 16, width), 0);
}

TEST_F(MenuLooks, ImagesComeFromTheMenusImageList) {
  TImageList* images = TImageList::Create(window);
  TBitmap* red = TBitmap::Create();
  red->SetSize(16, 16);
  red->Canvas()->Brush()->SetColor(clRed);
  red->Canvas()->FillRect(TRect(0, 0, 16, 16));
  images->Add(red, nullptr);
  red->Free();
  menu->SetImages(images);
  open->SetImageIndex(0);
  check->SetImageIndex(5);  // no such image: the check mark instead
  OpenWith(open);
  EXPECT_EQ(Count(open, clRed), 16 * 16);
  EXPECT_EQ(Count(check, clRed), 0);
  EXPECT_GT(Count(check, clMenuText, 0, 22), 6);
  // The list goes: the items draw without pictures.
  Input.Key(VK_ESCAPE);
  images->Free();
  OpenWith(open);
  EXPECT_EQ(Count(open, clRed), 0);
}

TEST_F(MenuLooks, ThemedAndStyledLooks) {
  SetThemesEnabled(true);
  OpenWith(open);
  const TRect r = menu->ItemScreenRect(open);
  // Themed: a light fill framed in the highlight colour.
  EXPECT_EQ(Pixel(TPoint(r.Left, r.Top + 5)), ColorToRGB(clHighlight));
  EXPECT_NE(Pixel(TPoint(r.Left + 3, r.Top + 3)), ColorToRGB(clHighlight));
  EXPECT_GT(Count(open, clMenuText), 5);
  Input.Key(VK_ESCAPE);

  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  style->SetSystemColor(clMenu, clNavy);
  style->SetSystemColor(clHighlight, clOlive);
  style->SetStyleFontColor(sfPopupMenuItemTextNormal, clYellow);
  style->SetStyleFontColor(sfPopupMenuItemTextSelected, clAqua);
  OpenWith(check);
  EXPECT_EQ(Corner(open), ColorToRGB(clNavy));
  EXPECT_EQ(Corner(check), ColorToRGB(clOlive));
  EXPECT_GT(Count(open, clYellow), 5);
  EXPECT_GT(Count(check, clAqua), 5);
}

TEST_F(MenuLooks, OwnerDrawnItemsMeasureAndDrawThemselves) {
  menu->SetOwnerDraw(true);
  std::vector<bool> selectedStates;
  open->OnMeasureItem = [](TObject*, TCanvas*, Integer& width, Integer& height) {
    width = 300;
    height = 40;
  };
  open->OnDrawItem = [&](TObject*, TCanvas* canvas, TRect rect, bool selected) {
    selectedStates.push_back(selected);
    canvas->Brush()->SetColor(selected ? clLime : clFuchsia);
    canvas->FillRect(rect);
  };
  Input.Click(host, TPoint(10, 10), mbRight);
  const TRect r = menu->ItemScreenRect(open);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_GE(r.Width(), 300);
  EXPECT_EQ(Pixel(TPoint(r.Left + 5, r.Top + 5)), ColorToRGB(clFuchsia));
  Input.Key(VK_DOWN);
  EXPECT_EQ(Pixel(TPoint(r.Left + 5, r.Top + 5)), ColorToRGB(clLime));
  EXPECT_EQ(selectedStates.back(), true);
  EXPECT_EQ(Corner(check), ColorToRGB(clMenu));  // the others draw as usual
}

TEST_F(MenuLooks, BreaksStartNewColumns) {
  disabled->SetBreak(mbBarBreak);
  OpenWith(open);
  const TRect first = menu->ItemScreenRect(open);
  const TRect second = menu->ItemScreenRect(disabled);
  EXPECT_EQ(second.Top, first.Top);
  EXPECT_GT(second.Left, first.Right);
  EXPECT_EQ(menu->ItemScreenRect(sub).Top, second.Bottom);
}

}  // namespace menutest

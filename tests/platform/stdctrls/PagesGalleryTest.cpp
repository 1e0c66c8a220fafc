// Paints page controls (nested, with images, wrapped and scrolling tabs) and tool bars (flat and
// raised, with captions, check, drop-down and spacer buttons) classic, themed and under every
// style, into PNG sheets in the build tree (pages-gallery/<look>.png next to the test program),
// and checks that pages, tabs and buttons take the look's colours and elements.
#include <filesystem>

#include "platform/gfx/BufferDC.h"
#include "platform/gfx/ImageList.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

namespace {

std::filesystem::path PagesGalleryDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pages-gallery";
}

}  // namespace

class PagesGallery : public ControlsTest {
 protected:
  void TearDown() override {
    vcl::Free(images);
    ControlsTest::TearDown();
  }
  struct Sheet {
    TPageControl* pages = nullptr;
    TPageControl* inner = nullptr;
    TToolBar* flat = nullptr;
    TToolButton* down = nullptr;
    std::vector<TWinControl*> all;
  };
  TImageList* MakeImages() {
    auto* list = TImageList::Create(nullptr);
    for (TColor color : {clRed, clGreen, clBlue, clOlive}) {
      auto* bitmap = TBitmap::Create();
      bitmap->SetSize(16, 16);
      bitmap->Canvas()->Brush()->SetColor(clFuchsia);
      bitmap->Canvas()->FillRect(TRect(0, 0, 16, 16));
      bitmap->Canvas()->Brush()->SetColor(color);
      bitmap->Canvas()->Ellipse(TRect(1, 1, 15, 15));
      list->AddMasked(bitmap, clFuchsia);
      bitmap->Free();
    }
    return list;
  }
  TPageControl* Pages(TWinControl* parent, TRect r, std::initializer_list<const char*> captions) {
    auto* pages = MakeChild<TPageControl>(parent, r.Left, r.Top, r.Width(), r.Height());
    for (const char* caption : captions) {
      auto* sheet = TTabSheet::Create(pages);
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages);
    }
    return pages;
  }
  TToolBar* Bar(Integer top, bool flat, bool captions) {
    auto* bar = MakeChild<TToolBar>(window, 0, top, 400, 29);
    bar->SetAlign(alNone);
    bar->SetBounds(300, top, 330, 29);
    bar->SetFlat(flat);
    bar->SetImages(images);
    bar->SetShowCaptions(captions);
    bar->SetAutoSize(true);
    const TToolButtonStyle styles[] = {tbsButton, tbsCheck, tbsSeparator, tbsDropDown, tbsDivider, tbsButton};
    Integer image = 0;
    for (TToolButtonStyle style : styles) {
      auto* button = TToolButton::Create(bar);
      button->SetStyle(style);
      button->SetToolBar(bar);
      if (style == tbsSeparator || style == tbsDivider) continue;
      button->SetImageIndex(image++ % 4);
      button->SetCaption(style == tbsCheck ? "Bold" : style == tbsDropDown ? "Open" : "Add");
    }
    bar->Buttons(1)->SetDown(true);
    bar->Buttons(5)->SetEnabled(false);
    return bar;
  }
  Sheet MakeSheet() {
    window->SetBounds(0, 0, 640, 420);
    Sheet s;
    s.pages = Pages(window, TRect(8, 8, 288, 208), {"&Layout", "Colors", "Columns", "Hidden"});
    s.pages->SetImages(images);
    s.pages->Pages(0)->SetImageIndex(0);
    s.pages->Pages(3)->SetTabVisible(false);
    s.pages->SetHotTrack(true);
    s.pages->SetActivePageIndex(2);
    s.inner = Pages(s.pages->Pages(2), TRect(6, 6, 266, 156), {"Column", "Title", "Total"});
    s.inner->SetActivePageIndex(1);
    auto* wrapped = Pages(window, TRect(8, 216, 158, 412), {"Layout", "Spaces", "Settings", "Design", "Fonts"});
    wrapped->SetMultiLine(true);
    wrapped->SetActivePageIndex(3);
    auto* scrolled = Pages(window, TRect(166, 216, 292, 412), {"Filter", "Search", "Totals", "Hints"});
    scrolled->SetActivePageIndex(1);
    s.flat = Bar(8, true, false);
    s.down = s.flat->Buttons(1);
    auto* raised = Bar(48, false, true);
    s.all = {s.pages, wrapped, scrolled, s.flat, raised};
    Pump();
    Input.MoveTo(s.pages, TPoint(s.pages->TabRect(1).Left + 4, s.pages->TabRect(1).Top + 4));  // a hot tab
    Input.MoveTo(s.flat->Buttons(0), TPoint(4, 4));                                            // a hot button
    Pump();
    return s;
  }
  void SaveSheet(const String& look) {
    std::filesystem::create_directories(PagesGalleryDir());
    const Integer w = window->ClientWidth(), h = window->ClientHeight();
    TBufferDC sheet(w, h);
    for (Integer y = 0; y < h; ++y)
      for (Integer x = 0; x < w; ++x) SetPixel(sheet.DC(), x, y, At(window, x, y, false));
    const auto file = PagesGalleryDir() / (look + ".png");
    EXPECT_TRUE(SaveDCToPng(sheet.DC(), file.string())) << file;
  }
  TImageList* images = nullptr;
};

TEST_F(PagesGallery, EveryLookPaintsPagesAndToolBarsInItsColours) {
  images = MakeImages();
  std::vector<std::pair<String, bool>> looks{{"classic", false}};
  for (const String& name : TStyleManager::StyleNames()) looks.emplace_back(name, true);
  for (const auto& [look, themed] : looks) {
    SetThemesEnabled(themed);
    TStyleManager::SetStyle(themed ? look : String(TStyleManager::SystemStyleName));
    Sheet s = MakeSheet();
    SaveSheet(look);
    TCustomStyleServices* services = StyleServices(s.pages);
    const TColorRef face = services->ColorToRGB(clBtnFace);
    // The page of the inner page control, the pages' frame area and the bar are the look's face.
    const TRect innerPage = s.inner->DisplayRect();
    EXPECT_EQ(At(s.inner, innerPage.Left + 20, innerPage.Bottom - 5), face) << look;
    EXPECT_EQ(At(s.pages, 2, s.pages->Height() - 3), face) << look;
    EXPECT_EQ(At(s.flat, s.flat->Width() - 3, 5), face) << look;
    // Tabs are drawn: the edge of the active tab, which stands out above the others, is no background.
    const TRect activeTab = s.pages->TabRect(s.pages->ActivePage()->TabIndex());
    bool tabDrawn = false;
    for (Integer x = activeTab.Left; x < activeTab.Right && !tabDrawn; ++x)
      tabDrawn = At(s.pages, x, activeTab.Top - 2) != face;
    EXPECT_TRUE(tabDrawn) << look;
    // A button held down shows a face of its own; the image of a flat button at rest sits on the bar.
    EXPECT_NE(At(s.down, 2, 2), face) << look;
    EXPECT_EQ(At(s.flat->Buttons(5), 1, 1), face) << look;
    for (auto it = s.all.rbegin(); it != s.all.rend(); ++it) {
      Forget(*it);
      vcl::Free(*it);
    }
    Pump();
  }
}

}  // namespace stdctrlstest

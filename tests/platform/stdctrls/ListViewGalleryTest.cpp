// Paints list views in each view style and state, classic and under every style, into PNG
// sheets in the build tree (listview-gallery/<look>.png next to the test program) for people to
// look at, and checks the items, the selection and the header follow each look.
#include <filesystem>

#include "platform/gfx/BufferDC.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/ListView.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

namespace {

// The directory sits beside the running test program and is found through the /proc/self/exe link,
// so the path depends on a Linux-style /proc.
std::filesystem::path ListViewGalleryDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "listview-gallery";
}

// An image list of coloured squares with a dark frame.
TCustomImageList* Squares(Integer size) {
  // Makes four images, each size by size: a maroon frame two pixels wide around red, green, blue
  // and olive, at indexes 0 to 3. The test later reads the red of index 0 back from the report's
  // first icon.
  TCustomImageList* list = TCustomImageList::CreateSize(size, size);
  for (TColor color : {clRed, clGreen, clBlue, clOlive}) {
    TBitmap* b = TBitmap::Create(size, size);
    b->Canvas()->Brush()->SetColor(clMaroon);
    b->Canvas()->FillRect(Rect(0, 0, size, size));
    b->Canvas()->Brush()->SetColor(color);
    b->Canvas()->FillRect(Rect(2, 2, size - 2, size - 2));
    list->Add(b, nullptr);
    b->Free();
  }
  return list;
}

}  // namespace

class ListViewGallery : public ControlsTest {
 protected:
  // 640 by 420 holds the six views that MakeSheet places, which reach x 620 (320 + 300) and y 410
  // (350 + 60).
  void SetUp() override {
    ControlsTest::SetUp();
    window->SetBounds(0, 0, 640, 420);
    small = Squares(16);
    large = Squares(32);
  }
  // The image lists are freed after the base teardown; each test frees its views itself.
  void TearDown() override {
    ControlsTest::TearDown();
    vcl::Free(small);
    vcl::Free(large);
  }

  // Makes nine items "Column n" with image index n % 4, so the icons cycle red, green, blue and
  // olive, plus two sub-items "FIELDn" and 40 + 8n (item 3 gets 64). Report views also get three
  // columns, 100, 70 and 70 wide, the last right-aligned.
  TListView* View(Integer left, Integer top, Integer width, Integer height, TViewStyle style) {
    auto* view = Make<TListView>(left, top, width, height);
    view->SetSmallImages(small);
    view->SetLargeImages(large);
    view->SetViewStyle(style);
    if (style == vsReport) {
      const char* captions[] = {"Name", "Field", "Width"};
      for (Integer c = 0; c < 3; ++c) {
        TListColumn* column = view->Columns()->Add();
        column->SetCaption(captions[c]);
        column->SetWidth(c == 0 ? 100 : 70);
        if (c == 2) column->SetAlignment(taRightJustify);
      }
    }
    view->Items()->BeginUpdate();
    for (Integer i = 0; i < 9; ++i) {
      TListViewItem* item = view->Items()->Add();
      item->SetCaption("Column " + std::to_string(i));
      item->SetImageIndex(i % 4);
      item->SubItems()->Add("FIELD" + std::to_string(i));
      item->SubItems()->Add(std::to_string(40 + 8 * i));
    }
    view->Items()->EndUpdate();
    return view;
  }

  // Every view style with a selection; the report once focused with RowSelect, once disabled.
  std::vector<TListView*> MakeSheet() {
    // The order matters to the test, which reads views[0] as the focused report and views[1] as
    // the plain report.
    std::vector<TListView*> all;
    auto* report = View(10, 10, 300, 150, vsReport);
    report->SetMultiSelect(true);
    report->SetRowSelect(true);
    report->Items()->Item(1)->SetSelected(true);
    report->Items()->Item(2)->SetSelected(true);
    // Items 1 and 2 are selected and 2 has the focus; items 0 and 5 stay unselected, so the test
    // reads the icon and the plain background from them.
    report->SetItemFocused(report->Items()->Item(2));
    all.push_back(report);
    auto* plain = View(320, 10, 300, 150, vsReport);
    // The plain report keeps its selection shown after it loses the focus to the report.
    plain->SetHideSelection(false);
    plain->SetItemIndex(3);
    all.push_back(plain);
    auto* icons = View(10, 170, 300, 230, vsIcon);
    icons->SetItemIndex(4);
    all.push_back(icons);
    auto* list = View(320, 170, 300, 110, vsList);
    list->SetItemIndex(5);
    all.push_back(list);
    auto* smallIcons = View(320, 290, 300, 50, vsSmallIcon);
    all.push_back(smallIcons);
    auto* disabled = View(320, 350, 300, 60, vsReport);
    disabled->SetEnabled(false);
    all.push_back(disabled);
    // The focus goes to the first report last, which leaves every other view unfocused.
    report->SetFocus();
    Pump();
    return all;
  }

  void SaveSheet(const String& look) {
    std::filesystem::create_directories(ListViewGalleryDir());
    // Copies the window's client area one pixel at a time through At into an off-screen DC, then
    // saves that DC as the PNG.
    const Integer w = window->ClientWidth(), h = window->ClientHeight();
    TBufferDC sheet(w, h);
    for (Integer y = 0; y < h; ++y)
      for (Integer x = 0; x < w; ++x) SetPixel(sheet.DC(), x, y, At(window, x, y, false));
    const auto file = ListViewGalleryDir() / (look + ".png");
    EXPECT_TRUE(SaveDCToPng(sheet.DC(), file.string())) << file;
  }

  TCustomImageList* small = nullptr;
  TCustomImageList* large = nullptr;
};

TEST_F(ListViewGallery, EveryLookPaintsItemsSelectionAndHeader) {
  // Classic comes first with themes off, then each registered style name with themes on.
  std::vector<std::pair<String, bool>> looks{{"classic", false}};
  for (const String& name : TStyleManager::StyleNames()) looks.emplace_back(name, true);
  for (const auto& [look, themed] : looks) {
    SetThemesEnabled(themed);
    // The classic pass sets the system style, so no custom style stays active from the previous
    // look.
    TStyleManager::SetStyle(themed ? look : String(TStyleManager::SystemStyleName));
    const auto views = MakeSheet();
    SaveSheet(look);
    TListView* report = views[0];
    TCustomStyleServices* services = StyleServices(report);
    const TListLook listLook = ListLookFor(report);
    // The rows' background, the selected rows and the icons' pictures.
    const TRect empty = report->Items()->Item(5)->DisplayRect(drBounds);
    // Item 5 is not selected, so three pixels inside its right edge shows the row background; the
    // look's colour goes through the style services' ColorToRGB before the comparison.
    EXPECT_EQ(At(report, empty.Right - 3, empty.Top + 3), services->ColorToRGB(listLook.Back)) << look;
    const TRect selected = report->Items()->Item(1)->DisplayRect(drBounds);
    EXPECT_EQ(At(report, selected.Right - 3, selected.Top + 3), services->ColorToRGB(listLook.SelBack)) << look;
    const TRect icon = report->Items()->Item(0)->DisplayRect(drIcon);
    // Eight pixels in from the left of item 0's icon lies past the two-pixel maroon frame and
    // inside the red square of image index 0.
    EXPECT_EQ(At(report, icon.Left + 8, icon.Top + icon.Height() / 2), ColorToRGB(clRed)) << look;
    // The header's sections show their edges between the columns.
    const TRect section = report->ColumnRect(0);
    const TPoint divider(section.Right - 1, section.Top + section.Height() / 2);
    // The pixel one in from the first section's right edge must differ from the one five further
    // left, which shows that a divider is drawn between the columns.
    EXPECT_NE(At(report, divider.X, divider.Y), At(report, divider.X - 5, divider.Y)) << look;
    // The kept selection of a view without the focus shows in the face colour.
    TListView* plain = views[1];
    const TRect kept = plain->Items()->Item(3)->DisplayRect(drLabel);
    // Item 3 of the plain report is selected without the focus and HideSelection is off, so its
    // label shows the face colour one pixel in.
    EXPECT_EQ(At(plain, kept.Left + 1, kept.Top + 2), services->ColorToRGB(clBtnFace)) << look;
    // Forgets and frees the views in reverse order of making before the next look builds a new
    // sheet in the same places.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
      Forget(*it);
      vcl::Free(*it);
    }
  }
}

}  // namespace stdctrlstest

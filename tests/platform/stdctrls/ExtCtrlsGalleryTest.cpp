// Draws the containers, shapes and pictures in their states, classic, themed and under a dark
// style, into PNG files in the build tree (extctrls-gallery/<look>.png next to the test
// program), for people to look at.
#include <filesystem>

#include "platform/stdctrls/ExtCtrls.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

namespace {

// Resolves the /proc/self/exe link to the running test program, so the pictures go in a folder
// beside it wherever the build tree lies.
std::filesystem::path ExtCtrlsGalleryDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "extctrls-gallery";
}

}  // namespace

class ExtCtrlsGallery : public ControlsTest {
 protected:
  // Builds the whole scene at fixed positions in a 640 by 360 window. The closing Pump lets
  // everything paint before the desktop is saved.
  void Populate() {
    window->SetBounds(0, 0, 640, 360);
    auto* group = Make<TGroupBox>(8, 8, 150, 90, "Group &box");
    MakeChild<TCheckBox>(group, 12, 24, 120, 20)->SetCaption("Inside");
    auto* radios = Make<TRadioGroup>(166, 8, 150, 90, "Radio group");
    for (const char* item : {"First", "Second", "Third"}) radios->Items()->Add(item);
    radios->SetItemIndex(1);
    auto* disabled = Make<TRadioGroup>(324, 8, 150, 90, "Disabled");
    for (const char* item : {"One", "Two"}) disabled->Items()->Add(item);
    disabled->SetColumns(2);
    disabled->SetItemIndex(0);
    disabled->SetEnabled(false);
    auto* raised = Make<TPanel>(8, 106, 150, 40, "Raised panel");
    // With ParentBackground off, the panel fills its own colour rather than showing what lies
    // behind it.
    raised->SetParentBackground(false);
    auto* lowered = Make<TPanel>(166, 106, 150, 40, "Lowered, bordered");
    lowered->SetBevelOuter(bvLowered);
    lowered->SetBevelInner(bvRaised);
    lowered->SetBorderWidth(2);
    lowered->SetAlignment(taLeftJustify);
    lowered->SetParentBackground(false);
    Make<TBevel>(324, 106, 60, 40);
    Make<TBevel>(392, 106, 60, 40)->SetShape(bsFrame);
    Make<TBevel>(460, 106, 60, 40)->SetShape(bsTopLine);
    auto* circle = Make<TShape>(8, 154, 60, 60);
    circle->SetShape(stCircle);
    circle->Brush()->SetColor(clSkyBlue);
    auto* rounded = Make<TShape>(76, 154, 80, 60);
    rounded->SetShape(stRoundRect);
    rounded->Pen()->SetWidth(3);
    auto* image = Make<TImage>(166, 154, 80, 60);
    // The ellipse is painted onto the image's own canvas, and Stretch scales that picture to the
    // control.
    image->SetStretch(true);
    image->Canvas()->Brush()->SetColor(clMaroon);
    image->Canvas()->Ellipse(TRect(10, 10, 70, 50));
    auto* scroll = Make<TScrollBox>(254, 154, 150, 100);
    // The 200 by 180 child is larger than the 150 by 100 box, so the box has content to scroll.
    MakeChild<TTestBox>(scroll, 8, 8, 200, 180);
    auto* host = Make<TPanel>(412, 154, 200, 100, "");
    host->SetParentBackground(false);
    auto* left = MakeChild<TPanel>(host, 0, 0, 60, 100);
    left->SetAlign(alLeft);
    left->SetCaption("Left");
    auto* splitter = MakeChild<TSplitter>(host, 60, 0, 4, 100);
    splitter->SetBeveled(true);
    // The left panel docks left, and this panel takes whatever remains beside the splitter.
    MakeChild<TPanel>(host, 70, 0, 50, 100)->SetAlign(alClient);
    Pump();
  }
};

TEST_F(ExtCtrlsGallery, EveryLookIsDrawnIntoTheBuildTree) {
  struct Look {
    const char* name;
    bool themed;
    const char* style;
  } looks[] = {{"classic", false, "Windows"}, {"themed", true, "Windows"}, {"obsidian", true, "Obsidian"}};
  std::filesystem::create_directories(ExtCtrlsGalleryDir());
  // Each look sets theming and the style before the scene is rebuilt. After the save, the controls
  // are freed from index 0 one at a time, so the next look starts from an empty window.
  for (const Look& look : looks) {
    SetThemesEnabled(look.themed);
    TStyleManager::SetStyle(look.style);
    Populate();
    const auto file = ExtCtrlsGalleryDir() / (String(look.name) + ".png");
    EXPECT_TRUE(Desktop().SaveToPng(file.string())) << file;
    EXPECT_TRUE(std::filesystem::file_size(file) > 0);
    while (window->ControlCount() > 0) vcl::Free(window->Controls(0));
  }
}

}  // namespace stdctrlstest

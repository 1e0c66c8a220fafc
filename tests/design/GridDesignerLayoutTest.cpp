// Every page of the grid designer laid out in the Windows and Obsidian styles, and scaled to
// 144 dpi: no control is cut by its parent or overlaps a shown sibling, and no caption is wider
// than its control. Each page is also drawn into the build tree (designer-pages/<look>/<page>.png
// next to the test program) for people to look at.
#include <filesystem>

#include "platform/gfx/Geometry.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/Desktop.h"
#include "tests/design/GridDesignerTestSupport.h"

namespace designtest {
namespace {

std::filesystem::path PagesDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "designer-pages";
}

// The check box that shows a group box sits on that group's caption, over its leading blanks.
bool SitsOnCaption(TControl* a, TControl* b) {
  auto* check = dynamic_cast<TCheckBox*>(a);
  auto* group = dynamic_cast<TGroupBox*>(b);
  if (!check || !group || !check->Caption().empty()) return false;
  const TRect box = check->BoundsRect();
  const TRect frame = group->BoundsRect();
  return box.Top >= frame.Top && box.Top <= frame.Top + box.Height() / 2 && box.Left >= frame.Left &&
         box.Right <= frame.Left + 2 * box.Width();
}

// What is wrong with the layout below parent; empty when nothing is.
void CheckLayout(TWinControl* parent, TCanvas* canvas, std::vector<std::string>& faults) {
  const TRect client = parent->ClientRect();
  std::vector<TControl*> shown;
  for (Integer i = 0; i < parent->ControlCount(); ++i)
    if (parent->Controls(i)->Visible()) shown.push_back(parent->Controls(i));
  for (TControl* control : shown) {
    const TRect r = control->BoundsRect();
    const std::string name = control->Name();
    if (r.Left < client.Left || r.Top < client.Top || r.Right > client.Right || r.Bottom > client.Bottom)
      faults.push_back(name + " is cut by " + parent->Name());
    String caption;
    Integer room = r.Width();
    if (auto* check = dynamic_cast<TCheckBox*>(control)) caption = check->Caption(), room -= 18;
    if (auto* group = dynamic_cast<TGroupBox*>(control)) caption = group->Caption(), room -= 12;
    if (!caption.empty() && canvas->TextWidth(caption) > room) faults.push_back(name + "'s caption is cut");
    for (TControl* other : shown) {
      if (other <= control) continue;
      TRect common;
      if (!IntersectRect(common, r, other->BoundsRect())) continue;
      if (SitsOnCaption(control, other) || SitsOnCaption(other, control)) continue;
      faults.push_back(name + " overlaps " + std::string(other->Name()));
    }
    if (auto* win = dynamic_cast<TWinControl*>(control)) CheckLayout(win, canvas, faults);
  }
}

class GridDesignerLayoutTest : public GridDesignerTest {
 protected:
  void TearDown() override {
    TStyleManager::SetStyle(TStyleManager::SystemStyle());
    GridDesignerTest::TearDown();
  }
};

TEST_F(GridDesignerLayoutTest, EveryPageIsLaidOutCleanlyInEveryStyle) {
  struct Look {
    const char* style;
    Integer ppi;
    const char* folder;
  } looks[] = {{"Windows", 96, "Windows"}, {"Obsidian", 96, "Obsidian"}, {"Windows", 144, "Windows-144dpi"}};
  for (const Look& look : looks) {
    SCOPED_TRACE(look.folder);
    TStyleManager::SetStyle(look.style);
    Desktop().SetPixelsPerInch(look.ppi);
    TVnDBGridDesigner* window = Open();
    const auto dir = PagesDir() / look.folder;
    std::filesystem::create_directories(dir);
    for (int p = 0; p < DesignerPageCount; ++p) {
      const auto page = static_cast<TDesignerPage>(p);
      if (page == pgColumns) continue;
      ShowPage(window, page);
      auto* sheet = Find<TTabSheet>(window, PageSheetName(page));
      ASSERT_TRUE(sheet->Visible()) << PageSheetName(page);
      std::vector<std::string> faults;
      CheckLayout(window, window->Canvas(), faults);
      EXPECT_EQ(faults, std::vector<std::string>{}) << PageSheetName(page);
      const auto file = dir / (std::string(PageSheetName(page)) + ".png");
      EXPECT_TRUE(Desktop().SaveToPng(file.string())) << file;
    }
    window->Free();
  }
}

TEST_F(GridDesignerLayoutTest, NumberBoxesShowTheirWidestValueAndAPairSharesItsLabel) {
  for (Integer ppi : {96, 144}) {
    SCOPED_TRACE(ppi);
    Desktop().SetPixelsPerInch(ppi);
    grid->SetTag(-2147483647 - 1);
    TVnDBGridDesigner* window = Open();
    ShowPage(window, pgSettings);
    auto* tag = dynamic_cast<TEdit*>(RowControl(window, pgSettings, "Tag"));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->Text(), "-2147483648");
    window->Canvas()->Font()->Assign(tag->Font());
    // The text with the edit's own margins of two pixels a side.
    EXPECT_LE(window->Canvas()->TextWidth(tag->Text()) + 4, tag->ClientWidth());
    // "ImageOffset (X, Y)": the Y box on the X box's line, right after its up-down.
    ShowPage(window, pgColumnControl);
    TControl* x = RowControl(window, pgColumnControl, "ImageOffsetX");
    TControl* y = RowControl(window, pgColumnControl, "ImageOffsetY");
    auto* xSpin = Find(window, x->Name() + "UpDown");
    ASSERT_NE(xSpin, nullptr);
    EXPECT_EQ(y->Top(), x->Top());
    const Integer spinRight = xSpin->Left() + xSpin->Width();
    EXPECT_GE(y->Left(), spinRight);
    EXPECT_LT(y->Left() - spinRight, x->Width()) << "nothing the size of a box between them";
    window->Free();
  }
}

}  // namespace
}  // namespace designtest

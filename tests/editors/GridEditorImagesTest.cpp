// The images of a grid's edited cell and of its lists: the grid's OnCalcImageIndex picks them in
// the editor and in the popup as it does in the cells, and a read-only list editor draws its own.
#include <algorithm>
#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/ui/Desktop.h"
#include "tests/editors/GridEditorTestSupport.h"

namespace grideditortest {
namespace {

class GridEditorImagesTest : public GridEditorTest {
 protected:
  void SetUp() override {
    GridEditorTest::SetUp();
    // Image 0 blue, image 1 lime, 8 x 8.
    images = TImageList::Create(form);
    images->SetSize(8, 8);
    vcltest::Owned<TBitmap> strip(TBitmap::Create());
    strip->SetSize(16, 8);
    strip->Canvas()->Brush()->SetColor(clBlue);
    strip->Canvas()->FillRect(TRect(0, 0, 8, 8));
    strip->Canvas()->Brush()->SetColor(clLime);
    strip->Canvas()->FillRect(TRect(8, 0, 16, 8));
    images->AddMasked(strip.get(), clOlive);
  }
  TColorRef At(TControl* control, TPoint p) { return Desktop().PixelAt(control->ClientToScreen(p)); }
  TImageList* images = nullptr;
};

TEST_F(GridEditorImagesTest, TheGridsHandlerPicksTheEditedCellsImage) {
  TVnColumn* id = grid->Columns()->Add();
  id->SetFieldName("ID");  // record 1: image 1, lime
  id->SetImages(images);
  id->SetImageMargin(12);
  grid->OnCalcImageIndex = [](TObject*, TVnColumn*, Integer& index) { index = 0; };
  grid->SetOptions(grid->Options() + dgEditing);
  TVnDBGridEditor* editor = Edit(id);
  ASSERT_NE(editor, nullptr);
  editor->Repaint();
  Pump();
  const TRect image = editor->ImageRect();
  ASSERT_FALSE(image.IsEmpty());
  EXPECT_EQ(At(editor, TPoint((image.Left + image.Right) / 2, (image.Top + image.Bottom) / 2)), ColorToRGB(clBlue));
}

// The blue pixels' columns within a screen rectangle, as offsets from its left edge.
std::vector<Integer> BlueColumns(const TRect& screen) {
  std::vector<Integer> found;
  const Integer middle = (screen.Top + screen.Bottom) / 2;
  for (Integer x = screen.Left; x < screen.Right; ++x)
    if (Desktop().PixelAt(TPoint(x, middle)) == ColorToRGB(clBlue)) found.push_back(x - screen.Left);
  return found;
}

// The edited cell's image stands where the cell paints it: at the start of the column's reading
// order, also for a column that keeps left to right in a right-to-left grid, and never under the
// editor's button.
TEST_F(GridEditorImagesTest, TheEditorsImageStandsOnTheSideTheCellPaintsIt) {
  struct TCase {
    const char* Name;
    bool RightToLeftGrid, SuppressRTL;
    bool PickListColumn;  // the status, with its button, else the note
    bool ImageAtRight;
  };
  const TCase cases[] = {
      {"left-to-right grid", false, false, false, false},
      {"right-to-left grid", true, false, false, true},
      {"right-to-left grid, the column left to right", true, true, false, false},
      {"the same with a pick-list button", true, true, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    grid->HideEditor();
    grid->SetOptions(grid->Options() + dgEditing);
    grid->SetBiDiMode(c.RightToLeftGrid ? bdRightToLeft : bdLeftToRight);
    TVnColumn* column = c.PickListColumn ? status : note;
    for (TVnColumn* other : {note, status}) {
      other->SetImages(other == column ? images : nullptr);
      other->SetImageMargin(other == column ? 12 : 0);
    }
    column->SetSuppressRTL(c.SuppressRTL);
    column->SetWidth(120);
    grid->OnCalcImageIndex = [](TObject*, TVnColumn*, Integer& index) { index = 0; };
    grid->SetSelectedColumn(column);
    grid->Repaint();
    Pump();
    const TRect cell = grid->CellRect(grid->DataToRawColumn(column->Index()), grid->Row());
    const TRect cellOnScreen(grid->ClientToScreen(cell.TopLeft()), grid->ClientToScreen(cell.BottomRight()));
    const std::vector<Integer> inCell = BlueColumns(cellOnScreen);
    ASSERT_FALSE(inCell.empty()) << "the cell paints no image";
    EXPECT_EQ(inCell.front() > cell.Width() / 2, c.ImageAtRight) << "the cell's image starts at " << inCell.front();

    TVnDBGridEditor* editor = Edit(column);
    ASSERT_NE(editor, nullptr);
    editor->Repaint();
    Pump();
    const TRect image = editor->ImageRect();
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(image.Left > editor->Width() / 2, c.ImageAtRight) << "the editor's image starts at " << image.Left;
    const std::vector<Integer> inEditor =
        BlueColumns(TRect(editor->ClientToScreen(TPoint(0, 0)), editor->ClientToScreen(TPoint(editor->Width(), editor->Height()))));
    ASSERT_FALSE(inEditor.empty()) << "the editor paints no image";
    EXPECT_EQ(inEditor.front() > editor->Width() / 2, c.ImageAtRight) << "the editor's image is painted at " << inEditor.front();
    if (editor->GetButtonVisible()) {
      TRect overlap;
      EXPECT_FALSE(IntersectRect(overlap, image, editor->ButtonRect())) << "the image lies under the button";
    }
  }
}

TEST_F(GridEditorImagesTest, TheLookupListTakesTheGridsImagesAndHandler) {
  customer->SetImages(images);
  customer->SetImageMargin(12);
  customer->SwitchListOptions({loShowImages}, true);
  std::vector<TObject*> senders;
  grid->OnCalcImageIndex = [&](TObject* sender, TVnColumn*, Integer& index) {
    senders.push_back(sender);
    index = 0;
  };
  TVnDBGridEditor* editor = Edit(customer);
  ASSERT_NE(editor, nullptr);
  Input.Key(VK_F2);
  Pump();
  auto* host = dynamic_cast<VnDBDropDown::TVnDBDropDownList*>(editor->ActiveList());
  ASSERT_NE(host, nullptr);
  ASSERT_TRUE(host->ListVisible());
  host->PopupList()->Repaint();
  Pump();
  EXPECT_NE(std::find(senders.begin(), senders.end(), host->PopupList()), senders.end())
      << "the popup asks the grid's handler for its rows' images";
  Input.Key(VK_ESCAPE);
}

}  // namespace
}  // namespace grideditortest

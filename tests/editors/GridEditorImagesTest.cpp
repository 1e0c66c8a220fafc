// The images of a grid's edited cell and of its lists: the grid's OnCalcImageIndex picks them in
// the editor and in the popup as it does in the cells, and a read-only list editor draws its own.
#include <algorithm>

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

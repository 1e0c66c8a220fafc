// Pictures of graphic fields in grid cells: each stored value is decoded once however often the
// grid repaints, a picture much larger than its cell is drawn from a rendition scaled to it, and
// a picture beyond the decoded size allowed leaves its cell without it, and is not decoded again.
// More pictures on screen than the budget holds decoded are each decoded once, not on every paint.
#include <string>
#include <vector>

#include "grid/control/CellPictures.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/Column.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/ui/Desktop.h"
#include "tests/grid/GridTestSupport.h"

namespace gridtest {
namespace {

// A PNG of one colour (0xAARRGGBB).
TBytes PlainPng(Integer width, Integer height, uint32_t color) {
  imaging::TPixelBuffer pixels;
  pixels.Resize(width, height, color);
  return imaging::EncodePng(pixels);
}

class GridCellPictures : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    pictures = TMemoryDataSet::Create(form);
    pictures->FieldDefs()->Add("ID", ftInteger);
    pictures->FieldDefs()->Add("Picture", ftGraphic);
    pictures->CreateDataSet();
  }
  void TearDown() override {
    CellPictureMaxBytes = savedLimit;
    GridFormTest::TearDown();
  }
  void Add(int id, const TBytes& bytes) {
    pictures->Append();
    pictures->FieldByName("ID")->SetAsInteger(id);
    pictures->FieldByName("Picture")->SetAsBytes(bytes);
    pictures->Post();
  }
  // Paints the grid afresh `times` times; the decodes it took.
  Int64 DecodesOfRepaints(int times) {
    const Int64 before = CellPictureDecodeCount();
    for (int i = 0; i < times; ++i) {
      grid->Invalidate();
      Pump();
    }
    return CellPictureDecodeCount() - before;
  }
  // The colour at the middle of a record cell (row from 0) of the picture column.
  TColorRef MiddleOf(Integer recordRow) {
    const TRect r = grid->CellRect(2, grid->TitleOffset() + recordRow);
    return Desktop().PixelAt(grid->ClientToScreen(TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)));
  }

  TMemoryDataSet* pictures = nullptr;
  TVnDBGrid* grid = nullptr;
  Int64 savedLimit = CellPictureMaxBytes;
};

TEST_F(GridCellPictures, EachValueIsDecodedOnceAndOnePastTheLimitStaysEmpty) {
  // 8192 x 8192 (256 MB decoded) twice, and a small one.
  const TBytes large = PlainPng(8192, 8192, 0xFF336699);
  Add(1, large);
  Add(2, PlainPng(6, 4, 0xFF00AA00));
  Add(3, large);
  pictures->First();
  grid = PlaceGrid(pictures);
  grid->SetDefaultRowHeight(40);
  TVnColumn* column = grid->FindColumn("Picture", 0);
  column->SetImageDraw(idStretch);  // drawn scaled down to the cell
  ShowForm();

  EXPECT_EQ(DecodesOfRepaints(3), 0) << "the first paint decoded them";
  const TColorRef blue = RGB(0x33, 0x66, 0x99);
  EXPECT_EQ(MiddleOf(0), blue);
  EXPECT_EQ(MiddleOf(1), RGB(0x00, 0xAA, 0x00));
  EXPECT_EQ(MiddleOf(2), blue);
  column->SetImageDraw(idCenter);  // the middle of the picture, at its size
  EXPECT_EQ(DecodesOfRepaints(2), 0);
  EXPECT_EQ(MiddleOf(0), blue);

  // A new value past the limit: decoded (refused) once, the cell empty on every paint after.
  CellPictureMaxBytes = Int64{64} * 1024 * 1024;
  const TBytes tooLarge = PlainPng(4097, 4096, 0xFFAA0000);  // one column more than 64 MB
  pictures->Locate("ID", 2, {});
  pictures->Edit();
  pictures->FieldByName("Picture")->SetAsBytes(tooLarge);
  pictures->Post();
  const Int64 before = CellPictureDecodeCount();
  Pump();
  EXPECT_EQ(CellPictureDecodeCount() - before, 1);
  EXPECT_EQ(DecodesOfRepaints(3), 0);
  EXPECT_NE(MiddleOf(1), RGB(0xAA, 0x00, 0x00));

  // Under a higher limit the same value is decoded again, and shows.
  CellPictureMaxBytes = Int64{256} * 1024 * 1024;
  EXPECT_EQ(DecodesOfRepaints(2), 1);
  EXPECT_EQ(MiddleOf(1), RGB(0xAA, 0x00, 0x00));
}

// A screen of pictures whose full decodes pass the budget together (six of 256 KB decoded
// under 1 MB), each drawn in a cell much smaller than itself: the first paint decodes each once,
// and later paints draw their renditions without decoding any again.
TEST(CellPicturesBudget, PicturesPastTheBudgetTogetherAreDecodedOnceAcrossPaints) {
  constexpr Int64 budget = 1024 * 1024;
  constexpr int count = 6;
  constexpr Integer side = 256, cell = 24;
  const std::vector<uint32_t> colors = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF20A040};
  std::vector<String> values;
  for (int i = 0; i < count; ++i) {
    const TBytes png = PlainPng(side, side, colors[i]);
    values.emplace_back(png.begin(), png.end());
  }
  TCellPictures cache(budget);
  Owned<TBitmap> screen(TBitmap::Create());
  screen->SetSize(cell * count, side);
  auto draw = [&](int i, const TRect& rect) {
    Owned<TGraphic> picture(cache.Picture(values[i], Int64{64} * 1024 * 1024));
    ASSERT_TRUE(picture.get());
    EXPECT_EQ(picture->Width(), side);
    picture->Draw(screen->Canvas(), rect);
  };
  auto paint = [&] {
    for (int i = 0; i < count; ++i) draw(i, TRect(i * cell, 0, (i + 1) * cell, cell));
  };
  const Int64 before = CellPictureDecodeCount();
  paint();
  EXPECT_EQ(CellPictureDecodeCount() - before, count);
  screen->Canvas()->Brush()->SetColor(clWhite);
  screen->Canvas()->FillRect(TRect(0, 0, cell * count, side));
  paint();
  paint();
  EXPECT_EQ(CellPictureDecodeCount() - before, count) << "a later paint decoded again";
  for (int i = 0; i < count; ++i) {
    const uint32_t c = colors[i];
    EXPECT_EQ(ColorToRGB(screen->Canvas()->Pixels(i * cell + cell / 2, cell / 2)),
              RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF))
        << "cell " << i;
  }

  // The first picture drawn at its size again needs its full decode back: once, and it shows.
  draw(0, TRect(0, 0, side, side));
  draw(0, TRect(0, 0, side, side));
  EXPECT_EQ(CellPictureDecodeCount() - before, count + 1);
  EXPECT_EQ(ColorToRGB(screen->Canvas()->Pixels(cell * count - 1, side - 1)), RGB(0x10, 0x20, 0x30));
}

}  // namespace
}  // namespace gridtest

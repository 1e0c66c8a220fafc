// Pictures of graphic fields in grid cells: each stored value is decoded once however often the
// grid repaints, a picture much larger than its cell is drawn from a rendition scaled to it, and
// a picture beyond the decoded size allowed leaves its cell without it, and is not decoded again.
// More pictures on screen than the budget holds decoded, or than the count kept, are each decoded
// once, not on every paint; so are large pictures of which cells show a part at their own size.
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

// A screen of 90 pictures (six picture columns of 15 records), more than the count the cache
// keeps beyond the screen: the first paint decodes each once, later paints none.
TEST_F(GridCellPictures, MorePicturesOnScreenThanTheCountKeptAreDecodedOnce) {
  constexpr int kColumns = 6, kRecords = 15;
  Owned<TMemoryDataSet> wide(TMemoryDataSet::Create(nullptr));
  for (int c = 0; c < kColumns; ++c) wide->FieldDefs()->Add("P" + IntToStr(c), ftGraphic);
  wide->CreateDataSet();
  auto colorOf = [](int record, int column) { return 0xFF000000u | (static_cast<uint32_t>(record * 16) << 16) | (column * 40u); };
  for (int r = 0; r < kRecords; ++r) {
    wide->Append();
    for (int c = 0; c < kColumns; ++c) wide->Fields()->Fields(c)->SetAsBytes(PlainPng(16, 16, colorOf(r, c)));
    wide->Post();
  }
  wide->First();
  form->SetBounds(0, 0, 1000, 900);
  grid = PlaceGrid(wide.get());
  grid->SetBounds(0, 0, 980, 880);
  grid->SetDefaultRowHeight(40);
  ShowForm();
  ASSERT_GE(grid->VisibleRowCount(), kRecords);
  ASSERT_GT(kColumns * kRecords, static_cast<int>(TCellPictures::MaxKept));

  EXPECT_EQ(DecodesOfRepaints(3), 0) << "the first paint decoded them";
  const TRect cell = grid->CellRect(kColumns, grid->TitleOffset() + kRecords - 1);
  const uint32_t last = colorOf(kRecords - 1, kColumns - 1);
  EXPECT_EQ(Desktop().PixelAt(grid->ClientToScreen(TPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2))),
            RGB((last >> 16) & 0xFF, (last >> 8) & 0xFF, last & 0xFF));
}

// Pictures drawn at their own size in cells that show a part of each (six of 256 KB decoded,
// together past a budget of 1 MB): the first paint decodes each once, later paints draw the
// parts kept, and a cell showing another part needs the picture again once.
TEST(CellPicturesBudget, PartsShownAtTheirSizeAreDecodedOnceAcrossPaints) {
  constexpr Integer side = 256, cell = 24;
  std::vector<String> values;
  for (int i = 0; i < 6; ++i) {
    imaging::TPixelBuffer pixels;
    pixels.Resize(side, side, 0xFF000000u | static_cast<uint32_t>(i * 40));
    for (Integer x = 0; x < side; ++x) pixels.At(x, side / 2) = 0xFFFF0000u;  // a red line across the middle
    const TBytes png = imaging::EncodePng(pixels);
    values.emplace_back(png.begin(), png.end());
  }
  TCellPictures cache(1024 * 1024);
  Owned<TBitmap> sheet(TBitmap::Create());
  sheet->SetSize(cell, cell);
  const TRect centred((cell - side) / 2, (cell - side) / 2, (cell - side) / 2 + side, (cell - side) / 2 + side);
  auto paint = [&](const TRect& at) {
    cache.BeginPaint();
    for (const String& value : values) {
      Owned<TGraphic> picture(cache.Picture(value, Int64{64} * 1024 * 1024));
      ASSERT_TRUE(picture.get());
      picture->Draw(sheet->Canvas(), at);
    }
  };
  const Int64 before = CellPictureDecodeCount();
  for (int i = 0; i < 3; ++i) paint(centred);
  EXPECT_EQ(CellPictureDecodeCount() - before, 6);
  EXPECT_EQ(ColorToRGB(sheet->Canvas()->Pixels(cell / 2, centred.Top + side / 2)), RGB(0xFF, 0, 0));
  EXPECT_EQ(ColorToRGB(sheet->Canvas()->Pixels(1, 1)), RGB(0, 0, 5 * 40));

  // Scrolled to the picture's corner: another part, decoded once more each, then kept.
  paint(TRect(0, 0, side, side));
  paint(TRect(0, 0, side, side));
  EXPECT_EQ(CellPictureDecodeCount() - before, 12);
  EXPECT_EQ(ColorToRGB(sheet->Canvas()->Pixels(0, 0)), RGB(0, 0, 5 * 40));
}

// Pictures past the budget together (six of 256 KB decoded under 1 MB), their cells made 3 px
// larger eight times, drawn scaled down or showing a part at their own size: each is decoded
// once, and every size shows the picture's left half red and its right half blue.
TEST(CellPicturesBudget, CellsResizedDrawKeptPixelsWithoutDecodingAgain) {
  constexpr Integer side = 256;
  std::vector<String> values;
  for (int i = 0; i < 6; ++i) {
    imaging::TPixelBuffer pixels;
    pixels.Resize(side, side, 0xFFFF0000u);
    for (Integer y = 0; y < side; ++y)
      for (Integer x = side / 2; x < side; ++x) pixels.At(x, y) = 0xFF0000FFu | static_cast<uint32_t>(i * 16) << 8;
    const TBytes png = imaging::EncodePng(pixels);
    values.emplace_back(png.begin(), png.end());
  }
  struct TCase {
    const char* Name;
    bool OwnSize;  // at its own size, the cell showing the part around the middle
  };
  for (const TCase& c : {TCase{"scaled down", false}, TCase{"part at its size", true}}) {
    SCOPED_TRACE(c.Name);
    TCellPictures cache(1024 * 1024);
    Owned<TBitmap> sheet(TBitmap::Create());
    const Int64 before = CellPictureDecodeCount();
    for (Integer cell = 40; cell <= 40 + 8 * 3; cell += 3) {
      sheet->SetSize(cell, cell);
      const Integer offset = (cell - side) / 2;
      const TRect at = c.OwnSize ? TRect(offset, offset, offset + side, offset + side) : TRect(0, 0, cell, cell);
      cache.BeginPaint();
      for (size_t i = 0; i < values.size(); ++i) {
        Owned<TGraphic> picture(cache.Picture(values[i], Int64{64} * 1024 * 1024));
        ASSERT_TRUE(picture.get());
        sheet->Canvas()->Brush()->SetColor(clWhite);
        sheet->Canvas()->FillRect(TRect(0, 0, cell, cell));
        picture->Draw(sheet->Canvas(), at);
        const auto green = static_cast<Byte>(i * 16);
        EXPECT_EQ(ColorToRGB(sheet->Canvas()->Pixels(1, cell / 2)), RGB(0xFF, 0, 0)) << cell;
        EXPECT_EQ(ColorToRGB(sheet->Canvas()->Pixels(cell - 2, cell / 2)), RGB(0, green, 0xFF)) << cell;
      }
    }
    EXPECT_EQ(CellPictureDecodeCount() - before, static_cast<Int64>(values.size())) << "a resize decoded again";
  }
}

}  // namespace
}  // namespace gridtest

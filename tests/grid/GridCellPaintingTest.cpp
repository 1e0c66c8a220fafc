// What the record cells show on screen: text, the selection colours of the current row and
// cell, stripes, the grid lines, check boxes and the search match; the painting hooks see each
// row's record while the dataset's cursor stays where it was.
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "grid/model/Column.h"
#include "grid/model/GridSearch.h"
#include "platform/ui/Desktop.h"

using namespace gridtest;

namespace {

// Name, Done (a boolean shown as a check box): Ann done, Bob not, Cid done, Dan not.
TMemoryDataSet* MakeChores(TComponent* owner) {
  TMemoryDataSet* ds = TMemoryDataSet::Create(owner);
  ds->FieldDefs()->Add("Name", ftString, 20);
  ds->FieldDefs()->Add("Done", ftBoolean);
  ds->CreateDataSet();
  const std::vector<std::pair<const char*, bool>> rows{{"Ann", true}, {"Bob", false}, {"Cid", true}, {"Dan", false}};
  for (const auto& [name, done] : rows) {
    ds->Append();
    ds->FieldByName("Name")->SetAsString(name);
    ds->FieldByName("Done")->SetAsBoolean(done);
    ds->Post();
  }
  ds->First();
  return ds;
}

class GridCellPainting : public GridFormTest {
 protected:
  static constexpr Integer NameCol = 1, DoneCol = 2;  // raw columns (the indicator is column 0)

  TVnDBGrid* PlaceChores(const char* name = "Grid1") {
    chores = MakeChores(form);
    grid = PlaceGrid(chores, name);
    // These cells are checked in the classic look; the themed and styled looks have their own.
    grid->SetDrawingStyle(gdsClassic);
    grid->SetOptions(grid->Options() + dgAlwaysShowSelection);
    grid->Columns()->GetColumn(1)->SetCheckBox(true);
    return grid;
  }
  // The record cell of a record row (0-based) in client coordinates.
  TRect RecordCell(Integer col, Integer recordRow) { return grid->CellRect(col, grid->TitleOffset() + recordRow); }
  TColorRef At(Integer x, Integer y) { return Desktop().PixelAt(grid->ClientToScreen(TPoint(x, y))); }
  // A point of the cell's background right of a short left-aligned text.
  TColorRef Background(Integer col, Integer recordRow) {
    const TRect r = RecordCell(col, recordRow);
    return At(r.Right - 4, (r.Top + r.Bottom) / 2);
  }
  // Whether any pixel of the rectangle is dark (text or a mark).
  bool HasDarkPixel(const TRect& r) {
    return HasDarkPixelIn(r, [this](Integer x, Integer y) { return At(x, y); });
  }
  static TColorRef Rgb(TColor color) { return ColorToRGB(color); }

  TMemoryDataSet* chores = nullptr;
  TVnDBGrid* grid = nullptr;
};

TEST_F(GridCellPainting, TextAndSelectionColoursOfTheCurrentRowAndCell) {
  PlaceChores();
  grid->SetSelectRowColor(clYellow);
  grid->SetSelectCellColor(clRed);
  grid->SetHighlightText(clWhite);
  ShowForm();
  chores->Next();  // Bob is current
  Pump();

  const TRect ann = RecordCell(NameCol, 0);
  EXPECT_TRUE(HasDarkPixel(TRect(ann.Left, ann.Top, ann.Left + 30, ann.Bottom))) << "Ann's text";
  EXPECT_EQ(Background(NameCol, 0), Rgb(grid->Color()));
  EXPECT_EQ(Background(NameCol, 1), Rgb(clRed)) << "the selected cell";
  EXPECT_EQ(Background(DoneCol, 1), Rgb(clYellow)) << "the rest of the current row";
  EXPECT_EQ(Background(NameCol, 2), Rgb(grid->Color()));
  // The area below the records carries no text.
  const TRect dan = RecordCell(NameCol, 3);
  EXPECT_FALSE(HasDarkPixel(TRect(dan.Left, dan.Bottom + 2, dan.Left + 30, dan.Bottom + 2 + dan.Height())));

  // Switched off, the row keeps its own colour and the selected cell its colour.
  grid->SetSelectRowColor(clNone);
  Pump();
  EXPECT_EQ(Background(DoneCol, 1), Rgb(grid->Color()));
  EXPECT_EQ(Background(NameCol, 1), Rgb(clRed));
}

TEST_F(GridCellPainting, StripesPaintOddRowsAndLeaveEvenRowsInTheGridColour) {
  struct TCase {
    TColor Stripe, Grid;
    TColorRef OddShown, EvenShown;
  };
  const TColorRef lightened = 0xE8E8E8;
  int n = 0;
  for (const TCase& c : {TCase{clAqua, clWindow, Rgb(clAqua), Rgb(clWindow)},
                         TCase{clSilver, clWindow, lightened, Rgb(clWindow)},
                         TCase{clAqua, clSilver, Rgb(clAqua), lightened}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Stripe << " over " << c.Grid);
    const std::string name = "Striped" + std::to_string(++n);
    PlaceChores(name.c_str());
    grid->SetStripeColor(c.Stripe);
    grid->SetColor(c.Grid);
    grid->Columns()->GetColumn(0)->SetColor(clLime);  // stripes win over a column's colour
    grid->SetSelectRowColor(clNone);
    grid->SetSelectCellColor(clNone);
    ShowForm();
    chores->Last();  // the selection is out of the way of rows 0 to 2
    Pump();
    EXPECT_EQ(Background(NameCol, 0), c.EvenShown);
    EXPECT_EQ(Background(NameCol, 1), c.OddShown);
    EXPECT_EQ(Background(NameCol, 2), c.EvenShown);
    vcl::Free(grid);
  }
}

TEST_F(GridCellPainting, DataLinesTakeTheirColoursAndTheSelectionColourKeepsSilver) {
  PlaceChores();
  grid->SetDataRowLineColor(clBlue);
  grid->SetDataColLineColor(clGreen);
  grid->SetSelectCellColor(clSilver);
  ShowForm();
  const TRect bob = RecordCell(NameCol, 1);
  const Integer midY = (bob.Top + bob.Bottom) / 2, midX = (bob.Left + bob.Right) / 2;
  EXPECT_EQ(At(bob.Right, midY), Rgb(clGreen));
  EXPECT_EQ(At(midX, bob.Bottom), Rgb(clBlue));
  EXPECT_EQ(Background(NameCol, 0), Rgb(clSilver)) << "only stripes and the grid colour are lightened";
}

TEST_F(GridCellPainting, CheckBoxCellsShowAMarkForCheckedRecordsOnly) {
  PlaceChores();
  grid->SetSelectRowColor(clNone);
  ShowForm();
  chores->Last();
  Pump();
  auto boxMiddle = [&](Integer recordRow) {
    const TRect r = RecordCell(DoneCol, recordRow);
    const TPoint c((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    return TRect(c.X - 3, c.Y - 3, c.X + 4, c.Y + 4);
  };
  EXPECT_TRUE(HasDarkPixel(boxMiddle(0))) << "Ann is done";
  EXPECT_FALSE(HasDarkPixel(boxMiddle(1))) << "Bob is not";
  EXPECT_TRUE(HasDarkPixel(boxMiddle(2)));
  // The box's frame is there for every record, the text never is.
  const TRect bob = RecordCell(DoneCol, 1);
  EXPECT_FALSE(HasDarkPixel(TRect(bob.Left, bob.Top, bob.Left + 10, bob.Bottom)));
}

TEST_F(GridCellPainting, TheHooksSeeEachRowsRecordAndTheCursorStays) {
  PlaceChores();
  std::vector<std::string> drawn;
  std::vector<Integer> selections;
  grid->OnDrawColumnCell = [&](TObject*, const TRect&, Integer dataCol, TVnColumn* column, TGridDrawState) {
    if (dataCol == 0) drawn.push_back(column->Field()->AsString());
  };
  grid->OnPaintColumnCell = [&](TObject*, const TRect&, Integer dataCol, TVnColumn*, bool, TSelections s,
                                TColor& color, TFont*, TPersistent*&) {
    if (dataCol == 0 && s.Contains(slRowStriped)) color = clFuchsia;
  };
  grid->SetStripeColor(clAqua);
  grid->SetSelectRowColor(clNone);
  ShowForm();
  chores->Last();
  Pump();
  drawn.clear();
  grid->Repaint();
  EXPECT_EQ(drawn, (std::vector<std::string>{"Ann", "Bob", "Cid", "Dan"}));
  EXPECT_EQ(chores->FieldByName("Name")->AsString(), "Dan");
  EXPECT_EQ(grid->DataLink()->ActiveRecord(), 3);
  EXPECT_EQ(Background(NameCol, 1), Rgb(clFuchsia)) << "the colour the hook returned";
  EXPECT_EQ(Background(NameCol, 0), Rgb(clWindow));
}

TEST_F(GridCellPainting, TheSearchMatchIsHighlightedInTheSearchColour) {
  PlaceChores();
  grid->SetSelectRowColor(clNone);
  grid->Search()->SetColor(clLime);
  grid->Search()->SetText("Ci");
  grid->Search()->SetActive(true);
  ShowForm();
  chores->First();
  Pump();
  auto limePixels = [&](Integer recordRow) {
    const TRect r = RecordCell(NameCol, recordRow);
    Integer count = 0;
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x) count += At(x, y) == Rgb(clLime);
    return count;
  };
  EXPECT_GT(limePixels(2), 20) << "Cid matches";
  EXPECT_EQ(limePixels(1), 0) << "Bob does not";
}

}  // namespace

namespace {

TEST_F(GridCellPainting, HandlersDrawCellsTheGridsWayFromTheirOwnBrush) {
  PlaceChores();
  grid->SetDefaultDrawing(false);
  grid->SetSelectRowColor(clNone);
  grid->OnDrawColumnCell = [&](TObject*, const TRect& rect, Integer dataCol, TVnColumn* column,
                               TGridDrawState state) {
    grid->Canvas()->Brush()->SetColor(clRed);
    if (dataCol == 0) grid->DefaultDrawColumnCell(rect, dataCol, column, state);
    else grid->DefaultDrawDataCell(rect, nullptr, state);  // the background alone
  };
  ShowForm();
  chores->Last();
  Pump();
  const TRect cid = RecordCell(NameCol, 2);
  EXPECT_EQ(Background(NameCol, 2), Rgb(clRed));
  EXPECT_TRUE(HasDarkPixel(TRect(cid.Left, cid.Top, cid.Left + 30, cid.Bottom))) << "Cid's text";
  const TRect bob = RecordCell(DoneCol, 1);
  EXPECT_EQ(Background(DoneCol, 1), Rgb(clRed));
  EXPECT_FALSE(HasDarkPixel(bob)) << "no text and no check box without a field";
  EXPECT_EQ(chores->FieldByName("Name")->AsString(), "Dan");
}

// A handler that draws a field's value the plain way gets the field's display text (its display
// format applied), placed by the field's alignment inside margins of two pixels.
TEST_F(GridCellPainting, DefaultDrawDataCellDrawsTheFieldsDisplayTextByItsAlignment) {
  TMemoryDataSet* people = MakePeople(form);
  dynamic_cast<TNumericField*>(people->FieldByName("Amount"))->SetDisplayFormat("0.00 kg");
  grid = PlaceGrid(people);
  grid->SetDrawingStyle(gdsClassic);
  grid->SetDefaultDrawing(false);
  grid->OnDrawColumnCell = [&](TObject*, const TRect& rect, Integer, TVnColumn* column, TGridDrawState state) {
    grid->Canvas()->Brush()->SetColor(clWhite);
    grid->DefaultDrawDataCell(rect, column->Field(), state);
  };
  ShowForm();
  people->Last();  // the current row is left out: the rows read are plain
  Pump();
  // The first and last columns of dark pixels in a cell.
  auto ink = [&](const TRect& r) {
    Integer first = -1, last = -1;
    for (Integer x = r.Left; x < r.Right; ++x)
      if (HasDarkPixel(TRect(x, r.Top, x + 1, r.Bottom))) {
        if (first < 0) first = x;
        last = x;
      }
    return std::pair(first, last);
  };
  const Integer charWidth = grid->Canvas()->TextWidth("0");
  const TRect amount = RecordCell(3, 0);  // Ann: 10
  const auto [amountFirst, amountLast] = ink(amount);
  ASSERT_GE(amountFirst, 0) << "the value is drawn";
  EXPECT_GE(amountLast, amount.Right - 2 - charWidth) << "a number stands at the right";
  EXPECT_GT(amountLast - amountFirst, 6 * charWidth) << "\"10.00 kg\", not \"10\"";
  EXPECT_EQ(At(amount.Left + 3, (amount.Top + amount.Bottom) / 2), Rgb(clWhite)) << "the handler's brush";
  const TRect name = RecordCell(2, 1);  // Bob
  const auto [nameFirst, nameLast] = ink(name);
  ASSERT_GE(nameFirst, 0);
  EXPECT_LE(nameFirst, name.Left + 2 + charWidth) << "a text stands at the left";
  EXPECT_LT(nameLast - nameFirst, 3 * charWidth + 1);
}

}  // namespace

namespace {

class GridIndicatorPainting : public GridCellPainting {
 protected:
  // Whether any pixel inside the cell differs from its background (a glyph is drawn); the
  // background is read inside the cell's top left corner, which glyphs leave alone.
  bool HasGlyph(const TRect& r) {
    const TColorRef background = At(r.Left + 2, r.Top + 2);
    for (Integer y = r.Top + 2; y < r.Bottom - 2; ++y)
      for (Integer x = r.Left + 2; x < r.Right - 2; ++x)
        if (At(x, y) != background) return true;
    return false;
  }
  bool IndicatorGlyph(Integer recordRow) { return HasGlyph(RecordCell(0, recordRow)); }
  bool FillerGlyph() { return HasGlyph(grid->CellRect(0, 0)); }
};

TEST_F(GridIndicatorPainting, OnlyTheCurrentRowShowsAGlyphUnlessTheApplicationSaysOtherwise) {
  PlaceChores();
  ShowForm();
  chores->Next();
  Pump();
  EXPECT_FALSE(IndicatorGlyph(0));
  EXPECT_TRUE(IndicatorGlyph(1));
  EXPECT_FALSE(IndicatorGlyph(2));

  std::vector<std::string> asked;
  grid->OnCalcImageIndex = [&](TObject*, TVnColumn* column, Integer& index) {
    EXPECT_EQ(column, nullptr);
    asked.push_back(chores->FieldByName("Name")->AsString());
    if (asked.back() == "Cid") index = 0;
    if (asked.back() == "Bob") index = 99;  // beyond the strip: nothing
  };
  grid->Repaint();
  EXPECT_EQ(asked, (std::vector<std::string>{"Ann", "Bob", "Cid", "Dan"}));
  EXPECT_EQ(chores->FieldByName("Name")->AsString(), "Bob");
  EXPECT_FALSE(IndicatorGlyph(1));
  EXPECT_TRUE(IndicatorGlyph(2));

  grid->OnCalcImageIndex = nullptr;
  grid->SetOptions(grid->Options() + dgIndicatorMarkOff);
  Pump();
  EXPECT_FALSE(IndicatorGlyph(1));
}

TEST_F(GridIndicatorPainting, TheFillerShowsTheFrameItsIndexNames) {
  PlaceChores();
  ShowForm();
  struct TCase {
    Integer Index;
    bool Glyph;
  };
  for (const TCase& c : {TCase{-1, false}, TCase{-2, true}, TCase{-7, true}, TCase{-60, false}, TCase{0, false}}) {
    SCOPED_TRACE(c.Index);
    grid->SetFillerIndex(c.Index);  // 0 without title images: nothing
    grid->Repaint();
    EXPECT_EQ(FillerGlyph(), c.Glyph);
  }
}

}  // namespace

// The record cells in each look, read back as pixels: the classic look's selection and stripe
// colours, check boxes from the grid's strip and column images; the system style's and a
// custom style's selected-cell elements, grid colours and text colours; and right-to-left
// grids whose columns keep their lines on the reading side.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "GridTestSupport.h"
#include "grid/model/Column.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "tests/support/TestStyleService.h"

using namespace gridtest;

namespace {

// Name, Done (a boolean shown as a check box), Kind (an image index): Ann done 1, Bob not 0,
// Cid done 1, Dan not 0.
TMemoryDataSet* MakeTasks(TComponent* owner) {
  TMemoryDataSet* ds = TMemoryDataSet::Create(owner);
  ds->FieldDefs()->Add("Name", ftString, 20);
  ds->FieldDefs()->Add("Done", ftBoolean);
  ds->FieldDefs()->Add("Kind", ftInteger);
  ds->CreateDataSet();
  const char* names[] = {"Ann", "Bob", "Cid", "Dan"};
  for (Integer i = 0; i < 4; ++i) {
    ds->Append();
    ds->FieldByName("Name")->SetAsString(names[i]);
    ds->FieldByName("Done")->SetAsBoolean(i % 2 == 0);
    ds->FieldByName("Kind")->SetAsInteger(i % 2 == 0 ? 1 : 0);
    ds->Post();
  }
  ds->First();
  return ds;
}

class GridDataCellLooks : public GridFormTest {
 protected:
  static constexpr Integer NameCol = 1, DoneCol = 2, KindCol = 3;  // raw columns

  void PlaceTasks() {
    tasks = MakeTasks(form);
    grid = PlaceGrid(tasks);
    grid->SetOptions(grid->Options() + dgAlwaysShowSelection);
    grid->Columns()->GetColumn(1)->SetCheckBox(true);
  }
  // Kind shows image 0 (blue) or 1 (lime) of an 8 x 8 list.
  void GiveKindImages() {
    images = TImageList::Create(form);
    images->SetSize(8, 8);
    Owned<TBitmap> strip(TBitmap::Create());
    strip->SetSize(16, 8);
    strip->Canvas()->Brush()->SetColor(clBlue);
    strip->Canvas()->FillRect(TRect(0, 0, 8, 8));
    strip->Canvas()->Brush()->SetColor(clLime);
    strip->Canvas()->FillRect(TRect(8, 0, 16, 8));
    images->AddMasked(strip.get(), clOlive);
    grid->Columns()->GetColumn(2)->SetImages(images);
  }
  TRect RecordCell(Integer col, Integer recordRow) { return grid->CellRect(col, grid->TitleOffset() + recordRow); }
  TColorRef At(Integer x, Integer y) { return Desktop().PixelAt(grid->ClientToScreen(TPoint(x, y))); }
  TColorRef Middle(Integer col, Integer recordRow) {
    const TRect r = RecordCell(col, recordRow);
    return At((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // A point of the background right of a short left-aligned text.
  TColorRef Background(Integer col, Integer recordRow) {
    const TRect r = RecordCell(col, recordRow);
    return At(r.Right - 4, (r.Top + r.Bottom) / 2);
  }
  // The ordinal of the last grid element the style drew over the cell's centre, or -1.
  Integer GridElementAt(TTestStyleScope& style, Integer col, Integer recordRow) {
    const TRect cell = RecordCell(col, recordRow);
    const TPoint centre((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    Integer ordinal = -1;
    for (const TStyleCall& call : style->CallsOf("DrawElement"))
      if (call.Details.Element == teGrid && PtInRect(call.Rect, centre)) ordinal = call.Ordinal;
    return ordinal;
  }
  static bool Dark(TColorRef c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 200; }
  static TColorRef Rgb(TColor color) { return ColorToRGB(color); }

  TMemoryDataSet* tasks = nullptr;
  TVnDBGrid* grid = nullptr;
  TImageList* images = nullptr;
};

TEST_F(GridDataCellLooks, TheClassicLookShowsSelectionStripesBoxesAndImages) {
  PlaceTasks();
  GiveKindImages();
  grid->SetDrawingStyle(gdsClassic);
  grid->SetSelectCellColor(clRed);
  grid->SetSelectRowColor(clYellow);
  grid->SetStripeColor(clAqua);
  ShowForm();
  Pump();

  EXPECT_EQ(Background(NameCol, 0), Rgb(clRed)) << "the selected cell";
  EXPECT_EQ(Middle(KindCol, 0), Rgb(clLime)) << "the current row's image keeps its colours";
  EXPECT_EQ(Background(NameCol, 1), Rgb(clAqua)) << "an odd row";
  EXPECT_EQ(Background(NameCol, 2), Rgb(grid->Color())) << "an even row";
  EXPECT_EQ(Middle(KindCol, 1), Rgb(clBlue)) << "Bob's kind 0";
  EXPECT_EQ(Middle(KindCol, 2), Rgb(clLime)) << "Cid's kind 1";
  EXPECT_TRUE(Dark(Middle(DoneCol, 2))) << "Cid's box is checked";
  EXPECT_FALSE(Dark(Middle(DoneCol, 3))) << "Dan's is not";
}

TEST_F(GridDataCellLooks, TheSystemStyleFillsTheSelectedCellWithItsElement) {
  TTestStyleScope style("Windows");
  style->SetElementColor(teGrid, tgCellSelected, ecFillColor, clRed);
  PlaceTasks();
  grid->SetStripeColor(clAqua);
  grid->Gradient()->SetActive(false);
  grid->SetSelectRowColor(clNone);
  ShowForm();
  Pump();
  ASSERT_TRUE(grid->IsSystemStyle(TSystemStyleElements{sseData}));
  ASSERT_EQ(grid->DrawingStyle(), gdsThemed);

  EXPECT_EQ(Background(NameCol, 0), Rgb(clRed)) << "the selected cell element";
  EXPECT_FALSE(style->CallsOf("DrawElement").empty());
  EXPECT_EQ(Background(NameCol, 1), Rgb(clAqua)) << "stripes without the gradient stay plain";
  EXPECT_EQ(Background(DoneCol, 0), Rgb(grid->Color())) << "the rest of the row, no row colour";
}

TEST_F(GridDataCellLooks, ACustomStyleGivesItsGridColourSelectionAndTextColours) {
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetStyleColor(scGrid, clNavy);
  style->SetElementColor(teGrid, tgCellSelected, ecFillColor, clRed);
  style->SetElementColor(teGrid, tgCellNormal, ecTextColor, clYellow);
  PlaceTasks();
  grid->SetSelectRowColor(clNone);
  ShowForm();
  Pump();
  ASSERT_TRUE(grid->IsCustomStyle(TStyleElements{seClient, seFont}));

  EXPECT_EQ(Background(NameCol, 1), Rgb(clNavy)) << "the style's grid colour";
  EXPECT_EQ(Background(NameCol, 0), Rgb(clRed)) << "the selected cell element";
  // Smoothed text: its strongest pixels are (nearly) the text colour.
  const TRect bob = RecordCell(NameCol, 1);
  bool yellowText = false;
  for (Integer y = bob.Top; y < bob.Bottom; ++y)
    for (Integer x = bob.Left; x < bob.Left + 30; ++x) {
      const TColorRef c = At(x, y);
      yellowText = yellowText || (GetRValue(c) > 0xF0 && GetGValue(c) > 0xF0 && GetBValue(c) < 0x20);
    }
  EXPECT_TRUE(yellowText) << "text in the style's cell text colour";
}

TEST_F(GridDataCellLooks, ACustomStyleStripesWhiteGridsWithItsGradientColours) {
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetStyleColor(scGrid, clWhite);
  style->SetStyleColor(scGenericGradientBase, clTeal);
  PlaceTasks();
  grid->SetSelectRowColor(clNone);
  grid->SetStripeColor(clAqua);
  ShowForm();
  Pump();
  EXPECT_EQ(Background(NameCol, 2), Rgb(clWhite)) << "even rows keep the grid colour";
  const TColorRef odd = Background(NameCol, 1);
  EXPECT_NE(odd, Rgb(clWhite));
  EXPECT_NE(odd, Rgb(clAqua)) << "the style's colour, not the stripe colour";
  EXPECT_GT(GetGValue(odd), GetRValue(odd)) << "a shade of teal";
}

TEST_F(GridDataCellLooks, RightToLeftColumnsKeepTheirLinesOnTheReadingSide) {
  PlaceTasks();
  grid->SetDrawingStyle(gdsClassic);
  grid->SetBiDiMode(bdRightToLeft);
  grid->SetDataColLineColor(clRed);
  grid->Columns()->GetColumn(0)->SetSuppressRTL(true);
  ShowForm();
  Pump();
  for (Integer col : {NameCol, KindCol}) {
    SCOPED_TRACE(col);
    const TRect r = RecordCell(col, 1);  // where the cell shows
    const Integer y = (r.Top + r.Bottom) / 2;
    // The cell reads from the right; its column line is on its left, towards the next column.
    EXPECT_EQ(At(r.Left - 1, y), Rgb(clRed));
    EXPECT_NE(At(r.Right - 1, y), Rgb(clRed));
  }
  // The column that reads left to right starts its text at its left edge.
  const TRect bob = RecordCell(NameCol, 1);
  auto darkIn = [&](Integer left, Integer right) {
    for (Integer y = bob.Top; y < bob.Bottom; ++y)
      for (Integer x = left; x < right; ++x)
        if (Dark(At(x, y))) return true;
    return false;
  };
  EXPECT_TRUE(darkIn(bob.Left, bob.Left + 25));
  EXPECT_FALSE(darkIn(bob.Right - 25, bob.Right));
}

}  // namespace

namespace {

TEST_F(GridDataCellLooks, PlainFixedCellsGetBlackLinesAndRaisedEdgesByTheirStyle) {
  PlaceTasks();
  grid->SetDrawingStyle(gdsClassic);
  ShowForm();
  Pump();
  const TRect ann = RecordCell(0, 0);  // the indicator cell
  const Integer y = (ann.Top + ann.Bottom) / 2, x = (ann.Left + ann.Right) / 2;
  EXPECT_EQ(At(ann.Right, y), Rgb(clBlack)) << "the separating line on the right";
  EXPECT_EQ(At(x, ann.Bottom), Rgb(clBlack)) << "and below";
  EXPECT_EQ(At(ann.Left, y), Rgb(clBtnHighlight)) << "a raised edge inside";
  EXPECT_EQ(At(ann.Right - 1, y), Rgb(clBtnShadow));

  // A soft style on a coloured fixed area draws a plain frame in that colour instead.
  grid->SetFixedStyle(fsGray);
  grid->SetFixedColor(clTeal);
  Pump();
  EXPECT_EQ(At(ann.Left, y), Rgb(clTeal));
  EXPECT_NE(At(ann.Right, y), Rgb(clBlack));
}

}  // namespace

namespace {

TEST_F(GridDataCellLooks, ThemedCheckBoxesAreTheStylesElementsForEachState) {
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetElementColor(teButton, tbCheckBoxCheckedNormal, ecFillColor, clLime);
  style->SetElementColor(teButton, tbCheckBoxUncheckedNormal, ecFillColor, clFuchsia);
  style->SetElementSize(teButton, tbCheckBoxCheckedNormal, TSize(11, 11));
  style->SetElementSize(teButton, tbCheckBoxUncheckedNormal, TSize(11, 11));
  PlaceTasks();
  grid->SetSelectRowColor(clNone);
  grid->Columns()->GetColumn(1)->SetCheckBoxThemed(true);
  ShowForm();
  Pump();
  EXPECT_EQ(Middle(DoneCol, 2), Rgb(clLime)) << "Cid is done";
  EXPECT_EQ(Middle(DoneCol, 3), Rgb(clFuchsia)) << "Dan is not";
  const TRect dan = RecordCell(DoneCol, 3);
  EXPECT_NE(At(dan.Left + 2, (dan.Top + dan.Bottom) / 2), Rgb(clFuchsia)) << "the box keeps its own size";
}

}  // namespace

namespace {

TEST_F(GridDataCellLooks, TheGradientLookFillsSelectedAndStripedCellsWithGradients) {
  PlaceTasks();
  grid->SetDrawingStyle(gdsGradient);
  grid->SetSelectCellColor(clRed);
  grid->SetSelectRowColor(clNone);
  grid->SetStripeColor(clBlue);
  ShowForm();
  Pump();
  ASSERT_TRUE(grid->Gradient()->IsActive(true));
  auto topAndBottom = [&](Integer recordRow) {
    const TRect r = RecordCell(NameCol, recordRow);
    return std::make_pair(At(r.Right - 4, r.Top + 1), At(r.Right - 4, r.Bottom - 2));
  };
  const auto [selectedTop, selectedBottom] = topAndBottom(0);
  EXPECT_NE(selectedTop, selectedBottom) << "a vertical gradient";
  EXPECT_GT(GetRValue(selectedBottom), GetBValue(selectedBottom)) << "of the selection colour";
  const auto [stripeTop, stripeBottom] = topAndBottom(1);
  EXPECT_NE(stripeTop, stripeBottom);
  EXPECT_GT(GetBValue(stripeBottom), GetRValue(stripeBottom)) << "of the stripe colour";
  const auto [plainTop, plainBottom] = topAndBottom(2);
  EXPECT_EQ(plainTop, plainBottom) << "even rows stay plain";
}

}  // namespace

namespace {

// A failing image handler costs its cell the picture, not the paint: the other cells keep theirs.
TEST_F(GridDataCellLooks, ARaisingImageHandlerLeavesItsCellWithoutAPicture) {
  PlaceTasks();
  GiveKindImages();
  grid->SetDrawingStyle(gdsClassic);
  Integer calls = 0;
  grid->OnCalcImageIndex = [&](TObject*, TVnColumn*, Integer&) {
    ++calls;
    if (tasks->FieldByName("Name")->AsString() == "Bob") throw EDatabaseError("no kind for Bob");
  };
  ShowForm();
  EXPECT_NO_THROW(grid->Repaint());
  Pump();
  EXPECT_GE(calls, 4);
  EXPECT_EQ(Middle(KindCol, 2), Rgb(clLime)) << "Cid's kind still shows";
  EXPECT_NE(Middle(KindCol, 1), Rgb(clBlue)) << "Bob's cell shows no picture";
  EXPECT_NE(Middle(KindCol, 1), Rgb(clLime));
}

}  // namespace

namespace {

// A themed box that a click would toggle looks hot under the mouse and pressed while held.
TEST_F(GridDataCellLooks, ThemedCheckBoxesLookHotUnderTheMouseAndPressedWhileHeld) {
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetElementColor(teButton, tbCheckBoxUncheckedNormal, ecFillColor, clFuchsia);
  style->SetElementColor(teButton, tbCheckBoxUncheckedHot, ecFillColor, clAqua);
  style->SetElementColor(teButton, tbCheckBoxUncheckedPressed, ecFillColor, clRed);
  PlaceTasks();
  grid->SetSelectRowColor(clNone);
  TVnColumn* done = grid->Columns()->GetColumn(1);
  done->SetCheckBoxThemed(true);
  done->SetCheckBoxToggle(ctOnCellClick);
  ShowForm();
  Pump();
  const TRect dan = RecordCell(DoneCol, 3);
  const TPoint danCentre((dan.Left + dan.Right) / 2, (dan.Top + dan.Bottom) / 2);
  EXPECT_EQ(Middle(DoneCol, 3), Rgb(clFuchsia));
  Input.MoveTo(grid, danCentre);
  Pump();
  EXPECT_EQ(Middle(DoneCol, 3), Rgb(clAqua)) << "hot under the mouse";
  EXPECT_EQ(Middle(DoneCol, 1), Rgb(clFuchsia)) << "Bob's box is not under the mouse";
  Input.Press();
  Pump();
  EXPECT_EQ(Middle(DoneCol, 3), Rgb(clRed)) << "pressed";
  Input.MoveTo(grid, TPoint(RecordCell(NameCol, 0).Left + 2, RecordCell(NameCol, 0).Top + 2));
  Pump();
  // As a push button does, the box held but left by the mouse is no longer pressed, only hot,
  // until the release ends the press without a toggle.
  EXPECT_EQ(Middle(DoneCol, 3), Rgb(clAqua)) << "the mouse left the pressed box";
  Input.Release();
  Pump();
  EXPECT_EQ(Middle(DoneCol, 3), Rgb(clFuchsia));
  EXPECT_FALSE(tasks->FieldByName("Done")->AsBoolean()) << "not toggled";
}

}  // namespace

namespace {

// Under the system style, side-by-side selected columns are one run of cells: the left cell's
// element, the right cell's, and the centre element between.
TEST_F(GridDataCellLooks, SelectedColumnsSideBySideAreOneRunUnderTheSystemStyle) {
  TTestStyleScope style("Windows");
  PlaceTasks();
  grid->Gradient()->SetActive(false);
  grid->SetOptions(grid->Options() + dgMultiSelect);
  grid->SetMultiSelectOptions(grid->MultiSelectOptions() + msCols);
  ShowForm();
  grid->SetFocus();
  auto key = [&](Word k, TShiftState shift) {
    Input.Key(k, shift);
    Input.Pump();
  };
  key(VK_HOME, {});
  key(VK_RIGHT, {ssShift});
  key(VK_RIGHT, {ssShift});
  ASSERT_EQ(grid->SelectedCols()->Count(), 3);
  style->ClearCalls();
  grid->Repaint();
  Pump();
  ASSERT_TRUE(grid->IsSystemStyle(TSystemStyleElements{sseData}));
  EXPECT_EQ(GridElementAt(style, NameCol, 2), tgCellRowSelectedLeft);
  EXPECT_EQ(GridElementAt(style, DoneCol, 2), tgCellRowSelectedCenter);
  EXPECT_EQ(GridElementAt(style, KindCol, 2), tgCellRowSelectedRight);
  // The run ends where the selection does.
  key(VK_LEFT, {ssShift});
  ASSERT_EQ(grid->SelectedCols()->Count(), 2);
  style->ClearCalls();
  grid->Repaint();
  Pump();
  EXPECT_EQ(GridElementAt(style, NameCol, 2), tgCellRowSelectedLeft);
  EXPECT_EQ(GridElementAt(style, DoneCol, 2), tgCellRowSelectedRight);
  EXPECT_NE(GridElementAt(style, KindCol, 2), tgCellRowSelectedRight);
}

}  // namespace

namespace {

// A fixed cell in the selection (msFixed) writes its text in the style's selected fixed-text
// colour; the fixed cells of other rows keep theirs.
TEST_F(GridDataCellLooks, MultiSelectedFixedCellsTakeTheSelectedFixedTextColour) {
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetSystemColor(clHighlight, clRed);
  PlaceTasks();
  grid->SetOptions(grid->Options() + dgMultiSelect);
  grid->SetMultiSelectOptions(grid->MultiSelectOptions() + msRows + msFixed);
  grid->SetFixedCols(1);
  ShowForm();
  tasks->Locate("Name", Variant(String("Cid")), {});
  grid->SelectedRows()->SetCurrentRowSelected(true);
  tasks->First();
  grid->Repaint();
  Pump();
  const TColorRef selectedText = Rgb(grid->GetFixedTextSelected());
  // The text is smoothed: its darkest pixels come near its colour.
  auto near = [](TColorRef a, TColorRef b) {
    return std::abs(GetRValue(a) - GetRValue(b)) < 0x20 && std::abs(GetGValue(a) - GetGValue(b)) < 0x20 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 0x20;
  };
  auto hasColour = [&](Integer recordRow) {
    const TRect r = RecordCell(NameCol, recordRow);
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x)
        if (near(At(x, y), selectedText)) return true;
    return false;
  };
  EXPECT_TRUE(hasColour(2)) << "Cid's fixed cell is selected";
  EXPECT_FALSE(hasColour(1)) << "Bob's is not";
}

}  // namespace

namespace {

// Without seClient among the style elements a custom style leaves the grid its own colour; with
// it back, the style's grid colour returns. The other elements stay as they were.
TEST_F(GridDataCellLooks, SwitchingStyleElementsTakesTheStylesPartAwayAndBack) {
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetStyleColor(scGrid, clNavy);
  PlaceTasks();
  grid->SetSelectRowColor(clNone);
  grid->SetColor(clYellow);
  ShowForm();
  Pump();
  ASSERT_EQ(Background(NameCol, 1), Rgb(clNavy));
  const TStyleElements before = grid->StyleElements();
  grid->SwitchStyleElements(TStyleElements{seClient}, false);
  EXPECT_EQ(grid->StyleElements(), before - TStyleElements{seClient});
  grid->Repaint();
  Pump();
  EXPECT_EQ(Background(NameCol, 1), Rgb(clYellow)) << "the grid's own colour";
  grid->SwitchStyleElements(TStyleElements{seClient}, true);
  EXPECT_EQ(grid->StyleElements(), before);
  grid->Repaint();
  Pump();
  EXPECT_EQ(Background(NameCol, 1), Rgb(clNavy));
}

// Under the system style a multi-selected row is one run of cells: the first cell's element, the
// centre element between, the last cell's; a row on its own and its neighbours alike.
TEST_F(GridDataCellLooks, MultiSelectedRowsAreRunsOfCellsUnderTheSystemStyle) {
  TTestStyleScope style("Windows");
  PlaceTasks();
  grid->Gradient()->SetActive(false);
  grid->SetSelectRowColor(clNone);
  grid->SetOptions(grid->Options() + dgMultiSelect);
  grid->SetMultiSelectOptions(grid->MultiSelectOptions() + msRows);
  ShowForm();
  for (const char* name : {"Bob", "Cid"}) {
    tasks->Locate("Name", Variant(String(name)), {});
    grid->SelectedRows()->SetCurrentRowSelected(true);
  }
  tasks->Last();  // Dan current, not selected
  style->ClearCalls();
  grid->Repaint();
  Pump();
  ASSERT_TRUE(grid->IsSystemStyle(TSystemStyleElements{sseData}));
  for (Integer row : {1, 2}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(GridElementAt(style, NameCol, row), tgCellRowSelectedLeft);
    EXPECT_EQ(GridElementAt(style, DoneCol, row), tgCellRowSelectedCenter);
    EXPECT_EQ(GridElementAt(style, KindCol, row), tgCellRowSelectedRight);
  }
  EXPECT_EQ(GridElementAt(style, NameCol, 0), -1) << "Ann is not selected";
}

// A multi-selected fixed cell (msFixed) keeps its fixed background in the themed and gradient
// looks: the themed look shows the selection by its text, the gradient by its own background;
// without msFixed the fixed cell of a selected row looks like any other fixed cell.
TEST_F(GridDataCellLooks, MultiSelectedFixedCellsInTheThemedAndGradientLooks) {
  struct TCase {
    const char* Name;
    TGridDrawingStyle Style;
  };
  for (const TCase& c : {TCase{"themed", gdsThemed}, TCase{"gradient", gdsGradient}}) {
    SCOPED_TRACE(c.Name);
    TTestStyleScope style("Windows");
    PlaceTasks();
    grid->SetDrawingStyle(c.Style);
    grid->SetSelectRowColor(clNone);
    grid->SetSelectionColor(clRed);
    grid->SetOptions(grid->Options() + dgMultiSelect);
    grid->SetFixedCols(1);
    ShowForm();
    // A change of the options clears the selection: Cid is selected again after each.
    auto selectCid = [&](TMultiSelectOptions options) {
      grid->SetMultiSelectOptions(options);
      tasks->Locate("Name", Variant(String("Cid")), {});
      grid->SelectedRows()->SetCurrentRowSelected(true);
      tasks->First();
    };
    auto picture = [&](Integer recordRow) {
      grid->Repaint();
      Pump();
      std::string pixels;
      const TRect r = RecordCell(NameCol, recordRow);
      for (Integer y = r.Top + 1; y < r.Bottom - 1; ++y)
        for (Integer x = r.Left + 1; x < r.Right - 1; ++x) pixels += std::to_string(At(x, y)) + ",";
      return pixels;
    };
    auto hasRed = [&](Integer recordRow) {
      const TRect r = RecordCell(NameCol, recordRow);
      for (Integer y = r.Top + 1; y < r.Bottom - 1; ++y)
        for (Integer x = r.Left + 1; x < r.Right - 1; ++x) {
          const TColorRef p = At(x, y);
          if (GetRValue(p) > 0xC0 && GetGValue(p) < 0x40 && GetBValue(p) < 0x40) return true;
        }
      return false;
    };
    const TMultiSelectOptions plain = grid->MultiSelectOptions() + msRows - msFixed;
    selectCid(plain);
    ASSERT_EQ(grid->SelectedRows()->Count(), 1);
    const std::string plainCid = picture(2);
    EXPECT_FALSE(hasRed(2)) << "without msFixed the fixed cell shows no selection";
    const std::string plainDan = picture(3);
    selectCid(plain + msFixed);
    ASSERT_EQ(grid->SelectedRows()->Count(), 1);
    EXPECT_TRUE(picture(2) != plainCid) << "the selected fixed cell shows its selection";
    EXPECT_TRUE(picture(3) == plainDan) << "an unselected row's fixed cell is the same either way";
    vcl::Free(grid);
    vcl::Free(source);
    vcl::Free(tasks);
    grid = nullptr;
    source = nullptr;
    tasks = nullptr;
  }
}

}  // namespace

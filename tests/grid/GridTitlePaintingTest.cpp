// The title cells: how a title is divided between its button, image, sort marker and caption,
// which titles have buttons, and what the header levels, markers and buttons look like.
#include <string>

#include "GridTestSupport.h"
#include "grid/control/TitleCellLayout.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/GridGradient.h"
#include "platform/ui/Desktop.h"

using namespace gridtest;

namespace {

// ---- Geometry ------------------------------------------------------------------------------------

TEST(GridTitleLayout, TheButtonTakesTheRightEndOfTitlesWideEnough) {
  // SplitTitleButton takes a 17-pixel button from the right end of the cell: 100 - 17 = 83. The
  // caption rectangle is cut to end at 83. The button keeps the cell's height of 22, and the text
  // keeps its own height of 20.
  TRect text(10, 0, 100, 20);
  EXPECT_EQ(SplitTitleButton(text, TRect(10, 0, 100, 22), 17), TRect(83, 0, 100, 22));
  EXPECT_EQ(text, TRect(10, 0, 83, 20));
  // This title is 16 pixels wide, narrower than the 17-pixel button. No button is made and the
  // text is left as it was.
  TRect narrow(10, 0, 26, 20);
  EXPECT_TRUE(SplitTitleButton(narrow, TRect(10, 0, 26, 20), 17).IsEmpty());
  EXPECT_EQ(narrow, TRect(10, 0, 26, 20));
}

TEST(GridTitleLayout, ImagesGoLeftOfTheCaptionOrAloneInTheMiddle) {
  TRect text(10, 0, 100, 20);
  // The image takes its width plus the gap, 16 + 2 = 18, from the left, and the caption starts
  // right after it at 28.
  EXPECT_EQ(PlaceTitleImage(text, 16, 2, false), TRect(10, 0, 28, 20));
  EXPECT_EQ(text, TRect(28, 0, 100, 20));
  TRect alone(10, 0, 100, 20);
  // Alone, the 18-pixel box is centred in the 90-pixel title: its middle is 55 = (10+100)/2. The
  // text rectangle is emptied.
  EXPECT_EQ(PlaceTitleImage(alone, 16, 2, true), TRect(46, 0, 64, 20));
  EXPECT_TRUE(alone.IsEmpty());
  // An image wider than the title keeps to the title.
  TRect tight(10, 0, 20, 20);
  // The title is only 10 wide, so the image box is clipped to the title and the text is emptied.
  EXPECT_EQ(PlaceTitleImage(tight, 16, 2, true), TRect(10, 0, 20, 20));
  EXPECT_TRUE(tight.IsEmpty());
}

TEST(GridTitleLayout, MarkersSitAtTheRightEndOrFollowTheCaption) {
  // Each case gives the marker input and the marker and text rectangles PlaceTitleMarker must
  // return for a 100 by 20 title.
  struct TCase {
    const char* Name;
    bool AutoAlign;
    TAlignment Alignment;
    Integer CaptionWidth, Margin;
    bool RightToLeft;
    TRect Marker, Text;
  };
  // A fixed marker takes 16 + 2 = 18 pixels at the right end (82-100). Auto-aligned left or
  // centred captions bring the marker next to the caption. A right-aligned or too-long caption
  // keeps the right end. Right to left leaves a 2-pixel gap between text (to 35) and marker (from
  // 37). Margin 1 gives the same result as margin 2 here.
  const TCase cases[] = {
      {"at the right end", false, taLeftJustify, 30, 2, false, TRect(82, 0, 100, 20), TRect(0, 0, 82, 20)},
      {"after a left caption", true, taLeftJustify, 30, 2, false, TRect(35, 0, 53, 20), TRect(0, 0, 35, 20)},
      {"after a centred caption", true, taCenter, 30, 2, false, TRect(59, 0, 77, 20), TRect(23, 0, 59, 20)},
      {"a right caption keeps the end", true, taRightJustify, 30, 2, false, TRect(82, 0, 100, 20),
       TRect(0, 0, 82, 20)},
      {"a long caption", true, taLeftJustify, 90, 2, false, TRect(82, 0, 100, 20), TRect(0, 0, 82, 20)},
      {"right to left", true, taLeftJustify, 30, 2, true, TRect(37, 0, 55, 20), TRect(0, 0, 35, 20)},
      {"margin 1", false, taLeftJustify, 30, 1, false, TRect(82, 0, 100, 20), TRect(0, 0, 82, 20)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRect text(0, 0, 100, 20);
    TTitleMarkerInput in;
    in.MarkerWidth = 16;
    in.Distance = 2;
    in.Margin = c.Margin;
    in.AutoAlign = c.AutoAlign;
    in.Alignment = c.Alignment;
    in.CaptionWidth = c.CaptionWidth;
    in.RightToLeft = c.RightToLeft;
    EXPECT_EQ(PlaceTitleMarker(text, in), c.Marker);
    // PlaceTitleMarker also shrinks the caption rectangle it is given, so the text is checked too.
    EXPECT_EQ(text, c.Text);
  }
}

// A marker that would take most of the room of a caption needing it goes above the caption.
TEST(GridTitleLayout, ANarrowTitleKeepsItsCaptionAndShowsTheSortAbove) {
  struct TCase {
    Integer textWidth, captionWidth;
    bool above;
  } cases[] = {
      {21, 24, true},    // a narrow title: 3 pixels would be left for the caption
      {40, 10, false},   // the short caption fits beside the marker
      {100, 24, false},  // room for both
      {100, 200, false}, // a long caption is cut anyway: the marker takes a small part of it
  };
  for (const TCase& c : cases) {
    TTitleMarkerInput in;
    in.MarkerWidth = 16;
    in.Distance = 2;
    in.Margin = 2;
    in.CaptionWidth = c.captionWidth;
    // TitleMarkerAbove compares the title width with the caption width, for a 16-pixel marker with
    // a 2-pixel gap and 2-pixel margins.
    EXPECT_EQ(TitleMarkerAbove(TRect(10, 0, 10 + c.textWidth, 18), in), c.above) << c.textWidth << " " << c.captionWidth;
  }
  // The arrow above is 16 wide, starts 2 in from the left at 12, and sits in a 5-pixel band from 2
  // to 7.
  EXPECT_EQ(SortArrowAboveRect(TRect(10, 4, 31, 18), 2, 16, 4), TRect(12, 2, 28, 7));
}

TEST(GridTitleLayout, SortArrowsSitInTheMiddleOrBesideTheNumber) {
  const TRect marker(82, 0, 100, 20);
  const TSize size{16, 16};
  // In a 0-20 marker cell, indexes 0 and 1 centre the arrow at 8-14. Index 2 moves it to the top
  // (1-7) and index 5 to the bottom (14-20), leaving room for the sort number.
  EXPECT_EQ(SortArrowRect(marker, 2, size, 0, 10, 2, false), TRect(82, 8, 99, 14));
  EXPECT_EQ(SortArrowRect(marker, 2, size, 1, 10, 2, false), TRect(82, 8, 99, 14));
  EXPECT_EQ(SortArrowRect(marker, 2, size, 2, 10, 2, false), TRect(82, 1, 99, 7)) << "numbered ascending";
  EXPECT_EQ(SortArrowRect(marker, 2, size, 5, 10, 2, false), TRect(82, 14, 99, 20)) << "numbered descending";
  // Right to left moves the same arrow one pixel to the right.
  EXPECT_EQ(SortArrowRect(marker, 2, size, 0, 10, 2, true), TRect(83, 8, 100, 14));
}

TEST(GridTitleLayout, ButtonGlyphs) {
  // TitleButtonGlyph maps five flags to a glyph index. The fourth and fifth flags each give 10
  // alone, but together they give 11, the same as neither.
  EXPECT_EQ(TitleButtonGlyph(true, false, false, false, false), 20);
  EXPECT_EQ(TitleButtonGlyph(true, true, false, false, false), 21) << "a filtered column's funnel has a dot";
  EXPECT_EQ(TitleButtonGlyph(false, false, true, false, false), 9);
  EXPECT_EQ(TitleButtonGlyph(false, false, false, false, false), 11);
  EXPECT_EQ(TitleButtonGlyph(false, false, false, true, false), 10);
  EXPECT_EQ(TitleButtonGlyph(false, false, false, false, true), 10);
  EXPECT_EQ(TitleButtonGlyph(false, false, false, true, true), 11);
}

// ---- Which titles have buttons -------------------------------------------------------------------

class GridTitleButtons : public GridFormTest {};

TEST_F(GridTitleButtons, TheExpandStyleAndTheFiltersChooseTheButton) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  TVnColumn* name = grid->Columns()->GetColumn(1);
  TVnDBGridFilter* filter = grid->FilterGrid();
  // Builds a five-letter code, one letter per button kind and '-' where that button is missing.
  // The '*' marks that the title has any expand button at all.
  auto buttons = [name] {
    std::string s;
    s += name->HasExpandableButton() ? 'E' : '-';
    s += name->HasDropDownButton() ? 'D' : '-';
    s += name->HasAutoFilterButton() ? 'A' : '-';
    s += name->HasFilterButton() ? 'F' : '-';
    s += name->HasExpandButton() ? '*' : '-';
    return s;
  };
  EXPECT_EQ(buttons(), "-----");
  name->SetExpandStyle(cesDropDownMenu);
  // cesDropDownMenu gives a drop-down button and cesFilterList a filter button, both counting as
  // expand buttons.
  EXPECT_EQ(buttons(), "-D--*");
  name->SetExpandStyle(cesFilterList);
  EXPECT_EQ(buttons(), "---F*");
  filter->SetFiltered(false);
  EXPECT_EQ(buttons(), "-----") << "no filter buttons while the grid does not filter";
  filter->SetFiltered(true);

  name->SetExpandStyle(cesNone);
  // With cesNone, turning on the grid's automatic filter gives both the automatic-filter and the
  // filter buttons.
  filter->SetAutoFilter(true);
  EXPECT_EQ(buttons(), "--AF*");
  // The title can switch off the grid's automatic filter for its column alone.
  name->Title()->SetAutoFilter(false);
  EXPECT_EQ(buttons(), "-----");
  name->Title()->SetAutoFilter(true);
  name->Title()->SetAutoFilters(TFilterStyles{fsFilterForm});
  filter->SetAutoFilters(TFilterStyles{fsFilterList});
  // The title allows only the filter form and the grid only the filter list. With no style in
  // common, no filter button appears.
  EXPECT_EQ(buttons(), "-----") << "no filter style in common";

  // An expandable column shows its expand button and no automatic filter.
  filter->SetAutoFilters(TFilterStyles{fsFilterList, fsFilterForm});
  name->SetExpandCols(1);
  name->SetExpandStyle(cesAuto);
  // Once the column expands into one column, cesAuto shows the expand button, and the automatic
  // filter gives way even though the styles now match.
  EXPECT_EQ(buttons(), "E---*");
}

// ---- What titles show ----------------------------------------------------------------------------

class GridTitlePainting : public GridFormTest {
 protected:
  // ID, Name, Amount in raw columns 1 to 3, in the classic look.
  void PlacePeople() {
    people = MakePeople(form);
    grid = PlaceGrid(people);
    // The classic look with the gradient off gives plain single-colour title faces. Foreground
    // relies on this to tell foreground pixels from the face.
    grid->SetFixedTheme(ftNone);
    grid->Gradient()->SetActive(false);
    name = grid->Columns()->GetColumn(1);
    amount = grid->Columns()->GetColumn(2);
  }
  // Row 0 is the title row. Raw column 0 is the fixed column left of the data columns, so data
  // column i is at raw column i + 1.
  TRect TitleCell(Integer rawCol) { return grid->CellRect(rawCol, 0); }
  // Reads the pixel actually shown on screen at a point in grid client coordinates.
  TColorRef At(Integer x, Integer y) { return Desktop().PixelAt(grid->ClientToScreen(TPoint(x, y))); }
  // Keeps only the RGB bytes, so the colour can be compared with screen pixels.
  static TColorRef Rgb(TColor color) { return ColorToRGB(color) & 0xFFFFFF; }
  // The pixels that differ from the title's face, as a picture of 0 and 1.
  std::string Foreground(const TRect& r) {
    // The face colour of the first column's title is used as the face for every title.
    const TColorRef face = Rgb(grid->Columns()->GetColumn(0)->Title()->Color());
    std::string picture;
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x) picture += At(x, y) == face ? '0' : '1';
    return picture;
  }
  bool HasForeground(const TRect& r) { return Foreground(r).find('1') != std::string::npos; }
  // The part of a title where a marker at its right end is drawn.
  TRect MarkerPlace(Integer rawCol) {
    const TRect r = TitleCell(rawCol);
    // The marker list's width, inset 2 pixels from the right, top and bottom of the cell.
    return TRect(r.Right - grid->GetMarkers()->Width() - 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
  }

  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnColumn* name = nullptr;
  TVnColumn* amount = nullptr;
};

TEST_F(GridTitlePainting, SortedTitlesShowTheirMarkersNumberedInOrder) {
  PlacePeople();
  // With auto-align off, every marker sits at the right end, where MarkerPlace looks.
  grid->SetOptions(grid->Options() - dgMarkerAutoAlign);
  ShowForm();
  EXPECT_FALSE(HasForeground(MarkerPlace(2)));
  // Sorting by two fields gives Name index 2 and Amount index 5, the numbered ascending and
  // descending markers of SortArrowRect.
  grid->SetupOrderFields("Name;Amount DESC");
  Pump();
  ASSERT_EQ(name->Title()->MarkerIndex(), 2);
  ASSERT_EQ(amount->Title()->MarkerIndex(), 5);
  EXPECT_FALSE(HasForeground(MarkerPlace(1))) << "ID is not sorted";
  EXPECT_TRUE(HasForeground(MarkerPlace(2)));
  // The picture of Amount's marker is saved to compare with its marker once it is sorted alone.
  const std::string second = Foreground(MarkerPlace(3));
  EXPECT_NE(second.find('1'), std::string::npos);
  // The caption stays left of the marker.
  const TRect caption = TitleCell(2);
  // A 24-pixel band at the left of Name's title still shows caption pixels.
  EXPECT_TRUE(HasForeground(TRect(caption.Left + 2, caption.Top + 2, caption.Left + 26, caption.Bottom - 2)));

  // First in the order the same descending marker has another number.
  grid->SetupOrderFields("Amount DESC");
  Pump();
  // Sorted alone, the descending marker has index 3 and no number, so its picture differs from the
  // numbered one.
  ASSERT_EQ(amount->Title()->MarkerIndex(), 3);
  EXPECT_NE(Foreground(MarkerPlace(3)), second);
  EXPECT_FALSE(HasForeground(MarkerPlace(2)));
}

// Sorted, a title too narrow for its caption beside the marker keeps the caption as it was and
// shows the sort by a small arrow at the middle of its top edge.
TEST_F(GridTitlePainting, ANarrowSortedTitleKeepsItsCaption) {
  PlacePeople();
  name->SetWidth(34);
  name->Title()->SetAlignment(taCenter);
  ShowForm();
  const TRect r = TitleCell(2);
  // Leaves out the top 6 rows, where the arrow above the caption is drawn.
  const TRect captionPart(r.Left + 1, r.Top + 6, r.Right - 1, r.Bottom - 1);
  const TRect topEdge(r.Left + 1, r.Top, r.Right - 1, r.Top + 6);
  const std::string unsorted = Foreground(captionPart);
  const std::string unsortedTop = Foreground(topEdge);
  ASSERT_NE(unsorted.find('1'), std::string::npos) << "the caption shows";
  std::string ascendingTop;
  // ascendingTop starts empty, so on the first pass the last check holds trivially. On the second
  // it shows that descending draws a different arrow from ascending.
  for (const char* order : {"Name", "Name DESC"}) {
    SCOPED_TRACE(order);
    grid->SetupOrderFields(order);
    Pump();
    ASSERT_GE(name->Title()->MarkerIndex(), 0);
    EXPECT_EQ(Foreground(captionPart), unsorted) << "the caption is cut by the marker";
    const std::string top = Foreground(topEdge);
    EXPECT_NE(top, unsortedTop) << "the sort shows";
    EXPECT_NE(top, ascendingTop) << "either way";
    ascendingTop = top;
  }
}

TEST_F(GridTitlePainting, AnAutoAlignedMarkerFollowsALeftCaption) {
  PlacePeople();
  name->SetWidth(120);
  grid->SetOptions(grid->Options() + dgMarkerAutoAlign);
  grid->SetupOrderFields("Name");
  ShowForm();
  const TRect r = TitleCell(2);
  // The test's fixed text metrics make each character 6 pixels wide.
  const Integer afterCaption = r.Left + 4 * 6 + 4;  // "Name" in 6-pixel characters and the margins
  EXPECT_TRUE(HasForeground(TRect(afterCaption, r.Top + 2, afterCaption + 20, r.Bottom - 2)));
  // With auto-align the marker has moved next to the caption, so the right end is empty.
  EXPECT_FALSE(HasForeground(MarkerPlace(2)));
  name->Title()->SetAlignment(taRightJustify);
  Pump();
  // A right-aligned caption keeps the marker at the right end, as in the layout cases.
  EXPECT_TRUE(HasForeground(MarkerPlace(2)));
}

TEST_F(GridTitlePainting, ATwoLevelTitleSharesOneHeaderBand) {
  PlacePeople();
  name->Title()->SetHeader("Person");
  amount->Title()->SetHeader("Person");
  grid->SetOptions(grid->Options() + dgTitleHeaders);
  grid->HeaderFont()->SetColor(clRed);
  ShowForm();
  const TRect left = TitleCell(2), right = TitleCell(3);
  // The right edge of Name's cell is where the column line between Name and Amount is drawn.
  const Integer line = left.Right;  // the column line between Name and Amount
  const Integer band = grid->HeaderRowHeight();
  ASSERT_GT(band, 4);
  bool lineInBand = false, lineBelow = false;
  // The bounds start inverted, so the first red pixel found sets both.
  Integer redLeft = right.Right, redRight = left.Left;
  for (Integer y = left.Top + 1; y < left.Top + band - 2; ++y) {
    // A black pixel on the column line inside the header band would mean the band is split per
    // column.
    lineInBand |= At(line, y) == 0;
    for (Integer x = left.Left; x < right.Right; ++x)
      if (const TColorRef c = At(x, y); GetRValue(c) > 150 && GetGValue(c) < 100) {  // the red text
        redLeft = std::min(redLeft, x);
        redRight = std::max(redRight, x);
      }
  }
  for (Integer y = left.Top + band + 1; y < left.Bottom - 1; ++y) lineBelow |= At(line, y) == 0;
  EXPECT_FALSE(lineInBand) << "one header cell over both columns";
  EXPECT_TRUE(lineBelow) << "separate titles below it";
  ASSERT_LT(redLeft, redRight);
  // The middle of the red text must lie within 3 pixels of the middle of both columns together.
  EXPECT_NEAR((redLeft + redRight) / 2, (left.Left + right.Right) / 2, 3) << "the text centred over both";
}

TEST_F(GridTitlePainting, AHeaderSharedWithScrolledColumnsStaysRightOfTheFixedColumns) {
  PlacePeople();
  grid->SetBounds(8, 8, 160, 200);
  for (Integer i = 0; i < 3; ++i) grid->Columns()->GetColumn(i)->Title()->SetHeader("Person");
  grid->SetOptions(grid->Options() + dgTitleHeaders);
  grid->SetHeaderColor(clYellow);
  ShowForm();
  grid->SetLeftCol(2);  // ID scrolls out; its header goes on over Name and Amount
  Pump();
  // Raw column 0's title is the fixed cell, which must stay free of the shared header's colour.
  const TRect filler = grid->CellRect(0, 0);
  const TRect name = TitleCell(2);
  auto yellowIn = [&](const TRect& r) {
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x)
        if (At(x, y) == Rgb(clYellow)) return true;
    return false;
  };
  EXPECT_FALSE(yellowIn(filler));
  // The header's yellow shows at the left edge of Name's title, inside the header band, after ID
  // has scrolled out.
  EXPECT_TRUE(yellowIn(TRect(name.Left, name.Top, name.Left + 8, name.Top + grid->HeaderRowHeight() - 2)));
}

TEST_F(GridTitlePainting, ATitleImageGoesBeforeTheCaptionOrAloneInTheMiddle) {
  PlacePeople();
  Owned<TCustomImageList> images(TCustomImageList::CreateSize(16, 16));
  Owned<TBitmap> red(TBitmap::Create());
  red->SetSize(16, 16);
  red->Canvas()->Brush()->SetColor(clRed);
  red->Canvas()->FillRect(TRect(0, 0, 16, 16));
  // One solid red frame makes the image easy to find in the title.
  images->Add(red.get(), nullptr);
  grid->SetTitleImages(images.get());
  name->SetWidth(100);
  name->Title()->SetImageIndex(0);
  ShowForm();
  const TRect r = TitleCell(2);
  auto redSpan = [&] {
    Integer left = r.Right, right = r.Left;
    const Integer y = (r.Top + r.Bottom) / 2;
    for (Integer x = r.Left; x < r.Right; ++x)
      if (At(x, y) == Rgb(clRed)) left = std::min(left, x), right = std::max(right, x);
    return std::pair<Integer, Integer>(left, right);
  };
  EXPECT_LT(redSpan().first, r.Left + 6) << "left of the caption";
  // A span of 15 between the first and last red pixel means all 16 pixels of the image are shown.
  EXPECT_EQ(redSpan().second - redSpan().first, 15);
  // A caption of a single space counts as no caption, so the image is centred alone.
  name->Title()->SetCaption(" ");
  Pump();
  EXPECT_NEAR((redSpan().first + redSpan().second) / 2, (r.Left + r.Right) / 2, 3) << "alone in the middle";
  // The image list is freed at the end of the test while the grid lives on until the form is
  // freed, so the grid is detached from it first.
  grid->SetTitleImages(nullptr);
}

TEST_F(GridTitlePainting, ADropDownTitleShowsItsButton) {
  PlacePeople();
  ShowForm();
  const TRect r = TitleCell(3);
  // The drop-down button is as wide as the system's horizontal scroll bar arrow and sits at the
  // right end of the title, inset by the edges.
  const Integer width = GetSystemMetrics(SM_CXHSCROLL);
  const TRect button(r.Right - width + 1, r.Top + 2, r.Right - 1, r.Bottom - 2);
  EXPECT_FALSE(HasForeground(button));
  amount->SetExpandStyle(cesDropDown);
  Pump();
  EXPECT_TRUE(HasForeground(button));
}

}  // namespace

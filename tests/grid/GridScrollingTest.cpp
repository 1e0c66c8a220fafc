// The vertical scroll bar on sequenced and unsequenced datasets, its requests, and the ends
// of a large dataset reached without walking it.
#include "base/VktGraphThemes.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/ScrollBars.h"
#include "tests/grid/GridKeysSupport.h"

namespace gridtest {
namespace {

TScrollInfo VertBar(TVnDBGrid* grid) {
  TScrollInfo info;
  info.fMask = SIF_ALL;
  FlatSB_GetScrollInfo(grid->Handle(), SB_VERT, info);
  return info;
}

void SendVScroll(TVnDBGrid* grid, Integer code, Integer pos = 0) {
  grid->Perform(WM_VSCROLL, static_cast<WPARAM>((pos << 16) | (code & 0xFFFF)), 0);
}

// A sequenced dataset: the range is the record count, the position RecNo; the thumb goes to a
// record number and its ends to the first and last record.
TEST_F(GridKeysTest, SequencedBarFollowsRecNo) {
  TCountingPeople* ds = MakeCounted(50);
  TVnDBGrid* grid = FocusedGrid(ds);
  const Integer vrc = grid->GetVisibleRowCount();
  TScrollInfo bar = VertBar(grid);
  EXPECT_EQ(bar.nMin, 1);
  EXPECT_EQ(bar.nMax, 50 + vrc - 1);  // the thumb bar is on by default
  EXPECT_EQ(static_cast<Integer>(bar.nPage), vrc);
  EXPECT_EQ(bar.nPos, 1);
  ds->Locate("ID", Variant(17), {});
  Pump();
  EXPECT_EQ(VertBar(grid).nPos, 17);

  struct ThumbCase {
    Integer track;
    Integer expectedId;
  };
  for (const ThumbCase& c : {ThumbCase{30, 30}, ThumbCase{1, 1}, ThumbCase{50, 50}, ThumbCase{0, 1}}) {
    SCOPED_TRACE(c.track);
    SendVScroll(grid, SB_THUMBPOSITION, c.track);
    Pump();
    EXPECT_EQ(CurrentId(ds), c.expectedId);
  }
  SendVScroll(grid, SB_TOP);
  EXPECT_EQ(CurrentId(ds), 1);
  SendVScroll(grid, SB_BOTTOM);
  EXPECT_EQ(CurrentId(ds), 50);
  EXPECT_EQ(VertBar(grid).nPos, 50);
}

// Without thumb tracking the records follow the thumb only when it is released.
TEST_F(GridKeysTest, ThumbTrackingOnlyWithTheOption) {
  TCountingPeople* ds = MakeCounted(50);
  TVnDBGrid* grid = FocusedGrid(ds);
  SendVScroll(grid, SB_THUMBTRACK, 20);
  EXPECT_EQ(CurrentId(ds), 1);
  grid->SetOptions(grid->Options() + dgThumbTracking);
  SendVScroll(grid, SB_THUMBTRACK, 20);
  EXPECT_EQ(CurrentId(ds), 20);
}

// An unsequenced dataset shows the beginning, the middle or the end; the middle position of
// the thumb does nothing, its ends go to the first and the last record.
TEST_F(GridKeysTest, UnsequencedBarShowsBeginningMiddleAndEnd) {
  TCountingPeople* ds = MakeCounted(50);
  ds->Sequenced = false;
  TVnDBGrid* grid = FocusedGrid(ds);
  TScrollInfo bar = VertBar(grid);
  EXPECT_EQ(bar.nMin, 0);
  EXPECT_EQ(bar.nMax, 5);
  EXPECT_EQ(bar.nPage, 2u);
  EXPECT_EQ(bar.nPos, 0);
  ds->Locate("ID", Variant(25), {});
  Pump();
  EXPECT_EQ(VertBar(grid).nPos, 2);
  SendVScroll(grid, SB_THUMBPOSITION, 2);
  EXPECT_EQ(CurrentId(ds), 25);
  SendVScroll(grid, SB_THUMBPOSITION, 4);
  EXPECT_EQ(CurrentId(ds), 50);
  EXPECT_EQ(VertBar(grid).nPos, 4);  // the furthest a thumb of two units goes
  SendVScroll(grid, SB_THUMBPOSITION, 0);
  EXPECT_EQ(CurrentId(ds), 1);

  grid->ScrollProp()->SetThumbBar(ssNone);
  grid->UpdateScrollBar();
  bar = VertBar(grid);
  EXPECT_EQ(bar.nMax, 4);
  EXPECT_EQ(bar.nPage, 0u);
}

TEST_F(GridKeysTest, LineAndPageRequestsMoveTheRecord) {
  TCountingPeople* ds = MakeCounted(50);
  TVnDBGrid* grid = FocusedGrid(ds);
  const Integer vrc = grid->GetVisibleRowCount();
  SendVScroll(grid, SB_PAGEDOWN);
  EXPECT_EQ(CurrentId(ds), 1 + vrc);
  SendVScroll(grid, SB_PAGEUP);
  EXPECT_EQ(CurrentId(ds), 1);
  // A line down brings the next record in at the bottom (the current one goes past it).
  SendVScroll(grid, SB_LINEDOWN);
  EXPECT_EQ(CurrentId(ds), 1 + vrc);
}

// Without a vertical bar the bar is emptied.
TEST_F(GridKeysTest, NoVerticalBarLeavesAnEmptyRange) {
  TCountingPeople* ds = MakeCounted(50);
  TVnDBGrid* grid = FocusedGrid(ds);
  grid->SetScrollBars(ssHorizontal);
  grid->UpdateScrollBar();
  TScrollInfo bar = VertBar(grid);
  EXPECT_EQ(bar.nMin, 1);
  EXPECT_EQ(bar.nMax, 1);
}

// In scroll-grid mode the grid counts the records itself and its window of records never
// passes the first or the last one.
class GridScrollGridMode : public GridKeysTest {
 public:
  TVnDBGrid* GridModeGrid(TDataSet* ds, Integer count) {
    TVnDBGrid* grid = FocusedGrid(ds);
    grid->SetOptions(grid->Options() + dgForceSequence);
    grid->SetOptionsExt(grid->OptionsExt() + dgScrollGridMode);
    // GAP-free stand-in for the sequence count, which the sequence numbering fills in.
    grid->SetupRecCount(count);
    grid->SetupRecNumber(1);
    grid->UpdateScrollBar();
    return grid;
  }
};

TEST_F(GridScrollGridMode, EndsKeepTheWindowWithinTheRecords) {
  TCountingPeople* ds = MakeCounted(100);
  TVnDBGrid* grid = GridModeGrid(ds, 100);
  const Integer vrc = grid->GetVisibleRowCount();
  ASSERT_TRUE(grid->ScrollGridMode());
  EXPECT_EQ(VertBar(grid).nMax, 100);
  // Page down keeps the current record on its screen row.
  Key(VK_NEXT);
  EXPECT_EQ(CurrentId(ds), 1 + vrc);
  EXPECT_EQ(grid->RecNumber(), 1 + vrc);
  EXPECT_EQ(grid->DataLink()->ActiveRecord(), 0);
  // End: the last record is current; Home: the first.
  Key(VK_END);
  EXPECT_EQ(CurrentId(ds), 100);
  EXPECT_EQ(grid->RecNumber(), 100);
  Key(VK_HOME);
  EXPECT_EQ(CurrentId(ds), 1);
  EXPECT_EQ(grid->RecNumber(), 1);
  // Down scrolls the window under the row; Ctrl+Down moves the row.
  Key(VK_DOWN);
  EXPECT_EQ(CurrentId(ds), 2);
  EXPECT_EQ(grid->DataLink()->ActiveRecord(), 0);
  Key(VK_DOWN, {ssCtrl});
  Key(VK_DOWN, {ssCtrl});
  EXPECT_EQ(CurrentId(ds), 4);
  EXPECT_EQ(grid->DataLink()->ActiveRecord(), 2);
  // Ctrl+End keeps the row: the last record ends on the bottom row.
  Key(VK_END, {ssCtrl});
  EXPECT_EQ(grid->DataLink()->ActiveRecord(), 2);
  EXPECT_EQ(CurrentId(ds), 100 - vrc + 3);
  EXPECT_EQ(grid->RecNumber(), 100 - vrc + 3);
  EXPECT_EQ(VertBar(grid).nPos, 100 - vrc + 1);
  // A page down at the end does not scroll the last record above the bottom row.
  EXPECT_EQ(grid->MoveBy(vrc, false), 0);
  Key(VK_HOME, {ssCtrl});
  EXPECT_EQ(CurrentId(ds), 3);
  EXPECT_EQ(grid->RecNumber(), 3);
  EXPECT_EQ(grid->DataLink()->ActiveRecord(), 2);
}

// Ctrl+End and Ctrl+Home on a large dataset read about a screenful of records, not all of them.
TEST_F(GridKeysTest, CtrlEndDoesNotWalkALargeDataset) {
  constexpr Integer count = 20000;
  TCountingPeople* ds = MakeCounted(count);
  TVnDBGrid* grid = FocusedGrid(ds);
  for (bool gridMode : {false, true}) {
    SCOPED_TRACE(gridMode);
    if (gridMode) {
      grid->SetOptions(grid->Options() + dgForceSequence);
      grid->SetOptionsExt(grid->OptionsExt() + dgScrollGridMode);
      grid->SetupRecCount(count);
      grid->SetupRecNumber(1);
    }
    ds->Fetched = 0;
    // In scroll-grid mode the current record keeps its screen row: the last page shows.
    Key(VK_END, {ssCtrl});
    EXPECT_GT(CurrentId(ds), count - grid->GetVisibleRowCount());
    Key(VK_HOME, {ssCtrl});
    EXPECT_LE(CurrentId(ds), grid->GetVisibleRowCount());
    Key(VK_END);
    Key(VK_HOME);
    EXPECT_LT(ds->Fetched, 20 * grid->GetVisibleRowCount()) << "the keys walked the dataset";
  }
}

}  // namespace
}  // namespace gridtest

namespace gridtest {
namespace {

// An older system without themes runs the flat scroll bars: with AutoHidden vertical a dataset
// whose records all fit hides the vertical bar; without it the bar keeps a range.
class GridFlatScrollBars : public GridKeysTest {
 public:
  void SetUp() override {
    TPlatformFacts facts;
    facts.MajorVersion = 5;
    facts.MinorVersion = 0;
    facts.BuildNumber = 2195;
    facts.HasGetLocaleInfoEx = false;
    facts.ComCtlVersion = 0x00050051;
    SetPlatformFacts(facts);
    VktGraph::ResetVersionCache();
    themes = vcl::ThemesEnabled();
    SetThemesEnabled(false);
    GridKeysTest::SetUp();
  }
  void TearDown() override {
    GridKeysTest::TearDown();
    SetThemesEnabled(themes);
    ResetPlatformFacts();
    VktGraph::ResetVersionCache();
  }
  bool themes = true;
};

TEST_F(GridFlatScrollBars, AutoHiddenHidesABarWhoseRecordsFit) {
  TCountingPeople* ds = MakeCounted(3);
  TVnDBGrid* grid = FocusedGrid(ds);
  ASSERT_TRUE(grid->FlatSBMode());
  ASSERT_TRUE(FlatSB_IsInitialized(grid->Handle()));
  grid->ScrollProp()->SetAutoHidden(ssBoth);
  grid->UpdateScrollBar();
  TScrollInfo bar = VertBar(grid);
  EXPECT_EQ(bar.nMin, 1);
  EXPECT_EQ(bar.nMax, 1);
  grid->ScrollProp()->SetAutoHidden(ssHorizontal);
  grid->ScrollProp()->SetThumbBar(ssNone);
  ds->Close();
  ds->Open();
  grid->UpdateScrollBar();
  bar = VertBar(grid);
  EXPECT_EQ(bar.nMin, 1);
  EXPECT_EQ(bar.nMax, 3);
  EXPECT_EQ(bar.nPage, 0u);
}

// The bars' ParentColor: a colour set by hand clears it and reaches the flat bars; switched on
// again it brings them back to clBtnHighlight; switched off it keeps the colour they have.
TEST_F(GridFlatScrollBars, ParentColorBringsTheBarsBackToTheirOwnColour) {
  TCountingPeople* ds = MakeCounted(3);
  TVnDBGrid* grid = FocusedGrid(ds);
  ASSERT_TRUE(grid->FlatSBMode());
  TVnScrollProp* bars = grid->ScrollProp();
  auto barColor = [grid] {
    Integer value = -1;
    EXPECT_TRUE(FlatSB_GetScrollProp(grid->Handle(), WSB_PROP_VBKGCOLOR, value));
    return static_cast<TColorRef>(value);
  };
  EXPECT_TRUE(bars->ParentColor());
  bars->SetColor(clYellow);
  EXPECT_FALSE(bars->ParentColor());
  EXPECT_EQ(barColor(), ColorToRGB(clYellow));
  bars->SetParentColor(true);
  EXPECT_EQ(bars->Color(), clBtnHighlight);
  EXPECT_EQ(barColor(), ColorToRGB(clBtnHighlight));
  bars->SetParentColor(false);
  EXPECT_EQ(bars->Color(), clBtnHighlight);
  EXPECT_EQ(barColor(), ColorToRGB(clBtnHighlight));
}

TEST_F(GridKeysTest, CurrentSystemsUseTheClassicBars) {
  TCountingPeople* ds = MakeCounted(3);
  TVnDBGrid* grid = FocusedGrid(ds);
  EXPECT_FALSE(grid->FlatSBMode());
}

}  // namespace
}  // namespace gridtest

namespace gridtest {
namespace {

// With whole rows selected and the columns scrolled sideways by the keys, counting the rows
// again (the grid resized, the records changed) leaves the columns where the user put them.
TEST_F(GridKeysTest, RowScrollingKeepsTheColumnsScrolledWhenTheRowsAreCountedAgain) {
  TCountingPeople* people = MakeCounted(30);
  TVnDBGrid* grid = PlaceGrid(people);
  grid->SetOptions(grid->Options() + dgRowSelect + dgRowScroll);
  grid->SetWidth(150);
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) grid->Columns()->GetColumn(i)->SetWidth(90);
  ShowForm();
  grid->SetFocus();
  Pump();
  const Integer firstLeft = grid->LeftCol();
  Key(VK_RIGHT);
  const Integer scrolled = grid->LeftCol();
  ASSERT_GT(scrolled, firstLeft) << "Right scrolls the columns under row scrolling";
  grid->SetHeight(grid->Height() - 40);  // fewer rows on show: the rows are counted again
  Pump();
  EXPECT_EQ(grid->LeftCol(), scrolled);
  Key(VK_DOWN);
  people->Last();
  Pump();
  EXPECT_EQ(grid->LeftCol(), scrolled);
}

}  // namespace
}  // namespace gridtest

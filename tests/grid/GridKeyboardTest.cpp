// Driving the grid by keyboard: synthetic keys on a focused grid, checked against the current
// cell and what the dataset holds.
#include "platform/db/DBConsts.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/ui/Dialogs.h"
#include "tests/grid/GridKeysSupport.h"

namespace gridtest {
namespace {

struct GridKeyCase {
  const char* name;
  Integer startId;   // the current record before the key
  Integer startCol;  // the data column before the key
  Word key;
  TShiftState shift;
  Integer expectedId;
  Integer expectedCol;
};

class GridKeyTable : public GridKeysTest, public ::testing::WithParamInterface<GridKeyCase> {};

// 30 people in a grid of 3 data columns that shows fewer rows than there are records.
TEST_P(GridKeyTable, MovesTheRecordAndColumn) {
  const GridKeyCase& c = GetParam();
  TCountingPeople* ds = MakeCounted(30);
  TVnDBGrid* grid = FocusedGrid(ds);
  grid->SetOptions(grid->Options() + dgTabs);
  ds->Locate("ID", Variant(c.startId), {});
  grid->SetSelectedIndex(c.startCol);
  Pump();
  const Integer vrc = grid->GetVisibleRowCount();
  ASSERT_LT(vrc, 30);
  Key(c.key, c.shift);
  Integer expected = c.expectedId;
  if (expected == -100) expected = c.startId + vrc;  // a page down
  if (expected == -200) expected = c.startId - vrc;  // a page up
  EXPECT_EQ(CurrentId(ds), expected);
  EXPECT_EQ(grid->SelectedIndex(), c.expectedCol);
  EXPECT_EQ(ds->State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GridKeyTable,
    ::testing::Values(GridKeyCase{"Down", 5, 0, VK_DOWN, {}, 6, 0}, GridKeyCase{"Up", 5, 0, VK_UP, {}, 4, 0},
                      GridKeyCase{"UpAtTheFirstRecord", 1, 1, VK_UP, {}, 1, 1},
                      GridKeyCase{"Right", 5, 0, VK_RIGHT, {}, 5, 1},
                      GridKeyCase{"LeftStopsAtTheFirstColumn", 5, 0, VK_LEFT, {}, 5, 0},
                      GridKeyCase{"HomeGoesToTheFirstColumn", 5, 2, VK_HOME, {}, 5, 0},
                      GridKeyCase{"EndGoesToTheLastColumn", 5, 0, VK_END, {}, 5, 2},
                      GridKeyCase{"CtrlHomeGoesToTheFirstRecord", 20, 1, VK_HOME, {ssCtrl}, 1, 1},
                      GridKeyCase{"CtrlEndGoesToTheLastRecord", 3, 1, VK_END, {ssCtrl}, 30, 1},
                      GridKeyCase{"PageDown", 2, 0, VK_NEXT, {}, -100, 0},
                      GridKeyCase{"PageUp", 25, 0, VK_PRIOR, {}, -200, 0},
                      GridKeyCase{"Tab", 5, 0, VK_TAB, {}, 5, 1},
                      GridKeyCase{"TabOnTheLastColumnGoesToTheNextRecord", 5, 2, VK_TAB, {}, 6, 0},
                      GridKeyCase{"ShiftTabOnTheFirstColumnGoesBack", 5, 0, VK_TAB, {ssShift}, 4, 2},
                      GridKeyCase{"AltTabIsIgnored", 5, 0, VK_TAB, {ssAlt}, 5, 0}),
    [](const ::testing::TestParamInfo<GridKeyCase>& param) { return std::string(param.param.name); });

TEST_F(GridKeysTest, RightToLeftSwapsLeftAndRight) {
  TCountingPeople* ds = MakeCounted(5);
  TVnDBGrid* grid = FocusedGrid(ds);
  grid->SetBiDiMode(bdRightToLeft);
  grid->SetSelectedIndex(1);
  Key(VK_LEFT);
  EXPECT_EQ(grid->SelectedIndex(), 2);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  EXPECT_EQ(grid->SelectedIndex(), 0);
}

// Down past the last record appends one; Up leaves it again while nothing was typed; the
// options that forbid inserting keep the grid on the last record.
TEST_F(GridKeysTest, DownOnTheLastRecordAppendsOnlyWhenAllowed) {
  TCountingPeople* ds = MakeCounted(3);
  TVnDBGrid* grid = FocusedGrid(ds);
  Integer newRecords = 0;
  ds->OnNewRecord = [&](TDataSet*) { ++newRecords; };
  ds->Last();
  Key(VK_DOWN);
  EXPECT_EQ(ds->State(), dsInsert);
  Key(VK_DOWN);  // nothing typed: the new record stays, no second one is started
  EXPECT_EQ(ds->State(), dsInsert);
  EXPECT_EQ(newRecords, 1);
  Key(VK_UP);
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(ds->RecordCount(), 3);
  EXPECT_EQ(CurrentId(ds), 3);

  for (auto refuse : {0, 1, 2}) {
    SCOPED_TRACE(refuse);
    grid->SetOptions(grid->Options() + dgEditing - dgAllowInsertOff);
    grid->SetReadOnly(false);
    if (refuse == 0) grid->SetOptions(grid->Options() + dgAllowInsertOff);
    if (refuse == 1) grid->SetReadOnly(true);
    if (refuse == 2) grid->SetOptions(grid->Options() - dgEditing);
    ds->Last();
    Key(VK_DOWN);
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(CurrentId(ds), 3);
  }
}

TEST_F(GridKeysTest, InsertStartsANewRecordUnlessForbidden) {
  TCountingPeople* ds = MakeCounted(3);
  TVnDBGrid* grid = FocusedGrid(ds);
  grid->SetOptions(grid->Options() + dgAllowInsertOff);
  Key(VK_INSERT);
  EXPECT_EQ(ds->State(), dsBrowse);
  grid->SetOptions(grid->Options() - dgAllowInsertOff);
  Key(VK_INSERT);
  EXPECT_EQ(ds->State(), dsInsert);
  Key(VK_ESCAPE);  // the data link drops the untouched record
  ds->Cancel();
  EXPECT_EQ(ds->RecordCount(), 3);
}

// Ctrl+Delete asks through the message dialog; Cancel keeps the record, OK deletes it; without
// dgConfirmDelete it deletes without asking; dgAllowDeleteOff and ReadOnly forbid it.
TEST_F(GridKeysTest, CtrlDeleteAsksFirst) {
  TCountingPeople* ds = MakeCounted(4);
  TVnDBGrid* grid = FocusedGrid(ds);
  ds->Locate("ID", Variant(2), {});
  {
    TDialogScript script;
    script.ExpectMessage(SDeleteRecordQuestion, mrCancel);
    Key(VK_DELETE, {ssCtrl});
  }
  EXPECT_EQ(ds->RecordCount(), 4);
  {
    TDialogScript script;
    script.ExpectMessage(SDeleteRecordQuestion, mrOk);
    Key(VK_DELETE, {ssCtrl});
  }
  EXPECT_EQ(dbtest::ScanIds(ds), (std::vector<int>{1, 3, 4}));

  grid->SetOptions(grid->Options() - dgConfirmDelete);
  ds->First();
  Key(VK_DELETE, {ssCtrl});  // no dialog is scripted: none may show
  EXPECT_EQ(dbtest::ScanIds(ds), (std::vector<int>{3, 4}));

  grid->SetOptions(grid->Options() + dgAllowDeleteOff);
  ds->First();
  Key(VK_DELETE, {ssCtrl});
  grid->SetOptions(grid->Options() - dgAllowDeleteOff);
  grid->SetReadOnly(true);
  Key(VK_DELETE, {ssCtrl});
  EXPECT_EQ(ds->RecordCount(), 2);
}

TEST_F(GridKeysTest, EnterAndSpaceToggleACheckBox) {
  TCountingPeople* ds = MakeCounted(2);
  TVnDBGrid* grid = FocusedGrid(ds);
  TVnColumn* column = grid->Columns()->GetColumn(1);
  column->SetCheckBox(true);
  column->SetCheckBoxValues("P1;Q1");
  grid->SetSelectedIndex(1);
  Pump();
  Input.Char(U' ');
  Pump();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Q1");
  Key(VK_RETURN);
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "P1");
}

TEST_F(GridKeysTest, F2OpensTheEditor) {
  TCountingPeople* ds = MakeCounted(2);
  TVnDBGrid* grid = FocusedGrid(ds);
  grid->SetSelectedIndex(1);
  ASSERT_FALSE(grid->EditorMode());
  Key(VK_F2);
  EXPECT_TRUE(grid->EditorMode());
  Key(VK_ESCAPE);
  EXPECT_FALSE(grid->EditorMode());
}

// Alt+F4 is no key of the grid's: from a focused grid it closes the form, filter list or not.
TEST_F(GridKeysTest, AltF4ClosesTheFormFromAFocusedGrid) {
  TCountingPeople* ds = MakeCounted(3);
  TVnDBGrid* grid = FocusedGrid(ds);
  grid->FilterGrid()->SetFiltered(true);
  Integer asked = 0;
  form->OnCloseQuery = [&asked](TObject*, bool& canClose) {
    ++asked;
    canClose = false;
  };
  ASSERT_EQ(GetFocus(), grid->Handle());
  Key(VK_F4, {ssAlt});
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(form->Visible());
}

// Typing filters the rows through the incremental search; a text no row passes is refused.
TEST_F(GridKeysTest, TypingFiltersTheRowsAndRefusesAnEmptyResult) {
  TCountingPeople* ds = MakeCounted(12);
  TVnDBGrid* grid = FocusedGrid(ds);
  grid->SetOptions(grid->Options() - dgEditing);
  grid->Search()->SetIncremental(true);
  grid->Search()->SwitchOptions(TVnSearchOptions{soFilterRows}, true);
  grid->SetSelectedIndex(1);
  // The typed letters are the search's, not the accelerator of a label beside the grid.
  auto* edit = TEdit::Create(form);
  edit->SetBounds(400, 10, 100, 22);
  edit->SetParent(form);
  auto* label = TLabel::Create(form);
  label->SetBounds(400, 40, 100, 16);
  label->SetCaption("&Pick");
  label->SetFocusControl(edit);
  label->SetParent(form);
  Input.Type("P1");
  Pump();
  EXPECT_TRUE(grid->Focused());
  EXPECT_EQ(grid->Search()->Text(), "P1");
  EXPECT_EQ(ds->RecordCount(), 4);  // P1, P10, P11, P12
  Input.Type("9");
  Pump();
  EXPECT_EQ(grid->Search()->Text(), "P1");
  EXPECT_EQ(ds->RecordCount(), 4);
  Input.Key(VK_BACK);
  Pump();
  EXPECT_EQ(grid->Search()->Text(), "P");
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(grid->Search()->Text(), "");
  EXPECT_EQ(ds->RecordCount(), 12);
}

}  // namespace
}  // namespace gridtest

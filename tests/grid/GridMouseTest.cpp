// The grid driven by the mouse as a user drives it: clicks that move the record and the column,
// title clicks that sort, pressed and hot title buttons, check-box cells that write their field,
// the wheel, and drag scrolling with its timer.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timers.h"
#include "tests/grid/GridOrderTestSupport.h"

namespace gridtest {
namespace {

// n people with IDs 1..n, names "P1".."Pn".
TMemoryDataSet* MakeMousePeople(TComponent* owner, int count) {
  static std::vector<std::string> names;
  names.clear();
  for (int i = 1; i <= count; ++i) names.push_back("P" + std::to_string(i));
  std::vector<dbtest::PersonRow> rows;
  for (int i = 1; i <= count; ++i) rows.push_back({i, names[static_cast<size_t>(i - 1)].c_str(), i * 10.0});
  return dbtest::MakePeople(rows, owner);
}

class GridMouse : public GridOrderTest {
 protected:
  void SetUp() override {
    GridOrderTest::SetUp();
    Input.Reset();
    Mouse->SetWheelScrollLines(3);
    Mouse->SetWheelScrollsPage(false);
  }
  void TearDown() override {
    Input.Reset();
    Mouse->SetWheelScrollLines(3);
    Mouse->SetWheelScrollsPage(false);
    GridOrderTest::TearDown();
  }

 public:
  static TPoint CellCentre(TVnCustomDBGrid* grid, Integer rawCol, Integer rawRow) {
    const TRect r = grid->CellRect(rawCol, rawRow);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Clicks a cell, then lets the double-click time pass.
  static void ClickAt(TVnCustomDBGrid* grid, Integer rawCol, Integer rawRow, TShiftState shift = {}) {
    Input.Click(grid, CellCentre(grid, rawCol, rawRow), mbLeft, shift);
    Input.Wait(1000);
  }
  static Integer CurrentId(TDataSet* ds) { return ds->FieldByName("ID")->AsInteger(); }
};

TEST_F(GridMouse, ClicksMoveTheRecordAndTheColumnAndDoubleClicksReachTheCell) {
  TMemoryDataSet* people = MakeMousePeople(form, 5);
  TVnDBGrid* grid = PlaceGrid(people);
  ShowForm();
  std::vector<std::string> clicked, doubled;
  std::vector<TShiftState> clickShifts;
  grid->OnCellClick = [&](TVnColumn* c) {
    clicked.push_back(c->FieldName());
    clickShifts.push_back(grid->LastShiftState());
  };
  grid->OnCellDblClick = [&](TVnColumn* c) { doubled.push_back(c->FieldName()); };
  Integer indicatorClicks = 0;
  grid->OnIndicatorClick = [&](TObject*) { ++indicatorClicks; };

  ClickAt(grid, 2, 3);  // Name of the third record
  EXPECT_EQ(CurrentId(people), 3);
  EXPECT_EQ(grid->SelectedField()->FieldName(), "Name");
  ClickAt(grid, 3, 1, {ssShift});  // Amount of the first
  EXPECT_EQ(CurrentId(people), 1);
  EXPECT_EQ(grid->SelectedField()->FieldName(), "Amount");
  ASSERT_EQ(clickShifts.size(), 2u);
  EXPECT_EQ(clickShifts[1], TShiftState{ssShift});
  ClickAt(grid, 1, 2, {ssCtrl});
  EXPECT_EQ(CurrentId(people), 2);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Name", "Amount", "ID"}));
  ClickAt(grid, 0, 4);  // the indicator moves the record and keeps the column
  EXPECT_EQ(CurrentId(people), 4);
  EXPECT_EQ(grid->SelectedField()->FieldName(), "ID");
  EXPECT_EQ(indicatorClicks, 1);

  Input.DoubleClick(grid, CellCentre(grid, 2, 5));
  EXPECT_EQ(CurrentId(people), 5);
  EXPECT_EQ(doubled, (std::vector<std::string>{"Name"}));
  EXPECT_EQ(people->State(), dsBrowse);
}

TEST_F(GridMouse, TitleClicksSortWithMarkersAndAPressFollowsTheMouse) {
  TClientDataSet* people = PeopleClientDataSet();
  TVnDBGrid* grid = PlaceSortingGrid(people);
  AllowDescending(grid);
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) grid->Columns()->GetColumn(i)->Title()->SetButton(true);
  ShowForm();
  const Integer name = grid->DataToRawColumn(ColumnOf(grid, "Name")->Index());
  const Integer amount = grid->DataToRawColumn(ColumnOf(grid, "Amount")->Index());
  std::vector<std::string> titleClicks;
  grid->OnTitleClick = [&](TVnColumn* c) { titleClicks.push_back(c->FieldName()); };

  ClickAt(grid, name, 0);
  EXPECT_EQ(grid->OrderFields(), "Name");
  EXPECT_EQ(people->IndexFieldNames(), "Name");
  ClickAt(grid, amount, 0, {ssCtrl});  // Ctrl adds a key
  EXPECT_EQ(grid->OrderFields(), "Name,Amount");
  ClickAt(grid, amount, 0, {ssCtrl});  // and turns it round
  EXPECT_EQ(grid->OrderFields(), "Name,Amount DESC");
  ClickAt(grid, amount, 0);  // a plain click makes it the only key
  EXPECT_EQ(ColumnOf(grid, "Name")->Title()->Marker(), tmNone);
  EXPECT_EQ(titleClicks, (std::vector<std::string>{"Name", "Amount", "Amount", "Amount"}));

  // The button is pressed while the mouse stays on it; a release elsewhere is no click.
  const std::string order = grid->OrderFields();
  Input.MoveTo(grid, CellCentre(grid, name, 0));
  Input.Press();
  EXPECT_TRUE(grid->ButtonPressed());
  EXPECT_EQ(grid->TrackedColumn(), ColumnOf(grid, "Name"));
  Input.MoveTo(grid, CellCentre(grid, name, 2));
  EXPECT_FALSE(grid->ButtonPressed());
  Input.Release();
  EXPECT_EQ(grid->OrderFields(), order);
  EXPECT_EQ(titleClicks.size(), 4u);
}

// Only Ctrl keeps the other sort keys; Shift alone starts a new order as a plain click does, and
// in a multi-select grid a Shift click on a title selects instead of sorting.
TEST_F(GridMouse, OnlyCtrlAddsATitleToTheOrderAndShiftSortsNothingInAMultiSelectGrid) {
  TClientDataSet* people = PeopleClientDataSet();
  TVnDBGrid* grid = PlaceSortingGrid(people);
  AllowDescending(grid);
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) grid->Columns()->GetColumn(i)->Title()->SetButton(true);
  ShowForm();
  const Integer amount = grid->DataToRawColumn(ColumnOf(grid, "Amount")->Index());
  Integer titleClicks = 0;
  grid->OnTitleClick = [&](TVnColumn*) { ++titleClicks; };
  struct TCase {
    const char* Name;
    bool TitleButtons, MultiSelect;
    TShiftState Shift;
    const char* Order;  // after a click on Amount with "Name" as the order
    const char* IndexText;
    bool TitleClicked;
  };
  const TCase cases[] = {
      {"title buttons, Shift", true, false, {ssShift}, "Amount", "Amount", true},
      {"title buttons, Ctrl", true, false, {ssCtrl}, "Name,Amount", "Name;Amount", true},
      {"title buttons, Ctrl+Shift", true, false, {ssCtrl, ssShift}, "Name,Amount", "Name;Amount", true},
      {"plain titles, Shift", false, false, {ssShift}, "Amount", "Amount", true},
      {"plain titles, multi-select, Shift", false, true, {ssShift}, "Name", "Name", true},
      {"plain titles, multi-select, Ctrl", false, true, {ssCtrl}, "Name,Amount", "Name;Amount", true},
      {"title buttons, multi-select, Shift", true, true, {ssShift}, "Name", "Name", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TVnDBGridOptions options = grid->Options() - dgTitleButtons - dgMultiSelect;
    if (c.TitleButtons) options += dgTitleButtons;
    if (c.MultiSelect) options += dgMultiSelect;
    grid->SetOptions(options);
    grid->SetOrderFields("Name");
    ASSERT_EQ(grid->OrderFields(), "Name");
    titleClicks = 0;
    ClickAt(grid, amount, 0, c.Shift);
    EXPECT_EQ(grid->OrderFields(), c.Order);
    EXPECT_EQ(people->IndexFieldNames(), c.IndexText);
    EXPECT_EQ(titleClicks, c.TitleClicked ? 1 : 0);
  }
}

// What a click on the filler corner does follows its image index: -22 switches the automatic
// filter, -7 drops its menu (or the tool menu) down, anything else is the application's.
TEST_F(GridMouse, AFillerClickDoesWhatItsImageShows) {
  TVnDBGrid* grid = PlaceGrid(MakeMousePeople(form, 3));
  ShowForm();
  std::vector<std::string> popped;
  auto menuNamed = [&](const char* name) {
    auto* menu = TPopupMenu::Create(form);
    menu->SetName(name);
    auto* item = TMenuItem::Create(menu);
    item->SetCaption("Item");
    menu->Items()->Add(item);
    menu->OnPopup = [&popped, menu](TObject*) { popped.push_back(menu->Name()); };
    return menu;
  };
  TPopupMenu* fillerMenu = menuNamed("FillerMenu");
  GridClassHooks().ToolMenuClass = TPopupMenu::StaticClass();
  TPopupMenu* toolMenu = grid->ToolMenu();
  GridClassHooks().ToolMenuClass = nullptr;
  ASSERT_NE(toolMenu, nullptr);
  auto* toolItem = TMenuItem::Create(toolMenu);
  toolItem->SetCaption("Tool");
  toolMenu->Items()->Add(toolItem);
  toolMenu->OnPopup = [&](TObject*) { popped.push_back("ToolMenu"); };
  Integer fillerClicks = 0;
  const TNotifyEvent handler = [&](TObject*) { ++fillerClicks; };

  struct TCase {
    const char* Name;
    bool TitleButtons, FillerButton;
    Integer FillerIndex;
    bool Menu, ToolMenu, Handler;
    bool AutoFilterSwitched;
    const char* Popped;  // "" none
    Integer Clicks;
  };
  const TCase cases[] = {
      {"-22 switches the automatic filter", true, true, -22, false, false, false, true, "", 0},
      {"-22 with a handler: the handler", true, true, -22, false, false, true, false, "", 1},
      {"-7 drops its menu down", true, true, -7, true, true, true, false, "FillerMenu", 0},
      {"-7 without a menu: the tool menu", true, true, -7, false, true, true, false, "ToolMenu", 0},
      {"-7 with neither: the handler", true, true, -7, false, false, true, false, "", 1},
      {"another image: the handler", true, true, 3, true, true, true, false, "", 1},
      {"no title buttons, -22", false, true, -22, false, false, false, true, "", 0},
      {"no title buttons, -7", false, true, -7, true, false, true, false, "FillerMenu", 0},
      {"title buttons but no filler button", true, false, -22, false, false, true, false, "", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    grid->SwitchOptions(TVnDBGridOptions{dgTitleButtons}, c.TitleButtons);
    grid->SetFillerButton(c.FillerButton);
    grid->SetFillerIndex(c.FillerIndex);
    grid->SetFillerPopupMenu(c.Menu ? fillerMenu : nullptr);
    grid->SetFillerToolMenu(c.ToolMenu);
    grid->OnFillerClick = c.Handler ? handler : TNotifyEvent();
    const bool autoFilter = grid->FilterGrid()->AutoFilter();
    popped.clear();
    fillerClicks = 0;
    ClickAt(grid, 0, 0);
    Pump();
    if (!popped.empty()) {
      Input.Key(VK_ESCAPE);
      Pump();
    }
    EXPECT_EQ(grid->FilterGrid()->AutoFilter(), autoFilter != c.AutoFilterSwitched);
    EXPECT_EQ(popped, c.Popped[0] ? std::vector<std::string>{c.Popped} : std::vector<std::string>{});
    EXPECT_EQ(fillerClicks, c.Clicks);
  }
  // A press on the filler released on a cell is no click.
  grid->SwitchOptions(TVnDBGridOptions{dgTitleButtons}, true);
  grid->SetFillerButton(true);
  grid->SetFillerIndex(3);
  fillerClicks = 0;
  Input.Drag(grid->ClientToScreen(CellCentre(grid, 0, 0)), grid->ClientToScreen(CellCentre(grid, 2, 2)));
  Input.Wait(1000);
  EXPECT_EQ(fillerClicks, 0);
}

// A click on a header line above a title's caption is a header click with the line's index,
// never a sort; below the header lines the click sorts and is a title click.
TEST_F(GridMouse, HeaderLinesAnswerWithTheirIndexAndDoNotSort) {
  TClientDataSet* people = PeopleClientDataSet();
  TVnDBGrid* grid = PlaceSortingGrid(people);
  grid->SetOptions(grid->Options() + dgTitleHeaders);
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) grid->Columns()->GetColumn(i)->Title()->SetButton(true);
  ColumnOf(grid, "Name")->Title()->SetHeader("People|Who");
  ColumnOf(grid, "Amount")->Title()->SetHeader("People|How much");
  ShowForm();
  std::vector<std::string> events;
  grid->OnHeaderClick = [&](TVnColumn* c, Integer line) {
    events.push_back("header " + std::string(c->FieldName()) + " " + std::to_string(line));
  };
  grid->OnTitleClick = [&](TVnColumn* c) { events.push_back("title " + std::string(c->FieldName())); };
  const Integer amount = grid->DataToRawColumn(ColumnOf(grid, "Amount")->Index());
  const TRect title = grid->CellRect(amount, 0);
  const Integer line = grid->HeaderRowHeight();
  ASSERT_GT(line, 0);
  ASSERT_GT(title.Height(), 2 * line + 4);
  const Integer x = (title.Left + title.Right) / 2;
  struct TCase {
    const char* Name;
    Integer Y;
    const char* Event;
    const char* Order;
  };
  const TCase cases[] = {
      {"the shared first line", title.Top + 2, "header Amount 0", ""},
      {"the column's own line", title.Top + line + 2, "header Amount 1", ""},
      {"the caption", title.Bottom - 3, "title Amount", "Amount"},
  };
  for (bool titleButtons : {true, false}) {
    grid->SwitchOptions(TVnDBGridOptions{dgTitleButtons}, titleButtons);
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (titleButtons ? " (title buttons)" : " (plain titles)"));
      grid->SetOrderFields(String());
      events.clear();
      Input.Click(grid, TPoint(x, c.Y));
      Input.Wait(1000);
      EXPECT_EQ(events, std::vector<std::string>{c.Event});
      EXPECT_EQ(grid->OrderFields(), c.Order);
    }
  }
}

TEST_F(GridMouse, HotTitleButtonsFollowTheMouseOnlyWithHotButtons) {
  TVnDBGrid* grid = PlaceGrid(MakeMousePeople(form, 3));
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) grid->Columns()->GetColumn(i)->Title()->SetButton(true);
  grid->SetOptions(grid->Options() + dgTitleButtons + dgHotButtons);
  ShowForm();
  Input.MoveTo(grid, CellCentre(grid, 2, 0));
  EXPECT_TRUE(grid->ButtonHot());
  EXPECT_EQ(grid->TrackedColumn(), grid->Columns()->GetColumn(1));
  Input.MoveTo(grid, CellCentre(grid, 0, 0));  // the filler is a button of its own
  EXPECT_TRUE(grid->ButtonHot());
  EXPECT_EQ(grid->TrackedColumn(), nullptr);
  Input.MoveTo(grid, CellCentre(grid, 2, 2));
  EXPECT_FALSE(grid->ButtonHot());
  grid->SetOptions(grid->Options() - dgHotButtons);
  Input.MoveTo(grid, CellCentre(grid, 2, 0));
  EXPECT_FALSE(grid->ButtonHot());
}

TEST_F(GridMouse, CheckBoxCellsWriteTheirFieldOnlyWhenReleasedOnThePressedCell) {
  TMemoryDataSet* people = MakeMousePeople(form, 3);
  people->Edit();
  people->FieldByName("Name")->SetAsString("Yes");
  people->Post();
  TVnDBGrid* grid = PlaceGrid(people);
  TVnColumn* box = grid->Columns()->GetColumn(1);
  box->SetCheckBox(true);
  box->SetCheckBoxValues("Yes;No");
  ShowForm();
  Integer cellClicks = 0;
  grid->OnCellClick = [&](TVnColumn*) { ++cellClicks; };

  ClickAt(grid, 2, 1);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "No");
  EXPECT_EQ(people->State(), dsEdit);
  ClickAt(grid, 2, 1);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Yes");
  EXPECT_EQ(cellClicks, 2);

  // Pressed on the box, released on another cell: nothing is written.
  people->Post();
  Input.MoveTo(grid, CellCentre(grid, 2, 1));
  Input.Press();
  EXPECT_TRUE(grid->CellPressed());
  Input.MoveTo(grid, CellCentre(grid, 1, 1));
  EXPECT_FALSE(grid->CellPressed());
  Input.Release();
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Yes");
  EXPECT_EQ(cellClicks, 2);
  // The toggle waits for a click on the selected cell when the column asks for it.
  Input.Wait(1000);
  box->SetCheckBoxToggle(ctSelectClick);
  ClickAt(grid, 2, 2);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "P2");
  ClickAt(grid, 2, 2);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Yes");
}

TEST_F(GridMouse, ExpandBoxCellsExpandInsteadOfClicking) {
  TMemoryDataSet* people = MakeMousePeople(form, 3);
  TVnDBGrid* grid = PlaceGrid(people);
  TVnColumn* box = grid->Columns()->GetColumn(1);
  box->SetExpandBox(true);
  ShowForm();
  std::vector<Integer> expandedIds;
  Integer cellClicks = 0;
  grid->OnCellExpand = [&](TVnColumn*) { expandedIds.push_back(CurrentId(people)); };
  grid->OnCellClick = [&](TVnColumn*) { ++cellClicks; };
  ClickAt(grid, 2, 2);
  ClickAt(grid, 1, 3);  // another column clicks as usual
  EXPECT_EQ(expandedIds, (std::vector<Integer>{2}));
  EXPECT_EQ(cellClicks, 1);
  box->SetExpandBoxToggle(etSelectClick);  // only a click on the selected cell expands
  grid->SetOptions(grid->Options() - dgEditing);  // (a second click would open the editor)
  ClickAt(grid, 2, 1);
  ClickAt(grid, 2, 1);
  EXPECT_EQ(expandedIds, (std::vector<Integer>{2, 1}));
  EXPECT_EQ(cellClicks, 2);
}

TEST_F(GridMouse, WheelNotchesMoveByTheirRowCount) {
  struct Case {
    const char* what;
    TShiftState shift;
    Integer wheelRows;  // the grid's WheelScrollRows
    bool systemPage;    // the system scrolls a page per notch
    Integer notches;    // > 0 up, < 0 down
    Integer expected;   // the record reached from record 50
  };
  TMemoryDataSet* people = MakeMousePeople(form, 100);
  TVnDBGrid* grid = PlaceGrid(people);
  ShowForm();
  const Integer page = grid->GetVisibleRowCount();
  ASSERT_GT(page, 3);
  const Case cases[] = {
      {"system lines down", {}, 0, false, -1, 53},
      {"system lines up", {}, 0, false, 2, 44},
      {"own count", {}, 7, false, -1, 57},
      {"negative: the record window", {}, -1, false, -1, 50 + page},
      {"Ctrl: one row", {ssCtrl}, 7, false, -2, 52},
      {"Shift: a page", {ssShift}, 0, false, 1, 50 - page},
      {"a page per notch, down", {}, 0, true, -1, 50 + page},
      {"a page per notch, up", {}, 0, true, 1, 50 - page},
      {"own count beats the system's page", {}, 2, true, -1, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    people->SetRecNo(50);
    grid->SetWheelScrollRows(c.wheelRows);
    Mouse->SetWheelScrollsPage(c.systemPage);
    Input.MoveTo(grid, CellCentre(grid, 2, 2));
    Input.Wheel(c.notches, c.shift);
    EXPECT_EQ(CurrentId(people), c.expected);
  }
  // Page mode moves by a page too.
  grid->SetWheelScrollRows(0);
  Mouse->SetWheelScrollsPage(false);
  people->SetRecNo(50);
  grid->SetOptions(grid->Options() + dgForceSequence);
  grid->SetOptionsExt(grid->OptionsExt() + dgScrollGridMode + dgScrollPageMode);
  grid->SetupRecCount(people->RecordCount());  // the sequence count scroll-grid mode works with
  if (grid->ScrollPageMode()) {
    Input.Wheel(-1);
    EXPECT_EQ(CurrentId(people), 50 + page);
  }
}

TEST_F(GridMouse, AWheelTurnUpDropsAnUntouchedAppendedRecord) {
  TMemoryDataSet* people = MakeMousePeople(form, 3);
  TVnDBGrid* grid = PlaceGrid(people);
  ShowForm();
  people->Append();
  Input.MoveTo(grid, CellCentre(grid, 2, 1));
  Input.Wheel(-1);  // down: nothing happens
  EXPECT_EQ(people->State(), dsInsert);
  Input.Wheel(1);
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(people->RecordCount(), 3);
  // A handler that takes the notch leaves the grid alone.
  people->Last();
  grid->OnMouseWheelUp = [](TObject*, TShiftState, TPoint, bool& handled) { handled = true; };
  Input.Wheel(1);
  EXPECT_EQ(CurrentId(people), 3);
}

// A press on a column cut at the grid's right edge scrolls it into view; with drag scrolling on, the
// pointer then stands over the next column, and the column pressed must stay the current one.
TEST_F(GridMouse, APressOnAColumnCutAtTheRightEdgeKeepsThatColumn) {
  TMemoryDataSet* people = MakeMousePeople(form, 5);
  TVnDBGrid* grid = PlaceGrid(people);
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) grid->Columns()->GetColumn(i)->SetWidth(100);
  for (const bool mouseScrolling : {false, true}) {
    SCOPED_TRACE(mouseScrolling);
    grid->SetOptionsExt(mouseScrolling ? grid->OptionsExt() + dgMouseScrolling : grid->OptionsExt() - dgMouseScrolling);
    ShowForm();
    grid->SetLeftCol(1);
    const TRect name = grid->CellRect(2, grid->TitleOffset());
    grid->SetWidth(grid->Width() - grid->ClientWidth() + name.Left + 40);  // 40 px of Name shown
    Input.Pump();
    ClickAt(grid, 1, grid->TitleOffset());
    ASSERT_EQ(grid->SelectedField()->FieldName(), "ID");
    Input.Click(grid, TPoint(name.Left + 20, (name.Top + name.Bottom) / 2));
    Input.Wait(1000);
    EXPECT_EQ(grid->SelectedField()->FieldName(), "Name");
    EXPECT_GT(grid->LeftCol(), 1) << "the cut column scrolled into view";
  }
}

TEST_F(GridMouse, DraggingBelowTheCellsScrollsFasterTheFartherOut) {
  struct Case {
    Integer outside;    // pixels below the cell area
    Cardinal interval;  // of the auto-scroll timer
    Integer rowsPerTick;
  };
  const Case cases[] = {{1, 185, 1}, {4, 140, 1}, {5, 125, 2}, {12, 20, 3}, {13, 5, 3}, {40, 5, 9}};
  TMemoryDataSet* people = MakeMousePeople(form, 500);
  TVnDBGrid* grid = PlaceGrid(people);
  grid->SetOptionsExt(grid->OptionsExt() + dgMouseScrolling);
  ShowForm();
  const Integer bottom = grid->ClientHeight() - grid->GetTotalHeight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outside);
    people->First();
    Input.MoveTo(grid, CellCentre(grid, 2, 2));
    Input.Press();
    ASSERT_TRUE(grid->ScrollTracking());
    Input.MoveTo(grid, TPoint(CellCentre(grid, 2, 2).X, bottom - 1 + c.outside));
    ASSERT_NE(grid->ScrollTimer(), nullptr);
    EXPECT_EQ(grid->ScrollTimer()->Interval(), c.interval);
    const Integer before = people->RecNo();
    Input.Wait(std::max(c.interval, USER_TIMER_MINIMUM));  // the system's shortest timer
    EXPECT_EQ(people->RecNo() - before, c.rowsPerTick);
    // Back inside, the timer stops; the release ends the drag.
    Input.MoveTo(grid, CellCentre(grid, 2, 3));
    EXPECT_EQ(grid->ScrollTimer(), nullptr);
    Input.Release();
    EXPECT_FALSE(grid->ScrollTracking());
    Input.Wait(1000);
  }
}

}  // namespace
}  // namespace gridtest

namespace gridtest {
namespace {

// Columns P (a heading over C1 and C2) and D, 40 pixels each, over three people.
class GridMouseColumns : public GridMouse {
 protected:
  TVnDBGrid* GroupGrid() {
    TVnDBGrid* grid = PlaceGrid(MakeMousePeople(form, 3));
    TVnDBGridColumns* c = grid->Columns();
    c->Clear();
    for (const char* name : {"P", "C1", "C2", "D"}) {
      TVnColumn* column = c->Add();
      column->Title()->SetCaption(name);
      column->SetWidth(40);
    }
    c->GetColumn(0)->SetExpandCols(2);
    c->GetColumn(0)->SetExpanded(true);
    ShowForm();
    return grid;
  }
  static std::vector<std::string> Captions(TVnCustomDBGrid* grid) {
    std::vector<std::string> names;
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) names.push_back(grid->Columns()->GetColumn(i)->Title()->Caption());
    return names;
  }
  // The client point on the right border of a raw column, at the middle of a row.
  static TPoint RightBorder(TVnCustomDBGrid* grid, Integer rawCol, Integer rawRow) {
    const TRect r = grid->CellRect(rawCol, rawRow);
    return TPoint(r.Right, (r.Top + r.Bottom) / 2);
  }
  static void DragClient(TVnCustomDBGrid* grid, TPoint from, TPoint to) {
    Input.Drag(grid->ClientToScreen(from), grid->ClientToScreen(to));
    Input.Wait(1000);
  }
};

TEST_F(GridMouseColumns, OnlyLeafBordersBelowTheHeadingsCanBeSized) {
  TVnDBGrid* grid = GroupGrid();
  TVnColumn* c1 = grid->Columns()->GetColumn(1);
  const Integer leafRow = c1->Depth();
  ASSERT_EQ(leafRow, 1);
  // Inside the heading P the border between C1 and C2 is no border.
  const TPoint inHeading = RightBorder(grid, 2, 0);
  EXPECT_EQ(grid->CheckSizingState(inHeading.X, inHeading.Y), gsNormal);
  const TPoint below = RightBorder(grid, 2, leafRow);
  EXPECT_EQ(grid->CheckSizingState(below.X, below.Y), gsColSizing);
  EXPECT_EQ(grid->SizingColumn(), c1);
  DragClient(grid, below, TPoint(below.X + 20, below.Y));
  EXPECT_EQ(c1->Width(), 60);
  // Without roColumnResize no border can be dragged.
  grid->SetResizeOptions(grid->ResizeOptions() - roColumnResize);
  EXPECT_EQ(grid->CheckSizingState(below.X, below.Y), gsNormal);
  // Data row borders of the blank row and of an edited record stay put.
  grid->SetResizeOptions(grid->ResizeOptions() + roColumnResize);
  grid->SetOptions(grid->Options() + dgRowResize);
  const TRect indicator = grid->CellRect(0, 2);
  TGridState state = grid->CheckSizingState(indicator.Left + 4, indicator.Bottom);
  grid->DataSource()->DataSet()->Edit();
  EXPECT_EQ(grid->CheckSizingState(indicator.Left + 4, indicator.Bottom), gsNormal);
  grid->DataSource()->DataSet()->Cancel();
  EXPECT_EQ(grid->CheckSizingState(indicator.Left + 4, indicator.Bottom), state);
}

TEST_F(GridMouseColumns, BorderClicksGiveDefaultAndOptimalWidths) {
  TMemoryDataSet* people = MakeMousePeople(form, 3);
  TVnDBGrid* grid = PlaceGrid(people);
  ShowForm();
  TVnColumn* name = grid->Columns()->GetColumn(1);
  name->SetWidth(150);
  grid->SetResizeOptions(grid->ResizeOptions() - roDefaultWidth);
  Input.Click(grid, RightBorder(grid, 2, 0), mbRight);  // without roDefaultWidth: nothing
  Input.Wait(1000);
  EXPECT_EQ(name->Width(), 150);
  grid->SetResizeOptions(grid->ResizeOptions() + roDefaultWidth);
  Input.Click(grid, RightBorder(grid, 2, 0), mbRight);
  Input.Wait(1000);
  EXPECT_NE(name->Width(), 150);
  EXPECT_EQ(name->Width(), name->DefaultWidth());
  // A double click on the border fits the column to its texts.
  name->SetWidth(150);
  const Integer optimal = name->OptimalWidth();
  ASSERT_LT(optimal, 150);
  Input.DoubleClick(grid, RightBorder(grid, 2, 0));
  EXPECT_EQ(name->Width(), optimal);
}

TEST_F(GridMouseColumns, DraggingAHeadingMovesItsWholeGroup) {
  TVnDBGrid* grid = GroupGrid();
  Integer moving = 0;
  grid->OnColumnMoving = [&](TObject*, Integer, Integer, bool&) { ++moving; };
  // P's heading, dropped on D: the group passes D as a whole.
  DragClient(grid, CellCentre(grid, 1, 0), CellCentre(grid, 4, 0));
  EXPECT_EQ(Captions(grid), (std::vector<std::string>{"D", "P", "C1", "C2"}));
  EXPECT_EQ(moving, 1);
  // A child dragged out of its group lands at the group's edge.
  const Integer c2 = grid->DataToRawColumn(3);
  DragClient(grid, CellCentre(grid, c2, 1), CellCentre(grid, 1, 0));
  EXPECT_EQ(Captions(grid), (std::vector<std::string>{"D", "P", "C2", "C1"}));
  // A handler that refuses, or raises, keeps the columns in place.
  grid->OnColumnMoving = [](TObject*, Integer, Integer, bool& accept) { accept = false; };
  DragClient(grid, CellCentre(grid, 1, 0), CellCentre(grid, 4, 0));
  grid->OnColumnMoving = [](TObject*, Integer, Integer, bool&) { throw Exception("no"); };
  DragClient(grid, CellCentre(grid, 1, 0), CellCentre(grid, 4, 0));
  // Not only the library's exceptions: anything the handler throws.
  grid->OnColumnMoving = [](TObject*, Integer, Integer, bool&) { throw std::runtime_error("no"); };
  DragClient(grid, CellCentre(grid, 1, 0), CellCentre(grid, 4, 0));
  grid->OnColumnMoving = [](TObject*, Integer, Integer, bool&) { throw 42; };
  DragClient(grid, CellCentre(grid, 1, 0), CellCentre(grid, 4, 0));
  EXPECT_EQ(Captions(grid), (std::vector<std::string>{"D", "P", "C2", "C1"}));
}

// A title dragged past the last visible column scrolls the columns, one per move of the mouse.
TEST_F(GridMouseColumns, ATitleDraggedPastTheVisibleColumnsScrolls) {
  TMemoryDataSet* people = MakeMousePeople(form, 3);
  TVnDBGrid* grid = PlaceGrid(people);
  grid->SetWidth(160);
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) grid->Columns()->GetColumn(i)->SetWidth(60);
  ShowForm();
  ASSERT_LT(grid->LeftCol() + grid->VisibleColCount(), grid->ColCount());
  const Integer leftBefore = grid->LeftCol();
  Input.MoveTo(grid, CellCentre(grid, 1, 0));
  Input.Press();
  Input.MoveTo(grid, CellCentre(grid, 1, 0) + TPoint(20, 0));
  Input.MoveTo(grid, TPoint(grid->ClientWidth() - 2, CellCentre(grid, 1, 0).Y));
  Input.MoveTo(grid, TPoint(grid->ClientWidth() - 1, CellCentre(grid, 1, 0).Y));
  EXPECT_GT(grid->LeftCol(), leftBefore);
  Input.Release();
  Input.Wait(1000);
  EXPECT_EQ(ColumnNames(grid).back(), "ID") << "dropped on the last column";
}

TEST_F(GridMouseColumns, ATitleButtonDraggedSidewaysMovesItsColumnInsteadOfSorting) {
  TClientDataSet* people = PeopleClientDataSet();
  TVnDBGrid* grid = PlaceSortingGrid(people);
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) grid->Columns()->GetColumn(i)->Title()->SetButton(true);
  ShowForm();
  const std::vector<std::string> before = ColumnNames(grid);
  Input.Drag(grid->ClientToScreen(CellCentre(grid, 1, 0)), grid->ClientToScreen(CellCentre(grid, 3, 0)), 6);
  Input.Wait(1000);
  EXPECT_EQ(grid->OrderFields(), "");
  EXPECT_NE(ColumnNames(grid), before);
  EXPECT_EQ(ColumnNames(grid)[2], before[0]);
  // Without column moving the same drag is no click either.
  grid->SetOptions(grid->Options() - dgColumnResize);
  const std::vector<std::string> moved = ColumnNames(grid);
  Input.Drag(grid->ClientToScreen(CellCentre(grid, 1, 0)), grid->ClientToScreen(CellCentre(grid, 3, 2)), 6);
  Input.Wait(1000);
  EXPECT_EQ(ColumnNames(grid), moved);
  EXPECT_EQ(grid->OrderFields(), "");
}

TEST_F(GridMouseColumns, ExpandButtonsOpenAndCloseTheirGroup) {
  TVnDBGrid* grid = GroupGrid();
  TVnColumn* heading = grid->Columns()->GetColumn(0);
  ASSERT_TRUE(heading->HasExpandButton());
  const TRect title = grid->CellRect(1, 0);
  TVnColumn* owner = nullptr;
  const TRect full = grid->FullTitleRect(heading, 0, owner);
  Input.Click(grid, TPoint(full.Right - 4, (title.Top + title.Bottom) / 2));
  Input.Wait(1000);
  EXPECT_FALSE(heading->Expanded());
  const TRect collapsed = grid->FullTitleRect(heading, 0, owner);
  Input.Click(grid, TPoint(collapsed.Right - 4, (collapsed.Top + collapsed.Bottom) / 2));
  Input.Wait(1000);
  EXPECT_TRUE(heading->Expanded());
}

// With dgMouseTracking the current cell follows the mouse; a held button or the editor being
// typed in keeps it where it is.
TEST_F(GridMouse, UnderMouseTrackingTheCurrentCellFollowsTheMouse) {
  TMemoryDataSet* people = MakeMousePeople(form, 5);
  TVnDBGrid* grid = PlaceGrid(people);
  ShowForm();
  Input.MoveTo(grid, CellCentre(grid, 3, grid->TitleOffset() + 2));
  EXPECT_EQ(CurrentId(people), 1) << "off by default";
  grid->SetOptionsExt(grid->OptionsExt() + dgMouseTracking);
  std::vector<std::string> entered;
  grid->OnColEnter = [&](TObject*) { entered.push_back(grid->SelectedField()->FieldName()); };
  Input.MoveTo(grid, CellCentre(grid, 2, grid->TitleOffset() + 3));
  EXPECT_EQ(CurrentId(people), 4);
  EXPECT_EQ(grid->SelectedIndex(), 1);
  Input.MoveTo(grid, CellCentre(grid, 3, grid->TitleOffset() + 1));
  EXPECT_EQ(CurrentId(people), 2);
  EXPECT_EQ(grid->SelectedIndex(), 2);
  EXPECT_EQ(entered, (std::vector<std::string>{"Name", "Amount"}));
  // The editor being typed in keeps its cell.
  grid->SetOptions(grid->Options() + dgEditing);
  grid->SetFocus();
  Input.Key(VK_F2);
  Input.Pump();
  ASSERT_TRUE(grid->EditorMode());
  Input.MoveTo(grid, CellCentre(grid, 1, grid->TitleOffset() + 4));
  EXPECT_EQ(CurrentId(people), 2);
  EXPECT_EQ(grid->SelectedIndex(), 2);
}

}  // namespace
}  // namespace gridtest

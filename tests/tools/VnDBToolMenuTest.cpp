// The grid's tool menu, chosen with the mouse: which items show, are enabled and checked for
// the grid's sets and state, the separators between them, what each command does to the grid,
// the in-memory Load and Save items, and the grid's menu events.
#include "GridToolsTestSupport.h"
#include "platform/stdctrls/MenusWindow.h"
#include "platform/ui/Screen.h"

using namespace gridtoolstest;
using namespace VnDBToolMenu;

namespace {

// Fixture that drives the grid's tool menu with real popups and mouse input, so items are reached
// by their screen positions.
class ToolMenu : public GridToolsTest {
 protected:
  void SetUp() override {
    GridToolsTest::SetUp();
    menu = dynamic_cast<TVnDBGridToolMenu*>(grid->ToolMenu());
    ASSERT_NE(menu, nullptr);
  }
  void Open() {
    menu->Popup(100, 100);
    // Pumping lets the popup appear and set its items' visibility and enabled state before they
    // are read.
    Pump();
  }
  void CloseMenu() {
    menu->CloseMenu();
    Pump();
  }
  // Returns the centre of the item's screen rectangle. For (10,20)-(110,40) it returns (60,30). An
  // empty rectangle fails the test but still returns a point.
  TPoint CenterOf(const TMenuItem* item) {
    const TRect r = menu->ItemScreenRect(item);
    EXPECT_FALSE(r.IsEmpty()) << item->Caption() << " is not on screen";
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Opens the menu, walks through the submenus to the item and clicks it.
  void Choose(TMenuItem* item) {
    Open();
    // Walks up from the item to the menu's root, inserting each parent at the front. This gives
    // the submenus from the top level down; the root itself is not on screen.
    std::vector<TMenuItem*> path;
    for (TMenuItem* parent = item->Parent(); parent && parent != menu->Items(); parent = parent->Parent())
      path.insert(path.begin(), parent);
    // Hovering each submenu in order opens the next level, so the item has a screen rectangle
    // before it is clicked.
    for (TMenuItem* step : path) Input.MoveTo(CenterOf(step));
    Input.Click(CenterOf(item));
    Pump();
  }
  // Which of the items show (after a popup).
  static std::vector<bool> Visibility(std::initializer_list<TMenuItem*> items) {
    std::vector<bool> out;
    for (TMenuItem* item : items) out.push_back(item->Visible());
    return out;
  }

  TVnDBGridToolMenu* menu = nullptr;
};

// The grid made the menu and the menu refers back to it. It has 15 top-level items and 13 in each
// of the Columns and Settings submenus.
TEST_F(ToolMenu, TheGridMakesItOnceThroughItsClassHook) {
  EXPECT_EQ(menu->DBGrid(), grid);
  EXPECT_EQ(grid->ToolMenu(), menu);
  EXPECT_EQ(menu->Items()->Count(), 15);
  EXPECT_EQ(menu->ColumnsMenuItem()->Count(), 13);
  EXPECT_EQ(menu->SettingsMenuItem()->Count(), 13);
}

// The three pairs: a top-level Show item, or its counterpart inside the submenu.
TEST_F(ToolMenu, ShowItemsStandAtTheTopOrInsideTheirSubmenu) {
  // By default the top-level Show items are hidden and their counterparts inside the submenus
  // show.
  Open();
  EXPECT_EQ(Visibility({menu->ShowColumnsMenuItem(), menu->ShowAutoFilterMenuItem(), menu->ShowMultiSelectMenuItem()}),
            (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Visibility({menu->ColumnsShowMenuItem(), menu->AutoFilterActiveMenuItem(),
                        menu->MultiSelectActiveMenuItem()}),
            (std::vector<bool>{true, true, true}));
  CloseMenu();
  // Adding the three Show flags swaps which item of each pair shows.
  grid->SetToolMenuItems(grid->ToolMenuItems() + TVnDBGridToolMenuItems{tmShowColumns, tmShowAutoFilter,
                                                                         tmShowMultiSelect});
  Open();
  EXPECT_EQ(Visibility({menu->ShowColumnsMenuItem(), menu->ShowAutoFilterMenuItem(), menu->ShowMultiSelectMenuItem()}),
            (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Visibility({menu->ColumnsShowMenuItem(), menu->AutoFilterActiveMenuItem(),
                        menu->MultiSelectActiveMenuItem()}),
            (std::vector<bool>{false, false, false}));
  // Active stood first in Multi Select: its separator goes with it.
  EXPECT_FALSE(menu->MultiSelectBreak1MenuItem()->Visible());
}

TEST_F(ToolMenu, RowSelectHidesTheCellSelections) {
  // With dgRowSelect on, Rows is the only multi-select kind left. Selected Row and the second
  // Multi Select separator hide as well.
  grid->SetFixedCols(1);
  grid->SwitchOptions({dgRowSelect}, true);
  Open();
  EXPECT_EQ(Visibility({menu->MultiSelectRowsMenuItem(), menu->MultiSelectColsMenuItem(),
                        menu->MultiSelectCellsMenuItem(), menu->MultiSelectFixedMenuItem(),
                        menu->SelectedRowMenuItem(), menu->MultiSelectBreak2MenuItem()}),
            (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(ToolMenu, AClosedDatasetWithDefaultColumnsLeavesOnlyWhatNeedsNoData) {
  // Default columns and a closed dataset: the first list is disabled, while Open, Erase from File,
  // Filtered and Striped Rows stay enabled.
  grid->Columns()->SetState(csDefault);
  data->Close();
  Open();
  for (TMenuItem* item : {menu->RefreshMenuItem(), menu->ColumnsShowMenuItem(), menu->ColumnsStretchMenuItem(),
                          menu->ColumnsOptimalWidthMenuItem(), menu->ColumnsSaveMenuItem(),
                          menu->ColumnsLoadFromFileMenuItem(), menu->AutoFilterLoadFromFileMenuItem(),
                          menu->SettingsSaveMenuItem(), menu->SettingsLoadFromFileMenuItem(),
                          menu->SettingsSaveToRegistryMenuItem(), menu->CloseMenuItem()})
    EXPECT_FALSE(item->Enabled()) << item->Caption();
  for (TMenuItem* item : {menu->OpenMenuItem(), menu->SettingsEraseFromFileMenuItem(),
                          menu->AutoFilterFilteredMenuItem(), menu->StripedRowsMenuItem()})
    EXPECT_TRUE(item->Enabled()) << item->Caption();
}

TEST_F(ToolMenu, SeparatorsStandOnlyBetweenShownItems) {
  // Removing both Columns file items hides Break3 while Break2 stays. Emptying ToolMenuSubItemsEx
  // hides all three Settings separators.
  grid->SetToolMenuSubItems(grid->ToolMenuSubItems() - TVnDBGridToolMenuSubItems{tmColumnsLoadFromFile,
                                                                                 tmColumnsSaveToFile});
  grid->SetToolMenuSubItemsEx({});
  Open();
  EXPECT_TRUE(menu->ColumnsBreak2MenuItem()->Visible());
  EXPECT_FALSE(menu->ColumnsBreak3MenuItem()->Visible());
  for (TMenuItem* line : {menu->SettingsBreak1MenuItem(), menu->SettingsBreak2MenuItem(),
                          menu->SettingsBreak3MenuItem()})
    EXPECT_FALSE(line->Visible());
  CloseMenu();
  // With only Striped Rows at the top level, neither top separator has shown items on both sides.
  grid->SetToolMenuItems({tmStripedRows});
  Open();
  EXPECT_FALSE(menu->Break1MenuItem()->Visible());
  EXPECT_FALSE(menu->Break2MenuItem()->Visible());
}

// Each command chosen with the mouse switches one thing of the grid, and back again.
TEST_F(ToolMenu, EachCommandSwitchesItsOption) {
  // A fixed column, active settings and soUserSettings prepare the grid for the Fixed, Load at
  // Start and Save at Finish items.
  grid->SetFixedCols(1);
  grid->Settings()->SetActive(true);
  grid->Settings()->SwitchOptions({soUserSettings}, true);
  struct Case {
    const char* name;
    TMenuItem* item;
    std::function<bool()> state;
  };
  TVnDBGridFilter* filter = grid->FilterGrid();
  const std::vector<Case> cases{
      {"Space on Titles", menu->ColumnsIncludeTitlesMenuItem(),
       [&] { return !grid->Options().Contains(dgTitleWidthOff); }},
      {"Space on Buttons", menu->ColumnsIncludeButtonsMenuItem(), [&] { return menu->IncludeButtons(); }},
      {"Auto Filter Active", menu->AutoFilterActiveMenuItem(), [&] { return filter->AutoFilter(); }},
      {"Filtered", menu->AutoFilterFilteredMenuItem(), [&] { return filter->Filtered(); }},
      {"Multi Select Active", menu->MultiSelectActiveMenuItem(),
       [&] { return grid->Options().Contains(dgMultiSelect); }},
      {"Rows", menu->MultiSelectRowsMenuItem(), [&] { return grid->MultiSelectOptions().Contains(msRows); }},
      {"Columns", menu->MultiSelectColsMenuItem(), [&] { return grid->MultiSelectOptions().Contains(msCols); }},
      {"Cells", menu->MultiSelectCellsMenuItem(), [&] { return grid->MultiSelectOptions().Contains(msCells); }},
      {"Fixed", menu->MultiSelectFixedMenuItem(), [&] { return grid->MultiSelectOptions().Contains(msFixed); }},
      {"Selected Row", menu->SelectedRowMenuItem(), [&] { return grid->DrawingOptions().Contains(gdoSelectedRow); }},
      {"Striped Rows", menu->StripedRowsMenuItem(), [&] { return grid->DrawingOptions().Contains(gdoStripedRows); }},
      {"Load at Start", menu->SettingsLoadLayoutMenuItem(),
       [&] { return grid->Settings()->Options().Contains(soLoadLayout); }},
      {"Save at Finish", menu->SettingsSaveLayoutMenuItem(),
       [&] { return grid->Settings()->Options().Contains(soSaveLayout); }},
      {"Stretch", menu->ColumnsStretchMenuItem(), [&] { return grid->StretchMode(); }},
      {"Close", menu->CloseMenuItem(), [&] { return !data->Active(); }},
      {"Open", menu->OpenMenuItem(), [&] { return data->Active(); }},
  };
  // Each command must flip its state, and the reopened menu's check mark must follow the new
  // state. Close and Open are never checked. Close comes before Open, so the dataset ends open.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool before = c.state();
    Choose(c.item);
    EXPECT_NE(c.state(), before);
    Open();
    EXPECT_EQ(c.item->Checked(), c.state() && c.item != menu->CloseMenuItem() && c.item != menu->OpenMenuItem());
    CloseMenu();
  }
}

// Open and Refresh read the whole dataset: the busy cursor shows while they do, and goes after.
TEST_F(ToolMenu, OpenAndRefreshShowTheBusyCursorWhileTheyRead) {
  ASSERT_NE(Screen, nullptr);
  std::vector<TCursor> seen;
  // Records the screen cursor at each before-event of the dataset.
  auto record = [&](TDataSet*) { seen.push_back(Screen->Cursor()); };
  data->BeforeOpen = record;
  data->BeforeRefresh = record;
  data->BeforeClose = record;
  Choose(menu->CloseMenuItem());
  ASSERT_FALSE(data->Active());
  Choose(menu->OpenMenuItem());
  ASSERT_TRUE(data->Active());
  Choose(menu->RefreshMenuItem());
  // seen[0] comes from closing and is not checked. Refresh may fire several before-events, so
  // every entry from index 2 on must be the hourglass.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[1], crHourGlass) << "while opening";
  for (size_t i = 2; i < seen.size(); ++i) EXPECT_EQ(seen[i], crHourGlass) << "while refreshing, step " << i;
  // The cursor is back to the default once the commands return.
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(ToolMenu, WidthCommandsSizeColumnsAndDoNothingWhileStretching) {
  // A width of 300 leaves the optimal width command something to shrink.
  grid->Columns()->GetColumn(1)->SetWidth(300);
  Choose(menu->ColumnsOptimalWidthMenuItem());
  EXPECT_TRUE(menu->OptimalColumns());
  EXPECT_LT(grid->Columns()->GetColumn(1)->Width(), 300);
  Choose(menu->ColumnsDefaultWidthMenuItem());
  EXPECT_FALSE(menu->OptimalColumns());
  // Under stretch mode both items are disabled. Calling ToolMenuClick directly still leaves
  // OptimalColumns and IncludeButtons unchanged.
  grid->SetStretchMode(true);
  Open();
  EXPECT_FALSE(menu->ColumnsOptimalWidthMenuItem()->Enabled());
  EXPECT_FALSE(menu->ColumnsIncludeButtonsMenuItem()->Enabled());
  CloseMenu();
  const bool buttons = menu->IncludeButtons();
  menu->ToolMenuClick(menu->ColumnsOptimalWidthMenuItem());
  menu->ToolMenuClick(menu->ColumnsIncludeButtonsMenuItem());
  EXPECT_FALSE(menu->OptimalColumns());
  EXPECT_EQ(menu->IncludeButtons(), buttons);
}

// Load stays disabled until Save kept a copy; Load then brings the kept state back.
TEST_F(ToolMenu, InMemoryCopiesOfColumnsFiltersAndLayout) {
  // Every Load item is disabled before any Save has kept a copy.
  Open();
  EXPECT_FALSE(menu->ColumnsLoadMenuItem()->Enabled());
  EXPECT_FALSE(menu->AutoFilterLoadMenuItem()->Enabled());
  EXPECT_FALSE(menu->SettingsLoadMenuItem()->Enabled());
  EXPECT_FALSE(menu->AutoFilterSaveMenuItem()->Enabled());  // no column filter yet
  CloseMenu();

  // Columns, filters and layout are changed before the three Saves. Clear then empties the filter
  // so the filter Load has something to bring back.
  grid->Columns()->GetColumn(5)->SetVisible(false);
  grid->Columns()->GetColumn(1)->FilterList()->Add("N2");
  Choose(menu->ColumnsSaveMenuItem());
  Choose(menu->AutoFilterSaveMenuItem());
  Choose(menu->SettingsSaveMenuItem());
  Choose(menu->AutoFilterClearMenuItem());
  EXPECT_TRUE(grid->FilterGrid()->Columns().empty());
  // Shown again so that only the kept column copy can hide it.
  grid->Columns()->GetColumn(5)->SetVisible(true);

  Choose(menu->ColumnsLoadMenuItem());
  EXPECT_FALSE(grid->Columns()->GetColumn(5)->Visibility());
  Choose(menu->AutoFilterLoadMenuItem());
  ASSERT_EQ(grid->FilterGrid()->Columns().size(), 1u);
  ASSERT_EQ(grid->Columns()->GetColumn(1)->FilterList()->Count(), 1);
  EXPECT_EQ(grid->Columns()->GetColumn(1)->FilterList()->Strings(0), "N2");
  // Shown again so the kept layout, saved with column 5 hidden, is what hides it.
  grid->Columns()->GetColumn(5)->SetVisible(true);
  Choose(menu->SettingsLoadMenuItem());
  EXPECT_FALSE(grid->Columns()->GetColumn(5)->Visibility());
}

TEST_F(ToolMenu, TheGridHearsPopupsAndCommandsButNotSubmenus) {
  std::vector<String> heard;
  grid->OnToolMenuPopup = [&](TObject* sender) { heard.push_back(sender == menu ? "popup" : "popup?"); };
  grid->OnToolMenuUpdate = [&](TObject*) { heard.push_back("update"); };
  grid->OnToolMenuClick = [&](TObject* sender) { heard.push_back(static_cast<TMenuItem*>(sender)->Caption()); };
  Choose(menu->StripedRowsMenuItem());
  Choose(menu->MultiSelectRowsMenuItem());
  // Each Choose reports update, then popup, then the command's caption. Opening the Multi Select
  // submenu on the way to Rows adds nothing.
  EXPECT_EQ(heard, (std::vector<String>{"update", "popup", "Striped Rows", "update", "popup", "Rows"}));
}

// The tree view item shows only for a grid with key and parent fields; it switches AutoActive.
TEST_F(ToolMenu, TreeViewNeedsKeyAndParentFields) {
  Open();
  // Without key and parent fields the tree view item is hidden.
  EXPECT_FALSE(menu->TreeViewMenuItem()->Visible());
  CloseMenu();
  grid->TreeView()->SetKeyFields("ID");
  grid->TreeView()->SetParentFields("Zip");
  const bool before = grid->TreeView()->AutoActive();
  Choose(menu->TreeViewMenuItem());
  EXPECT_NE(grid->TreeView()->AutoActive(), before);
  // The grid's cursor is back to the default after the switch.
  EXPECT_EQ(grid->Cursor(), crDefault);
}

}  // namespace

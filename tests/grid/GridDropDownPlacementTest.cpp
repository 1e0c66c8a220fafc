// Drop-downs below the grid's titles and cells: where a drop-down menu opens (below, above at
// the screen's bottom, to the left at its right edge, from the right edge of a right-to-left
// title), the rectangle a filter list gets, the hot button look, and the popup editor of a
// nested dataset field.
#include <string>
#include <vector>

#include "grid/control/GridDropDownHooks.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "platform/db/FieldTypes.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/MenusWindow.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "tests/grid/GridTestSupport.h"

namespace gridtest {
namespace {

// Opens the protected expand click to the tests.
class TDropDownGrid : public TVnDBGrid {
  VCL_CLASS(TDropDownGrid, TVnDBGrid)
 public:
  explicit TDropDownGrid(TComponent* owner) : TVnDBGrid(owner) {}
  using TVnDBGrid::ExpandClick;
};

class GridDropDowns : public GridFormTest {
 protected:
  void TearDown() override {
    TMenuTracker::Abandon();
    GridDropDownHooks() = TGridDropDownHooks();
    GridClassHooks().FilterListClass = nullptr;
    GridClassHooks().FilterFormClass = nullptr;
    GridFormTest::TearDown();
  }

 public:
  TPopupMenu* MenuWithItems(const char* name) {
    auto* menu = TPopupMenu::Create(form);
    menu->SetName(name);
    for (const char* caption : {"First", "Second", "Third"}) {
      auto* item = TMenuItem::Create(menu);
      item->SetCaption(caption);
      menu->Items()->Add(item);
    }
    return menu;
  }
  // The screen rectangle of the open menu's window.
  static TRect OpenMenuRect() {
    const std::vector<TPopupMenuWindow*> windows = TMenuTracker::Windows();
    return windows.empty() ? TRect() : windows.front()->BoundsRect();
  }
};

enum TOpenSide { osBelow, osAbove, osLeftOfPoint };

struct PlacementCase {
  const char* what;
  bool rightToLeft;
  bool nearRightEdge;
  bool nearBottom;
  const char* place;  // "title", "cell", "filler", "indicator"
  TOpenSide side;
};

TEST_F(GridDropDowns, MenusDropDownBelowTheirPlaceAndStayOnTheScreen) {
  TMemoryDataSet* people = MakePeople(form);
  auto* grid = PlaceGrid<TDropDownGrid>(people);
  ShowForm();
  TVnColumn* name = grid->Columns()->GetColumn(1);
  name->Title()->SetDropDownMenu(MenuWithItems("TitleMenu"));
  name->SetDropDownMenu(MenuWithItems("CellMenu"));
  grid->SetFillerPopupMenu(MenuWithItems("FillerMenu"));
  grid->SetIndicatorPopupMenu(MenuWithItems("IndicatorMenu"));
  people->Next();  // the second row is current
  const TRect desk = Desktop().WorkArea();

  const std::vector<PlacementCase> cases = {
      {"a title", false, false, false, "title", osBelow},
      {"a cell", false, false, false, "cell", osBelow},
      {"the filler", false, false, false, "filler", osBelow},
      {"the indicator", false, false, false, "indicator", osBelow},
      {"a right-to-left title", true, false, false, "title", osBelow},
      {"a right-to-left filler", true, false, false, "filler", osBelow},
      {"a cell at the screen's bottom", false, false, true, "cell", osAbove},
      {"a title at the screen's right edge", true, true, false, "title", osLeftOfPoint},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    form->SetBounds(50, 50, form->Width(), form->Height());
    grid->SetBiDiMode(c.rightToLeft ? bdRightToLeft : bdLeftToRight);
    Pump();
    const std::string place = c.place;
    TVnColumn* column = place == "title" || place == "cell" ? name : nullptr;
    const bool title = place == "title" || place == "filler";

    // The place's bottom edge below its line, at its leading edge.
    auto expectedPoint = [&] {
      const TRect cell = column ? grid->CellRect(2, title ? 0 : 2) : grid->CellRect(0, title ? 0 : 2);
      TPoint p(c.rightToLeft ? cell.Right : cell.Left, cell.Bottom + grid->GetRowLineWidth());
      if (!column) p.X = c.rightToLeft ? grid->ClientWidth() : 0;
      if (!column && title) p.Y = grid->GetTitleHeight();
      return grid->ClientToScreen(p);
    };
    // The form moves so that the point lies a few pixels inside the screen's edge.
    TPoint expected = expectedPoint();
    const Integer dx = c.nearRightEdge ? desk.Right - 10 - expected.X : 0;
    const Integer dy = c.nearBottom ? desk.Bottom - 10 - expected.Y : 0;
    form->SetBounds(form->Left() + dx, form->Top() + dy, form->Width(), form->Height());
    Pump();
    expected = expectedPoint();
    EXPECT_EQ(grid->DropDownPoint(column, title), expected);

    ASSERT_TRUE(grid->DropDownMenu(column, title));
    Pump();
    const TRect menu = OpenMenuRect();
    ASSERT_FALSE(menu.IsEmpty());
    switch (c.side) {
      case osBelow:
        EXPECT_EQ(menu.TopLeft(), expected);
        break;
      case osAbove:
        EXPECT_EQ(menu.Bottom, expected.Y);
        EXPECT_EQ(menu.Left, expected.X);
        break;
      case osLeftOfPoint:
        EXPECT_EQ(menu.Right, expected.X);
        EXPECT_EQ(menu.Top, expected.Y);
        break;
    }
    EXPECT_LE(menu.Right, desk.Right);
    EXPECT_LE(menu.Bottom, desk.Bottom);
    TMenuTracker::Abandon();
    Pump();
  }
  grid->SetBiDiMode(bdLeftToRight);

  // Without a menu for the place nothing opens.
  name->Title()->SetDropDownMenu(nullptr);
  EXPECT_FALSE(grid->DropDownMenu(name, true));
  EXPECT_TRUE(TMenuTracker::Windows().empty());
  // The expand click of a drop-down-menu title opens the title's menu below it.
  name->Title()->SetDropDownMenu(MenuWithItems("TitleMenu2"));
  name->SetExpandStyle(cesDropDownMenu);
  bool expandEvent = false;
  grid->OnExpandClick = [&](TVnColumn*) { expandEvent = true; };
  grid->ExpandClick(name);
  EXPECT_EQ(TMenuTracker::ActiveMenu(), name->Title()->DropDownMenu());
  EXPECT_EQ(OpenMenuRect().TopLeft(), grid->DropDownPoint(name, true));
  EXPECT_FALSE(expandEvent);
}

TEST_F(GridDropDowns, FilterListsAndFormsOpenForTitlesOfColumnsThroughTheTools) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  ShowForm();
  TVnColumn* name = grid->Columns()->GetColumn(1);
  // Nothing exists to open before the tools install their classes.
  EXPECT_FALSE(grid->DropDownList(name, true));
  EXPECT_FALSE(grid->DropDownForm(name, true));

  static std::vector<TRect> listRects;
  static std::vector<TVnColumn*> formColumns;
  listRects.clear();
  formColumns.clear();
  GridClassHooks().FilterListClass = TPopupMenu::StaticClass();
  GridClassHooks().FilterFormClass = TPopupMenu::StaticClass();
  GridDropDownHooks().DropFilterList = [](TClass, TVnCustomDBGrid*, TVnColumn*, const TRect& rect) {
    listRects.push_back(rect);
  };
  GridDropDownHooks().ShowFilterForm = [](TClass, TVnCustomDBGrid*, TVnColumn* column) {
    formColumns.push_back(column);
  };
  // Only a column's title opens them.
  EXPECT_FALSE(grid->DropDownList(name, false));
  EXPECT_FALSE(grid->DropDownList(nullptr, true));
  EXPECT_FALSE(grid->DropDownForm(name, false));
  EXPECT_FALSE(grid->DropDownForm(nullptr, true));
  EXPECT_TRUE(listRects.empty());
  EXPECT_TRUE(formColumns.empty());

  EXPECT_TRUE(grid->DropDownList(name, true));
  EXPECT_TRUE(grid->DropDownForm(name, true));
  // The list covers the title one pixel wider on each side, down to the line below it.
  TRect title = grid->CellRect(2, 0);
  const TRect expected(title.Left - 1, title.Top + 1, title.Right + 1, title.Bottom - 1 + grid->GetGridLineWidth());
  EXPECT_EQ(listRects, std::vector<TRect>{expected});
  EXPECT_EQ(formColumns, std::vector<TVnColumn*>{name});
}

TEST_F(GridDropDowns, HotButtonsFollowTheFixedStyleUnlessChosen) {
  TVnDBGrid* grid = PlaceGrid();
  const std::vector<std::pair<TFixedStyle, THotButtons>> table = {
      {fsDefault, hbBump}, {fsSoft, hbBump},    {fsNice, hbRaised}, {fsFlat, hbRaised},
      {fsGreat, hbLowered}, {fsGray, hbLowered}, {fsFine, hbTile},   {fsMild, hbTile}};
  for (const auto& [style, hot] : table) {
    grid->SetFixedStyle(style);
    EXPECT_EQ(grid->HotButtonsStyle(), hot) << static_cast<int>(style);
  }
  grid->SetHotButtons(hbNone);
  EXPECT_EQ(grid->HotButtonsStyle(), hbNone);
}

TEST_F(GridDropDowns, ANestedDatasetOpensInOneFloatingGridThatComesBack) {
  auto* customers = TMemoryDataSet::Create(form);
  customers->FieldDefs()->Add("ID", ftInteger);
  TFieldDef* orders = customers->FieldDefs()->AddFieldDef();
  orders->SetName("Orders");
  orders->SetDataType(ftDataSet);
  orders->ChildDefs()->Add("Item", ftString, 10);
  orders->ChildDefs()->Add("Qty", ftInteger);
  customers->CreateDataSet();
  customers->AppendRecord({1});
  customers->First();
  TDataSet* nested = dynamic_cast<TDataSetField*>(customers->FieldByName("Orders"))->NestedDataSet();
  ASSERT_NE(nested, nullptr);
  nested->AppendRecord({String("Nut"), 3});

  TVnDBGrid* grid = PlaceGrid(customers);
  grid->SetFixedStyle(fsGray);
  ShowForm();
  TVnColumn* ordersColumn = grid->Columns()->GetColumn(1);
  grid->ShowPopupEditor(grid->Columns()->GetColumn(0));  // not a dataset field: nothing
  EXPECT_EQ(grid->FindPopupEditor(nested), nullptr);

  grid->ShowPopupEditor(ordersColumn, 100, 120);
  Pump();
  TVnCustomDBGrid* popup = grid->FindPopupEditor(nested);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Owner(), grid);
  EXPECT_EQ(popup->DragKind(), dkDock);
  EXPECT_EQ(popup->FixedStyle(), fsGray);
  EXPECT_EQ(popup->Align(), alClient);
  auto* host = dynamic_cast<TCustomDockForm*>(popup->HostDockSite());
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(host->Visible());
  EXPECT_EQ(host->Left(), 100);
  EXPECT_EQ(host->Top(), 120);
  EXPECT_EQ(host->Height(), Desktop().Height() / 4);
  // The columns are narrow: the form is as wide as they are.
  Integer columnsRight = 0;
  for (Integer i = 0; i < popup->ColCount(); ++i) columnsRight += popup->ColWidths(i) + popup->GetColLineWidth();
  EXPECT_EQ(host->ClientWidth(), columnsRight);
  EXPECT_EQ(popup->DataSource()->DataSet(), nested);

  // Closed and asked for again, the same grid comes back.
  host->Hide();
  Pump();
  const Integer owned = grid->ComponentCount();
  grid->ShowPopupEditor(ordersColumn);
  Pump();
  EXPECT_EQ(grid->FindPopupEditor(nested), popup);
  EXPECT_EQ(grid->ComponentCount(), owned);
  EXPECT_TRUE(host->Visible());
}

}  // namespace
}  // namespace gridtest

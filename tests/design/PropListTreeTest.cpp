// The tree of page lists: owners and Enable All, finding pages, loading order, the active list,
// path resolution, deletion in the IDE and the handlers items leave behind.
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/Panel.h"
#include "tests/design/PropListTestSupport.h"

namespace designtest {
namespace {

// A page counting its loads, with one Text item on "Hint".
class TPageList : public TVnColumnPropList {
  VCL_CLASS(TPageList, TVnColumnPropList)
 public:
  using TVnColumnPropList::TVnColumnPropList;
  // Counts the calls to UpdateEnabled, which the tests read as the number of loads that reached
  // this page: one per load, and it stays 0 when the load skips the page.
  Integer Enabled = 0;
  void UpdateEnabled() override { ++Enabled; }
};

// A page that builds its items from what its constructor was given.
class TBuiltPage : public TVnDBGridPropList {
  VCL_CLASS(TBuiltPage, TVnDBGridPropList)
 public:
  // The box is kept so that InitPropList can bind it, and the test that builds this page expects
  // the item on that box once Create returns.
  TBuiltPage(TCustomForm* designer, TVnDBGrid* grid, TCheckBox* box) : TVnDBGridPropList(designer, grid), FBox(box) {}
  void InitPropList() override { AddBoolProp("ReadOnly", FBox); }

 private:
  TCheckBox* FBox;
};

class PropListTreeTest : public PropListTest {
 protected:
  // Builds a three-level tree: the root grid list, the columns list on a panel, and two column
  // pages, each on its own tab sheet with one Text item.
  void SetUp() override {
    PropListTest::SetUp();
    column = grid->Columns()->GetColumn(0);
    root = MakeList<TTestGridList>(grid);
    columns = TVnDBGridColumnsPropList::Create(window, grid, column);
    columnsSheet = Place<TPanel>("ColumnsTabSheet", 0, 0, 500);
    root->AddPropList(columns, columnsSheet);
    // The column pages: sheets of a page control on the columns page.
    pages = Place<TPageControl>("ColumnPages", 0, 0, 480, columnsSheet);
    // Place gives every control a height of 21, which leaves no room for the sheets' contents, so
    // the page control is made taller.
    pages->SetHeight(200);
    columnSheet = Sheet("ColumnTabSheet");
    titleSheet = Sheet("ColumnTitleTabSheet");
    columnPage = TPageList::Create(window, column);
    columns->AddPropList(columnPage, columnSheet);
    titlePage = TPageList::Create(window, column);
    columns->AddPropList(titlePage, titleSheet);
    hint = Place<TEdit>("ColumnHint", 10, 10, 120, columnSheet);
    columnPage->AddTextProp("Hint", hint);
    caption = Place<TEdit>("TitleCaption", 10, 10, 120, titleSheet);
    titlePage->AddTextProp("Title.Caption", caption);
  }

  // Sheets are added to the page control in the order they are made, so the column sheet comes
  // before the title sheet and is the first visible page.
  TTabSheet* Sheet(const char* name) {
    TTabSheet* sheet = TTabSheet::Create(window);
    sheet->SetName(name);
    sheet->SetPageControl(pages);
    return sheet;
  }
  // The user opens a column page; the designer window loads it.
  void OpenPage(TTabSheet* sheet) {
    // The sheet is made active before loading, so that the load follows the sheet that is now
    // shown.
    pages->SetActivePage(sheet);
    root->LoadList(sheet);
  }

  TVnColumn* column = nullptr;
  TTestGridList* root = nullptr;
  TPageControl* pages = nullptr;
  TVnDBGridColumnsPropList* columns = nullptr;
  TPageList* columnPage = nullptr;
  TPageList* titlePage = nullptr;
  TPanel* columnsSheet = nullptr;
  TTabSheet* columnSheet = nullptr;
  TTabSheet* titleSheet = nullptr;
  TEdit* hint = nullptr;
  TEdit* caption = nullptr;
};

TEST_F(PropListTreeTest, SubListsKnowTheirOwnerAndFollowTheRootsEnableAll) {
  EXPECT_EQ(columns->ListOwner(), root);
  EXPECT_EQ(titlePage->ListOwner(), columns);
  // A sub-list takes its name from the sheet it was added with.
  EXPECT_EQ(titlePage->ListName(), "ColumnTitleTabSheet");
  EXPECT_FALSE(titlePage->AllEnabled());
  root->SetAllEnabled(true);
  EXPECT_TRUE(titlePage->AllEnabled());
  titlePage->SetAllEnabled(false);  // only the root's state counts
  EXPECT_TRUE(titlePage->AllEnabled());
}

TEST_F(PropListTreeTest, APageHasItsItemsAsSoonAsItIsCreated) {
  auto* box = Check("Built", 10, 10);
  auto* page = MakeList<TBuiltPage>(grid, box);
  ASSERT_EQ(page->ItemCount(), 1);
  EXPECT_EQ(page->Items(0)->EditControl(), box);
  EXPECT_EQ(page->Items(0)->PropList(), page);
}

TEST_F(PropListTreeTest, FindListSearchesDepthFirst) {
  // FindList matches the control a list was added with, so an edit inside a sheet finds no list,
  // and FindItem looks only at a list's own items, not at those of its sub-lists.
  EXPECT_EQ(root->FindList(columnsSheet), columns);
  EXPECT_EQ(root->FindList(titleSheet), titlePage);
  EXPECT_EQ(root->FindList(hint), nullptr);
  EXPECT_EQ(columns->FindItem(hint), nullptr);
  EXPECT_EQ(columnPage->FindItem(hint), columnPage->Items(0));
}

TEST_F(PropListTreeTest, LoadingRunsThroughTheActivePagesAndMakesThemActive) {
  column->SetHint("first");
  column->Title()->SetCaption("Title one");
  root->LoadPropList();
  EXPECT_EQ(root->ActiveList(), columns);
  EXPECT_EQ(columns->ActiveList(), columnPage);  // the first visible page
  EXPECT_EQ(hint->Text(), "first");
  EXPECT_EQ(caption->Text(), "");  // not the page shown
  // One load of the root gives the shown page exactly one UpdateEnabled.
  EXPECT_EQ(columnPage->Enabled, 1);

  OpenPage(titleSheet);
  EXPECT_EQ(caption->Text(), "Title one");
  EXPECT_EQ(columns->ActiveList(), titlePage);
  // The root's selected item follows the active page: the column's Title on the title page and the
  // column itself on the column page.
  EXPECT_EQ(root->SelectedItem(), column->Title());
  OpenPage(columnSheet);
  EXPECT_EQ(root->SelectedItem(), column);
}

TEST_F(PropListTreeTest, AListWithoutInstanceHidesItsPageButStillBecomesActive) {
  titlePage->SetInstance(nullptr);
  caption->SetText("untouched");
  OpenPage(titleSheet);
  // With no instance the page is neither loaded nor updated, yet the columns list still makes it
  // active.
  EXPECT_FALSE(titleSheet->Visible());
  EXPECT_EQ(caption->Text(), "untouched");
  EXPECT_EQ(titlePage->Enabled, 0);
  EXPECT_EQ(columns->ActiveList(), titlePage);
  EXPECT_EQ(titlePage->SelectedItem(), nullptr);
}

TEST_F(PropListTreeTest, AnItemWhoseControlIsHiddenIsNeitherInitialisedNorLoaded) {
  column->SetHint("shown");
  hint->SetVisible(false);
  columnPage->LoadPropList();
  EXPECT_EQ(hint->Text(), "");
  // Initialising an item writes the control's hint, so an empty hint shows that the hidden control
  // was skipped entirely.
  EXPECT_EQ(hint->Hint(), "");
  hint->SetVisible(true);
  columnPage->LoadPropList();
  EXPECT_EQ(hint->Text(), "shown");
  EXPECT_EQ(hint->Hint(), " property Hint: string");
}

TEST_F(PropListTreeTest, PathsResolveThroughObjectProperties) {
  struct Case {
    TPropList* list;
    const char* path;
    TObject* owner;
    const char* name;
  };
  const Case cases[] = {
      {root, "Hint", grid, "Hint"},
      {root, "TitleFont.Name", grid->TitleFont(), "Name"},
      {titlePage, "Title.Font.Name", column->Title()->Font(), "Name"},
      {columnPage, "TotalValues", column, "TotalValues"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    String name = c.path;
    // PropInstance takes the path by reference and cuts it down to its last segment: for example
    // "TitleFont.Name" returns grid->TitleFont() and leaves name as "Name".
    EXPECT_EQ(c.list->PropInstance(name), c.owner);
    EXPECT_EQ(name, c.name);
  }
  String unassigned = "DataSource.Name";
  grid->SetDataSource(nullptr);
  // An object property along the path that is unassigned makes resolution raise rather than return
  // null.
  EXPECT_THROW(root->PropInstance(unassigned), EPropertyError);
}

TEST_F(PropListTreeTest, DeletingTheColumnInTheIdeReachesEveryListBoundToIt) {
  // Registers with the design notifications so that freeing the column reaches the root, which
  // passes it on to every list bound to the column.
  TDeletionForwarder window(root);
  root->LoadPropList();
  column->Free();
  EXPECT_EQ(columns->CollItem(), nullptr);
  EXPECT_EQ(columnPage->Instance(), nullptr);
  EXPECT_EQ(titlePage->Instance(), nullptr);
  EXPECT_EQ(root->Instance(), grid);
  // Reloading after the deletion hides the page of each instance-less list, and the selected item
  // falls back to the root's grid.
  root->LoadPropList();
  EXPECT_FALSE(columnSheet->Visible());
  EXPECT_EQ(root->SelectedItem(), grid);
  OpenPage(titleSheet);
  EXPECT_FALSE(titleSheet->Visible());
}

TEST_F(PropListTreeTest, ItemsTakeTheirHandlersAlongWhenFreed) {
  // Made directly rather than through MakeList, because the test frees it itself and TearDown
  // would free it a second time.
  auto* list = TPropList::Create(window, grid);
  auto* box = Check("Box", 10, 10);
  auto* edit = Place<TEdit>("Edit", 10, 40);
  list->AddBoolProp("ShowHint", box);
  list->AddTextProp("Hint", edit);
  list->LoadPropList();
  ASSERT_TRUE(box->OnClick.Assigned());
  ASSERT_TRUE(edit->OnExit.Assigned());
  list->Free();
  EXPECT_FALSE(box->OnClick.Assigned());
  EXPECT_FALSE(edit->OnExit.Assigned());
  // A Text item also sets OnKeyPress on its edit, and freeing the list clears that handler as
  // well.
  EXPECT_FALSE(edit->OnKeyPress.Assigned());

  // The other way round: the window's controls go first.
  auto* later = TPropList::Create(window, grid);
  auto* gone = Check("Gone", 10, 70);
  later->AddBoolProp("ShowHint", gone);
  later->LoadPropList();
  gone->Free();
  // When the control goes first, the item forgets it, and the list is then freed without further
  // checks.
  EXPECT_EQ(later->Items(0)->EditControl(), nullptr);
  later->Free();
}

}  // namespace
}  // namespace designtest

// The trees page of the showcase: the sample categories and employees shown as trees opened to
// their first level, a click on an expand box opening a branch, and search and a column filter
// working on the tree grids.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "demo/showcase/GridPage.h"
#include "demo/showcase/ShowcaseForm.h"
#include "demo/showcase/TreePage.h"
#include "grid/model/Column.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/UnitInit.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"
#include "tests/demo/showcase/ShownForm.h"

namespace {
using namespace vcl;
using namespace showcase;
using VnDBGrids::TVnDBGrid;
namespace fs = std::filesystem;

struct TTreeRowSeen {
  Integer Id, Parent, Level;
  String Name;
};

class TreePageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializeUnits(); }
  static void TearDownTestSuite() { FinalizeUnits(); }

  void SetUp() override {
    folder = fs::temp_directory_path() / ("varnix-tree-page-test-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    showcasetest::CleanDesktop();
    form = showcasetest::ShowNewForm();
    Input.Pump();
    std::string message;
    ASSERT_TRUE(form->OpenSampleDatabase((folder / "sample.db").string(), message)) << message;
    Input.Click(form->PageSwitcher()->Buttons(2));
    Input.Pump();
    ASSERT_EQ(form->ActivePage(), spTrees);
  }
  void TearDown() override {
    showcasetest::FreeShownForm(form);
    fs::remove_all(folder);
  }
  TTreePage* Page() { return form->TreePage(); }
  // The rows the grid's dataset shows, in order, with their parent (0 for a root) and level.
  static std::vector<TTreeRowSeen> Shown(TVnDBGrid* grid, const char* parentField) {
    TDataSet* data = grid->DataSource()->DataSet();
    std::vector<TTreeRowSeen> rows;
    data->DisableControls();
    const TBookmark place = data->GetBookmark();
    for (data->First(); !data->Eof(); data->Next())
      rows.push_back({data->FieldByName("id")->AsInteger(), data->FieldByName(parentField)->AsInteger(),
                      data->FieldByName("RowLevel")->AsInteger(), data->FieldByName("name")->AsString()});
    data->GotoBookmark(place);
    data->EnableControls();
    return rows;
  }

  TVirtualClockScope clock;
  fs::path folder;
  TShowcaseForm* form = nullptr;
};

// The first opening made the database: both pages say so; opened again, both say it is there.
TEST_F(TreePageTest, BothPagesSayTheSameAboutTheDatabase) {
  const std::string path = (folder / "sample.db").string();
  EXPECT_EQ(Page()->InfoLine()->Caption(), "Made the sample database " + path);
  EXPECT_EQ(form->GridPage()->InfoLine()->Caption(), "Made the sample database " + path);
  std::string message;
  ASSERT_TRUE(form->OpenSampleDatabase(path, message)) << message;
  EXPECT_EQ(message, "The sample database " + path);
  EXPECT_EQ(Page()->InfoLine()->Caption(), "The sample database " + path);
  EXPECT_EQ(form->GridPage()->InfoLine()->Caption(), "The sample database " + path);
}

TEST_F(TreePageTest, BothTreesShowOpenedToTheirFirstLevel) {
  EXPECT_TRUE(Page()->Showing());
  EXPECT_FALSE(form->GridPage()->Showing());
  struct TCase {
    TVnDBGrid* Grid;
    const char* ParentField;
  };
  for (const TCase& c : {TCase{Page()->CategoryGrid(), "parent"}, TCase{Page()->EmployeeGrid(), "manager"}}) {
    SCOPED_TRACE(c.ParentField);
    ASSERT_TRUE(c.Grid->TreeView()->Active()) << c.Grid->TreeView()->LastError();
    EXPECT_GE(c.Grid->TreeView()->MaxLevel(), 2) << "the sample trees go deeper than is shown";
    const std::vector<TTreeRowSeen> rows = Shown(c.Grid, c.ParentField);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().Level, 0);
    std::vector<Integer> path;  // the ids from the root down to the row before
    bool anyChild = false;
    for (const TTreeRowSeen& row : rows) {
      SCOPED_TRACE(row.Name);
      EXPECT_LE(row.Level, 1);
      ASSERT_LE(row.Level, static_cast<Integer>(path.size()));
      path.resize(static_cast<size_t>(row.Level));
      // Every row follows its parent: the tree's order, not the query's.
      EXPECT_EQ(row.Parent, path.empty() ? 0 : path.back());
      path.push_back(row.Id);
      anyChild = anyChild || row.Level == 1;
    }
    EXPECT_TRUE(anyChild);
    EXPECT_EQ(c.Grid->DataSource()->DataSet()->RecNo(), 1) << "the tree's top is current";
  }
}

TEST_F(TreePageTest, AClickOnAnExpandBoxOpensThatBranch) {
  TVnDBGrid* grid = Page()->CategoryGrid();
  TDataSet* data = Page()->Categories();
  VnDBGrids::TVnColumn* name = grid->FindColumn("name", 0);
  ASSERT_TRUE(name->ExpandBoxTree());
  // The first closed branch on the screen.
  Integer closedId = 0;
  for (data->First(); !data->Eof() && !closedId; data->Next())
    if (name->IsExpandableBox() && !name->IsExpandedBox()) closedId = data->FieldByName("id")->AsInteger();
  ASSERT_NE(closedId, 0);
  ASSERT_TRUE(data->Locate("id", Variant(closedId), TLocateOptions{}));
  const Integer level = data->FieldByName("RowLevel")->AsInteger();
  Input.Pump();
  const TRect cell = grid->CellRect(grid->DataToRawColumn(name->Index()), grid->Row());
  const Integer margin = name->ImageMargin();
  ASSERT_GT(margin, 0);
  Input.Wait(1000);
  Input.Click(grid, TPoint(cell.Left + margin * level + margin / 2, (cell.Top + cell.Bottom) / 2));
  Input.Pump();

  EXPECT_EQ(data->FieldByName("id")->AsInteger(), closedId) << "the clicked row stays current";
  EXPECT_TRUE(name->IsExpandedBox());
  std::vector<String> children;
  for (const TTreeRowSeen& row : Shown(grid, "parent"))
    if (row.Parent == closedId) {
      EXPECT_EQ(row.Level, level + 1);
      children.push_back(row.Name);
    }
  EXPECT_FALSE(children.empty()) << "the branch's children show now";
}

TEST_F(TreePageTest, SearchAndAColumnFilterWorkOnTheTree) {
  TVnDBGrid* grid = Page()->EmployeeGrid();
  TDataSet* data = Page()->Employees();
  const std::vector<TTreeRowSeen> before = Shown(grid, "manager");
  ASSERT_GE(before.size(), 3u);
  // Search finds a shown manager's name from the top.
  const String wanted = before[2].Name;
  data->First();
  EXPECT_TRUE(grid->SearchCell(VnDBGrids::smNext, wanted, {}));
  EXPECT_EQ(data->FieldByName("name")->AsString(), wanted);

  // A filter on the title column keeps only matching rows; taking it away brings the tree back.
  grid->FindColumn("title", 0)->SetFilterText("title = 'Managing Director'");
  const std::vector<TTreeRowSeen> filtered = Shown(grid, "manager");
  ASSERT_EQ(filtered.size(), 1u);
  EXPECT_EQ(filtered[0].Level, 0);
  grid->FindColumn("title", 0)->SetFilterText("");
  EXPECT_EQ(Shown(grid, "manager").size(), before.size());
}

}  // namespace

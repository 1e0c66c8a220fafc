// The tree view over a self-referencing dataset: levels and order, opening and closing rows
// (their subtree only), showing to a level, focusing a row, the order kept after a sort, deep
// and looping parent chains.
#include <memory>
#include <string>

#include "GridTreeViewTestSupport.h"
#include "platform/db/DataSetClass.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Screen.h"

using namespace gridtest;

namespace {

// 1 Root
//   2 Beta      (parent 1)
//     4 Delta   (parent 2)
//   3 Alpha     (parent 1)
// 5 Other
//   6 Gamma     (parent 5)
// Stored out of tree order on purpose.
const std::vector<TreeRow> kSmallTree = {{4, 2, "Delta"}, {1, 0, "Root"}, {6, 5, "Gamma"},
                                         {2, 1, "Beta"},  {5, 0, "Other"}, {3, 1, "Alpha"}};

class GridTreeViewRows : public GridTreeViewTest {
 protected:
  void SetUp() override {
    GridTreeViewTest::SetUp();
    tree = MakeTreeData(kSmallTree, form);
    grid = PlaceTreeGrid(tree);
    view = grid->TreeView();
  }
  TMemoryDataSet* tree = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnDBGridTreeView* view = nullptr;
};

TEST_F(GridTreeViewRows, ActivationOrdersEveryRecordAfterItsParentWithItsLevel) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  // Siblings keep the order the dataset had: 2 came before 3, 1 before 5.
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 3, 5, 6}));
  EXPECT_EQ(Levels(tree), (std::vector<int>{0, 1, 2, 1, 0, 1}));
  EXPECT_EQ(view->MaxLevel(), 2);
  EXPECT_EQ(tree->IndexFieldNames(), "RowOrder");  // through the grid's order writer
  Go(tree, 2);
  EXPECT_TRUE(view->IsRowExpandable());
  EXPECT_TRUE(view->IsRowExpanded());
  EXPECT_EQ(view->Level(), 1);
  Go(tree, 4);
  EXPECT_FALSE(view->IsRowExpandable());
}

// A rebuild compares what the records hold with the tree: values changed behind its back (a
// level, a cleared state, an order text) are written again, the others left as they are.
TEST_F(GridTreeViewRows, ARebuildWritesBackTreeFieldsChangedBehindItsBack) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  auto fields = [&] {
    std::vector<std::string> rows;
    tree->DisableControls();
    for (tree->First(); !tree->Eof(); tree->Next())
      rows.push_back(std::string(tree->FieldByName("RowOrder")->AsString()) + "|" + std::string(tree->FieldByName("RowLevel")->AsString()) +
                     "|" + std::string(tree->FieldByName("RowState")->AsString()));
    tree->EnableControls();
    return rows;
  };
  const std::vector<std::string> built = fields();
  TBookmarkArray marks;
  for (int id : {4, 3, 6}) {
    Go(tree, id);
    marks.push_back(tree->Bookmark());
  }
  tree->RefilterRecords(marks, [&](size_t i) {
    if (i == 0) tree->FieldByName("RowLevel")->SetAsInteger(7);
    if (i == 1) tree->FieldByName("RowState")->Clear();
    if (i == 2) tree->FieldByName("RowOrder")->SetAsString("  9");
  });
  EXPECT_NE(fields(), built);
  grid->UpdateTreeView(false);
  EXPECT_EQ(fields(), built);
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 3, 5, 6}));
}

TEST_F(GridTreeViewRows, CollapsingAndExpandingTouchesTheSubtreeOnly) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  // The application's own filter runs after the tree's test: it counts the records tested.
  // (The grid keeps it to the end, when it gives the dataset its filter back.)
  auto counted = std::make_shared<int>(0);
  int& tests = *counted;
  grid->SetOnFilterRecord([counted](TDataSet*, bool& accept) {
    ++*counted;
    accept = true;
  });
  grid->SetFiltered(true);
  tests = 0;
  Go(tree, 2);
  view->ToggleRow(false);
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 3, 5, 6}));
  EXPECT_EQ(tests, 1);   // records 2 and 4 tested again; 4 fails the tree's test first
  tests = 0;
  Go(tree, 2);
  view->ToggleRow(false);
  EXPECT_EQ(tests, 2);
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 3, 5, 6}));
  Go(tree, 2);
  view->ToggleRow(false);

  Go(tree, 1);
  view->CollapseRow(false);
  EXPECT_EQ(tree->FieldByName("ID")->AsInteger(), 1);  // the toggled record stays current
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 5, 6}));
  Go(tree, 1);
  view->ExpandRow(false);  // 2 stays closed: only what was open shows again
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 3, 5, 6}));
  Go(tree, 1);
  view->CollapseRow(false);
  view->ExpandRow(true);  // with the whole subtree
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 3, 5, 6}));
}

TEST_F(GridTreeViewRows, ARowClosedWhileAColumnFilterHidesAChildKeepsThatChildClosedAway) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  TVnColumn* name = grid->FindColumn("Name", 0);
  name->FilterList()->SetCommaText("Root,Beta,Delta,Other,Gamma");  // Alpha (3) filtered away
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 5, 6}));
  Go(tree, 1);
  view->CollapseRow(false);
  name->FilterList()->Clear();
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 5, 6}));
}

TEST_F(GridTreeViewRows, TheApplicationMayForbidARowToOpenOrClose) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  std::vector<bool> expanded;
  grid->OnRowExpanding = [&](TObject*, bool, bool& allow) { allow = false; };
  grid->OnRowExpand = [&](TObject*, bool expand) { expanded.push_back(expand); };
  Go(tree, 1);
  view->ToggleRow(false);
  EXPECT_EQ(Shown(tree).size(), 6u);
  EXPECT_TRUE(expanded.empty());
  grid->OnRowExpanding = nullptr;
  Go(tree, 1);
  view->ToggleRow(false);
  EXPECT_EQ(expanded, std::vector<bool>{false});
}

// Closing a row moves through the dataset with its controls off and goes back to the record
// afterwards. When going back is refused, the error reaches the caller and the controls are on
// again: left off, the grid would hear nothing the dataset does from then on.
TEST_F(GridTreeViewRows, ARefusedWayBackAfterClosingARowLeavesTheControlsOn) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  Go(tree, 1);
  bool refuse = false;
  tree->BeforeScroll = [&](TDataSet*) {
    if (refuse) DatabaseError("The record may not be left");
  };
  refuse = true;
  EXPECT_THROW(view->ToggleRow(false), EDatabaseError);
  tree->BeforeScroll = nullptr;
  EXPECT_FALSE(tree->ControlsDisabled());
}

TEST_F(GridTreeViewRows, ShowToLevelOpensTheRowsAboveTheLevel) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  struct Case {
    Integer Level;
    std::vector<int> Shown;
  };
  const Case cases[] = {{0, {1, 5}}, {1, {1, 2, 3, 5, 6}}, {-1, {1, 2, 4, 3, 5, 6}}, {2, {1, 2, 4, 3, 5, 6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Level);
    view->ShowToLevel(c.Level);
    EXPECT_EQ(Shown(tree), c.Shown);
  }
  Go(tree, 4);
  view->FullCollapse();  // the current record hides: its visible ancestor becomes current
  EXPECT_EQ(tree->FieldByName("ID")->AsInteger(), 1);
  view->FullExpand();
  EXPECT_EQ(Shown(tree).size(), 6u);
}

TEST_F(GridTreeViewRows, FocusRowShowsTheBranchOfTheRecordAlone) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  view->FullCollapse();
  view->ShowRecord(Variant(4), false);  // opens the parents of 4, nothing else
  EXPECT_EQ(tree->FieldByName("ID")->AsInteger(), 4);
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 3, 5}));
  view->FullExpand();
  Go(tree, 6);
  view->FocusRow();
  EXPECT_EQ(tree->FieldByName("ID")->AsInteger(), 6);
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 5, 6}));
}

// Showing a level or a record tests again only the rows that show or hide, tells each row it
// opens or closes, and leaves the selection and the sequence numbers to the rows on show.
TEST_F(GridTreeViewRows, ShowingALevelOrARecordTouchesOnlyTheRowsThatChange) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  auto counted = std::make_shared<int>(0);
  int& tests = *counted;
  grid->SetOnFilterRecord([counted](TDataSet*, bool& accept) {
    ++*counted;
    accept = true;
  });
  grid->SetFiltered(true);
  std::vector<bool> told;
  grid->OnRowExpand = [&](TObject*, bool expand) { told.push_back(expand); };
  grid->SwitchOptions(TVnDBGridOptions{dgForceSequence}, true);
  grid->UpdateSequenceValues();
  ASSERT_EQ(grid->RecCount(), 6);
  grid->SetOptions(grid->Options() + dgMultiSelect);
  Go(tree, 4);
  grid->SelectedRows()->SetCurrentRowSelected(true);
  ASSERT_EQ(grid->SelectedRows()->Count(), 1);

  tests = 0;
  view->ShowToLevel(1);  // closes 2 only: 4 hides
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 3, 5, 6}));
  EXPECT_EQ(tests, 1) << "2 written again; 4 fails the tree's test before the application's";
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_EQ(grid->SelectedRows()->Count(), 0) << "the hidden row left the selection";
  EXPECT_EQ(grid->RecCount(), 5) << "the rows on show are counted anew";

  view->FullCollapse();
  told.clear();
  tests = 0;
  view->ShowRecord(Variant(4), false);  // opens 1, then 2
  EXPECT_EQ(tree->FieldByName("ID")->AsInteger(), 4);
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 3, 5}));
  EXPECT_EQ(told, (std::vector<bool>{true, true})) << "each ancestor it opens";
  EXPECT_EQ(tests, 5) << "1 and 2 written again, 2, 3 and 4 showing";
  EXPECT_EQ(grid->RecCount(), 5);
}

// Ctrl+Delete of a parent builds the tree again: its child stands on its own.
TEST_F(GridTreeViewRows, DeletingARowByKeyBuildsTheTreeAgain) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  grid->SetOptions(grid->Options() - dgConfirmDelete);
  grid->SetFocus();
  Go(tree, 2);
  Input.Key(VK_DELETE, {ssCtrl});
  Input.Pump();
  // Delta is a root now, first as it is stored first; without the rebuild it would stay under Root.
  EXPECT_EQ(Shown(tree), (std::vector<int>{4, 1, 3, 5, 6}));
  Go(tree, 4);
  EXPECT_EQ(tree->FieldByName("RowLevel")->AsInteger(), 0) << "Delta lost its parent";
}

TEST_F(GridTreeViewRows, ASortOrdersSiblingsAndKeepsTheTree) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  Go(tree, 2);
  view->CollapseRow(false);
  grid->TitleButtonClick(grid->FindColumn("Name", 0), {});
  EXPECT_EQ(grid->OrderFields(), "Name");
  // Roots and siblings by name (Other before Root, Alpha before Beta); 2 stays closed.
  EXPECT_EQ(tree->FieldByName("ID")->AsInteger(), 2);
  EXPECT_EQ(Shown(tree), (std::vector<int>{5, 6, 1, 3, 2}));
  EXPECT_EQ(tree->IndexFieldNames(), "RowOrder");
}

TEST_F(GridTreeViewRows, ANewParentValueRebuildsTheTree) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  Go(tree, 6);
  tree->Edit();
  tree->FieldByName("ParentID")->SetAsInteger(4);
  tree->Post();
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 6, 3, 5}));
  EXPECT_EQ(Levels(tree), (std::vector<int>{0, 1, 2, 3, 1, 0}));
  EXPECT_EQ(view->MaxLevel(), 3);
}

TEST_F(GridTreeViewRows, SwitchingTheTreeOffShowsEveryRecordInTheGridsOrder) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  view->FullCollapse();
  view->SetAutoActive(false);
  EXPECT_FALSE(view->Active());
  EXPECT_EQ(tree->IndexFieldNames(), "");
  EXPECT_EQ(Shown(tree), (std::vector<int>{4, 1, 6, 2, 5, 3}));
}

// Ordering a large dataset as a tree, or back, takes a moment: the hourglass shows meanwhile.
TEST_F(GridTreeViewRows, SwitchingTheTreeOnAndOffShowsTheBusyCursor) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  ASSERT_NE(Screen, nullptr);
  Screen->SetCursor(crDefault);
  std::vector<TCursor> during;  // at the grid's refilter, near the end of each switch
  grid->OnFilterUpdated = [&](TObject*) { during.push_back(Screen->Cursor()); };
  view->SetAutoActive(false);
  EXPECT_FALSE(view->Active());
  view->SetAutoActive(true);
  EXPECT_TRUE(view->Active());
  grid->OnFilterUpdated = nullptr;
  EXPECT_EQ(during, (std::vector<TCursor>{crHourGlass, crHourGlass}));
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(GridTreeViewRows, TheExpandBoxColumnFollowsTheRowState) {
  ASSERT_TRUE(view->Active()) << view->LastError();
  view->SetColumnNames("Name");
  TVnColumn* column = grid->FindColumn("Name", 0);
  EXPECT_TRUE(column->ExpandBoxTree());
  Go(tree, 1);
  EXPECT_TRUE(column->IsExpandableBox());
  EXPECT_TRUE(column->IsExpandedBox());
  column->ToggleExpandBox();
  EXPECT_FALSE(column->IsExpandedBox());
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 5, 6}));
  Go(tree, 6);
  EXPECT_FALSE(column->IsExpandableBox());
}

class GridTreeViewShapes : public GridTreeViewTest {};

// With Recurse each row below that follows is asked and told on its own, as the current row,
// depth first: a row hears of its change once its own subtree followed, the toggled row last.
TEST_F(GridTreeViewShapes, EachRowThatFollowsARecursiveToggleIsToldAsTheCurrentRow) {
  // 1 over the chain 2 > 3 > 4 and over 5 > 6.
  TMemoryDataSet* tree = MakeTreeData({{1, 0, "A"}, {2, 1, "B"}, {3, 2, "C"}, {4, 3, "D"}, {5, 1, "E"}, {6, 5, "F"}}, form);
  TVnDBGrid* grid = PlaceTreeGrid(tree);
  TVnDBGridTreeView* view = grid->TreeView();
  ASSERT_TRUE(view->Active()) << view->LastError();
  struct TTold {
    int Id;
    bool Expand, ExpandedNow, ShownNow;
    bool operator==(const TTold&) const = default;
  };
  std::vector<int> asked;
  std::vector<TTold> told;
  grid->OnRowExpanding = [&](TObject*, bool, bool&) { asked.push_back(tree->FieldByName("ID")->AsInteger()); };
  grid->OnRowExpand = [&](TObject*, bool expand) {
    told.push_back({tree->FieldByName("ID")->AsInteger(), expand, view->IsRowExpanded(), view->IsRowVisible()});
  };
  Go(tree, 1);
  view->CollapseRow(true);
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(told, (std::vector<TTold>{{3, false, false, true}, {2, false, false, true}, {5, false, false, true},
                                      {1, false, false, true}}));
  EXPECT_EQ(Shown(tree), std::vector<int>{1});
  asked.clear();
  told.clear();
  Go(tree, 1);
  view->ExpandRow(true);
  EXPECT_EQ(tree->FieldByName("ID")->AsInteger(), 1) << "the toggled row is current again";
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(told, (std::vector<TTold>{{3, true, true, true}, {2, true, true, true}, {5, true, true, true},
                                      {1, true, true, true}}));
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(GridTreeViewShapes, ADeepChainKeepsItsOrderAndClosesFromTheTop) {
  constexpr int depth = 3000;
  std::vector<TreeRow> rows;
  // Stored deepest first: every record comes before its parent.
  for (int id = depth; id >= 1; --id) rows.push_back({id, id - 1, "N"});
  // The deepest order text holds five characters for each level.
  TMemoryDataSet* tree = MakeTreeData(rows, form, true, 5 * depth);
  TVnDBGrid* grid = PlaceTreeGrid(tree);
  ASSERT_TRUE(grid->TreeView()->Active()) << grid->TreeView()->LastError();
  EXPECT_EQ(grid->TreeView()->MaxLevel(), depth - 1);
  const std::vector<int> ids = Shown(tree);
  ASSERT_EQ(ids.size(), static_cast<size_t>(depth));
  for (int i = 0; i < depth; ++i) ASSERT_EQ(ids[static_cast<size_t>(i)], i + 1);
  Go(tree, 1);
  grid->TreeView()->CollapseRow(false);
  EXPECT_EQ(Shown(tree), std::vector<int>{1});
  grid->TreeView()->ExpandRow(false);
  EXPECT_EQ(Shown(tree).size(), static_cast<size_t>(depth));
}

TEST_F(GridTreeViewShapes, ALoopOfParentsIsCutAndSortsLast) {
  // 2 -> 3 -> 4 -> 2 loop, 5 below 4, 1 a plain root, 6 names a parent that is not there.
  TMemoryDataSet* tree = MakeTreeData({{2, 4, "L2"}, {3, 2, "L3"}, {4, 3, "L4"}, {5, 4, "C5"}, {1, 0, "R1"}, {6, 99, "R6"}}, form);
  TVnDBGrid* grid = PlaceTreeGrid(tree);
  ASSERT_TRUE(grid->TreeView()->Active()) << grid->TreeView()->LastError();
  // Walking up from 2 comes back to 2; 3, whose parent it is, becomes the loop's root.
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 6, 3, 4, 2, 5}));
  EXPECT_EQ(Levels(tree), (std::vector<int>{0, 0, 0, 1, 2, 2}));
  EXPECT_EQ(grid->TreeView()->MaxLevel(), 2);
}

// An order text chains the scan places (from 1) of the record's ancestors and its own, each
// right-aligned in the width of the record count and one more; the root of a cut loop and its
// subtree start with a tilde.
TEST_F(GridTreeViewShapes, OrderTextsChainTheRecordNumbersFromTheRoot) {
  struct TCase {
    const char* Name;
    std::vector<TreeRow> Rows;
    std::vector<std::string> Texts;  // in the order shown
  };
  std::vector<TreeRow> ten;
  for (int id = 1; id <= 10; ++id) ten.push_back({id, id == 10 ? 1 : 0, "N"});
  const TCase cases[] = {
      {"a chain and two records that are each other's parent",
       {{1, 0, "R1"}, {2, 1, "R2"}, {3, 2, "R3"}, {4, 5, "L4"}, {5, 4, "L5"}},
       {" 1", " 1 2", " 1 2 3", "~5", "~5 4"}},
      {"a record that is its own parent, with a child",
       {{3, 2, "C3"}, {2, 2, "S2"}, {1, 0, "R1"}},
       {" 3", "~2", "~2 1"}},
      {"ten records: three places each",
       ten,
       {"  1", "  1 10", "  2", "  3", "  4", "  5", "  6", "  7", "  8", "  9"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryDataSet* tree = MakeTreeData(c.Rows, form);
    TVnDBGrid* grid = PlaceTreeGrid(tree);
    ASSERT_TRUE(grid->TreeView()->Active()) << grid->TreeView()->LastError();
    std::vector<std::string> texts;
    tree->DisableControls();
    for (tree->First(); !tree->Eof(); tree->Next()) texts.push_back(tree->FieldByName("RowOrder")->AsString());
    tree->EnableControls();
    EXPECT_EQ(texts, c.Texts);
    vcl::Free(grid);
    vcl::Free(source);
    vcl::Free(tree);
  }
}

// The tree fields written as columns where the dataset can, written record by record where it
// cannot, and read record by record where it cannot read columns either.
class TColumnWritesTree : public TMemoryDataSet {
  VCL_CLASS(TColumnWritesTree, TMemoryDataSet)
 public:
  explicit TColumnWritesTree(TComponent* owner) : TMemoryDataSet(owner) {}
  int ColumnWrites = 0;
  bool WriteFieldValues(const TBookmarkArray& bookmarks, const std::vector<TFieldWrite>& writes) override {
    const bool written = TMemoryDataSet::WriteFieldValues(bookmarks, writes);
    ColumnWrites += written ? 1 : 0;
    return written;
  }
};
class TRecordWritesTree : public TMemoryDataSet {
  VCL_CLASS(TRecordWritesTree, TMemoryDataSet)
 public:
  explicit TRecordWritesTree(TComponent* owner) : TMemoryDataSet(owner) {}
  bool WriteFieldValues(const TBookmarkArray&, const std::vector<TFieldWrite>&) override { return false; }
};
class TRecordReadsTree : public TRecordWritesTree {
  VCL_CLASS(TRecordReadsTree, TRecordWritesTree)
 public:
  explicit TRecordReadsTree(TComponent* owner) : TRecordWritesTree(owner) {}
  bool ReadFieldValues(TField*, TFieldValues&, const TBookmarkArray*) override { return false; }
};
// None of them overrides a step that writing in place stands in for.
[[maybe_unused]] const bool kWriteTreesDeclared = (DeclarePlainDataSetClass(typeid(TColumnWritesTree)),
                                                   DeclarePlainDataSetClass(typeid(TRecordWritesTree)),
                                                   DeclarePlainDataSetClass(typeid(TRecordReadsTree)), true);

// Each dataset ends with the same rows: levels, states, order texts and what shows, through
// activation, a row closed, a rebuild that keeps the states, a field changed behind the tree's
// back and a rebuild that opens everything.
TEST_F(GridTreeViewShapes, TreeFieldsWrittenAsColumnsEqualThoseWrittenRecordByRecord) {
  // 1 > 2 > 4 and 1 > 3; a loop 5 -> 6 -> 7 -> 5 with 8 below 7; 9 names a parent nobody has;
  // 10 and 11 have no parent; 12 has no key (its child 13 is an orphan); 14 below 10.
  const std::vector<TreeRow> rows = {{4, 2, "D"}, {6, 5, "L6"},  {1, 0, "A"},   {9, 99, "O9"}, {2, 1, "B"},
                                     {7, 6, "L7"}, {12, 0, "NK"}, {13, 12, "C"}, {5, 7, "L5"},  {3, 1, "E"},
                                     {8, 7, "L8"}, {10, 0, "R"},  {11, 0, "S"},  {14, 10, "T"}};
  auto run = [&](TMemoryDataSet* tree) {
    tree->Locate("Name", Variant("NK"), TLocateOptions{});
    tree->Edit();
    tree->FieldByName("ID")->Clear();
    tree->Post();
    TVnDBGrid* grid = PlaceTreeGrid(tree);
    TVnDBGridTreeView* view = grid->TreeView();
    std::vector<std::string> states;
    auto note = [&](const char* step) {
      states.push_back(std::string(step) + ":");
      tree->DisableControls();
      for (tree->First(); !tree->Eof(); tree->Next())
        states.back() += " " + tree->FieldByName("ID")->AsString() + "/" + tree->FieldByName("RowLevel")->AsString() + "/" +
                         tree->FieldByName("RowState")->AsString() + "/[" + tree->FieldByName("RowOrder")->AsString() + "]";
      tree->EnableControls();
    };
    EXPECT_TRUE(view->Active()) << view->LastError();
    note("active");
    Go(tree, 7);
    view->CollapseRow(false);
    note("7 closed");
    grid->UpdateTreeView(false);
    note("rebuilt");
    Go(tree, 1);
    tree->Edit();
    tree->FieldByName("RowLevel")->SetAsInteger(5);
    tree->FieldByName("RowOrder")->SetAsString("x");
    tree->Post();
    grid->UpdateTreeView(true);
    note("all open");
    vcl::Free(grid);
    vcl::Free(source);
    return states;
  };
  auto* columns = MakeTreeData<TColumnWritesTree>(rows, form);
  const std::vector<std::string> byColumns = run(columns);
  EXPECT_GE(columns->ColumnWrites, 2);
  vcl::Free(columns);
  // The loop's root sorts last with its subtree; the keyless record and the orphans are roots.
  ASSERT_EQ(byColumns.size(), 4u);
  EXPECT_NE(byColumns[0].find(" 7/0/7/[~ 6] 5/1/7/[~ 6  9]"), std::string::npos) << byColumns[0];
  EXPECT_NE(byColumns[0].find(" 13/0/3/[  8]"), std::string::npos) << byColumns[0];
  EXPECT_EQ(byColumns[1].find(" 8/"), std::string::npos) << "8 hides below 7: " << byColumns[1];
  for (bool readsColumns : {true, false}) {
    SCOPED_TRACE(readsColumns ? "written record by record" : "read and written record by record");
    TMemoryDataSet* tree = readsColumns ? MakeTreeData<TRecordWritesTree>(rows, form) : MakeTreeData<TRecordReadsTree>(rows, form);
    EXPECT_EQ(run(tree), byColumns);
    vcl::Free(tree);
  }
}

class GridTreeViewRefusals : public GridTreeViewTest {
 protected:
  void SetUp() override {
    GridTreeViewTest::SetUp();
    saved = Application->OnException;
    Application->OnException = [this](TObject*, Exception* e) { reported.push_back(e->Message()); };
  }
  void TearDown() override {
    Application->OnException = saved;
    GridTreeViewTest::TearDown();
  }
  TExceptionEvent saved;
  std::vector<String> reported;
};

TEST_F(GridTreeViewRefusals, DuplicateKeysAreRefusedWithAClearErrorAndTheDataShowsAsItWas) {
  TMemoryDataSet* tree = MakeTreeData({{1, 0, "A"}, {2, 1, "B"}, {2, 0, "C"}}, form);
  tree->Last();  // the user's record
  TVnDBGrid* grid = PlaceTreeGrid(tree);
  EXPECT_FALSE(grid->TreeView()->Active());
  EXPECT_EQ(tree->FieldByName("Name")->AsString(), "C");  // still the user's record
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("\"2\" occurs more than once"), String::npos) << reported[0];
  EXPECT_EQ(grid->TreeView()->LastError(), reported[0]);
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 2}));
  EXPECT_FALSE(tree->Filtered());
  tree->Edit();  // another change does not repeat the same report
  tree->FieldByName("Name")->SetAsString("Z");
  tree->Post();
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(GridTreeViewRefusals, TreeFieldsOfTheWrongKindAreRefused) {
  TMemoryDataSet* tree = MakeTreeData({{1, 0, "A"}, {2, 1, "B"}}, form);
  TVnDBGrid* grid = PlaceTreeGrid(tree);
  ASSERT_TRUE(grid->TreeView()->Active());
  grid->TreeView()->SetRowLevelFieldName("Name");  // text, not a level
  grid->TreeView()->SetAutoActive(false);
  grid->TreeView()->SetAutoActive(true);
  EXPECT_FALSE(grid->TreeView()->Active());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("level field Name must hold whole numbers"), String::npos) << reported[0];
}

TEST_F(GridTreeViewRefusals, AnOrderFieldTooShortForTheTreeIsRefused) {
  std::vector<TreeRow> rows;
  for (int id = 1; id <= 12; ++id) rows.push_back({id, id / 2, "N"});
  // 12 records take 3 characters a level; the tree is 4 levels deep.
  TMemoryDataSet* tree = MakeTreeData(rows, form, true, 11);
  TVnDBGrid* grid = PlaceTreeGrid(tree);
  EXPECT_FALSE(grid->TreeView()->Active());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("holds 11 characters; this tree needs 12"), String::npos) << reported[0];
  EXPECT_EQ(Shown(tree).size(), 12u);
}

TEST_F(GridTreeViewRefusals, AMemoryDatasetFilledByCodeIsNeverClosedForTheTreeFields) {
  TMemoryDataSet* tree = MakeTreeData(kSmallTree, form, false);
  int closes = 0;
  tree->BeforeClose = [&](TDataSet*) { ++closes; };
  TVnDBGrid* grid = PlaceTreeGrid(tree);
  EXPECT_FALSE(grid->TreeView()->Active());
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(tree->Active());
  EXPECT_EQ(Shown(tree), (std::vector<int>{4, 1, 6, 2, 5, 3}));
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("RowLevel, RowOrder, RowState"), String::npos) << reported[0];
}

TEST_F(GridTreeViewRefusals, FieldsAddedBeforeTheDatasetIsFilledActivateTheTree) {
  TVnDBGrid* grid = PlaceGrid();
  TMemoryDataSet* tree = TMemoryDataSet::Create(form);
  tree->FieldDefs()->Add("ID", ftInteger);
  tree->FieldDefs()->Add("ParentID", ftInteger);
  tree->FieldDefs()->Add("Name", ftString, 20);
  grid->TreeView()->BeforeOpen(tree);
  tree->CreateDataSet();
  for (const TreeRow& row : kSmallTree) {
    tree->Append();
    tree->FieldByName("ID")->SetAsInteger(row.Id);
    if (row.Parent) tree->FieldByName("ParentID")->SetAsInteger(row.Parent);
    tree->FieldByName("Name")->SetAsString(row.Name);
    tree->Post();
  }
  EXPECT_EQ(tree->FindField("RowOrder")->FieldKind(), fkInternalCalc);
  EXPECT_FALSE(tree->FindField("RowOrder")->Visible());
  source = TDataSource::Create(form);
  source->SetDataSet(tree);
  grid->SetDataSource(source);
  grid->SetOptionsEx(grid->OptionsEx() + dgAutoUpdateOrder);
  grid->TreeView()->SetParentFields("ParentID");
  grid->TreeView()->SetKeyFields("ID");
  ASSERT_TRUE(grid->TreeView()->Active()) << grid->TreeView()->LastError();
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 3, 5, 6}));
  EXPECT_TRUE(reported.empty());
}

}  // namespace

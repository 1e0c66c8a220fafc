// The tree-item dataset: records over a list of tree items, read and edited by position.
#include <gtest/gtest.h>

#include "platform/db/DBConsts.h"
#include "tests/grid/GridTreeViewTestSupport.h"
#include "tools/VnDBTreeView.h"

namespace treeviewdatatest {
using namespace vcl;
using VnDBTreeView::TVnDBTreeViewData;
using VnDBTreeView::TVnDBTreeViewList;

class TreeViewDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list->AddItem(0, -1, "Select period");
    list->AddItem(1, -1, "Minute");
    list->AddItem(11, 1, "10 minutes");
  }
  void TearDown() override {
    data->Free();
    list->Free();
  }
  // "ID/ParentID/ItemName" of every item of the list.
  std::vector<String> Items() const {
    std::vector<String> items;
    for (Integer i = 0; i < list->Count(); ++i) {
      const auto* item = list->Items(i);
      items.push_back(IntToStr(item->ID) + "/" + IntToStr(item->ParentID) + "/" + item->ItemName);
    }
    return items;
  }

  TVnDBTreeViewList* list = TVnDBTreeViewList::Create();
  TVnDBTreeViewData* data = TVnDBTreeViewData::CreateList(nullptr, list);
};

TEST_F(TreeViewDataTest, RecordsShowTheItemsWithTheGridsTreeFields) {
  list->Items(2)->RowLevel = 1;
  list->Items(2)->RowOrder = "0001";
  list->Items(2)->RowState = 2;
  data->Open();
  ASSERT_EQ(data->RecordCount(), 3);
  const std::vector<std::pair<const char*, TFieldType>> fields{
      {"ID", ftInteger},       {"ParentID", ftInteger}, {"ItemName", ftWideString},
      {"RowLevel", ftInteger}, {"RowOrder", ftString},  {"RowState", ftInteger}};
  ASSERT_EQ(data->FieldCount(), 6);
  for (Integer i = 0; i < 6; ++i) {
    EXPECT_EQ(data->Fields()->Fields(i)->FieldName(), fields[i].first);
    EXPECT_EQ(data->Fields()->Fields(i)->DataType(), fields[i].second);
  }
  EXPECT_EQ(data->FieldByName("ItemName")->Size(), 80);
  EXPECT_EQ(data->FieldByName("RowOrder")->Size(), 80);

  EXPECT_EQ(data->FieldByName("ID")->AsInteger(), 0);
  EXPECT_EQ(data->FieldByName("ParentID")->AsInteger(), -1);
  EXPECT_EQ(data->FieldByName("ItemName")->AsString(), "Select period");
  EXPECT_EQ(data->FieldByName("RowLevel")->AsInteger(), 0);
  EXPECT_EQ(data->FieldByName("RowOrder")->AsString(), "");
  EXPECT_EQ(data->FieldByName("RowState")->AsInteger(), 0);
  data->Last();
  EXPECT_EQ(data->FieldByName("ID")->AsInteger(), 11);
  EXPECT_EQ(data->FieldByName("RowLevel")->AsInteger(), 1);
  EXPECT_EQ(data->FieldByName("RowOrder")->AsString(), "0001");
  EXPECT_EQ(data->FieldByName("RowState")->AsInteger(), 2);

  // Bookmarks come back to their item, and the key is found by Locate.
  data->First();
  data->Next();
  const TBookmark minute = data->Bookmark();
  data->Last();
  data->GotoBookmark(minute);
  EXPECT_EQ(data->FieldByName("ItemName")->AsString(), "Minute");
  ASSERT_TRUE(data->Locate("ID", Variant(11), {}));
  EXPECT_EQ(data->FieldByName("ItemName")->AsString(), "10 minutes");
}

TEST_F(TreeViewDataTest, EditsInsertsAndDeletesChangeTheList) {
  data->Open();
  // Editing writes the item in place (the grid keeps its tree fields so).
  data->Next();
  data->Edit();
  data->FieldByName("ItemName")->SetAsString("Minutes");
  data->FieldByName("RowState")->SetAsInteger(1);
  data->Post();
  EXPECT_EQ(list->Items(1)->ItemName, "Minutes");
  EXPECT_EQ(list->Items(1)->RowState, 1);

  data->Append();
  data->FieldByName("ID")->SetAsInteger(7);
  data->FieldByName("ItemName")->SetAsString("x");
  data->Post();
  EXPECT_EQ(Items(), (std::vector<String>{"0/-1/Select period", "1/-1/Minutes", "11/1/10 minutes", "7/0/x"}));
  EXPECT_EQ(data->RecordCount(), 4);

  data->First();
  data->Insert();
  data->FieldByName("ID")->SetAsInteger(5);
  data->Post();
  EXPECT_EQ(list->Items(0)->ID, 5);
  EXPECT_EQ(list->Count(), 5);

  // Deleting the record at 2 takes out its item (the list frees it).
  data->First();
  data->MoveBy(2);
  data->Delete();
  EXPECT_EQ(Items(), (std::vector<String>{"5/0/", "0/-1/Select period", "11/1/10 minutes", "7/0/x"}));
  EXPECT_EQ(data->RecordCount(), 4);
  EXPECT_EQ(data->FieldByName("ID")->AsInteger(), 11);
}

TEST_F(TreeViewDataTest, NamesAndSizesChangeOnlyWhileClosed) {
  data->SetItemNameFieldSize(0);
  EXPECT_EQ(data->ItemNameFieldSize(), 80);
  data->SetRowOrderFieldSize(12);
  data->SetRowStateFieldName("");
  EXPECT_EQ(data->RowStateFieldName(), "RowState");
  // A renamed field keeps its place: field 1 still reads the item's identifier.
  data->SetIDFieldName("Code");
  data->Open();
  EXPECT_EQ(data->Fields()->Fields(0)->FieldName(), "Code");
  EXPECT_EQ(data->FieldByName("Code")->AsInteger(), 0);
  EXPECT_EQ(data->FieldByName("RowOrder")->Size(), 12);

  EXPECT_THROW(data->SetItemNameFieldSize(10), EDatabaseError);
  EXPECT_THROW(data->SetRowStateFieldName("State"), EDatabaseError);
  EXPECT_THROW(data->SetListInstance(nullptr), EDatabaseError);
  EXPECT_EQ(data->ItemNameFieldSize(), 80);
  EXPECT_EQ(data->RowStateFieldName(), "RowState");
  EXPECT_EQ(data->ListInstance(), list);
}

TEST_F(TreeViewDataTest, WithoutAListTheDatasetIsEmptyAndIgnoresWrites) {
  data->SetListInstance(nullptr);
  data->Open();
  EXPECT_EQ(data->RecordCount(), 0);
  EXPECT_TRUE(data->Eof());
  data->Append();
  data->FieldByName("ID")->SetAsInteger(3);
  data->Post();
  EXPECT_EQ(list->Count(), 3);
  // Items added while open are seen only after reopening.
  data->Close();
  data->SetListInstance(list);
  data->Open();
  list->AddItem(12, 1, "15 minutes");
  EXPECT_EQ(data->RecordCount(), 3);
  data->Close();
  data->Open();
  EXPECT_EQ(data->RecordCount(), 4);
}

// A grid shows the items as a tree. Nothing can sort this dataset: a list that comes parent
// before child (as the filter form fills its periods) is shown in its own order without a
// word; a list that does not is refused with a message that names the dataset though it has
// no name.
class TreeViewDataInGrid : public gridtest::GridTreeViewTest {
 protected:
  void SetUp() override {
    gridtest::GridTreeViewTest::SetUp();
    saved = Application->OnException;
    Application->OnException = [this](TObject*, Exception* e) { reported.push_back(e->Message()); };
  }
  void TearDown() override {
    Application->OnException = saved;
    gridtest::GridTreeViewTest::TearDown();  // the grids and sources go before their dataset
    data->Free();
    list->Free();
  }
  // The names of the records in the dataset's order, each indented by its level.
  std::vector<String> Rows() {
    std::vector<String> rows;
    data->DisableControls();
    for (data->First(); !data->Eof(); data->Next())
      rows.push_back(String(static_cast<size_t>(data->FieldByName("RowLevel")->AsInteger()), ' ') +
                     data->FieldByName("ItemName")->AsString());
    data->EnableControls();
    return rows;
  }

  TVnDBTreeViewList* list = TVnDBTreeViewList::Create();
  TVnDBTreeViewData* data = TVnDBTreeViewData::CreateList(nullptr, list);
  TExceptionEvent saved;
  std::vector<String> reported;
};

TEST_F(TreeViewDataInGrid, AListInTreeOrderShowsAsATreeAndOneOutOfOrderIsRefusedByName) {
  struct TCase {
    const char* Name;
    std::vector<std::tuple<Integer, Integer, const char*>> Items;  // ID, parent, name
    std::vector<String> Shown;  // names indented by level, when the tree shows
    const char* Refusal;  // nullptr: the tree shows
  } cases[] = {
      {"parents first",
       {{0, -1, "Select period"}, {1, -1, "Minute"}, {11, 1, "10 minutes"}, {12, 1, "15 minutes"}, {2, -1, "Hour"},
        {21, 2, "This hour"}},
       {"Select period", "Minute", " 10 minutes", " 15 minutes", "Hour", " This hour"},
       nullptr},
      {"a child first",
       {{11, 1, "10 minutes"}, {1, -1, "Minute"}},
       {},
       "The tree view cannot order the unnamed TVnDBTreeViewData by its field RowOrder"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    reported.clear();
    list->Clear();
    for (const auto& [id, parent, name] : c.Items) list->AddItem(id, parent, name);
    data->Open();
    VnDBGrids::TVnDBGrid* grid = PlaceTreeGrid(data);
    EXPECT_EQ(grid->TreeView()->Active(), c.Refusal == nullptr) << grid->TreeView()->LastError();
    if (c.Refusal) {
      EXPECT_EQ(Shown(data), (std::vector<int>{11, 1})) << "the records as they were";
      ASSERT_EQ(reported.size(), 1u);
      EXPECT_NE(reported[0].find(c.Refusal), String::npos) << reported[0];
    } else {
      EXPECT_EQ(Rows(), c.Shown);
      EXPECT_EQ(reported, std::vector<String>{});
      // A list opening on a record shows its branch alone (as a drop-down list does): the
      // other branches close while the cursor stays on rows that show.
      Go(data, 12);
      grid->TreeView()->FocusRow();
      EXPECT_EQ(data->FieldByName("ID")->AsInteger(), 12);
      EXPECT_EQ(Shown(data), (std::vector<int>{0, 1, 11, 12, 2}));
      EXPECT_EQ(reported, std::vector<String>{});
      // Closing a row hides its children; the others stay in their places.
      Go(data, 1);
      grid->TreeView()->CollapseRow(false);
      EXPECT_EQ(Shown(data), (std::vector<int>{0, 1, 2}));
    }
    vcl::Free(grid);
    vcl::Free(source);
    source = nullptr;
    data->Close();
  }
}

}  // namespace treeviewdatatest

// The order grid's tags: a column whose cell drops down a multi-select list of the tags, the
// ticked tags landing in the order and, once posted, in the file; an older sample file without
// tags brought up to date in place; and the customer lookup's list with several fields.
#include "editors/VnDBDataList.h"
#include "editors/VnDBEditor.h"
#include "tests/demo/showcase/ShowcaseFormFixture.h"

namespace showcasetest {
namespace {

using VnDBDataList::TVnDBGridDataList;
using VnDBEditor::TVnDBGridEditor;

class GridPageTags : public ShowcaseFormRun {
 protected:
  TVnDBGridDataList* DropDown(const char* fieldName) { return ShowcaseFormRun::DropDown<TVnDBGridDataList>(fieldName); }
  // Ticks or unticks the row of a tag code with a click on its check box.
  static void Toggle(TVnDBGridDataList* host, const char* code) {
    VnDBDataList::TVnDBPopupDataList* list = host->PopupList();
    const std::vector<String> codes = ListRows(list, "code");
    const auto at = std::find(codes.begin(), codes.end(), String(code));
    ASSERT_NE(at, codes.end()) << code << " is not shown";
    const TRect r = list->CellRect(list->DataToRawColumn(0), list->TitleOffset() + static_cast<Integer>(at - codes.begin()));
    Input.Wait(1000);  // a click of its own, not the second of a double click
    Input.Click(list, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    Input.Pump();
  }
  Integer Count(const char* sql) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database, sql);
    return statement.Step() ? static_cast<Integer>(statement.ColumnInt64(0)) : -1;
  }
};

TEST_F(GridPageTags, TickedTagsLandInTheOrderAndInTheFile) {
  ASSERT_TRUE(Query()->Locate("tags", Variant(String("fragile,gift")), {}));
  const Integer order = CurrentOrder();
  TVnDBGridDataList* host = DropDown("tags");
  ASSERT_NE(host, nullptr) << "the tags cell drops down the data list";
  VnDBDataList::TVnDBPopupDataList* list = host->PopupList();
  EXPECT_TRUE(list->MultiSelectList());
  EXPECT_EQ(list->ListFields(), "code;name");
  EXPECT_EQ(list->ListTitles(), "Tag;Meaning");
  EXPECT_EQ(list->SelectedRows()->Count(), 2) << "the stored tags are ticked";
  Toggle(host, "express");
  Toggle(host, "gift");
  Input.Click(list->OKButton());
  Input.Pump();
  EXPECT_EQ(Query()->FieldByName("tags")->AsString(), "express,fragile");
  Input.Key(VK_RETURN);
  Input.Pump();
  EXPECT_EQ(Query()->State(), dsBrowse) << "Enter posts the order";
  EXPECT_EQ(Stored("tags", order), "express,fragile");
}

// A cell shows the order's tags as stored, and nothing for an order without tags.
TEST_F(GridPageTags, ACellShowsTheTagsAsStoredAndNothingWithoutTags) {
  for (const char* tags : {"fragile,gift", ""}) {
    SCOPED_TRACE(tags);
    // An order without tags holds none (NULL) in the file.
    for (Query()->First(); !Query()->Eof() && Query()->FieldByName("tags")->AsString() != tags;) Query()->Next();
    ASSERT_FALSE(Query()->Eof()) << "the sample has such an order";
    EXPECT_EQ(Column("tags")->DisplayText(), tags);
  }
}

// All six tags need 41 characters and the column holds 40: refused, nothing changes.
TEST_F(GridPageTags, TagsThatDoNotFitAreRefusedAndTheOrderKeepsItsOwn) {
  std::vector<String> shown;
  TShowExceptionHook old = Application->SetShowExceptionHook([&shown](const Exception& e) { shown.push_back(e.Message()); });
  auto restore = Finally([old] { Application->SetShowExceptionHook(old); });
  ASSERT_TRUE(Query()->Locate("tags", Variant(String("gift")), {}));
  TVnDBGridDataList* host = DropDown("tags");
  ASSERT_NE(host, nullptr);
  for (const char* code : {"bulk", "express", "fragile", "priority", "repeat"}) Toggle(host, code);
  Input.Click(host->PopupList()->OKButton());
  Input.Pump();
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(Query()->FieldByName("tags")->AsString(), "gift");
}

TEST_F(GridPageTags, AnOlderFileGainsTheTagsAndKeepsItsData) {
  CloseForm();
  {
    TSQLiteDatabase database(databasePath, omReadWrite, 0);
    // As an older file: without the tags, and without the mark of a file brought up to date.
    database.Execute("ALTER TABLE orders DROP COLUMN tags; DROP TABLE tags; PRAGMA user_version = 0;"
                     "UPDATE orders SET status = 'open' WHERE id = 3");
  }
  const Integer orders = Count("SELECT count(*) FROM orders");
  const Integer amounts = Count("SELECT CAST(sum(amount) * 100 AS INTEGER) FROM orders");
  form = OpenForm();
  EXPECT_EQ(Count("SELECT count(*) FROM tags"), 6);
  EXPECT_EQ(Count("SELECT count(*) FROM orders"), orders);
  EXPECT_EQ(Count("SELECT CAST(sum(amount) * 100 AS INTEGER) FROM orders"), amounts);
  EXPECT_EQ(Stored("status", 3), "open") << "the file is the old one, not a new one";
  EXPECT_GT(Count("SELECT count(*) FROM orders WHERE tags IS NOT NULL"), 0);
  EXPECT_NE(Column("tags"), nullptr);
  ASSERT_NE(DropDown("tags"), nullptr);
  // Opening again changes nothing more.
  CloseForm();
  {
    TSQLiteDatabase database(databasePath, omReadWrite, 0);
    database.Execute("UPDATE orders SET tags = 'repeat' WHERE id = 3");
  }
  form = OpenForm();
  EXPECT_EQ(Stored("tags", 3), "repeat");
}

TEST_F(GridPageTags, TheCustomerListShowsSeveralFieldsUnderTitles) {
  TVnDBGridDataList* host = DropDown("customer");
  ASSERT_NE(host, nullptr);
  VnDBDataList::TVnDBPopupDataList* list = host->PopupList();
  EXPECT_FALSE(list->MultiSelectList());
  EXPECT_EQ(list->DataColumnCount(), 3);
  EXPECT_EQ(list->ListTitles(), "Customer;City;Country");
  EXPECT_TRUE(list->Options().Contains(VnDBGrids::dgTitles));
  EXPECT_EQ(VarToStr(list->KeyValue()), Query()->FieldByName("customer")->AsString());
  Input.Key(VK_ESCAPE);
  Input.Pump();
  auto* editor = dynamic_cast<TVnDBGridEditor*>(Grid()->InplaceEditor());
  EXPECT_FALSE(editor && editor->GetListVisible());  // the host is freed once closed
}

}  // namespace
}  // namespace showcasetest

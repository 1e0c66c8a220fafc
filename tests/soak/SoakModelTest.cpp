// The soak's model against the grid's own moves that look like faults and are none.
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "tests/soak/SoakSession.h"

namespace soaktest {
namespace {

// A new record typed with the values of the record it was inserted in front of, posted by the
// grid's filter list set from code (over a filter in force) that no longer lets new records
// through, the grid's record test answering for the new list already: the database
// stores it under a new key, the filter hides it at the post and the cursor falls on the record
// that took its place, with the same values under another key. The model keeps both.
TEST_F(SoakSession, ANewRecordHiddenAtItsPostIsNotTakenForItsTwin) {
  TADOQuery* items = MakeSQLiteRows(60);
  items->First();
  items->Edit();
  items->FieldByName("name")->SetAsString("Item 1");
  for (const char* name : {"amount", "born", "customer"}) items->FieldByName(name)->Clear();
  items->FieldByName("status")->SetAsString("new");
  items->Post();
  FGrid = PlaceGrid(items);
  FGrid->FilterGrid()->SetAutoFilter(true);
  FGrid->FindColumn("id", 0)->SetFilterText("id > 0");  // a filter in force already
  ShowForm();
  FGrid->SetFocus();
  FGrid->SetSelectedField(items->FieldByName("name"));
  Pump();
  TSoakValues defaults;
  defaults[4] = String("new");
  FModel.Attach(items, defaults);

  Input.Key(VK_INSERT);
  FModel.Touch("name");
  Input.Type("Item 1");
  Input.Key(VK_RETURN);  // the text goes into the record
  ASSERT_EQ(items->State(), dsInsert);
  ASSERT_EQ(items->FieldByName("name")->AsString(), "Item 1");
  FGrid->FindColumn("status", 0)->FilterList()->SetCommaText("open");
  Pump();
  ASSERT_EQ(items->State(), dsBrowse);
  EXPECT_EQ(FModel.Fault(), "");
  EXPECT_EQ(FModel.Inserts(), 1);
  EXPECT_EQ(FModel.CheckTable(FConnection->Database(), "items"), "");
  FGrid->FindColumn("status", 0)->FilterList()->Clear();
  Pump();
  EXPECT_EQ(FModel.CheckDataSet(), "");
  EXPECT_EQ(items->RecordCount(), 61);
}

}  // namespace
}  // namespace soaktest

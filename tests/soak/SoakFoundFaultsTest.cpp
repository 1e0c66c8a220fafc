// Faults that long sessions found, each as the few user steps that made it.
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "tests/soak/SoakSession.h"

namespace soaktest {
namespace {

// A date typed into a record's cell and left in the editor; a column filter set from code ends
// that edit with the controls off, never asking the grid for its text. The text belonged to the
// record left: a new record begun next must not receive it when the application fills in its
// defaults, nor at its post.
TEST_F(SoakSession, ATextLeftByAnEditAFilterEndedStaysOutOfTheNextNewRecord) {
  TADOQuery* items = MakeSQLiteRows(60);
  FGrid = PlaceGrid(items);
  FGrid->FilterGrid()->SetAutoFilter(true);
  ShowForm();
  FGrid->SetFocus();
  FGrid->SetSelectedField(items->FieldByName("born"));
  Pump();
  TSoakValues defaults;
  defaults[4] = String("new");
  FModel.Attach(items, defaults);

  FModel.Touch("born");
  Input.Type("12/20/2004");
  ASSERT_EQ(items->State(), dsEdit);
  FGrid->FindColumn("status", 0)->FilterList()->SetCommaText("new,open");
  Pump();
  ASSERT_EQ(items->State(), dsBrowse);

  Input.Key(VK_INSERT);
  Pump();
  ASSERT_EQ(items->State(), dsInsert);
  EXPECT_TRUE(items->FieldByName("born")->IsNull());
  FGrid->SetSelectedField(items->FieldByName("name"));
  FModel.Touch("name");
  Input.Type("Zed");
  Input.Key(VK_RETURN);
  Input.Key(VK_UP);  // leaves the new record: the grid posts it
  Pump();
  ASSERT_EQ(items->State(), dsBrowse);
  EXPECT_EQ(FModel.Inserts(), 1);
  EXPECT_EQ(FModel.Fault(), "");
  EXPECT_EQ(FModel.CheckTable(FConnection->Database(), "items"), "");
}

}  // namespace
}  // namespace soaktest

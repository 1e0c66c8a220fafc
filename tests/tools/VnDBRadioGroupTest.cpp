// TVnDBRadioGroup on a field: selecting by value (with values falling back to captions),
// OnChange, clicks writing the value, read-only datasets, Esc, a removed data source, and the
// selection following a changed item or value list while the field's text stays the same.
#include "tests/tools/VnDBCtrlsTestSupport.h"

namespace vndbctrlstest {
namespace {

class RadioGroup : public DataControlsDesk {
 protected:
  // Items Yes, No, Other with values Y, "" (No falls back to its caption) and X.
  TVnDBRadioGroup* MakeGroup() {
    auto* g = Make<TVnDBRadioGroup>(10, 10, 200, 100, "Kind");
    g->Items()->SetText("Yes\nNo\nOther");
    g->Values()->SetText("Y\n\nX");
    g->SetDataSource(source);
    g->SetDataField("Kind");
    g->OnChange = [this](TObject*) { ++changes; };
    Pump();
    return g;
  }
  Integer changes = 0;
};

TEST_F(RadioGroup, FieldSelectsTheButtonOfItsValue) {
  TVnDBRadioGroup* g = MakeGroup();
  struct Case {
    Integer id;         // the record
    const char* kind;   // its field text written first (nullptr: as loaded)
    Integer index;
  } cases[] = {{1, nullptr, 0}, {2, nullptr, -1},  // "N" is no value: No's value is its caption
               {3, nullptr, -1}, {4, nullptr, 2}, {2, "No", 1}, {2, "yes", -1}};
  for (const Case& c : cases) {
    GoTo(c.id);
    if (c.kind) {
      data->Edit();
      data->FieldByName("Kind")->SetAsString(c.kind);
      data->Post();
    }
    EXPECT_EQ(g->ItemIndex(), c.index) << c.id << " " << (c.kind ? c.kind : "");
    EXPECT_EQ(g->Value(), data->FieldByName("Kind")->Text());
  }
}

TEST_F(RadioGroup, ValueFiresOnChangeOnlyWhenItChanges) {
  TVnDBRadioGroup* g = MakeGroup();
  changes = 0;
  g->SetValue("Y");
  EXPECT_EQ(changes, 0);
  g->SetValue("X");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(g->ItemIndex(), 2);
  g->SetValue("Q");  // kept, no button
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(g->ItemIndex(), -1);
  EXPECT_EQ(g->Value(), "Q");
}

TEST_F(RadioGroup, ClickWritesTheButtonsValueIntoTheRecord) {
  TVnDBRadioGroup* g = MakeGroup();
  GoTo(1);
  Input.Click(g->Buttons(2));
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_EQ(g->ItemIndex(), 2);
  EXPECT_EQ(g->Value(), "X");
  data->Post();
  EXPECT_EQ(data->FieldByName("Kind")->AsString(), "X");
  // No's value is its caption.
  Input.Click(g->Buttons(1));
  data->Post();
  EXPECT_EQ(data->FieldByName("Kind")->AsString(), "No");
  // Esc shows the field's value again.
  Input.Click(g->Buttons(0));
  EXPECT_EQ(g->ItemIndex(), 0);
  Input.Key(VK_ESCAPE);
  EXPECT_EQ(g->ItemIndex(), 1);
}

TEST_F(RadioGroup, ReadOnlyRefusesClicksAndSpace) {
  TVnDBRadioGroup* g = MakeGroup();
  GoTo(1);
  data->SetReadOnly(true);
  Input.Click(g->Buttons(2));
  EXPECT_EQ(g->ItemIndex(), 0);
  EXPECT_EQ(data->State(), dsBrowse);
  data->SetReadOnly(false);
  g->SetReadOnly(true);
  g->Buttons(0)->SetFocus();
  Input.Key(VK_DOWN);
  Input.Key(VK_SPACE);
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_EQ(data->FieldByName("Kind")->AsString(), "Y");
}

TEST_F(RadioGroup, SelectionFollowsChangedItemsAndValues) {
  TVnDBRadioGroup* g = MakeGroup();
  GoTo(2);  // "N": no button yet
  EXPECT_EQ(g->ItemIndex(), -1);
  // The field's text stays "N"; new values make it the second button's.
  TStringList* values = TStringList::Create();
  values->SetText("Y\nN\nX");
  g->SetValues(values);
  EXPECT_EQ(g->ItemIndex(), 1);
  // Items edited in place: a new first item moves the selection with the value.
  g->Items()->Insert(0, "None");
  g->Values()->Insert(0, "-");
  EXPECT_EQ(g->ItemIndex(), 2);
  // Values cleared: "N" matches no caption.
  values->Clear();
  g->SetValues(values);
  values->Free();
  EXPECT_EQ(g->ItemIndex(), -1);
  EXPECT_EQ(g->Value(), "N");
}

TEST_F(RadioGroup, RemovedDataSourceUnbindsTheGroup) {
  TVnDBRadioGroup* g = MakeGroup();
  TMessage get = MakeMessage(CM_GETDATALINK, 0, 0);
  g->Dispatch(get);
  EXPECT_EQ(reinterpret_cast<TFieldDataLink*>(get.Result), g->DataLink());
  source->Free();
  source = nullptr;
  EXPECT_EQ(g->DataSource(), nullptr);
  EXPECT_EQ(g->Field(), nullptr);
  EXPECT_EQ(g->Value(), "");
}

}  // namespace
}  // namespace vndbctrlstest

namespace vndbctrlstest {
namespace {

TEST_F(RadioGroup, AFailedWriteOnLeavingKeepsTheFocusInTheGroup) {
  auto* g = Make<TVnDBRadioGroup>(10, 10, 200, 100, "ID");
  g->Items()->SetText("One\nBad");
  g->Values()->SetText("1\nabc");  // not an integer
  g->SetDataSource(source);
  g->SetDataField("ID");
  auto* other = Make<TVnDBCheckBox>(10, 150, 100, 20, "Other");
  Pump();
  Input.Click(g->Buttons(1));
  ASSERT_TRUE(g->Buttons(1)->Focused());
  bool raised = false;
  try {
    other->SetFocus();
    Pump();
  } catch (const Exception&) {
    raised = true;
  }
  if (Application) raised = raised || !Application->ShownExceptions().empty();
  EXPECT_TRUE(raised);
  EXPECT_TRUE(g->Buttons(1)->Focused());
  EXPECT_EQ(data->FieldByName("ID")->AsInteger(), 1);
}

}  // namespace
}  // namespace vndbctrlstest

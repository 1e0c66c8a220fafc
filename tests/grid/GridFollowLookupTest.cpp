// A column that shows a lookup result: a new key in the grid's record fetches the result from
// the lookup dataset without moving that dataset's cursor or disturbing an edit on it.
#include "GridTestSupport.h"
#include "platform/ui/Application.h"

using namespace gridtest;

namespace {

class GridFollowLookup : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    customers = MakePeople(form);  // 1 Ann, 2 Bob, 3 Cid
    customers->AfterScroll = [this](TDataSet*) { ++customerScrolls; };
    orders = TMemoryDataSet::Create(form);
    orders->FieldDefs()->Add("OrderNo", ftInteger);
    orders->FieldDefs()->Add("CustID", ftInteger);
    orders->FieldDefs()->Add("CustName", ftString, 20);
    orders->CreateDataSet();
    orders->AppendRecord({Variant(100), Variant(1), Variant("Ann")});
    grid = PlaceGrid(orders);
    grid->Columns()->RebuildColumns();
    TVnColumn* result = grid->Columns()->GetColumn(2);
    result->SetLookupDataSet(customers);
    result->SetKeyField("CustID");
    result->SetLookupKeyField("ID");
    result->SetLookupResultField("Name");
    ShowForm();
    ASSERT_EQ(result->LookupColumn(), lcLookupResultField);
    customers->Last();
    customerScrolls = 0;
    orders->Edit();
  }
  String Shown() { return orders->FieldByName("CustName")->AsString(); }
  void SetKey(const Variant& value) { orders->FieldByName("CustID")->SetValue(value); }

  TMemoryDataSet* customers = nullptr;
  TMemoryDataSet* orders = nullptr;
  TVnDBGrid* grid = nullptr;
  int customerScrolls = 0;
};

TEST_F(GridFollowLookup, ANewKeyShowsItsResultAndLeavesTheLookupCursor) {
  const struct {
    Variant Key;
    const char* Shown;
  } cases[] = {{Variant(2), "Bob"}, {Variant(3), "Cid"}, {Variant(9), ""}, {Null(), ""}, {Variant(1), "Ann"}};
  for (const auto& c : cases) {
    SetKey(c.Key);
    EXPECT_EQ(Shown(), c.Shown) << c.Key.AsString();
    EXPECT_EQ(customers->FieldByName("ID")->AsInteger(), 3) << c.Key.AsString();
  }
  SetKey(Null());
  EXPECT_TRUE(orders->FieldByName("CustName")->IsNull());
  EXPECT_EQ(customerScrolls, 0);
}

TEST_F(GridFollowLookup, AClosedLookupDatasetIsOpenedOnlyForTheLookup) {
  customers->Close();
  SetKey(Variant(2));
  EXPECT_EQ(Shown(), "Bob");
  EXPECT_FALSE(customers->Active());
  SetKey(Null());  // a null key needs no lookup
  EXPECT_TRUE(orders->FieldByName("CustName")->IsNull());
  EXPECT_FALSE(customers->Active());
}

// While the lookup dataset is being edited the result cannot be read without posting that
// edit: the result is cleared (not left as the previous key's "Ann") and the grid beeps.
TEST_F(GridFollowLookup, AnEditOnTheLookupDatasetIsNeitherPostedNorLost) {
  int beeps = 0;
  const TBeepHook saved = SetBeepHook([&beeps](Cardinal) { ++beeps; });
  auto restore = Finally([saved] { SetBeepHook(saved); });
  customers->First();
  customers->Edit();
  customers->FieldByName("Name")->SetAsString("Draft");
  SetKey(Variant(2));
  EXPECT_EQ(customers->State(), dsEdit);
  EXPECT_EQ(customers->FieldByName("Name")->AsString(), "Draft");
  EXPECT_TRUE(orders->FieldByName("CustName")->IsNull());
  EXPECT_EQ(beeps, 1);
  customers->Cancel();
  EXPECT_EQ(customers->FieldByName("Name")->AsString(), "Ann");  // nothing was posted
  // With the lookup dataset free again the next key reads its result.
  SetKey(Variant(3));
  EXPECT_EQ(Shown(), "Cid");
  EXPECT_EQ(beeps, 1);
}

TEST_F(GridFollowLookup, AReadOnlyResultFieldIsLeftAlone) {
  orders->FieldByName("CustName")->SetReadOnly(true);
  SetKey(Variant(2));
  EXPECT_EQ(Shown(), "Ann");
}

}  // namespace

// Calculated, lookup and internal-calculated fields, persistent fields and field life cycles.
#include "platform/db/RecordScanScope.h"
#include "platform/rtl/StringList.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

template <class F>
F* AddField(TDataSet* ds, const char* name, TFieldKind kind) {
  F* field = F::Create(ds);
  field->SetFieldName(name);
  field->SetFieldKind(kind);
  field->SetDataSet(ds);
  return field;
}

// Orders with a customer number; customers with names.
struct OrdersAndCustomers {
  // The lookup source has customers 1 to 3 named Ann, Bob and Cid.
  Owned<TMemoryDataSet> customers{MakePeople({{1, "Ann", 0}, {2, "Bob", 0}, {3, "Cid", 0}})};
  Owned<TMemoryDataSet> orders{TMemoryDataSet::Create(nullptr)};
  // This points at the lookup field, which orders owns.
  TStringField* customer = nullptr;

  explicit OrdersAndCustomers(bool cache) {
    orders->FieldDefs()->Add("OrderNo", ftInteger);
    orders->FieldDefs()->Add("CustNo", ftInteger);
    // acCombineAlways lets OrderNo and CustNo still get fields from the definitions beside the
    // added lookup field. FieldByName relies on them below.
    orders->FieldOptions()->SetAutoCreateMode(acCombineAlways);
    customer = AddField<TStringField>(orders.get(), "Customer", fkLookup);
    customer->SetLookupDataSet(customers.get());
    customer->SetKeyFields("CustNo");
    customer->SetLookupKeyFields("ID");
    customer->SetLookupResultField("Name");
    customer->SetLookupCache(cache);
    orders->CreateDataSet();
    // Order 10 points to Bob, 11 to Cid, and 12 to customer 9, which does not exist. Hence the
    // expected {"Bob", "Cid", "-"}.
    for (auto [order, customerNo] : {std::pair{10, 2}, {11, 3}, {12, 9}}) {
      orders->Append();
      orders->FieldByName("OrderNo")->SetAsInteger(order);
      orders->FieldByName("CustNo")->SetAsInteger(customerNo);
      orders->Post();
    }
    orders->First();
  }

  // Shown walks from First to Eof and leaves the cursor at Eof. A Null lookup shows as "-".
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    orders->First();
    while (!orders->Eof()) {
      shown.push_back(customer->IsNull() ? "-" : customer->AsString());
      orders->Next();
    }
    return shown;
  }
};

// Ten records with a calculated field "Twice" (twice the amount), counting its calculations.
TFloatField* AddTwice(TMemoryDataSet* ds, int& calculations) {
  // The dataset is closed so the calculated field joins the others when it opens again.
  ds->Close();
  ds->FieldOptions()->SetAutoCreateMode(acCombineAlways);
  auto* twice = AddField<TFloatField>(ds, "Twice", fkCalculated);
  // The counter is captured by reference, so it must outlive every use of the handler. Amount 10
  // on the first record gives Twice 20.
  ds->OnCalcFields = [&calculations](TDataSet* d) {
    ++calculations;
    EXPECT_EQ(d->State(), dsCalcFields);
    d->FieldByName("Twice")->SetAsFloat(d->FieldByName("Amount")->AsFloat() * 2);
  };
  ds->Open();
  return twice;
}

// A lookup field of a blob type (its value set as a whole text, record by record): each order
// shows its customer's text, an unknown customer none, with the lookup cache and without; the
// field's OnValidate still runs as each value is set.
TEST(LookupFields, BlobLookupShowsEachRecordsValue) {
  for (const bool cache : {false, true}) {
    Owned<TMemoryDataSet> customers(MakePeople({{1, "Ann", 0}, {2, "Bob", 0}, {3, "Cid", 0}}));
    Owned<TMemoryDataSet> orders(TMemoryDataSet::Create(nullptr));
    orders->FieldDefs()->Add("CustNo", ftInteger);
    orders->FieldOptions()->SetAutoCreateMode(acCombineAlways);
    auto* notes = AddField<TMemoField>(orders.get(), "Notes", fkLookup);
    notes->SetLookupDataSet(customers.get());
    notes->SetKeyFields("CustNo");
    notes->SetLookupKeyFields("ID");
    notes->SetLookupResultField("Name");
    notes->SetLookupCache(cache);
    int checks = 0;
    notes->OnValidate = [&](TField*) { ++checks; };
    orders->CreateDataSet();
    // Customers 2, 9, 3 and 2 should show Bob, none, Cid and Bob.
    for (int customerNo : {2, 9, 3, 2}) {
      orders->Append();
      orders->FieldByName("CustNo")->SetAsInteger(customerNo);
      orders->Post();
    }
    std::vector<std::string> shown;
    // The counter is cleared after the appends, so only values set while browsing are counted.
    checks = 0;
    for (orders->First(); !orders->Eof(); orders->Next()) shown.push_back(notes->IsNull() ? "-" : notes->AsString());
    EXPECT_EQ(shown, (std::vector<std::string>{"Bob", "-", "Cid", "Bob"})) << cache;
    EXPECT_GE(checks, 3) << cache;  // each record with a customer set its value at least once
  }
}

TEST(CalculatedFields, OnCalcFieldsFillsEveryRecordAndFollowsEdits) {
  Owned<TMemoryDataSet> ds(MakeTen());
  int calculations = 0;
  TFloatField* twice = AddTwice(ds.get(), calculations);
  // The first record's Amount is 10, giving 20. The last record's Amount is 100, giving 200.
  EXPECT_EQ(twice->AsFloat(), 20);
  ds->Last();
  EXPECT_EQ(twice->AsFloat(), 200);
  // A calculated field has FieldNo 0 and cannot be set outside the calculation state, so
  // SetAsFloat raises.
  EXPECT_EQ(twice->FieldNo(), 0);
  EXPECT_FALSE(twice->CanModify());
  EXPECT_THROW(twice->SetAsFloat(1), EDatabaseError);
  ds->Edit();
  ds->FieldByName("Amount")->SetAsFloat(7);
  EXPECT_EQ(twice->AsFloat(), 14);  // recalculated on the field change
  ds->Post();
  EXPECT_EQ(twice->AsFloat(), 14);
  EXPECT_GT(calculations, 0);
}

// A scan that reads data fields alone may leave the calculations out, for its dataset only and
// only while the scope lasts; the records shown keep theirs.
TEST(CalculatedFields, AScanWithoutThemLeavesOutItsRecordsCalculationsOnly) {
  Owned<TMemoryDataSet> ds(MakeTen());
  int calculations = 0;
  TFloatField* twice = AddTwice(ds.get(), calculations);
  Owned<TMemoryDataSet> other(MakeTen());
  // scanned returns how many times OnCalcFields ran during one full ScanRecords pass over
  // scannedSet.
  auto scanned = [&](TDataSet* scannedSet) {
    calculations = 0;
    double amounts = 0;
    scannedSet->ScanRecords([&] {
      amounts += scannedSet->FieldByName("Amount")->AsFloat();
      return true;
    });
    EXPECT_GT(amounts, 0);
    return calculations;
  };
  EXPECT_GE(scanned(ds.get()), 10);
  {
    // A scope opened on the other dataset must leave ds's ten calculations untouched.
    TRecordScanWithoutCalcFields withoutCalcFields(other.get());
    EXPECT_GE(scanned(ds.get()), 10) << "a scope for another dataset";
  }
  {
    TRecordScanWithoutCalcFields withoutCalcFields(ds.get());
    EXPECT_EQ(scanned(ds.get()), 0);
    calculations = 0;
    ds->Last();  // the records shown are calculated as ever
    EXPECT_GT(calculations, 0);
    EXPECT_EQ(twice->AsFloat(), ds->FieldByName("Amount")->AsFloat() * 2);
  }
  // Once the scope ends, the scan calculates every record again.
  EXPECT_GE(scanned(ds.get()), 10);
}

// A memo field of an application's own that hears each value set on it.
class TCountingMemoField : public TMemoField {
  VCL_CLASS(TCountingMemoField, TMemoField)
 public:
  using TMemoField::TMemoField;
  // Sets counts each call of the override, which still stores the value through the base setter.
  int Sets = 0;
  void SetAsString(const String& value) override {
    ++Sets;
    TMemoField::SetAsString(value);
  }
};

// A blob lookup of the platform's own class with nothing hooked keeps the looked-up value as it
// is; one whose class sets values its own way, or with OnValidate, still hears each record's
// value. Either way every record shows its own value, a missing or empty one as Null.
TEST(LookupFields, BlobLookupSkipsTheSettersOnlyWhereNothingHooksThem) {
  enum THook { hkNone, hkOwnSetter, hkOnValidate };
  for (const bool cache : {false, true}) {
    for (const THook hook : {hkNone, hkOwnSetter, hkOnValidate}) {
      // Customer 2 has a Null name. It must show as "-", just like an order whose customer does
      // not exist.
      Owned<TMemoryDataSet> customers(MakePeople({{1, "Ann", 0}, {2, nullptr, 0}, {3, "Cid", 0}}));
      Owned<TMemoryDataSet> orders(TMemoryDataSet::Create(nullptr));
      orders->FieldDefs()->Add("CustNo", ftInteger);
      orders->FieldOptions()->SetAutoCreateMode(acCombineAlways);
      TMemoField* notes = hook == hkOwnSetter ? AddField<TCountingMemoField>(orders.get(), "Notes", fkLookup)
                                               : AddField<TMemoField>(orders.get(), "Notes", fkLookup);
      notes->SetLookupDataSet(customers.get());
      notes->SetKeyFields("CustNo");
      notes->SetLookupKeyFields("ID");
      notes->SetLookupResultField("Name");
      notes->SetLookupCache(cache);
      int checks = 0;
      if (hook == hkOnValidate) notes->OnValidate = [&](TField*) { ++checks; };
      orders->CreateDataSet();
      // Customers 3, 2, 9, 1 and 3 give Cid, "-" (Null name), "-" (no customer), Ann and Cid.
      for (int customerNo : {3, 2, 9, 1, 3}) {
        orders->Append();
        orders->FieldByName("CustNo")->SetAsInteger(customerNo);
        orders->Post();
      }
      // The cast yields null unless the hook is hkOwnSetter, so only that run checks Sets.
      auto* counting = dynamic_cast<TCountingMemoField*>(notes);
      if (counting) counting->Sets = 0;
      checks = 0;
      std::vector<std::string> shown;
      for (orders->First(); !orders->Eof(); orders->Next()) shown.push_back(notes->IsNull() ? "-" : notes->AsString());
      // The name labels a failure with its cache and hook, such as "1/2".
      const std::string name = std::to_string(cache) + "/" + std::to_string(hook);
      EXPECT_EQ(shown, (std::vector<std::string>{"Cid", "-", "-", "Ann", "Cid"})) << name;
      if (counting) {
        EXPECT_GE(counting->Sets, 3) << name;  // each record with a name set it
      }
      if (hook == hkOnValidate) {
        EXPECT_GE(checks, 3) << name;
      }
    }
  }
}

// A lookup by two key fields finds each record's pair; keys named again after a close are the
// ones looked up at the next open.
TEST(LookupFields, KeyFieldsFollowTheirNamesAcrossOpens) {
  for (const bool cache : {false, true}) {
    // Customer ID 1 appears twice with different Amounts, so only the pair of keys tells Ann from
    // Amy.
    Owned<TMemoryDataSet> customers(MakePeople({{1, "Ann", 10}, {1, "Amy", 20}, {2, "Bob", 10}}));
    Owned<TMemoryDataSet> orders(TMemoryDataSet::Create(nullptr));
    orders->FieldDefs()->Add("CustNo", ftInteger);
    orders->FieldDefs()->Add("Branch", ftInteger);
    orders->FieldDefs()->Add("Other", ftInteger);
    orders->FieldOptions()->SetAutoCreateMode(acCombineAlways);
    auto* customer = AddField<TStringField>(orders.get(), "Customer", fkLookup);
    customer->SetLookupDataSet(customers.get());
    customer->SetKeyFields("CustNo;Branch");
    customer->SetLookupKeyFields("ID;Amount");
    customer->SetLookupResultField("Name");
    customer->SetLookupCache(cache);
    orders->CreateDataSet();
    for (auto [no, branch, other] : {std::tuple{1, 20, 10}, {2, 10, 20}, {1, 10, 20}}) {
      orders->Append();
      orders->FieldByName("CustNo")->SetAsInteger(no);
      orders->FieldByName("Branch")->SetAsInteger(branch);
      orders->FieldByName("Other")->SetAsInteger(other);
      orders->Post();
    }
    const auto shown = [&] {
      std::vector<std::string> names;
      for (orders->First(); !orders->Eof(); orders->Next())
        names.push_back(customer->IsNull() ? "-" : customer->AsString());
      return names;
    };
    // With CustNo;Branch matched to ID;Amount, (1,20) finds Amy, (2,10) Bob and (1,10) Ann.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Amy", "Bob", "Ann"})) << cache;
    orders->Close();
    // The keys are renamed only while closed. After reopening, (1,10) finds Ann, (2,20) finds
    // nothing and (1,20) finds Amy.
    customer->SetKeyFields("CustNo;Other");
    orders->Open();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Ann", "-", "Amy"})) << cache;
  }
}

// A scan's visit reads each record's calculated fields as the record has them, worked out once
// for it, through the records read and the bookmarks visited alike.
TEST(CalculatedFields, AScanWorksOutEachRecordVisitedOnce) {
  Owned<TMemoryDataSet> ds(MakeTen());
  int calculations = 0;
  TFloatField* twice = AddTwice(ds.get(), calculations);
  TBookmarkArray marks;
  // The bookmarks mark records 2, 5 and 9. With Amount ten times the record number, their Twice
  // values are 40, 100 and 180.
  for (int recNo : {2, 5, 9}) {
    ds->SetRecNo(recNo);
    marks.push_back(ds->Bookmark());
  }
  std::vector<double> seen;
  auto visit = [&] {
    EXPECT_EQ(twice->AsFloat(), ds->FieldByName("Amount")->AsFloat() * 2);
    seen.push_back(twice->AsFloat());
    return true;
  };
  calculations = 0;
  ds->ScanRecords(visit);
  // One calculation per record of the ten shows that no record was worked out twice.
  EXPECT_EQ(calculations, 10);
  EXPECT_EQ(seen.size(), 10U);
  calculations = 0;
  seen.clear();
  ds->ScanBookmarks(marks, [&](size_t) { return visit(); });
  // Only the three bookmarked records are calculated, not the ones between them.
  EXPECT_EQ(calculations, 3);
  EXPECT_EQ(seen, (std::vector<double>{40, 100, 180}));
}

// The cache finds whole-number keys by their value whatever their width, the first item of a
// key where several have it; other keys are compared one by one as ever.
TEST(LookupFields, CacheListFindsKeysOfEveryKind) {
  Owned<TLookupList> list(TLookupList::Create());
  const auto text = [&](const Variant& key) {
    const Variant value = list->ValueOfKey(key);
    return value.IsNull() ? std::string("-") : value.AsString();
  };
  // Each lookup runs with and without a text key, so whole-number matching holds whether or not
  // the list has other keys.
  for (bool textKeyToo : {false, true}) {
    list->Clear();
    list->Add(Variant(1), Variant("one"));
    // Key 2 is added twice, as Int64 and as Integer, so a lookup must return the first item:
    // "two".
    list->Add(Variant(Int64{2}), Variant("two"));
    list->Add(Variant(2), Variant("second two"));
    if (textKeyToo) list->Add(Variant("k"), Variant("text key"));
    EXPECT_EQ(text(Variant(2)), "two") << textKeyToo;
    EXPECT_EQ(text(Variant(Int64{1})), "one") << textKeyToo;
    // A float 2.0 and the text "2" also match the whole-number key 2. Key 3 and Null find nothing.
    EXPECT_EQ(text(Variant(2.0)), "two") << textKeyToo;
    EXPECT_EQ(text(Variant("2")), "two") << textKeyToo;
    EXPECT_EQ(text(Variant(3)), "-") << textKeyToo;
    EXPECT_EQ(text(Null()), "-") << textKeyToo;
    EXPECT_EQ(text(Variant("k")), textKeyToo ? "text key" : "-");
  }
}

TEST(LookupFields, ShowTheResultOfTheLookupDataset) {
  for (bool cache : {false, true}) {
    OrdersAndCustomers t(cache);
    EXPECT_EQ(t.Shown(), (std::vector<std::string>{"Bob", "Cid", "-"})) << cache;
    EXPECT_EQ(t.customer->FieldKind(), fkLookup);
    t.orders->First();
    t.orders->Edit();
    // In edit state the lookup follows the new CustNo at once, before Post.
    t.orders->FieldByName("CustNo")->SetAsInteger(1);
    EXPECT_EQ(t.customer->AsString(), "Ann") << cache;
    t.orders->Post();
    EXPECT_EQ(t.Shown(), (std::vector<std::string>{"Ann", "Cid", "-"})) << cache;
  }
}

TEST(LookupFields, CacheShowsTheValuesOfItsLastRefresh) {
  OrdersAndCustomers t(true);
  t.customers->First();
  t.customers->Edit();
  t.customers->FieldByName("Name")->SetAsString("Anna");
  t.customers->Post();
  t.orders->First();
  t.orders->Edit();
  t.orders->FieldByName("CustNo")->SetAsInteger(1);
  // The cache still holds the name read before the rename, so it shows "Ann".
  EXPECT_EQ(t.customer->AsString(), "Ann");
  t.customer->RefreshLookupList();
  // CustNo is set again so the field looks up after the refresh and shows "Anna".
  t.orders->FieldByName("CustNo")->SetAsInteger(1);
  EXPECT_EQ(t.customer->AsString(), "Anna");
}

TEST(LookupFields, IncompleteDefinitionRaisesOnOpen) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  ds->FieldDefs()->Add("CustNo", ftInteger);
  ds->FieldOptions()->SetAutoCreateMode(acCombineAlways);
  auto* lookup = AddField<TStringField>(ds.get(), "Customer", fkLookup);
  // Only the key fields are set, with no lookup dataset or result field.
  lookup->SetKeyFields("CustNo");
  try {
    ds->Open();
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Lookup information for field 'Customer' is incomplete");
  }
  // The failed Open leaves the dataset closed.
  EXPECT_FALSE(ds->Active());
  EXPECT_NE(ds->FindField("Customer"), nullptr);  // persistent fields stay
  EXPECT_EQ(ds->FindField("CustNo"), nullptr);    // default fields went
}

TEST(LookupFields, RefuseTheirOwnDatasetAsLookupSource) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->Close();
  auto* lookup = AddField<TStringField>(ds.get(), "Self", fkLookup);
  // A lookup field may not use its own dataset as its source, and setting it raises.
  EXPECT_THROW(lookup->SetLookupDataSet(ds.get()), EDatabaseError);
}

TEST(LookupFields, ForgetAFreedLookupDataset) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  ds->FieldDefs()->Add("CustNo", ftInteger);
  auto* lookup = AddField<TStringField>(ds.get(), "Customer", fkLookup);
  TMemoryDataSet* customers = MakeTen();
  lookup->SetLookupDataSet(customers);
  // Freeing the source dataset clears the field's reference to it rather than leaving it dangling.
  customers->Free();
  EXPECT_EQ(lookup->LookupDataSet(), nullptr);
}

TEST(InternalCalcFields, AreStoredWithTheRecordAndComputedWhenPosting) {
  Owned<TMemoryDataSet> ds(MakeTen());
  // As a tree view adds its fields: keep the open fields, close, add from a definition.
  ds->Fields()->SetLifeCycles({lcPersistent});
  EXPECT_EQ(ds->Fields()->LifeCycles(), TFieldLifeCycles{lcPersistent});
  ds->Close();
  EXPECT_EQ(ds->FieldCount(), 3);
  TFieldDef* def = ds->FieldDefs()->AddFieldDef();
  def->SetName("Level");
  def->SetDataType(ftInteger);
  def->SetInternalCalcField(true);
  TField* level = def->CreateField(ds.get());
  level->SetVisible(false);
  EXPECT_EQ(level->FieldKind(), fkInternalCalc);
  std::vector<TDataSetState> states;
  // The handler records each state it runs in. It fills Level with -1 only in the internal-calc
  // state and only when nothing set it.
  ds->OnCalcFields = [&](TDataSet* d) {
    states.push_back(d->State());
    if (d->State() == dsInternalCalc && d->FieldByName("Level")->IsNull()) d->FieldByName("Level")->SetAsInteger(-1);
  };
  ds->Open();
  EXPECT_EQ(ds->RecordCount(), 10);  // the records stayed
  EXPECT_TRUE(level->IsNull());
  ds->Edit();
  level->SetAsInteger(3);
  // Level was set to 3 before Post, so the handler leaves it.
  ds->Post();
  EXPECT_EQ(level->AsInteger(), 3);
  ds->Next();
  ds->Edit();
  ds->FieldByName("Name")->SetAsString("x");
  ds->Post();
  // The next record's Level was Null at Post, so the handler filled it with -1.
  EXPECT_EQ(level->AsInteger(), -1);
  ds->Close();
  ds->Open();
  // After reopening, the first record shows 3 again, so the value was stored with the record.
  EXPECT_EQ(level->AsInteger(), 3);
  // Two internal-calc passes mean one for each of the two Posts.
  EXPECT_EQ(std::count(states.begin(), states.end(), dsInternalCalc), 2);
}

TEST(PersistentFields, DefineTheDatasetWhenThereAreNoDefinitions) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  auto* id = AddField<TIntegerField>(ds.get(), "ID", fkData);
  auto* name = AddField<TStringField>(ds.get(), "Name", fkData);
  name->SetSize(8);
  ds->CreateDataSet();
  // With no definitions, CreateDataSet builds them from the two persistent fields, taking Name's
  // size of 8.
  EXPECT_EQ(ds->FieldDefs()->Count(), 2);
  EXPECT_EQ(ds->FieldDefs()->Items(1)->Size(), 8);
  ds->AppendRecord({1, "abcdefghij"});
  // The ten-character value is cut to the field's size of 8.
  EXPECT_EQ(name->AsString(), "abcdefgh");
  EXPECT_EQ(id->FieldNo(), 1);
  EXPECT_FALSE(ds->DefaultFields());
  ds->Close();
  // Both persistent fields outlive Close.
  EXPECT_EQ(ds->FieldCount(), 2);
  TStrings* names = TStringList::Create();
  auto release = Finally([&] { names->Free(); });
  ds->GetFieldNames(names);
  EXPECT_EQ(names->CommaText(), "ID,Name");
}

TEST(PersistentFields, OfTheWrongTypeAreRefused) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  ds->FieldDefs()->Add("ID", ftInteger);
  AddField<TStringField>(ds.get(), "ID", fkData);
  try {
    ds->Open();
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    // The message names the field's type first and the definition's type second.
    EXPECT_EQ(e.Message(), "Type mismatch for field 'ID', expecting: String actual: Integer");
  }
}

TEST(DefaultFields, AreMadeAtOpenAndFreedAtClose) {
  Owned<TMemoryDataSet> ds(MakeTen());
  EXPECT_TRUE(ds->DefaultFields());
  EXPECT_EQ(ds->Fields()->LifeCycles(), TFieldLifeCycles{lcAutomatic});
  // FindField matches "name" to the field Name regardless of case.
  EXPECT_NE(ds->FindField("name"), nullptr);
  ds->Close();
  EXPECT_EQ(ds->FieldCount(), 0);
  TStrings* names = TStringList::Create();
  auto release = Finally([&] { names->Free(); });
  ds->GetFieldNames(names);
  // The fields are gone, but GetFieldNames still lists the names from the definitions.
  EXPECT_EQ(names->CommaText(), "ID,Name,Amount");
}

TEST(DefaultFields, FreeingAFieldClosesItsDataset) {
  Owned<TMemoryDataSet> ds(MakeTen());
  // Freeing one default field closes the dataset. The freed field is then no longer found.
  ds->FieldByName("Amount")->Free();
  EXPECT_FALSE(ds->Active());
  EXPECT_EQ(ds->FindField("Amount"), nullptr);
}

}  // namespace

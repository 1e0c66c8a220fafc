// Persistent fields owned by another component than their dataset (a form, as its stored form
// makes them): the form, the dataset and the fields may go in any order.
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

template <class F>
F* MakeField(TComponent* owner, const char* name) {
  F* field = F::Create(owner);
  field->SetFieldName(name);
  return field;
}

enum TCreationOrder { coDataSetFirst, coFieldsFirst };

// A form owning a people table and its persistent fields: ID, Name, Place (City), the calculated
// Label, and the lookup Nick from a second table. The form creates them in the given order and
// the table is open on three rows.
struct PeopleForm {
  TComponent* form = TComponent::Create(nullptr);
  TMemoryDataSet* people = nullptr;
  TMemoryDataSet* nicks = nullptr;
  TIntegerField* id = nullptr;
  TStringField* name = nullptr;
  TADTField* place = nullptr;
  TStringField* city = nullptr;
  TStringField* label = nullptr;
  TStringField* nick = nullptr;
  TDataSource* source = nullptr;
  SpyLink* link = SpyLink::Create();

  explicit PeopleForm(TCreationOrder order) {
    if (order == coDataSetFirst) MakeDataSets();
    id = MakeField<TIntegerField>(form, "ID");
    name = MakeField<TStringField>(form, "Name");
    place = MakeField<TADTField>(form, "Place");
    city = MakeField<TStringField>(form, "City");
    label = MakeField<TStringField>(form, "Label");
    label->SetFieldKind(fkCalculated);
    nick = MakeField<TStringField>(form, "Nick");
    nick->SetFieldKind(fkLookup);
    if (order == coFieldsFirst) MakeDataSets();
    for (TField* field : std::initializer_list<TField*>{id, name, place, label, nick}) field->SetDataSet(people);
    city->SetParentField(place);
    nick->SetLookupDataSet(nicks);
    nick->SetKeyFields("ID");
    nick->SetLookupKeyFields("ID");
    nick->SetLookupResultField("Name");
    people->OnCalcFields = [this](TDataSet* ds) {
      if (TField* text = ds->FindField("Name")) label->SetAsString(text->AsString() + "!");
    };
    people->CreateDataSet();
    for (auto [key, text, town] : {std::tuple{1, "Ann", "Oslo"}, {2, "Bob", "Rome"}, {3, "Cid", "Lima"}}) {
      people->Append();
      id->SetAsInteger(key);
      name->SetAsString(text);
      city->SetAsString(town);
      people->Post();
    }
    people->First();
    link->SetDataSource(source);
  }
  ~PeopleForm() {
    link->Free();
    vcl::Free(form);
  }

  void MakeDataSets() {
    nicks = MakePeople({{1, "Annie", 0}, {3, "Cidder", 0}}, form);
    people = TMemoryDataSet::Create(form);
    source = TDataSource::Create(form);
    source->SetDataSet(people);
  }
};

// The form frees whatever it created last first: the fields before the open table, or the
// table before its fields. Either way nothing reaches a freed field (the sanitizer build checks).
TEST(FieldOwnership, FormFreesAnOpenDataSetAndItsFieldsInEitherOrder) {
  for (TCreationOrder order : {coDataSetFirst, coFieldsFirst}) {
    SCOPED_TRACE(order == coDataSetFirst ? "data set first" : "fields first");
    PeopleForm view(order);
    ASSERT_EQ(view.label->AsString(), "Ann!");
    ASSERT_EQ(view.nick->AsString(), "Annie");
    ASSERT_EQ(view.city->AsString(), "Oslo");
    view.people->Edit();  // a pending edit is dropped, not posted into freed fields
    view.name->SetAsString("Changed");
    vcl::FreeAndNil(view.form);
    EXPECT_EQ(view.link->DataSet(), nullptr);
  }
}

// A table freed before the fields another component owns leaves them detached: they stay with
// their owner, answer no value, and may join another table or be freed.
TEST(FieldOwnership, DataSetFreedFirstLeavesOtherOwnersFieldsDetached) {
  PeopleForm view(coDataSetFirst);
  TStringField* loose = MakeField<TStringField>(nullptr, "Loose");  // nobody else frees it
  loose->SetFieldKind(fkCalculated);
  view.people->Close();
  loose->SetDataSet(view.people);
  const Integer owned = view.form->ComponentCount();
  view.people->Free();
  EXPECT_EQ(view.form->ComponentCount(), owned - 1);  // the table only
  for (TField* field : std::initializer_list<TField*>{view.id, view.name, view.place, view.city, view.label, view.nick})
    EXPECT_EQ(field->DataSet(), nullptr) << field->FieldName();
  EXPECT_EQ(view.city->ParentField(), view.place);
  EXPECT_THROW(view.name->AsString(), EDatabaseError);

  Owned<TMemoryDataSet> other(MakePeople({{7, "Dee", 2.5}}));
  other->Close();
  view.name->SetDataSet(other.get());
  other->Open();
  EXPECT_EQ(view.name->AsString(), "Dee");
  EXPECT_EQ(other->FieldCount(), 1);
  view.id->Free();  // detached fields go on their own too
}

// A persistent field freed while its table is open leaves the table closed and consistent;
// the table opens again on the fields it still has.
TEST(FieldOwnership, FieldFreedWhileOpenLeavesAClosedTableThatReopens) {
  struct Case {
    const char* gone;
    std::vector<String> left;
  };
  const Case cases[] = {{"Name", {"ID", "Place", "Place.City", "Label", "Nick"}},
                        {"Place.City", {"ID", "Name", "Place", "Label", "Nick"}},
                        {"Place", {"ID", "Name", "Label", "Nick"}},
                        {"Nick", {"ID", "Name", "Place", "Place.City", "Label"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gone);
    PeopleForm view(coDataSetFirst);
    view.people->Next();
    view.people->Edit();
    view.id->SetAsInteger(20);
    view.link->Clear();
    TField* gone = view.people->FieldByName(c.gone);
    const bool lookup = gone == view.nick;
    const bool parent = gone == view.place;
    gone->Free();
    if (parent) {  // its child, owned by the form, stays there detached
      EXPECT_EQ(view.city->ParentField(), nullptr);
      EXPECT_EQ(view.city->DataSet(), nullptr);
    }
    EXPECT_FALSE(view.people->Active());
    ASSERT_FALSE(view.link->Log.empty());
    EXPECT_EQ(view.link->Log.back(), "inactive");

    view.people->Open();
    std::vector<String> names;
    for (Integer i = 0; i < view.people->FieldList()->Count(); ++i)
      names.push_back(view.people->FieldList()->Fields(i)->FullName());
    EXPECT_EQ(names, c.left);
    EXPECT_EQ(view.people->FindField(c.gone), nullptr);
    EXPECT_EQ(ScanIds(view.people), (std::vector<int>{1, 2, 3}));  // the edit was cancelled
    view.people->Last();
    if (!lookup) {
      EXPECT_EQ(view.nick->AsString(), "Cidder");
    }
    view.people->Close();
    view.people->Open();
    EXPECT_TRUE(view.people->Active());
  }
}

}  // namespace

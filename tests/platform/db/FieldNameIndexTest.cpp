// Finding a field by name stays right as the field list changes: fields added, removed,
// renamed, moved and cleared, names in any case, child fields of object fields.
#include <functional>

#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

TIntegerField* AddField(TDataSet* ds, const String& name) {
  TIntegerField* field = TIntegerField::Create(ds);
  field->SetFieldName(name);
  field->SetDataSet(ds);
  return field;
}

// A closed dataset with persistent fields ID, Name, Größe.
struct NamedFields : ::testing::Test {
  Owned<TMemoryDataSet> ds{TMemoryDataSet::Create(nullptr)};
  TIntegerField* id = AddField(ds.get(), "ID");
  TIntegerField* name = AddField(ds.get(), "Name");
  TIntegerField* size = AddField(ds.get(), "Größe");
};

TEST_F(NamedFields, FindsEachNameInAnyCase) {
  const std::pair<const char*, TField*> cases[] = {
      {"ID", id},       {"id", id},        {"Id", id},         {"NAME", name}, {"name", name},
      {"Größe", size},  {"GRÖSSE", nullptr}, {"GRÖßE", size},   {"größe", size}, {"Nam", nullptr},
      {"Names", nullptr}, {"", nullptr},     {"I D", nullptr},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(ds->FindField(text), expected) << text;
  EXPECT_THROW(ds->FieldByName("Missing"), EDatabaseError);
}

TEST_F(NamedFields, FollowsAddRemoveAndRename) {
  TIntegerField* added = AddField(ds.get(), "Added");
  EXPECT_EQ(ds->FindField("ADDED"), added);

  name->SetDataSet(nullptr);
  EXPECT_EQ(ds->FindField("Name"), nullptr);
  name->SetDataSet(ds.get());
  EXPECT_EQ(ds->FindField("name"), name);

  name->SetFieldName("Title");
  EXPECT_EQ(ds->FindField("Name"), nullptr);
  EXPECT_EQ(ds->FindField("TITLE"), name);
  name->SetFieldName("title");  // only the case changes
  EXPECT_EQ(ds->FindField("Title"), name);
  // The old name is free again; a taken one is refused and changes nothing.
  AddField(ds.get(), "Name");
  EXPECT_THROW(name->SetFieldName("ID"), EDatabaseError);
  EXPECT_EQ(ds->FindField("ID"), id);
  EXPECT_EQ(ds->FindField("title"), name);

  // Moving a field keeps it found; a freed field is gone.
  added->SetIndex(0);
  EXPECT_EQ(ds->FindField("added"), added);
  added->Free();
  EXPECT_EQ(ds->FindField("Added"), nullptr);
  EXPECT_EQ(ds->Fields()->Count(), 4);
}

// The same name asked right before and right after each change (a name asked again is
// answered from the last answer while the list stays as it was).
TEST_F(NamedFields, TheSameNameAskedAgainFollowsEachChange) {
  TIntegerField* twin = TIntegerField::Create(ds.get());
  twin->SetFieldName("Name");
  const std::pair<std::function<void()>, TField*> steps[] = {
      {[] {}, name},
      {[&] { ds->Fields()->Add(twin); }, name},  // a twin after it: the first in the list wins
      {[&] { twin->SetIndex(0); }, twin},
      {[&] { twin->SetIndex(3); }, name},
      {[&] { name->SetFieldName("Title"); }, twin},
      {[&] { twin->SetDataSet(nullptr); }, nullptr},
      {[&] { twin->SetDataSet(ds.get()); }, twin},
      {[&] { twin->Free(); }, nullptr},
      {[&] { name->SetFieldName("Name"); }, name},
      {[&] { name->Free(); }, nullptr},
  };
  int step = 0;
  for (const auto& [change, expected] : steps) {
    EXPECT_EQ(ds->FindField("Name"), steps[step > 0 ? step - 1 : 0].second) << "before step " << step;
    change();
    EXPECT_EQ(ds->FindField("Name"), expected) << "after step " << step;
    ++step;
  }
}

TEST_F(NamedFields, ClearingLeavesNothingToFind) {
  ds->Fields()->Clear();
  for (const char* text : {"ID", "Name", "Größe"}) EXPECT_EQ(ds->FindField(text), nullptr) << text;
  TIntegerField* again = AddField(ds.get(), "id");
  EXPECT_EQ(ds->FindField("ID"), again);
}

// A name in the list twice (the list itself does not refuse one): the first in the list is found,
// and after it goes, the other.
TEST_F(NamedFields, RepeatedNameFindsTheFirstInTheList) {
  TIntegerField* twin = TIntegerField::Create(ds.get());
  twin->SetFieldName("NAME");
  ds->Fields()->Add(twin);
  EXPECT_EQ(ds->FindField("Name"), name);
  twin->SetIndex(0);
  EXPECT_EQ(ds->FindField("Name"), twin);
  twin->SetIndex(3);
  EXPECT_EQ(ds->FindField("Name"), name);
  name->Free();
  EXPECT_EQ(ds->FindField("name"), twin);
  twin->SetFieldName("Twin");
  EXPECT_EQ(ds->FindField("Name"), nullptr);
  EXPECT_EQ(ds->FindField("twin"), twin);
}

// Child fields: found in their parent's list by name, in the dataset by full name, also after
// a rename; the dataset opens on the renamed field.
TEST(FieldNameIndex, ChildFieldsFollowTheirRenames) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  TADTField* point = TADTField::Create(ds.get());
  point->SetFieldName("Point");
  point->SetDataSet(ds.get());
  TIntegerField* x = TIntegerField::Create(ds.get());
  x->SetFieldName("X");
  x->SetParentField(point);
  EXPECT_EQ(point->Fields()->FindField("x"), x);
  x->SetFieldName("Across");
  EXPECT_EQ(point->Fields()->FindField("X"), nullptr);
  EXPECT_EQ(point->Fields()->FindField("ACROSS"), x);
  EXPECT_EQ(ds->FindField("point.across"), x);
  ds->CreateDataSet();
  ds->AppendRecord({});
  ds->Edit();
  ds->FieldByName("Point.Across")->SetAsInteger(5);
  ds->Post();
  EXPECT_EQ(x->AsInteger(), 5);
  ds->Close();
  x->SetParentField(nullptr);
  EXPECT_EQ(point->Fields()->FindField("Across"), nullptr);
}

// Many fields made from definitions: each found by its own name.
TEST(FieldNameIndex, FindsEveryFieldOfAWideDataSet) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  for (int i = 0; i < 300; ++i) ds->FieldDefs()->Add("F" + std::to_string(i), ftInteger);
  ds->CreateDataSet();
  for (int i = 0; i < 300; ++i) EXPECT_EQ(ds->FindField("f" + std::to_string(i)), ds->Fields()->Fields(i)) << i;
  ds->Close();
  EXPECT_EQ(ds->FindField("F0"), nullptr);  // default fields go with closing
}

}  // namespace

// ADT and array fields held by the memory engine and the client dataset: definitions with child
// definitions, full names, values, ordering and searching by child fields, and the client
// dataset's file.
#include <cstring>

#include "DbTestSupport.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldTypes.h"
#include "platform/rtl/Streams.h"

using namespace dbtest;

namespace {

// ID; Address (ADT: City, Zip); Tags (array of three strings).
template <class T>
T* MakeContacts() {
  // Rows are built field by field through child full names such as "Address.City" and "Tags[0]";
  // the third row sets neither, so its ADT and tags stay null.
  T* ds = T::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  TFieldDef* address = ds->FieldDefs()->AddFieldDef();
  address->SetName("Address");
  address->SetDataType(ftADT);
  address->ChildDefs()->Add("City", ftString, 20);
  address->ChildDefs()->Add("Zip", ftString, 5);
  TFieldDef* tags = ds->FieldDefs()->AddFieldDef();
  tags->SetName("Tags");
  tags->SetDataType(ftArray);
  tags->SetSize(3);
  // Here one element definition serves all three elements. The array test below shows that no
  // definition, or two definitions for three elements, makes CreateDataSet raise.
  tags->ChildDefs()->Add("Tag", ftString, 10);
  ds->CreateDataSet();
  // A null City or Tag0 means that field is left unset for the row.
  struct Row {
    int Id;
    const char* City;
    const char* Tag0;
  };
  for (const Row& row : {Row{1, "Oslo", "a"}, Row{2, "Bergen", "b"}, Row{3, nullptr, nullptr}}) {
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(row.Id);
    if (row.City) ds->FieldByName("Address.City")->SetAsString(row.City);
    if (row.Tag0) ds->FieldByName("Tags[0]")->SetAsString(row.Tag0);
    ds->Post();
  }
  ds->First();
  return ds;
}

// FieldList is flat: it holds each parent followed by its children, each named by its full name.
// In contrast, FieldCount counts only the three top-level fields.
std::vector<String> FieldListNames(TDataSet* ds) {
  std::vector<String> names;
  for (Integer i = 0; i < ds->FieldList()->Count(); ++i) names.push_back(ds->FieldList()->Fields(i)->FullName());
  return names;
}

template <class T>
class ObjectFields : public ::testing::Test {};
using Engines = ::testing::Types<TMemoryDataSet, TClientDataSet>;
TYPED_TEST_SUITE(ObjectFields, Engines);

TYPED_TEST(ObjectFields, ChildFieldsHaveFullNamesAndAreFoundByThem) {
  Owned<TypeParam> ds(MakeContacts<TypeParam>());
  EXPECT_EQ(ds->FieldCount(), 3);
  // Parents come before their members, and array elements are numbered from 0, so the elements of
  // a size-3 array are Tags[0] to Tags[2].
  EXPECT_EQ(FieldListNames(ds.get()), (std::vector<String>{"ID", "Address", "Address.City", "Address.Zip", "Tags",
                                                           "Tags[0]", "Tags[1]", "Tags[2]"}));
  auto* address = dynamic_cast<TADTField*>(ds->FieldByName("Address"));
  ASSERT_NE(address, nullptr);
  TField* city = address->Fields()->FieldByName("City");
  EXPECT_EQ(city->ParentField(), address);
  // Lookup by full name ignores case, both through the dataset and through its Fields list.
  EXPECT_EQ(ds->FieldByName("address.city"), city);
  EXPECT_EQ(ds->Fields()->FieldByName("Address.City"), city);
  auto* tags = dynamic_cast<TArrayField*>(ds->FieldByName("Tags"));
  ASSERT_NE(tags, nullptr);
  EXPECT_EQ(tags->FieldCount(), 3);
  EXPECT_EQ(tags->Fields()->Fields(1)->FieldName(), "Tags[1]");
  EXPECT_EQ(ds->FindField("TAGS[1]"), tags->Fields()->Fields(1));
  EXPECT_EQ(ds->FindField("Address.Nope"), nullptr);
  // Tags[3] is outside 0..2. FieldByName raises for it, while FindField returns null for a missing
  // name, as with Address.Nope.
  EXPECT_THROW(ds->FieldByName("Tags[3]"), EDatabaseError);
}

TYPED_TEST(ObjectFields, ValuesArePostedCancelledAndClearedPerRecord) {
  Owned<TypeParam> ds(MakeContacts<TypeParam>());
  TField* address = ds->FieldByName("Address");
  EXPECT_EQ(ds->FieldByName("Address.City")->AsString(), "Oslo");
  EXPECT_EQ(ds->FieldByName("Tags[0]")->AsString(), "a");
  EXPECT_TRUE(ds->FieldByName("Tags[1]")->IsNull());
  ds->Next();
  EXPECT_EQ(ds->FieldByName("Address.City")->AsString(), "Bergen");
  ds->Next();
  // The third record set neither City nor Zip, so the ADT itself reads as null.
  EXPECT_TRUE(address->IsNull());

  // The ADT's value is the array of its members'; assigning one sets them all.
  ds->Edit();
  // The array has bounds 0..1, one element per member in definition order: element 0 goes to City
  // and element 1 to Zip.
  Variant value = VarArrayCreate(0, 1, varVariant);
  value.PutElement(0, Variant(String("Tromso")));
  value.PutElement(1, Variant(String("9008")));
  address->SetValue(value);
  EXPECT_EQ(ds->FieldByName("Address.Zip")->AsString(), "9008");
  // Cancel drops both members, so the third record's ADT is null again.
  ds->Cancel();
  EXPECT_TRUE(address->IsNull());
  ds->Edit();
  address->SetValue(value);
  ds->Post();
  // Moving away and back reads the posted record again from storage rather than from the edit
  // buffer.
  ds->First();
  ds->Last();
  EXPECT_EQ(ds->FieldByName("Address.City")->AsString(), "Tromso");
  const Variant read = address->Value();
  ASSERT_TRUE(read.IsArray());
  EXPECT_EQ(read.GetElement(1).AsString(), "9008");

  ds->Edit();
  // Clearing the fields clears the ADT's members too, and the posted record keeps them null.
  ds->ClearFields();
  EXPECT_TRUE(address->IsNull());
  ds->Post();
  EXPECT_TRUE(ds->FieldByName("Address.Zip")->IsNull());
}

TYPED_TEST(ObjectFields, ChildFieldsOrderFilterAndLocate) {
  Owned<TypeParam> ds(MakeContacts<TypeParam>());
  ds->SetIndexFieldNames("Address.City");
  // The sort is by a child field. Record 3's null City sorts first, then Bergen, then Oslo.
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{3, 2, 1}));  // Null first
  EXPECT_TRUE(ds->Locate("Tags[0]", Variant(String("a")), {}));
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
  ds->SetFilter("Address.City = 'Bergen'");
  ds->SetFiltered(true);
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{2}));
  // Lookup only sees records that pass the filter, so ID 1 (Oslo) gives null.
  EXPECT_TRUE(ds->Lookup("ID", 1, "Address.City").IsNull());  // filtered out
  EXPECT_EQ(ds->Lookup("ID", 2, "Address.City").AsString(), "Bergen");
}

TYPED_TEST(ObjectFields, RequiredChildFieldsAreChecked) {
  Owned<TypeParam> ds(MakeContacts<TypeParam>());
  ds->Close();
  ds->Open();
  ds->FieldByName("Address.Zip")->SetRequired(true);
  ds->Append();
  ds->FieldByName("ID")->SetAsInteger(4);
  // Zip is required but unset, so Post raises. The record is still being inserted, so setting Zip
  // and posting again succeeds and adds a fourth record.
  EXPECT_THROW(ds->Post(), EDatabaseError);
  ds->FieldByName("Address.Zip")->SetAsString("1");
  ds->Post();
  EXPECT_EQ(ds->RecordCount(), 4);
}

TEST(ObjectFields, ArrayDefinitionsNeedElementDefinitions) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  TFieldDef* tags = ds->FieldDefs()->AddFieldDef();
  tags->SetName("Tags");
  tags->SetDataType(ftArray);
  tags->SetSize(3);
  EXPECT_THROW(ds->CreateDataSet(), EDatabaseError);  // no element definition
  tags->ChildDefs()->Add("A", ftInteger);
  tags->ChildDefs()->Add("B", ftInteger);
  EXPECT_THROW(ds->CreateDataSet(), EDatabaseError);  // two definitions for three elements
  tags->SetSize(2);
  ds->CreateDataSet();  // one definition per element
  EXPECT_EQ(FieldListNames(ds.get()), (std::vector<String>{"Tags", "Tags[0]", "Tags[1]"}));
}

// Persistent ADT fields make the definitions when the dataset has none.
TEST(ObjectFields, PersistentObjectFieldsDefineTheStorage) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  // The persistent fields are owned by ds. SetParentField makes X and Y members of Point, and
  // CreateDataSet, finding no definitions, builds Point with two child definitions from them.
  TADTField* point = TADTField::Create(ds.get());
  point->SetFieldName("Point");
  point->SetDataSet(ds.get());
  for (const char* name : {"X", "Y"}) {
    TIntegerField* member = TIntegerField::Create(ds.get());
    member->SetFieldName(name);
    member->SetParentField(point);
  }
  ds->CreateDataSet();
  // An empty value list appends a record with every field null.
  ds->AppendRecord({});
  ds->Edit();
  ds->FieldByName("Point.Y")->SetAsInteger(7);
  ds->Post();
  EXPECT_EQ(ds->FieldByName("Point.Y")->AsInteger(), 7);
  EXPECT_EQ(ds->FieldDefs()->Find("Point")->ChildDefs()->Count(), 2);
}

// ---- The client dataset's file ---------------------------------------------------------------

TEST(ObjectFields, ClientDataSetFileKeepsTheStructureAndValues) {
  Owned<TClientDataSet> ds(MakeContacts<TClientDataSet>());
  TStringStream* stream = TStringStream::Create();
  // Finally frees the stream when the scope ends, even when a failed assertion returns early.
  auto release = Finally([&] { stream->Free(); });
  ds->SaveToStream(stream);
  stream->SetPosition(0);
  Owned<TClientDataSet> again(TClientDataSet::Create(nullptr));
  again->LoadFromStream(stream);
  EXPECT_EQ(FieldListNames(again.get()), FieldListNames(ds.get()));
  // The loaded definitions keep the array's size of 3 as well as the names.
  EXPECT_EQ(again->FieldDefs()->Find("Tags")->Size(), 3);
  EXPECT_EQ(again->FieldByName("Address.City")->AsString(), "Oslo");
  again->Next();
  EXPECT_EQ(again->FieldByName("Tags[0]")->AsString(), "b");
}

// A file written before object fields existed (version 1) still loads.
TEST(ObjectFields, ClientDataSetReadsFirstVersionFiles) {
  std::string bytes("VNXCDS\x1A\0", 8);
  // put32 appends a value's four bytes in host order, and putString writes a four-byte length
  // followed by the text.
  auto put32 = [&](uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
  auto putString = [&](const std::string& text) {
    put32(static_cast<uint32_t>(text.size()));
    bytes += text;
  };
  put32(1);  // version
  put32(1);  // one field
  putString("K");
  putString("Integer");
  put32(0);  // size
  put32(0);  // precision
  bytes += '\0';  // flags
  put32(0);  // no indexes
  putString("");
  putString("");
  put32(1);  // one record
  bytes += '\1';  // an integer
  const int64_t value = 42;
  bytes.append(reinterpret_cast<const char*>(&value), 8);
  uint64_t hash = 14695981039346656037ULL;
  // The checksum is computed over every byte written so far and appended as the file's last eight
  // bytes.
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ULL;
  bytes.append(reinterpret_cast<const char*>(&hash), 8);

  TBytesStream* stream = TBytesStream::Create(TBytes(bytes.begin(), bytes.end()));
  auto release = Finally([&] { stream->Free(); });
  Owned<TClientDataSet> ds(TClientDataSet::Create(nullptr));
  ds->LoadFromStream(stream);
  // The single field K is read back with the one integer value written above.
  EXPECT_EQ(ds->FieldByName("K")->AsInteger(), 42);
}

}  // namespace

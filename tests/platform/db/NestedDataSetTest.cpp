// Nested dataset fields (ftDataSet): the records of each record, shown by the field's nested
// dataset, edited through it and kept with the parent's record (and in the client dataset's
// file).
#include "DbTestSupport.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldTypes.h"
#include "platform/rtl/Streams.h"

using namespace dbtest;

namespace {

// Customers (ID) with their orders (Item, Qty) as nested records; two customers, no orders.
template <class T>
T* MakeCustomers() {
  T* ds = T::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  TFieldDef* orders = ds->FieldDefs()->AddFieldDef();
  orders->SetName("Orders");
  orders->SetDataType(ftDataSet);
  orders->ChildDefs()->Add("Item", ftString, 10);
  orders->ChildDefs()->Add("Qty", ftInteger);
  ds->CreateDataSet();
  ds->AppendRecord({1});
  ds->AppendRecord({2});
  ds->First();
  return ds;
}

TDataSet* OrdersOf(TDataSet* customers) {
  auto* field = dynamic_cast<TDataSetField*>(customers->FieldByName("Orders"));
  return field ? field->NestedDataSet() : nullptr;
}

std::vector<String> OrderItems(TDataSet* orders) {
  std::vector<String> items;
  orders->First();
  while (!orders->Eof()) {
    items.push_back(orders->FieldByName("Item")->AsString() + "x" + orders->FieldByName("Qty")->AsString());
    orders->Next();
  }
  return items;
}

template <class T>
class NestedDataSet : public ::testing::Test {};
using Engines = ::testing::Types<TMemoryDataSet, TClientDataSet>;
TYPED_TEST_SUITE(NestedDataSet, Engines);

TYPED_TEST(NestedDataSet, EachRecordKeepsItsOwnRecords) {
  Owned<TypeParam> customers(MakeCustomers<TypeParam>());
  TDataSet* orders = OrdersOf(customers.get());
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(orders->ClassType(), customers->ClassType());
  EXPECT_TRUE(orders->Active());
  EXPECT_EQ(orders->ParentDataSet(), customers.get());
  EXPECT_TRUE(orders->IsEmpty());
  EXPECT_TRUE(customers->FieldByName("Orders")->IsNull());

  // Changing the nested records puts the parent into edit state; its Post keeps them.
  orders->AppendRecord({"pen", 2});
  EXPECT_EQ(customers->State(), dsEdit);
  orders->AppendRecord({"ink", 1});
  customers->Post();
  customers->Next();
  EXPECT_TRUE(orders->IsEmpty());
  orders->AppendRecord({"pad", 5});
  customers->Post();

  customers->First();
  EXPECT_EQ(OrderItems(orders), (std::vector<String>{"penx2", "inkx1"}));
  customers->Next();
  EXPECT_EQ(OrderItems(orders), (std::vector<String>{"padx5"}));
  EXPECT_FALSE(customers->FieldByName("Orders")->IsNull());
}

TYPED_TEST(NestedDataSet, TheParentsCancelAndPostDecide) {
  Owned<TypeParam> customers(MakeCustomers<TypeParam>());
  TDataSet* orders = OrdersOf(customers.get());
  orders->AppendRecord({"pen", 2});
  customers->Post();

  // A pending nested edit is posted with the parent...
  orders->Edit();
  orders->FieldByName("Qty")->SetAsInteger(7);
  customers->Post();
  EXPECT_EQ(orders->State(), dsBrowse);
  customers->Next();
  customers->First();
  EXPECT_EQ(OrderItems(orders), (std::vector<String>{"penx7"}));

  // ... and cancelling the parent drops every change of its nested records.
  orders->Delete();
  EXPECT_TRUE(orders->IsEmpty());
  customers->Cancel();
  EXPECT_EQ(OrderItems(orders), (std::vector<String>{"penx7"}));

  // A value given to the field itself shows at once.
  customers->Edit();
  customers->ClearFields();
  EXPECT_TRUE(orders->IsEmpty());
  customers->Cancel();
  EXPECT_FALSE(orders->IsEmpty());
}

TYPED_TEST(NestedDataSet, LinksOfTheNestedDataSetFollowTheParent) {
  Owned<TypeParam> customers(MakeCustomers<TypeParam>());
  TDataSet* orders = OrdersOf(customers.get());
  orders->AppendRecord({"pen", 2});
  customers->Post();
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  source->SetDataSet(orders);
  SpyLink link;
  link.SetDataSource(source.get());
  link.Clear();
  customers->Next();
  EXPECT_EQ(link.Log, (std::vector<std::string>{"changed"}));
  EXPECT_TRUE(orders->IsEmpty());
  link.SetDataSource(nullptr);
}

// The nested dataset of a default field goes with the field when the parent closes; data
// sources showing it hear of it.
TEST(NestedDataSet, ClosingTheParentReleasesTheNestedDataSet) {
  Owned<TMemoryDataSet> customers(MakeCustomers<TMemoryDataSet>());
  TDataSet* orders = OrdersOf(customers.get());
  orders->AppendRecord({"pen", 2});
  customers->Post();
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  source->SetDataSet(orders);
  customers->Close();
  EXPECT_EQ(source->DataSet(), nullptr);
  customers->Open();
  EXPECT_EQ(OrderItems(OrdersOf(customers.get())), (std::vector<String>{"penx2"}));
}

// A dataset of the application's can show a (persistent) dataset field; it opens and closes
// with the parent and cannot open without it.
TEST(NestedDataSet, AnOwnNestedDataSetFollowsItsParent) {
  Owned<TMemoryDataSet> customers(MakeCustomers<TMemoryDataSet>());
  customers->Fields()->SetLifeCycles({lcPersistent});
  auto* field = dynamic_cast<TDataSetField*>(customers->FieldByName("Orders"));
  Owned<TMemoryDataSet> own(TMemoryDataSet::Create(nullptr));
  own->SetDataSetField(field);
  EXPECT_EQ(field->NestedDataSet(), own.get());
  own->Open();
  own->AppendRecord({"pen", 1});
  customers->Post();
  customers->Close();
  EXPECT_FALSE(own->Active());
  EXPECT_THROW(own->Open(), EDatabaseError);
  customers->Open();
  EXPECT_TRUE(own->Active());
  EXPECT_EQ(OrderItems(own.get()), (std::vector<String>{"penx1"}));
  EXPECT_THROW(field->SetNestedDataSet(customers.get()), EDatabaseError);  // circular
}

TEST(NestedDataSet, ClientDataSetFileKeepsNestedRecords) {
  Owned<TClientDataSet> customers(MakeCustomers<TClientDataSet>());
  OrdersOf(customers.get())->AppendRecord({"pen", 2});
  customers->Post();
  TStringStream* stream = TStringStream::Create();
  auto release = Finally([&] { stream->Free(); });
  customers->SaveToStream(stream);

  stream->SetPosition(0);
  Owned<TClientDataSet> again(TClientDataSet::Create(nullptr));
  again->LoadFromStream(stream);
  EXPECT_EQ(OrderItems(OrdersOf(again.get())), (std::vector<String>{"penx2"}));

  // Damage inside the nested records (with a checksum that matches) is found before anything
  // changes.
  std::string bytes = stream->DataString();
  const size_t pen = bytes.find("pen");
  ASSERT_NE(pen, std::string::npos);
  bytes[pen - 4] = '\x7F';  // the text's length
  uint64_t hash = 14695981039346656037ULL;
  for (size_t i = 0; i + 8 < bytes.size(); ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ULL;
  bytes.replace(bytes.size() - 8, 8, reinterpret_cast<const char*>(&hash), 8);
  TBytesStream* damaged = TBytesStream::Create(TBytes(bytes.begin(), bytes.end()));
  auto releaseDamaged = Finally([&] { damaged->Free(); });
  EXPECT_THROW(again->LoadFromStream(damaged), EDatabaseError);
  EXPECT_EQ(OrderItems(OrdersOf(again.get())), (std::vector<String>{"penx2"}));
}

}  // namespace

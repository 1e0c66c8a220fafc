// Master and detail: MasterSource and MasterFields of the memory engine's datasets, DataSource
// of the ADO queries, and the properties as the grid's order writers read them by name.
#include "DbTestSupport.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Published.h"

using namespace dbtest;

namespace {

// Customers 1..3 and their orders (Customer, Item): 1 has two, 2 none, 3 one.
struct Shop {
  Owned<TClientDataSet> Customers{TClientDataSet::Create(nullptr)};
  Owned<TClientDataSet> Orders{TClientDataSet::Create(nullptr)};
  Owned<TDataSource> Source{TDataSource::Create(nullptr)};
  Shop() {
    Customers->FieldDefs()->Add("ID", ftInteger);
    Customers->CreateDataSet();
    for (int id : {1, 2, 3}) Customers->AppendRecord({id});
    Customers->First();
    Orders->FieldDefs()->Add("Customer", ftInteger);
    Orders->FieldDefs()->Add("Item", ftString, 10);
    Orders->CreateDataSet();
    Orders->AppendRecord({3, "ink"});
    Orders->AppendRecord({1, "pen"});
    Orders->AppendRecord({1, "pad"});
    Source->SetDataSet(Customers.get());
  }
};

std::vector<String> Items(TDataSet* ds) {
  std::vector<String> items;
  ds->First();
  while (!ds->Eof()) {
    items.push_back(ds->FieldByName("Item")->AsString());
    ds->Next();
  }
  return items;
}

TEST(MasterDetail, TheDetailShowsTheMastersRecords) {
  Shop shop;
  shop.Orders->SetIndexFieldNames("Customer");
  SetObjectProp(shop.Orders.get(), "MasterSource", shop.Source.get());
  SetStrProp(shop.Orders.get(), "MasterFields", "ID");
  EXPECT_EQ(Items(shop.Orders.get()), (std::vector<String>{"pen", "pad"}));
  shop.Customers->Next();
  EXPECT_TRUE(shop.Orders->IsEmpty());
  shop.Customers->Next();
  EXPECT_EQ(Items(shop.Orders.get()), (std::vector<String>{"ink"}));

  // A new detail record takes the master's key.
  shop.Orders->AppendRecord({Variant(), "cap"});
  EXPECT_EQ(shop.Orders->FieldByName("Customer")->AsInteger(), 3);
  EXPECT_EQ(Items(shop.Orders.get()), (std::vector<String>{"ink", "cap"}));

  // The master's source is the dataset's data source: a circle is refused.
  EXPECT_EQ(shop.Orders->DataSource(), shop.Source.get());
  Owned<TDataSource> ordersSource(TDataSource::Create(nullptr));
  ordersSource->SetDataSet(shop.Orders.get());
  EXPECT_THROW(shop.Customers->SetMasterSource(ordersSource.get()), EDatabaseError);
  EXPECT_THROW(shop.Orders->SetMasterSource(ordersSource.get()), EDatabaseError);

  // Without a master every record shows again.
  SetObjectProp(shop.Orders.get(), "MasterSource", nullptr);
  EXPECT_EQ(shop.Orders->RecordCount(), 4);
}

TEST(MasterDetail, DetailFieldsFollowTheIndexOrTheMasterNames) {
  Shop shop;
  // Without an index the detail field is the one named like the master field.
  Owned<TMemoryDataSet> orders(TMemoryDataSet::Create(nullptr));
  orders->FieldDefs()->Add("Item", ftString, 10);
  orders->FieldDefs()->Add("ID", ftInteger);
  orders->CreateDataSet();
  orders->AppendRecord({"ink", 3});
  orders->AppendRecord({"pen", 1});
  orders->SetMasterSource(shop.Source.get());
  orders->SetMasterFields("ID");
  EXPECT_EQ(Items(orders.get()), (std::vector<String>{"pen"}));
  // An unknown master field raises and changes nothing.
  EXPECT_THROW(orders->SetMasterFields("Nope"), EDatabaseError);
  EXPECT_EQ(orders->MasterFields(), "ID");
  EXPECT_EQ(Items(orders.get()), (std::vector<String>{"pen"}));
  // An empty master shows no detail records.
  shop.Customers->SetOnFilterRecord([](TDataSet*, bool& accept) { accept = false; });
  shop.Customers->SetFiltered(true);
  EXPECT_TRUE(orders->IsEmpty());
}

TEST(MasterDetail, AdoQueriesTakeParametersFromTheirDataSource) {
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  connection->SetConnectionString(":memory:");
  connection->Database().Execute(
      "CREATE TABLE orders (id INTEGER PRIMARY KEY, customer INT, item VARCHAR(10));"
      "INSERT INTO orders (customer, item) VALUES (3, 'ink'), (1, 'pen'), (1, 'pad');");
  Shop shop;
  Owned<TADOQuery> query(TADOQuery::Create(nullptr));
  query->SetConnection(connection.get());
  query->SQL()->SetText("SELECT item FROM orders WHERE customer = :ID ORDER BY id");
  SetObjectProp(query.get(), "DataSource", shop.Source.get());
  query->Open();
  EXPECT_EQ(Items(query.get()), (std::vector<String>{"pen", "pad"}));
  shop.Customers->Last();
  EXPECT_EQ(Items(query.get()), (std::vector<String>{"ink"}));

  // A table restricted by MasterSource and MasterFields.
  Owned<TADOTable> table(TADOTable::Create(nullptr));
  table->SetConnection(connection.get());
  table->SetTableName("orders");
  table->SetIndexFieldNames("customer");
  SetObjectProp(table.get(), "MasterSource", shop.Source.get());
  SetStrProp(table.get(), "MasterFields", "ID");
  table->Open();
  EXPECT_EQ(Items(table.get()), (std::vector<String>{"ink"}));
  shop.Customers->First();
  EXPECT_EQ(Items(table.get()), (std::vector<String>{"pen", "pad"}));
}

// The order writers recognise a detail dataset by these properties.
TEST(MasterDetail, PublishedWhereTheDataSetsHaveThem) {
  Owned<TClientDataSet> cds(TClientDataSet::Create(nullptr));
  Owned<TADODataSet> dataSet(TADODataSet::Create(nullptr));
  Owned<TADOQuery> query(TADOQuery::Create(nullptr));
  Owned<TADOTable> table(TADOTable::Create(nullptr));
  struct Case {
    TObject* Object;
    bool MasterSource, MasterFields, DataSource;
  };
  const Case cases[] = {{cds.get(), true, true, false},
                        {dataSet.get(), false, true, true},
                        {query.get(), false, false, true},
                        {table.get(), true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Object->ClassName());
    EXPECT_EQ(IsPublishedProp(c.Object, "MasterSource"), c.MasterSource);
    EXPECT_EQ(IsPublishedProp(c.Object, "MasterFields"), c.MasterFields);
    EXPECT_EQ(IsPublishedProp(c.Object, "DataSource"), c.DataSource);
  }
  EXPECT_EQ(GetStrProp(cds.get(), "MasterFields"), "");
  EXPECT_EQ(GetObjectProp(query.get(), "DataSource"), nullptr);
}

}  // namespace

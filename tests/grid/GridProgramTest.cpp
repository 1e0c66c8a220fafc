// The grid in a program: a form with grids bound through data sources to a client dataset
// and to an ADO query on the sample database. The columns follow the fields; customized
// columns survive closing and reopening.
#include "GridTestSupport.h"
#include "GridSampleQuery.h"
#include "platform/db/ClientDataSet.h"

using namespace gridtest;

namespace {

using Names = std::vector<std::string>;

class GridProgram : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    query = SampleCustomersQuery(form, connection, 7, "SELECT id, name, city, country, since FROM customers ORDER BY id");

    orders = TClientDataSet::Create(form);
    orders->SetName("Orders");
    orders->FieldDefs()->Add("OrderNo", ftInteger);
    orders->FieldDefs()->Add("Customer", ftString, 30);
    orders->FieldDefs()->Add("Amount", ftCurrency);
    orders->CreateDataSet();
    for (Integer i = 1; i <= 25; ++i)
      orders->AppendRecord({Variant(i), Variant("Customer " + IntToStr(i % 7)), Variant(i * 12.5)});
    orders->First();
  }

  TADOConnection* connection = nullptr;
  TADOQuery* query = nullptr;
  TClientDataSet* orders = nullptr;
};

TEST_F(GridProgram, GridsFollowAClientDatasetAndAQueryOnTheSampleDatabase) {
  TVnDBGrid* ordersGrid = PlaceGrid(orders, "OrdersGrid");
  TVnDBGrid* customersGrid = PlaceGrid(query, "CustomersGrid");
  customersGrid->SetTop(320);
  ShowForm();

  EXPECT_EQ(ColumnNames(ordersGrid), (Names{"OrderNo", "Customer", "Amount"}));
  EXPECT_EQ(ordersGrid->Columns()->GetColumn(2)->DisplayText(), orders->FieldByName("Amount")->DisplayText());
  EXPECT_EQ(ColumnNames(customersGrid), (Names{""}));  // closed: one column without a field
  query->Open();
  EXPECT_EQ(ColumnNames(customersGrid), (Names{"id", "name", "city", "country", "since"}));
  EXPECT_EQ(customersGrid->Columns()->State(), csDefault);
  EXPECT_EQ(customersGrid->ColCount(), 6);
  EXPECT_EQ(customersGrid->DataLink()->FieldCount(), 5);
  EXPECT_EQ(customersGrid->Columns()->GetColumn(1)->DisplayText(), query->FieldByName("name")->AsString());

  // Customized: the designer's columns, kept across closing and reopening.
  TVnDBGridColumns* columns = customersGrid->Columns();
  columns->RebuildColumns();
  columns->GetColumn(0)->SetVisible(false);
  columns->GetColumn(1)->Title()->SetCaption("Customer");
  columns->GetColumn(1)->SetWidth(180);
  columns->GetColumn(4)->MoveTo(1);
  customersGrid->SetOrderFields("country,name");
  query->Close();
  EXPECT_EQ(ColumnNames(customersGrid), (Names{"id", "since", "name", "city", "country"}));
  EXPECT_EQ(columns->GetColumn(2)->Field(), nullptr);
  query->Open();
  EXPECT_EQ(columns->State(), csCustomized);
  EXPECT_EQ(ColumnNames(customersGrid), (Names{"id", "since", "name", "city", "country"}));
  EXPECT_EQ(columns->GetColumn(2)->Field(), query->FieldByName("name"));
  EXPECT_EQ(columns->GetColumn(2)->Title()->Caption(), "Customer");
  EXPECT_EQ(columns->GetColumn(2)->Width(), 180);
  EXPECT_FALSE(columns->GetColumn(0)->Showing());
  EXPECT_EQ(customersGrid->ColWidths(3), 180);
  EXPECT_EQ(customersGrid->GetOrderFields(), "country,name");

  // A query with other fields: default columns follow them again.
  columns->SetState(csDefault);
  query->Close();
  query->SQL()->SetText("SELECT id, order_date, amount FROM orders");
  query->Open();
  EXPECT_EQ(ColumnNames(customersGrid), (Names{"id", "order_date", "amount"}));
  EXPECT_EQ(ColumnNames(ordersGrid), (Names{"OrderNo", "Customer", "Amount"}));
}

TEST_F(GridProgram, TheSampleDatabaseIsSortedByTheMarkersAsText) {
  query->Open();
  TVnDBGrid* grid = PlaceGrid(query);
  grid->Columns()->RebuildColumns();
  int changes = 0;
  grid->OnOrderChanged = [&](TObject*) { ++changes; };
  grid->Columns()->GetColumn(3)->Title()->ToggleMarker(true);
  grid->Columns()->GetColumn(2)->Title()->ToggleMarker(false);
  EXPECT_EQ(grid->GetOrderFields(), "country,city");
  EXPECT_EQ(changes, 2);  // reported: writing to the dataset comes with order changing
}

}  // namespace

#include "GridPageOrders.h"

#include "platform/db/FieldTypes.h"
#include "platform/db/SQLiteDatabase.h"

namespace showcase {
using namespace vcl;

namespace {
// Room for the looked-up texts (longer ones are cut, as a stored column cuts them).
constexpr Integer NameSize = 80;
constexpr Integer PlaceSize = 40;
}  // namespace

TOrdersQuery::TOrdersQuery(TComponent* owner) : TADOQuery(owner) {}

void TOrdersQuery::AddLookedUpFields() {
  auto add = [this](const char* name, Integer size) {
    auto* field = TStringField::Create(this);
    field->SetFieldName(name);
    field->SetSize(size);
    field->SetFieldKind(fkInternalCalc);
    field->SetReadOnly(true);
    field->SetDataSet(this);
    return field;
  };
  FName = add(CustomerNameField, NameSize);
  FCity = add(CustomerCityField, PlaceSize);
  FCountry = add(CustomerCountryField, PlaceSize);
  FClerk = add(ClerkField, PlaceSize);
}

// The query's rows are all read by the inherited open (a client cursor): the looked-up columns
// are filled before the first record is shown, and the rows sorted again when the order reads
// them.
void TOrdersQuery::InternalOpen() {
  ReadLookupTables();
  inherited::InternalOpen();
  if (!FName) return;
  FillLookedUpColumns();
  if (!SortKeys().empty()) RebuildView();
}

void TOrdersQuery::ReadLookupTables() {
  FCustomers.clear();
  FClerks.clear();
  TADOConnection* connection = Connection();
  if (!connection || !connection->Connected()) return;
  TSQLiteDatabase& database = connection->Database();
  TSQLiteStatement customers(database, "SELECT id, name, city, country FROM customers");
  while (customers.Step())
    FCustomers.emplace(customers.ColumnInt64(0), TCustomerTexts{String(customers.ColumnText(1)), String(customers.ColumnText(2)),
                                                               String(customers.ColumnText(3))});
  TSQLiteStatement clerks(database, "SELECT id, last_name FROM employees");
  while (clerks.Step()) FClerks.emplace(clerks.ColumnInt64(0), String(clerks.ColumnText(1)));
}

void TOrdersQuery::FillLookedUpColumns() {
  TMemoryTable& table = Table();
  const Integer customer = ColumnOf(FieldByName("customer"));
  const Integer employee = ColumnOf(FieldByName("employee"));
  const Integer name = ColumnOf(FName), city = ColumnOf(FCity), country = ColumnOf(FCountry), clerk = ColumnOf(FClerk);
  VCL_ASSERT(customer >= 0 && employee >= 0 && name >= 0 && city >= 0 && country >= 0 && clerk >= 0);
  for (TMemoryTable::TRowId row = 0; row < table.RowCapacity(); ++row) {
    if (table.IsDeleted(row)) continue;
    if (!table.IsNull(row, customer)) {
      const auto found = FCustomers.find(table.IntegerAt(row, customer));
      if (found != FCustomers.end()) {
        table.SetText(row, name, found->second.Name);
        table.SetText(row, city, found->second.City);
        table.SetText(row, country, found->second.Country);
      }
    }
    if (!table.IsNull(row, employee)) {
      const auto found = FClerks.find(table.IntegerAt(row, employee));
      if (found != FClerks.end()) table.SetText(row, clerk, found->second);
    }
  }
}

void TOrdersQuery::LookUpRecord() {
  if (!FName) return;
  auto keyOf = [this](const char* fieldName, Int64& key) {
    TField* field = FindField(fieldName);
    if (!field || field->IsNull()) return false;
    key = field->AsLargeInt();
    return true;
  };
  Int64 key = 0;
  const TCustomerTexts* customer = nullptr;
  if (keyOf("customer", key))
    if (const auto found = FCustomers.find(key); found != FCustomers.end()) customer = &found->second;
  auto set = [](TField* field, const String* text) {
    if (text) field->SetAsString(*text);
    else field->Clear();
  };
  set(FName, customer ? &customer->Name : nullptr);
  set(FCity, customer ? &customer->City : nullptr);
  set(FCountry, customer ? &customer->Country : nullptr);
  const String* clerk = nullptr;
  if (keyOf("employee", key))
    if (const auto found = FClerks.find(key); found != FClerks.end()) clerk = &found->second;
  set(FClerk, clerk);
}

}  // namespace showcase

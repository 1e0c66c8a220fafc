#include "GridPageOrders.h"

#include "platform/db/DataSetClass.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/Assert.h"
#include "platform/rtl/SysUtils.h"

namespace showcase {
using namespace vcl;

namespace {
// A key is kept by its own number while it stays below twice the keys so far and this many more
// (the sample's keys run from 1): the room never grows far beyond the rows.
constexpr Int64 DenseSlack = 1024;
}  // namespace

void TOrdersQuery::TLookupTable::Clear() {
  FPool.clear();
  FDense.clear();
  FHas.clear();
  FSparse.clear();
  FCount = 0;
}

void TOrdersQuery::TLookupTable::Add(Int64 key, std::initializer_list<std::string_view> texts) {
  VCL_ASSERT(texts.size() <= TKeyTexts::Count);
  TKeyTexts entry;
  size_t index = 0;
  for (std::string_view text : texts) {
    entry.Offset[index] = static_cast<uint32_t>(FPool.size());
    entry.Length[index] = static_cast<uint32_t>(text.size());
    FPool.append(text);
    ++index;
  }
  ++FCount;
  if (key >= 0 && (key < static_cast<Int64>(FDense.size()) || key < 2 * FCount + DenseSlack)) {
    const size_t at = static_cast<size_t>(key);
    if (at >= FDense.size()) {
      FDense.resize(at + 1);
      FHas.resize(at + 1);
    }
    FDense[at] = entry;
    FHas[at] = true;
  } else {
    FSparse[key] = entry;
  }
}

const TOrdersQuery::TKeyTexts* TOrdersQuery::TLookupTable::Find(Int64 key) const {
  if (key >= 0 && key < static_cast<Int64>(FDense.size()) && FHas[static_cast<size_t>(key)])
    return &FDense[static_cast<size_t>(key)];
  const auto found = FSparse.find(key);
  return found == FSparse.end() ? nullptr : &found->second;
}

// Its own steps fill the looked-up columns on open and on post; it hands its fields what its
// table keeps and posts and scrolls as the platform's query does.
TOrdersQuery::TOrdersQuery(TComponent* owner) : TADOQuery(owner) { DeclarePlainDataSetClass(typeid(TOrdersQuery)); }

// The query's rows are all read by the inherited open (a client cursor): the looked-up columns
// are filled before the first record is shown, and the rows sorted again when the order reads
// them.
void TOrdersQuery::InternalOpen() {
  ReadLookupTables();
  inherited::InternalOpen();
  if (OnFieldsMade) OnFieldsMade(this);
  FillLookedUpColumns();
  if (!SortKeys().empty()) RebuildView();
}

void TOrdersQuery::ReadLookupTables() {
  FCustomers.Clear();
  FClerks.Clear();
  TADOConnection* connection = Connection();
  if (!connection || !connection->Connected()) return;
  TSQLiteDatabase& database = connection->Database();
  TSQLiteStatement customers(database, "SELECT id, name, city, country FROM customers WHERE id IS NOT NULL");
  while (customers.Step())
    FCustomers.Add(customers.ColumnInt64(0), {customers.ColumnText(1), customers.ColumnText(2), customers.ColumnText(3)});
  TSQLiteStatement clerks(database, "SELECT id, last_name FROM employees WHERE id IS NOT NULL");
  while (clerks.Step()) FClerks.Add(clerks.ColumnInt64(0), {clerks.ColumnText(1)});
}

void TOrdersQuery::FillLookedUpColumns() {
  auto columnOf = [this](const char* name) {
    TField* field = FindField(name);
    return field ? ColumnOf(field) : -1;
  };
  const Integer customer = columnOf("customer"), employee = columnOf("employee");
  const Integer name = columnOf(CustomerNameField), city = columnOf(CustomerCityField),
                country = columnOf(CustomerCountryField), clerk = columnOf(ClerkField);
  if (customer < 0 || employee < 0 || name < 0 || city < 0 || country < 0 || clerk < 0) return;
  TMemoryTable& table = Table();
  // Each column keeps the texts of its lookup table once; a row refers to its key's texts there.
  const uint32_t nameAt = table.AddSharedTexts(name, FCustomers.Pool());
  const uint32_t cityAt = table.AddSharedTexts(city, FCustomers.Pool());
  const uint32_t countryAt = table.AddSharedTexts(country, FCustomers.Pool());
  const uint32_t clerkAt = table.AddSharedTexts(clerk, FClerks.Pool());
  for (TMemoryTable::TRowId row = 0; row < table.RowCapacity(); ++row) {
    if (table.IsDeleted(row)) continue;
    if (!table.IsNull(row, customer))
      if (const TKeyTexts* texts = FCustomers.Find(table.IntegerAt(row, customer))) {
        table.SetSharedText(row, name, nameAt + texts->Offset[0], texts->Length[0]);
        table.SetSharedText(row, city, cityAt + texts->Offset[1], texts->Length[1]);
        table.SetSharedText(row, country, countryAt + texts->Offset[2], texts->Length[2]);
      }
    if (!table.IsNull(row, employee))
      if (const TKeyTexts* texts = FClerks.Find(table.IntegerAt(row, employee)))
        table.SetSharedText(row, clerk, clerkAt + texts->Offset[0], texts->Length[0]);
  }
}

void TOrdersQuery::RefreshInternalCalcFields(TRecordBuffer buffer) {
  inherited::RefreshInternalCalcFields(buffer);
  if (!buffer) return;
  // The record is read and given its texts as a record changed in place is: its keys as edited,
  // the read-only looked-up fields writable, no field's change announced.
  const TRecordBuffer savedBuffer = FilterBuffer();
  const TDataSetState saved = SetTempState(dsFilter);
  auto restore = Finally([&] {
    RestoreState(saved);
    SetFilterBuffer(savedBuffer);
  });
  SetFilterBuffer(buffer);
  LookUpRecord();
}

void TOrdersQuery::LookUpRecord() {
  TField* name = FindField(CustomerNameField);
  TField* city = FindField(CustomerCityField);
  TField* country = FindField(CustomerCountryField);
  TField* clerk = FindField(ClerkField);
  if (!name || !city || !country || !clerk) return;
  auto keyOf = [this](const char* fieldName, Int64& key) {
    TField* field = FindField(fieldName);
    if (!field || field->IsNull()) return false;
    key = field->AsLargeInt();
    return true;
  };
  auto set = [](TField* field, const TLookupTable& table, const TKeyTexts* texts, size_t index) {
    if (texts) field->SetAsString(String(table.Text(*texts, index)));
    else field->Clear();
  };
  Int64 key = 0;
  const TKeyTexts* customer = keyOf("customer", key) ? FCustomers.Find(key) : nullptr;
  set(name, FCustomers, customer, 0);
  set(city, FCustomers, customer, 1);
  set(country, FCustomers, customer, 2);
  set(clerk, FClerks, keyOf("employee", key) ? FClerks.Find(key) : nullptr, 0);
}

}  // namespace showcase

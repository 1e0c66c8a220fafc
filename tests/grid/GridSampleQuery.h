// A client-side query named "Customers" over a small sample database written into a fresh
// in-memory connection, for grid tests that work as an application on the sample data would.
#pragma once
#include <cstdint>
#include "demo/sampledb/SampleData.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"

namespace gridtest {

// Both the connection and the query are owned by owner; the query is not opened.
inline vcl::TADOQuery* SampleCustomersQuery(vcl::TComponent* owner, vcl::TADOConnection*& connection,
                                            uint64_t seed, const vcl::String& sql) {
  connection = vcl::TADOConnection::Create(owner);
  connection->SetConnectionString(":memory:");
  connection->Open();
  sampledb::WriteSampleDatabase(connection->Database(), sampledb::SizesFor(200), seed);
  vcl::TADOQuery* query = vcl::TADOQuery::Create(owner);
  query->SetName("Customers");
  query->SetConnection(connection);
  query->SetCursorLocation(vcl::clUseClient);
  query->SQL()->SetText(sql);
  return query;
}

}  // namespace gridtest

// The orders behind the grid page: the orders table alone, read by the page's query, with the
// customer's name, city and country and the clerk's name looked up by the order's keys on the
// client. The looked-up texts are columns of the orders' own (internal-calculated fields), so
// that sorting, filtering and searching read them as they read stored texts; they are filled
// from the customers and the clerks once per opening, and again from the keys of a record as it
// is posted (a changed customer shows its own texts at once).
#pragma once
#include <unordered_map>

#include "platform/db/ADODataSet.h"

namespace showcase {

// The looked-up fields: the customer's name (which the customer column sorts by), city and
// country, and the clerk.
inline constexpr const char* CustomerNameField = "customer_name";
inline constexpr const char* CustomerCityField = "city";
inline constexpr const char* CustomerCountryField = "country";
inline constexpr const char* ClerkField = "clerk";

class TOrdersQuery : public vcl::TADOQuery {
  VCL_CLASS(TOrdersQuery, vcl::TADOQuery)
 public:
  explicit TOrdersQuery(vcl::TComponent* owner);

  // Adds the looked-up fields beside the query's own (once, while closed).
  void AddLookedUpFields();
  // Sets the looked-up fields of the record being calculated from its customer and clerk
  // (while the dataset calculates its internal fields, as a record is posted).
  void LookUpRecord();

 protected:
  void InternalOpen() override;

 private:
  struct TCustomerTexts {
    vcl::String Name, City, Country;
  };
  // The customers and clerks of the query's database, by key.
  void ReadLookupTables();
  // Every row's looked-up columns from its keys.
  void FillLookedUpColumns();

  std::unordered_map<vcl::Int64, TCustomerTexts> FCustomers;
  std::unordered_map<vcl::Int64, vcl::String> FClerks;
  vcl::TField* FName = nullptr;
  vcl::TField* FCity = nullptr;
  vcl::TField* FCountry = nullptr;
  vcl::TField* FClerk = nullptr;
};

}  // namespace showcase

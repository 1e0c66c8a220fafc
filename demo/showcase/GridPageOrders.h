// The orders behind the grid page: the orders table alone, read by the page's query, with the
// customer's name, city and country and the clerk's name looked up by the order's keys on the
// client. The query gives the looked-up texts empty columns of their own (computed ones, kept in
// the records alone and never written back), so that sorting, filtering and searching read them
// as they read stored texts. Each such column keeps the texts of the customers (or clerks) once
// and a row refers to its key's texts there, set once per opening; a record's texts follow its
// keys again as it is posted (a changed customer shows its own texts at once).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/ADODataSet.h"

namespace showcase {

// The looked-up columns the query must give (empty): the customer's name (which the customer
// column sorts by), city and country, and the clerk.
inline constexpr const char* CustomerNameField = "customer_name";
inline constexpr const char* CustomerCityField = "city";
inline constexpr const char* CustomerCountryField = "country";
inline constexpr const char* ClerkField = "clerk";

class TOrdersQuery : public vcl::TADOQuery {
  VCL_CLASS(TOrdersQuery, vcl::TADOQuery)
 public:
  explicit TOrdersQuery(vcl::TComponent* owner);

  // Runs within each open once the fields are made, before the records are shown: what it sets
  // on the fields (formats, checks) is in place for the first frame and announces no change to
  // the controls (each announced change would have them read the records again).
  vcl::TDataSetNotifyEvent OnFieldsMade;

 protected:
  void InternalOpen() override;
  // As a record is posted: its looked-up texts follow its customer and clerk before it is
  // written and placed in the order.
  void RefreshInternalCalcFields(vcl::TRecordBuffer buffer) override;

 private:
  // The texts of one key, in the pool of their table (a million orders look a few thousand keys
  // up: the texts stay close together in memory).
  struct TKeyTexts {
    static constexpr size_t Count = 3;  // the customer's name, city and country; the clerk's name
    uint32_t Offset[Count] = {};
    uint32_t Length[Count] = {};
  };
  // The texts of a lookup table by its whole-number key: by the key itself where the keys are
  // dense enough, else through a map (a key given twice keeps its last texts).
  class TLookupTable {
   public:
    void Clear();
    void Add(vcl::Int64 key, std::initializer_list<std::string_view> texts);
    // Nil when no row has the key.
    const TKeyTexts* Find(vcl::Int64 key) const;
    std::string_view Text(const TKeyTexts& texts, size_t index) const {
      return std::string_view(FPool).substr(texts.Offset[index], texts.Length[index]);
    }
    // Every key's texts, where TKeyTexts place them.
    std::string_view Pool() const { return FPool; }

   private:
    std::string FPool;
    std::vector<TKeyTexts> FDense;  // by key, where FHas says a row has it
    std::vector<bool> FHas;
    std::unordered_map<vcl::Int64, TKeyTexts> FSparse;
    vcl::Int64 FCount = 0;  // keys added
  };

  // The customers and clerks of the query's database, by key.
  void ReadLookupTables();
  // Every row's looked-up columns refer to the texts of its keys.
  void FillLookedUpColumns();
  // Sets the looked-up fields of the record the fields read from its customer and clerk.
  void LookUpRecord();

  TLookupTable FCustomers;
  TLookupTable FClerks;
};

}  // namespace showcase

// A small TVnDBCustomData over a vector of rows, writing down every row operation it is asked
// for, and the helpers the custom-data tests share.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editors/VnDBCustData.h"
#include "tests/platform/db/DbTestSupport.h"

namespace customdatatest {
using namespace vcl;
using dbtest::Owned;
using dbtest::SpyLink;
using VnDBCustData::TVnDBCustomData;

// One Variant per field definition (by FieldNo - 1).
using TRow = std::vector<Variant>;

class TRowsData : public TVnDBCustomData {
  VCL_CLASS(TRowsData, TVnDBCustomData)
 public:
  explicit TRowsData(TComponent* owner) : TVnDBCustomData(owner) {}

  std::vector<TRow> Rows;
  // "count", "get 2 Name", "insert 3", "set 3 Name=x", "delete 1".
  std::vector<std::string> Calls;
  // Raises from DoOnSetFieldData when it returns true for the row and field.
  std::function<bool(Integer index, TField* field)> FailSet;
  // Replaces the real number of rows when set.
  std::function<Integer()> CountOverride;

  Integer Index() const { return RecordIndex(); }
  // The calls since the last look, and forgets them.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    calls.swap(Calls);
    return calls;
  }

 protected:
  void DoOnCountRecords(Integer& count) override {
    Calls.push_back("count");
    count = CountOverride ? CountOverride() : static_cast<Integer>(Rows.size());
  }
  void DoOnGetFieldData(Integer index, TField* field, Variant& value) override {
    Calls.push_back("get " + std::to_string(index) + " " + field->FieldName());
    EXPECT_TRUE(value.IsNull()) << "the value must arrive as Null";
    value = Rows.at(static_cast<size_t>(index)).at(static_cast<size_t>(field->FieldNo() - 1));
  }
  void DoOnSetFieldData(Integer index, TField* field, const Variant& value) override {
    Calls.push_back("set " + std::to_string(index) + " " + field->FieldName() + "=" +
                    (value.IsNull() ? std::string("<null>") : value.AsString()));
    if (FailSet && FailSet(index, field)) throw Exception("the row refuses the value");
    Rows.at(static_cast<size_t>(index)).at(static_cast<size_t>(field->FieldNo() - 1)) = value;
  }
  void DoOnInsertRecord(Integer index) override {
    Calls.push_back("insert " + std::to_string(index));
    ASSERT_LE(static_cast<size_t>(index), Rows.size());
    Rows.insert(Rows.begin() + index, TRow(static_cast<size_t>(FieldDefs()->Count()), Null()));
  }
  void DoOnDeleteRecord(Integer index) override {
    Calls.push_back("delete " + std::to_string(index));
    ASSERT_LT(static_cast<size_t>(index), Rows.size());
    Rows.erase(Rows.begin() + index);
  }
};

struct TFieldSpec {
  const char* Name;
  TFieldType Type;
  Integer Size;
};

// A closed dataset with these fields and rows.
inline TRowsData* MakeData(const std::vector<TFieldSpec>& fields, std::vector<TRow> rows) {
  TRowsData* data = TRowsData::Create(nullptr);
  for (const TFieldSpec& field : fields) data->FieldDefs()->Add(field.Name, field.Type, field.Size);
  data->Rows = std::move(rows);
  return data;
}

// ID integer, Name string(10), Code string(10): five rows, opened.
inline TRowsData* MakeFive() {
  TRowsData* data = MakeData({{"ID", ftInteger, 0}, {"Name", ftString, 10}, {"Code", ftString, 10}},
                             {{1, "Alpha", "A1"}, {2, "Beta", "B2"}, {3, "Gamma", "C3"}, {4, "Delta", "D4"},
                              {5, "Epsilon", "E5"}});
  data->Open();
  data->TakeCalls();
  return data;
}

// The values of a field in scan order from the first record.
inline std::vector<std::string> ScanTexts(TDataSet* data, const char* field) {
  std::vector<std::string> texts;
  data->First();
  while (!data->Eof()) {
    texts.push_back(data->FieldByName(field)->AsString());
    data->Next();
  }
  return texts;
}

// The text of a row's value (tests compare rows as texts).
inline std::string RowText(const TRow& row) {
  std::string text;
  for (const Variant& value : row) text += (text.empty() ? "" : "|") + (value.IsNull() ? "<null>" : value.AsString());
  return text;
}

}  // namespace customdatatest

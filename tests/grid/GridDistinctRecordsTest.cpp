// Records grouped by a number field's stored value: one group per distinct value (Null one of
// them, 0 and -0 one value), numbered in the order of their first records, also past the
// thousands of distinct values at which the grouping's table grows; grouped at once or in steps
// as a search meets the records.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "grid/model/DistinctRecords.h"

using namespace vcl;
using namespace VnDBGrids;
using namespace gridtest;

namespace {

struct TGroupingCase {
  const char* Name;
  TFieldType Type;
  std::vector<std::optional<double>> Values;
};

std::vector<std::optional<double>> ManyValues(int count, int distinct) {
  std::vector<std::optional<double>> values;
  for (int i = 0; i < count; ++i)
    values.push_back(i % 97 == 0 ? std::nullopt : std::optional<double>((i * 7919) % distinct - distinct / 2));
  return values;
}

// The expected group of each record: the order of first appearance of its value's text.
std::vector<uint32_t> ExpectedGroups(const std::vector<std::optional<double>>& values) {
  std::map<std::optional<double>, uint32_t> groups;
  std::vector<uint32_t> expected;
  for (std::optional<double> value : values) {
    if (value && *value == 0) value = 0.0;  // -0 is 0
    const auto [at, added] = groups.try_emplace(value, static_cast<uint32_t>(groups.size()));
    expected.push_back(at->second);
  }
  return expected;
}

// Grouped at once and in steps of a few records (a search grouping the records it meets): the
// same groups, and the groups counted so far those of the records grouped so far.
void ExpectGroups(TDataSet* ds, const std::vector<uint32_t>& expected) {
  for (size_t step : {size_t{0}, size_t{1}, size_t{7}, size_t{1000}}) {
    SCOPED_TRACE(step == 0 ? "at once" : "in steps of " + std::to_string(step));
    TDistinctRecords groups;
    ASSERT_TRUE(groups.Read(ds, ds->FieldByName("Value"), step == 0 ? SIZE_MAX : 1));
    ASSERT_EQ(groups.RecordCount(), expected.size());
    uint32_t count = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      if (i >= groups.GroupedCount()) groups.GroupUpTo(i + step);
      ASSERT_EQ(groups.GroupOf(i), expected[i]) << "record " << i;
      count = std::max(count, expected[i] + 1);
      if (i + 1 == groups.GroupedCount()) {
        ASSERT_EQ(groups.GroupCount(), count) << "record " << i;
      }
    }
    EXPECT_EQ(groups.GroupedCount(), expected.size());
  }
}

}  // namespace

TEST(GridDistinctRecords, NumbersGroupByValueInTheOrderOfTheirFirstRecords) {
  const TGroupingCase cases[] = {
      {"whole numbers, few", ftInteger, {3, 1, 3, std::nullopt, 1, 2, std::nullopt, 3}},
      {"whole numbers, thousands distinct", ftInteger, ManyValues(20000, 6007)},
      {"floats with -0 and 0", ftFloat, {0.5, -0.0, 0.0, std::nullopt, 0.5, -1.25, -0.0}},
      {"floats, thousands distinct", ftFloat, ManyValues(9000, 4001)},
  };
  for (const TGroupingCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryDataSet* ds = TMemoryDataSet::Create(nullptr);
    auto release = Finally([ds] { ds->Free(); });
    ds->FieldDefs()->Add("Value", c.Type);
    ds->CreateDataSet();
    for (const std::optional<double>& value : c.Values) {
      ds->Append();
      if (value) {
        if (c.Type == ftInteger)
          ds->FieldByName("Value")->SetAsInteger(static_cast<Integer>(*value));
        else
          ds->FieldByName("Value")->SetAsFloat(*value);
      }
      ds->Post();
    }
    ExpectGroups(ds, ExpectedGroups(c.Values));
  }
}

TEST(GridDistinctRecords, TextsGroupByExactTextInTheOrderOfTheirFirstRecords) {
  // A few short texts repeated over many records (the recent texts answer most of them): case
  // apart, the empty text apart from Null, texts that share their first or last eight bytes.
  const std::vector<std::optional<std::string>> kinds{
      "Alpha", "alpha", "", std::nullopt, "abcdefgh", "abcdefghi", "xabcdefgh", "abcdefgh12345678",
      "abcdefgh02345678", "abcdefgh12345678x", "Bravo", "bravo ", "ALPHA"};
  TMemoryDataSet* ds = TMemoryDataSet::Create(nullptr);
  auto release = Finally([ds] { ds->Free(); });
  ds->FieldDefs()->Add("Value", ftString, 20);
  ds->CreateDataSet();
  for (size_t i = 0; i < 3000; ++i) {
    ds->Append();
    if (const auto& text = kinds[(i * 7 + i / 13) % kinds.size()]) ds->FieldByName("Value")->SetAsString(*text);
    ds->Post();
  }
  // Expected from what the records hold.
  std::map<std::optional<std::string>, uint32_t> groups;
  std::vector<uint32_t> expected;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    TField* field = ds->FieldByName("Value");
    const std::optional<std::string> value = field->IsNull() ? std::nullopt : std::optional<std::string>(field->AsString());
    expected.push_back(groups.try_emplace(value, static_cast<uint32_t>(groups.size())).first->second);
  }
  ExpectGroups(ds, expected);
}

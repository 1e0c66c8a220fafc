// The filter list of a number column: its distinct numbers are read as a column and formatted
// once each; the lines are those a walk over every record gives (a grid text event forces it).
#include "tests/tools/FilterListTestSupport.h"

namespace filterlisttest {

namespace {

// Price: BCD with two decimals and a display format; Weight: float; Count: integer; Serial:
// 64-bit. Ties, negatives and Nulls (nullptr) in each.
struct TNumbersRow {
  const char* Price;
  const char* Weight;
  const char* Count;
  const char* Serial;
};

const TNumbersRow NumbersRows[] = {
    {"12.5", "0.25", "3", "9000000000"},    {"-3", "-1.5", "-7", "-9000000000"},
    {nullptr, nullptr, nullptr, nullptr},    {"12.5", "1e-7", "3", "9000000000"},
    {"1234.56", "-1.5", "0", "1"},           {"0", "0", "-7", nullptr},
    {"-0.01", "123456789.5", "100", "-1"},   {"-3", "0.25", nullptr, "1"},
    {"99999.99", "-1e20", "2147483647", "0"}, {nullptr, "7", "-2147483647", "-9000000000"},
};

}  // namespace

TEST_F(FilterListTest, NumberColumnsListTheLinesOfAWalkOverEveryRecord) {
  TMemoryDataSet* numbers = TMemoryDataSet::Create(form);
  numbers->FieldDefs()->Add("Price", ftBCD, 2);
  numbers->FieldDefs()->Add("Weight", ftFloat);
  numbers->FieldDefs()->Add("Count", ftInteger);
  numbers->FieldDefs()->Add("Serial", ftLargeint);
  numbers->CreateDataSet();
  for (const TNumbersRow& row : NumbersRows) {
    numbers->Append();
    const char* texts[] = {row.Price, row.Weight, row.Count, row.Serial};
    for (Integer i = 0; i < 4; ++i)
      if (texts[i]) numbers->Fields()->Fields(i)->SetAsString(texts[i]);
    numbers->Post();
  }
  dynamic_cast<TNumericField*>(numbers->FieldByName("Price"))->SetDisplayFormat("#,##0.00");
  dynamic_cast<TNumericField*>(numbers->FieldByName("Count"))->SetDisplayFormat("0;(0);zero");
  // The application's own filter leaves out the weights from 0 to 0.001 and the row of Nulls.
  numbers->SetFilter("Weight > 0.001 OR Weight < 0");
  numbers->SetFiltered(true);
  source->SetDataSet(numbers);
  grid->Columns()->Clear();
  for (const char* name : {"Price", "Weight", "Count", "Serial"}) grid->Columns()->Add()->SetFieldName(name);
  Pump();

  // The lines of the column's list as the user opens it, the list closed again.
  auto listLines = [&](const char* fieldName) {
    TVnDBGridFilterList* list = ClickFilterButton(Column(fieldName));
    EXPECT_NE(list, nullptr) << fieldName;
    if (!list) return String();
    const String lines = list->FilterDataList()->Text();
    Input.Key(VK_ESCAPE);
    Pump();
    return lines;
  };
  std::vector<String> fast;
  for (const char* name : {"Price", "Weight", "Count", "Serial"}) fast.push_back(listLines(name));
  EXPECT_EQ(Items(ClickFilterButton(Column("Price"))),
            (std::vector<String>{"(Empty)", "-3.00", "-0.01", "12.50", "1,234.56", "99,999.99"}));
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(Items(ClickFilterButton(Column("Count"))),
            (std::vector<String>{"(Empty)", "(2147483647)", "(7)", "zero", "3", "100", "2147483647"}));
  Input.Key(VK_ESCAPE);
  Pump();

  // A grid text event makes the list read each record's texts.
  grid->OnColGetText = [](TVnColumn*, String&, TTextKind) {};
  const char* names[] = {"Price", "Weight", "Count", "Serial"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(fast[i], listLines(names[i])) << names[i];
}

}  // namespace filterlisttest

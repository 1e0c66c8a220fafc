// The filter form's periods on date and time columns, on a fixed virtual date.
#include "tests/tools/FilterFormTestSupport.h"
#include "tools/VnDBFilterPeriod.h"

namespace filterformtest {

class FilterPeriodsTest : public FilterFormTest {
 protected:
  // Wednesday 18 June 2025, 14:37.
  TVirtualClockScope at{EncodeDate(2025, 6, 18) + EncodeTime(14, 37, 0, 0), 0};

  // The period names the form offers for the column, in tree order.
  std::vector<String> Offered(const char* fieldName) {
    TVnDBGridFilterForm* f = MakeFilterForm(fieldName);
    std::vector<String> names;
    TDataSet* periods = f->PeriodData();
    for (periods->First(); !periods->Eof(); periods->Next())
      names.push_back(periods->FieldByName("ItemName")->AsString());
    f->Free();
    return names;
  }
  static bool Has(const std::vector<String>& names, const char* name) {
    return std::find(names.begin(), names.end(), String(name)) != names.end();
  }
  // Picks the period by its identifier and saves as OK would.
  String Choose(TVnDBGridFilterForm* f, Integer id) {
    f->PeriodList()->SetText(IntToStr(id));
    f->SaveFilterForm();
    return f->Column()->FilterText();
  }
};

TEST_F(FilterPeriodsTest, TheFieldTypeAndTheGridsPeriodsChooseTheEntries) {
  const std::vector<String> date = Offered("Created");
  EXPECT_EQ(date.front(), "Select period");
  for (const char* name : {"Week", "Month", "Quarter", "Semester", "Year", "Decade", "This week", "First quarter"})
    EXPECT_TRUE(Has(date, name)) << name;
  for (const char* name : {"Minute", "Hour", "Day", "Today", "Past hour"}) EXPECT_FALSE(Has(date, name)) << name;
  EXPECT_FALSE(Has(date, "From start of this week")) << "open-ended periods need fpOthers";
  EXPECT_TRUE(Has(date, "1970 ÷ 1979")) << "the first decade text";
  EXPECT_TRUE(Has(date, "June"));
  EXPECT_EQ(date.size(), 1u + 6 * 5 + 11 + 12 + 4 + 2 + 11 + 11);

  const std::vector<String> stamp = Offered("Stamp");
  EXPECT_EQ(stamp.size(), 172u - 12 * 2) << "all but the open-ended entries";
  grid->FilterGrid()->SwitchPeriods({fpOthers}, true);
  grid->FilterGrid()->SwitchPeriods({fpHour}, false);
  const std::vector<String> others = Offered("Stamp");
  EXPECT_TRUE(Has(others, "From start of this week"));
  EXPECT_TRUE(Has(others, "To the end of this 10 mins"));
  EXPECT_FALSE(Has(others, "Hour"));
  EXPECT_FALSE(Has(others, "Hours")) << "fpHours stays but its parent went";
  EXPECT_FALSE(Has(others, "From start of this hour"));
  EXPECT_EQ(others.size(), 172u - (1 + 5 + 1 + 24));
}

TEST_F(FilterPeriodsTest, APeriodFillsTheTwoConditions) {
  TVnDBGridFilterForm* f = MakeFilterForm("Stamp");
  EXPECT_TRUE(f->PeriodList()->Visible());
  EXPECT_EQ(Choose(f, 33), "Stamp >= '6/18/2025' AND Stamp < '6/19/2025'");  // Today
  EXPECT_EQ(f->ClauseList1()->Text(), "10");
  EXPECT_EQ(f->ClauseList2()->Text(), "11");
  EXPECT_EQ(Choose(f, 43), "Stamp >= '6/16/2025' AND Stamp < '6/23/2025'");  // This week
  EXPECT_EQ(Choose(f, 23), "Stamp >= '6/18/2025 2:00:00 PM' AND Stamp < '6/18/2025 3:00:00 PM'");  // This hour
  EXPECT_EQ(Choose(f, 663), "Stamp >= '7/1/2025' AND Stamp < '10/1/2025'");  // Third quarter
  EXPECT_EQ(Choose(f, 0), "") << "\"Select period\" saves no filter";
  // Changing a condition drops the period.
  f->PeriodList()->SetText("33");
  EXPECT_EQ(f->PeriodList()->Text(), "33");
  f->ClauseList2()->SetText(IntToStr(fcIsLessThenOrEqual));
  EXPECT_EQ(f->PeriodList()->Text(), "0");
  f->Free();

  f = MakeFilterForm("Created");
  EXPECT_EQ(Choose(f, 91), "Created >= '1/1/2010' AND Created < '1/1/2020'");  // Past decade
  f->Free();
}

// A saved period is computed again when the form opens on another day; the records follow.
TEST_F(FilterPeriodsTest, ASavedPeriodFollowsTheClock) {
  data->Append();
  data->FieldByName("ID")->SetAsInteger(4);
  data->FieldByName("Created")->SetAsDateTime(EncodeDate(2025, 6, 18));
  data->Post();
  TVnDBGridFilterForm* f = MakeFilterForm("Created");
  Choose(f, 53);  // This month
  f->Free();
  EXPECT_EQ(ColumnOf("Created")->FilterText(), "Created >= '6/1/2025' AND Created < '7/1/2025'");
  EXPECT_EQ(VisibleIds(), (std::vector<int>{4}));

  TVirtualClockScope later(EncodeDate(2025, 8, 2), 0);
  f = MakeFilterForm("Created");
  EXPECT_EQ(f->PeriodList()->Text(), "53");
  EXPECT_EQ(f->ValuesList1()->Text(), "8/1/2025");
  EXPECT_EQ(f->ValuesList2()->Text(), "9/1/2025");
  f->Free();
}

TEST(FilterPeriodRangeTest, TimeFieldsEndAtMidnightWithoutASecondCondition) {
  // This hour at 23:40 on a time field ends at midnight.
  const VnDBFilter::TFilterPeriodRange range =
      VnDBFilter::FilterPeriodRange(23, ftTime, EncodeDate(2025, 6, 18) + EncodeTime(23, 40, 0, 0));
  EXPECT_EQ(range.Start, "11:00 PM");
  EXPECT_EQ(range.End, "12:00 AM");
  EXPECT_EQ(VnDBFilter::FilterPeriodRange(12, ftDateTime, 0).Start, "") << "a header is no period";
}

}  // namespace filterformtest

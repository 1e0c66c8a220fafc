// The filter form's periods on date and time columns, on a fixed virtual date.
#include "tests/tools/FilterFormTestSupport.h"
#include "tools/VnDBFilterPeriod.h"

#include <functional>
#include <utility>

#include "editors/VnDBDataList.h"
#include "grid/control/ActiveRecordSwitch.h"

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

// ---- The period list as the user works it ----

// The filter form shown from the Created title; the script works its period list with clicks and
// keys, then answers with Enter. The list's rows are read as the list shows them.
class PeriodListTest : public FilterPeriodsTest {
 protected:
  using TPopupList = VnDBDataList::TVnDBPopupDataList;

  // Runs the steps in the form shown for the field's column, then Enter (OK); what the column
  // filters by afterwards.
  String WithTheForm(const std::function<void(TVnDBGridFilterForm*)>& steps, const char* fieldName = "Created") {
    Integer shown = 0;
    {
      TModalScript script([&](TCustomForm* modal) {
        if (++shown > 1) {
          modal->SetModalResult(mrCancel);
          return;
        }
        auto* f = dynamic_cast<TVnDBGridFilterForm*>(modal);
        ASSERT_NE(f, nullptr);
        steps(f);
        Input.Key(VK_RETURN);
      });
      EXPECT_TRUE(grid->DropDownForm(ColumnOf(fieldName), true));
    }
    Pump();
    EXPECT_EQ(shown, 1) << "Enter left the form open";
    return ColumnOf(fieldName)->FilterText();
  }
  // A click on the period box's button; the list dropped down, else nil.
  static TPopupList* DropDown(TVnDBGridFilterForm* f) {
    VnDBEditor::TVnDBEditor* periods = f->PeriodList();
    const TRect button = periods->ButtonRect();
    Input.Wait(1000);
    Input.Click(periods, TPoint((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2));
    Input.Pump();
    auto* host = dynamic_cast<VnDBDataList::TVnDBGridDataList*>(periods->ActiveList());
    return periods->GetListVisible() && host ? host->PopupList() : nullptr;
  }
  // The names of the rows the list shows, top to bottom.
  static std::vector<String> Rows(TPopupList* list) {
    std::vector<String> names;
    for (Integer row = 0; row < list->DataLink()->RecordCount(); ++row) {
      VnDBGrids::TActiveRecordSwitch record(list->DataLink(), row);
      names.push_back(list->DataLink()->DataSet()->FieldByName("ItemName")->AsString());
    }
    return names;
  }
  // The rectangle of the named row's cell; empty when the list does not show it.
  static TRect RowRect(TPopupList* list, const String& name) {
    const std::vector<String> names = Rows(list);
    const auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) return TRect();
    return list->CellRect(list->DataToRawColumn(1), list->TitleOffset() + static_cast<Integer>(at - names.begin()));
  }
  // A click on the named row: on its text, or on the expand box at the start of a top row.
  static void ClickRow(TPopupList* list, const String& name, bool onTheBox = false) {
    if (RowRect(list, name).IsEmpty()) {
      // Below the list's window: its first letters typed bring it in.
      Input.Wait(VnDBDropDown::TVnDBPopupListEx::SearchPause + 100);
      Input.Type(Copy(name, 1, 5));
      Input.Pump();
    }
    const TRect r = RowRect(list, name);
    ASSERT_FALSE(r.IsEmpty()) << name << " is not shown";
    const Integer margin = list->Columns()->GetColumn(1)->ImageMargin();
    const Integer x = onTheBox ? r.Left + margin / 2 : r.Left + margin + (r.Width() - margin) / 2;
    Input.Wait(1000);  // a click of its own, not the second of a double click
    Input.Click(list, TPoint(x, (r.Top + r.Bottom) / 2));
    Input.Pump();
  }
  static bool Shows(TPopupList* list, const char* name) { return Has(Rows(list), name); }
};

// A group opens by a click on its row or its box and by Right, + and the keypad's +; Left and -
// close it; a click on a period chooses it, fills the two dates and OK filters by them.
TEST_F(PeriodListTest, AGroupOpensByClickOrKeyAndAClickOnAPeriodChoosesIt) {
  struct TCase {
    const char* Name;
    std::function<void(TPopupList*)> Open;
    Word CloseKey;  // 0: not closed again
  };
  auto typed = [](Word key, TShiftState shift = {}) {
    return [key, shift](TPopupList*) {
      Input.Type("Y");  // to the Year row
      Input.Key(key, shift);
      Input.Pump();
    };
  };
  const TCase cases[] = {
      {"a click on the row", [](TPopupList* list) { ClickRow(list, "Year"); }, 0},
      {"a click on its box", [](TPopupList* list) { ClickRow(list, "Year", true); }, 0},
      {"Right, Left", typed(VK_RIGHT), VK_LEFT},
      {"+ (Shift and =), -", typed(VK_OEM_PLUS, {ssShift}), VK_OEM_MINUS},
      {"keypad +, keypad -", typed(VK_ADD), VK_SUBTRACT},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ColumnOf("Created")->SetFilterText(String());
    ColumnOf("Created")->FilterData()->Clear();
    const String filter = WithTheForm([&](TVnDBGridFilterForm* f) {
      TPopupList* list = DropDown(f);
      ASSERT_NE(list, nullptr);
      EXPECT_FALSE(Shows(list, "This year"));
      c.Open(list);
      ASSERT_TRUE(f->PeriodList()->GetListVisible()) << "opening the group closed the list";
      EXPECT_TRUE(Shows(list, "This year"));
      EXPECT_TRUE(Shows(list, "Decade")) << "the groups below stay";
      if (c.CloseKey) {
        Input.Key(c.CloseKey);
        Input.Pump();
        EXPECT_FALSE(Shows(list, "This year"));
        ASSERT_TRUE(f->PeriodList()->GetListVisible());
        Input.Key(VK_RIGHT);
        Input.Pump();
      }
      ClickRow(list, "This year");
      EXPECT_FALSE(f->PeriodList()->GetListVisible());
      EXPECT_EQ(f->PeriodList()->ShownText(), "This year");
      EXPECT_EQ(f->ValuesList1()->Text(), "1/1/2025");
      EXPECT_EQ(f->ValuesList2()->Text(), "1/1/2026");
    });
    EXPECT_EQ(filter, "Created >= '1/1/2025' AND Created < '1/1/2026'");
  }
}

// Once a period was chosen, the list opens on its branch and a click lands on the row under the
// mouse: another group opens, and a period of it is chosen.
TEST_F(PeriodListTest, AfterAChoiceTheReopenedListsClicksLandOnTheRowsUnderTheMouse) {
  WithTheForm([&](TVnDBGridFilterForm* f) {
    TPopupList* list = DropDown(f);
    ASSERT_NE(list, nullptr);
    ClickRow(list, "Year");
    ClickRow(list, "This year");
  });
  const String filter = WithTheForm([&](TVnDBGridFilterForm* f) {
    EXPECT_EQ(f->PeriodList()->ShownText(), "This year");
    TPopupList* list = DropDown(f);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Shows(list, "This year")) << "the list opens on the chosen period";
    ClickRow(list, "Decade");
    ASSERT_TRUE(f->PeriodList()->GetListVisible());
    EXPECT_TRUE(Shows(list, "This decade"));
    ClickRow(list, "Week");
    ASSERT_TRUE(f->PeriodList()->GetListVisible());
    EXPECT_TRUE(Shows(list, "Past week"));
    ClickRow(list, "Past decade");
    EXPECT_FALSE(f->PeriodList()->GetListVisible());
    EXPECT_EQ(f->PeriodList()->ShownText(), "Past decade");
  });
  EXPECT_EQ(filter, "Created >= '1/1/2010' AND Created < '1/1/2020'");
}

// A period clicked in the list (its groups opened by clicks) fills the two conditions "from its
// start" and "before the first moment after it"; OK filters by them.
TEST_F(PeriodListTest, APeriodClickedFillsTheTwoConditions) {
  struct TCase {
    const char* Field;
    std::vector<String> Clicked;
    String Filter;
  };
  const TCase cases[] = {
      {"Stamp", {"Day", "Today"}, "Stamp >= '6/18/2025' AND Stamp < '6/19/2025'"},
      {"Stamp", {"Week", "This week"}, "Stamp >= '6/16/2025' AND Stamp < '6/23/2025'"},
      {"Stamp", {"Hour", "This hour"}, "Stamp >= '6/18/2025 2:00:00 PM' AND Stamp < '6/18/2025 3:00:00 PM'"},
      {"Stamp", {"Quarter", "Quarters", "Third quarter"}, "Stamp >= '7/1/2025' AND Stamp < '10/1/2025'"},
      {"Stamp", {"Select period"}, ""},
      {"Created", {"Decade", "Past decade"}, "Created >= '1/1/2010' AND Created < '1/1/2020'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field + String(": ") + c.Clicked.back());
    const String filter = WithTheForm(
        [&](TVnDBGridFilterForm* f) {
          TPopupList* list = DropDown(f);
          ASSERT_NE(list, nullptr);
          for (const String& name : c.Clicked) ClickRow(list, name);
          EXPECT_FALSE(f->PeriodList()->GetListVisible());
          EXPECT_EQ(f->PeriodList()->ShownText(), c.Clicked.back());
          if (c.Filter.empty()) return;
          EXPECT_EQ(f->ClauseList1()->Text(), IntToStr(fcIsGreaterThenOrEqual));
          EXPECT_EQ(f->ClauseList2()->Text(), IntToStr(fcIsLessThen));
        },
        c.Field);
    EXPECT_EQ(filter, c.Filter);
  }
}

// Another condition than the period's drops the period.
TEST_F(PeriodListTest, ChangingAConditionDropsThePeriod) {
  WithTheForm([&](TVnDBGridFilterForm* f) {
    TPopupList* list = DropDown(f);
    ASSERT_NE(list, nullptr);
    ClickRow(list, "Month");
    ClickRow(list, "This month");
    EXPECT_EQ(f->PeriodList()->ShownText(), "This month");
    f->ClauseList2()->SetText(IntToStr(fcIsLessThenOrEqual));
    EXPECT_EQ(f->PeriodList()->ShownText(), "Select period");
  });
  EXPECT_EQ(ColumnOf("Created")->FilterText(), "Created >= '6/1/2025' AND Created <= '7/1/2025'");
}

// A saved period is computed again when the form opens on another day; the records follow.
TEST_F(PeriodListTest, ASavedPeriodFollowsTheClock) {
  data->Append();
  data->FieldByName("ID")->SetAsInteger(4);
  data->FieldByName("Created")->SetAsDateTime(EncodeDate(2025, 6, 18));
  data->Post();
  WithTheForm([&](TVnDBGridFilterForm* f) {
    TPopupList* list = DropDown(f);
    ASSERT_NE(list, nullptr);
    ClickRow(list, "Month");
    ClickRow(list, "This month");
  });
  EXPECT_EQ(ColumnOf("Created")->FilterText(), "Created >= '6/1/2025' AND Created < '7/1/2025'");
  EXPECT_EQ(VisibleIds(), (std::vector<int>{4}));

  TVirtualClockScope later(EncodeDate(2025, 8, 2), 0);
  TVnDBGridFilterForm* f = MakeFilterForm("Created");
  EXPECT_EQ(f->PeriodList()->ShownText(), "This month");
  EXPECT_EQ(f->ValuesList1()->Text(), "8/1/2025");
  EXPECT_EQ(f->ValuesList2()->Text(), "9/1/2025");
  f->Free();
}

// A column of times of day: the form offers the minute and hour periods only, and a period that
// ends at midnight filters by its start alone, since no time of day lies past midnight.
class TimePeriodsTest : public PeriodListTest {
 protected:
  void SetUp() override {
    PeriodListTest::SetUp();
    times = TMemoryDataSet::Create(form);
    times->FieldDefs()->Add("ID", ftInteger);
    times->FieldDefs()->Add("Clock", ftTime);
    times->CreateDataSet();
    const std::pair<Integer, TDateTime> rows[] = {
        {1, EncodeTime(9, 15, 0, 0)}, {2, EncodeTime(14, 5, 0, 0)}, {3, EncodeTime(14, 59, 0, 0)},
        {4, EncodeTime(15, 0, 0, 0)}, {5, EncodeTime(23, 10, 0, 0)}, {6, EncodeTime(23, 55, 0, 0)},
    };
    for (const auto& [id, clock] : rows) times->AppendRecord({id, Variant::FromDate(clock)});
    times->First();
    grid = PlaceGrid(times, "TimeGrid");
    ShowForm();
  }
  TMemoryDataSet* times = nullptr;
};

TEST_F(TimePeriodsTest, ATimeColumnFiltersByTheMinuteAndHourPeriods) {
  const std::vector<String> offered = Offered("Clock");
  for (const char* name : {"Select period", "Minute", "Hour", "This hour", "Past hour"})
    EXPECT_TRUE(Has(offered, name)) << name;
  for (const char* name : {"Day", "Today", "Week", "Month", "Year"}) EXPECT_FALSE(Has(offered, name)) << name;

  struct TCase {
    const char* Name;
    TDateTime Now;
    const char* Filter;
    std::vector<int> Ids;
  };
  const TCase cases[] = {
      {"this hour", EncodeTime(14, 37, 0, 0), "Clock >= '2:00:00 PM' AND Clock < '3:00:00 PM'", {2, 3}},
      {"this hour, ending at midnight", EncodeTime(23, 40, 0, 0), "Clock >= '11:00:00 PM'", {5, 6}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TVirtualClockScope now(EncodeDate(2025, 6, 18) + c.Now, 0);
    const String filter = WithTheForm(
        [&](TVnDBGridFilterForm* f) {
          TPopupList* list = DropDown(f);
          ASSERT_NE(list, nullptr);
          ClickRow(list, "Hour");
          ClickRow(list, "This hour");
          EXPECT_EQ(f->PeriodList()->ShownText(), "This hour");
        },
        "Clock");
    EXPECT_EQ(filter, c.Filter);
    EXPECT_EQ(dbtest::ScanIds(times), c.Ids);
  }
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

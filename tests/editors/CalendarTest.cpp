// The calendar: its pages, moving by keys across the pages and their limits, zooming by title
// and cell clicks, bold and greyed days, and the chosen date written back into a grid cell.
#include "platform/rtl/Clock.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Shape.h"
#include "platform/ui/Desktop.h"
#include "tests/editors/DataListTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace datalisttest {

namespace {
String CalendarDay(TDateTime value) { return FormatDateTime("yyyy-mm-dd", value); }
TDateTime CalendarYmd(Word y, Word m, Word d) { return EncodeDate(y, m, d); }
}  // namespace

class CalendarTest : public DataListTest {
 protected:
  void SetUp() override {
    DataListTest::SetUp();
    TClock::SetDateTime(CalendarYmd(2026, 3, 13) + 0.5);  // a Friday
    host = MakeLooseHost<TVnDBGridCalendar>();
    cal = host->PopupList();
    ASSERT_NE(cal, nullptr);
  }
  void Key(Word key, TShiftState shift = {}) { cal->KeyDown(key, shift); }
  String Day() { return CalendarDay(cal->Date()); }
  // The month data's text of a field on a page row (1-based).
  String Cell(Integer record, const char* field) {
    cal->MonthData()->SetRecNo(record);
    return cal->MonthData()->FieldByName(field)->AsString();
  }
  // The screen-free click point of a column's title (the head's title for a group head).
  TPoint TitlePoint(Integer index) {
    TVnColumn* owner = nullptr;
    const TRect r = cal->CalcTitleRect(cal->Columns()->GetColumn(index), 0, owner);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // The click point of a record cell (row 0: the first page row).
  TPoint CellPoint(Integer index, Integer row) {
    const TRect r = cal->CellRect(cal->DataToRawColumn(index), cal->TitleOffset() + row);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  TVnDBGridCalendar* host = nullptr;
  TVnDBPopupCalendar* cal = nullptr;
};

TEST_F(CalendarTest, MonthPagesStartOnTheMondayBeforeTheFirstAndShowSixWeeks) {
  cal->SetDateTime(CalendarYmd(2026, 3, 13));  // March 2026 begins on a Sunday
  EXPECT_EQ(CalendarDay(cal->MonthData()->StartDate()), "2026-02-23");
  EXPECT_EQ(cal->MonthData()->RecordCount(), 6);
  EXPECT_EQ(Day(), "2026-03-13");
  cal->SetDateTime(CalendarYmd(2026, 6, 15));  // June 2026 begins on a Monday: a whole week before
  EXPECT_EQ(CalendarDay(cal->MonthData()->StartDate()), "2026-05-25");
  EXPECT_EQ(Cell(2, "Day0"), "1");
  EXPECT_EQ(Cell(2, "Week"), "23");
  // February of a leap year: the 29th, then March.
  cal->SetDateTime(CalendarYmd(2024, 2, 10));
  EXPECT_EQ(CalendarDay(cal->MonthData()->StartDate()), "2024-01-29");
  EXPECT_EQ(Cell(5, "Day3"), "29");
  EXPECT_EQ(Cell(5, "Day4"), "1");
  EXPECT_EQ(cal->Columns()->GetColumn(2)->Title()->Caption(), "February 2024");
}

TEST_F(CalendarTest, OuterPagesShowMonthsYearsAndDecadesAroundThePeriod) {
  cal->SetDateTime(CalendarYmd(2026, 3, 13));
  cal->SetCalendar(cdYear);
  EXPECT_EQ(cal->MonthData()->RecordCount(), 3);
  EXPECT_EQ(Cell(1, "Month0"), "Jan");
  EXPECT_EQ(Cell(3, "Month3"), "Dec");
  cal->SetCalendar(cdDecade);
  EXPECT_EQ(Cell(1, "Year0"), "2019");
  EXPECT_EQ(Cell(3, "Year3"), "2030");
  EXPECT_EQ(cal->Columns()->GetColumn(20)->Title()->Caption(), "2020-2029");
  cal->SetCalendar(cdCentury);
  EXPECT_EQ(Cell(1, "Century0"), "1990\r1999");
  EXPECT_EQ(Cell(3, "Century3"), "2100\r2109");
  EXPECT_EQ(cal->Columns()->GetColumn(27)->Title()->Caption(), "2000-2099");
}

TEST_F(CalendarTest, KeysMoveTheDateOnEveryPage) {
  struct Case {
    TCalendarDepth depth;
    Word key;
    bool ctrl;
    const char* expected;
  };
  // From Wednesday 11 March 2026.
  const Case cases[] = {
      {cdMonth, VK_LEFT, false, "2026-03-10"},    {cdMonth, VK_RIGHT, false, "2026-03-12"},
      {cdMonth, VK_UP, false, "2026-03-04"},      {cdMonth, VK_DOWN, false, "2026-03-18"},
      {cdMonth, VK_PRIOR, false, "2026-02-11"},   {cdMonth, VK_NEXT, false, "2026-04-11"},
      {cdMonth, VK_HOME, false, "2026-03-01"},    {cdMonth, VK_END, false, "2026-03-31"},
      {cdMonth, VK_LEFT, true, "2026-03-09"},     {cdMonth, VK_RIGHT, true, "2026-03-15"},
      {cdMonth, VK_UP, true, "2026-02-11"},       {cdMonth, VK_DOWN, true, "2026-04-08"},
      {cdMonth, VK_PRIOR, true, "2025-03-11"},    {cdMonth, VK_NEXT, true, "2027-03-11"},
      {cdMonth, VK_HOME, true, "2026-01-01"},     {cdMonth, VK_END, true, "2026-12-31"},
      {cdYear, VK_LEFT, false, "2026-02-01"},     {cdYear, VK_RIGHT, false, "2026-04-01"},
      {cdYear, VK_UP, false, "2025-11-01"},       {cdYear, VK_DOWN, false, "2026-07-01"},
      {cdYear, VK_PRIOR, false, "2025-03-01"},    {cdYear, VK_NEXT, false, "2027-03-01"},
      {cdYear, VK_HOME, false, "2026-01-01"},     {cdYear, VK_END, false, "2026-12-01"},
      {cdYear, VK_LEFT, true, "2026-01-01"},      {cdYear, VK_RIGHT, true, "2026-04-01"},
      {cdYear, VK_UP, true, "2025-03-01"},        {cdYear, VK_NEXT, true, "2036-03-01"},
      {cdYear, VK_HOME, true, "2020-01-01"},      {cdYear, VK_END, true, "2029-12-01"},
      {cdDecade, VK_LEFT, false, "2025-01-01"},   {cdDecade, VK_DOWN, false, "2030-01-01"},
      {cdDecade, VK_PRIOR, false, "2016-01-01"},  {cdDecade, VK_END, false, "2029-01-01"},
      {cdDecade, VK_LEFT, true, "2023-01-01"},    {cdDecade, VK_RIGHT, true, "2026-01-01"},
      {cdDecade, VK_NEXT, true, "2126-01-01"},    {cdDecade, VK_HOME, true, "2000-01-01"},
      {cdCentury, VK_LEFT, false, "2010-01-01"},  {cdCentury, VK_UP, false, "1980-01-01"},
      {cdCentury, VK_NEXT, false, "2120-01-01"},  {cdCentury, VK_END, false, "2090-01-01"},
      {cdCentury, VK_LEFT, true, "1990-01-01"},   {cdCentury, VK_NEXT, true, "3020-01-01"},
  };
  for (const Case& c : cases) {
    cal->SetCalendar(cdMonth);
    cal->SetDateTime(CalendarYmd(2026, 3, 11));
    cal->SetCalendar(c.depth);
    Word key = c.key;
    cal->KeyDown(key, c.ctrl ? TShiftState{ssCtrl} : TShiftState{});
    EXPECT_EQ(Day(), c.expected) << "page " << c.depth << " key " << c.key << (c.ctrl ? " with Ctrl" : "");
    EXPECT_EQ(key, c.key);  // a moving key is left for the caller
  }
  Word other = VK_SPACE;
  cal->KeyDown(other, {});
  EXPECT_EQ(other, 0);  // any other key is swallowed
}

TEST_F(CalendarTest, MonthsCutTheDayAndTheYearsStopAtTheCalendarsLimits) {
  cal->SetDateTime(CalendarYmd(2024, 1, 31));
  Key(VK_NEXT);
  EXPECT_EQ(Day(), "2024-02-29");
  Key(VK_NEXT, {ssCtrl});
  EXPECT_EQ(Day(), "2025-02-28");
  cal->SetDateTime(CalendarYmd(8500, 6, 1));
  cal->SetCalendar(cdCentury);
  Key(VK_NEXT, {ssCtrl});
  EXPECT_EQ(Day(), "8990-01-01");
  cal->SetCalendar(cdMonth);
  cal->SetDateTime(CalendarYmd(1000, 2, 3));
  Key(VK_PRIOR, {ssCtrl});
  EXPECT_EQ(Day(), "1000-01-01");
  cal->SetDateTime(CalendarYmd(9500, 1, 1));
  EXPECT_EQ(Day(), "8999-12-31");
}

TEST_F(CalendarTest, ZoomingOutAndInKeepsTheDayGivenNotTheDayMovedTo) {
  cal->SetDateTime(CalendarYmd(2026, 3, 13) + 0.25);
  host->DropDown();
  ASSERT_TRUE(cal->ListVisible());
  for (Integer i = 0; i < 7; ++i) Key(VK_RIGHT);
  ASSERT_EQ(Day(), "2026-03-20");
  Input.Click(cal, TitlePoint(2));
  Pump();
  ASSERT_EQ(cal->Calendar(), cdYear);
  EXPECT_EQ(Day(), "2026-03-01");
  Input.Click(cal, CellPoint(17, 0));  // April
  Pump();
  ASSERT_EQ(cal->Calendar(), cdMonth);
  EXPECT_EQ(Day(), "2026-04-13");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", cal->DateTime()), "2026-04-13 06:00");
  // The last day of a month is cut to the month zoomed into.
  cal->SetDateTime(CalendarYmd(2026, 1, 31));
  Input.Click(cal, TitlePoint(2));
  Input.Click(cal, CellPoint(17, 0));
  Pump();
  EXPECT_EQ(Day(), "2026-04-30");
  // Arrows in the titles move by the page's step; the decade and century pages zoom in.
  Input.Click(cal, TitlePoint(9));
  Pump();
  EXPECT_EQ(Day(), "2026-05-30");
  Input.Click(cal, TitlePoint(2));
  Input.Click(cal, TitlePoint(13));
  Input.Click(cal, TitlePoint(20));
  Pump();
  ASSERT_EQ(cal->Calendar(), cdCentury);
  Input.Click(cal, TitlePoint(30));
  Pump();
  EXPECT_EQ(Day(), "2120-01-01");
  Input.Click(cal, CellPoint(26, 0));  // 2090-2099
  Pump();
  ASSERT_EQ(cal->Calendar(), cdDecade);
  EXPECT_EQ(Day(), "2090-01-01");
  Input.Click(cal, CellPoint(21, 0));  // 2090
  Pump();
  EXPECT_EQ(cal->Calendar(), cdYear);
  EXPECT_EQ(Day(), "2090-01-01");  // the month of the value given, 31 January
}

TEST_F(CalendarTest, TheCalendarDepthLimitsZoomingOut) {
  cal->SetCalendarDepth(cdMonth);
  cal->SetCalendar(cdYear);
  EXPECT_EQ(cal->Calendar(), cdMonth);
  cal->SetCalendarDepth(cdYear);
  cal->SetCalendar(cdDecade);
  EXPECT_EQ(cal->Calendar(), cdMonth);
  cal->SetCalendar(cdYear);
  EXPECT_EQ(cal->Calendar(), cdYear);
}

TEST_F(CalendarTest, SundaysAndDaysMarkedByTheHandlerAreBoldOtherMonthsGreyed) {
  cal->SetDateTime(CalendarYmd(2026, 3, 13));  // page from 23 February
  Int64 sundays = 0;
  for (Integer i = 6; i < 42; i += 7) sundays |= Int64(1) << i;
  EXPECT_EQ(cal->BoldDays(), sundays);
  cal->SetBoldSundays(false);
  EXPECT_EQ(cal->BoldDays(), 0);
  cal->OnCalcBoldDays = [](TObject*, TDateTime date, bool& bold) { bold = DayOf(date) == 1; };
  cal->SetDateTime(CalendarYmd(2026, 3, 13));
  EXPECT_EQ(cal->BoldDays(), (Int64(1) << 6) | (Int64(1) << 37));  // 1 March and 1 April
  // Painting: 1 April (row 6, Wednesday) is bold and greyed, 13 March neither.
  TFont* font = TFont::Create();
  auto freeFont = Finally([font] { font->Free(); });
  TColor color = clWindow;
  TPersistent* image = nullptr;
  cal->MonthData()->SetRecNo(6);
  cal->PaintColumnCell(TRect(), 2, cal->Columns()->GetColumn(5), false, {}, color, font, image);
  EXPECT_TRUE(font->Style().Contains(fsBold));
  EXPECT_EQ(font->Color(), clGrayText);
  font->SetStyle({});
  font->SetColor(clBlack);
  cal->MonthData()->SetRecNo(3);
  cal->PaintColumnCell(TRect(), 4, cal->Columns()->GetColumn(7), false, {}, color, font, image);
  EXPECT_FALSE(font->Style().Contains(fsBold));
  EXPECT_EQ(font->Color(), clBlack);
}

TEST_F(CalendarTest, WeekNumbersTakeAColumnOfTheirOwn) {
  cal->CalcSize();
  const Integer narrow = cal->Width();
  const String chosen = Day();
  EXPECT_EQ(cal->Columns()->GetColumn(1)->FieldName(), "Day0");
  EXPECT_EQ(cal->Columns()->GetColumn(1)->Title()->Caption(), "Mon");
  cal->SetShowWeekNumbers(true);
  cal->CalcSize();
  EXPECT_EQ(cal->Columns()->GetColumn(1)->FieldName(), "Week");
  EXPECT_EQ(cal->Columns()->GetColumn(3)->FieldName(), "Day0");
  EXPECT_EQ(cal->FixedCols(), 2);
  EXPECT_GT(cal->Width(), narrow);
  EXPECT_EQ(Day(), chosen) << "the chosen day stays chosen";
}

// Week numbers stay fixed at the left of the month page; the outer pages, which have no week
// column, take clicks on their first cell all the same.
TEST_F(CalendarTest, WithWeekNumbersTheOuterPagesFirstCellsTakeClicks) {
  cal->SetShowWeekNumbers(true);
  host->DropDown();
  ASSERT_TRUE(cal->ListVisible());
  cal->SetCalendar(cdYear);
  EXPECT_FALSE(cal->Columns()->GetColumn(3)->Visible()) << "the month page's column stays hidden";
  Input.Click(cal, CellPoint(12, 0));  // January
  Pump();
  EXPECT_EQ(cal->Calendar(), cdMonth);
  EXPECT_EQ(Day(), "2026-01-13");
  EXPECT_EQ(cal->FixedCols(), 2);
  EXPECT_TRUE(cal->Columns()->GetColumn(3)->Visible());
  EXPECT_EQ(cal->Columns()->GetColumn(1)->FieldName(), "Week");
}

TEST_F(CalendarTest, ATextThatIsNoDateOpensOnTodayWithABeep) {
  cal->SetResult("2026-13-45");
  EXPECT_EQ(Day(), "2026-03-13");
  EXPECT_EQ(beeps, 1);
  cal->SetResult(DateTimeToStr(CalendarYmd(2025, 7, 4) + 0.75));
  EXPECT_EQ(Day(), "2025-07-04");
  EXPECT_EQ(cal->Result(), DateTimeToStr(CalendarYmd(2025, 7, 4) + 0.75));
  EXPECT_EQ(beeps, 1);
}

TEST_F(CalendarTest, TheTodayLabelChoosesToday) {
  cal->SetDateTime(CalendarYmd(2025, 7, 4));
  cal->SetTodayClose(true);
  host->DropDown();
  ASSERT_TRUE(cal->ListVisible());
  ASSERT_TRUE(cal->TodayLabel()->Visible());
  EXPECT_NE(cal->TodayLabel()->Caption().find("Today: "), String::npos);
  Input.Click(cal->TodayLabel());
  Pump();
  EXPECT_FALSE(cal->ListVisible());
  EXPECT_EQ(closeUps.size(), 0u);  // the loose host has no listener; its value is today's
  EXPECT_EQ(CalendarDay(StrToDateTime(VarToStr(host->ListValue))), "2026-03-13");
}

// ---- On a grid ----

TEST_F(CalendarTest, ADateCellDropsTheCalendarAndAClickedDayIsWrittenBack) {
  orders->Edit();
  orders->FieldByName("Due")->SetAsDateTime(CalendarYmd(2026, 3, 11) + 0.5);
  orders->Post();
  auto* opened = OpenList<TVnDBGridCalendar>(due);
  ASSERT_NE(opened, nullptr);
  TVnDBPopupCalendar* list = opened->PopupList();
  EXPECT_EQ(CalendarDay(list->Date()), "2026-03-11");
  // 25 March: the fifth row (from 23 February), Wednesday (column 5 without week numbers).
  const TRect r = list->CellRect(list->DataToRawColumn(5), list->TitleOffset() + 4);
  Input.Click(list, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  Pump();
  EXPECT_FALSE(Editor()->GetListVisible());
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", orders->FieldByName("Due")->AsDateTime()), "2026-03-25 12:00");
}

// The grid's OnCalcBoldDays marks the days of a date cell's calendar, asked with the calendar
// as sender; the calendar forgets the handler when it closes.
TEST_F(CalendarTest, TheGridsBoldDaysHandlerMarksTheDateCellsCalendar) {
  orders->Edit();
  orders->FieldByName("Due")->SetAsDateTime(CalendarYmd(2026, 3, 11));
  orders->Post();
  due->SwitchListOptions({loBoldSundays}, false);
  std::vector<TObject*> senders;
  grid->OnCalcBoldDays = [&senders](TObject* sender, TDateTime date, bool& bold) {
    senders.push_back(sender);
    bold = DayOf(date) == 1;
  };
  auto* opened = OpenList<TVnDBGridCalendar>(due);
  ASSERT_NE(opened, nullptr);
  TVnDBPopupCalendar* list = opened->PopupList();
  // The page from 23 February: 1 March and 1 April.
  EXPECT_EQ(list->BoldDays(), (Int64(1) << 6) | (Int64(1) << 37));
  ASSERT_FALSE(senders.empty());
  EXPECT_EQ(senders.front(), list);
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(Editor()->GetListVisible());
  if (auto* kept = dynamic_cast<TVnDBGridCalendar*>(Editor()->DropDownList())) {
    EXPECT_FALSE(kept->PopupList()->OnCalcBoldDays);
  }
}

TEST_F(CalendarTest, KeysOnTheGridsEditorMoveTheCalendarAndEnterAccepts) {
  auto* opened = OpenList<TVnDBGridCalendar>(due);
  ASSERT_NE(opened, nullptr);
  Input.Key(VK_DOWN);
  Input.Key(VK_RIGHT, {ssCtrl});
  EXPECT_EQ(CalendarDay(opened->PopupList()->Date()), "2026-03-22");
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(Editor()->GetListVisible());
  EXPECT_EQ(CalendarDay(orders->FieldByName("Due")->AsDateTime()), "2026-03-22");
}

// Under a custom style the days of the neighbouring months keep the style's disabled text
// colour (the grid's own style text colour does not paint over it), and the today circle takes
// the style's highlight whatever the elements the style covers.
TEST_F(CalendarTest, UnderAStyleOtherMonthsDaysAreDisabledTextAndTheCircleTheHighlight) {
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetStyleFontColor(sfListItemTextDisabled, clRed);
  style->SetStyleFontColor(sfGridItemNormal, clBlue);
  style->SetElementColor(teGrid, tgCellNormal, ecTextColor, clBlue);
  style->SetSystemColor(clHighlight, clLime);
  for (const TStyleElements elements : {TStyleElements{seFont, seClient, seBorder}, TStyleElements{seFont, seBorder}}) {
    SCOPED_TRACE(testing::Message() << "elements " << elements.ToMask32());
    grid->SetStyleElements(elements);
    auto* opened = OpenList<TVnDBGridCalendar>(due);
    ASSERT_NE(opened, nullptr);
    TVnDBPopupCalendar* list = opened->PopupList();
    list->SetDateTime(CalendarYmd(2026, 3, 13));  // page from Monday 23 February
    list->Invalidate();
    Pump();
    EXPECT_EQ(ColorToRGB(list->TodayShape()->Pen()->Color()), ColorToRGB(clLime));
    // The pixels of a cell whose red (or blue) clearly outweighs the other channels: the text's,
    // smoothed at its edges.
    auto inkOf = [list](Integer column, Integer row, TColor color) {
      const TRect r = list->CellRect(list->DataToRawColumn(column), list->TitleOffset() + row);
      Integer n = 0;
      for (Integer y = r.Top; y < r.Bottom; ++y)
        for (Integer x = r.Left; x < r.Right; ++x) {
          const TColorRef p = Desktop().PixelAt(list->ClientToScreen(TPoint(x, y)));
          const Integer red = GetRValue(p), green = GetGValue(p), blue = GetBValue(p);
          if (color == clRed ? red - std::max(green, blue) > 100 : blue - std::max(red, green) > 100) ++n;
        }
      return n;
    };
    // 23 February, greyed; 4 March (Wednesday of the second row), the month's own.
    EXPECT_GT(inkOf(1, 0, clRed), 0);
    EXPECT_EQ(inkOf(1, 0, clBlue), 0);
    EXPECT_GT(inkOf(5, 1, clBlue), 0);
    EXPECT_EQ(inkOf(5, 1, clRed), 0);
    Input.Key(VK_ESCAPE);
    Pump();
  }
}

}  // namespace datalisttest

namespace datalisttest {

TEST_F(CalendarTest, TheWheelMovesByWeeksMonthsAndYears) {
  struct Case {
    TCalendarDepth depth;
    Integer notches;
    TShiftState shift;
    const char* expected;
  };
  // From Wednesday 11 March 2026; a notch towards the user moves forward.
  const Case cases[] = {
      {cdMonth, -1, {}, "2026-04-08"},       {cdMonth, 1, {ssCtrl}, "2026-03-04"},
      {cdMonth, -1, {ssShift}, "2027-03-10"}, {cdYear, -1, {}, "2027-03-01"},
      {cdYear, 1, {ssCtrl}, "2025-11-01"},    {cdDecade, -1, {}, "2036-01-01"},
      {cdDecade, 1, {ssCtrl}, "2022-01-01"},  {cdCentury, -1, {ssShift}, "3020-01-01"},
  };
  host->DropDown();
  ASSERT_TRUE(cal->ListVisible());
  const TPoint middle = cal->ClientToScreen(CellPoint(5, 2));
  for (const Case& c : cases) {
    cal->SetCalendar(cdMonth);
    cal->SetDateTime(CalendarYmd(2026, 3, 11));
    cal->SetCalendar(c.depth);
    Input.Wheel(middle, c.notches, c.shift);
    Pump();
    EXPECT_EQ(Day(), c.expected) << "page " << c.depth << " notches " << c.notches;
  }
}

}  // namespace datalisttest

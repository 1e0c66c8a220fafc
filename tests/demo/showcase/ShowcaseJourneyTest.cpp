// A user's sessions with the showcase's order grid: sorting by two columns, filtering by ticked
// customers and by a period of the order date; then searching, picking rows and copying them; or
// editing through four drop-downs, closing the form and finding the layout again in a new one.
// After each step the grid's rows, the query's records and the footer are held against the
// database file, read behind the form's back.
#include <algorithm>
#include <vector>

#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "grid/control/ActiveRecordSwitch.h"
#include "grid/model/ColumnTitle.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Math.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialogs.h"

namespace showcasetest {
namespace {

using VnDBDataList::TVnDBGridCalculator;
using VnDBDataList::TVnDBGridCalendar;
using VnDBFilter::TVnDBPopupFilterList;

// An order as the file holds it and the grid shows it.
struct TOrder {
  String No, Customer, Name;  // the customer's key and name
  bool operator==(const TOrder&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TOrder& order) {
  return out << order.No << " (" << order.Customer << " " << order.Name << ")";
}

// The orders the user looks at: a condition and an order of the file's words.
struct TView {
  String Where = "1 = 1";
  String OrderBy = "o.id";
};

class ShowcaseJourney : public ShowcaseFormRun {
 protected:
  // "This year" is 2020: a year that leaves several orders of the ticked customers.
  TVirtualClockScope midsummer{EncodeDate(2020, 7, 1) + 0.5, 0};
  // No step may ask the user anything or show an error.
  TDialogScript dialogs;
  void SetUp() override {
    ShowcaseFormRun::SetUp();
    Application->ClearShownExceptions();
  }

  // The texts a column shows in the rows of a grid's window, top to bottom.
  static std::vector<String> Shown(VnDBGrids::TVnCustomDBGrid* grid, VnDBGrids::TVnColumn* column) {
    std::vector<String> texts;
    VnDBGrids::TVnGridDataLink* link = grid->DataLink();
    VnDBGrids::TActiveRecordSwitch record(link);
    for (Integer row = 0; row < link->RecordCount(); ++row) {
      record.Switch(row);
      texts.push_back(column->DisplayText());
    }
    return texts;
  }
  std::vector<TOrder> StoredOrders(const TView& view) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database,
                               "SELECT o.id, o.customer, c.name, e.last_name AS clerk FROM orders o"
                               " JOIN customers c ON c.id = o.customer JOIN employees e ON e.id = o.employee WHERE " +
                                   view.Where + " ORDER BY " + view.OrderBy);
    std::vector<TOrder> orders;
    while (statement.Step())
      orders.push_back({String(statement.ColumnText(0)), String(statement.ColumnText(1)), String(statement.ColumnText(2))});
    return orders;
  }
  // The query's records, in order, its cursor left where it was.
  std::vector<TOrder> DataSetOrders() {
    std::vector<TOrder> orders;
    const TBookmark current = Query()->GetBookmark();
    Query()->DisableControls();
    auto back = Finally([&] {
      Query()->GotoBookmark(current);
      Query()->EnableControls();
    });
    for (Query()->First(); !Query()->Eof(); Query()->Next())
      orders.push_back({Query()->FieldByName("order_no")->AsString(), Query()->FieldByName("customer")->AsString(),
                        Column("customer")->DisplayText()});
    return orders;
  }
  // The grid's window: its order numbers and the customers' names.
  std::vector<TOrder> ShownOrders() {
    const std::vector<String> numbers = Shown(Grid(), Column("order_no"));
    const std::vector<String> names = Shown(Grid(), Column("customer"));
    std::vector<TOrder> orders;
    for (size_t i = 0; i < numbers.size(); ++i) orders.push_back({numbers[i], "", names[i]});
    return orders;
  }
  // The query holds the view's orders in its order, the grid shows a run of them and the footer
  // counts and adds them up (while no row is picked).
  void ExpectAgrees(const TView& view) {
    Settle();
    for (const TDialogCall& call : dialogs.Calls()) ADD_FAILURE() << "asked: " << call.Caption << " " << call.Text;
    for (const TShownException& e : Application->ShownExceptions()) ADD_FAILURE() << "shown: " << e.ClassName << " " << e.Message;
    ASSERT_TRUE(dialogs.Calls().empty() && Application->ShownExceptions().empty());
    const std::vector<TOrder> stored = StoredOrders(view);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(DataSetOrders(), stored);
    std::vector<TOrder> shown = ShownOrders();
    ASSERT_FALSE(shown.empty());
    const auto first = std::find_if(stored.begin(), stored.end(), [&](const TOrder& o) { return o.No == shown[0].No; });
    ASSERT_NE(first, stored.end()) << "the grid shows order " << shown[0].No;
    const size_t top = static_cast<size_t>(first - stored.begin());
    EXPECT_EQ(shown.size(), std::min(stored.size() - top, static_cast<size_t>(Grid()->GetVisibleRowCount())));
    for (size_t i = 0; i < shown.size() && top + i < stored.size(); ++i) {
      EXPECT_EQ(shown[i].No, stored[top + i].No) << "row " << i;
      EXPECT_EQ(shown[i].Name, stored[top + i].Name) << "row " << i;
    }
    if (Grid()->SelectedRows()->Count() == 0) {
      EXPECT_EQ(FooterText("order_no"), StoredCount(view.Where) + " orders");
      EXPECT_EQ(FooterText("amount"), StoredSum(view.Where));
    }
  }
  // The row of the grid's window that shows the order.
  Integer RowOf(const String& order) {
    const std::vector<String> numbers = Shown(Grid(), Column("order_no"));
    const auto found = std::find(numbers.begin(), numbers.end(), order);
    EXPECT_NE(found, numbers.end()) << "order " << order << " is not shown";
    return static_cast<Integer>(found - numbers.begin());
  }
  // Ticks the customers of the names in the open filter list; their keys.
  std::vector<String> TickCustomers(TVnDBPopupFilterList* popup, std::initializer_list<const char*> names) {
    std::vector<String> keys;
    for (const char* name : names) {
      const std::vector<String> values = Shown(popup, popup->ValueColumn());
      const auto row = std::find(values.begin(), values.end(), String(name));
      EXPECT_NE(row, values.end()) << name << " is not in the list";
      if (row == values.end()) continue;
      keys.push_back(Tick(popup, static_cast<Integer>(row - values.begin())));
    }
    return keys;
  }
  void PressEnterToPost() {
    Input.Key(VK_RETURN);
    Input.Pump();
    EXPECT_EQ(Query()->State(), dsBrowse) << "Enter posts the order";
  }

  // Opens, sorts by the clerk and then the amount with title clicks, ticks three customers in
  // the customer's filter list (F4) and keeps this year's orders through the order date's filter
  // form (Shift+F4), each step held against the file; the view that results.
  TView SortAndFilter() {
    TView view;
    {
      SCOPED_TRACE("opened");
      ExpectAgrees(view);
    }
    {
      SCOPED_TRACE("sorted by the clerk, then the amount");
      ClickTitle("clerk");
      ClickTitle("amount", {ssCtrl});
      EXPECT_EQ(Grid()->OrderFields(), "clerk,amount");
      EXPECT_EQ(Column("clerk")->Title()->Marker(), VnDBGrids::tmAscend);
      EXPECT_EQ(Column("amount")->Title()->OrderIndex(), 2);
      view.OrderBy = "clerk, o.amount";
      ExpectAgrees(view);
    }
    {
      SCOPED_TRACE("filtered by ticked customers");
      ClickCell("customer", 0);
      Input.Key(VK_F4);
      VnDBFilter::TVnDBGridFilterList* list = OpenFilterList();
      EXPECT_NE(list, nullptr) << "F4 drops down the customer's filter list";
      if (!list) return view;
      const std::vector<String> keys = TickCustomers(list->PopupList(), {"Cedar Goods", "Ember Depot", "Granite Depot"});
      if (keys.size() != 3) return view;
      // The list applies each tick as it comes (it shows no OK button): Enter closes it.
      EXPECT_TRUE(list->PopupList()->AutoApplyList());
      Input.Key(VK_RETURN);
      SettleList();
      EXPECT_EQ(OpenFilterList(), nullptr);
      EXPECT_EQ(Column("customer")->FilterList()->Count(), 3);
      view.Where = "customer IN (" + keys[0] + ", " + keys[1] + ", " + keys[2] + ")";
      ExpectAgrees(view);
    }
    {
      SCOPED_TRACE("filtered by the order date's period");
      ClickCell("order_date", 0);
      FilterByPeriod("Year", "This year", [] { Input.Key(VK_F4, {ssShift}); });
      EXPECT_EQ(Column("order_date")->FilterText(), "order_date >= '1/1/2020' AND order_date < '1/1/2021'");
      view.Where += " AND order_date >= '2020-01-01' AND order_date < '2021-01-01'";
      ExpectAgrees(view);
    }
    return view;
  }

  // What a new form must find again.
  struct TLayout {
    std::vector<String> Columns;  // field names in shown order
    std::vector<Integer> Widths;
    String Order, CustomerFilter, DateFilter;
    bool operator==(const TLayout&) const = default;
  };
  TLayout LayoutNow() {
    TLayout layout;
    for (Integer i = 0; i < Grid()->Columns()->Count(); ++i) {
      layout.Columns.push_back(Grid()->Columns()->GetColumn(i)->FieldName());
      layout.Widths.push_back(Grid()->Columns()->GetColumn(i)->Width());
    }
    layout.Order = Grid()->OrderFields();
    layout.CustomerFilter = Column("customer")->FilterList()->CommaText();
    layout.DateFilter = Column("order_date")->FilterText();
    return layout;
  }
};

TEST_F(ShowcaseJourney, SearchesPicksAndCopiesTheOrdersItSortedAndFiltered) {
  const TView view = SortAndFilter();
  ASSERT_FALSE(HasFailure());
  const std::vector<TOrder> filtered = StoredOrders(view);
  {
    SCOPED_TRACE("searched for a customer");
    std::vector<String> wanted;
    for (const TOrder& o : filtered)
      if (o.Name == "Ember Depot") wanted.push_back(o.No);
    ASSERT_GE(wanted.size(), 2u);
    Input.Key('F', {ssCtrl});
    Input.Pump();
    ASSERT_TRUE(Grid()->SearchPanelVisible());
    Input.Type("Ember Depot");
    Input.Key(VK_F3, {ssCtrl});  // from the first order
    Input.Pump();
    EXPECT_EQ(Query()->FieldByName("order_no")->AsString(), wanted[0]);
    EXPECT_EQ(Column("customer")->DisplayText(), "Ember Depot");
    for (size_t i = 1; i <= wanted.size(); ++i) {
      Input.Key(VK_F3);
      Input.Pump();
      EXPECT_EQ(Query()->FieldByName("order_no")->AsString(), wanted[i % wanted.size()]);
    }
    Input.Key(VK_ESCAPE);
    Input.Pump();
    EXPECT_FALSE(Grid()->SearchPanelVisible());
    EXPECT_TRUE(Grid()->Focused());
    ExpectAgrees(view);
  }
  std::vector<String> picked;
  {
    SCOPED_TRACE("rows picked with Ctrl+click and Shift+Down");
    Input.Key(VK_HOME, {ssCtrl});
    const std::vector<TOrder> shown = ShownOrders();
    ASSERT_GE(shown.size(), 5u);
    ClickCell("customer", 1, {ssCtrl});
    ClickCell("customer", 3, {ssCtrl});
    Input.Key(VK_DOWN, {ssShift});
    Settle();
    picked = {shown[1].No, shown[3].No, shown[4].No};
    EXPECT_EQ(Grid()->SelectedRows()->Count(), 3);
    EXPECT_EQ(FooterText("order_no"), "3 selected");
    EXPECT_EQ(FooterText("amount"), StoredSum("id IN (" + picked[0] + ", " + picked[1] + ", " + picked[2] + ")"));
    ExpectAgrees(view);
  }
  {
    SCOPED_TRACE("copied with Ctrl+C");
    Clipboard()->SetAsText("");
    Input.Key('C', {ssCtrl});
    const String text = Clipboard()->AsText();
    std::vector<String> lines = Split(text, "\r\n");
    ASSERT_EQ(lines.back(), "") << "the last line ends too";
    lines.pop_back();
    ASSERT_EQ(lines.size(), picked.size()) << text;
    // A line per picked order in the grid's order, a cell per column: the picture's cell empty
    // (a picture is no text), not its bytes.
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::vector<String> cells = Split(lines[i], "\t");
      ASSERT_EQ(cells.size(), static_cast<size_t>(Grid()->Columns()->Count())) << lines[i];
      const Integer no = StrToInt(picked[i]);
      EXPECT_EQ(cells[0], picked[i]);
      EXPECT_EQ(cells[4], StoredOrders({"o.id = " + picked[i]}).at(0).Name);
      EXPECT_EQ(cells[8], "");
      EXPECT_NEAR(StrToFloat(cells[9]), StrToFloat(Stored("amount", no)), 0.001);
    }
    // Ctrl+Shift+C: the titles' captions first.
    Input.Key('C', {ssCtrl, ssShift});
    const std::vector<String> withCaptions = Split(Clipboard()->AsText(), "\r\n");
    EXPECT_EQ(withCaptions.size(), lines.size() + 2);
    EXPECT_EQ(withCaptions.front(), "No.\tDate\tState\tStatus\tName\tCity\tCountry\tClerk\tProduct\tAmount\tDiscount\tTags");
    Input.Key(VK_ESCAPE);  // the selection goes
    Settle();
    EXPECT_EQ(Grid()->SelectedRows()->Count(), 0);
    ExpectAgrees(view);
  }
}

TEST_F(ShowcaseJourney, EditsThroughDropDownsAndFindsItsLayoutInANewForm) {
  const TView view = SortAndFilter();
  ASSERT_FALSE(HasFailure());
  const std::vector<TOrder> filtered = StoredOrders(view);
  // The order edited: one of a customer whose neighbour by number is ticked as well.
  const auto granite = std::find_if(filtered.begin(), filtered.end(), [](const TOrder& o) { return o.Name == "Granite Depot"; });
  ASSERT_NE(granite, filtered.end());
  const String order = granite->No;
  const Integer orderNo = StrToInt(order);
  {
    SCOPED_TRACE("a customer chosen from the lookup list");
    ClickCell("customer", RowOf(order));
    ASSERT_NE(DropDown<VnDBDataList::TVnDBGridDataList>("customer"), nullptr);
    // The list runs by name: Ember Depot stands above Granite Depot, past the names between.
    Integer above = 0;
    {
      TSQLiteDatabase database(databasePath, omReadOnly, 0);
      TSQLiteStatement between(database,
                               "SELECT count(*) FROM customers WHERE name >= 'Ember Depot' AND name < 'Granite Depot'");
      ASSERT_TRUE(between.Step());
      above = static_cast<Integer>(between.ColumnInt64(0));
    }
    ASSERT_GT(above, 0);
    for (Integer i = 0; i < above; ++i) Input.Key(VK_UP);
    Input.Key(VK_RETURN);
    EXPECT_EQ(Column("customer")->DisplayText(), "Ember Depot");
    PressEnterToPost();
    EXPECT_EQ(Query()->FieldByName("order_no")->AsString(), order) << "the grid stays on the order";
    const auto ember = std::find_if(filtered.begin(), filtered.end(), [](const TOrder& o) { return o.Name == "Ember Depot"; });
    EXPECT_EQ(Stored("customer", orderNo), ember->Customer);
    ExpectAgrees(view);
  }
  {
    SCOPED_TRACE("a day clicked in the calendar");
    const TDateTime before = Query()->FieldByName("order_date")->AsDateTime();
    auto* host = DropDown<TVnDBGridCalendar>("order_date");
    ASSERT_NE(host, nullptr);
    const TDateTime day = ClickCalendarDay(host->PopupList(), before);
    PressEnterToPost();
    EXPECT_EQ(Stored("order_date", orderNo).substr(0, 10), FormatDateTime("yyyy-mm-dd", day));
    ExpectAgrees(view);
  }
  {
    SCOPED_TRACE("the amount doubled in the calculator");
    const Extended before = Query()->FieldByName("amount")->AsFloat();
    const String sumBefore = FooterText("amount");
    ASSERT_NE(DropDown<TVnDBGridCalculator>("amount"), nullptr);
    Input.Type("*2");
    Input.Key(VK_RETURN);  // accepts the result
    PressEnterToPost();
    EXPECT_NEAR(StrToFloat(Stored("amount", orderNo)), before * 2, 0.005);
    Settle();
    EXPECT_NE(FooterText("amount"), sumBefore) << "the footer follows";
    ExpectAgrees(view);
  }
  {
    SCOPED_TRACE("a tag ticked in the tags list");
    const String stored = Stored("tags", orderNo);
    std::vector<String> tags;
    if (stored != "<null>" && !stored.empty()) tags = Split(stored, ",");
    const auto express = std::find(tags.begin(), tags.end(), String("express"));
    if (express == tags.end()) tags.push_back("express");
    else tags.erase(express);
    std::sort(tags.begin(), tags.end());
    auto* host = DropDown<VnDBDataList::TVnDBGridDataList>("tags");
    ASSERT_NE(host, nullptr);
    VnDBDataList::TVnDBPopupDataList* list = host->PopupList();
    // Each row: a check box, the code, its meaning.
    const std::vector<String> codes = Shown(list, list->Columns()->GetColumn(1));
    const auto row = std::find(codes.begin(), codes.end(), String("express"));
    ASSERT_NE(row, codes.end());
    const TRect r = list->CellRect(list->DataToRawColumn(0), list->TitleOffset() + static_cast<Integer>(row - codes.begin()));
    Input.Click(list, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    Input.Click(list->OKButton());
    Input.Pump();
    EXPECT_FALSE(Grid()->EditorMode()) << "OK clicked: the cell's edit ends";
    EXPECT_EQ(Query()->State(), dsBrowse) << "and the order is posted";
    String wanted;
    for (const String& tag : tags) wanted += (wanted.empty() ? "" : ",") + tag;
    EXPECT_EQ(Stored("tags", orderNo), wanted.empty() ? String("<null>") : wanted);
    ExpectAgrees(view);
  }
  TLayout layout;
  {
    SCOPED_TRACE("a column widened and one moved with the mouse");
    Input.Key(VK_HOME);  // back to the first column: the grid scrolls its titles back in sight
    const TRect title = Grid()->CellRect(Grid()->DataToRawColumn(Column("customer")->Index()), Grid()->TitleOffset() - 1);
    const Integer middle = (title.Top + title.Bottom) / 2;
    const Integer width = Column("customer")->Width();
    Input.Wait(1000);
    Input.Drag(Grid()->ClientToScreen(TPoint(title.Right - 1, middle)), Grid()->ClientToScreen(TPoint(title.Right + 39, middle)));
    Input.Pump();
    EXPECT_EQ(Column("customer")->Width(), width + 40);
    Input.Wait(1000);
    Input.Drag(Grid()->ClientToScreen(CellCenter("amount", -1)), Grid()->ClientToScreen(CellCenter("order_date", -1)));
    Input.Pump();
    EXPECT_EQ(Column("amount")->Index(), 1);
    layout = LayoutNow();
    ExpectAgrees(view);
  }
  {
    SCOPED_TRACE("closed and opened again");
    CloseForm();
    form = OpenForm();
    EXPECT_EQ(LayoutNow(), layout);
    EXPECT_EQ(Column("amount")->Title()->OrderIndex(), 2);
    ExpectAgrees(view);
    // The customer's filter list ticks the customers picked before.
    ClickCell("customer", 0);
    Input.Key(VK_F4);
    VnDBFilter::TVnDBGridFilterList* list = OpenFilterList();
    ASSERT_NE(list, nullptr);
    std::vector<String> ticked;
    TVnDBPopupFilterList* popup = list->PopupList();
    const std::vector<String> values = Shown(popup, popup->ValueColumn());
    {
      VnDBGrids::TActiveRecordSwitch record(popup->DataLink());
      for (size_t row = 0; row < values.size(); ++row) {
        record.Switch(static_cast<Integer>(row));
        if (popup->SelectedRows()->CurrentRowSelected()) ticked.push_back(values[row]);
      }
    }
    EXPECT_EQ(ticked, (std::vector<String>{"Cedar Goods", "Ember Depot", "Granite Depot"}));
    Input.Key(VK_ESCAPE);
    SettleList();
    EXPECT_EQ(OpenFilterList(), nullptr);
    ExpectAgrees(view);
  }
}

}  // namespace
}  // namespace showcasetest

// The order grid's footer counts the orders and adds up their amounts: over what the column
// filters let through, or over the rows the user picked; the figures agree with the file.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "demo/showcase/OrderRecordForm.h"
#include "editors/VnDBDataEditors.h"

#include "grid/control/GridUnitVariables.h"
#include "grid/model/ColumnTotals.h"
#include "platform/rtl/DateUtils.h"

#include <functional>

namespace showcasetest {
namespace {

using GridPageTotals = ShowcaseFormRun;

TEST_F(GridPageTotals, TheFooterFollowsTheFiltersAndTheSelection) {
  Settle();
  EXPECT_EQ(FooterText("amount"), StoredSum("1 = 1"));
  EXPECT_EQ(FooterText("order_no"), StoredCount("1 = 1") + " orders");

  // A column filter: the totals of the orders it lets through.
  Column("amount")->SetFilterText("amount > 1000");
  Settle();
  ASSERT_NE(StoredCount("amount > 1000"), StoredCount("1 = 1"));
  EXPECT_EQ(FooterText("amount"), StoredSum("amount > 1000"));
  EXPECT_EQ(FooterText("order_no"), StoredCount("amount > 1000") + " orders");

  // Two rows picked with Ctrl+click: their totals, in the selection's words.
  std::vector<Integer> picked;
  for (Integer row : {1, 3}) {
    ClickCell("customer", row, {ssCtrl});
    picked.push_back(CurrentOrder());
  }
  Settle();
  ASSERT_EQ(Grid()->SelectedRows()->Count(), 2);
  const String ids = "id IN (" + std::to_string(picked[0]) + ", " + std::to_string(picked[1]) + ")";
  EXPECT_EQ(FooterText("amount"), StoredSum(ids));
  EXPECT_EQ(FooterText("order_no"), "2 selected");

  // The selection cleared: the filtered orders again.
  Grid()->SelectedRows()->Clear();
  Settle();
  EXPECT_EQ(FooterText("amount"), StoredSum("amount > 1000"));
}

// The footer is part of each result: the frame that ends the work already holds the figures the
// file gives, with no time let pass after the gesture (no pause of the grid's before the footer).
TEST_F(GridPageTotals, TheFrameThatEndsTheWorkHoldsTheFooter) {
  TVirtualClockScope midsummer(EncodeDate(2022, 7, 1) + 0.5, 0);
  Settle();
  const Integer order = CurrentOrder();
  struct TCase {
    const char* Name;
    std::function<void()> Before;  // the state the gesture starts from (time may pass)
    std::function<void()> Gesture;
    String Where;
  };
  const TCase cases[] = {
      {"a column filter set through its value", nullptr,
       [&] {
         Column("amount")->SetFilterText("amount > 1000");
         Input.Pump();
       },
       "amount > 1000"},
      {"Auto Filter > Clear", nullptr,
       [&] { Choose(&VnDBToolMenu::TVnDBGridToolMenu::AutoFilterClearMenuItem); }, "1 = 1"},
      {"a period chosen, OK", nullptr,
       [&] {
         uitest::TFormModalScript script([&](TCustomForm* modal) {
           auto* filterForm = dynamic_cast<VnDBFilter::TVnDBGridFilterForm*>(modal);
           ASSERT_NE(filterForm, nullptr);
           VnDBDataList::TVnDBPopupDataList* list = DropDownPeriods(filterForm);
           ASSERT_NE(list, nullptr);
           ClickPeriod(list, "Decade");
           ClickPeriod(list, "This decade");
           Input.Key(VK_RETURN);
         });
         ClickTitleButton("order_date");
         Input.Pump();
       },
       "order_date >= '2020-01-01' AND order_date < '2030-01-01'"},
      {"the tool menu's Refresh",
       [&] {
         Column("order_date")->FilterData()->Clear();
         Column("order_date")->SetFilterText(String());
       },
       [&] {
         VnDBToolMenu::TVnDBGridToolMenu* menu = RightClickOrder();
         ASSERT_NE(menu, nullptr);
         Input.Click(CenterOf(menu, menu->RefreshMenuItem()));
         Input.Pump();
       },
       "1 = 1"},
      {"an amount typed, Enter",
       [&] { ASSERT_TRUE(Query()->Locate("order_no", order, {})); },
       [&] {
         Grid()->SetSelectedColumn(Column("amount"));
         Input.Key(VK_F2);
         Input.Key('A', {ssCtrl});
         Input.Type("4321.25");
         Input.Key(VK_RETURN);
         Input.Pump();
       },
       "1 = 1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Before) c.Before();
    Settle();
    // From here no time passes: each gesture's own clicks and keys, and the frame after them.
    c.Gesture();
    EXPECT_EQ(FooterText("order_no"), StoredCount(c.Where) + " orders");
    EXPECT_EQ(FooterText("amount"), StoredSum(c.Where));
  }
  EXPECT_EQ(Stored("amount", order), "4321.25");
}

// A plain click goes to an order (and on the current one opens its editor) but picks no row:
// the footer keeps describing every order.
TEST_F(GridPageTotals, APlainClickPicksNoRow) {
  Settle();
  const String all = StoredCount("1 = 1") + " orders";
  for (const auto& [field, row] : std::vector<std::pair<const char*, Integer>>{
           {"order_no", 0}, {"amount", 0}, {"customer", 2}, {"customer", 2}}) {
    SCOPED_TRACE(std::string(field) + " row " + std::to_string(row));
    ClickCell(field, row);
    Settle();
    EXPECT_EQ(Grid()->SelectedRows()->Count(), 0);
    EXPECT_EQ(FooterText("order_no"), all);
  }
}

// One order left by a filter is counted in the singular; its amount reads alike, with its cents,
// in its cell, in the record form and in the footer.
TEST_F(GridPageTotals, OneOrderIsCountedInTheSingularAndItsAmountReadsAlikeEverywhere) {
  Settle();
  const Integer order = CurrentOrder();
  Query()->Edit();
  Query()->FieldByName("amount")->SetAsFloat(8061.5);
  Query()->Post();
  Column("order_no")->SetFilterText("order_no = " + IntToStr(order));
  Settle();
  const String where = "id = " + IntToStr(order);
  ASSERT_EQ(StoredCount(where), "1");
  EXPECT_EQ(FooterText("order_no"), "1 order");
  EXPECT_EQ(FooterText("amount"), "8061.50");
  EXPECT_EQ(StoredSum(where), "8061.50");
  EXPECT_EQ(Column("amount")->DisplayText(), "8061.50");
  EXPECT_EQ(form->GridPage()->RecordForm()->AmountEditor()->ShownText(), "8061.50");
  // Picked rows keep the selection's words.
  ClickCell("customer", 0, {ssCtrl});
  Settle();
  ASSERT_EQ(Grid()->SelectedRows()->Count(), 1);
  EXPECT_EQ(FooterText("order_no"), "1 selected");
}

// A figure wider than its column (a count or sum of a large database) widens the column so that
// it shows whole; a column already wide enough keeps its width.
TEST_F(GridPageTotals, AFooterWiderThanItsColumnWidensTheColumn) {
  Settle();
  const Integer amountWidth = Column("amount")->Width();
  Column("order_no")->TotalFooter()->SetFormat("%d orders in all|%d selected");
  Column("amount")->SetFilterText("amount > 1000");
  Settle();
  ASSERT_EQ(FooterText("order_no"), StoredCount("amount > 1000") + " orders in all");
  TCanvas* canvas = Grid()->Canvas();
  canvas->Font()->Assign(Column("order_no")->TotalFooter()->Font());
  EXPECT_GT(Column("order_no")->Width(), canvas->TextWidth(FooterText("order_no")));
  EXPECT_EQ(Column("amount")->Width(), amountWidth);
}

// Ctrl+A picks every order and the count names the selection: the columns stay where they were
// (the count's column was fitted to both words when the orders were read), and the layout saved
// on close keeps the widths the user had, at a few orders and at a count of four digits.
TEST_F(GridPageTotals, PickingEveryOrderMovesNoColumn) {
  const auto widths = [this] {
    std::vector<Integer> all;
    for (Integer i = 0; i < Grid()->Columns()->Count(); ++i) all.push_back(Grid()->Columns()->GetColumn(i)->Width());
    return all;
  };
  const std::string larger = (folder / "larger.db").string();
  for (const std::string& path : {databasePath, larger}) {
    SCOPED_TRACE(path);
    if (path != databasePath) {
      std::string message;
      ASSERT_TRUE(form->OpenSampleDatabase(path, message, 5000)) << message;
      Grid()->SetFocus();
    }
    Settle();
    const std::vector<Integer> before = widths();
    const String count = path == databasePath ? StoredCount("1 = 1") : String("5000");
    ASSERT_EQ(FooterText("order_no"), count + " orders");
    Input.Key('A', {ssCtrl});
    Settle();
    ASSERT_EQ(FooterText("order_no"), count + " selected");
    TCanvas* canvas = Grid()->Canvas();
    canvas->Font()->Assign(Column("order_no")->TotalFooter()->Font());
    EXPECT_GT(Column("order_no")->Width(), canvas->TextWidth(FooterText("order_no"))) << "the count shows whole";
    EXPECT_EQ(widths(), before);
    // Saved on close and read by the next form: the same widths.
    CloseForm();
    TShowcaseForm* again = ShowNewForm();
    form = again;
    std::string message;
    ASSERT_TRUE(form->OpenSampleDatabase(path, message, 5000)) << message;
    Grid()->SetFocus();
    Settle();
    EXPECT_EQ(widths(), before);
  }
}

// The column filters come back with the stored layout when the showcase starts again, and the
// footer counts and sums the orders they let through from the first frame on, without a record
// move or a pause: a customer's filter list, a period of the order date.
TEST_F(GridPageTotals, AfterARestartTheFooterDescribesTheStoredFilter) {
  TVirtualClockScope midsummer(EncodeDate(2022, 7, 1) + 0.5, 0);
  Settle();
  Query()->First();
  const String customer = Query()->FieldByName("customer")->AsString();
  struct TCase {
    const char* Name;
    std::function<void()> Filter;
    String Where;
  };
  const TCase cases[] = {
      {"a customer ticked in the filter list",
       [&] { Column("customer")->FilterList()->SetCommaText(customer); },
       "customer = " + customer},
      {"a period of the order date",
       [&] { FilterByPeriod("Year", "This year", [this] { ClickTitleButton("order_date"); }); },
       "order_date >= '2022-01-01' AND order_date < '2023-01-01'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Filter();
    Settle();
    ASSERT_NE(StoredCount(c.Where), StoredCount("1 = 1"));
    ASSERT_EQ(FooterText("order_no"), StoredCount(c.Where) + " orders");
    CloseForm();

    // As the program starts: the database and the layout before the window shows.
    form = CreateNew<TShowcaseForm>(nullptr);
    form->SetBounds(0, 0, form->Width(), form->Height());
    std::string message;
    ASSERT_TRUE(form->OpenSampleDatabase(databasePath, message)) << message;
    form->Show();
    Input.Pump();
    // The first frame holds the footer: the start is a wait like any other.
    EXPECT_EQ(Query()->RecordCount(), std::stoi(StoredCount(c.Where)));
    EXPECT_EQ(FooterText("order_no"), StoredCount(c.Where) + " orders");
    EXPECT_EQ(FooterText("amount"), StoredSum(c.Where));
    // The filter goes again for the next case.
    for (Integer i = 0; i < Grid()->Columns()->Count(); ++i) {
      Grid()->Columns()->GetColumn(i)->FilterList()->Clear();
      Grid()->Columns()->GetColumn(i)->SetFilterText(String());
    }
    Settle();
    ASSERT_EQ(FooterText("order_no"), StoredCount("1 = 1") + " orders");
  }
}

}  // namespace
}  // namespace showcasetest

// One user's whole session with the showcase's order grid, step by step, as a table. Every
// drop-down and list of the grid page is opened and an entry chosen in it by click or by keys,
// typing included, then confirmed: the filter lists, the period list of the filter form, the
// status pick list, the customer lookup list of a cell and of the record form, the calendar, the
// calculator, the tool menu and its column chooser; besides, searches that reach the first and
// the last order, cell editors with texts longer than their columns and a refused amount. After
// every step the grid, its footer, the navigator and the record form must agree with the query,
// and the only boxes shown are the ones the step expects.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "demo/showcase/OrderRecordForm.h"
#include "editors/VnDBDataEditors.h"
#include "editors/VnDBDropDown.h"
#include "grid/control/ActiveRecordSwitch.h"
#include "grid/model/ColumnTitle.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Registry.h"
#include "platform/stdctrls/DBCtrls.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "tools/VnDBCtrls.h"
#include "tools/VnDBLists.h"

namespace showcasetest {
namespace {

using VnDBToolMenu::TVnDBGridToolMenu;

// One step of the session. Run traces it under Name, calls Act, lets the form settle, then checks
// the boxes and errors shown, calls Check and holds the whole grid page against the query.
struct TStep {
  String Name;
  std::function<void()> Act;
  // Optional: Run skips it when empty. It runs after the boxes have been compared and before the
  // common checks in ExpectAgrees.
  std::function<void()> Check;        // what the step itself shows
  // Run compares these texts with the boxes recorded during Act. It also expects the count of
  // shown exceptions to grow by exactly this many, so each expected box stands for one error the
  // application showed.
  std::vector<String> Boxes = {};     // the boxes it opens, in order (answered with OK)
};

// Holds the session's table runner, the checks every step must pass and the helpers the steps
// drive the grid with. It uses the base's recorded boxes, form, query and grid.
class ShowcaseSession : public ShowcaseBoxesRun {
 protected:
  // "This year" is 2020, a year of the sample's orders.
  TVirtualClockScope midsummer{EncodeDate(2020, 7, 1) + 0.5, 0};

  // The memory registry is set before the base's SetUp, so everything the base sets up already
  // writes to it. Shown exceptions are then cleared so that errors left over from set-up do not
  // start the record.
  void SetUp() override {
    UseMemoryRegistry();  // the tool menu keeps its layout there
    ShowcaseBoxesRun::SetUp();
    Application->ClearShownExceptions();
  }

  // Steps run in the given order, and each builds on the cursor, sort, filters and edits the
  // previous ones left.
  void Run(const std::vector<TStep>& steps) {
    for (const TStep& step : steps) {
      SCOPED_TRACE(step.Name);
      // Only this step's boxes are compared, so the list is emptied first.
      boxes.clear();
      // The exception check uses the difference, not the total. For example, the refused amount
      // expects one box, so the count must grow from n to n + 1.
      const size_t errorsBefore = Application->ShownExceptions().size();
      step.Act();
      // Lets queued input and repaints finish before anything is read.
      Settle();
      std::vector<String> texts;
      for (const TDialogCall& call : boxes) texts.push_back(call.Text);
      EXPECT_EQ(texts, step.Boxes) << "the boxes shown";
      EXPECT_EQ(Application->ShownExceptions().size() - errorsBefore, step.Boxes.size()) << "the errors shown";
      // An ASSERT inside Act or Check only leaves that lambda, so the later checks of this step
      // still run.
      if (step.Check) step.Check();
      ExpectAgrees();
      // The remaining steps rely on this step's state, so a fatal failure ends the table here.
      if (HasFatalFailure()) return;
    }
  }

  // ---- What every step must leave ------------------------------------------------------------
  static String CountText(Integer orders) { return IntToStr(orders) + (orders == 1 ? " order" : " orders"); }
  // Reads the rows the grid's data link holds, which is the visible window and not the whole
  // query. Each row is made active in turn so the column's DisplayText reflects that row.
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
  // A figure of the query's records, its cursor left where it was.
  template <class F>
  void ForEachRecord(F visit) {
    // The bookmark is taken first, so the walk can return to the record the user was on.
    const TBookmark current = Query()->GetBookmark();
    // While controls are disabled, the grid and the record form do not follow the walk through the
    // records.
    Query()->DisableControls();
    // Runs when the function leaves, even on an exception from visit. It returns to the bookmark
    // before it enables controls, so the controls see only the original record.
    auto back = Finally([&] {
      Query()->GotoBookmark(current);
      Query()->EnableControls();
    });
    for (Query()->First(); !Query()->Eof(); Query()->Next()) visit();
  }
  // Must give the amount footer's exact text. The sum is printed with two decimals and no
  // separators, so 10.5 and 2.25 give "12.75".
  String SumOfAmounts() {
    double sum = 0;
    ForEachRecord([&] { sum += Query()->FieldByName("amount")->AsFloat(); });
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", sum);
    return text;
  }
  // The amounts in the query's current order, for the sort checks.
  std::vector<double> Amounts() {
    std::vector<double> amounts;
    ForEachRecord([&] { amounts.push_back(Query()->FieldByName("amount")->AsFloat()); });
    return amounts;
  }
  TNavButton* NavButton(TNavigateBtn kind) { return form->GridPage()->Navigator()->Buttons(kind); }
  // Which of |< < > >| a click would work.
  std::vector<bool> NavigatorEnds() {
    // The four flags are in the order first, prior, next, last. These are the indexes ExpectAgrees
    // and the steps test.
    return {NavButton(nbFirst)->Enabled(), NavButton(nbPrior)->Enabled(), NavButton(nbNext)->Enabled(),
            NavButton(nbLast)->Enabled()};
  }

  // Runs after every step. It checks rows, current row, footer, navigator and record form against
  // the query.
  void ExpectAgrees() {
    TDataSet* q = Query();
    if (!q->Active()) {
      // A closed query must leave an empty grid and a fully greyed navigator. Nothing else is
      // checked in that case.
      EXPECT_EQ(Grid()->DataLink()->RecordCount(), 0) << "a closed query shows no rows";
      EXPECT_EQ(NavigatorEnds(), (std::vector<bool>{false, false, false, false}));
      return;
    }
    // The rows: each an order of its own, as many as fit or as there are, the current one on
    // the grid's current row.
    const std::vector<String> numbers = Shown(Grid(), Column("order_no"));
    // Taken once here and used for the row count, the footer and the navigator's last-record test.
    const Integer records = q->RecordCount();
    // An active query must show at least one row. Every filter step in the session leaves some
    // orders.
    ASSERT_FALSE(numbers.empty());
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_FALSE(numbers[i].empty()) << "row " << i << " is blank";
    // A duplicate order number in the window would make the set smaller than the list.
    EXPECT_EQ(std::set<String>(numbers.begin(), numbers.end()).size(), numbers.size()) << "an order shown twice";
    // The exact row count is checked only when every record fits. A longer query may show fewer
    // rows than it holds.
    if (records <= Grid()->GetVisibleRowCount()) {
      EXPECT_EQ(static_cast<Integer>(numbers.size()), records);
    }
    // The grid's Row counts title rows too. Subtracting TitleOffset gives the index into the
    // window, so with one title row, Row 3 is window row 2.
    const Integer row = Grid()->Row() - Grid()->TitleOffset();
    ASSERT_GE(row, 0);
    ASSERT_LT(row, static_cast<Integer>(numbers.size()));
    EXPECT_EQ(numbers[row], q->FieldByName("order_no")->AsString()) << "the current row is the current order";
    // Going through the records would post an order being edited.
    if (q->State() != dsBrowse) return;
    // The footer counts and adds up the orders the query holds (while no row is picked).
    if (Grid()->SelectedRows()->Count() == 0) {
      // CountText gives "1 order" for one order and "12 orders" for twelve; this is the footer's
      // singular and plural.
      EXPECT_EQ(FooterText("order_no"), CountText(records));
      // The sum is taken over every record of the query, not just the rows shown.
      EXPECT_EQ(FooterText("amount"), SumOfAmounts());
    }
    // The navigator greys the way past an end the query stands at (its first or last order
    // reached by a move to it), never a way that is open.
    const std::vector<bool> ends = NavigatorEnds();
    // When RecNo is below 1 and the query is not at an end, neither branch runs and the navigator
    // is not checked.
    const Integer at = q->RecNo();
    // On the first record, both backward buttons must be greyed. On any later record, both must be
    // enabled.
    if (q->Bof() || at == 1) {
      EXPECT_FALSE(ends[0]) << "|< at the first order";
      EXPECT_FALSE(ends[1]) << "< at the first order";
    } else if (at > 1) {
      EXPECT_TRUE(ends[0] && ends[1]) << "|< and < at order " << at;
    }
    // Mirrors the backward check: Eof or the last RecNo greys next and last, and any earlier
    // record needs them enabled.
    if (q->Eof() || at == records) {
      EXPECT_FALSE(ends[2]) << "> at the last order";
      EXPECT_FALSE(ends[3]) << ">| at the last order";
    } else if (at < records) {
      EXPECT_TRUE(ends[2] && ends[3]) << "> and >| at order " << at << " of " << records;
    }
    // The record form shows the current order.
    TOrderRecordForm* record = form->GridPage()->RecordForm();
    // The record form's customer editor must show the same looked-up name as the grid cell, not
    // the stored key.
    EXPECT_EQ(record->CustomerEditor()->ShownText(), Column("customer")->DisplayText());
    EXPECT_EQ(record->AmountEditor()->ShownText(), q->FieldByName("amount")->DisplayText());
  }

  // ---- Means of the steps -------------------------------------------------------------------
  void ClickNavigator(TNavigateBtn kind) {
    // Waits a second before clicking, as the record form's amount click waits for the grid's
    // pause.
    Input.Wait(1000);
    Input.Click(NavButton(kind));
    Input.Pump();
  }
  // Ticks the first value of a column's filter list and closes the list with Enter; its key.
  String TickFirstOf(const char* fieldName) {
    ClickTitleButton(fieldName);
    VnDBFilter::TVnDBGridFilterList* list = OpenFilterList();
    EXPECT_NE(list, nullptr) << "the filter list of " << fieldName << " did not open";
    if (!list) return "";
    // Ticks row 0, the first value the list shows. Tick returns that row's key for later checks
    // against the query.
    const String key = Tick(list->PopupList(), 0);
    Input.Key(VK_RETURN);
    // Enter closes the list; SettleList waits for it to go before the check that no list is open.
    SettleList();
    EXPECT_EQ(OpenFilterList(), nullptr);
    return key;
  }
  // Types a value into a column's filter list, ticks it with Space after the search's pause and
  // closes the list with Enter.
  void TickTypedOf(const char* fieldName, const String& typed) {
    ClickTitleButton(fieldName);
    VnDBFilter::TVnDBGridFilterList* list = OpenFilterList();
    ASSERT_NE(list, nullptr) << "the filter list of " << fieldName << " did not open";
    Input.Type(typed);
    Input.Wait(VnDBDropDown::TVnDBPopupListEx::SearchPause + 100);
    Input.Key(VK_SPACE);
    Input.Key(VK_RETURN);
    SettleList();
    EXPECT_EQ(OpenFilterList(), nullptr);
  }
  // The order date's period list, worked by keys: the typed letters go to a row, then the keys.
  void PeriodByKeys(const String& typed, const std::vector<Word>& keys) {
    WithFilterForm([this] { ClickTitleButton("order_date"); }, [&](VnDBFilter::TVnDBGridFilterForm* filterForm) {
      ASSERT_NE(DropDownPeriods(filterForm), nullptr) << "the period list did not drop down";
      Input.Type(typed);
      for (Word key : keys) Input.Key(key);
      Input.Pump();
      EXPECT_FALSE(filterForm->PeriodList()->GetListVisible());
    });
  }
  // The row of a drop-down list that shows the text (letter case aside) clicked.
  static String FirstListField(VnDBDataList::TVnDBPopupDataList* list) {
    const String fields = list->ListFields();
    return fields.substr(0, fields.find(';'));
  }
  // Finds the row with SameText and fails when no row matches. It then clicks the middle of that
  // row's cell in data column 1.
  void ClickListRow(VnDBDataList::TVnDBPopupDataList* list, const String& text) {
    const std::vector<String> rows = ListRows(list, FirstListField(list));
    Integer row = 0;
    while (row < static_cast<Integer>(rows.size()) && !SameText(rows[row], text)) ++row;
    ASSERT_LT(row, static_cast<Integer>(rows.size())) << text << " is not in the list";
    // DataToRawColumn and TitleOffset turn the data column and the row's index into the list's own
    // cell coordinates.
    const TRect r = list->CellRect(list->DataToRawColumn(1), list->TitleOffset() + row);
    Input.Wait(1000);
    Input.Click(list, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    Input.Pump();
  }
  // A customer whose name no other name begins like, and the beginning typed for it.
  struct TTypedCustomer {
    Integer Key;
    String Name, Typed;
  };
  // Picks the customer, by id, whose first six letters no other name shares when case is ignored,
  // skipping skip such customers. With no match it returns an empty value, which the test rejects.
  TTypedCustomer UniquelyTypedCustomer(Integer skip) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database,
                               "SELECT id, name FROM customers c WHERE (SELECT count(*) FROM customers d"
                               " WHERE lower(substr(d.name, 1, 6)) = lower(substr(c.name, 1, 6))) = 1 ORDER BY id LIMIT 1 OFFSET ?");
    // Binds skip to the single ? of the OFFSET.
    statement.BindInt64(1, skip);
    if (!statement.Step()) return {};
    const String name(statement.ColumnText(1));
    // The six here must match the six in the query. For a name such as "Granite Depot", Typed is
    // "Granit".
    return {static_cast<Integer>(statement.ColumnInt64(0)), name, Copy(name, 1, 6)};
  }
  // A column of the last order as the file holds it.
  String StoredOfLastOrder(const char* column) { return StoredOf(column, "id = (SELECT max(id) FROM orders)"); }
  // Columns > Show... on the tool menu: a click on the column's check box, then OK.
  void ToggleInColumnChooser(const char* fieldName) {
    bool shown = false;
    uitest::TFormModalScript script([&](TCustomForm* modal) {
      if (shown) return;
      shown = true;
      auto* chooser = dynamic_cast<VnDBLists::TVnDBColumnsForm*>(modal);
      ASSERT_NE(chooser, nullptr);
      TCheckListBox* list = chooser->ColumnsList;
      // The chooser's items carry the grid's column objects. The row is found by the column
      // itself, not by its caption.
      const Integer index = list->Items()->IndexOfObject(Column(fieldName));
      ASSERT_GE(index, 0);
      const TRect r = list->ItemRect(index);
      // Clicks inside the check box's width on the item's middle height, so the tick toggles. OK
      // then confirms the change.
      Input.Click(list, TPoint(list->CheckWidth() / 2, (r.Top + r.Bottom) / 2));
      Input.Click(chooser->OKButton);
    });
    Choose(&TVnDBGridToolMenu::ColumnsShowMenuItem);
    EXPECT_TRUE(shown) << "the column chooser did not open";
  }
  // Null when the grid has no in-place editor or when the editor is of another type.
  VnDBEditor::TVnDBGridEditor* Editor() { return dynamic_cast<VnDBEditor::TVnDBGridEditor*>(Grid()->InplaceEditor()); }
  // Opens the cell's editor on the top row's column and types over its text.
  void TypeIntoCell(const char* fieldName, const String& text) {
    ClickCell(fieldName, 0);
    Input.Key(VK_F2);
    Input.Key('A', {ssCtrl});
    Input.Type(text);
    Input.Pump();
  }
  // Where the editor's first and last characters are, against its formatting rectangle.
  static ::testing::AssertionResult ShowsFirstCharacter(VnDBEditor::TVnDBGridEditor* editor) {
    // Passes when the x position of character 0 lies within the formatting rectangle, ends
    // included.
    const TRect r = editor->FormattingRect();
    const Integer first = editor->PosFromChar(0).X;
    if (first >= r.Left && first <= r.Right) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the first character of \"" << editor->Text() << "\" is at " << first
                                         << ", outside " << r.Left << ".." << r.Right;
  }
  static ::testing::AssertionResult ShowsWhole(VnDBEditor::TVnDBGridEditor* editor) {
    // The length is counted in UTF-32 code points, so PosFromChar(length), the position after the
    // last character, is indexed by characters.
    const Integer length = static_cast<Integer>(ToUtf32(editor->Text()).size());
    const TRect r = editor->FormattingRect();
    const Integer first = editor->PosFromChar(0).X, end = editor->PosFromChar(length).X;
    // min and max make the check hold whichever end lies further left.
    if (std::min(first, end) >= r.Left && std::max(first, end) <= r.Right) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << editor->Text() << "\" spans " << first << ".." << end << " in "
                                         << r.Left << ".." << r.Right;
  }
  // The record form's amount editor, clicked once the grid's pause has passed.
  auto* ClickRecordFormAmount() {
    // Clicks 8 pixels in from the left, at half the editor's height, after a one-second wait. The
    // editor is returned for the caller's typing and checks.
    auto* amount = form->GridPage()->RecordForm()->AmountEditor();
    Input.Wait(1000);
    Input.Click(amount, TPoint(8, amount->Height() / 2));
    Input.Pump();
    return amount;
  }
  // A digit typed on a cell of the top row, with or without F2 first, whatever the cell's editor:
  // the digit the value begins with, which a cell that completes nothing must still take as
  // typed. Enter writes it, Esc twice gives the old value back.
  struct TTypedCell {
    const char* FieldName;
    bool F2;
    bool Enter;  // else Esc twice
  };
  // Builds one step per cell. Act and Check are copied into separate std::function objects, so the
  // order, old value and typed digit live in shared pointers. A plain captured value would leave
  // Check with its copy from before Act ran.
  std::vector<TStep> TypingSteps(const std::vector<TTypedCell>& cells) {
    std::vector<TStep> steps;
    for (const TTypedCell& cell : cells) {
      // For example, {"amount", true, false} is named "amount: F2 and a digit typed, then Esc
      // twice".
      const String how = String(cell.FieldName) + (cell.F2 ? ": F2 and" : ":") + " a digit typed, then " +
                         (cell.Enter ? "Enter" : "Esc twice");
      auto order = std::make_shared<Integer>(0);
      auto old = std::make_shared<String>(), typed = std::make_shared<String>();
      steps.push_back({how,
                       [this, cell, order, old, typed] {
                         ClickCell(cell.FieldName, 0);
                         // Closing the editor makes every case start from browsing, so F2 or the
                         // digit alone is what opens the editor.
                         if (Grid()->EditorMode()) Input.Key(VK_ESCAPE);  // a click on the current cell opens it
                         *order = CurrentOrder();
                         *old = Query()->FieldByName(cell.FieldName)->AsString();
                         *typed = Copy(Column(cell.FieldName)->DisplayText(), 1, 1);
                         if (cell.F2) Input.Key(VK_F2);
                         Input.Type(*typed);
                         Input.Pump();
                         // The editor must hold just the typed digit, with nothing completed, and
                         // the query must be editing.
                         ASSERT_TRUE(Grid()->EditorMode());
                         EXPECT_EQ(Grid()->InplaceEditor()->Text(), *typed);
                         EXPECT_EQ(Query()->State(), dsEdit);
                         if (cell.Enter) {
                           Input.Key(VK_RETURN);
                         } else {
                           Input.Key(VK_ESCAPE);
                           Input.Key(VK_ESCAPE);
                         }
                         Input.Pump();
                       },
                       [this, cell, order, old, typed] {
                         EXPECT_EQ(Query()->State(), dsBrowse);
                         // Enter must store exactly the digit in the file. Esc twice must leave
                         // the query's field as it was before the step.
                         if (cell.Enter)
                           EXPECT_EQ(Stored(cell.FieldName, *order), *typed);
                         else
                           EXPECT_EQ(Query()->FieldByName(cell.FieldName)->AsString(), *old);
                       }});
    }
    return steps;
  }
  // The width of the column's cell on the grid's current row. Row is already a raw grid row here.
  Integer CellWidth(const char* fieldName) {
    return Grid()->CellRect(Grid()->DataToRawColumn(Column(fieldName)->Index()), Grid()->Row()).Width();
  }
  // The name of the customer of the first or the last order.
  String CustomerOfOrder(bool last) {
    // Ordered by order id, first or last. It returns an empty String when the file holds no
    // orders.
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database, String("SELECT c.name FROM orders o JOIN customers c ON c.id = o.customer ORDER BY o.id ") +
                                             (last ? "DESC" : "ASC") + " LIMIT 1");
    return statement.Step() ? String(statement.ColumnText(0)) : String();
  }
};

TEST_F(ShowcaseSession, AUsersSessionWithTheOrderGrid) {
  // The order count from the file, which the query is held against whenever no filter is on.
  const Integer all = StrToInt(StoredCount("1 = 1"));
  const String thisYear = "order_date >= '2020-01-01' AND order_date < '2021-01-01'";
  // The period steps prove filtering only if this year leaves fewer orders than the whole file.
  ASSERT_NE(StoredCount(thisYear), IntToStr(all));
  // These values are shared by reference across steps. One step writes them in Act and a later
  // Check or step reads them.
  String customerKey, keptOrder, edited, typedOrder;
  Integer editedOrder = 0;
  auto wanted = std::make_shared<String>();
  auto before = std::make_shared<double>(0);
  auto day = std::make_shared<TDateTime>(0);
  // Offsets 0 and 1 give two different customers, so the new order gets one other than the edited
  // order's.
  const TTypedCustomer typedCustomer = UniquelyTypedCustomer(0), newOrderCustomer = UniquelyTypedCustomer(1);
  ASSERT_FALSE(typedCustomer.Name.empty() || newOrderCustomer.Name.empty());
  // The status that differs from the current order's, by its text.
  auto otherStatus = [this](const char* first, const char* second) {
    return SameText(Column("status")->DisplayText(), first) ? String(second) : String(first);
  };

  Run({
      {"opened on the first order",
       [] {},
       [&] {
         // The query opens on order 1 with every order of the file.
         EXPECT_EQ(CurrentOrder(), 1);
         EXPECT_EQ(Query()->RecordCount(), all);
         EXPECT_TRUE(Grid()->Focused());
       }},
      {"searches reach the last order: > and >| greyed",
       [&] {
         // Searches for the last order's customer. F3 repeats at most all times, so a search that
         // never reaches the last order still ends.
         SearchFromTheFirstOrder(CustomerOfOrder(true));
         for (Integer i = 0; i < all && CurrentOrder() != all; ++i) Input.Key(VK_F3);
         Input.Key(VK_ESCAPE);
         Input.Pump();
       },
       [&] {
         EXPECT_EQ(CurrentOrder(), all);
         // On the last order, first and prior stay open while next and last are greyed.
         EXPECT_EQ(NavigatorEnds(), (std::vector<bool>{true, true, false, false}));
         EXPECT_FALSE(Grid()->SearchPanelVisible());
         EXPECT_TRUE(Grid()->Focused());
       }},
      {"a search from the first order finds it: |< and < greyed",
       [&] {
         // Searching from the first order for its own customer lands on order 1 itself.
         SearchFromTheFirstOrder(CustomerOfOrder(false));
         Input.Key(VK_ESCAPE);
         Input.Pump();
       },
       [&] {
         EXPECT_EQ(CurrentOrder(), 1);
         EXPECT_EQ(NavigatorEnds(), (std::vector<bool>{false, false, true, true}));
       }},
      {"a title click sorts by the amount",
       [&] { ClickTitle("amount"); },
       [&] {
         EXPECT_EQ(Grid()->OrderFields(), "amount");
         const std::vector<double> amounts = Amounts();
         // One title click sorts ascending, so the query's amounts must not fall anywhere.
         EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end()));
       }},
      {"a second click sorts it the other way",
       [&] { ClickTitle("amount"); },
       [&] {
         EXPECT_EQ(Column("amount")->Title()->Marker(), VnDBGrids::tmDescend);
         const std::vector<double> amounts = Amounts();
         // Read in reverse, the amounts must be ascending, so in query order they fall.
         EXPECT_TRUE(std::is_sorted(amounts.rbegin(), amounts.rend()));
       }},
      {"a tick clicked in the customer's filter list keeps that customer's orders",
       [&] { customerKey = TickFirstOf("customer"); },
       [&] {
         EXPECT_EQ(Column("customer")->FilterList()->Count(), 1);
         EXPECT_LT(Query()->RecordCount(), all);
         // Every record that is left must belong to the ticked customer's key.
         ForEachRecord([&] { EXPECT_EQ(Query()->FieldByName("customer")->AsString(), customerKey); });
       }},
      {"an order number typed into its filter list and ticked with Space leaves that order",
       [&] {
         // Taken from the customer-filtered query, so the typed order also passes the customer
         // filter. Together the two filters leave exactly one order.
         typedOrder = IntToStr(CurrentOrder());
         TickTypedOf("order_no", typedOrder);
       },
       [&] {
         EXPECT_EQ(Query()->RecordCount(), 1);
         EXPECT_EQ(IntToStr(CurrentOrder()), typedOrder);
         EXPECT_EQ(FooterText("order_no"), "1 order");
       }},
      {"the tool menu clears the filters",
       [&] { Choose(&TVnDBGridToolMenu::AutoFilterClearMenuItem); },
       [&] {
         // Clearing removes both lists' ticks and brings every order back.
         EXPECT_EQ(Query()->RecordCount(), all);
         EXPECT_EQ(Column("customer")->FilterList()->Count(), 0);
         EXPECT_EQ(Column("order_no")->FilterList()->Count(), 0);
       }},
      {"the filter form of the customer's name: a name typed, Enter keeps that customer's orders",
       [&] {
         ClickCell("customer", 0);
         // Esc closes an editor that the click opened, so Shift+F4 reaches the grid and not the
         // editor.
         if (Grid()->EditorMode()) Input.Key(VK_ESCAPE);  // a click on the current cell opens it
         *wanted = Column("customer")->DisplayText();
         customerKey = Query()->FieldByName("customer")->AsString();
         WithFilterForm([] { Input.Key(VK_F4, {ssShift}); }, [&](VnDBFilter::TVnDBGridFilterForm* filterForm) {
           // The form opens with the first values list focused, so the typed name goes there.
           EXPECT_TRUE(filterForm->ValuesList1()->Focused());
           Input.Type(*wanted);
         });
       },
       [&] {
         // The form turns the typed name into a condition on the stored key.
         EXPECT_EQ(Column("customer")->FilterText(), "customer = " + customerKey);
         EXPECT_LT(Query()->RecordCount(), all);
         ForEachRecord([&] { EXPECT_EQ(Query()->FieldByName("customer")->AsString(), customerKey); });
       }},
      {"the tool menu clears that filter",
       [&] { Choose(&TVnDBGridToolMenu::AutoFilterClearMenuItem); },
       [&] {
         EXPECT_EQ(Column("customer")->FilterText(), "");
         EXPECT_EQ(Query()->RecordCount(), all);
       }},
      {"the filter form of the status: the first letters of a status as shown keep its orders",
       [&] {
         ClickCell("status", 0);
         if (Grid()->EditorMode()) Input.Key(VK_ESCAPE);
         *wanted = Query()->FieldByName("status")->AsString();
         WithFilterForm([] { Input.Key(VK_F4, {ssShift}); }, [&](VnDBFilter::TVnDBGridFilterForm* filterForm) {
           EXPECT_EQ(filterForm->ClauseList1()->ShownText(), "contains");
           // The clause offered is "contains". The first three letters of the shown status are
           // typed, and the result is counted against the file's orders with the stored status.
           Input.Type(Copy(Column("status")->DisplayText(), 1, 3));
         });
       },
       [&] {
         EXPECT_EQ(IntToStr(Query()->RecordCount()), StoredCount("status = '" + *wanted + "'"));
         ForEachRecord([&] { EXPECT_EQ(Query()->FieldByName("status")->AsString(), *wanted); });
       }},
      {"the tool menu clears that one too",
       [&] { Choose(&TVnDBGridToolMenu::AutoFilterClearMenuItem); },
       [&] { EXPECT_EQ(Query()->RecordCount(), all); }},
      {"the period list: Year clicked open, This year clicked",
       [&] { FilterByPeriod("Year", "This year", [this] { ClickTitleButton("order_date"); }); },
       [&] {
         // The column's filter text shows dates as m/d/yyyy, while the file's condition in
         // thisYear uses ISO dates.
         EXPECT_EQ(Column("order_date")->FilterText(), "order_date >= '1/1/2020' AND order_date < '1/1/2021'");
         EXPECT_EQ(IntToStr(Query()->RecordCount()), StoredCount(thisYear));
       }},
      {"the period list by keys: \"Select period\" typed and Enter give every order back",
       [&] { PeriodByKeys("Sel", {VK_RETURN}); },
       [&] {
         EXPECT_EQ(Column("order_date")->FilterText(), "");
         EXPECT_EQ(Query()->RecordCount(), all);
       }},
      {"a long amount typed into its cell: the editor grows and shows it whole",
       [&] { TypeIntoCell("amount", "98765432101.25"); },
       [&] {
         VnDBEditor::TVnDBGridEditor* editor = Editor();
         ASSERT_NE(editor, nullptr);
         ASSERT_TRUE(Grid()->EditorMode());
         EXPECT_EQ(editor->Text(), "98765432101.25");
         // The editor must have grown past the cell's width while the text was typed.
         EXPECT_GT(editor->Width(), CellWidth("amount")) << "the editor did not grow as the text was typed";
         EXPECT_TRUE(ShowsWhole(editor));
         EXPECT_EQ(Query()->State(), dsEdit);
       }},
      {"Esc twice gives the amount back",
       [&] {
         Input.Key(VK_ESCAPE);
         Input.Key(VK_ESCAPE);
         Input.Pump();
       },
       [&] {
         EXPECT_FALSE(Grid()->EditorMode());
         EXPECT_EQ(Query()->State(), dsBrowse);
         // Esc twice gives the query's amount back as the file still holds it for the current
         // order.
         EXPECT_EQ(Query()->FieldByName("amount")->AsString(), Stored("amount", CurrentOrder()));
       }},
      {"a name cut by a narrowed column shows from its first character in the editor",
       [&] {
         // The title cell is on the last title row, TitleOffset() - 1. Dragging its right edge to
         // 40 pixels past its left edge narrows the column to about 40, hence the check of at most
         // 45.
         const TRect title = Grid()->CellRect(Grid()->DataToRawColumn(Column("customer")->Index()), Grid()->TitleOffset() - 1);
         const Integer middle = (title.Top + title.Bottom) / 2;
         Input.Wait(1000);
         Input.Drag(Grid()->ClientToScreen(TPoint(title.Right - 1, middle)),
                    Grid()->ClientToScreen(TPoint(title.Left + 40, middle)));
         Input.Pump();
         ClickCell("customer", 0);
         Input.Key(VK_F2);
         Input.Pump();
       },
       [&] {
         VnDBEditor::TVnDBGridEditor* editor = Editor();
         ASSERT_NE(editor, nullptr);
         ASSERT_TRUE(Grid()->EditorMode());
         EXPECT_LE(Column("customer")->Width(), 45);
         EXPECT_EQ(editor->Text(), Column("customer")->DisplayText());
         EXPECT_TRUE(ShowsFirstCharacter(editor));
       }},
      {"Esc closes the name's editor",
       [&] {
         Input.Key(VK_ESCAPE);
         Input.Pump();
       },
       [&] { EXPECT_FALSE(Grid()->EditorMode()); }},
      {"a refused amount shows why and keeps the text to correct",
       [&] {
         TypeIntoCell("amount", "1.2.3");
         // Read before Enter, so edited is the amount the refused text must leave untouched in the
         // file.
         editedOrder = CurrentOrder();
         edited = Stored("amount", editedOrder);
         Input.Key(VK_RETURN);
         Input.Pump();
       },
       [&] {
         // After the refusal, the editor stays open and keeps the refused text for correcting.
         ASSERT_TRUE(Grid()->EditorMode());
         EXPECT_EQ(Grid()->InplaceEditor()->Text(), "1.2.3");
         EXPECT_EQ(Stored("amount", editedOrder), edited);
       },
       {"'1.2.3' is not a valid floating point value for field 'amount'"}},
      {"Esc twice leaves the order as stored",
       [&] {
         Input.Key(VK_ESCAPE);
         Input.Key(VK_ESCAPE);
         Input.Pump();
       },
       [&] {
         EXPECT_EQ(Query()->State(), dsBrowse);
         EXPECT_EQ(Stored("amount", editedOrder), edited);
       }},
      {"the record form's amount takes the digit its value begins with",
       [&] {
         editedOrder = CurrentOrder();
         auto* amount = ClickRecordFormAmount();
         Input.Key('A', {ssCtrl});
         // The first character of the shown amount is typed over the selection. The editor must
         // show just it, with nothing completed, and Enter must store it.
         edited = Copy(amount->ShownText(), 1, 1);
         Input.Type(edited);
         EXPECT_EQ(amount->ShownText(), edited);
         Input.Key(VK_RETURN);
         Input.Pump();
       },
       [&] {
         EXPECT_EQ(Query()->State(), dsBrowse);
         EXPECT_EQ(Stored("amount", editedOrder), edited);
       }},
      {"the record form's amount is posted with Enter",
       [&] {
         editedOrder = CurrentOrder();
         auto* amount = ClickRecordFormAmount();
         EXPECT_TRUE(amount->Focused());
         Input.Key('A', {ssCtrl});
         Input.Type("4321.5");
         Input.Key(VK_RETURN);
         Input.Pump();
       },
       [&] {
         EXPECT_EQ(Query()->State(), dsBrowse);
         // The posted amount is compared as a number, whatever text the file holds.
         EXPECT_EQ(StrToFloat(Stored("amount", editedOrder)), 4321.5);
       }},
      {"the status pick list: another status clicked, Enter posts it",
       [&] {
         // Clicking the order number on the top row picks the order the following drop-down steps
         // edit. Each of them checks editedOrder in the file.
         ClickCell("order_no", 0);
         editedOrder = CurrentOrder();
         *wanted = otherStatus("Cancelled", "Shipped");
         auto* host = DropDown<VnDBDataList::TVnDBGridDataList>("status");
         ASSERT_NE(host, nullptr) << "the status list did not drop down";
         // Clicking the row chooses the status, and the Enter that follows posts the order.
         ClickListRow(host->PopupList(), *wanted);
         Input.Key(VK_RETURN);
         Input.Pump();
       },
       [&] { EXPECT_TRUE(SameText(Stored("status", editedOrder), *wanted)) << Stored("status", editedOrder); }},
      {"the status pick list by keys: a status's first letter typed, Enter, Enter",
       [&] {
         *wanted = otherStatus("Open", "Shipped");
         ASSERT_NE(DropDown<VnDBDataList::TVnDBGridDataList>("status"), nullptr);
         // The status's first letter moves the list to it. The first Enter picks it and the second
         // posts the order.
         Input.Type(Copy(*wanted, 1, 1));
         Input.Key(VK_RETURN);
         Input.Key(VK_RETURN);
         Input.Pump();
       },
       [&] { EXPECT_TRUE(SameText(Stored("status", editedOrder), *wanted)) << Stored("status", editedOrder); }},
      {"the customer lookup list: a name typed, Enter, Enter posts it",
       [&] {
         ASSERT_NE(DropDown<VnDBDataList::TVnDBGridDataList>("customer"), nullptr) << "the customer list did not drop down";
         // Typed is unique among the customers' names, so the lookup lands on typedCustomer alone.
         Input.Type(typedCustomer.Typed);
         Input.Key(VK_RETURN);
         Input.Key(VK_RETURN);
         Input.Pump();
       },
       [&] {
         EXPECT_EQ(Stored("customer", editedOrder), IntToStr(typedCustomer.Key));
         EXPECT_EQ(Column("customer")->DisplayText(), typedCustomer.Name);
       }},
      {"the customer lookup list: the row beside clicked, Enter posts it",
       [&] {
         auto* host = DropDown<VnDBDataList::TVnDBGridDataList>("customer");
         ASSERT_NE(host, nullptr);
         VnDBDataList::TVnDBPopupDataList* list = host->PopupList();
         const std::vector<String> rows = ListRows(list, FirstListField(list));
         // The list's current row is turned into an index into the rows the list shows.
         const Integer current = list->Row() - list->TitleOffset();
         ASSERT_GT(rows.size(), 1u);
         *wanted = rows[current + 1 < static_cast<Integer>(rows.size()) ? current + 1 : current - 1];
         ClickListRow(list, *wanted);
         Input.Key(VK_RETURN);
         Input.Pump();
       },
       [&] {
         EXPECT_EQ(Column("customer")->DisplayText(), *wanted);
         // The customer's name is looked up in the file by the edited order's stored key.
         EXPECT_EQ(StoredOf("(SELECT name FROM customers WHERE id = orders.customer)", "id = " + IntToStr(editedOrder)), *wanted);
       }},
      {"the calendar: a day clicked, Enter posts it",
       [&] {
         auto* host = DropDown<VnDBDataList::TVnDBGridCalendar>("order_date");
         ASSERT_NE(host, nullptr) << "the calendar did not drop down";
         *day = ClickCalendarDay(host->PopupList(), Query()->FieldByName("order_date")->AsDateTime());
         Input.Key(VK_RETURN);
         Input.Pump();
       },
       [&] { EXPECT_EQ(Stored("order_date", editedOrder).substr(0, 10), FormatDateTime("yyyy-mm-dd", *day)); }},
      {"the calculator: +1 typed, Enter takes the result, Enter posts it",
       [&] {
         *before = Query()->FieldByName("amount")->AsFloat();
         ASSERT_NE(DropDown<VnDBDataList::TVnDBGridCalculator>("amount"), nullptr) << "the calculator did not drop down";
         // The first Enter takes the calculator's result into the cell and the second posts it, so
         // the stored amount must be the old one plus 1.
         Input.Type("+1");
         Input.Key(VK_RETURN);
         Input.Key(VK_RETURN);
         Input.Pump();
       },
       [&] { EXPECT_NEAR(StrToFloat(Stored("amount", editedOrder)), *before + 1, 0.005); }},
  });
  // Amounts are tried in all four ways. Dates are tried with Esc only, so no date is changed to a
  // single digit.
  Run(TypingSteps({{"amount", false, true},
                   {"amount", false, false},
                   {"amount", true, true},
                   {"amount", true, false},
                   {"order_date", false, false},
                   {"order_date", true, false}}));
  // A fatal failure in the typing steps leaves the state the layout steps need unknown.
  if (HasFatalFailure()) return;
  // Starts true so that Check fails if Act stops before the list's RowChosen is read.
  bool newOrderChosen = true;
  Run({
      {"the tool menu keeps the layout",
       [&] {
         // The amount is still sorted descending from the two title clicks. The load step checks
         // the amounts against that order.
         keptOrder = Grid()->OrderFields();
         // Saves to the memory registry that SetUp installed.
         Choose(&TVnDBGridToolMenu::SettingsSaveMenuItem);
       },
       [&] { EXPECT_EQ(Grid()->OrderFields(), keptOrder); }},
      {"a title click sorts by the clerk",
       [&] { ClickTitle("clerk"); },
       [&] { EXPECT_EQ(Grid()->OrderFields(), "clerk"); }},
      {"the tool menu loads the kept layout",
       [&] { Choose(&TVnDBGridToolMenu::SettingsLoadMenuItem); },
       [&] {
         EXPECT_EQ(Grid()->OrderFields(), keptOrder);
         const std::vector<double> amounts = Amounts();
         // Loading must sort the query again, not just restore the title markers.
         EXPECT_TRUE(std::is_sorted(amounts.rbegin(), amounts.rend())) << "the query is sorted as the layout says";
       }},
      {"the column chooser: the clerk unticked",
       [&] { ToggleInColumnChooser("clerk"); },
       [&] { EXPECT_FALSE(Column("clerk")->Showing()); }},
      {"the column chooser: the clerk ticked again",
       [&] { ToggleInColumnChooser("clerk"); },
       [&] { EXPECT_TRUE(Column("clerk")->Showing()); }},
      {"a new order: status and customer typed into their lists, the amount into the calculator, the date clicked in the calendar, posted by the navigator",
       [&] {
         // The navigator's + adds a new order. Every value that follows goes into that unposted
         // record until Post.
         ClickNavigator(nbInsert);
         ASSERT_EQ(Query()->State(), dsInsert) << "the navigator's + added no order";
         ASSERT_NE(DropDown<VnDBDataList::TVnDBGridDataList>("status"), nullptr) << "the status list did not drop down";
         // The letter O moves the status list to Open. The file stores it as "open", as the Check
         // expects.
         Input.Type("O");
         Input.Key(VK_RETURN);
         Input.Pump();
         auto* host = DropDown<VnDBDataList::TVnDBGridDataList>("customer");
         ASSERT_NE(host, nullptr) << "the customer list did not drop down";
         // Read before typing: the new order's customer list must open with no row chosen.
         newOrderChosen = host->PopupList()->RowChosen();
         Input.Type(newOrderCustomer.Typed);
         Input.Key(VK_RETURN);
         Input.Pump();
         EXPECT_EQ(form->GridPage()->RecordForm()->CustomerEditor()->ShownText(), newOrderCustomer.Name);
         ASSERT_NE(DropDown<VnDBDataList::TVnDBGridCalculator>("amount"), nullptr) << "the calculator did not drop down";
         // The calculator works out 200+50, so the new order's amount must be 250.
         Input.Type("200+50");
         Input.Key(VK_RETURN);
         Input.Pump();
         auto* calendar = DropDown<VnDBDataList::TVnDBGridCalendar>("order_date");
         ASSERT_NE(calendar, nullptr) << "the calendar did not drop down";
         *day = ClickCalendarDay(calendar->PopupList(), 0);
         // Post on the navigator writes the new order, which becomes the file's highest id that
         // StoredOfLastOrder reads.
         ClickNavigator(nbPost);
       },
       [&] {
         EXPECT_FALSE(newOrderChosen) << "the new order's list opened on a customer";
         EXPECT_EQ(Query()->State(), dsBrowse);
         // No filter is on at this point, so the new order adds exactly one to the query's count.
         EXPECT_EQ(Query()->RecordCount(), all + 1);
         EXPECT_EQ(StoredOfLastOrder("customer"), IntToStr(newOrderCustomer.Key));
         EXPECT_EQ(StoredOfLastOrder("order_date").substr(0, 10), FormatDateTime("yyyy-mm-dd", *day));
         EXPECT_EQ(StoredOfLastOrder("status"), "open");
         EXPECT_EQ(StrToFloat(StoredOfLastOrder("amount")), 250);
       }},
  });
}

}  // namespace
}  // namespace showcasetest

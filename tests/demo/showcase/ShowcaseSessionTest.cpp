// One user's whole session with the showcase's order grid, step by step, as a table: title
// clicks, the navigator at both ends, the filter lists and the filter form's period list, the
// tool menu (clearing filters, keeping and loading the layout, closing and opening the orders),
// a search, cell editors with texts longer than their columns, the record form, a refused
// amount and a digit typed on the amount's and the date's cells. After every step the grid, its
// footer, the navigator and the record form must agree with the query, and the only boxes shown
// are the ones the step expects.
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

namespace showcasetest {
namespace {

using VnDBToolMenu::TVnDBGridToolMenu;

struct TStep {
  String Name;
  std::function<void()> Act;
  std::function<void()> Check;        // what the step itself shows
  std::vector<String> Boxes = {};     // the boxes it opens, in order (answered with OK)
};

class ShowcaseSession : public ShowcaseBoxesRun {
 protected:
  // "This year" is 2020, a year of the sample's orders.
  TVirtualClockScope midsummer{EncodeDate(2020, 7, 1) + 0.5, 0};

  void SetUp() override {
    UseMemoryRegistry();  // the tool menu keeps its layout there
    ShowcaseBoxesRun::SetUp();
    Application->ClearShownExceptions();
  }

  void Run(const std::vector<TStep>& steps) {
    for (const TStep& step : steps) {
      SCOPED_TRACE(step.Name);
      boxes.clear();
      const size_t errorsBefore = Application->ShownExceptions().size();
      step.Act();
      Settle();
      std::vector<String> texts;
      for (const TDialogCall& call : boxes) texts.push_back(call.Text);
      EXPECT_EQ(texts, step.Boxes) << "the boxes shown";
      EXPECT_EQ(Application->ShownExceptions().size() - errorsBefore, step.Boxes.size()) << "the errors shown";
      if (step.Check) step.Check();
      ExpectAgrees();
      if (HasFatalFailure()) return;
    }
  }

  // ---- What every step must leave ------------------------------------------------------------
  static String CountText(Integer orders) { return IntToStr(orders) + (orders == 1 ? " order" : " orders"); }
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
    const TBookmark current = Query()->GetBookmark();
    Query()->DisableControls();
    auto back = Finally([&] {
      Query()->GotoBookmark(current);
      Query()->EnableControls();
    });
    for (Query()->First(); !Query()->Eof(); Query()->Next()) visit();
  }
  String SumOfAmounts() {
    double sum = 0;
    ForEachRecord([&] { sum += Query()->FieldByName("amount")->AsFloat(); });
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", sum);
    return text;
  }
  std::vector<double> Amounts() {
    std::vector<double> amounts;
    ForEachRecord([&] { amounts.push_back(Query()->FieldByName("amount")->AsFloat()); });
    return amounts;
  }
  TNavButton* NavButton(TNavigateBtn kind) { return form->GridPage()->Navigator()->Buttons(kind); }
  // Which of |< < > >| a click would work.
  std::vector<bool> NavigatorEnds() {
    return {NavButton(nbFirst)->Enabled(), NavButton(nbPrior)->Enabled(), NavButton(nbNext)->Enabled(),
            NavButton(nbLast)->Enabled()};
  }

  void ExpectAgrees() {
    TDataSet* q = Query();
    if (!q->Active()) {
      EXPECT_EQ(Grid()->DataLink()->RecordCount(), 0) << "a closed query shows no rows";
      EXPECT_EQ(NavigatorEnds(), (std::vector<bool>{false, false, false, false}));
      return;
    }
    // The rows: each an order of its own, as many as fit or as there are, the current one on
    // the grid's current row.
    const std::vector<String> numbers = Shown(Grid(), Column("order_no"));
    const Integer records = q->RecordCount();
    ASSERT_FALSE(numbers.empty());
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_FALSE(numbers[i].empty()) << "row " << i << " is blank";
    EXPECT_EQ(std::set<String>(numbers.begin(), numbers.end()).size(), numbers.size()) << "an order shown twice";
    if (records <= Grid()->GetVisibleRowCount()) {
      EXPECT_EQ(static_cast<Integer>(numbers.size()), records);
    }
    const Integer row = Grid()->Row() - Grid()->TitleOffset();
    ASSERT_GE(row, 0);
    ASSERT_LT(row, static_cast<Integer>(numbers.size()));
    EXPECT_EQ(numbers[row], q->FieldByName("order_no")->AsString()) << "the current row is the current order";
    // Going through the records would post an order being edited.
    if (q->State() != dsBrowse) return;
    // The footer counts and adds up the orders the query holds (while no row is picked).
    if (Grid()->SelectedRows()->Count() == 0) {
      EXPECT_EQ(FooterText("order_no"), CountText(records));
      EXPECT_EQ(FooterText("amount"), SumOfAmounts());
    }
    // The navigator greys the way past an end the query stands at (its first or last order
    // reached by a move to it), never a way that is open.
    const std::vector<bool> ends = NavigatorEnds();
    const Integer at = q->RecNo();
    if (q->Bof()) {
      EXPECT_FALSE(ends[0]) << "|< at the first order";
      EXPECT_FALSE(ends[1]) << "< at the first order";
    } else if (at > 1) {
      EXPECT_TRUE(ends[0] && ends[1]) << "|< and < at order " << at;
    }
    if (q->Eof()) {
      EXPECT_FALSE(ends[2]) << "> at the last order";
      EXPECT_FALSE(ends[3]) << ">| at the last order";
    } else if (at < records) {
      EXPECT_TRUE(ends[2] && ends[3]) << "> and >| at order " << at << " of " << records;
    }
    // The record form shows the current order.
    TOrderRecordForm* record = form->GridPage()->RecordForm();
    EXPECT_EQ(record->CustomerEditor()->ShownText(), Column("customer")->DisplayText());
    EXPECT_EQ(record->AmountEditor()->ShownText(), q->FieldByName("amount")->DisplayText());
  }

  // ---- Means of the steps -------------------------------------------------------------------
  void ClickNavigator(TNavigateBtn kind) {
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
    const String key = Tick(list->PopupList(), 0);
    Input.Key(VK_RETURN);
    SettleList();
    EXPECT_EQ(OpenFilterList(), nullptr);
    return key;
  }
  // The order date's filter form: its period list dropped down and closed, then the period
  // (0: "Select period", none) and OK.
  void PickPeriod(Integer periodID) {
    bool shown = false, listOpened = false;
    uitest::TFormModalScript script([&](TCustomForm* modal) {
      if (shown) {
        ADD_FAILURE() << "Enter left the filter form open";
        modal->SetModalResult(mrCancel);
        return;
      }
      shown = true;
      auto* filterForm = dynamic_cast<VnDBFilter::TVnDBGridFilterForm*>(modal);
      ASSERT_NE(filterForm, nullptr);
      VnDBEditor::TVnDBEditor* periods = filterForm->PeriodList();
      periods->SetFocus();
      Input.Key(VK_DOWN, {ssAlt});
      Input.Pump();
      for (Integer i = 0; i < periods->ComponentCount(); ++i)
        if (auto* host = dynamic_cast<VnDBDropDown::TVnDBDropDownList*>(periods->Components(i)); host && host->ListVisible())
          listOpened = true;
      Input.Key(VK_ESCAPE);  // the list closes, the form stays
      Input.Pump();
      EXPECT_TRUE(modal->Visible()) << "Esc in the period list closed the filter form";
      periods->SetText(IntToStr(periodID));  // as picked from its tree
      Input.Key(VK_RETURN);
    });
    ClickTitleButton("order_date");
    Input.Pump();
    EXPECT_TRUE(shown) << "the filter form did not open";
    EXPECT_TRUE(listOpened) << "the period list did not drop down";
  }
  // A right click on the current order, then an item of the tool menu's first level.
  void ChooseTop(TMenuItem* (TVnDBGridToolMenu::*item)() const) {
    TVnDBGridToolMenu* menu = RightClickOrder();
    ASSERT_NE(menu, nullptr);
    Input.Click(CenterOf(menu, (menu->*item)()));
    Input.Pump();
  }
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
    const TRect r = editor->FormattingRect();
    const Integer first = editor->PosFromChar(0).X;
    if (first >= r.Left && first <= r.Right) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the first character of \"" << editor->Text() << "\" is at " << first
                                         << ", outside " << r.Left << ".." << r.Right;
  }
  static ::testing::AssertionResult ShowsWhole(VnDBEditor::TVnDBGridEditor* editor) {
    const Integer length = static_cast<Integer>(ToUtf32(editor->Text()).size());
    const TRect r = editor->FormattingRect();
    const Integer first = editor->PosFromChar(0).X, end = editor->PosFromChar(length).X;
    if (std::min(first, end) >= r.Left && std::max(first, end) <= r.Right) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << editor->Text() << "\" spans " << first << ".." << end << " in "
                                         << r.Left << ".." << r.Right;
  }
  // The record form's amount editor, clicked once the grid's pause has passed.
  auto* ClickRecordFormAmount() {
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
  std::vector<TStep> TypingSteps(const std::vector<TTypedCell>& cells) {
    std::vector<TStep> steps;
    for (const TTypedCell& cell : cells) {
      const String how = String(cell.FieldName) + (cell.F2 ? ": F2 and" : ":") + " a digit typed, then " +
                         (cell.Enter ? "Enter" : "Esc twice");
      auto order = std::make_shared<Integer>(0);
      auto old = std::make_shared<String>(), typed = std::make_shared<String>();
      steps.push_back({how,
                       [this, cell, order, old, typed] {
                         ClickCell(cell.FieldName, 0);
                         if (Grid()->EditorMode()) Input.Key(VK_ESCAPE);  // a click on the current cell opens it
                         *order = CurrentOrder();
                         *old = Query()->FieldByName(cell.FieldName)->AsString();
                         *typed = Copy(Column(cell.FieldName)->DisplayText(), 1, 1);
                         if (cell.F2) Input.Key(VK_F2);
                         Input.Type(*typed);
                         Input.Pump();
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
                         if (cell.Enter)
                           EXPECT_EQ(Stored(cell.FieldName, *order), *typed);
                         else
                           EXPECT_EQ(Query()->FieldByName(cell.FieldName)->AsString(), *old);
                       }});
    }
    return steps;
  }
  Integer CellWidth(const char* fieldName) {
    return Grid()->CellRect(Grid()->DataToRawColumn(Column(fieldName)->Index()), Grid()->Row()).Width();
  }
  String LastCustomerName() {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database,
                               "SELECT c.name FROM orders o JOIN customers c ON c.id = o.customer ORDER BY o.id DESC LIMIT 1");
    return statement.Step() ? String(statement.ColumnText(0)) : String();
  }
};

TEST_F(ShowcaseSession, AUsersSessionWithTheOrderGrid) {
  const Integer all = StrToInt(StoredCount("1 = 1"));
  const String thisYear = "order_date >= '2020-01-01' AND order_date < '2021-01-01'";
  ASSERT_NE(StoredCount(thisYear), IntToStr(all));
  String customerKey, keptOrder, searched, edited;
  Integer editedOrder = 0, openRows = 0;
  bool newOrderChosen = true;
  Variant newOrderKey;

  Run({
      {"opened on the first order",
       [] {},
       [&] {
         EXPECT_EQ(CurrentOrder(), 1);
         EXPECT_EQ(Query()->RecordCount(), all);
         EXPECT_TRUE(Grid()->Focused());
       }},
      {"a title click sorts by the amount",
       [&] { ClickTitle("amount"); },
       [&] {
         EXPECT_EQ(Grid()->OrderFields(), "amount");
         const std::vector<double> amounts = Amounts();
         EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end()));
       }},
      {"a second click sorts it the other way",
       [&] { ClickTitle("amount"); },
       [&] {
         EXPECT_EQ(Column("amount")->Title()->Marker(), VnDBGrids::tmDescend);
         const std::vector<double> amounts = Amounts();
         EXPECT_TRUE(std::is_sorted(amounts.rbegin(), amounts.rend()));
       }},
      {"the navigator's >| greys > and >|",
       [&] { ClickNavigator(nbLast); },
       [&] {
         EXPECT_EQ(Query()->RecNo(), all);
         EXPECT_EQ(NavigatorEnds(), (std::vector<bool>{true, true, false, false}));
       }},
      {"its < opens them again",
       [&] { ClickNavigator(nbPrior); },
       [&] {
         EXPECT_EQ(Query()->RecNo(), all - 1);
         EXPECT_EQ(NavigatorEnds(), (std::vector<bool>{true, true, true, true}));
       }},
      {"its |< greys |< and <",
       [&] { ClickNavigator(nbFirst); },
       [&] {
         EXPECT_EQ(Query()->RecNo(), 1);
         EXPECT_EQ(NavigatorEnds(), (std::vector<bool>{false, false, true, true}));
       }},
      {"a tick in the customer's filter list keeps that customer's orders",
       [&] { customerKey = TickFirstOf("customer"); },
       [&] {
         EXPECT_EQ(Column("customer")->FilterList()->Count(), 1);
         EXPECT_LT(Query()->RecordCount(), all);
         ForEachRecord([&] { EXPECT_EQ(Query()->FieldByName("customer")->AsString(), customerKey); });
       }},
      {"a tick in the order number's list leaves a single order",
       [&] { TickFirstOf("order_no"); },
       [&] {
         EXPECT_EQ(Query()->RecordCount(), 1);
         EXPECT_EQ(FooterText("order_no"), "1 order");
       }},
      {"the tool menu clears the filters",
       [&] { Choose(&TVnDBGridToolMenu::AutoFilterClearMenuItem); },
       [&] {
         EXPECT_EQ(Query()->RecordCount(), all);
         EXPECT_EQ(Column("customer")->FilterList()->Count(), 0);
         EXPECT_EQ(Column("order_no")->FilterList()->Count(), 0);
       }},
      {"the period list picks this year's orders",
       [&] { PickPeriod(83); },
       [&] {
         EXPECT_EQ(Column("order_date")->FilterText(), "order_date >= '1/1/2020' AND order_date < '1/1/2021'");
         EXPECT_EQ(IntToStr(Query()->RecordCount()), StoredCount(thisYear));
       }},
      {"\"Select period\" gives every order back",
       [&] { PickPeriod(0); },
       [&] {
         EXPECT_EQ(Column("order_date")->FilterText(), "");
         EXPECT_EQ(Query()->RecordCount(), all);
       }},
      {"a search finds the last order's customer",
       [&] {
         searched = LastCustomerName();
         SearchFromTheFirstOrder(searched);
         Input.Key(VK_ESCAPE);
         Input.Pump();
       },
       [&] {
         EXPECT_EQ(Column("customer")->DisplayText(), searched);
         EXPECT_FALSE(Grid()->SearchPanelVisible());
         EXPECT_TRUE(Grid()->Focused());
       }},
      {"a long amount typed into its cell: the editor grows and shows it whole",
       [&] { TypeIntoCell("amount", "98765432101.25"); },
       [&] {
         VnDBEditor::TVnDBGridEditor* editor = Editor();
         ASSERT_NE(editor, nullptr);
         ASSERT_TRUE(Grid()->EditorMode());
         EXPECT_EQ(editor->Text(), "98765432101.25");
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
         EXPECT_EQ(Query()->FieldByName("amount")->AsString(), Stored("amount", CurrentOrder()));
       }},
      {"a name cut by a narrowed column shows from its first character in the editor",
       [&] {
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
         editedOrder = CurrentOrder();
         edited = Stored("amount", editedOrder);
         Input.Key(VK_RETURN);
         Input.Pump();
       },
       [&] {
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
         EXPECT_EQ(StrToFloat(Stored("amount", editedOrder)), 4321.5);
       }},
  });
  Run(TypingSteps({{"amount", false, true},
                   {"amount", false, false},
                   {"amount", true, true},
                   {"amount", true, false},
                   {"order_date", false, false},
                   {"order_date", true, false}}));
  if (HasFatalFailure()) return;
  Run({
      {"the tool menu keeps the layout",
       [&] {
         keptOrder = Grid()->OrderFields();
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
         EXPECT_TRUE(std::is_sorted(amounts.rbegin(), amounts.rend())) << "the query is sorted as the layout says";
       }},
      {"a new order's customer list opens with no customer chosen",
       [&] {
         ClickNavigator(nbInsert);
         auto* host = DropDown<VnDBDataList::TVnDBGridDataList>("customer");
         ASSERT_NE(host, nullptr) << "the customer list did not drop down";
         newOrderChosen = host->PopupList()->RowChosen();
         newOrderKey = host->PopupList()->KeyValue();
         for (Integer i = 0; i < 3; ++i) Input.Key(VK_ESCAPE);  // the list, the editor, the new order
         Input.Pump();
       },
       [&] {
         EXPECT_FALSE(newOrderChosen) << "the list stands on a customer";
         EXPECT_TRUE(VarIsNull(newOrderKey)) << VarToStr(newOrderKey);
         EXPECT_EQ(Query()->State(), dsBrowse);
         EXPECT_EQ(Query()->RecordCount(), all);
       }},
      {"the tool menu closes the orders",
       [&] {
         openRows = Grid()->RowCount();
         ChooseTop(&TVnDBGridToolMenu::CloseMenuItem);
       },
       [&] { EXPECT_FALSE(Query()->Active()); }},
      {"and opens them again, every row an order",
       [&] { ChooseTop(&TVnDBGridToolMenu::OpenMenuItem); },
       [&] {
         ASSERT_TRUE(Query()->Active());
         EXPECT_EQ(Query()->RecordCount(), all);
         EXPECT_EQ(Grid()->DataLink()->RecordCount(), std::min(all, Grid()->GetVisibleRowCount()));
         EXPECT_EQ(Grid()->RowCount(), openRows) << "the grid's rows are those it had before the close";
       }},
  });
}

}  // namespace
}  // namespace showcasetest

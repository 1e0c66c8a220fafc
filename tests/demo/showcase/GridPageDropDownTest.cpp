// The order grid's drop-downs: the order date's calendar, the amount's calculator and the
// customer lists of the grid and of the record form, driven by mouse and keys as a user does,
// their results read back from the file; the grid's own keys delete nothing from a list.
#include "editors/VnDBDataList.h"
#include "editors/VnDBEditor.h"
#include "demo/showcase/OrderRecordForm.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Math.h"
#include "tests/demo/showcase/ShowcaseFormFixture.h"

namespace showcasetest {
namespace {

using VnDBDataList::TVnDBGridCalculator;
using VnDBDataList::TVnDBGridCalendar;
using VnDBEditor::TVnDBGridEditor;

class GridPageDropDowns : public ShowcaseFormRun {
 protected:
  bool ListVisible() {
    auto* editor = dynamic_cast<TVnDBGridEditor*>(Grid()->InplaceEditor());
    return editor && editor->GetListVisible();
  }
  // The customer a list running by name shows at the row (0 for the first).
  String CustomerByName(Integer row) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database, "SELECT id FROM customers ORDER BY name, id LIMIT 1 OFFSET ?");
    statement.BindInt64(1, row);
    EXPECT_TRUE(statement.Step());
    return IntToStr(statement.ColumnInt64(0));
  }
};

// Both customer lists run by name: Home, Down, Down and Enter choose the third name, in the
// grid's cell and in the record form's editor, and the order keeps that customer's number.
TEST_F(GridPageDropDowns, TheCustomerListsRunByName) {
  const Integer order = CurrentOrder();
  ASSERT_NE(DropDown<VnDBDataList::TVnDBGridDataList>("customer"), nullptr);
  for (Word key : {VK_HOME, VK_DOWN, VK_DOWN}) Input.Key(key);
  Input.Key(VK_RETURN);  // the list closes, the cell's edit goes on
  Input.Key(VK_RETURN);  // the order is posted
  Input.Pump();
  EXPECT_EQ(Stored("customer", order), CustomerByName(2));

  VnDBEditor::TVnDBEditor* customer = form->GridPage()->RecordForm()->CustomerEditor();
  Input.Wait(1000);
  Input.Click(customer, TPoint(8, customer->Height() / 2));
  Input.Pump();
  ASSERT_TRUE(customer->GetListVisible());
  for (Word key : {VK_HOME, VK_DOWN}) Input.Key(key);
  Input.Key(VK_RETURN);  // the list closes
  Input.Key(VK_RETURN);  // the order is posted
  Input.Pump();
  EXPECT_EQ(Stored("customer", order), CustomerByName(1));
}

// A dropped-down list is for choosing: Ctrl+Delete there deletes neither the customer shown
// nor the tags ticked (the lists' records are the file's customers and tags), and asks nothing.
TEST_F(GridPageDropDowns, CtrlDeleteInADroppedDownListDeletesNothing) {
  auto count = [this](const char* table) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database, String("SELECT count(*) FROM ") + table);
    EXPECT_TRUE(statement.Step());
    return statement.ColumnInt64(0);
  };
  struct TCase {
    const char* name;
    std::function<bool()> dropDown;  // true when the list is down
    const char* table;
  };
  VnDBEditor::TVnDBEditor* recordFormCustomer = form->GridPage()->RecordForm()->CustomerEditor();
  const TCase cases[] = {
      {"the customer cell's list", [this] { return DropDown<VnDBDataList::TVnDBGridDataList>("customer") != nullptr; }, "customers"},
      {"the tags cell's list, two tags ticked",
       [this] {
         if (!DropDown<VnDBDataList::TVnDBGridDataList>("tags")) return false;
         for (Word key : {VK_HOME, VK_SPACE, VK_DOWN, VK_SPACE}) Input.Key(key);
         return true;
       },
       "tags"},
      {"the record form's customer list",
       [&] {
         Input.Wait(1000);
         Input.Click(recordFormCustomer, TPoint(8, recordFormCustomer->Height() / 2));
         Input.Pump();
         return recordFormCustomer->GetListVisible();
       },
       "customers"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Int64 before = count(c.table);
    const Integer orders = Query()->RecordCount();
    ASSERT_TRUE(c.dropDown()) << "the list did not drop down";
    Integer asked = 0;
    {
      uitest::TFormModalScript script([&](TCustomForm* box) {
        if (++asked > 1) return box->SetModalResult(mrCancel);
        if (GetKeyState(VK_CONTROL) < 0) Input.KeyUp(VK_CONTROL);
        Input.Key(VK_RETURN);  // Yes
      });
      Input.Key(VK_DELETE, {ssCtrl});
      Input.Pump();
    }
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(count(c.table), before);
    EXPECT_EQ(Query()->RecordCount(), orders);
    Input.Key(VK_ESCAPE);
    Input.Key(VK_ESCAPE);
    Input.Key(VK_ESCAPE);
    Input.Pump();
    Grid()->SetFocus();
  }
}

TEST_F(GridPageDropDowns, ADayClickedInTheCalendarIsTheOrdersDateInTheFile) {
  const Integer order = CurrentOrder();
  const TDateTime before = Query()->FieldByName("order_date")->AsDateTime();
  auto* host = DropDown<TVnDBGridCalendar>("order_date");
  ASSERT_NE(host, nullptr) << "a date cell drops down the calendar";
  VnDBDataList::TVnDBPopupCalendar* calendar = host->PopupList();
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", calendar->Date()), FormatDateTime("yyyy-mm-dd", before));
  const TDateTime wanted = ClickCalendarDay(calendar, before);
  EXPECT_FALSE(ListVisible());
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", Query()->FieldByName("order_date")->AsDateTime()),
            FormatDateTime("yyyy-mm-dd", wanted));
  Input.Key(VK_RETURN);
  EXPECT_EQ(Query()->State(), dsBrowse) << "Enter posts the order";
  EXPECT_EQ(Stored("order_date", order).substr(0, 10), FormatDateTime("yyyy-mm-dd", wanted));
}

TEST_F(GridPageDropDowns, ACalculatorSequenceIsTheOrdersAmountInTheFile) {
  Query()->Next();
  const Integer order = CurrentOrder();
  const Extended before = Query()->FieldByName("amount")->AsFloat();
  auto* host = DropDown<TVnDBGridCalculator>("amount");
  ASSERT_NE(host, nullptr) << "the amount drops down the calculator";
  VnDBDataList::TVnDBPopupCalculator* calculator = host->PopupList();
  EXPECT_DOUBLE_EQ(calculator->Value(), before);
  // Typed and clicked keys: the amount doubled, plus ten per cent of it.
  Input.Type("*2");
  for (Char key : {U'+', U'1', U'0', U'%'}) {
    Input.Click(calculator->KeyButton(key));
    Input.Pump();
  }
  Input.Key(VK_RETURN);  // accepts the result; the cell's edit goes on
  Input.Pump();
  EXPECT_FALSE(ListVisible());
  const Extended wanted = before * 2 * 1.1;
  EXPECT_NEAR(Query()->FieldByName("amount")->AsFloat(), wanted, 0.005);
  Input.Key(VK_RETURN);
  EXPECT_EQ(Query()->State(), dsBrowse) << "Enter posts the order";
  EXPECT_NEAR(StrToFloat(Stored("amount", order)), wanted, 0.005);

  // Escape in the calculator writes nothing.
  const String stored = Stored("amount", order);
  ASSERT_NE(DropDown<TVnDBGridCalculator>("amount"), nullptr);
  Input.Type("+1");
  Input.Key(VK_ESCAPE);
  Input.Pump();
  EXPECT_FALSE(ListVisible());
  Input.Key(VK_ESCAPE);
  Input.Key(VK_RETURN);
  EXPECT_EQ(Query()->State(), dsBrowse);
  EXPECT_EQ(Stored("amount", order), stored);
}

}  // namespace
}  // namespace showcasetest

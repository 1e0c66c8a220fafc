// The record form under the order grid as a user drives it: the editors follow the grid's
// order, a typed amount and a chosen customer or status go into the grid and, after Enter, into
// the database file; the product's picture follows the order.
#include "demo/showcase/OrderRecordForm.h"
#include "editors/VnDBDataEditors.h"
#include "editors/VnDBDataList.h"
#include "editors/VnDBFields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/stdctrls/Image.h"
#include "platform/ui/Application.h"
#include "tests/demo/showcase/ShowcaseFormFixture.h"

namespace showcasetest {
namespace {

using VnDBEditor::TVnDBEditor;

class GridPageRecordForm : public ShowcaseFormRun {
 protected:
  TOrderRecordForm* RecordForm() { return form->GridPage()->RecordForm(); }
  // Focuses an editor (as Tab or its label's accelerator does) with its whole text selected.
  void Focus(VnDBEditor::TVnDBDataEditor* editor) {
    editor->SetFocus();
    Input.Pump();
    ASSERT_TRUE(editor->Focused());
    Input.Key('A', {ssCtrl});
  }
};

TEST_F(GridPageRecordForm, TheEditorsAndThePictureFollowTheGridsOrder) {
  for (Integer step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(RecordForm()->CustomerEditor()->ShownText(), Column("customer")->DisplayText());
    EXPECT_EQ(RecordForm()->StatusEditor()->ShownText(), Column("status")->DisplayText());
    EXPECT_EQ(RecordForm()->DateEditor()->ShownText(), Query()->FieldByName("order_date")->DisplayText());
    EXPECT_EQ(RecordForm()->AmountEditor()->ShownText(), Query()->FieldByName("amount")->DisplayText());
    // The picture is the product field's, in the format it was stored in.
    TGraphic* picture = RecordForm()->ProductImage()->Picture()->Graphic();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->ClassType(), VnDBFields::FieldGraphicClass(Query()->FieldByName("product")));
    EXPECT_GT(picture->Width(), 0);
    Input.Key(VK_DOWN);  // the grid has the focus
  }
  EXPECT_EQ(CurrentOrder(), 3);
}

TEST_F(GridPageRecordForm, APictureThatCannotBeReadShowsNothing) {
  const Integer order = CurrentOrder();
  ASSERT_NE(RecordForm()->ProductImage()->Picture()->Graphic(), nullptr);
  std::vector<String> shown;
  auto oldHook = Application->SetShowExceptionHook([&](const Exception& e) { shown.push_back(e.Message()); });
  auto restore = Finally([&] { Application->SetShowExceptionHook(oldHook); });
  // The first line's product gets the start of a JPEG and nothing after it, then an empty blob.
  for (const std::string_view bytes : {std::string_view("\xFF\xD8\xFF\xE0\0\0\0\0\0\0\0\0", 12), std::string_view()}) {
    {
      TSQLiteDatabase database(databasePath, omReadWrite, 0);
      TSQLiteStatement statement(database,
                                 "UPDATE products SET picture = ? WHERE id ="
                                 " (SELECT product FROM order_lines WHERE order_id = ? AND line = 1)");
      statement.BindBlob(1, bytes);
      statement.BindInt64(2, order);
      statement.Step();
    }
    Query()->Requery();
    Input.Pump();
    ASSERT_EQ(CurrentOrder(), order);
    EXPECT_EQ(RecordForm()->ProductImage()->Picture()->Graphic(), nullptr) << bytes.size();
  }
  EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(GridPageRecordForm, ATypedAmountIsInTheGridAndInTheFileAfterEnter) {
  Query()->Next();
  const Integer order = CurrentOrder();
  auto* amount = RecordForm()->AmountEditor();
  Focus(amount);
  Input.Type("4321.5");
  EXPECT_EQ(amount->ShownText(), "4321.5");
  Input.Key(VK_RETURN);
  EXPECT_EQ(Query()->State(), dsBrowse) << "Enter posts the order";
  EXPECT_EQ(Stored("amount", order), "4321.5");
  EXPECT_EQ(CurrentOrder(), order);
  EXPECT_DOUBLE_EQ(Query()->FieldByName("amount")->AsFloat(), 4321.5);
  EXPECT_EQ(Column("amount")->DisplayText(), Query()->FieldByName("amount")->DisplayText());
  EXPECT_EQ(amount->ShownText(), Query()->FieldByName("amount")->DisplayText());

  // An emptied amount is refused with a message naming it: nothing is written.
  std::vector<String> shown;
  auto oldHook = Application->SetShowExceptionHook([&](const Exception& e) { shown.push_back(e.Message()); });
  auto restore = Finally([&] { Application->SetShowExceptionHook(oldHook); });
  Input.Key('A', {ssCtrl});
  Input.Key(VK_BACK);
  Input.Key(VK_RETURN);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("amount"), String::npos) << shown[0];
  EXPECT_EQ(Stored("amount", order), "4321.5");
}

// Keys that change nothing leave the order as it is: Enter and Esc in an editor never start an
// edit of their own.
TEST_F(GridPageRecordForm, EnterAndEscWithoutAChangeLeaveTheOrderUntouched) {
  for (VnDBEditor::TVnDBDataEditor* editor :
       std::vector<VnDBEditor::TVnDBDataEditor*>{RecordForm()->AmountEditor(), RecordForm()->DateEditor(),
                                                 RecordForm()->CustomerEditor(), RecordForm()->StatusEditor()}) {
    SCOPED_TRACE(String(editor->Name()));
    Focus(editor);
    for (Word key : {VK_RETURN, VK_ESCAPE, VK_RETURN, VK_ESCAPE, VK_ESCAPE}) {
      Input.Key(key);
      Input.Pump();
      EXPECT_EQ(Query()->State(), dsBrowse) << "after key " << key;
    }
  }
}

TEST_F(GridPageRecordForm, ACustomerChosenInTheLookupEditorIsWrittenAsItsKey) {
  const Integer order = CurrentOrder();
  const Integer oldCustomer = Query()->FieldByName("customer")->AsInteger();
  TVnDBEditor* customer = RecordForm()->CustomerEditor();
  // The editor of a lookup is a button as a whole: a click drops the list and focuses the
  // editor, which takes the keys that choose.
  Input.Click(customer, TPoint(8, customer->Height() / 2));
  Input.Pump();
  ASSERT_TRUE(customer->GetListVisible());
  EXPECT_TRUE(customer->Focused());
  Input.Key(VK_DOWN);
  Input.Key(VK_RETURN);  // closes the list; the order is still being edited
  Input.Pump();
  EXPECT_FALSE(customer->GetListVisible());
  const Integer newCustomer = Query()->FieldByName("customer")->AsInteger();
  ASSERT_NE(newCustomer, oldCustomer);
  const String newName = customer->ShownText();
  EXPECT_EQ(Column("customer")->DisplayText(), newName) << "the grid shows the choice at once";
  Input.Key(VK_RETURN);
  EXPECT_EQ(Query()->State(), dsBrowse);
  EXPECT_EQ(Stored("customer", order), IntToStr(newCustomer));
  {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database, "SELECT name FROM customers WHERE id = ?");
    statement.BindInt64(1, newCustomer);
    ASSERT_TRUE(statement.Step());
    EXPECT_EQ(String(statement.ColumnText(0)), newName);
  }
  Input.Pump();  // the customer's city is read again; the order stays the current one
  EXPECT_EQ(CurrentOrder(), order);
  EXPECT_EQ(customer->ShownText(), newName);
}

TEST_F(GridPageRecordForm, AStatusTypedAsItsTextIsStoredAsItsValue) {
  ASSERT_TRUE(Query()->Locate("status", "shipped", {}));
  const Integer order = CurrentOrder();
  TVnDBEditor* status = RecordForm()->StatusEditor();
  Focus(status);
  Input.Type("Cancelled");
  Input.Key(VK_RETURN);
  EXPECT_EQ(Query()->State(), dsBrowse);
  EXPECT_EQ(Stored("status", order), "cancelled");
  EXPECT_EQ(Column("status")->DisplayText(), "Cancelled");
  EXPECT_EQ(Query()->FieldByName("state")->AsInteger(), 2) << "the grid's state picture follows";
}

TEST_F(GridPageRecordForm, TheDateDropsTheCalendarAndTheAmountTheCalculatorAsInTheGrid) {
  const Integer order = CurrentOrder();
  const TDateTime date = Query()->FieldByName("order_date")->AsDateTime();
  const Extended amount = Query()->FieldByName("amount")->AsFloat();

  auto* dateEditor = RecordForm()->DateEditor();
  Focus(dateEditor);
  Input.Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(dateEditor->GetListVisible());
  ASSERT_NE(dynamic_cast<VnDBDataList::TVnDBGridCalendar*>(dateEditor->DropDownList()), nullptr);
  Input.Key(VK_DOWN);  // a week later
  Input.Key(VK_RETURN);
  Input.Pump();
  EXPECT_FALSE(dateEditor->GetListVisible());
  Input.Key(VK_RETURN);
  EXPECT_EQ(Query()->State(), dsBrowse);
  EXPECT_EQ(Stored("order_date", order).substr(0, 10), FormatDateTime("yyyy-mm-dd", date + 7));
  EXPECT_EQ(Column("order_date")->DisplayText(), dateEditor->ShownText());

  auto* amountEditor = RecordForm()->AmountEditor();
  Focus(amountEditor);
  Input.Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(amountEditor->GetListVisible());
  ASSERT_NE(dynamic_cast<VnDBDataList::TVnDBGridCalculator*>(amountEditor->DropDownList()), nullptr);
  Input.Type("+100");
  Input.Key(VK_RETURN);
  Input.Pump();
  EXPECT_FALSE(amountEditor->GetListVisible());
  Input.Key(VK_RETURN);
  EXPECT_EQ(Query()->State(), dsBrowse);
  EXPECT_NEAR(StrToFloat(Stored("amount", order)), amount + 100, 0.005);
  EXPECT_EQ(Column("amount")->DisplayText(), amountEditor->ShownText());
}

}  // namespace
}  // namespace showcasetest

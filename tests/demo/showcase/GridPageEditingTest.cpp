// Editing the orders on the grid page as a user does: typing into a cell, choosing from the
// status pick list and the customer lookup list, Enter writing the order into the database
// file and Escape giving back what the cell held.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "editors/VnDBEditor.h"
#include "platform/ui/Application.h"

namespace showcasetest {
namespace {

using VnDBEditor::TVnDBGridEditor;

class GridPageEditing : public ShowcaseFormRun {
 protected:
  // The editor of the selected cell, opened as a user does with F2.
  TVnDBGridEditor* EditCell(const char* fieldName) {
    Grid()->SetSelectedColumn(Column(fieldName));
    Input.Key(VK_F2);
    return dynamic_cast<TVnDBGridEditor*>(Grid()->InplaceEditor());
  }
  // The middle of a row of an open drop-down list (row 0: the first one shown), in its last
  // column (a data list's first column is its check-box column, hidden in a single-value list).
  static TPoint ListRowPoint(VnDBDropDown::TVnDBPopupList* list, Integer row) {
    const TRect r = list->CellRect(list->DataToRawColumn(list->Columns()->Count() - 1), list->TitleOffset() + row);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  struct TCustomer {
    Integer Id;
    String Name, City;
  };
  // The customer after the given one in the customer list, which runs by name.
  TCustomer NextCustomer(Integer id) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database,
                               "SELECT id, name, city FROM customers WHERE name > (SELECT name FROM customers WHERE id = ?)"
                               " ORDER BY name, id LIMIT 1");
    statement.BindInt64(1, id);
    EXPECT_TRUE(statement.Step());
    return {static_cast<Integer>(statement.ColumnInt64(0)), String(statement.ColumnText(1)),
            String(statement.ColumnText(2))};
  }
};

TEST_F(GridPageEditing, TheOrdersQueryIsEditableAndItsWorkedOutColumnsAreNot) {
  ASSERT_TRUE(Query()->CanModify());
  EXPECT_EQ(Query()->UpdateTableName(), "orders");
  for (const char* name : {"order_date", "status", "customer", "amount"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Query()->FieldByName(name)->ReadOnly());
  }
  for (const char* name : {"city", "country", "clerk", "product", "discounted"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Query()->FieldByName(name)->ReadOnly());
  }
  EXPECT_EQ(Query()->FieldByName("state")->FieldKind(), fkCalculated);
  EXPECT_EQ(Query()->FieldByName("product")->DataType(), ftGraphic);

  // Keys on the worked-out columns change nothing and raise nothing.
  std::vector<String> shown;
  auto oldHook = Application->SetShowExceptionHook([&](const Exception& e) { shown.push_back(e.Message()); });
  auto restore = Finally([&] { Application->SetShowExceptionHook(oldHook); });
  const String discounted = Query()->FieldByName("discounted")->AsString();
  for (const char* name : {"discounted", "city", "state"}) {
    SCOPED_TRACE(name);
    Grid()->SetSelectedColumn(Column(name));
    Input.Key(VK_SPACE);
    Input.Type("x");
    Input.Key(VK_RETURN);
    EXPECT_EQ(Query()->State(), dsBrowse);
  }
  EXPECT_EQ(Query()->FieldByName("discounted")->AsString(), discounted);
  EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(GridPageEditing, TypedTextIsInTheFileAfterEnter) {
  const Integer order = CurrentOrder();
  Grid()->SetSelectedColumn(Column("amount"));
  Input.Type("1234.5");
  ASSERT_TRUE(Grid()->EditorMode());
  EXPECT_EQ(Grid()->InplaceEditor()->Text(), "1234.5");
  Input.Key(VK_RETURN);
  EXPECT_FALSE(Grid()->EditorMode());
  EXPECT_EQ(Query()->State(), dsBrowse) << "Enter posts the order";
  EXPECT_EQ(Stored("amount", order), "1234.5");
  EXPECT_DOUBLE_EQ(Query()->FieldByName("amount")->AsFloat(), 1234.5);

  // An order needs its amount: an emptied cell is refused with a message, the order stays
  // in its edit and nothing is written.
  std::vector<String> shown;
  auto oldHook = Application->SetShowExceptionHook([&](const Exception& e) { shown.push_back(e.Message()); });
  auto restore = Finally([&] { Application->SetShowExceptionHook(oldHook); });
  Input.Key(VK_F2);
  Input.Key(VK_BACK);
  ASSERT_EQ(Grid()->InplaceEditor()->Text(), "");
  Input.Key(VK_RETURN);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("amount"), String::npos) << shown[0];
  EXPECT_EQ(Query()->State(), dsEdit);
  EXPECT_EQ(Stored("amount", order), "1234.5");
}

TEST_F(GridPageEditing, EscapeGivesBackTheCellAndWritesNothing) {
  const Integer order = CurrentOrder();
  const String amount = Stored("amount", order);
  const String shown = Query()->FieldByName("amount")->DisplayText();
  Grid()->SetSelectedColumn(Column("amount"));
  Input.Type("777");
  Input.Key(VK_ESCAPE);
  EXPECT_FALSE(Grid()->EditorMode());
  EXPECT_EQ(Query()->FieldByName("amount")->DisplayText(), shown);
  Input.Key(VK_ESCAPE);
  EXPECT_EQ(Query()->State(), dsBrowse);
  Input.Key(VK_DOWN);  // leaving the row posts nothing
  EXPECT_EQ(Stored("amount", order), amount);
}

TEST_F(GridPageEditing, AStatusChosenFromThePickListIsWrittenAndTheStatePictureFollows) {
  ASSERT_TRUE(Query()->Locate("status", "shipped", {}));
  const Integer order = CurrentOrder();
  ASSERT_EQ(Query()->FieldByName("state")->AsInteger(), 0);
  TVnDBGridEditor* editor = EditCell("status");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Text(), "Shipped") << "the pick text stands for the stored value";
  const TRect button = editor->ButtonRect();
  Input.Click(editor, TPoint((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2));
  ASSERT_NE(editor->DropDownList(), nullptr);
  VnDBDropDown::TVnDBPopupList* list = editor->DropDownList()->PopupList();
  ASSERT_TRUE(list->ListVisible());
  Input.Click(list, ListRowPoint(list, 2));  // Shipped, Open, Cancelled
  Input.Pump();
  EXPECT_EQ(Query()->FieldByName("status")->AsString(), "cancelled");
  EXPECT_EQ(Query()->FieldByName("state")->AsInteger(), 2);
  EXPECT_FALSE(Grid()->EditorMode()) << "chosen with the mouse: the cell's edit ends";
  EXPECT_EQ(Query()->State(), dsBrowse) << "and the order is posted";
  EXPECT_EQ(Stored("status", order), "cancelled");
}

// The longest status fits its cell's editor beside the button: not scrolled to its end.
TEST_F(GridPageEditing, ACancelledOrdersStatusEditorShowsTheWholeText) {
  Query()->Edit();
  Query()->FieldByName("status")->SetAsString("cancelled");
  Query()->Post();
  TVnDBGridEditor* editor = EditCell("status");
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->Text(), "Cancelled");
  editor->Canvas()->Font()->Assign(editor->Font());
  EXPECT_LE(editor->Canvas()->TextWidth(editor->Text()), editor->ButtonRect().Left - 2);
}

TEST_F(GridPageEditing, ACustomerChosenFromTheLookupListIsWrittenAsItsKey) {
  Query()->Next();  // not the first row, to see the grid stay on the order
  const Integer order = CurrentOrder();
  const Integer oldCustomer = Query()->FieldByName("customer")->AsInteger();
  const TCustomer next = NextCustomer(oldCustomer);
  const Integer newCustomer = next.Id;
  const String newName = next.Name;
  TVnDBGridEditor* editor = EditCell("customer");
  ASSERT_NE(editor, nullptr);
  Input.Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(editor->GetListVisible());
  Input.Key(VK_DOWN);
  Input.Key(VK_RETURN);  // closes the list, the cell's edit goes on
  EXPECT_FALSE(editor->GetListVisible());
  EXPECT_EQ(Query()->FieldByName("customer")->AsInteger(), newCustomer);
  EXPECT_EQ(editor->Text(), newName);
  Input.Key(VK_RETURN);
  EXPECT_EQ(Query()->State(), dsBrowse);
  EXPECT_EQ(Stored("customer", order), IntToStr(newCustomer));
  EXPECT_EQ(Column("customer")->DisplayText(), newName);
  // The customer's city is read again with the order, which stays the current one.
  Input.Pump();
  EXPECT_EQ(CurrentOrder(), order);
  EXPECT_EQ(Query()->FieldByName("city")->AsString(), next.City);

  // Chosen again, then Escape: the order keeps the customer it had.
  editor = EditCell("customer");
  Input.Key(VK_DOWN, {ssAlt});
  Input.Key(VK_DOWN);
  Input.Key(VK_RETURN);
  ASSERT_NE(Query()->FieldByName("customer")->AsInteger(), newCustomer);
  Input.Key(VK_ESCAPE);
  Input.Key(VK_ESCAPE);
  EXPECT_EQ(Query()->State(), dsBrowse);
  EXPECT_EQ(Query()->FieldByName("customer")->AsInteger(), newCustomer);
  EXPECT_EQ(Stored("customer", order), IntToStr(newCustomer));
}

}  // namespace
}  // namespace showcasetest

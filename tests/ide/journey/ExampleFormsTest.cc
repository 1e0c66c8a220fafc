// Forms a developer makes every day, designed by mouse and keys and run through the example
// program as an application runs them: data components copied from one form and pasted into a
// new one; a master and its details with a label and a button; every class of the host's palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "grid/VnDBGrids.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/ide/CollectionEditor.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Keys.h"
#include "tests/ide/journey/JourneyTestSupport.h"

namespace hosttest {
namespace {
using VnDBGrids::TVnColumn;
using VnDBGrids::TVnDBGrid;

class ExampleForms : public JourneyTest {
 protected:
  ExampleForms() : JourneyTest("varnix-example-forms") {}

  Integer Count(const String& sql) {
    TSQLiteDatabase db(Database, omReadOnly, 1000);
    TSQLiteStatement statement(db, sql);
    EXPECT_TRUE(statement.Step()) << sql;
    return static_cast<Integer>(statement.ColumnInt64(0));
  }
  // A connection to the test's database and, beside it, a query named Orders over it, open on sql.
  TADOQuery* PlaceOpenOrders(TPoint at, const String& sql) {
    if (!Place(TADOConnection::StaticClass(), at)) return nullptr;
    TypeValue("ConnectionString", "Data Source=" + Database);
    auto* orders = dynamic_cast<TADOQuery*>(Place(TADOQuery::StaticClass(), TPoint(at.X + 40, at.Y)));
    if (!orders) return nullptr;
    TypeValue("Name", "Orders");
    ChooseFromList("Connection", "ADOConnection1");
    TypeLines("SQL", sql);
    ChooseFromList("Active", "True");
    return orders;
  }
  // The orders' query as above, a data source over it and a grid on the source, placed and bound
  // as a designer does; the grid, or nullptr where a step failed.
  TVnDBGrid* PlaceOrdersGrid() {
    if (!PlaceOpenOrders(TPoint(300, 20), "SELECT id, customer, amount FROM orders")) return nullptr;
    if (!Place(TDataSource::StaticClass(), TPoint(380, 20))) return nullptr;
    ChooseFromList("DataSet", "Orders");
    auto* grid = dynamic_cast<TVnDBGrid*>(Place(TVnDBGrid::StaticClass(), TPoint(16, 64)));
    if (!grid) return nullptr;
    ChooseByKeys("DataSource", "data");
    return grid;
  }
  // Chooses from the row's value list by keys: Alt+Down opens it, the start typed picks the item,
  // Enter sets it.
  void ChooseByKeys(const String& path, const String& start) {
    ClickRow(path);
    Input.Key(VK_DOWN, {ssAlt});
    ASSERT_TRUE(Inspector()->ValueList()->Visible()) << path;
    Input.Type(start);
    Input.Key(VK_RETURN);
    EXPECT_FALSE(Inspector()->ValueList()->Visible()) << path;
  }
  // Saved by Ctrl+S under a name the user gives.
  std::string SaveAs(const std::string& name) {
    const std::string formFile = (Folder.Path / name).string();
    TDialogScript script;
    script.AnswerFile(formFile);
    Input.Key('S', {ssCtrl});
    EXPECT_TRUE(script.Done());
    return formFile;
  }
};

// The grid, the connection, the open query and its data source selected, copied, pasted into a
// new form, saved: the example shows the pasted grid over the pasted query.
TEST_F(ExampleForms, DataComponentsCopiedIntoANewFormRunInTheExample) {
  ASSERT_FALSE(Splash.empty()) << "the design-time package did not load";
  auto* orders = PlaceOpenOrders(TPoint(300, 20), "SELECT id, customer, amount FROM orders");
  ASSERT_NE(orders, nullptr);
  ASSERT_TRUE(orders->Active());
  auto* connection = Form()->FindComponent("ADOConnection1");
  ASSERT_NE(connection, nullptr);
  auto* source = Place(TDataSource::StaticClass(), TPoint(380, 20));
  ASSERT_NE(source, nullptr);
  ChooseFromList("DataSet", "Orders");
  auto* grid = dynamic_cast<TVnDBGrid*>(Place(TVnDBGrid::StaticClass(), TPoint(16, 64)));
  ASSERT_NE(grid, nullptr);
  ChooseFromList("DataSource", "DataSource1");
  ASSERT_TRUE(grid->DataLink()->Active());

  ClickComponent(grid);
  for (TComponent* c : {connection, static_cast<TComponent*>(orders), source}) ClickComponent(c, {ssShift});
  ASSERT_EQ(Surface()->SelectedComponents().size(), 4u);
  Input.Key('C', {ssCtrl});
  {
    TDialogScript script;
    script.Answer(mrNo);  // the first form is not saved
    Input.Key('N', {ssCtrl});
  }
  ASSERT_TRUE(Surface()->DesignedComponents().empty());
  Input.Click(Form(), TPoint(300, 300));
  Input.Wait(600);
  Input.Key('V', {ssCtrl});
  ASSERT_TRUE(Application->ShownExceptions().empty()) << Application->ShownExceptions()[0].Message;
  ASSERT_EQ(Surface()->DesignedComponents().size(), 4u);
  // On the surface the pasted grid shows the pasted query's orders.
  auto* pasted = dynamic_cast<TVnDBGrid*>(Form()->FindComponent("VnDBGrid1"));
  ASSERT_NE(pasted, nullptr);
  ASSERT_TRUE(pasted->DataLink()->Active());
  EXPECT_EQ(pasted->DataSource()->DataSet(), Form()->FindComponent("Orders"));
  EXPECT_EQ(pasted->DataSource()->DataSet()->RecordCount(), 30);

  const TExampleRun run = RunExample(SaveAs("Pasted.dfm"));
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("Form1: 30 orders in 3 columns: [id] [customer] [amount]"), std::string::npos) << run.Output;
}

// A column added in the columns editor of a grid over an open query, its field chosen from the
// inspector's list by keys, both undone and redone from the designed form, then saved: the
// columns editor lists the grid's columns at each step, and the example shows the saved column.
TEST_F(ExampleForms, AColumnAddedUndoneAndRedoneIsSaved) {
  ASSERT_NE(PlaceOrdersGrid(), nullptr);
  // An undo reads the grid back anew, and its columns editor with it: both are looked up at
  // each step.
  const auto theGrid = [&] { return dynamic_cast<TVnDBGrid*>(Form()->FindComponent("VnDBGrid1")); };
  const auto columnsEditors = [&] {
    std::vector<TCollectionEditor*> editors;
    for (TCollectionEditor* editor : OpenCollectionEditors())
      if (editor->Component && editor->Component->Owner() == Form()) editors.push_back(editor);
    return editors;
  };
  Input.DoubleClick(Form(), CentreOf(theGrid()));
  Input.Wait(600);
  ASSERT_EQ(columnsEditors().size(), 1u);
  // Add All Fields (after the base's five buttons and a hidden separator), then Add.
  for (const Integer button : {6, 0}) {
    Input.Click(columnsEditors()[0]->ToolBar1->Buttons(button));
    Input.Wait(600);
  }
  ASSERT_EQ(theGrid()->Columns()->Count(), 4);
  // The new column, chosen in the columns editor, takes its field from the inspector's list.
  ChooseByKeys("FieldName", "am");
  EXPECT_EQ(theGrid()->Columns()->GetColumn(3)->FieldName(), "amount");
  struct TStep {
    const char* Name;
    Word Key;
    Integer Columns;        // afterwards
    const char* LastField;  // of the fourth column, when there is one
  };
  for (const TStep& step : {TStep{"undo the field", 'Z', 4, ""}, TStep{"undo the column", 'Z', 3, ""},
                            TStep{"redo the column", 'Y', 4, ""}, TStep{"redo the field", 'Y', 4, "amount"}}) {
    SCOPED_TRACE(step.Name);
    Input.Click(Form(), CentreOf(theGrid()));
    Input.Wait(600);
    Input.Key(step.Key, {ssCtrl});
    Input.Wait(600);
    ASSERT_NE(theGrid(), nullptr);
    ASSERT_EQ(theGrid()->Columns()->Count(), step.Columns);
    if (step.Columns == 4) {
      EXPECT_EQ(theGrid()->Columns()->GetColumn(3)->FieldName(), step.LastField);
    }
    const auto editors = columnsEditors();
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->Collection, theGrid()->Columns());
    EXPECT_EQ(editors[0]->ListView1->Items()->Count(), step.Columns);
  }
  const TExampleRun run = RunExample(SaveAs("Column.dfm"));
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("Form1: 30 orders in 4 columns: [id] [customer] [amount] [amount]"), std::string::npos)
      << run.Output;
}

// A change to a grid's default column, from the inspector or by a drag of its title border on
// the form, first makes the grid's columns customized (each default column kept as it shows),
// then makes the change: one step to undo, saved, and read back the same by the example.
TEST_F(ExampleForms, AChangeToADefaultColumnIsKeptAsOneStep) {
  TVnDBGrid* grid = PlaceOrdersGrid();
  ASSERT_NE(grid, nullptr);
  TypeValue("Width", "360");
  ASSERT_EQ(grid->Columns()->State(), VnDBGrids::csDefault);
  ASSERT_EQ(grid->Columns()->Count(), 3);
  const Integer customerWidth = grid->Columns()->GetColumn(1)->Width();
  const auto footerResult = grid->Columns()->GetColumn(2)->TotalFooter()->TotalResult();
  ASSERT_NE(footerResult, VnDBGrids::trCalcValue);
  const auto theGrid = [&] { return dynamic_cast<TVnDBGrid*>(Form()->FindComponent("VnDBGrid1")); };

  // The amount column, chosen as the columns editor chooses it; its width and its footer's total
  // typed and chosen in the inspector.
  Surface()->Designer()->SelectComponent(grid->Columns()->GetColumn(2));
  Input.Pump();
  // Nothing of a default column is bold: the file holds none of it.
  for (Integer row = 0; row < Inspector()->RowCount(); ++row)
    EXPECT_FALSE(Inspector()->RowIsBold(row)) << Inspector()->RowPath(row);
  TypeValue("Width", "200");
  EXPECT_EQ(grid->Columns()->State(), VnDBGrids::csCustomized);
  EXPECT_EQ(grid->Columns()->Count(), 3);
  EXPECT_EQ(grid->Columns()->GetColumn(1)->Width(), customerWidth);
  // Only what the file holds is bold: the width set, not the footer's caption and value.
  ClickExpander("TotalFooter");
  ChooseFromList("TotalFooter.TotalResult", "trCalcValue");
  EXPECT_TRUE(Inspector()->RowIsBold(Inspector()->FindRow("Width")));
  EXPECT_TRUE(Inspector()->RowIsBold(Inspector()->FindRow("TotalFooter.TotalResult")));
  for (const char* unsaved : {"TotalFooter.Caption", "TotalFooter.Value"})
    EXPECT_FALSE(Inspector()->RowIsBold(Inspector()->FindRow(unsaved))) << unsaved;
  ClickComponent(grid);
  ClickExpander("OptionsEx");
  ChooseFromList("OptionsEx.dgTotalFooter", "True");
  // The customizing and the width were one step: the options, the footer's total, then both
  // undone; and redone.
  ClickComponent(grid);
  for (int step = 0; step < 3; ++step) Input.Key('Z', {ssCtrl});
  ASSERT_NE(theGrid(), nullptr);
  EXPECT_EQ(theGrid()->Columns()->State(), VnDBGrids::csDefault);
  EXPECT_EQ(theGrid()->Columns()->Count(), 3);
  EXPECT_EQ(theGrid()->Columns()->GetColumn(2)->TotalFooter()->TotalResult(), footerResult);
  // The step before the column's stays.
  EXPECT_EQ(theGrid()->Width(), 360);
  for (int step = 0; step < 3; ++step) Input.Key('Y', {ssCtrl});
  ASSERT_NE(theGrid(), nullptr);
  EXPECT_EQ(theGrid()->Columns()->State(), VnDBGrids::csCustomized);
  const std::string formFile = SaveAs("DefaultColumns.dfm");
  bool hadBom = false;
  const String text = detail::ReadTextFile(formFile, hadBom);
  EXPECT_NE(text.find("Width = 200"), String::npos) << text;
  EXPECT_NE(text.find("TotalResult = trCalcValue"), String::npos) << text;
  EXPECT_NE(text.find("FieldName = 'customer'"), String::npos) << text;

  // Read back the same: in the host and by the example.
  ASSERT_TRUE(Host->OpenForm(formFile));
  ASSERT_NE(theGrid(), nullptr);
  ASSERT_EQ(theGrid()->Columns()->Count(), 3);
  EXPECT_EQ(theGrid()->Columns()->GetColumn(2)->Width(), 200);
  EXPECT_EQ(theGrid()->Columns()->GetColumn(2)->TotalFooter()->TotalResult(), VnDBGrids::trCalcValue);
  EXPECT_EQ(theGrid()->Columns()->GetColumn(1)->Width(), customerWidth);
  const TExampleRun run = RunExample(formFile);
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("30 orders in 3 columns: [id] [customer] [amount]"), std::string::npos) << run.Output;
}

// A title border of a grid with default columns sizes its column on the form, as on any grid: the
// sizing cursor shows there, the drag sizes the column (the grid stays where it is), and the
// customizing and the size are one step.
TEST_F(ExampleForms, ATitleBorderOfADefaultColumnSizesItOnTheForm) {
  TVnDBGrid* grid = PlaceOrdersGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->Columns()->State(), VnDBGrids::csDefault);
  const TRect bounds = grid->BoundsRect();
  TVnColumn* owner = nullptr;
  const TRect title = grid->CalcTitleRect(grid->Columns()->GetColumn(0), 0, owner);
  ASSERT_NE(owner, nullptr);
  const Integer width = grid->Columns()->GetColumn(0)->Width();
  const TPoint border(title.Right, (title.Top + title.Bottom) / 2);
  Input.MoveTo(grid->ClientToScreen(border));
  EXPECT_EQ(CursorOfHandle(GetCursor()), crHSplit);
  Input.Drag(grid->ClientToScreen(border), grid->ClientToScreen(border + TPoint(40, 0)), 4);
  Input.Wait(600);
  EXPECT_EQ(grid->BoundsRect(), bounds);
  EXPECT_EQ(grid->Columns()->State(), VnDBGrids::csCustomized);
  EXPECT_EQ(grid->Columns()->GetColumn(0)->Width(), width + 40);
  Input.Key('Z', {ssCtrl});
  auto* back = dynamic_cast<TVnDBGrid*>(Form()->FindComponent("VnDBGrid1"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Columns()->State(), VnDBGrids::csDefault);
  EXPECT_EQ(back->Columns()->GetColumn(0)->Width(), width);
}

// A master and its details designed with a label and a button: a second query whose DataSource is
// the orders' source, both Active, under a second grid. The host saves it under the form's own
// class; the example opens the master and its detail as the file says and shows both.
TEST_F(ExampleForms, AMasterDetailFormWithALabelAndAButtonRunsInTheExample) {
  Input.Click(Form(), TPoint(400, 300));
  Input.Wait(600);
  TypeValue("Name", "OrdersForm");
  TypeValue("Caption", "Orders and lines");
  TypeValue("Width", "800");
  TypeValue("Height", "600");
  ASSERT_NE(PlaceOpenOrders(TPoint(400, 8), "SELECT id, customer, amount FROM orders ORDER BY id"), nullptr);
  ASSERT_NE(Place(TDataSource::StaticClass(), TPoint(480, 8)), nullptr);
  TypeValue("Name", "OrdersSource");
  ChooseFromList("DataSet", "Orders");
  auto* lines = dynamic_cast<TADOQuery*>(Place(TADOQuery::StaticClass(), TPoint(520, 8)));
  ASSERT_NE(lines, nullptr);
  TypeValue("Name", "Lines");
  ChooseFromList("Connection", "ADOConnection1");
  ChooseFromList("DataSource", "OrdersSource");
  TypeLines("SQL", "SELECT line, product, quantity FROM order_lines WHERE order_id = :id ORDER BY line");
  ChooseFromList("Active", "True");
  ASSERT_NE(Place(TDataSource::StaticClass(), TPoint(560, 8)), nullptr);
  TypeValue("Name", "LinesSource");
  ChooseFromList("DataSet", "Lines");
  ASSERT_NE(Place(TLabel::StaticClass(), TPoint(8, 8)), nullptr);
  TypeValue("Caption", "Orders");
  ASSERT_NE(Place(TButton::StaticClass(), TPoint(200, 8)), nullptr);
  TypeValue("Caption", "Close");
  auto* grid = dynamic_cast<TVnDBGrid*>(Place(TVnDBGrid::StaticClass(), TPoint(8, 56)));
  ASSERT_NE(grid, nullptr);
  TypeValue("Name", "Grid");
  ChooseFromList("DataSource", "OrdersSource");
  auto* linesGrid = dynamic_cast<TVnDBGrid*>(Place(TVnDBGrid::StaticClass(), TPoint(8, 320)));
  ASSERT_NE(linesGrid, nullptr);
  TypeValue("Name", "LinesGrid");
  ChooseFromList("DataSource", "LinesSource");
  // On the surface the second grid shows the lines of the first order.
  const Integer count = Count("SELECT COUNT(*) FROM order_lines WHERE order_id = (SELECT MIN(id) FROM orders)");
  ASSERT_GT(count, 0);
  ASSERT_TRUE(lines->Active());
  EXPECT_EQ(lines->RecordCount(), count);

  const std::string formFile = SaveAs("MasterDetail.dfm");
  bool hadBom = false;
  const String text = detail::ReadTextFile(formFile, hadBom);
  EXPECT_EQ(text.substr(0, text.find('\n')), "object OrdersForm: TOrdersForm");
  const TExampleRun run = RunExample(formFile);
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("Orders and lines: 30 orders in 3 columns: [id] [customer] [amount]"), std::string::npos)
      << run.Output;
  EXPECT_NE(run.Output.find("LinesGrid: " + std::to_string(count) + " records in 3 columns: [line] [product] [quantity]"),
            std::string::npos)
      << run.Output;
}

// A lookup column designed on the surface (the orders' customer shown by the customers' names,
// from a query placed after the orders) takes the names' width there. Saved, the example and the
// host opening the file again give it that width, not the grid's default.
TEST_F(ExampleForms, ALookupColumnKeepsTheWidthItHadWhileDesigned) {
  ASSERT_NE(PlaceOpenOrders(TPoint(300, 20), "SELECT id, customer, amount FROM orders"), nullptr);
  ASSERT_NE(Place(TDataSource::StaticClass(), TPoint(380, 20)), nullptr);
  ChooseFromList("DataSet", "Orders");
  ASSERT_NE(Place(TADOQuery::StaticClass(), TPoint(420, 20)), nullptr);
  TypeValue("Name", "Customers");
  ChooseFromList("Connection", "ADOConnection1");
  TypeLines("SQL", "SELECT id, name FROM customers");
  ChooseFromList("Active", "True");
  ASSERT_NE(Place(TVnDBGrid::StaticClass(), TPoint(16, 64)), nullptr);
  TypeValue("Name", "Grid");
  TypeValue("Width", "600");
  ChooseFromList("DataSource", "DataSource1");
  const auto theGrid = [&] { return dynamic_cast<TVnDBGrid*>(Form()->FindComponent("Grid")); };
  ASSERT_NE(theGrid(), nullptr);
  // The columns editor: Add All Fields, then the customer's column chosen there gets its lookup.
  Input.DoubleClick(Form(), CentreOf(theGrid()));
  Input.Wait(600);
  ASSERT_EQ(OpenCollectionEditors().size(), 1u);
  TCollectionEditor* editor = OpenCollectionEditors()[0];
  Input.Click(editor->ToolBar1->Buttons(6));
  Input.Wait(600);
  ASSERT_EQ(theGrid()->Columns()->Count(), 3);
  ASSERT_EQ(theGrid()->Columns()->GetColumn(1)->FieldName(), "customer");
  const TRect row = editor->ListView1->Items()->Item(1)->DisplayRect(drLabel);
  Input.Click(editor->ListView1, TPoint(row.Left + 8, row.Top + row.Height() / 2));
  Input.Wait(600);
  ChooseFromList("LookupDataSet", "Customers");
  TypeValue("LookupKeyField", "id");
  TypeValue("LookupResultField", "name");
  const auto shownWidth = [&] { return theGrid()->ColWidths(theGrid()->DataToRawColumn(1)); };
  const Integer designed = shownWidth();
  ASSERT_GT(designed, 100) << "the names do not widen the column";

  const std::string formFile = SaveAs("Lookup.dfm");
  const TExampleRun run = RunExample(formFile);
  EXPECT_EQ(run.Status, 0) << run.Output;
  const size_t widths = run.Output.find("  widths: ");
  ASSERT_NE(widths, std::string::npos) << run.Output;
  Integer first = 0, second = 0;
  ASSERT_EQ(std::sscanf(run.Output.c_str() + widths, "  widths: %d %d", &first, &second), 2) << run.Output;
  EXPECT_EQ(second, designed) << run.Output;

  ASSERT_TRUE(Host->OpenForm(formFile));
  Input.Pump();
  ASSERT_NE(theGrid(), nullptr);
  EXPECT_EQ(shownWidth(), designed);
}

// Every class the host's palette offers, placed on a form and saved: the example reads the file
// without registering any class itself.
TEST_F(ExampleForms, AFormWithEveryPlatformClassOfThePaletteRunsInTheExample) {
  ASSERT_EQ(LoadedDesignPackages().size(), 1u);
  const TRegistrationOwner pack = LoadedDesignPackages()[0]->Owner();
  std::vector<TClass> platform;
  for (const TComponentRegistration& r : RegisteredComponents())
    if (r.Owner != pack) platform.push_back(r.ComponentClass);
  ASSERT_GE(platform.size(), 30u);
  Input.Click(Form(), TPoint(400, 300));
  Input.Wait(600);
  TypeValue("Width", "1400");
  TypeValue("Height", "900");
  Integer x = 8, y = 8, rowHeight = 0;
  for (TClass cls : platform) {
    auto* placed = Place(cls, TPoint(x, y));
    ASSERT_NE(placed, nullptr) << cls->ClassName();
    ASSERT_EQ(placed->ClassType(), cls);
    // A splitter takes the form's height: the next row goes under the others.
    auto* control = dynamic_cast<TControl*>(placed);
    x += (control ? control->Width() : 32) + 16;
    rowHeight = std::max(rowHeight, control && control->Align() == alNone ? control->Height() : 32);
    if (x > 1100) {
      x = 8;
      y += rowHeight + 16;
      rowHeight = 0;
    }
  }
  const std::string formFile = SaveAs("Platform.dfm");
  bool hadBom = false;
  const String text = detail::ReadTextFile(formFile, hadBom);
  for (TClass cls : platform) EXPECT_NE(text.find(": " + cls->ClassName() + "\n"), String::npos) << cls->ClassName();
  const TExampleRun run = RunExample(formFile);
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("Form1: no data grid"), std::string::npos) << run.Output;
}

}  // namespace
}  // namespace hosttest

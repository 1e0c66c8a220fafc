// Forms a developer makes every day, run through the example program as an application runs
// them: data components copied from one form and pasted into a new one by the keys, saved; a
// master and its details with labels and buttons; every class of the host's palette.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "demo/sampledb/SampleData.h"
#include "grid/VnDBGrids.h"
#include "ide/StringListEditor.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/ide/Packages.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/FormFiles.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "tests/ide/HostTestSupport.h"

// The build gives the paths (tests/CMakeLists.txt).
#ifndef VARNIX_DESIGN_PACKAGE
#define VARNIX_DESIGN_PACKAGE "libDCLVarnix.so"
#endif
#ifndef VARNIX_GRID_FORM
#define VARNIX_GRID_FORM "varnix-grid-form"
#endif

namespace hosttest {
namespace {
namespace fs = std::filesystem;
using VnDBGrids::TVnDBGrid;

struct TRun {
  int Status = -1;
  std::string Output;
};

class ExampleForms : public HostTest {
 protected:
  void SetUp() override {
    Splash = LoadPackages({VARNIX_DESIGN_PACKAGE});
    HostTest::SetUp();
    Desktop().SetSize(1920, 1080);
    Folder = fs::temp_directory_path() / ("varnix-example-forms-" + std::to_string(::getpid()));
    fs::create_directories(Folder);
    Database = (Folder / "orders.db").string();
    TSQLiteDatabase db(Database, omCreate, 1000);
    sampledb::WriteSampleDatabase(db, sampledb::SizesFor(30), 55);
  }
  void TearDown() override {
    HostTest::TearDown();
    UnloadAllDesignPackages();
    std::error_code ignored;
    fs::remove_all(Folder, ignored);
  }

  // The example program headless over the form file and the test's database.
  TRun RunExample(const std::string& formFile) {
    const std::string command = std::string(VARNIX_GRID_FORM) + " --headless --form '" + formFile + "' --database '" +
                                Database + "' 2>&1";
    TRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, pipe)) run.Output += buffer;
      run.Status = ::pclose(pipe);
    }
    return run;
  }
  Integer Count(const String& sql) {
    TSQLiteDatabase db(Database, omReadOnly, 1000);
    TSQLiteStatement statement(db, sql);
    EXPECT_TRUE(statement.Step()) << sql;
    return static_cast<Integer>(statement.ColumnInt64(0));
  }
  // Saved by Ctrl+S under a name the user gives.
  std::string SaveAs(const std::string& name) {
    const std::string formFile = (Folder / name).string();
    TDialogScript script;
    script.AnswerFile(formFile);
    Input.Key('S', {ssCtrl});
    EXPECT_TRUE(script.Done());
    return formFile;
  }
  // The string list editor of the row gets the lines typed, as the user does.
  void TypeLines(const String& path, const String& text);

  std::vector<std::string> Splash;
  fs::path Folder;
  std::string Database;
};

void ExampleForms::TypeLines(const String& path, const String& text) {
  const Integer row = ClickRow(path);
  bool answered = false;
  auto previous = SetModalIdleHook([&](TCustomForm* form) {
    auto* editor = dynamic_cast<TStringListEditor*>(form);
    if (!editor || answered) return;
    answered = true;
    Input.Click(editor->Memo);
    Input.Type(text);
    Input.Click(editor->OkButton);
  });
  const TRect b = Inspector()->EllipsisButtonRect(row);
  Input.Click(Inspector(), TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
  Input.Wait(600);
  SetModalIdleHook(previous);
  EXPECT_TRUE(answered) << path;
}

// The grid, the connection, the open query and its data source selected, copied, pasted into a
// new form, saved: the example shows the pasted grid over the pasted query.
TEST_F(ExampleForms, DataComponentsCopiedIntoANewFormRunInTheExample) {
  ASSERT_FALSE(Splash.empty()) << "the design-time package did not load";
  auto* connection = Place(TADOConnection::StaticClass(), TPoint(300, 20));
  ASSERT_NE(connection, nullptr);
  TypeValue("ConnectionString", "Data Source=" + Database);
  auto* orders = dynamic_cast<TADOQuery*>(Place(TADOQuery::StaticClass(), TPoint(340, 20)));
  ASSERT_NE(orders, nullptr);
  TypeValue("Name", "Orders");
  ChooseFromList("Connection", "ADOConnection1");
  TypeLines("SQL", "SELECT id, customer, amount FROM orders");
  ChooseFromList("Active", "True");
  ASSERT_TRUE(orders->Active());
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

  const TRun run = RunExample(SaveAs("Pasted.dfm"));
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("Form1: 30 orders in 3 columns: [id] [customer] [amount]"), std::string::npos) << run.Output;
}

// A form saved under a class of its own with a label, a button and a second grid under the lines of
// the current order: the example opens the master and its detail as the file says and shows both.
TEST_F(ExampleForms, AMasterDetailFormWithLabelsAndButtonsRunsInTheExample) {
  const std::string formFile = (Folder / "MasterDetail.dfm").string();
  std::ofstream(formFile) << R"(object OrdersForm: TOrdersForm
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Orders and lines'
  object Title: TLabel
    Left = 8
    Top = 8
    Caption = 'Orders'
  end
  object CloseButton: TButton
    Left = 700
    Top = 8
    Caption = 'Close'
    TabOrder = 0
  end
  object Grid: TVnDBGrid
    Left = 8
    Top = 40
    Width = 780
    Height = 260
    DataSource = OrdersSource
    TabOrder = 1
  end
  object LinesGrid: TVnDBGrid
    Left = 8
    Top = 310
    Width = 780
    Height = 240
    DataSource = LinesSource
    TabOrder = 2
  end
  object Connection: TADOConnection
    ConnectionString = 'Data Source=elsewhere.db'
  end
  object Orders: TADOQuery
    Connection = Connection
    SQL.Strings = (
      'SELECT id, customer, amount FROM orders ORDER BY id')
    Active = True
  end
  object OrdersSource: TDataSource
    DataSet = Orders
  end
  object Lines: TADOQuery
    Connection = Connection
    DataSource = OrdersSource
    SQL.Strings = (
      'SELECT line, product, quantity FROM order_lines WHERE order_id = :id ORDER BY line')
    Active = True
  end
  object LinesSource: TDataSource
    DataSet = Lines
  end
end
)";
  const Integer lines = Count("SELECT COUNT(*) FROM order_lines WHERE order_id = (SELECT MIN(id) FROM orders)");
  ASSERT_GT(lines, 0);
  const TRun run = RunExample(formFile);
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("Orders and lines: 30 orders in 3 columns: [id] [customer] [amount]"), std::string::npos)
      << run.Output;
  EXPECT_NE(run.Output.find("LinesGrid: " + std::to_string(lines) + " records in 3 columns: [line] [product] [quantity]"),
            std::string::npos)
      << run.Output;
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
  for (TClass cls : platform) EXPECT_NE(text.find(": " + cls->ClassName() + "\r\n"), String::npos) << cls->ClassName();
  const TRun run = RunExample(formFile);
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("Form1: no data grid"), std::string::npos) << run.Output;
}

}  // namespace
}  // namespace hosttest

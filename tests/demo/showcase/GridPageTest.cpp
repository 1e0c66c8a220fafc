// The grid page of the showcase: where the sample database lives, that it is made once and a
// file already there is never replaced, and that the page shows the orders in the grid.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "demo/showcase/GridPage.h"
#include "demo/showcase/SampleDatabase.h"
#include "demo/showcase/ShowcaseForm.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/stdctrls/DBCtrls.h"
#include "tools/VnDBCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/UnitInit.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"
#include "tests/demo/showcase/ShowcaseFormFixture.h"
#include "tests/demo/showcase/ShownForm.h"

namespace {
using namespace vcl;
using namespace showcase;
namespace fs = std::filesystem;

// Sets (or, with nullopt, removes) an environment variable for the scope.
class TEnvironmentScope {
 public:
  TEnvironmentScope(const char* name, std::optional<std::string> value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~TEnvironmentScope() {
    if (FOld) setenv(FName, FOld->c_str(), 1);
    else unsetenv(FName);
  }

 private:
  const char* FName;
  std::optional<std::string> FOld;
};

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder of the test's own, removed afterwards.
class SampleFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("varnix-grid-page-test-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // The names in the folder, to see that no half-made file stays behind.
  std::vector<std::string> Names(const fs::path& in) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(in)) names.push_back(entry.path().filename().string());
    return names;
  }
  fs::path folder;
};

// ---- Where the database lives --------------------------------------------------------------

TEST(SampleDatabasePlace, PerUserDataFolderElseTheFallback) {
  struct TCase {
    std::optional<std::string> DataHome, Home;
    std::string Expected;
  };
  const TCase cases[] = {
      {"/data/me", "/home/me", "/data/me/varnix/varnix-sample.db"},
      {"relative/data", "/home/me", "/home/me/.local/share/varnix/varnix-sample.db"},  // relative: ignored
      {std::nullopt, "/home/me", "/home/me/.local/share/varnix/varnix-sample.db"},
      {"", "", "pages/varnix-sample.db"},
      {std::nullopt, std::nullopt, "pages/varnix-sample.db"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Expected);
    TEnvironmentScope dataHome("XDG_DATA_HOME", c.DataHome);
    TEnvironmentScope home("HOME", c.Home);
    EXPECT_EQ(DefaultSampleDatabasePath("pages"), c.Expected);
  }
  TEnvironmentScope dataHome("XDG_DATA_HOME", std::nullopt);
  TEnvironmentScope home("HOME", std::nullopt);
  EXPECT_EQ(DefaultSampleDatabasePath(""), "./varnix-sample.db");
}

TEST_F(SampleFolderTest, MadeOnceInAFolderMadeOnTheWayAndNeverReplaced) {
  const fs::path path = folder / "a" / "b" / "sample.db";
  EXPECT_TRUE(EnsureSampleDatabase(path.string(), 50));
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"sample.db"}) << "no half-made file stays";
  const std::string made = FileText(path);
  EXPECT_FALSE(EnsureSampleDatabase(path.string(), 80));
  EXPECT_EQ(FileText(path), made);

  // A user's own file under the name stays as it is, even one that is no database.
  const fs::path mine = folder / "mine.db";
  std::ofstream(mine) << "my notes";
  EXPECT_FALSE(EnsureSampleDatabase(mine.string(), 50));
  EXPECT_EQ(FileText(mine), "my notes");
}

// Every customer has a name of its own, so that a list of names tells them apart; a file made
// before that gets the same names in place, the first customer of a name keeping it.
TEST_F(SampleFolderTest, EachCustomerHasANameOfItsOwnAlsoInAnOlderFile) {
  const std::string path = (folder / "sample.db").string();
  ASSERT_TRUE(EnsureSampleDatabase(path, 4000));  // 200 customers: names repeat without care
  auto count = [&](const char* sql) {
    TSQLiteDatabase database(path, omReadOnly, 0);
    TSQLiteStatement statement(database, sql);
    EXPECT_TRUE(statement.Step());
    return statement.ColumnInt64(0);
  };
  const char* const distinct = "SELECT count(DISTINCT name) FROM customers";
  const Int64 customers = count("SELECT count(*) FROM customers");
  ASSERT_EQ(count(distinct), customers);
  std::string name1, city2;
  {
    TSQLiteDatabase database(path, omReadWrite, 0);
    TSQLiteStatement read(database, "SELECT name, city FROM customers WHERE id IN (1, 2) ORDER BY id");
    ASSERT_TRUE(read.Step());
    name1 = read.ColumnText(0);
    ASSERT_TRUE(read.Step());
    city2 = read.ColumnText(1);
    // As an older file has them: the second customer under the first one's name, and no mark
    // of a file brought up to date.
    TSQLiteStatement rename(database, "UPDATE customers SET name = ? WHERE id = 2");
    rename.BindText(1, name1);
    rename.Step();
    database.Execute("PRAGMA user_version = 0");
  }
  ASSERT_EQ(count(distinct), customers - 1);
  EXPECT_TRUE(UpgradeSampleDatabase(path));
  EXPECT_EQ(count(distinct), customers);
  TSQLiteDatabase database(path, omReadOnly, 0);
  TSQLiteStatement read(database, "SELECT name FROM customers WHERE id IN (1, 2) ORDER BY id");
  ASSERT_TRUE(read.Step());
  EXPECT_EQ(read.ColumnText(0), name1) << "the first of a name keeps it";
  ASSERT_TRUE(read.Step());
  EXPECT_EQ(read.ColumnText(0), name1 + " " + city2);
  EXPECT_FALSE(UpgradeSampleDatabase(path)) << "nothing more to change";
}

// Orders keep their first product and discount flag for the grid's query; a file made before
// gains both, worked out from its lines, with every order and line kept as it was.
TEST_F(SampleFolderTest, AnOlderFileGainsTheOrdersFirstProductAndDiscountFlag) {
  const std::string path = (folder / "sample.db").string();
  ASSERT_TRUE(EnsureSampleDatabase(path, 300));
  const char* const summaries = "SELECT group_concat(id || ':' || product || ':' || discounted) FROM orders";
  const char* const kept = "SELECT count(*) || ';' || sum(amount) || ';' || group_concat(tags) || ';' || "
                           "(SELECT count(*) || ';' || sum(quantity) FROM order_lines) FROM orders";
  auto text = [&](const char* sql) {
    TSQLiteDatabase database(path, omReadOnly, 0);
    TSQLiteStatement statement(database, sql);
    EXPECT_TRUE(statement.Step()) << sql;
    return std::string(statement.ColumnText(0));
  };
  const std::string written = text(summaries), before = text(kept);
  {
    // As an older file has its orders: without the two columns.
    TSQLiteDatabase database(path, omReadWrite, 0);
    database.Execute(
        "CREATE TABLE older AS SELECT id, customer, employee, order_date, shipped, status, amount, tags FROM orders;"
        "DROP TABLE orders; ALTER TABLE older RENAME TO orders; PRAGMA user_version = 0");
  }
  EXPECT_TRUE(UpgradeSampleDatabase(path));
  EXPECT_EQ(text(summaries), written) << "the same as a new file writes them";
  EXPECT_EQ(text(kept), before);
  EXPECT_NE(text("SELECT count(*) FROM orders WHERE discounted = 1 AND product IS NOT NULL"), "0");
  EXPECT_FALSE(UpgradeSampleDatabase(path)) << "nothing more to change";
}

TEST_F(SampleFolderTest, AFolderThatCannotBeMadeRaisesNamingThePath) {
  std::ofstream(folder / "file") << "not a folder";
  const std::string path = (folder / "file" / "sample.db").string();
  try {
    EnsureSampleDatabase(path, 50);
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find((folder / "file").string()), std::string::npos) << e.what();
  }
}

TEST_F(SampleFolderTest, ConnectionStringsNameAnyPathWithoutQuotesOfBothKinds) {
  for (const std::string name : {"plain.db", "semi;colon=equals.db", "double\"quote.db", "single'quote.db"}) {
    SCOPED_TRACE(name);
    const std::string path = (folder / name).string();
    ASSERT_TRUE(EnsureSampleDatabase(path, 20));
    TADOConnection* connection = TADOConnection::Create(nullptr);
    auto release = Finally([connection] { connection->Free(); });
    connection->SetConnectionString(SampleConnectionString(path));
    EXPECT_EQ(connection->DataSourceName(), path);
    connection->Open();
    EXPECT_TRUE(connection->Connected());
  }
  EXPECT_THROW(SampleConnectionString((folder / "both\"and'.db").string()), EInOutError);
}

// ---- The page on the form ------------------------------------------------------------------

class GridPageTest : public SampleFolderTest {
 protected:
  static void SetUpTestSuite() { InitializeUnits(); }
  static void TearDownTestSuite() { FinalizeUnits(); }

  void SetUp() override {
    SampleFolderTest::SetUp();
    showcasetest::CleanDesktop();
    form = showcasetest::ShowNewForm();
    Input.Pump();
  }
  void TearDown() override {
    showcasetest::FreeShownForm(form);
    SampleFolderTest::TearDown();
  }
  VnDBGrids::TVnDBGrid* Grid() { return form->GridPage()->Grid(); }
  // Whether a pixel of the rectangle (client coordinates of the grid) is dark: text or a mark.
  bool HasDarkPixel(const TRect& r) {
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x) {
        const TColorRef c = Desktop().PixelAt(Grid()->ClientToScreen(TPoint(x, y)));
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) return true;
      }
    return false;
  }

  TVirtualClockScope clock;
  TShowcaseForm* form = nullptr;
};

TEST_F(GridPageTest, OpensOnTheGridPageAndThePageSwitcherChangesPages) {
  EXPECT_EQ(form->ActivePage(), spGrid);
  EXPECT_TRUE(form->GridPage()->Showing());
  EXPECT_FALSE(form->ControlsPage()->Showing());
  EXPECT_EQ(form->PageSwitcher()->ItemIndex(), 0);

  Input.Click(form->PageSwitcher()->Buttons(1));
  EXPECT_EQ(form->ActivePage(), spControls);
  EXPECT_FALSE(form->GridPage()->Showing());
  EXPECT_TRUE(form->ControlsPage()->Showing());
  Input.Wait(1000);  // a separate click, not the second of a double one
  Input.Click(form->PageSwitcher()->Buttons(0));
  EXPECT_EQ(form->ActivePage(), spGrid);
  EXPECT_TRUE(form->GridPage()->Showing());
}

TEST_F(GridPageTest, ShowsTheOrdersWithLevelledTitlesPicturesAndCheckBoxes) {
  const std::string path = (folder / "sample.db").string();
  std::string message;
  ASSERT_TRUE(form->OpenSampleDatabase(path, message)) << message;
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(form->GridPage()->InfoLine()->Caption().find(path), std::string::npos);
  Input.Pump();

  TADOQuery* query = form->GridPage()->Query();
  ASSERT_TRUE(query->Active());
  EXPECT_EQ(query->RecordCount(), ShowcaseOrders);
  VnDBGrids::TVnDBGrid* grid = Grid();
  VnDBGrids::TVnDBGridColumns* columns = grid->Columns();
  ASSERT_EQ(columns->Count(), 12);  // the tags last
  for (Integer i = 0; i < columns->Count(); ++i)
    EXPECT_NE(columns->GetColumn(i)->Field(), nullptr) << columns->GetColumn(i)->FieldName();
  // Order | Customer | Customer, Address: shared header levels over neighbouring columns.
  EXPECT_EQ(columns->GetColumn(0)->Title()->HeaderRight(0), columns->GetColumn(1));
  EXPECT_EQ(columns->GetColumn(5)->Title()->HeaderRowCount(), 2);
  EXPECT_EQ(columns->GetColumn(5)->Title()->HeaderRight(1), columns->GetColumn(6));
  EXPECT_EQ(columns->GetColumn(4)->Title()->HeaderRight(0), columns->GetColumn(5));
  EXPECT_GE(grid->TitleOffset(), 1);

  // Every state the query gives has its picture; the check-box column reads the query's truths.
  VnDBGrids::TVnColumn* state = columns->GetColumn(2);
  ASSERT_EQ(state->Images(), form->GridPage()->StateImages());
  bool anyDiscounted = false, anyFull = false;
  for (query->First(); !query->Eof(); query->Next()) {
    const Integer index = query->FieldByName("state")->AsInteger();
    ASSERT_TRUE(index >= 0 && index < state->Images()->Count()) << index;
    (query->FieldByName("discounted")->AsInteger() == 1 ? anyDiscounted : anyFull) = true;
  }
  EXPECT_TRUE(anyDiscounted && anyFull);
  query->First();
  EXPECT_TRUE(columns->GetColumn(10)->CheckBox());
  EXPECT_EQ(columns->GetColumn(10)->CheckBoxValues(), "1;0");
  // The status shows its pick text, the customer its name from the lookup, the product a picture.
  VnDBGrids::TVnColumn* status = columns->GetColumn(3);
  EXPECT_EQ(grid->ColGetText(status, "cancelled", VnDBGrids::tkDisplay), "Cancelled");
  VnDBGrids::TVnColumn* customerName = columns->GetColumn(4);
  ASSERT_TRUE(customerName->LookupActive());
  const Variant firstName =
      customerName->LookupDataSet()->Lookup("id", query->FieldByName("customer")->Value(), "name");
  EXPECT_EQ(customerName->DisplayText(), VarToStr(firstName));
  EXPECT_FALSE(customerName->DisplayText().empty());
  VnDBGrids::TVnColumn* product = columns->GetColumn(8);
  EXPECT_EQ(product->Field()->DataType(), ftGraphic);
  TGraphic* graphic = nullptr;
  TPersistent* picture = product->GetGraphicImage(graphic);
  auto freeGraphic = Finally([graphic] { vcl::Free(graphic); });
  ASSERT_NE(picture, nullptr);
  TBitmap* shown = TBitmap::Create();
  auto freeShown = Finally([shown] { vcl::Free(shown); });
  shown->Assign(picture);
  EXPECT_EQ(shown->Width(), 32);
  EXPECT_NE(grid->StripeColor(), clNone);

  // The second record's number and its customer are on screen (the first is selected).
  Input.Pump();
  const TRect number = grid->CellRect(1, grid->TitleOffset() + 1);
  const TRect customer = grid->CellRect(5, grid->TitleOffset() + 1);
  EXPECT_TRUE(HasDarkPixel(number));
  EXPECT_TRUE(HasDarkPixel(customer));
}

// The navigator under the grid moves the grid's record; the record's controls follow it.
TEST_F(GridPageTest, TheNavigatorMovesTheGridsRecord) {
  std::string message;
  ASSERT_TRUE(form->OpenSampleDatabase((folder / "sample.db").string(), message)) << message;
  Input.Pump();
  TADOQuery* query = form->GridPage()->Query();
  VnDBGrids::TVnDBGrid* grid = Grid();
  ASSERT_EQ(query->RecNo(), 1);
  Input.Click(form->GridPage()->Navigator()->Buttons(nbNext));
  Input.Pump();
  EXPECT_EQ(query->RecNo(), 2);
  EXPECT_EQ(grid->Row(), grid->TitleOffset() + 1) << "the grid's current row follows";
  Input.Wait(1000);
  Input.Click(form->GridPage()->Navigator()->Buttons(nbLast));
  Input.Pump();
  EXPECT_TRUE(query->Eof());
  EXPECT_EQ(query->RecNo(), ShowcaseOrders);
}

// A title click sorts the orders; Ctrl+click adds a second key (Shift+click extends the row
// selection), with numbered markers.
TEST_F(GridPageTest, TitleClicksSortTheOrders) {
  std::string message;
  ASSERT_TRUE(form->OpenSampleDatabase((folder / "sample.db").string(), message)) << message;
  Input.Pump();
  TADOQuery* query = form->GridPage()->Query();
  VnDBGrids::TVnDBGrid* grid = Grid();
  auto clickTitle = [&](const char* fieldName, TShiftState shift) {
    VnDBGrids::TVnColumn* column = grid->FindColumn(fieldName, 0);
    const TRect title = grid->CellRect(grid->DataToRawColumn(column->Index()), grid->TitleOffset() - 1);
    Input.Wait(1000);
    Input.Click(grid, TPoint((title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2), mbLeft, shift);
    Input.Pump();
  };
  clickTitle("clerk", {});
  EXPECT_EQ(grid->OrderFields(), "clerk");
  clickTitle("amount", {ssCtrl});
  EXPECT_EQ(grid->OrderFields(), "clerk,amount");
  EXPECT_EQ(grid->FindColumn("amount", 0)->Title()->OrderIndex(), 2) << "the second key";
  // The records now run by clerk, then by amount.
  String lastClerk;
  double lastAmount = -1;
  for (query->First(); !query->Eof(); query->Next()) {
    const String clerk = query->FieldByName("clerk")->AsString();
    const double amount = query->FieldByName("amount")->AsFloat();
    ASSERT_LE(lastClerk, clerk);
    if (clerk == lastClerk) {
      ASSERT_LE(lastAmount, amount);
    }
    lastClerk = clerk;
    lastAmount = amount;
  }
}

// The customer column holds the customer's number but shows the name: a title click sorts the
// orders by the name the user reads, both ways. The product column shows a picture: a title
// click brings the orders of one product together.
TEST_F(GridPageTest, TitleClicksSortTheCustomersByNameAndGroupTheProducts) {
  std::string message;
  ASSERT_TRUE(form->OpenSampleDatabase((folder / "sample.db").string(), message)) << message;
  Input.Pump();
  TADOQuery* query = form->GridPage()->Query();
  VnDBGrids::TVnDBGrid* grid = Grid();
  auto clickTitle = [&](VnDBGrids::TVnColumn* column) {
    const TRect title = grid->CellRect(grid->DataToRawColumn(column->Index()), grid->TitleOffset() - 1);
    Input.Wait(1000);
    Input.Click(grid, TPoint((title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2));
    Input.Pump();
  };
  // What a column shows, row after row.
  auto shownValues = [&](const std::function<String()>& shown) {
    std::vector<String> values;
    query->DisableControls();
    auto enable = Finally([&] { query->EnableControls(); });
    for (query->First(); !query->Eof(); query->Next()) values.push_back(shown());
    return values;
  };
  VnDBGrids::TVnColumn* customer = grid->FindColumn("customer", 0);
  for (bool descending : {false, true}) {
    clickTitle(customer);
    EXPECT_EQ(grid->OrderFields(), descending ? "customer DESC" : "customer");
    const std::vector<String> shown = shownValues([&] { return customer->DisplayText(); });
    ASSERT_GT(shown.size(), 2u);
    EXPECT_NE(shown.front(), shown.back());
    for (size_t i = 1; i < shown.size(); ++i)
      ASSERT_TRUE(descending ? AnsiCompareText(shown[i - 1], shown[i]) >= 0 : AnsiCompareText(shown[i - 1], shown[i]) <= 0)
          << shown[i - 1] << " before " << shown[i];
  }

  VnDBGrids::TVnColumn* product = grid->FindColumn("product", 0);
  clickTitle(product);
  EXPECT_EQ(grid->OrderFields(), "product");
  // Each product comes in one run of rows, all showing its picture.
  const std::vector<String> products = shownValues([&] {
    return query->FieldByName("product_id")->AsString() + ":" + query->FieldByName("product")->AsString();
  });
  std::set<String> seen;
  for (size_t i = 0; i < products.size(); ++i) {
    if (i > 0 && products[i] == products[i - 1]) continue;
    ASSERT_TRUE(seen.insert(products[i]).second) << "row " << i << " shows a product of an earlier run";
  }
  EXPECT_GT(seen.size(), 2u);
  EXPECT_LT(seen.size(), products.size());

  // The state's picture follows the status: its title sorts by the status, each state one run.
  clickTitle(grid->FindColumn("state", 0));
  EXPECT_EQ(grid->OrderFields(), "state");
  const std::vector<String> states = shownValues([&] { return query->FieldByName("state")->AsString(); });
  std::set<String> runs;
  for (size_t i = 0; i < states.size(); ++i) {
    if (i > 0 && states[i] == states[i - 1]) continue;
    ASSERT_TRUE(runs.insert(states[i]).second) << "row " << i << " shows a state of an earlier run";
  }
  EXPECT_EQ(runs.size(), 3u);
}

TEST_F(GridPageTest, AFileThatIsNoDatabaseIsKeptAndThePageSaysWhy) {
  const fs::path path = folder / "notes.db";
  std::ofstream(path) << "my notes, not a database";
  std::string message;
  EXPECT_FALSE(form->OpenSampleDatabase(path.string(), message));
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(FileText(path), "my notes, not a database");
  EXPECT_FALSE(form->GridPage()->Query()->Active());
  EXPECT_NE(form->GridPage()->InfoLine()->Caption().find("cannot be shown"), std::string::npos);

  // The page recovers once a database can be opened.
  ASSERT_TRUE(form->OpenSampleDatabase((folder / "sample.db").string(), message)) << message;
  EXPECT_TRUE(form->GridPage()->Query()->Active());
}

// The customer's name, city and country and the clerk are looked up by the order's keys: every
// order shows what a join in the file gives, also when the tool menu's Refresh reads the orders
// again while they are sorted by the customer's name, which they then still are.
class GridPageLookedUpTexts : public showcasetest::ShowcaseFormRun {
 protected:
  // Order number -> "name|city|country|clerk", as the file joins them.
  std::map<Integer, std::string> Joined() {
    std::map<Integer, std::string> texts;
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database,
                               "SELECT o.id, c.name || '|' || c.city || '|' || c.country || '|' || e.last_name FROM orders o"
                               " JOIN customers c ON c.id = o.customer JOIN employees e ON e.id = o.employee");
    while (statement.Step()) texts[static_cast<Integer>(statement.ColumnInt64(0))] = std::string(statement.ColumnText(1));
    return texts;
  }
  // The same as the orders show them, and the names in the orders' order.
  std::map<Integer, std::string> Shown(std::vector<std::string>& names) {
    std::map<Integer, std::string> texts;
    Query()->DisableControls();
    auto enable = Finally([&] { Query()->EnableControls(); });
    for (Query()->First(); !Query()->Eof(); Query()->Next()) {
      auto text = [&](const char* name) { return Query()->FieldByName(name)->AsString(); };
      texts[CurrentOrder()] = text("customer_name") + "|" + text("city") + "|" + text("country") + "|" + text("clerk");
      names.push_back(text("customer_name"));
    }
    return texts;
  }
};

TEST_F(GridPageLookedUpTexts, EachOrderShowsItsCustomersAndClerksTextsAlsoAfterARefreshSortedByName) {
  const std::map<Integer, std::string> joined = Joined();
  ASSERT_EQ(joined.size(), static_cast<size_t>(Query()->RecordCount()));
  std::vector<std::string> names;
  EXPECT_EQ(Shown(names), joined);
  EXPECT_EQ(Column("customer")->DisplayText(), Query()->FieldByName("customer_name")->AsString());

  ClickTitle("customer");
  ASSERT_EQ(Grid()->OrderFields(), "customer");
  VnDBToolMenu::TVnDBGridToolMenu* menu = RightClickOrder();
  ASSERT_NE(menu, nullptr);
  Input.Click(CenterOf(menu, menu->RefreshMenuItem()));
  Input.Pump();
  ASSERT_TRUE(Query()->Active());
  EXPECT_EQ(Grid()->OrderFields(), "customer");
  names.clear();
  EXPECT_EQ(Shown(names), joined);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "still by the customer's name";
  EXPECT_NE(names.front(), names.back());
}

// An order given another customer from the customer cell's list shows that customer's texts,
// every other order keeps its own (those of the customer it left and of the one it joined
// among them), and the orders sorted by the customer's name still run by the names shown.
TEST_F(GridPageLookedUpTexts, AnOrderGivenAnotherCustomerShowsItsTextsAndTheOthersKeepTheirs) {
  Query()->Next();
  const Integer order = CurrentOrder();
  const Integer oldCustomer = Query()->FieldByName("customer")->AsInteger();
  Grid()->SetSelectedColumn(Column("customer"));
  Input.Key(VK_F2);
  Input.Key(VK_DOWN, {ssAlt});
  Input.Key(VK_DOWN);
  Input.Key(VK_RETURN);  // the list closes
  Input.Key(VK_RETURN);  // the order is written
  Input.Pump();
  ASSERT_EQ(Query()->State(), dsBrowse);
  ASSERT_EQ(CurrentOrder(), order);
  ASSERT_NE(Query()->FieldByName("customer")->AsInteger(), oldCustomer);

  const std::map<Integer, std::string> joined = Joined();
  std::vector<std::string> names;
  EXPECT_EQ(Shown(names), joined);
  ClickTitle("customer");
  ASSERT_EQ(Grid()->OrderFields(), "customer");
  names.clear();
  EXPECT_EQ(Shown(names), joined);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "by the customer's name";
}

// Keys far apart and below zero are looked up as well as the sample's, which run from 1.
TEST_F(GridPageLookedUpTexts, KeysFarApartAndBelowZeroAreLookedUpToo) {
  CloseForm();
  {
    TSQLiteDatabase database(databasePath, omReadWrite, 0);
    database.Execute(
        "PRAGMA foreign_keys = OFF;"
        "UPDATE customers SET id = id * 1000003 + 7; UPDATE orders SET customer = customer * 1000003 + 7;"
        "UPDATE employees SET id = -id; UPDATE orders SET employee = -employee");
  }
  form = OpenForm();
  const std::map<Integer, std::string> joined = Joined();
  ASSERT_EQ(joined.size(), static_cast<size_t>(Query()->RecordCount()));
  std::vector<std::string> names;
  EXPECT_EQ(Shown(names), joined);
}

}  // namespace

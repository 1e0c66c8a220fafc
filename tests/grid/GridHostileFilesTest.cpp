// Layout, settings and filter files from users read as hostile input: order names a closed
// query's statement lacks, field names that need quoting in SQL, huge filter files and stored
// sizes no screen can show. Each is refused or dropped or clamped, and the application's query
// always opens afterwards.
#include <functional>
#include <utility>

#include "grid/control/OrderText.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridSettings.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/TextFaults.h"
#include "platform/ui/Screen.h"
#include "tests/grid/GridOrderTestSupport.h"
#include "tests/support/SpecialFiles.h"

namespace gridtest {
namespace {

class GridHostileFiles : public GridOrderTest {
 protected:
  void SetUp() override {
    GridOrderTest::SetUp();
    UseMemoryRegistry();
  }
  void TearDown() override {
    GridOrderTest::TearDown();
    UseMemoryRegistry();
  }
  // Items with a name that holds a blank, in a fresh in-memory database.
  TADOConnection* ItemsDatabase() {
    auto* connection = TADOConnection::Create(form);
    connection->SetConnectionString(":memory:");
    connection->Open();
    connection->Execute("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, \"Item Description\" TEXT)");
    connection->Execute("INSERT INTO items VALUES (1, 'bolt', 'b'), (2, 'nut', 'c'), (3, 'gear', 'a')");
    return connection;
  }
  TADOQuery* ItemsQuery(const char* sql) {
    auto* query = TADOQuery::Create(form);
    query->SetConnection(ItemsDatabase());
    query->SQL()->SetText(sql);
    return query;
  }
  static String SQLText(TADOQuery* query) { return Trim(query->SQL()->Text()); }
  static String LastLine(TADOQuery* query) { return query->SQL()->Strings(query->SQL()->Count() - 1); }
};

// An order set while the query is closed is checked against the fields of its statement, as it
// is against the fields of an open one, from every place an order comes from.
TEST_F(GridHostileFiles, AClosedQueryTakesOnlyNamesOfItsStatement) {
  struct Case {
    const char* Where;
    std::function<void(TVnDBGrid*, const String&)> Apply;
  };
  const Case cases[] = {
      {"the grid's order", [](TVnDBGrid* grid, const String& order) { grid->SetOrderFields(order); }},
      {"a layout file",
       [](TVnDBGrid* grid, const String& order) {
         Owned<TStringList> lines(TStringList::Create());
         lines->Add("OrderFields=" + order);
         grid->Settings()->SetLayout(lines.get());
       }},
      {"a registry layout",
       [](TVnDBGrid* grid, const String& order) {
         Owned<TRegistryIniFile> store(TRegistryIniFile::Create("\\Software\\HostileTest"));
         store->WriteString("Form1.Orders", "OrderFields", order);
         grid->Settings()->LoadLayout();
       }},
  };
  const char* const sql = "SELECT id, name FROM items";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Where);
    TADOQuery* query = ItemsQuery(sql);
    TVnDBGrid* grid = PlaceSortingGrid(query, "Orders");
    TDataSource* gridSource = source;
    grid->Settings()->SetFileName("\\Software\\HostileTest");
    grid->Settings()->SetOptions(grid->Settings()->Options() + soOrderFields);
    // A name the statement lacks loses its item; the others are written.
    const std::pair<const char*, String> unknowns[] = {
        {"nosuchfield", sql},
        {"name,nosuchfield DESC", String(sql) + "\r\nORDER BY name"},
        {"Item Description", sql},
    };
    for (const auto& [unknown, statement] : unknowns) {
      SCOPED_TRACE(unknown);
      c.Apply(grid, unknown);
      EXPECT_EQ(SQLText(query), statement);
      query->Open();
      query->Close();
    }
    // A name of the statement in other letters is taken and written as the statement names it.
    c.Apply(grid, "NAME DESC");
    EXPECT_EQ(SQLText(query), String(sql) + "\r\nORDER BY name DESC");
    query->Open();
    EXPECT_EQ(dbtest::ScanIds(query, "id"), std::vector<int>({2, 3, 1}));
    vcl::Free(grid);
    vcl::Free(gridSource);
    vcl::Free(query);
  }
}

// Customized columns may name fields the statement lacks: their names are checked against it too.
TEST_F(GridHostileFiles, AClosedQueryRefusesAColumnItsStatementLacks) {
  TADOQuery* query = ItemsQuery("SELECT id, name FROM items");
  TVnDBGrid* grid = PlaceSortingGrid(query);
  for (const char* name : {"id", "name", "ghost"}) grid->Columns()->Add()->SetFieldName(name);
  grid->SetOrderFields("ghost DESC");
  EXPECT_EQ(SQLText(query), "SELECT id, name FROM items");
  grid->SetOrderFields("name DESC");
  EXPECT_EQ(SQLText(query), "SELECT id, name FROM items\r\nORDER BY name DESC");
  query->Open();
  EXPECT_EQ(dbtest::ScanIds(query, "id"), std::vector<int>({2, 3, 1}));
}

// A statement that an older file left with an order it cannot run gets a good one: its own
// ORDER BY is left out when its fields are found.
TEST_F(GridHostileFiles, ABrokenOrderInTheStatementIsReplaced) {
  TADOQuery* query = ItemsQuery("SELECT id, name FROM items\nORDER BY nosuchfield");
  EXPECT_THROW(query->Open(), EDatabaseError);
  TVnDBGrid* grid = PlaceSortingGrid(query);
  grid->SetOrderFields("nosuchfield");
  EXPECT_EQ(SQLText(query), "SELECT id, name FROM items\r\nORDER BY nosuchfield");  // refused, not rewritten
  grid->SetOrderFields("name");
  EXPECT_EQ(SQLText(query), "SELECT id, name FROM items\r\nORDER BY name");
  query->Open();
  EXPECT_EQ(dbtest::ScanIds(query, "id"), std::vector<int>({1, 3, 2}));
}

// Field names that are no plain SQL names go into the ORDER BY as quoted identifiers and are
// read back as the grid's order.
TEST_F(GridHostileFiles, NamesThatNeedQuotingSortAnOpenQuery) {
  struct Case {
    const char* Order;
    const char* Clause;
    std::vector<int> Ids;
  };
  const Case cases[] = {
      {"Item Description DESC", "ORDER BY \"Item Description\" DESC", {2, 1, 3}},
      {"Item Description,id DESC", "ORDER BY \"Item Description\",id DESC", {3, 1, 2}},
  };
  Integer n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Order);
    TADOQuery* query = ItemsQuery("SELECT id, \"Item Description\", upper(name) FROM items");
    query->Open();
    TVnDBGrid* grid = PlaceSortingGrid(query, ("Quoting" + std::to_string(++n)).c_str());
    AllowDescending(grid);
    grid->SetOrderFields(c.Order);
    EXPECT_EQ(ShownErrors(), 0);
    EXPECT_EQ(LastLine(query), c.Clause);
    EXPECT_TRUE(query->Active());
    EXPECT_EQ(dbtest::ScanIds(query, "id"), c.Ids);
    EXPECT_EQ(grid->OrderFields(), c.Order);
    EXPECT_TRUE(TVnCustomDBGrid::CompareOrderFields(grid->CurrentDataSetOrder(), c.Order));
    vcl::Free(grid);
  }
}

// A quoted name that SQLite finds no column for would sort by a text constant: an expression of
// words without an alias is refused (the query stays as it was, the grid beeps), an alias of
// words sorts.
TEST_F(GridHostileFiles, AQuotedNameSQLiteWouldReadAsTextIsRefused) {
  const char* const sql = "SELECT id, name COLLATE NOCASE, name AS \"Item Name\" FROM items";
  TADOQuery* query = ItemsQuery(sql);
  query->Open();
  TVnDBGrid* grid = PlaceSortingGrid(query);
  AllowDescending(grid);
  beeps = 0;
  grid->SetOrderFields("name COLLATE NOCASE");
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(ShownErrors(), 0);
  EXPECT_EQ(SQLText(query), sql);
  EXPECT_TRUE(query->Active());
  grid->SetOrderFields("Item Name DESC");
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(ShownErrors(), 0);
  EXPECT_EQ(LastLine(query), "ORDER BY \"Item Name\" DESC");
  EXPECT_EQ(dbtest::ScanIds(query, "id"), std::vector<int>({2, 3, 1}));
}

TEST(OrderItemsForSQL, NamesAreQuotedOneWayAndReadBackTheOther) {
  struct Case {
    const char* Order;
    const char* SQL;
  };
  const Case cases[] = {
      {"Name,Amount DESC", "Name,Amount DESC"},
      {"Item Description DESC", "\"Item Description\" DESC"},
      {"[Sort Desc] DESC", "\"Sort Desc\" DESC"},
      {"Größe Maß", "\"Größe Maß\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Order);
    EXPECT_EQ(SQLOrderItems(c.Order), c.SQL);
    EXPECT_EQ(OrderItemsOfSQL(c.SQL), c.Order);
  }
  // Names that are expressions would sort by a constant once quoted: they are refused.
  for (const char* order : {"upper(name)", "[a,b]", "say \"hi\"", "a  b", "a || b DESC"})
    EXPECT_THROW(SQLOrderItems(order), EOrderTextError) << order;
  // Items that are more than one quoted name stay as the statement has them.
  for (const char* items : {"t.a DESC", "\"x\" NULLS FIRST", "1, 2 DESC", "`x`.`y`"})
    EXPECT_EQ(OrderItemsOfSQL(items), StringReplace(items, ", ", ",", {rfReplaceAll}));
}

// A filter file of tens of thousands of lines is read in one pass; the numbered lines count, not
// their places in the file.
TEST_F(GridHostileFiles, AHugeFilterFileAppliesItsNumberedLines) {
  TMemoryDataSet* people = dbtest::MakePeople({{1, "Ann", 10}, {2, "Bob", 20}, {3, "Cid", 30}}, form);
  TVnDBGrid* grid = PlaceGrid(people);
  constexpr int count = 32000;
  Owned<TStringList> lines(TStringList::Create());
  lines->Add("Filters=" + std::to_string(count));
  for (int i = count; i >= 1; --i) {
    String line = "Filter" + std::to_string(i) + "=Nobody" + std::to_string(i) + ",,";
    if (i == 2) line = "Filter2=Name,,Bob";
    if (i == 7) line = "Filter7=ID,ID > 1,";
    lines->Add(line);
  }
  lines->Add("Filter2=Name,,Ann");  // a second line of a number: the first one counts
  grid->FilterGrid()->SetSettings(lines.get());
  EXPECT_EQ(grid->FindColumn("ID")->FilterText(), "ID > 1");
  EXPECT_EQ(grid->FindColumn("Name")->FilterList()->Text(), "Bob\r\n");
  EXPECT_EQ(dbtest::ScanIds(people), std::vector<int>({2}));
}

// Stored sizes beyond any screen are clamped to it; densities no display has take no width.
TEST_F(GridHostileFiles, StoredSizesAreClampedToTheScreen) {
  TMemoryDataSet* people = dbtest::MakePeople({{1, "Ann", 10}, {2, "Bob", 20}}, form);
  TVnDBGrid* grid = PlaceGrid(people);
  grid->Settings()->SetOptions(grid->Settings()->Options() + soLinesCount);
  ShowForm();
  const Integer nameWidth = grid->FindColumn("Name")->Width();
  struct Case {
    const char* Lines;
    Integer MaxLinesCount;  // 0: the screen's height in lines
    Integer NameWidth;      // -1: the screen's width; 0: unchanged
  };
  const Case cases[] = {
      {"LinesCount=2000000000", 0, 0},
      {"LinesCount=3\nColumns=1\nColumn1=Name,2000000000,1,0,1", 3, -1},
      {"Columns=1\nColumn1=Name,150,1,0,1\nCurrentPPI=-96", 3, 0},
      {"Columns=1\nColumn1=Name,150,1,0,1\nCurrentPPI=2000000000", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Lines);
    grid->FindColumn("Name")->SetWidth(nameWidth);
    Owned<TStringList> lines(TStringList::Create());
    lines->SetText(c.Lines);
    grid->Settings()->SetLayout(lines.get());
    Pump();
    const Integer screenLines = Screen->Height() / std::max(grid->LineHeight(), 1);
    EXPECT_LE(grid->LinesCount(), c.MaxLinesCount ? c.MaxLinesCount : screenLines);
    EXPECT_GE(grid->LinesCount(), 1);
    EXPECT_GT(grid->DefaultRowHeight(), 0);
    EXPECT_LE(grid->DefaultRowHeight(), Screen->Height() + 64);
    EXPECT_EQ(grid->FindColumn("Name")->Width(), c.NameWidth < 0 ? Screen->Width() : nameWidth);
  }
  // A form file or code sets the counts through the properties: beyond what a row can show they
  // are refused, the property named, and rows keep a height a screen has.
  grid->SetOptions(grid->Options() + dgTitleHeaders);
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalHeader + dgTotalFooter);
  const std::pair<const char*, std::function<void()>> writes[] = {
      {"LinesCount", [&] { grid->SetLinesCount(2000000000); }},
      {"TitleLinesCount", [&] { grid->SetTitleLinesCount(2000000000); }},
      {"HeaderLinesCount", [&] { grid->SetHeaderLinesCount(2000000000); }},
      {"LinesCount", [&] { grid->Totals()->SetLinesCount(2000000000); }},
  };
  for (const auto& [name, write] : writes) {
    try {
      write();
      ADD_FAILURE() << name << " taken";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message().rfind(String(name) + " must be from 1 to ", 0), 0u) << e.Message();
    }
  }
  EXPECT_LE(grid->LinesCount(), 3);
  EXPECT_EQ(grid->TitleLinesCount(), 1);
  EXPECT_EQ(grid->Totals()->LinesCount(), 1);
  Pump();
  EXPECT_GT(grid->DefaultRowHeight(), 0);
  EXPECT_LE(grid->DefaultRowHeight(), 65536);
  EXPECT_GT(grid->RowHeights(0), 0);
  EXPECT_LE(grid->RowHeights(0), 3 * 65536);
}

// A layout store or column file that is no file (a FIFO, a device, a folder, a socket, a link to
// nothing) or is beyond the readers' limit is refused at once, naming it and why, and the grid
// keeps its layout. A layout store behind a link to nothing is an empty one (its save creates
// the file the link names): nothing to load.
TEST_F(GridHostileFiles, AStoreOrColumnFileThatIsNoFileIsRefusedAtOnce) {
  TMemoryDataSet* people = dbtest::MakePeople({{1, "Ann", 10}, {2, "Bob", 20}}, form);
  TVnDBGrid* grid = PlaceGrid(people);
  const Integer nameWidth = grid->FindColumn("Name")->Width();
  vcltest::TSpecialFiles files;
  struct Reader {
    const char* Name;
    std::function<void(const String&)> Read;
    bool Store = true;
  };
  const Reader readers[] = {
      {"the registry store's file",
       [&](const String& file) {
         UseRegistryFile(file);
         grid->Settings()->SetIniFile(false);
         grid->Settings()->SetFileName("\\Software\\HostileTest");
         grid->Settings()->LoadLayout();
       }},
      {"an INI layout file",
       [&](const String& file) {
         grid->Settings()->SetIniFile(true);
         grid->Settings()->SetFileName(file);
         grid->Settings()->LoadLayout();
       }},
      {"a column file", [&](const String& file) { grid->Columns()->LoadFromFile(file); }, false},
  };
  std::vector<vcltest::TSpecialFile> all = files.All();
  all.push_back(files.Sparse());
  for (const Reader& reader : readers)
    for (const vcltest::TSpecialFile& file : all) {
      SCOPED_TRACE(std::string(reader.Name) + ", " + file.Kind);
      const std::string message = vcltest::RefusalOf(file, reader.Read);
      if (reader.Store && file.Kind == "dangling link") {
        EXPECT_EQ(message, "(read without an error)");
      } else {
        EXPECT_TRUE(vcltest::NamesFileAndWhy(message, file)) << message;
      }
      UseMemoryRegistry();
      EXPECT_EQ(grid->Columns()->Count(), 3);
      EXPECT_EQ(grid->FindColumn("Name")->Width(), nameWidth);
    }
}


// A NUL or bytes that are not UTF-8 in a layout line, from a list or from the registry, refuse
// the layout naming the line (quoted to 100 characters); the grid keeps its filter and order.
// The SQL order writer takes no such name either.
TEST_F(GridHostileFiles, ALayoutLineWithANulOrBadBytesIsRefusedNamingIt) {
  using namespace std::string_literals;
  TMemoryDataSet* people = dbtest::MakePeople({{1, "Ann", 10}, {2, "Bob", 20}, {3, "Cid", 30}}, form);
  TVnDBGrid* grid = PlaceGrid(people);
  grid->Settings()->SetOptions(grid->Settings()->Options() + soOrderFields + soFilters + soFiltered);
  grid->Settings()->SetFileName("\\Software\\HostileTest");
  const struct {
    String Line;
    const char* Fault;
  } cases[] = {
      {"Filter1=ID,ID > 1\0 OR 1=1,"s, "holds a NUL byte at character 18"},
      {"Filter1=Name,,Bob\0Ann"s, "holds a NUL byte at character 18"},
      {"OrderFields=Name\xFF", "holds bytes that are not UTF-8 at character 17"},
      {"Column1=Na\0me,64,1,0,1"s, "holds a NUL byte at character 11"},
      {"OrderFields=" + String(200, 'x') + "\0"s, "holds a NUL byte at character 213"},
  };
  for (bool registry : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(registry ? "registry, " : "lines, ") + TextForMessage(c.Line));
      Owned<TStringList> lines(TStringList::Create());
      lines->Add("Filters=1");
      lines->Add(c.Line);
      try {
        if (registry) {
          Owned<TRegistryIniFile> store(TRegistryIniFile::Create("\\Software\\HostileTest"));
          store->WriteSectionValues(grid->Settings()->Section(), lines.get());
          grid->Settings()->LoadLayout();
        } else {
          grid->Settings()->SetLayout(lines.get());
        }
        ADD_FAILURE() << "the layout was taken";
      } catch (const EVnDBGridLayoutError& e) {
        EXPECT_NE(e.Message().find("The layout line 2 ("), String::npos) << e.Message();
        EXPECT_NE(e.Message().find(c.Fault), String::npos) << e.Message();
        EXPECT_LT(e.Message().size(), 200u) << e.Message();
      }
      EXPECT_EQ(dbtest::ScanIds(people), std::vector<int>({1, 2, 3}));
      EXPECT_EQ(grid->FindColumn("ID")->FilterText(), "");
    }
  EXPECT_THROW(SQLOrderItems("Name\0x"s), EOrderTextError);
  EXPECT_THROW(SQLOrderItems("Na\xFFme"), EOrderTextError);
}

// An OrderFields line longer than any order of the grid's fields, each named once, is refused
// before it is read item by item, quoted to 100 characters; the grid keeps its order. A short
// order that names a field twice is still taken.
TEST_F(GridHostileFiles, AnOrderLineLongerThanTheGridsFieldsMakeIsRefused) {
  TMemoryDataSet* people = dbtest::MakePeople({{1, "Ann", 10}, {2, "Bob", 20}, {3, "Cid", 30}}, form);
  TVnDBGrid* grid = PlaceGrid(people);
  grid->Settings()->SetOptions(grid->Settings()->Options() + soOrderFields);
  grid->SetOrderFields("Name DESC");
  String order = "OrderFields=";
  while (order.size() < 100000) order += "Name,";
  Owned<TStringList> lines(TStringList::Create());
  lines->Add(order + "ID");
  try {
    grid->Settings()->SetLayout(lines.get());
    ADD_FAILURE() << "the order was taken";
  } catch (const EVnDBGridLayoutError& e) {
    EXPECT_NE(e.Message().find("is no sort order of the grid's fields"), String::npos) << e.Message();
    EXPECT_LT(e.Message().size(), 200u) << e.Message();
  }
  EXPECT_EQ(grid->OrderFields(), "Name DESC");
  lines->Clear();
  lines->Add("OrderFields=ID, Name, ID DESC");
  grid->Settings()->SetLayout(lines.get());
  EXPECT_EQ(grid->OrderFields(), "ID,Name");
}

}  // namespace
}  // namespace gridtest

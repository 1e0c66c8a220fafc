// Stored values a grid over SQLite meets that its fields cannot take: dates beyond the calendar,
// integers too wide, a text in a number column. The query opens, each such cell shows the
// stored value marked, sorts and totals take them as empty and say so once, and a post of
// another field leaves them as stored.
#include <map>
#include <string>
#include <vector>

#include "grid/control/GridUnitVariables.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTotals.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "tests/grid/GridDatabaseFileSupport.h"

namespace gridtest {
namespace {

// id, then a column of each kind with one ordinary value and values out of its range.
const char* const kStoredValuesSchema =
    "CREATE TABLE vals (id INTEGER PRIMARY KEY, d DATE, dt DATETIME, n INT NOT NULL, r REAL, note TEXT);"
    "INSERT INTO vals VALUES (1, '2020-01-02', '2020-01-02 10:30:00', 1, 1.5, 'plain');"
    "INSERT INTO vals VALUES (2, 1e308, 9223372036854775807, 5000000000, 'NaN', 'huge');"
    "INSERT INTO vals VALUES (3, 9e999, -9223372036854775808, 2, 'inf', 'infinite');"
    "INSERT INTO vals VALUES (4, '10000-01-01', 5373484.5, -9223372036854775808, 2.5, 'year 10000');"
    "INSERT INTO vals VALUES (5, '2021-02-30', '2019-07-08 09:10:11', 3, x'00', 'bad day');";

class GridStoredValues : public GridDatabaseFileTest {
 protected:
  void SetUp() override {
    GridDatabaseFileTest::SetUp();
    Owned<TADOConnection> maker(Connect(";Mode=Create"));
    maker->Database().Execute(kStoredValuesSchema);
  }
  // The whole table as another program reads it, each value quoted as SQLite keeps it.
  String StoredValues() {
    return Stored("SELECT group_concat(id || ':' || quote(d) || ':' || quote(dt) || ':' || quote(n) || ':' || "
                  "quote(r) || ':' || quote(note), '|') FROM vals");
  }
};

TEST_F(GridStoredValues, OpenPaintSortTotalAndPostAnotherField) {
  const String before = StoredValues();
  TADOConnection* connection = Connect(String(), form);
  TADOTable* vals = TADOTable::Create(form);
  vals->SetConnection(connection);
  vals->SetTableName("vals");
  ASSERT_NO_THROW(vals->Open());
  TVnDBGrid* grid = PlaceGrid(vals);
  grid->SetOptions(grid->Options() + dgEditing);
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalFooter + dgLoadCurrentOrder + dgAutoUpdateOrder - dgDelayUpdateTotals);
  // What each painted cell showed, by record id and field.
  std::map<std::pair<int, std::string>, String> painted;
  grid->OnDrawColumnCell = [&](TObject*, const TRect&, Integer, TVnColumn* column, TGridDrawState) {
    painted[{vals->FieldByName("id")->AsInteger(), column->FieldName()}] = column->DisplayText();
  };
  ShowForm();

  // Each out-of-range value is painted as its stored text, marked; the others as values.
  const struct {
    int Id;
    const char* Field;
    const char* Shown;
  } cells[] = {
      {2, "d", "<unreadable: 1.0e+308>"},
      {3, "d", "<unreadable: Inf>"},
      {4, "d", "<unreadable: 10000-01-01>"},
      {5, "d", "<unreadable: 2021-02-30>"},
      {2, "dt", "<unreadable: 9223372036854775807>"},
      {3, "dt", "<unreadable: -9223372036854775808>"},
      {4, "dt", "<unreadable: 5373484.5>"},
      {2, "n", "<unreadable: 5000000000>"},
      {4, "n", "<unreadable: -9223372036854775808>"},
      {2, "r", "<unreadable: NaN>"},
      {3, "r", "<unreadable: inf>"},
      {5, "r", "<unreadable: 1 bytes of binary data>"},
      {1, "n", "1"},
      {3, "n", "2"},
      {4, "r", "2.5"},
      {2, "note", "huge"},
  };
  for (int repaint = 0; repaint < 3; ++repaint) {
    painted.clear();
    grid->Invalidate();
    Pump();
    for (const auto& c : cells) {
      const std::pair<int, std::string> cell(c.Id, c.Field);
      EXPECT_EQ(painted[cell], c.Shown) << c.Id << " " << c.Field;
    }
  }
  EXPECT_TRUE(errors.empty()) << errors.front();

  // Sorting by a column with such values takes them as empty (first, ascending) and says so
  // once; sorting by it again says nothing more.
  grid->TitleButtonClick(grid->FindColumn("d", 0), {});
  EXPECT_EQ(vals->IndexFieldNames(), "d");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("4 stored values of field 'd'"), String::npos) << errors[0];
  EXPECT_EQ(dbtest::ScanIds(vals, "id"), (std::vector<int>{2, 3, 4, 5, 1}));
  grid->TitleButtonClick(grid->FindColumn("n", 0), {});
  grid->TitleButtonClick(grid->FindColumn("d", 0), {});
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("2 stored values of field 'n'"), String::npos) << errors[1];

  // Totals skip them: the sum of n is that of 1, 2 and 3; one message for r, none again.
  TVnColumnTotalFooter* sumN = grid->FindColumn("n", 0)->TotalFooter();
  sumN->SetTotalResult(trCalcValue);
  sumN->SetCalcValue(cvSum);
  TVnColumnTotalFooter* sumR = grid->FindColumn("r", 0)->TotalFooter();
  sumR->SetTotalResult(trCalcValue);
  sumR->SetCalcValue(cvSum);
  for (int update = 0; update < 2; ++update) {
    grid->UpdateTotals(false);
    EXPECT_EQ(sumN->Value().AsInteger(), 6);
    EXPECT_DOUBLE_EQ(sumR->Value().AsDouble(), 4.0);
    EXPECT_FALSE(sumN->Failed());
    EXPECT_FALSE(sumR->Failed());
  }
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[2].find("3 stored values of field 'r'"), String::npos) << errors[2];

  // The user edits the note of the record whose every other value is out of range: the post
  // writes the note alone, and the marked cells stay as they were.
  ASSERT_TRUE(vals->Locate("id", 2, {}));
  grid->SetFocus();
  grid->SetSelectedField(vals->FieldByName("note"));
  Pump();
  Input.Type("edited");
  Input.Key(VK_RETURN);
  Pump();
  vals->Post();
  EXPECT_EQ(errors.size(), 3u) << errors.back();
  EXPECT_EQ(vals->FieldByName("note")->AsString(), "edited");
  EXPECT_EQ(vals->FieldByName("n")->DisplayText(), "<unreadable: 5000000000>");
  String expected = before;
  expected.replace(expected.find("'huge'"), 6, "'edited'");
  EXPECT_EQ(StoredValues(), expected);
}

// A text of 100 MB in a record: the query opens, its cell shows the start of it (no more of it
// is read for a paint than a cell can show), and a post of another field writes that field alone.
TEST_F(GridStoredValues, AHundredMegabyteTextShowsItsStartAndStaysAsAnotherFieldPosts) {
  constexpr Int64 kHexDigits = 100000000;
  {
    Owned<TADOConnection> writer(Connect());
    writer->Database().Execute(
        "CREATE TABLE notes (id INTEGER PRIMARY KEY, title VARCHAR(20), body TEXT);"
        "INSERT INTO notes VALUES (1, 'short', 'a few words');"
        "INSERT INTO notes VALUES (2, 'long', 'Start ' || hex(zeroblob(50000000)) || ' end');");
  }
  TADOConnection* connection = Connect(String(), form);
  TADOTable* notes = TADOTable::Create(form);
  notes->SetConnection(connection);
  notes->SetTableName("notes");
  ASSERT_NO_THROW(notes->Open());
  TVnDBGrid* grid = PlaceGrid(notes);
  grid->SetOptions(grid->Options() + dgEditing);
  std::map<int, String> painted;
  grid->OnDrawColumnCell = [&](TObject*, const TRect&, Integer, TVnColumn* column, TGridDrawState) {
    if (column->FieldName() == "body") painted[notes->FieldByName("id")->AsInteger()] = column->DisplayText();
  };
  ShowForm();
  EXPECT_EQ(painted[1], "a few words");
  EXPECT_EQ(painted[2].size(), static_cast<size_t>(MaxCellTextBytes));
  EXPECT_EQ(painted[2].substr(0, 10), "Start 0000");

  ASSERT_TRUE(notes->Locate("id", 2, {}));
  grid->SetFocus();
  grid->SetSelectedField(notes->FieldByName("title"));
  Pump();
  Input.Type("longest");
  Input.Key(VK_RETURN);
  Pump();
  ASSERT_NO_THROW(notes->Post());
  EXPECT_TRUE(errors.empty()) << errors.front();
  Owned<TADOConnection> other(Connect(";Mode=Read"));
  TSQLiteStatement stored(other->Database(),
                          "SELECT title, length(body), substr(body, 1, 6), substr(body, -4) FROM notes WHERE id = 2");
  ASSERT_TRUE(stored.Step());
  EXPECT_EQ(String(stored.ColumnText(0)), "longest");
  EXPECT_EQ(stored.ColumnInt64(1), kHexDigits + 10);
  EXPECT_EQ(String(stored.ColumnText(2)), "Start ");
  EXPECT_EQ(String(stored.ColumnText(3)), " end");
  EXPECT_EQ(static_cast<Int64>(notes->FieldByName("body")->AsString().size()), kHexDigits + 10);
}

}  // namespace
}  // namespace gridtest

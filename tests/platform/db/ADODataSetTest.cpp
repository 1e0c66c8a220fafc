// The ADO datasets reading SQLite: field types, cursors, Sort, parameters and command types.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/ADODataSet.h"
#include "platform/rtl/DateUtils.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// A connection to a fresh in-memory database holding the given SQL.
struct Database {
  // Built in the member initializer, so the connection exists before the constructor body opens
  // it.
  Owned<TADOConnection> Connection{TADOConnection::Create(nullptr)};
  explicit Database(const char* script) {
    Connection->SetConnectionString(":memory:");
    Connection->Open();
    // The script may hold several statements separated by semicolons; kPeople relies on this.
    Connection->Database().Execute(script);
  }
  template <class T>
  T* Make(TCursorLocation location = clUseClient) {
    T* ds = T::Create(nullptr);
    ds->SetConnection(Connection.get());
    ds->SetCursorLocation(location);
    return ds;
  }
};

// Four rows whose Nulls are spread over the columns: Cid has no born, and Dee has no city, score,
// active, note or photo. The sort tests below depend on where these Nulls fall.
const char* const kPeople =
    "CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL, city VARCHAR(20), "
    "  born DATE, score REAL, active BOOLEAN, note TEXT, photo BLOB);"
    "INSERT INTO people VALUES (1, 'Ann', 'Oslo', '1990-05-17', 7.5, 1, 'first', x'89504E47');"
    "INSERT INTO people VALUES (2, 'Bob', 'Rome', '1985-12-01', 9.25, 0, NULL, NULL);"
    "INSERT INTO people VALUES (3, 'Cid', 'Oslo', NULL, 3, 1, 'x', NULL);"
    "INSERT INTO people VALUES (4, 'Dee', NULL, '2001-01-31', NULL, NULL, NULL, NULL);";

// Like the connection test's helper, but gives the first column of the first row as a 64-bit
// integer, for counts.
Int64 Scalar(TADOConnection* connection, const char* sql) {
  TSQLiteStatement statement(connection->Database(), sql);
  statement.Step();
  return statement.ColumnInt64(0);
}

// Walks from First to Eof and leaves the dataset at Eof. With a filter on, only the rows that pass
// appear.
std::vector<std::string> Column(TDataSet* ds, const char* field) {
  std::vector<std::string> values;
  ds->First();
  while (!ds->Eof()) {
    values.push_back(ds->FieldByName(field)->AsString());
    ds->Next();
  }
  return values;
}

TEST(ADODataSet, DeclaredTypesBecomeFieldTypes) {
  Database db(kPeople);
  Owned<TADOQuery> q(db.Make<TADOQuery>());
  q->SQL()->SetText("SELECT id, name, born, score, active, note, photo, score * 2 AS twice, 'x' || name AS tag FROM people");
  q->Open();
  struct Expect {
    const char* Name;
    TFieldType Type;
    Integer Size;
  };
  // An INTEGER PRIMARY KEY becomes ftAutoInc and VARCHAR(20) a 20-wide string. The expressions
  // declare no type: the test expects a float for score * 2 and a 255-wide string for the
  // concatenation.
  const Expect expected[] = {{"id", ftAutoInc, 0},      {"name", ftWideString, 20}, {"born", ftDate, 0},
                             {"score", ftFloat, 0},     {"active", ftBoolean, 0},   {"note", ftWideMemo, 0},
                             {"photo", ftBlob, 0},      {"twice", ftFloat, 0},      {"tag", ftWideString, 255}};
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.Name);
    TField* field = q->FieldByName(e.Name);
    EXPECT_EQ(field->DataType(), e.Type);
    EXPECT_EQ(field->Size(), e.Size);
  }
  EXPECT_EQ(q->FieldByName("born")->AsDateTime(), EncodeDate(1990, 5, 17));
  EXPECT_TRUE(q->FieldByName("active")->AsBoolean());
  // The blob reads back as its stored bytes, unchanged by any text conversion.
  EXPECT_EQ(q->FieldByName("photo")->AsString(), std::string("\x89PNG"));
  EXPECT_DOUBLE_EQ(q->FieldByName("twice")->AsFloat(), 15.0);
  // The last row is Dee: born is set and score is Null.
  q->Last();
  EXPECT_TRUE(q->FieldByName("born")->IsNull() == false);
  EXPECT_TRUE(q->FieldByName("score")->IsNull());
  EXPECT_EQ(q->RecordCount(), 4);
}

// Stored values the field's type cannot take do not stop the query: each reads as Null and
// shows the stored value marked; a post of another field leaves it as stored, and a value the
// user types replaces it.
TEST(ADODataSet, ValuesThatDoNotFitTheirTypeOpenMarkedAndStayAsStored) {
  Database db("CREATE TABLE t (id INTEGER PRIMARY KEY, n INT NOT NULL, d DATE, dt DATETIME, r REAL, note TEXT);"
              "INSERT INTO t VALUES (1, 5, '2020-01-02', '2020-01-02 10:00:00', 1.5, 'plain');");
  const struct {
    const char* Column;
    const char* Stored;  // an SQL expression
    const char* Shown;
  } cases[] = {
      {"n", "'five'", "<unreadable: five>"},
      {"n", "5000000000", "<unreadable: 5000000000>"},  // beyond a 32-bit INT field
      {"n", "9223372036854775807", "<unreadable: 9223372036854775807>"},
      {"n", "2.5", "<unreadable: 2.5>"},
      {"d", "'soon'", "<unreadable: soon>"},
      {"d", "'10000-01-01'", "<unreadable: 10000-01-01>"},
      {"d", "'2021-02-30'", "<unreadable: 2021-02-30>"},
      {"d", "'0000-12-31'", "<unreadable: 0000-12-31>"},
      {"d", "1e308", "<unreadable: 1.0e+308>"},
      {"d", "9e999", "<unreadable: Inf>"},
      {"d", "-9e999", "<unreadable: -Inf>"},
      {"dt", "9223372036854775807", "<unreadable: 9223372036854775807>"},
      {"dt", "-9223372036854775808", "<unreadable: -9223372036854775808>"},
      {"dt", "5373484.5", "<unreadable: 5373484.5>"},  // the Julian day of a day in year 10000
      {"r", "'NaN'", "<unreadable: NaN>"},
      {"r", "'inf'", "<unreadable: inf>"},
      {"r", "x'0102'", "<unreadable: 2 bytes of binary data>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(String(c.Column) + " = " + c.Stored);
    // Every column is reset first, so in each round only the case's column holds a bad value.
    db.Connection->Database().Execute("UPDATE t SET n = 5, d = '2020-01-02', dt = '2020-01-02 10:00:00', r = 1.5, note = 'plain';"
                           "UPDATE t SET " + String(c.Column) + " = " + c.Stored);
    Owned<TADOQuery> q(db.Make<TADOQuery>());
    q->SQL()->SetText("SELECT * FROM t");
    ASSERT_NO_THROW(q->Open());
    TField* field = q->FieldByName(c.Column);
    EXPECT_TRUE(field->IsNull());
    EXPECT_EQ(field->DisplayText(), c.Shown);
    EXPECT_EQ(field->Text(), "");
    // UnreadableValueCount counts a field's unreadable values; the untouched note must count none.
    EXPECT_EQ(q->UnreadableValueCount(field), 1);
    EXPECT_EQ(q->UnreadableValueCount(q->FieldByName("note")), 0);

    // Another field posted (the NOT NULL n included): the stored value stays as it was.
    TSQLiteStatement before(db.Connection->Database(), "SELECT quote(" + String(c.Column) + ") FROM t");
    ASSERT_TRUE(before.Step());
    const String stored(before.ColumnText(0));
    before.Finalize();
    q->Edit();
    q->FieldByName("note")->SetAsString("edited");
    // Posting note must not write the null the bad field reads as. n is NOT NULL, so writing it
    // would also make the post fail.
    ASSERT_NO_THROW(q->Post());
    EXPECT_EQ(field->DisplayText(), c.Shown);
    TSQLiteStatement after(db.Connection->Database(), "SELECT quote(" + String(c.Column) + "), note FROM t");
    ASSERT_TRUE(after.Step());
    EXPECT_EQ(String(after.ColumnText(0)), stored);
    EXPECT_EQ(String(after.ColumnText(1)), "edited");
    after.Finalize();

    // A value the user sets replaces it, in the record and in the table.
    q->Edit();
    // Each column gets a setter of its own kind; d and dt both take a date.
    if (String(c.Column) == "r") field->SetAsFloat(2.25);
    else if (String(c.Column) == "n") field->SetAsInteger(7);
    else field->SetAsDateTime(EncodeDate(2022, 3, 4));
    EXPECT_NE(field->DisplayText(), c.Shown);
    q->Post();
    EXPECT_FALSE(field->IsNull());
    EXPECT_EQ(q->UnreadableValueCount(field), 0);
    // The IN list holds each column's new value in the forms SQLite may store it, so a count of 1
    // means the value the user set reached the table.
    EXPECT_EQ(Scalar(db.Connection.get(), ("SELECT count(*) FROM t WHERE " + String(c.Column) + " IN (7, 2.25, '2022-03-04', '2022-03-04 00:00:00')").c_str()), 1);
  }
}

// NUMERIC amounts become BCD fields whose values are the stored numbers to the ten-thousandth,
// whichever way SQLite keeps them (real, integer, text); Null stays Null.
TEST(ADODataSet, NumericAmountsAreReadToTheTenThousandth) {
  Database db("CREATE TABLE t (id INTEGER PRIMARY KEY, amount NUMERIC(12,2));"
              "INSERT INTO t VALUES (1, 7212.71); INSERT INTO t VALUES (2, 5); INSERT INTO t VALUES (3, NULL);"
              "INSERT INTO t VALUES (4, 0.12346); INSERT INTO t VALUES (5, -0.1);"
              "INSERT INTO t VALUES (6, CAST('12.5' AS TEXT));");
  Owned<TADOQuery> q(db.Make<TADOQuery>());
  q->SQL()->SetText("SELECT amount FROM t ORDER BY id");
  q->Open();
  ASSERT_EQ(q->FieldByName("amount")->DataType(), ftBCD);
  // Amounts scaled by 10000: 7212.71 gives 72127100, 0.12346 gives 1235 (rounded from 1234.6),
  // -0.1 gives -1000, and the text '12.5' gives 125000.
  const Int64 expected[] = {72127100, 50000, -1, 1235, -1000, 125000};  // -1: Null
  for (Int64 scaled : expected) {
    SCOPED_TRACE(scaled);
    TField* amount = q->FieldByName("amount");
    if (scaled == -1) {
      EXPECT_TRUE(amount->IsNull());
    } else {
      EXPECT_EQ(amount->AsCurrency().Scaled, scaled);
    }
    q->Next();
  }
  EXPECT_TRUE(q->Eof());
}

TEST(ADODataSet, ServerCursorFetchesOnlyWhatTheCursorReaches) {
  Database db("CREATE TABLE n (v INTEGER);"
              "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 5000) "
              "INSERT INTO n SELECT x FROM c;");
  Owned<TADOQuery> q(db.Make<TADOQuery>(clUseServer));
  q->SQL()->SetText("SELECT v FROM n ORDER BY v");
  q->Open();
  // -1 while the cursor has not yet reached the last row.
  EXPECT_EQ(q->RecordCount(), -1);  // unknown while rows remain
  for (int i = 1; i <= 50; ++i) {
    ASSERT_EQ(q->FieldByName("v")->AsInteger(), i);
    q->Next();
  }
  // 40000 bytes is 8 bytes for each of the 5000 rows; after 50 rows the test expects far less.
  EXPECT_LT(q->MemoryBytes(), 5000u * 8u);  // far from all 5000 rows
  // Jumping forward fetches rows up to the one asked for; Locate goes on from there to 4321.
  q->SetRecNo(1200);
  EXPECT_EQ(q->FieldByName("v")->AsInteger(), 1200);
  EXPECT_TRUE(q->Locate("v", 4321, {}));
  EXPECT_EQ(q->RecordCount(), 5000);
  q->Last();
  EXPECT_EQ(q->FieldByName("v")->AsInteger(), 5000);
  // Prior after Last works: rows already fetched stay reachable going back.
  q->Prior();
  EXPECT_EQ(q->FieldByName("v")->AsInteger(), 4999);
}

TEST(ADODataSet, ServerCursorFilterSeesRowsFetchedLater) {
  Database db("CREATE TABLE n (v INTEGER);"
              "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300) "
              "INSERT INTO n SELECT x FROM c;");
  Owned<TADOQuery> q(db.Make<TADOQuery>(clUseServer));
  q->SQL()->SetText("SELECT v FROM n");
  // The filter is set before Open. Rows 291 to 300 come only as the cursor fetches further, and
  // the filter still applies to them.
  q->SetFilter("v > 290");
  q->SetFiltered(true);
  q->Open();
  EXPECT_EQ(Column(q.get(), "v"), (std::vector<std::string>{"291", "292", "293", "294", "295", "296", "297", "298",
                                                            "299", "300"}));
}

TEST(ADODataSet, SortReordersClientRowsWithoutRunningTheQueryAgain) {
  Database db(kPeople);
  Owned<TADOQuery> q(db.Make<TADOQuery>());
  q->SQL()->SetText("SELECT * FROM people");
  q->Open();
  q->Locate("name", "Bob", {});
  // The table is emptied, so any result after this comes from rows already in memory and not from
  // a new run of the query.
  db.Connection->Execute("DELETE FROM people");  // a new run would find nothing
  q->SetSort("city, score DESC");
  // city ascending with Null first (Dee); within Oslo, score descending puts Ann (7.5) before Cid
  // (3); Rome's Bob comes last.
  EXPECT_EQ(Column(q.get(), "name"), (std::vector<std::string>{"Dee", "Ann", "Cid", "Bob"}));
  q->Locate("name", "Cid", {});
  q->SetSort("[name] DESC");
  EXPECT_EQ(q->FieldByName("name")->AsString(), "Cid");  // the current record stays
  // IndexFieldNames gives back the Sort text as set. Setting IndexFieldNames turns its semicolons
  // into commas in Sort.
  EXPECT_EQ(q->IndexFieldNames(), "[name] DESC");
  q->SetIndexFieldNames("city;name");
  EXPECT_EQ(q->Sort(), "city,name");
  EXPECT_EQ(Column(q.get(), "name"), (std::vector<std::string>{"Dee", "Ann", "Cid", "Bob"}));
  // An empty sort goes back to the rows in the order the query gave them.
  q->SetSort("");
  EXPECT_EQ(Column(q.get(), "name"), (std::vector<std::string>{"Ann", "Bob", "Cid", "Dee"}));
}

// Whichever way a query is opened, a failure names the query once and keeps the database's words
// and the exception's class; the query stays closed and opens once its SQL is mended.
TEST(ADODataSet, AFailedOpenNamesTheQuery) {
  struct Case {
    const char* route;
    void (*open)(TADOQuery*);
  };
  const Case cases[] = {
      {"Open", [](TADOQuery* q) { q->Open(); }},
      {"SetActive", [](TADOQuery* q) { q->SetActive(true); }},
      {"form read", [](TADOQuery* q) {
         // While loading, SetActive only records the wish, and the open and its failure come in
         // Loaded, as when a form is read.
         q->SetLoadingState(true);
         q->SetActive(true);
         q->Loaded();
       }},
  };
  Database db(kPeople);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    Owned<TADOQuery> q(db.Make<TADOQuery>());
    q->SetName("Lines");
    q->SQL()->SetText("SELEC * FROM people");
    String message;
    try {
      c.open(q.get());
    } catch (const EDatabaseError& e) {
      message = e.Message();
    }
    // The query's name is prefixed once, whichever route opened it, and SQLite's message follows
    // unchanged.
    EXPECT_EQ(message, "Opening Lines: near \"SELEC\": syntax error");
    EXPECT_FALSE(q->Active());
    q->SQL()->SetText("SELECT * FROM people");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 4);
  }
  // Without a name there is no "Opening" prefix at all.
  Owned<TADOQuery> unnamed(db.Make<TADOQuery>());
  unnamed->SQL()->SetText("SELEC * FROM people");
  try {
    unnamed->Open();
    ADD_FAILURE() << "the query opened";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message().find("Opening"), String::npos) << e.Message();
  }
}

TEST(ADODataSet, BadSortRaisesAndChangesNothing) {
  Database db(kPeople);
  Owned<TADOQuery> q(db.Make<TADOQuery>());
  q->SQL()->SetText("SELECT * FROM people");
  q->Open();
  q->SetSort("name DESC");
  // Unknown field, unknown direction word, empty item, expressions and comments, an unclosed
  // bracket, a doubled direction, an SQL fragment, an embedded zero character and a byte that is
  // not valid text.
  const String bad[] = {"nope", "name DOWN", "name; ; city", "name, 1=1 --", "[name", "name DESC DESC",
                        "city) UNION SELECT", String("name", 4) + String(1, '\0') + "DESC", "name\xFF"};
  for (const String& sort : bad) {
    SCOPED_TRACE(sort);
    EXPECT_THROW(q->SetSort(sort), EDatabaseError);
    // After each refusal the previous sort and row order are still in force.
    EXPECT_EQ(q->Sort(), "name DESC");
    EXPECT_EQ(Column(q.get(), "name"), (std::vector<std::string>{"Dee", "Cid", "Bob", "Ann"}));
  }
  Owned<TADOQuery> server(db.Make<TADOQuery>(clUseServer));
  server->SQL()->SetText("SELECT * FROM people");
  server->Open();
  // A server cursor has no rows in memory to reorder, so any sort raises and Sort stays empty.
  EXPECT_THROW(server->SetSort("name"), EDatabaseError);
  EXPECT_EQ(server->Sort(), "");
}

TEST(ADODataSet, ParametersAreBoundNeverSpliced) {
  Database db(kPeople);
  Owned<TADOQuery> q(db.Make<TADOQuery>());
  // ":ignored" is inside a comment and ':notparam' inside a string literal, so only city and who
  // are parameters.
  q->SQL()->SetText("SELECT name FROM people WHERE city = :city OR name = :who -- :ignored\n"
                    "  AND ':notparam' <> '' ORDER BY name");
  ASSERT_EQ(q->Parameters()->Count(), 2);
  q->Parameters()->ParamByName("city")->SetValue("Oslo");
  // Parameter names match whatever their case. The quoted value is bound as text, so it matches
  // only a name spelled exactly so, and the query still finds only Oslo's Ann and Cid.
  q->Parameters()->ParamByName("WHO")->SetValue("x' OR '1'='1");
  q->Open();
  EXPECT_EQ(Column(q.get(), "name"), (std::vector<std::string>{"Ann", "Cid"}));
  q->Close();
  // "city = NULL" is never true in SQL, so only the name matches: Bob.
  q->Parameters()->ParamByName("city")->SetValue(Null());
  q->Parameters()->ParamByName("who")->SetValue("Bob");
  q->Open();
  EXPECT_EQ(Column(q.get(), "name"), (std::vector<std::string>{"Bob"}));
  q->Close();
  // Changing the SQL rebuilds the parameter list, so city and who go and since comes.
  q->SQL()->SetText("SELECT name FROM people WHERE born > :since");  // city's value goes, since comes
  ASSERT_EQ(q->Parameters()->Count(), 1);
  q->Parameters()->Items(0)->SetDataType(ftDate);
  // As a date, born > 1989-01-01 keeps Ann (1990) and Dee (2001); Bob (1985) fails, and Cid's Null
  // never matches.
  q->Parameters()->Items(0)->SetValue(Variant::FromDate(EncodeDate(1989, 1, 1)));
  q->Open();
  EXPECT_EQ(Column(q.get(), "name"), (std::vector<std::string>{"Ann", "Dee"}));
}

TEST(ADODataSet, CommandTypesOfTheDataSet) {
  Database db(kPeople);
  Owned<TADODataSet> ds(db.Make<TADODataSet>());
  ds->SetCommandType(cmdTable);
  ds->SetCommandText("people");
  ds->Open();
  EXPECT_EQ(ds->RecordCount(), 4);
  EXPECT_TRUE(ds->Updatable());
  // Changing the command type closes the dataset.
  ds->SetCommandType(cmdUnknown);  // closes
  EXPECT_FALSE(ds->Active());
  // With cmdUnknown, a bare name opens as a table and a text with spaces runs as SQL: ids 3 and 4
  // give 2 rows.
  ds->Open();  // a bare name is a table
  EXPECT_EQ(ds->RecordCount(), 4);
  ds->SetCommandText("select name from people where id > 2");
  ds->Open();
  EXPECT_EQ(ds->RecordCount(), 2);
  ds->Close();
  ds->SetCommandType(cmdTable);
  // As cmdTable the whole text is quoted as one name, so it names no table and nothing in it runs;
  // the count of 4 later shows the table survived.
  ds->SetCommandText("people\"; DROP TABLE people; --");  // a name, quoted: no such table
  EXPECT_THROW(ds->Open(), EDatabaseError);
  // Stored procedures raise.
  ds->SetCommandType(cmdStoredProc);
  EXPECT_THROW(ds->Open(), EDatabaseError);
  EXPECT_EQ(Scalar(db.Connection.get(), "SELECT count(*) FROM people"), 4);
  Owned<TADOTable> table(db.Make<TADOTable>());
  table->SetTableName("people");
  // Rome's Bob, then Oslo's Ann and Cid by name; under DESC, Dee's Null city comes last.
  table->SetIndexFieldNames("city DESC;name");
  table->Open();
  EXPECT_EQ(Column(table.get(), "name"), (std::vector<std::string>{"Bob", "Ann", "Cid", "Dee"}));
}

TEST(ADODataSet, FailuresCarrySQLiteMessages) {
  Database db(kPeople);
  Owned<TADOQuery> q(db.Make<TADOQuery>());
  q->SQL()->SetText("SELECT * FROM nowhere");
  try {
    q->Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("no such table: nowhere"), String::npos) << e.Message();
  }
  q->SQL()->SetText("DELETE FROM people");
  // A statement that gives no rows is refused by Open, not run.
  EXPECT_THROW(q->Open(), EDatabaseError);  // returns no records: not run
  q->SQL()->SetText("SELECT 1; DELETE FROM people");
  // Text holding two statements is refused as well.
  EXPECT_THROW(q->Open(), EDatabaseError);  // one statement at a time
  q->SQL()->SetText("SELECT count(*) AS n FROM people");
  q->Open();
  EXPECT_EQ(q->FieldByName("n")->AsInteger(), 4);
  // A query with no connection raises on Open.
  Owned<TADOQuery> orphan(TADOQuery::Create(nullptr));
  orphan->SQL()->SetText("SELECT 1");
  EXPECT_THROW(orphan->Open(), EDatabaseError);
}

TEST(ADODataSet, ExecSQLRunsCommandsWithParameters) {
  Database db(kPeople);
  Owned<TADOQuery> q(db.Make<TADOQuery>());
  q->SQL()->SetText("UPDATE people SET score = :score WHERE city = :city");
  q->Parameters()->ParamByName("score")->SetValue(1.5);
  q->Parameters()->ParamByName("city")->SetValue("Oslo");
  // ExecSQL gives the rows changed: Ann and Cid, the two in Oslo.
  EXPECT_EQ(q->ExecSQL(), 2);
  EXPECT_EQ(q->RowsAffected(), 2);
  q->SQL()->SetText("SELECT sum(score) AS s FROM people");
  q->Open();
  // Ann and Cid now score 1.5 each, plus Bob's 9.25; Dee's Null adds nothing to sum.
  EXPECT_DOUBLE_EQ(q->FieldByName("s")->AsFloat(), 1.5 * 2 + 9.25);
}

TEST(ADODataSet, JoinsAndExpressionsAreReadOnly) {
  Database db(kPeople);
  db.Connection->Database().Execute("CREATE TABLE pets (id INTEGER PRIMARY KEY, owner INT, name VARCHAR(10));"
                         "INSERT INTO pets VALUES (1, 1, 'Rex');");
  Owned<TADOQuery> q(db.Make<TADOQuery>());
  q->SQL()->SetText("SELECT p.id, p.name, o.name FROM pets p JOIN people o ON o.id = p.owner");
  q->Open();
  // Rows of a join cannot be modified, and Edit raises.
  EXPECT_FALSE(q->CanModify());
  // The second column called name becomes name_1 and holds the owner's name.
  EXPECT_EQ(q->FieldByName("name_1")->AsString(), "Ann");  // a repeated name gets a number
  EXPECT_THROW(q->Edit(), EDatabaseError);
  q->Close();
  // Without the key in the result, rows cannot be found again to write them back, and CanModify is
  // false.
  q->SQL()->SetText("SELECT name FROM people");  // no key in the result
  q->Open();
  EXPECT_FALSE(q->CanModify());
  q->Close();
  q->SQL()->SetText("SELECT id, name, upper(name) AS shout FROM people");
  q->Open();
  // With id present the query is editable, but an expression column stays read-only and a NOT NULL
  // column is Required.
  EXPECT_TRUE(q->CanModify());
  EXPECT_TRUE(q->FieldByName("shout")->ReadOnly());
  EXPECT_TRUE(q->FieldByName("name")->Required());
}

}  // namespace

// Closed cursors hand their prepared statement back for reuse: a reopened query must start
// afresh, see schema changes, and two open cursors of one text must not share a statement.
TEST(ADODataSet, ReopenedQueriesStartAfresh) {
  Database db(kPeople);
  Owned<TADOQuery> a(db.Make<TADOQuery>(clUseServer));
  Owned<TADOQuery> b(db.Make<TADOQuery>(clUseServer));
  a->SQL()->SetText("SELECT * FROM people ORDER BY id");
  b->SQL()->SetText("SELECT * FROM people ORDER BY id");
  a->Open();
  a->Next();
  // b must get a statement of its own: b starts at Ann while a stays on Bob.
  b->Open();  // while a's cursor is half read
  EXPECT_EQ(b->FieldByName("name")->AsString(), "Ann");
  EXPECT_EQ(a->FieldByName("name")->AsString(), "Bob");
  a->Close();
  b->Close();

  db.Connection->Execute("ALTER TABLE people ADD COLUMN rank INTEGER DEFAULT 5");
  // Opened again after the schema change, a sees the new column and starts from the first row.
  a->Open();
  ASSERT_NE(a->FindField("rank"), nullptr);
  EXPECT_EQ(a->FieldByName("name")->AsString(), "Ann");
  EXPECT_EQ(a->FieldByName("rank")->AsInteger(), 5);
  a->Close();

  // The tables are made again after the database is reopened, and a's next open must run against
  // them.
  db.Connection->Close();  // idle statements go with the database
  db.Connection->Open();
  db.Connection->Database().Execute(kPeople);
  a->Open();
  EXPECT_EQ(Column(a.get(), "name"), (std::vector<std::string>{"Ann", "Bob", "Cid", "Dee"}));
}

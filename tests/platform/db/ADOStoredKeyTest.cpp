// Edits and deletes of ADO records whose stored key their fields read as another value (a blob
// in a text key, a text holding a NUL, a date in another form): the write finds the record's own
// row, never the row whose key is that other value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "platform/db/ADODataSet.h"
#include "platform/rtl/DateUtils.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// The table holds the odd row (named 'odd', its key as stored) and the row 'one' whose key is
// what the odd key reads as, then 'two'.
struct KeyCase {
  const char* Name;
  const char* KeyType;
  const char* OddKey;  // SQL of the odd row's key
  const char* OneKey;  // SQL of the key the odd one reads as
};

const KeyCase kKeyCases[] = {
    {"BlobInTextKey", "VARCHAR(10)", "x'6f6e65'", "'one'"},
    {"NonUtf8BlobInTextKey", "VARCHAR(10)", "x'ff6f'", "CAST(x'ff6f' AS TEXT)"},
    {"TextWithNul", "VARCHAR(10)", "CAST(x'6f6e65007a' AS TEXT)", "'one'"},
    {"TextLongerThanItsField", "VARCHAR(3)", "'onerous'", "'one'"},
    {"IsoDateTimeWithT", "DATETIME", "'2026-03-01T10:00:00'", "'2026-03-01 10:00:00'"},
    {"DateWithoutSeconds", "DATETIME", "'2026-03-01 10:00'", "'2026-03-01 10:00:00'"},
    {"TextInBlobKey", "BLOB", "'one'", "x'6f6e65'"},
};

using KeyParams = std::tuple<KeyCase, TCursorLocation, bool>;  // case, cursor, WITHOUT ROWID

struct StoredKeyFixture : ::testing::TestWithParam<KeyParams> {
  Owned<TADOConnection> Connection{TADOConnection::Create(nullptr)};
  Owned<TADOQuery> Parts{TADOQuery::Create(nullptr)};

  void SetUp() override {
    const auto& [key, cursor, withoutRowId] = GetParam();
    Connection->SetConnectionString("Data Source=:memory:");
    Connection->Open();
    Connection->Database().Execute(String("CREATE TABLE parts (code ") + key.KeyType +
                                   " PRIMARY KEY, name VARCHAR(20))" + (withoutRowId ? " WITHOUT ROWID" : "") + ";" +
                                   "INSERT INTO parts VALUES (" + key.OddKey + ", 'odd');" +
                                   "INSERT INTO parts VALUES (" + key.OneKey + ", 'one');" +
                                   "INSERT INTO parts VALUES ('two', 'two');");
    Parts->SetConnection(Connection.get());
    Parts->SetCursorLocation(cursor);
    Parts->SQL()->SetText("SELECT code, name FROM parts");
    Parts->Open();
  }
  // The names of the rows, each with its key as stored (type and bytes), in key order.
  String Rows() {
    TSQLiteStatement rows(Connection->Database(),
                          "SELECT group_concat(name || ':' || typeof(code) || ':' || hex(code), ',') "
                          "FROM (SELECT * FROM parts ORDER BY name)");
    rows.Step();
    return String(rows.ColumnText(0));
  }
  String StoredKeyOf(const char* name) {
    TSQLiteStatement row(Connection->Database(), "SELECT typeof(code) || ':' || hex(code) FROM parts WHERE name = ?");
    row.BindText(1, name);
    return row.Step() ? String(row.ColumnText(0)) : String("<none>");
  }
};

TEST_P(StoredKeyFixture, EditAndDeleteReachTheRecordsOwnRow) {
  const String oddKey = StoredKeyOf("odd");
  const String oneKey = StoredKeyOf("one");
  ASSERT_NE(oddKey, oneKey);

  ASSERT_TRUE(Parts->Locate("name", "odd", {}));
  Parts->Edit();
  Parts->FieldByName("name")->SetAsString("even");
  Parts->Post();
  EXPECT_EQ(StoredKeyOf("even"), oddKey) << Rows();
  EXPECT_EQ(StoredKeyOf("one"), oneKey) << Rows();

  // The key is still known after the post: a second edit and the delete find the row again.
  Parts->Edit();
  Parts->FieldByName("name")->SetAsString("odd");
  Parts->Post();
  EXPECT_EQ(StoredKeyOf("odd"), oddKey) << Rows();
  Parts->Delete();
  EXPECT_EQ(StoredKeyOf("odd"), "<none>") << Rows();
  EXPECT_EQ(StoredKeyOf("one"), oneKey) << Rows();
  EXPECT_EQ(StoredKeyOf("two"), "text:74776F") << Rows();

  // The row whose key the odd one read as is still the record the grid shows, and is written.
  ASSERT_TRUE(Parts->Locate("name", "one", {}));
  Parts->Delete();
  EXPECT_EQ(Rows(), "two:text:74776F");
}

std::string KeyCaseName(const ::testing::TestParamInfo<KeyParams>& info) {
  const KeyCase& key = std::get<0>(info.param);
  return std::string(key.Name) + (std::get<1>(info.param) == clUseClient ? "Client" : "Server") +
         (std::get<2>(info.param) ? "WithoutRowId" : "RowId");
}

INSTANTIATE_TEST_SUITE_P(Keys, StoredKeyFixture,
                         ::testing::Combine(::testing::ValuesIn(kKeyCases), ::testing::Values(clUseClient, clUseServer),
                                            ::testing::Bool()),
                         KeyCaseName);

// A key several rows hold (SQLite lets a rowid table keep Nulls in a primary key) finds no single
// row: the write is refused by name and changes none of them.
TEST(ADOStoredKey, AKeySeveralRowsHoldIsRefusedAndChangesNoRow) {
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  connection->SetConnectionString("Data Source=:memory:");
  connection->Open();
  connection->Database().Execute("CREATE TABLE parts (code VARCHAR(10) PRIMARY KEY, name VARCHAR(20));"
                                 "INSERT INTO parts VALUES (NULL, 'odd'), (NULL, 'one'), ('two', 'two');");
  Owned<TADOTable> parts(TADOTable::Create(nullptr));
  parts->SetConnection(connection.get());
  parts->SetTableName("parts");
  parts->Open();
  ASSERT_TRUE(parts->Locate("name", "odd", {}));
  parts->Edit();
  parts->FieldByName("name")->SetAsString("even");
  try {
    parts->Post();
    ADD_FAILURE() << "the post wrote";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "The record was not changed: its key is held by 2 rows of 'parts'");
  }
  EXPECT_EQ(parts->State(), dsEdit);
  parts->Cancel();
  EXPECT_THROW(parts->Delete(), EDatabaseError);
  TSQLiteStatement rows(connection->Database(), "SELECT group_concat(name, ',') FROM (SELECT name FROM parts ORDER BY name)");
  rows.Step();
  EXPECT_EQ(String(rows.ColumnText(0)), "odd,one,two");
}

// A record added with a key kept as stored (a date) is found by what the database stored, and the
// keys of the rows read before stay theirs.
TEST(ADOStoredKey, AnAddedRecordIsFoundByTheKeyTheDatabaseStored) {
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  connection->SetConnectionString("Data Source=:memory:");
  connection->Open();
  connection->Database().Execute("CREATE TABLE visits (at DATETIME PRIMARY KEY, note VARCHAR(20)) WITHOUT ROWID;"
                                 "INSERT INTO visits VALUES ('2026-01-01T08:00:00', 'first'), ('2026-02-01 09:00', 'second');");
  Owned<TADOTable> visits(TADOTable::Create(nullptr));
  visits->SetConnection(connection.get());
  visits->SetTableName("visits");
  visits->Open();
  visits->Append();
  visits->FieldByName("at")->SetAsDateTime(EncodeDate(2026, 3, 1) + EncodeTime(10, 0, 0, 0));
  visits->FieldByName("note")->SetAsString("new");
  visits->Post();
  visits->Edit();
  visits->FieldByName("note")->SetAsString("added");
  visits->Post();
  ASSERT_TRUE(visits->Locate("note", "second", {}));
  visits->Delete();
  ASSERT_TRUE(visits->Locate("note", "first", {}));
  visits->Edit();
  visits->FieldByName("note")->SetAsString("kept");
  visits->Post();
  TSQLiteStatement rows(connection->Database(), "SELECT group_concat(at || '=' || note, ',') FROM visits");
  rows.Step();
  EXPECT_EQ(String(rows.ColumnText(0)), "2026-01-01T08:00:00=kept,2026-03-01 10:00:00=added");
}

// A grid over a view with INSTEAD OF triggers writes the view, so that its triggers run; SQLite
// counts no row they write, so the view itself says whether the change was made.
struct ViewFixture : ::testing::TestWithParam<TCursorLocation> {
  Owned<TADOConnection> Connection{TADOConnection::Create(nullptr)};
  Owned<TADOQuery> Parts{TADOQuery::Create(nullptr)};
  void SetUp() override {
    Connection->SetConnectionString("Data Source=:memory:");
    Connection->Open();
    Connection->Database().Execute(
        "CREATE TABLE parts (code VARCHAR(10) PRIMARY KEY, name VARCHAR(20), qty INT);"
        "INSERT INTO parts VALUES ('a', 'bolt', 1), ('b', 'nut', 2), ('c', 'gear', 3);"
        "CREATE TABLE log (what TEXT);"
        "CREATE VIEW shown AS SELECT code AS ref, name AS title, qty FROM parts WHERE name <> 'hidden';"
        "CREATE TRIGGER shown_update INSTEAD OF UPDATE ON shown WHEN old.ref <> 'c' BEGIN "
        "  UPDATE parts SET name = new.title, qty = new.qty WHERE code = old.ref;"
        "  INSERT INTO log VALUES ('update ' || old.ref); END;"
        "CREATE TRIGGER shown_delete INSTEAD OF DELETE ON shown WHEN old.ref <> 'c' BEGIN "
        "  DELETE FROM parts WHERE code = old.ref;"
        "  INSERT INTO log VALUES ('delete ' || old.ref); END;");
    Parts->SetConnection(Connection.get());
    Parts->SetCursorLocation(GetParam());
    Parts->SQL()->SetText("SELECT ref AS code, title, qty FROM shown ORDER BY ref");
    Parts->Open();
  }
  String Query(const char* sql) {
    TSQLiteStatement rows(Connection->Database(), sql);
    rows.Step();
    return rows.ColumnIsNull(0) ? String("<null>") : String(rows.ColumnText(0));
  }
  std::string ErrorOf(const std::function<void()>& write) {
    try {
      write();
    } catch (const EDatabaseError& e) {
      return e.Message();
    }
    return "(no error)";
  }
};

TEST_P(ViewFixture, TheViewsTriggersWriteAndTheOutcomeIsReadFromTheView) {
  EXPECT_EQ(Parts->UpdateTableName(), "shown");
  ASSERT_TRUE(Parts->Locate("code", "a", {}));
  Parts->Edit();
  Parts->FieldByName("qty")->SetAsInteger(10);
  EXPECT_EQ(ErrorOf([&] { Parts->Post(); }), "(no error)");
  ASSERT_TRUE(Parts->Locate("code", "b", {}));
  EXPECT_EQ(ErrorOf([&] { Parts->Delete(); }), "(no error)");
  EXPECT_EQ(Query("SELECT group_concat(code || name || qty, ',') FROM parts"), "abolt10,cgear3");
  EXPECT_EQ(Query("SELECT group_concat(what, ',') FROM log"), "update a,delete b");

  // The triggers leave 'c' alone: the view still shows the old values, and says so.
  ASSERT_TRUE(Parts->Locate("code", "c", {}));
  Parts->Edit();
  Parts->FieldByName("qty")->SetAsInteger(30);
  EXPECT_EQ(ErrorOf([&] { Parts->Post(); }),
            "The record was not changed: the view 'shown' does not show the change after its triggers ran");
  EXPECT_EQ(Parts->State(), dsEdit);
  Parts->Cancel();
  EXPECT_EQ(ErrorOf([&] { Parts->Delete(); }),
            "The record was not deleted: the view 'shown' does not show the change after its triggers ran");
  EXPECT_EQ(Query("SELECT group_concat(code || name || qty, ',') FROM parts"), "abolt10,cgear3");

  // A record the view no longer shows was changed by another user, as for a table.
  ASSERT_TRUE(Parts->Locate("code", "a", {}));
  Connection->Database().Execute("UPDATE parts SET name = 'hidden' WHERE code = 'a'");
  EXPECT_NE(ErrorOf([&] { Parts->Delete(); }).find("another user changed or deleted it"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cursors, ViewFixture, ::testing::Values(clUseClient, clUseServer),
                         [](const auto& cursor) { return cursor.param == clUseClient ? "Client" : "Server"; });

}  // namespace

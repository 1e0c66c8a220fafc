// Edits of ADO datasets written back to the SQLite file: round trips, failures that keep the
// user's values, and tables whose names need quoting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/db/ADODataSet.h"
#include "platform/rtl/DateUtils.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// A database file in a fresh folder, removed at the end.
struct DatabaseFile {
  std::filesystem::path Folder;
  String Path;
  DatabaseFile() {
    char pattern[] = "/tmp/vnx-ado-XXXXXX";
    Folder = mkdtemp(pattern);
    Path = (Folder / "test.db").string();
  }
  ~DatabaseFile() { std::filesystem::remove_all(Folder); }
  TADOConnection* Connect(const String& extra = String()) const {
    TADOConnection* connection = TADOConnection::Create(nullptr);
    connection->SetConnectionString("Data Source=" + Path + ";Mode=Create" + extra);
    connection->Open();
    return connection;
  }
};

const char* const kSchema =
    "CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL UNIQUE, "
    "  qty INT CHECK (qty >= 0), added DATE, state VARCHAR(10) DEFAULT 'new');"
    "INSERT INTO items (name, qty, added) VALUES ('bolt', 10, '2024-01-05');"
    "INSERT INTO items (name, qty, added) VALUES ('nut', 20, '2024-02-06');"
    "INSERT INTO items (name, qty, added) VALUES ('gear', 5, NULL);";

// A second connection's view of one value.
String Read(const DatabaseFile& file, const String& sql) {
  Owned<TADOConnection> other(file.Connect());
  TSQLiteStatement statement(other->Database(), sql);
  if (!statement.Step()) return "<none>";
  return statement.ColumnIsNull(0) ? String("<null>") : String(statement.ColumnText(0));
}

struct EditingFixture : ::testing::TestWithParam<TCursorLocation> {
  DatabaseFile File;
  Owned<TADOConnection> Connection{File.Connect()};
  Owned<TADOTable> Items{TADOTable::Create(nullptr)};
  void SetUp() override {
    Connection->Database().Execute(kSchema);
    Items->SetConnection(Connection.get());
    Items->SetCursorLocation(GetParam());
    Items->SetTableName("items");
    Items->Open();
  }
};

TEST_P(EditingFixture, EditPostInsertDeleteReachTheFile) {
  ASSERT_TRUE(Items->Locate("name", "nut", {}));
  Items->Edit();
  Items->FieldByName("qty")->SetAsInteger(21);
  Items->FieldByName("added")->SetAsDateTime(EncodeDate(2024, 3, 7));
  Items->Post();
  EXPECT_EQ(Read(File, "SELECT qty || ' ' || added FROM items WHERE name = 'nut'"), "21 2024-03-07");

  Items->Append();
  Items->FieldByName("name")->SetAsString("washer");
  Items->FieldByName("qty")->SetAsInteger(100);
  Items->Post();
  // The database's key and default come back into the record.
  EXPECT_EQ(Items->FieldByName("id")->AsInteger(), 4);
  EXPECT_EQ(Items->FieldByName("state")->AsString(), "new");
  EXPECT_EQ(Read(File, "SELECT qty || ' ' || state FROM items WHERE id = 4"), "100 new");

  ASSERT_TRUE(Items->Locate("name", "bolt", {}));
  Items->Delete();
  EXPECT_EQ(Read(File, "SELECT count(*) FROM items WHERE name = 'bolt'"), "0");
  EXPECT_EQ(Items->RecordCount(), 3);

  Items->Requery();  // read back from the file
  EXPECT_EQ(ScanIds(Items.get(), "id"), (std::vector<int>{2, 3, 4}));
  Items->Locate("id", 2, {});
  EXPECT_EQ(Items->FieldByName("qty")->AsInteger(), 21);
  EXPECT_EQ(Items->FieldByName("added")->AsDateTime(), EncodeDate(2024, 3, 7));
}

// The command's own expressions over the row (a cast of a defaulted column, a figure worked out
// from others, a parameter) show what the file gives the written row, after an insert and after
// an update, as a new read of the command would; the written columns stay the typed ones.
TEST_P(EditingFixture, ThePostReadsTheCommandsExpressionsOfTheRowBack) {
  Owned<TADOQuery> q(TADOQuery::Create(nullptr));
  q->SetConnection(Connection.get());
  q->SetCursorLocation(GetParam());
  q->SQL()->SetText(
      "SELECT id, name, qty, CAST(coalesce(qty, 0) * 2 AS INTEGER) AS twice, upper(state) AS shout,\n"
      "  :tag AS tag\n"
      "FROM items i WHERE qty IS NULL OR qty >= :least ORDER BY i.id -- by the key");
  q->Parameters()->ParamByName("tag")->SetValue(Variant(String("t")));
  q->Parameters()->ParamByName("least")->SetValue(Variant(0));
  q->Open();
  ASSERT_TRUE(q->FieldByName("twice")->ReadOnly());
  q->Append();
  q->FieldByName("name")->SetAsString("washer");
  q->FieldByName("qty")->SetAsInteger(21);
  q->Post();
  EXPECT_EQ(q->FieldByName("id")->AsInteger(), 4);
  EXPECT_EQ(q->FieldByName("twice")->AsString(), "42");
  EXPECT_EQ(q->FieldByName("shout")->AsString(), "NEW") << "the column's default, as the command shows it";
  EXPECT_EQ(q->FieldByName("tag")->AsString(), "t");
  EXPECT_EQ(q->FieldByName("name")->AsString(), "washer");

  q->Edit();
  q->FieldByName("qty")->SetAsInteger(50);
  q->FieldByName("name")->SetAsString("big washer");
  q->Post();
  EXPECT_EQ(q->FieldByName("twice")->AsString(), "100");
  EXPECT_EQ(Read(File, "SELECT name || ' ' || qty || ' ' || state FROM items WHERE id = 4"), "big washer 50 new");
  // The same record read again by the command.
  q->Requery();
  ASSERT_TRUE(q->Locate("id", 4, {}));
  EXPECT_EQ(q->FieldByName("twice")->AsString(), "100");
  EXPECT_EQ(q->FieldByName("shout")->AsString(), "NEW");
}

TEST_P(EditingFixture, UpdateWritesOnlyTheChangedColumns) {
  Items->Locate("name", "gear", {});
  Connection->Execute("UPDATE items SET qty = 77 WHERE name = 'gear'");  // another writer, unseen
  Items->Edit();
  Items->FieldByName("state")->SetAsString("used");
  Items->Post();
  EXPECT_EQ(Read(File, "SELECT qty || ' ' || state FROM items WHERE name = 'gear'"), "77 used");
}

TEST_P(EditingFixture, CancelWritesNothing) {
  Items->Locate("name", "bolt", {});
  Items->Edit();
  Items->FieldByName("qty")->SetAsInteger(0);
  Items->Cancel();
  Items->Insert();
  Items->FieldByName("name")->SetAsString("spring");
  Items->Cancel();
  EXPECT_EQ(Read(File, "SELECT group_concat(name || qty, ',') FROM items"), "bolt10,nut20,gear5");
  EXPECT_EQ(Items->FieldByName("qty")->AsInteger(), 10);
}

// A control that answers the next change of a field by writing a text of its own that the field
// refuses, as a grid does with a text still pending in its editor when a list sets the value.
class RefusingLink : public TDataLink {
  VCL_CLASS(RefusingLink, TDataLink)
 public:
  RefusingLink() = default;
  bool Pending = false;

 protected:
  void RecordChanged(TField* field) override {
    if (!field || !Pending) return;
    Pending = false;
    field->SetAsString("+");
  }
};

// The record keeps a value whose change notice raised, and the post writes what the record shows.
TEST_P(EditingFixture, AValueKeptWhenItsChangeNoticeRaisesReachesTheFile) {
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  source->SetDataSet(Items.get());
  RefusingLink* link = RefusingLink::Create();
  auto release = Finally([&] { link->Free(); });
  link->SetDataSource(source.get());

  Items->Locate("name", "nut", {});
  Items->Edit();
  link->Pending = true;
  EXPECT_THROW(Items->FieldByName("qty")->SetAsInteger(7), EDatabaseError);
  EXPECT_EQ(Items->FieldByName("qty")->AsInteger(), 7);
  Items->Post();
  EXPECT_EQ(Items->FieldByName("qty")->AsInteger(), 7);
  EXPECT_EQ(Read(File, "SELECT qty FROM items WHERE name = 'nut'"), "7");

  Items->Append();
  Items->FieldByName("name")->SetAsString("washer");
  link->Pending = true;
  EXPECT_THROW(Items->FieldByName("qty")->SetAsInteger(3), EDatabaseError);
  Items->Post();
  EXPECT_EQ(Items->FieldByName("qty")->AsInteger(), 3);
  EXPECT_EQ(Read(File, "SELECT qty FROM items WHERE name = 'washer'"), "3");
}

TEST_P(EditingFixture, ConstraintViolationKeepsTheEditAndWritesNothing) {
  struct Case {
    const char* Field;
    Variant Bad;
    const char* Message;
  };
  const Case cases[] = {{"name", Variant("nut"), "UNIQUE constraint failed: items.name"},
                        {"qty", Variant(-1), "CHECK constraint failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Field);
    Items->Locate("name", "bolt", {});
    Items->Edit();
    Items->FieldByName(c.Field)->SetValue(c.Bad);
    try {
      Items->Post();
      FAIL() << "posted";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(c.Message), String::npos) << e.Message();
    }
    EXPECT_EQ(Items->State(), dsEdit);
    EXPECT_TRUE(VarSameValue(Items->FieldByName(c.Field)->Value(), c.Bad));
    EXPECT_EQ(Read(File, "SELECT name || qty FROM items WHERE id = 1"), "bolt10");
    Items->Cancel();
  }
  Items->Append();
  Items->FieldByName("name")->SetAsString("nut");
  EXPECT_THROW(Items->Post(), EDatabaseError);
  EXPECT_EQ(Items->State(), dsInsert);
  Items->FieldByName("name")->SetAsString("pin");  // corrected, the same insert goes through
  Items->Post();
  EXPECT_EQ(Read(File, "SELECT count(*) FROM items"), "4");
  EXPECT_EQ(Items->RecordCount(), 4);
}

TEST_P(EditingFixture, RequiredFieldStopsThePostBeforeTheDatabase) {
  Items->Append();
  Items->FieldByName("qty")->SetAsInteger(1);
  EXPECT_THROW(Items->Post(), EDatabaseError);  // name is NOT NULL without a default
  EXPECT_EQ(Items->State(), dsInsert);
  EXPECT_EQ(Read(File, "SELECT count(*) FROM items"), "3");
}

TEST_P(EditingFixture, LockedDatabaseRaisesAndTheRetrySucceeds) {
  Items->Close();  // a server cursor that is still reading keeps other connections from committing
  Owned<TADOConnection> other(File.Connect());
  other->Database().Execute("BEGIN EXCLUSIVE");
  Owned<TADOConnection> impatient(File.Connect(";Busy Timeout=0"));
  Owned<TADOTable> table(TADOTable::Create(nullptr));
  table->SetConnection(impatient.get());
  table->SetCursorLocation(GetParam());
  table->SetTableName("items");
  EXPECT_THROW(table->Open(), EDatabaseError);  // even reading waits for an exclusive lock
  other->Database().Execute("COMMIT");
  table->Open();
  other->Database().Execute("BEGIN IMMEDIATE");  // readers may go on, writers must wait
  table->Locate("name", "nut", {});
  table->Edit();
  table->FieldByName("qty")->SetAsInteger(3);
  try {
    table->Post();
    FAIL() << "posted";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("locked"), String::npos) << e.Message();
  }
  EXPECT_EQ(table->State(), dsEdit);
  EXPECT_EQ(table->FieldByName("qty")->AsInteger(), 3);
  other->Database().Execute("ROLLBACK");
  table->Post();
  EXPECT_EQ(Read(File, "SELECT qty FROM items WHERE name = 'nut'"), "3");
}

TEST_P(EditingFixture, ChangesOfAnotherUserAreReportedNotOverwritten) {
  Items->Locate("name", "gear", {});
  Connection->Execute("DELETE FROM items WHERE name = 'gear'");
  Items->Edit();
  Items->FieldByName("qty")->SetAsInteger(9);
  EXPECT_THROW(Items->Post(), EDatabaseError);
  Items->Cancel();
  EXPECT_THROW(Items->Delete(), EDatabaseError);
  EXPECT_EQ(Items->FieldByName("name")->AsString(), "gear");  // still shown: nothing was removed
}

// The database error a write raises; "(no error)" when it raises none.
template <class Write>
std::string ErrorOf(Write&& write) {
  try {
    write();
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
  return "(no error)";
}

// A trigger that ignores an update or a delete is named as what kept the record, not taken for
// another user; a record another user removed still is.
TEST_P(EditingFixture, ATriggerThatIgnoresAChangeIsNamed) {
  Connection->Execute("CREATE TRIGGER keep_bolt BEFORE UPDATE ON items WHEN old.name = 'bolt' "
                      "BEGIN SELECT RAISE(IGNORE); END");
  Connection->Execute("CREATE TRIGGER keep_nut BEFORE DELETE ON items WHEN old.name = 'nut' "
                      "BEGIN SELECT RAISE(IGNORE); END");
  Items->Locate("name", "bolt", {});
  Items->Edit();
  Items->FieldByName("qty")->SetAsInteger(9);
  EXPECT_NE(ErrorOf([&] { Items->Post(); }).find("The record was not changed: a trigger of 'items' ignored the change"),
            std::string::npos);
  Items->Cancel();
  Items->Locate("name", "nut", {});
  EXPECT_NE(ErrorOf([&] { Items->Delete(); }).find("The record was not deleted: a trigger of 'items' ignored the change"),
            std::string::npos);
  Items->Locate("name", "gear", {});
  Connection->Execute("DELETE FROM items WHERE name = 'gear'");
  Items->Edit();
  Items->FieldByName("qty")->SetAsInteger(9);
  EXPECT_NE(ErrorOf([&] { Items->Post(); }).find("another user changed or deleted it"), std::string::npos);
  Items->Cancel();
  EXPECT_EQ(Read(File, "SELECT qty FROM items WHERE name = 'bolt'"), "10");
  EXPECT_EQ(Read(File, "SELECT qty FROM items WHERE name = 'nut'"), "20");
}

// A record whose stored key its field cannot read (a text in a number key reads as Null) is
// neither changed nor deleted, and the message says why instead of blaming another user; the
// row whose key is Null, which the Null key would have found, is left alone.
TEST_P(EditingFixture, ARecordWhoseKeyCannotBeReadSaysSoAndChangesNoRow) {
  Connection->Database().Execute("CREATE TABLE parts (code INT PRIMARY KEY, name VARCHAR(20));"
                                 "INSERT INTO parts VALUES ('x1', 'odd');"
                                 "INSERT INTO parts VALUES (NULL, 'blank');");
  Owned<TADOTable> parts(TADOTable::Create(nullptr));
  parts->SetConnection(Connection.get());
  parts->SetCursorLocation(GetParam());
  parts->SetTableName("parts");
  parts->Open();
  ASSERT_TRUE(parts->Locate("name", "odd", {}));
  parts->Edit();
  parts->FieldByName("name")->SetAsString("even");
  const std::string posted = ErrorOf([&] { parts->Post(); });
  EXPECT_NE(posted.find("The record was not changed: its key field 'code' holds a stored value the field "
                        "cannot read (x1)"),
            std::string::npos)
      << posted;
  EXPECT_EQ(posted.find("another user"), std::string::npos) << posted;
  EXPECT_EQ(parts->State(), dsEdit);
  EXPECT_EQ(parts->FieldByName("name")->AsString(), "even");
  parts->Cancel();
  const std::string deleted = ErrorOf([&] { parts->Delete(); });
  EXPECT_NE(deleted.find("The record was not deleted: its key field 'code'"), std::string::npos) << deleted;
  EXPECT_EQ(parts->RecordCount(), 2);
  EXPECT_EQ(Read(File, "SELECT group_concat(code || ':' || name, ',') FROM parts WHERE code IS NOT NULL"), "x1:odd");
  EXPECT_EQ(Read(File, "SELECT name FROM parts WHERE code IS NULL"), "blank");
}

TEST_P(EditingFixture, RolledBackTransactionLeavesTheFileAsItWas) {
  Connection->BeginTrans();
  Items->Locate("name", "bolt", {});
  Items->Edit();
  Items->FieldByName("qty")->SetAsInteger(1);
  Items->Post();
  Items->Append();
  Items->FieldByName("name")->SetAsString("rivet");
  Items->Post();
  Connection->RollbackTrans();
  EXPECT_EQ(Read(File, "SELECT group_concat(name || qty, ',') FROM items"), "bolt10,nut20,gear5");
  Connection->BeginTrans();
  Items->Locate("name", "nut", {});
  Items->Delete();
  Connection->CommitTrans();
  EXPECT_EQ(Read(File, "SELECT count(*) FROM items"), "2");
}

INSTANTIATE_TEST_SUITE_P(Cursors, EditingFixture, ::testing::Values(clUseClient, clUseServer),
                         [](const auto& cursor) { return cursor.param == clUseClient ? "Client" : "Server"; });

TEST(ADOEditing, ServerCursorInsertDoesNotShowTheNewRowTwice) {
  DatabaseFile file;
  Owned<TADOConnection> connection(file.Connect());
  connection->Database().Execute(
      "CREATE TABLE n (id INTEGER PRIMARY KEY, v INT);"
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 500) "
      "INSERT INTO n (v) SELECT x FROM c;");
  Owned<TADOQuery> q(TADOQuery::Create(nullptr));
  q->SetConnection(connection.get());
  q->SetCursorLocation(clUseServer);
  q->SQL()->SetText("SELECT id, v FROM n");
  q->Open();
  q->MoveBy(3);
  q->Insert();
  q->FieldByName("v")->SetAsInteger(-1);
  q->Post();
  EXPECT_EQ(q->FieldByName("id")->AsInteger(), 501);
  EXPECT_EQ(q->RecordCount(), 501);
  EXPECT_EQ(Read(file, "SELECT count(*) FROM n"), "501");
}

TEST(ADOEditing, NamesThatNeedQuotingAndCompositeKeys) {
  DatabaseFile file;
  Owned<TADOConnection> connection(file.Connect());
  connection->Database().Execute(
      "CREATE TABLE \"order lines\" (\"order\" INT, \"line\"\"no\" INT, \"select\" VARCHAR(40), "
      "  PRIMARY KEY (\"order\", \"line\"\"no\"));"
      "INSERT INTO \"order lines\" VALUES (1, 1, 'a'), (1, 2, 'b'), (2, 1, 'c');");
  Owned<TADOTable> table(TADOTable::Create(nullptr));
  table->SetConnection(connection.get());
  table->SetTableName("order lines");
  table->Open();
  ASSERT_TRUE(table->Updatable());
  ASSERT_TRUE(table->Locate("order;line\"no", VarArrayOf({1, 2}), {}));
  table->Edit();
  table->FieldByName("select")->SetAsString("B'); DROP TABLE x; --");
  table->Post();
  table->Locate("order;line\"no", VarArrayOf({2, 1}), {});
  table->Delete();
  EXPECT_EQ(Read(file, "SELECT group_concat(\"select\", '|') FROM \"order lines\""), "a|B'); DROP TABLE x; --");
}

}  // namespace

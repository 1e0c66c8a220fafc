// TADOConnection: connection strings, opening files, transactions and its datasets.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/ADODataSet.h"
#include "platform/rtl/FormFiles.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// A folder made fresh under /tmp for one test and removed, with all it holds, when the test ends.
// mkdtemp fills in the X characters of the pattern in place, which is why the pattern is a
// writable array rather than a literal.
struct TempFolder {
  std::filesystem::path Path;
  TempFolder() {
    char pattern[] = "/tmp/vnx-adoc-XXXXXX";
    Path = mkdtemp(pattern);
  }
  ~TempFolder() { std::filesystem::remove_all(Path); }
  String File(const char* name) const { return (Path / name).string(); }
};

// Runs one statement straight on the connection's SQLite database and gives the first column of
// the first row as text. The step's result is not checked, so the statement must return a row.
String Scalar(TADOConnection* connection, const String& sql) {
  TSQLiteStatement statement(connection->Database(), sql);
  statement.Step();
  return String(statement.ColumnText(0));
}

TEST(ADOConnection, ConnectionStringParts) {
  struct Case {
    const char* Text;
    const char* Source;
    TSQLiteOpenMode Mode;
    Integer Timeout;
  };
  // A bare path or ":memory:" is the whole data source. Keys are matched whatever their case and
  // the spaces around them, a quoted value may hold a semicolon, and a Provider key leaves the
  // rest alone. Where Mode or Busy Timeout is missing, the test expects read-write and 5000.
  const Case cases[] = {
      {"/data/shop.db", "/data/shop.db", omReadWrite, 5000},
      {":memory:", ":memory:", omReadWrite, 5000},
      {"Provider=SQLite;Data Source=/a/b.db;Mode=Read", "/a/b.db", omReadOnly, 5000},
      {"data source = \"/a/x;y.db\" ; mode=Create; Busy Timeout=250", "/a/x;y.db", omCreate, 250},
      {"Database='/q.db'", "/q.db", omReadWrite, 5000},
  };
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    connection->SetConnectionString(c.Text);
    EXPECT_EQ(connection->DataSourceName(), c.Source);
    EXPECT_EQ(connection->OpenMode(), c.Mode);
    EXPECT_EQ(connection->BusyTimeout(), c.Timeout);
  }
  // A value that is not understood is accepted when the string is set; it raises only when that
  // part is asked for.
  connection->SetConnectionString("Data Source=x.db;Mode=Sideways");
  EXPECT_THROW(connection->OpenMode(), EDatabaseError);
  connection->SetConnectionString("Data Source=x.db;Busy Timeout=soon");
  EXPECT_THROW(connection->BusyTimeout(), EDatabaseError);
}

TEST(ADOConnection, MissingFileRaisesUnlessCreationIsAsked) {
  TempFolder folder;
  const String path = folder.File("shop.db");
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  connection->SetConnectionString(path);
  // Without Mode=Create, a missing file is not opened: the error carries SQLite's own words, and
  // no empty file is left behind.
  try {
    connection->Open();
    FAIL() << "opened";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("unable to open database file"), String::npos) << e.Message();
  }
  EXPECT_FALSE(connection->Connected());
  EXPECT_FALSE(std::filesystem::exists(path));
  connection->SetConnectionString("Data Source=" + path + ";Mode=Create");
  connection->Open();
  connection->Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, v INT)");
  EXPECT_TRUE(std::filesystem::exists(path));
  connection->Close();

  // A name that looks like a URI stays a file name.
  connection->SetConnectionString("Data Source=file:" + path + "?mode=memory;Mode=Read");
  EXPECT_THROW(connection->Open(), EDatabaseError);
}

TEST(ADOConnection, ReadOnlyModeRefusesWrites) {
  TempFolder folder;
  const String path = folder.File("ro.db");
  {
    Owned<TADOConnection> writer(TADOConnection::Create(nullptr));
    writer->SetConnectionString("Data Source=" + path + ";Mode=Create");
    writer->Database().Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, v INT); INSERT INTO t VALUES (1, 1);");
  }
  Owned<TADOConnection> reader(TADOConnection::Create(nullptr));
  reader->SetConnectionString("Data Source=" + path + ";Mode=Read");
  Owned<TADOTable> table(TADOTable::Create(nullptr));
  table->SetConnection(reader.get());
  table->SetTableName("t");
  table->Open();
  table->Edit();
  table->FieldByName("v")->SetAsInteger(2);
  // The refused post raises with SQLite's readonly message and leaves the table in dsEdit, so the
  // edit the user made is still there.
  try {
    table->Post();
    FAIL() << "posted";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("readonly"), String::npos) << e.Message();
  }
  EXPECT_EQ(table->State(), dsEdit);
}

TEST(ADOConnection, NestedTransactionsAreSavepoints) {
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  connection->SetConnectionString(":memory:");
  connection->Execute("CREATE TABLE t (v INT)");
  // BeginTrans gives the new level. Level 2 is a savepoint, so rolling it back undoes only the
  // insert of 2 and keeps level 1 open; the commit then keeps 1 and 3.
  EXPECT_EQ(connection->BeginTrans(), 1);
  connection->Execute("INSERT INTO t VALUES (?)", {1});
  EXPECT_EQ(connection->BeginTrans(), 2);
  connection->Execute("INSERT INTO t VALUES (?)", {2});
  connection->RollbackTrans();
  EXPECT_EQ(connection->TransactionLevel(), 1);
  // A named ":v" takes the argument list by position just as "?" does.
  connection->Execute("INSERT INTO t VALUES (:v)", {3});
  connection->CommitTrans();
  EXPECT_FALSE(connection->InTransaction());
  EXPECT_EQ(Scalar(connection.get(), "SELECT group_concat(v) FROM t"), "1,3");
  // A commit with no transaction open raises, and so does a statement given fewer arguments than
  // it has placeholders. Execute gives the rows changed: both of the two rows left.
  EXPECT_THROW(connection->CommitTrans(), EDatabaseError);
  EXPECT_THROW(connection->Execute("INSERT INTO t VALUES (?, ?)", {1}), EDatabaseError);
  EXPECT_EQ(connection->Execute("UPDATE t SET v = v + ?", {10}), 2);
}

TEST(ADOConnection, ClosingClosesTheDataSetsAndFreeingDetachesThem) {
  // A raw pointer rather than Owned, because the test frees the connection itself while the query
  // still points at it.
  TADOConnection* connection = TADOConnection::Create(nullptr);
  connection->SetConnectionString(":memory:");
  connection->Database().Execute("CREATE TABLE a (x INT); CREATE TABLE b (y INT); CREATE VIEW c AS SELECT * FROM a;");
  Owned<TADOQuery> q(TADOQuery::Create(nullptr));
  q->SetConnection(connection);
  q->SQL()->SetText("SELECT * FROM a");
  q->Open();
  ASSERT_EQ(connection->DataSetCount(), 1);
  Owned<TStringList> names(TStringList::Create());
  connection->GetTableNames(names.get());
  // GetTableNames lists views as well as tables, so the view c is there; an unknown table in
  // GetFieldNames raises.
  EXPECT_EQ(names->CommaText(), "a,b,c");
  connection->GetFieldNames("b", names.get());
  EXPECT_EQ(names->CommaText(), "y");
  EXPECT_THROW(connection->GetFieldNames("nope", names.get()), EDatabaseError);
  // Closing the connection closes its open datasets. Freeing it clears their Connection, and a
  // later Open raises instead of reaching a freed object.
  connection->Close();
  EXPECT_FALSE(q->Active());
  connection->Free();
  EXPECT_EQ(q->Connection(), nullptr);
  EXPECT_THROW(q->Open(), EDatabaseError);
}

// A program may point a form's connection elsewhere between reading the file and the components'
// Loaded (a global loading bracket): the connection then connects as the file says, over the
// database it was given, and not over the one the file named.
TEST(ADOConnection, ANewConnectionStringWhileLoadingKeepsTheConnectedTheFileGave) {
  TempFolder folder;
  const String path = folder.File("given.db");
  Owned<TComponent> holder(TComponent::Create(nullptr));
  // The loading bracket is opened before the read, so the file's "Connected = True" waits for
  // NotifyGlobalLoading. Finally ends the bracket even when an assertion leaves the test early.
  BeginGlobalLoading();
  auto endLoading = Finally([] { EndGlobalLoading(); });
  ReadComponentFromText(
      "object Holder: TComponent\n"
      "  object Connection: TADOConnection\n"
      "    ConnectionString = 'Data Source=" + folder.File("named.db") + "'\n"
      "    Connected = True\n"
      "  end\n"
      "end\n",
      holder.get());
  auto* connection = static_cast<TADOConnection*>(holder->FindComponent("Connection"));
  ASSERT_NE(connection, nullptr);
  // Set between the read and the notify: the test expects the connection to open this database,
  // with this Mode=Create, and named.db never to be made.
  connection->SetConnectionString("Data Source=" + path + ";Mode=Create");
  NotifyGlobalLoading();
  EXPECT_TRUE(connection->Connected());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(folder.File("named.db")));
}

}  // namespace

// The database failing under a grid that edits a real SQLite file: another program's lock, a
// read-only file or folder, a full disk, constraints that refuse a row, and the file deleted or
// replaced while shown. Each time the user is told why, the record keeps what the user typed,
// nothing reaches another file, and the post goes through once the cause is gone.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "grid/model/Column.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DBConsts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "tests/grid/GridDatabaseFileSupport.h"

namespace gridtest {
namespace {

const char* const kSchema =
    "CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL UNIQUE, "
    "  qty INT CHECK (qty >= 0), state VARCHAR(10) DEFAULT 'new');"
    "INSERT INTO items (name, qty) VALUES ('bolt', 10), ('nut', 20), ('gear', 5);";

using dbtest::TOrdinaryUser;

// Sets or clears the file's immutable flag; false where that cannot be done (no root, or a file
// system without the flag).
bool SetImmutable(const std::string& file, bool on) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

class GridDatabaseFaults : public GridDatabaseFileTest {
 protected:
  void SetUp() override {
    GridDatabaseFileTest::SetUp();
    Input.Reset();
    Owned<TADOConnection> maker(Connect(";Mode=Create"));
    maker->Database().Execute(kSchema);
  }
  void TearDown() override {
    Input.Reset();
    GridDatabaseFileTest::TearDown();
  }
  void BeforeRemovingFolder() override { SetImmutable(path, false); }

  // The application's connection, the items table and a focused editing grid over it.
  void OpenGrid(const String& extra = String()) {
    connection = Connect(extra, form);
    items = TADOTable::Create(form);
    items->SetConnection(connection);
    items->SetTableName("items");
    items->Open();
    grid = PlaceGrid(items);
    for (const char* name : {"name", "qty", "state"}) grid->Columns()->Add()->SetFieldName(name);
    grid->SetOptions(grid->Options() + dgEditing);
    ShowForm();
    grid->SetFocus();
    Pump();
  }
  void CloseGrid() {
    vcl::Free(grid);
    vcl::Free(source);
    vcl::Free(items);
    vcl::Free(connection);
  }
  void Key(Word key, TShiftState shift = {}) {
    Input.Key(key, shift);
    Pump();
  }
  // Types the text into the field's cell of the record with that name and stores it in the
  // record (the record stays in edit).
  void TypeInto(const char* recordName, const char* field, const String& text) {
    ASSERT_TRUE(items->Locate("name", recordName, {}));
    grid->SetSelectedField(items->FieldByName(field));
    Pump();
    Input.Type(text);
    Key(VK_RETURN);
    ASSERT_TRUE(items->State() == dsEdit || items->State() == dsInsert);
  }
  // A new record with the name and quantity typed into its cells (the record stays in insert).
  void TypeNewRecord(const char* name, const char* qty) {
    Key(VK_INSERT);
    ASSERT_EQ(items->State(), dsInsert);
    grid->SetSelectedField(items->FieldByName("name"));
    Input.Type(name);
    Key(VK_TAB);
    Input.Type(qty);
    Key(VK_RETURN);
  }

  TADOConnection* connection = nullptr;
  TADOTable* items = nullptr;
  TVnDBGrid* grid = nullptr;
};

TEST_F(GridDatabaseFaults, ALockOfAnotherProgramFailsThePostUntilItIsReleased) {
  OpenGrid();
  Owned<TADOConnection> other(Connect());
  other->Database().Execute("BEGIN IMMEDIATE");
  TypeInto("nut", "qty", "7");
  Key(VK_DOWN);  // leaving the record posts it
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(LastError().find("is locked by another program"), String::npos) << LastError();
  EXPECT_EQ(items->State(), dsEdit);
  EXPECT_EQ(items->FieldByName("name")->AsString(), "nut");
  EXPECT_EQ(items->FieldByName("qty")->AsInteger(), 7);
  other->Database().Execute("ROLLBACK");
  EXPECT_EQ(Stored("SELECT qty FROM items WHERE name = 'nut'"), "20");

  Key(VK_DOWN);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(items->State(), dsBrowse);
  EXPECT_EQ(Stored("SELECT qty FROM items WHERE name = 'nut'"), "7");
}

TEST_F(GridDatabaseFaults, AReadOnlyFileOrFolderSaysWhyAndKeepsTheEdit) {
  struct Case {
    const char* What;
    bool Folder;  // the folder is read-only, else the file
    const char* Why;
  };
  const Case cases[] = {{"read-only file", false, "is open for reading only"},
                        {"read-only folder", true, "folder of the database"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    errors.clear();
    std::filesystem::permissions(path, std::filesystem::perms(c.Folder ? 0666 : 0444));
    std::filesystem::permissions(folder, std::filesystem::perms(c.Folder ? 0555 : 0777));
    {
      TOrdinaryUser user;
      if (!user.Holds()) GTEST_SKIP() << "a root run that cannot act as an ordinary user";
      OpenGrid();
      TypeInto("bolt", "qty", "11");
      Key(VK_DOWN);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(LastError().find(c.Why), String::npos) << LastError();
      EXPECT_EQ(items->State(), dsEdit);
      EXPECT_EQ(items->FieldByName("qty")->AsInteger(), 11);
    }
    EXPECT_EQ(Stored("SELECT qty FROM items WHERE name = 'bolt'"), "10");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // no journal left behind

    // Writable again: the same post goes through.
    std::filesystem::permissions(path, std::filesystem::perms(0666));
    std::filesystem::permissions(folder, std::filesystem::perms(0777));
    Key(VK_DOWN);
    EXPECT_EQ(items->State(), dsBrowse) << LastError();
    EXPECT_EQ(Stored("SELECT qty FROM items WHERE name = 'bolt'"), "11");
    CloseGrid();
    Owned<TADOConnection> fix(Connect());
    fix->Execute("UPDATE items SET qty = 10 WHERE name = 'bolt'");
  }
}

TEST_F(GridDatabaseFaults, AFullDiskFailsTheInsertAndLeavesTheFileWhole) {
  OpenGrid();
  // The database may grow by one page, which rows of another program then fill.
  Owned<TADOConnection> filler(Connect());
  TSQLiteStatement pages(filler->Database(), "PRAGMA page_count");
  ASSERT_TRUE(pages.Step());
  const Int64 limit = pages.ColumnInt64(0) + 1;
  pages.Finalize();
  filler->Execute("PRAGMA synchronous = OFF");
  for (Integer i = 0;; ++i) {
    filler->Execute("PRAGMA max_page_count = " + IntToStr(static_cast<Integer>(limit)));
    try {
      filler->Execute("INSERT INTO items (name, qty) VALUES (?, 0)", {Variant("filler " + IntToStr(i))});
    } catch (const EDatabaseError&) {
      break;
    }
    ASSERT_LT(i, 1000) << "the page limit does not hold";
  }
  const String count = Stored("SELECT count(*) FROM items");
  connection->Execute("PRAGMA max_page_count = " + IntToStr(static_cast<Integer>(limit)));

  TypeNewRecord("washer", "100");
  Key(VK_UP);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(LastError().find("disk is full"), String::npos) << LastError();
  EXPECT_EQ(items->State(), dsInsert);
  EXPECT_EQ(items->FieldByName("name")->AsString(), "washer");
  EXPECT_EQ(items->FieldByName("qty")->AsInteger(), 100);
  EXPECT_EQ(Stored("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(Stored("SELECT count(*) FROM items"), count);

  // Room again: the same insert is written.
  connection->Execute("PRAGMA max_page_count = 1000000");
  Key(VK_UP);
  EXPECT_EQ(items->State(), dsBrowse) << LastError();
  EXPECT_EQ(Stored("SELECT qty FROM items WHERE name = 'washer'"), "100");
}

TEST_F(GridDatabaseFaults, AConstraintThatRefusesTheRowIsNamedAndTheValuesStay) {
  struct Case {
    const char* Record;
    const char* Field;
    const char* Typed;
    const char* Message;
  };
  const Case cases[] = {
      {"nut", "name", "bolt", "UNIQUE constraint failed: items.name"},
      {"nut", "qty", "-3", "CHECK constraint failed"},
  };
  OpenGrid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    errors.clear();
    TypeInto(c.Record, c.Field, c.Typed);
    Key(VK_DOWN);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(LastError().find(c.Message), String::npos) << LastError();
    EXPECT_EQ(items->State(), dsEdit);
    EXPECT_EQ(items->FieldByName(c.Field)->AsString(), c.Typed);
    Key(VK_ESCAPE);  // the user gives up this edit
    Key(VK_ESCAPE);
    EXPECT_EQ(items->State(), dsBrowse);
  }
  // A new record without the name the table requires: the field is named, nothing is written.
  errors.clear();
  Key(VK_INSERT);
  grid->SetSelectedField(items->FieldByName("qty"));
  Input.Type("4");
  Key(VK_RETURN);
  Key(VK_UP);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(LastError().find("'name'"), String::npos) << LastError();
  EXPECT_EQ(items->State(), dsInsert);
  EXPECT_EQ(items->FieldByName("qty")->AsInteger(), 4);
  EXPECT_EQ(Stored("SELECT count(*) FROM items"), "3");
  EXPECT_EQ(Stored("SELECT group_concat(name || ':' || qty) FROM items"), "bolt:10,nut:20,gear:5");
}

TEST_F(GridDatabaseFaults, AFileDeletedOrReplacedWhileShownIsReportedAndNotWritten) {
  struct Case {
    const char* What;
    bool Replace;
  };
  for (const Case& c : {Case{"deleted", false}, Case{"replaced", true}}) {
    SCOPED_TRACE(c.What);
    errors.clear();
    OpenGrid();
    const String other = (folder / "other.db").string();
    if (c.Replace) {
      Owned<TADOConnection> maker(TADOConnection::Create(nullptr));
      maker->SetConnectionString("Data Source=" + other + ";Mode=Create");
      maker->Open();
      maker->Database().Execute("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, qty INT, state TEXT);"
                                "INSERT INTO items (name, qty) VALUES ('other', 1)");
      maker->Close();
      std::filesystem::rename(other, path);  // another program saves its own file in its place
    } else {
      std::filesystem::remove(path);
    }

    TypeInto("gear", "qty", "9");
    Key(VK_DOWN);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(LastError().find("was deleted, moved or replaced"), String::npos) << LastError();
    EXPECT_EQ(items->State(), dsEdit);
    EXPECT_EQ(items->FieldByName("qty")->AsInteger(), 9);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    try {
      grid->RefreshDataSet("id");
      ADD_FAILURE() << "the refresh read a file that is gone";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find("was deleted, moved or replaced"), String::npos) << e.Message();
    }
    if (c.Replace)
      EXPECT_EQ(Stored("SELECT group_concat(name || ':' || qty) FROM items"), "other:1");
    else
      EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), c.Replace ? 1 : 0);

    // Connecting again works on the file that is there now.
    CloseGrid();
    if (!c.Replace) {
      Owned<TADOConnection> maker(Connect(";Mode=Create"));
      maker->Database().Execute(kSchema);
    }
  }
}

// Another program renames the table and puts a view of its name in its place: SQLite then takes
// an UPDATE or INSERT with RETURNING on the view, may even return a row, and changes nothing.
// Each write of the grid is refused with a message, the record keeps what the user typed and
// the file keeps what it had.
TEST_F(GridDatabaseFaults, ATableTurnedIntoAViewRefusesEachWriteAndKeepsTheValues) {
  OpenGrid();
  {
    Owned<TADOConnection> other(Connect());
    other->Database().Execute("ALTER TABLE items RENAME TO items_kept; CREATE VIEW items AS SELECT * FROM items_kept");
  }
  const char* const kContent = "SELECT group_concat(id || ':' || name || ':' || qty || ':' || state) FROM items_kept";
  const String before = Stored(kContent);

  // An edit of the nut's quantity, left by moving down.
  TypeInto("nut", "qty", "7");
  Key(VK_DOWN);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(LastError().find(SRecordNotFoundForWriting), String::npos) << LastError();
  EXPECT_EQ(items->State(), dsEdit);
  EXPECT_EQ(items->FieldByName("name")->AsString(), "nut");
  EXPECT_EQ(items->FieldByName("qty")->AsInteger(), 7);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  ASSERT_EQ(items->State(), dsBrowse);
  EXPECT_EQ(items->FieldByName("qty")->AsInteger(), 20);

  // A new record, left by moving up.
  errors.clear();
  TypeNewRecord("washer", "100");
  Key(VK_UP);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(LastError().find("was not added"), String::npos) << LastError();
  EXPECT_EQ(items->State(), dsInsert);
  EXPECT_EQ(items->FieldByName("name")->AsString(), "washer");
  EXPECT_EQ(items->FieldByName("qty")->AsInteger(), 100);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  ASSERT_EQ(items->State(), dsBrowse);
  EXPECT_EQ(items->RecordCount(), 3);

  // Ctrl+Delete of the gear, confirmed: the view takes no DELETE either.
  errors.clear();
  ASSERT_TRUE(items->Locate("name", "gear", {}));
  {
    TDialogScript script;
    script.ExpectMessage(SDeleteRecordQuestion, mrOk);
    Key(VK_DELETE, {ssCtrl});
  }
  ASSERT_EQ(errors.size(), 1u) << LastError();
  EXPECT_EQ(items->RecordCount(), 3);
  EXPECT_EQ(items->FieldByName("name")->AsString(), "gear");

  EXPECT_EQ(Stored(kContent), before);
  EXPECT_EQ(Stored("PRAGMA integrity_check"), "ok");
}

// A file made immutable or emptied by another program while the grid shows it: the post fails
// saying which, the record keeps what the user typed, and a journal left beside the file is
// named with what it is for. Immutable again writable, the same post goes through.
TEST_F(GridDatabaseFaults, AFileMadeImmutableOrEmptiedSaysWhichAndKeepsTheEdit) {
  OpenGrid();
  if (!SetImmutable(path, true)) GTEST_SKIP() << "the immutable flag needs root and a file system that has it";
  TypeInto("bolt", "qty", "11");
  Key(VK_DOWN);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(LastError().find("was made immutable"), String::npos) << LastError();
  EXPECT_EQ(items->State(), dsEdit);
  EXPECT_EQ(items->FieldByName("qty")->AsInteger(), 11);
  if (std::filesystem::exists(path + "-journal")) {
    EXPECT_NE(LastError().find("The journal '" + path + "-journal' stays beside it"), String::npos) << LastError();
  }
  ASSERT_TRUE(SetImmutable(path, false));
  Key(VK_DOWN);
  EXPECT_EQ(items->State(), dsBrowse) << LastError();
  EXPECT_EQ(Stored("SELECT qty FROM items WHERE name = 'bolt'"), "11");
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));

  errors.clear();
  std::filesystem::resize_file(path, 0);
  TypeInto("nut", "qty", "7");
  Key(VK_DOWN);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(LastError().find("was emptied by another program"), String::npos) << LastError();
  EXPECT_EQ(items->State(), dsEdit);
  EXPECT_EQ(items->FieldByName("qty")->AsInteger(), 7);
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  // The message names a journal only when one stays there.
  EXPECT_EQ(LastError().find("-journal") != String::npos, std::filesystem::exists(path + "-journal")) << LastError();
}

}  // namespace
}  // namespace gridtest

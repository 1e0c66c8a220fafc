// A fixture for grids over a real SQLite file: the file in a fresh folder (removed afterwards),
// connections to it, the messages the application's exception handler got, and what another
// program reads from the file.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "platform/db/ADODataSet.h"
#include "platform/ui/Application.h"
#include "tests/grid/GridTestSupport.h"

namespace gridtest {

class GridDatabaseFileTest : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    char pattern[] = "/tmp/vnx-grid-db-XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::permissions(folder, std::filesystem::perms(0777));
    path = (folder / "items.db").string();
    savedOnException = Application->OnException;
    Application->OnException = [this](TObject*, Exception* e) { errors.push_back(e->Message()); };
  }
  void TearDown() override {
    Application->OnException = savedOnException;
    GridFormTest::TearDown();
    BeforeRemovingFolder();
    std::filesystem::permissions(folder, std::filesystem::perms(0777));
    std::filesystem::remove_all(folder);
  }
  // What the fixture must undo for the folder to go (the connections are closed by then).
  virtual void BeforeRemovingFolder() {}

  TADOConnection* Connect(const String& extra = String(), TComponent* owner = nullptr) {
    TADOConnection* connection = TADOConnection::Create(owner);
    connection->SetConnectionString("Data Source=" + path + ";Busy Timeout=100" + extra);
    connection->Open();
    return connection;
  }
  // A second program's view of the file: the first value of the statement's first row.
  String Stored(const String& sql) {
    Owned<TADOConnection> other(Connect(";Mode=Read"));
    TSQLiteStatement statement(other->Database(), sql);
    if (!statement.Step()) return "<none>";
    return statement.ColumnIsNull(0) ? String("<null>") : String(statement.ColumnText(0));
  }
  String LastError() const { return errors.empty() ? String("<none>") : errors.back(); }

  std::filesystem::path folder;
  String path;
  std::vector<String> errors;
  TExceptionEvent savedOnException;
};

}  // namespace gridtest

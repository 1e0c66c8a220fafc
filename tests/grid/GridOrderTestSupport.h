// Fixtures of the sorting tests: a grid that writes its order to the dataset, datasets of the
// platform's families over the same few people, and a shift state for title clicks.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "grid/control/ChangeOrder.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/Application.h"
#include "tests/grid/GridTestSupport.h"

namespace gridtest {

// Each test starts from the built-in registry and an empty list of shown errors, and counts the
// beeps.
class GridOrderTest : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    FreeChangeOrderList();
    Application->ClearShownExceptions();
    savedBeep = SetBeepHook([this](Cardinal) { ++beeps; });
  }
  void TearDown() override {
    SetBeepHook(savedBeep);
    FreeChangeOrderList();
    Application->ClearShownExceptions();
    GridFormTest::TearDown();  // frees the datasets, which save their files
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

 public:
  // A grid that shows the dataset's order, writes a changed one to the dataset and counts its
  // order events.
  TVnDBGrid* PlaceSortingGrid(TDataSet* dataSet, const char* name = "Grid1") {
    TVnDBGrid* grid = PlaceGrid(dataSet, name);
    grid->SetOptionsEx(grid->OptionsEx() + dgLoadCurrentOrder + dgAutoUpdateOrder);
    grid->OnOrderChanged = [this](TObject*) { ++orderChanged; };
    grid->OnOrderUpdated = [this](TObject*) { ++orderUpdated; };
    return grid;
  }
  // For datasets whose ascending-only entries still sort both ways (client index field names).
  static void AllowDescending(TVnCustomDBGrid* grid) {
    grid->SetOptionsEx(grid->OptionsEx() - dgAutoAscendOrder);
    grid->SetOptions(grid->Options() - dgMarkerAscendOnly);
  }
  static TVnColumn* ColumnOf(TVnCustomDBGrid* grid, const char* fieldName) { return grid->FindColumn(fieldName, 0); }
  static Integer ShownErrors() { return static_cast<Integer>(Application->ShownExceptions().size()); }

  // People in the table "People" of a fresh in-memory database: ID key, Name, Amount, Team.
  TADOConnection* PeopleDatabase() {
    auto* connection = TADOConnection::Create(form);
    connection->SetConnectionString(":memory:");
    connection->Open();
    connection->Execute("CREATE TABLE People (ID INTEGER PRIMARY KEY, Name TEXT, Amount REAL, Team INTEGER)");
    connection->Execute(
        "INSERT INTO People VALUES (1, 'Cid', 30, 2), (2, 'Ann', 10, 1), (3, 'Bob', 20, 2), (4, 'Dan', 20, 1)");
    return connection;
  }

  // A file of that name in a folder of this test's own, removed after the test.
  String TestFile(const char* name) {
    if (folder.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "varnix-order-XXXXXX").string();
      if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
      folder = pattern;
    }
    return (std::filesystem::path(folder) / name).string();
  }

  // A client dataset with the same people. With a file name the dataset is named after a file
  // in the test's own folder (where it saves itself when it is freed).
  TClientDataSet* PeopleClientDataSet(const char* fileName = nullptr) {
    auto* ds = TClientDataSet::Create(form);
    ds->FieldDefs()->Add("ID", ftInteger);
    ds->FieldDefs()->Add("Name", ftString, 20);
    ds->FieldDefs()->Add("Amount", ftFloat);
    ds->FieldDefs()->Add("Team", ftInteger);
    ds->CreateDataSet();
    const std::vector<std::tuple<int, const char*, double, int>> rows = {
        {1, "Cid", 30, 2}, {2, "Ann", 10, 1}, {3, "Bob", 20, 2}, {4, "Dan", 20, 1}};
    for (const auto& [id, name, amount, team] : rows) {
      ds->Append();
      ds->FieldByName("ID")->SetAsInteger(id);
      ds->FieldByName("Name")->SetAsString(name);
      ds->FieldByName("Amount")->SetAsFloat(amount);
      ds->FieldByName("Team")->SetAsInteger(team);
      ds->Post();
    }
    ds->First();
    if (fileName) ds->SetFileName(TestFile(fileName));
    return ds;
  }

  Integer orderChanged = 0;
  Integer orderUpdated = 0;
  Integer beeps = 0;
  TBeepHook savedBeep;
  std::string folder;  // of the test's own files, made on first use
};

}  // namespace gridtest

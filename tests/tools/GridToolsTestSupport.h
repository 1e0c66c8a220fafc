// A shown form with a grid over six fields (City with its two children Street and Zip), an
// in-memory registry, a temporary folder, and helpers to answer the column chooser as a user.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/Registry.h"
#include "platform/ui/Dialogs.h"
#include "tests/grid/GridTestSupport.h"
#include "tests/platform/ui/ModalScript.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tools/VnDBLists.h"
#include "tools/VnDBToolMenu.h"

namespace gridtoolstest {
using namespace vcl;
using namespace VnDBGrids;
using namespace gridtest;

class GridToolsTest : public GridFormTest {
 protected:
  // Calls the base SetUp first, since the dataset and grid are created on its form. Only ID is an
  // integer field (size 0); the other five are 20-character strings, and only ID, Name and City
  // get values ("N1", "C1" … for IDs 1 to 3).
  void SetUp() override {
    GridFormTest::SetUp();
    UseMemoryRegistry();
    data = TMemoryDataSet::Create(form);
    data->SetName("Orders");
    for (const char* name : {"ID", "Name", "City", "Street", "Zip", "Amount"})
      data->FieldDefs()->Add(name, String(name) == "ID" ? ftInteger : ftString, String(name) == "ID" ? 0 : 20);
    data->CreateDataSet();
    for (Integer i = 1; i <= 3; ++i) {
      data->Append();
      data->FieldByName("ID")->SetAsInteger(i);
      data->FieldByName("Name")->SetAsString("N" + std::to_string(i));
      data->FieldByName("City")->SetAsString("C" + std::to_string(i));
      data->Post();
    }
    data->First();
    // After the rebuild, column index 2 is the third field, City, and its expand count of 2 takes
    // in Street and Zip.
    grid = PlaceGrid(data);
    grid->Columns()->RebuildColumns();
    grid->Columns()->GetColumn(2)->SetExpandCols(2);
    // The grid's settings go to app.ini in the temporary folder, as an ini file.
    grid->Settings()->SetFileName(dir.File("app.ini"));
    grid->Settings()->SetIniFile(true);
    ShowForm();
  }
  void TearDown() override {
    GridFormTest::TearDown();
    UseMemoryRegistry();
  }

  // Field names of the columns whose Visibility is set, in column order.
  std::vector<std::string> VisibleNames() {
    std::vector<std::string> names;
    for (Integer i = 0; i < grid->Columns()->Count(); ++i)
      if (grid->Columns()->GetColumn(i)->Visibility()) names.push_back(grid->Columns()->GetColumn(i)->FieldName());
    return names;
  }
  static std::vector<std::string> Items(TCustomListBox* list) {
    std::vector<std::string> items;
    for (Integer i = 0; i < list->Count(); ++i) items.push_back(list->Items()->Strings(i));
    return items;
  }
  // The client point in the middle of a list item.
  static TPoint ItemPoint(TCustomListBox* list, Integer index, Integer x = 40) {
    const TRect r = list->ItemRect(index);
    return TPoint(x, (r.Top + r.Bottom) / 2);
  }

  // Returns the whole file as one string, or an empty string when it cannot be opened.
  std::string ReadText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Truncates and overwrites the file; the stream closes at the end of the statement.
  void WriteText(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

  vcltest::TempDir dir;
  TMemoryDataSet* data = nullptr;
  TVnDBGrid* grid = nullptr;
};

}  // namespace gridtoolstest

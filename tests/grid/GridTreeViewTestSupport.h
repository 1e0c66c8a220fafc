// Fixtures of the tree view tests: a self-referencing memory dataset (ID, ParentID, Name) with
// or without the tree's own fields, and a grid showing it as a tree.
#pragma once
#include <vector>

#include "GridTestSupport.h"
#include "platform/db/FieldDefs.h"

namespace gridtest {

struct TreeRow {
  int Id;
  int Parent;  // 0: none
  const char* Name;
};

// withTreeFields: the level, order and state fields are internal-calculated definitions of
// the dataset from the start. TData: a memory dataset class.
template <class TData = TMemoryDataSet>
inline TData* MakeTreeData(const std::vector<TreeRow>& rows, TComponent* owner, bool withTreeFields = true,
                           Integer orderSize = 20) {
  TData* ds = TData::Create(owner);
  ds->SetName("Tree");
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("ParentID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 20);
  if (withTreeFields) {
    ds->FieldDefs()->Add("RowLevel", ftInteger);
    ds->FieldDefs()->Add("RowOrder", ftString, orderSize);
    ds->FieldDefs()->Add("RowState", ftInteger);
    for (Integer i = 3; i < 6; ++i) ds->FieldDefs()->Items(i)->SetInternalCalcField(true);
  }
  ds->CreateDataSet();
  for (const TreeRow& row : rows) {
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(row.Id);
    if (row.Parent) ds->FieldByName("ParentID")->SetAsInteger(row.Parent);
    ds->FieldByName("Name")->SetAsString(row.Name);
    ds->Post();
  }
  ds->First();
  return ds;
}

class GridTreeViewTest : public GridFormTest {
 protected:
  TVnDBGrid* PlaceTreeGrid(TDataSet* ds) {
    TVnDBGrid* grid = PlaceGrid(ds);
    ShowForm();  // the grid follows data changes once it has a window
    grid->SetOptionsEx(grid->OptionsEx() + dgAutoUpdateOrder);
    grid->TreeView()->SetParentFields("ParentID");
    grid->TreeView()->SetKeyFields("ID");
    return grid;
  }
  // The IDs of the rows the dataset shows, in order.
  // (The scans keep the grid from repainting at every record.)
  static std::vector<int> Shown(TDataSet* ds) { return Scan(ds, "ID"); }
  static std::vector<int> Levels(TDataSet* ds) { return Scan(ds, "RowLevel"); }
  static std::vector<int> Scan(TDataSet* ds, const char* field) {
    ds->DisableControls();
    std::vector<int> ids = dbtest::ScanIds(ds, field);
    ds->EnableControls();
    return ids;
  }
  static void Go(TDataSet* ds, int id) {
    ASSERT_TRUE(ds->Locate("ID", Variant(id), TLocateOptions{})) << "record " << id;
  }
};

}  // namespace gridtest

// The filter list offers what the cells show where an application's dataset class hands its
// fields values of its own, and its walk over the records is heard by the class's scroll step.
#include <set>
#include <utility>

#include "tests/grid/GridTestSupport.h"
#include "tests/grid/MarkedDataSet.h"
#include "tools/VnDBFilter.h"

namespace {
using namespace gridtest;
using namespace VnDBFilter;

using TListedItems = std::set<String>;

TListedItems ListedItemTexts(TVnDBFilterData* data) {
  TListedItems values;
  const bool wasActive = data->Active();
  if (!wasActive) data->Open();
  TField* item = data->FieldByName(data->ListFieldName());
  for (data->First(); !data->Eof(); data->Next()) values.insert(item->AsString());
  if (!wasActive) data->Close();
  return values;
}

using FilterValuesDataSetClass = GridFormTest;

TEST_F(FilterValuesDataSetClass, TheListOffersWhatTheDataSetsClassHandsTheCells) {
  TMarkedDataSet* ds = TMarkedDataSet::Create(form);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 20);
  ds->FieldDefs()->Add("Amount", ftFloat);
  ds->CreateDataSet();
  const char* names[] = {"Ann", "Bob", "Cid"};
  for (int i = 0; i < 3; ++i) ds->AppendRecord({Variant(i + 1), Variant(names[i]), Variant(10.0 * (i + 1))});
  ds->First();
  TVnDBGrid* grid = PlaceGrid(ds);
  ShowForm();
  const struct {
    const char* Column;
    TListedItems Items;
  } cases[] = {{"Name", {"#Ann", "#Bob", "#Cid"}}, {"Amount", {"1000", "2000", "3000"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Column);
    auto* list = static_cast<TVnDBGridFilterList*>(TVnDBGridDropDownList::CreateGridList(
        TVnDBGridFilterList::StaticClass(), grid, grid, grid->ColumnByName(c.Column)));
    ds->Scrolls = 0;
    list->LoadFilterData();
    EXPECT_GE(ds->Scrolls, 3);  // the walk over the records, heard
    EXPECT_EQ(ListedItemTexts(list->FilterData()), c.Items);
    list->Free();
  }
}

}  // namespace

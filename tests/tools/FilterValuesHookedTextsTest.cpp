// The values of the filter list and the filter form are the texts the cells show and the keys
// the grid's filter compares, whoever made the texts: a grid subclass, the grid's event, a field
// class, a display format, currency.
#include <set>
#include <utility>

#include "tests/grid/GridHookedTextsSupport.h"
#include "tools/VnDBFilter.h"
#include "tools/VnDBFilterForm.h"

namespace {
using namespace gridtest;
using namespace VnDBFilter;

using TValues = std::set<std::pair<String, String>>;  // item, key

// The values a column's cells show and the keys of their records, read record by record.
TValues ShownValues(TVnColumn* column) {
  TValues values;
  TDataSet* dataSet = column->Field()->DataSet();
  TField* key = dataSet->FieldByName(column->KeyField());
  for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
    const String item = column->DisplayText();
    values.emplace(item.empty() ? SEmptyFilterItem : item, key->Text());
  }
  dataSet->First();
  return values;
}

TValues ListedValues(TVnDBFilterData* data) {
  TValues values;
  const bool wasActive = data->Active();
  if (!wasActive) data->Open();
  TField* item = data->FieldByName(data->ListFieldName());
  TField* key = data->FieldByName(data->KeyFieldName());
  for (data->First(); !data->Eof(); data->Next()) values.emplace(item->AsString(), key->AsString());
  if (!wasActive) data->Close();
  return values;
}

using FilterValuesHookedTexts = HookedTextsTest;

TEST_F(FilterValuesHookedTexts, TheListAndTheFormOfferWhatTheCellsShow) {
  const struct {
    THook Hook;
    const char* Column;
    const char* Item;  // shown by some record
  } cases[] = {{hkPlain, "Name", "Bob"},          {hkGridOverride, "Name", "Mr Bob"}, {hkGridEvent, "Name", "Mr Bob"},
               {hkFieldClass, "Qty", "N7 lot"},   {hkFieldClass, "Person", "Dr Bob"}, {hkFieldEvent, "Person", "Dr Bob"},
               {hkFormat, "Qty", "7.50 kg"},      {hkFormat, "Person", "12.50"},      {hkCurrency, "Qty", "$7.50"},
               {hkCurrency, "Person", "$12.50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(HookName(c.Hook)) + " " + c.Column);
    Build(c.Hook);
    TVnColumn* column = grid->Columns()->GetColumn(0);
    for (Integer i = 0; i < grid->Columns()->Count(); ++i)
      if (grid->Columns()->GetColumn(i)->FieldName() == c.Column) column = grid->Columns()->GetColumn(i);
    const TValues shown = ShownValues(column);
    bool itemShown = false;
    for (const auto& value : shown) itemShown = itemShown || value.first == c.Item;
    EXPECT_TRUE(itemShown) << c.Item;

    auto* list = static_cast<TVnDBGridFilterList*>(
        TVnDBGridDropDownList::CreateGridList(TVnDBGridFilterList::StaticClass(), grid, grid, column));
    list->LoadFilterData();
    EXPECT_EQ(ListedValues(list->FilterData()), shown);
    list->Free();

    TVnDBGridFilterForm* filterForm = TVnDBGridFilterForm::CreateForm(TVnDBGridFilterForm::StaticClass(), grid, column);
    EXPECT_EQ(ListedValues(filterForm->FilterData()), shown);
    filterForm->Free();
  }
}

}  // namespace

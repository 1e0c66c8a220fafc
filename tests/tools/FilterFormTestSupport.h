// The filter form tests' fixture: a grid over a small table with a field of every kind the
// form treats apart, and forms made for its columns.
#pragma once
#include <gtest/gtest.h>

#include "platform/rtl/DateUtils.h"
#include "platform/ui/Application.h"
#include "tests/grid/GridTestSupport.h"
#include "tests/platform/ui/ModalScript.h"
#include "tools/VnDBFilterForm.h"

namespace filterformtest {
using namespace vcl;
using namespace VnDBGrids;
using VnDBFilter::TVnDBGridFilterForm;

using TModalScript = uitest::TFormModalScript;

class FilterFormTest : public gridtest::GridFormTest {
 protected:
  void SetUp() override {
    gridtest::GridFormTest::SetUp();
    data = TMemoryDataSet::Create(form);
    data->FieldDefs()->Add("ID", ftInteger);
    data->FieldDefs()->Add("Name", ftString, 20);
    data->FieldDefs()->Add("First Name", ftString, 20);
    data->FieldDefs()->Add("Notes", ftMemo);
    data->FieldDefs()->Add("Price", ftFloat);
    data->FieldDefs()->Add("Created", ftDate);
    data->FieldDefs()->Add("Stamp", ftDateTime);
    data->FieldDefs()->Add("Active", ftBoolean);
    data->CreateDataSet();
    const TDateTime march1 = EncodeDate(2024, 3, 1);
    AddRow(1, "Ann", "O'Hara", "it's", 1.5, march1, march1 + 0.5, true);
    AddRow(2, "Bob", "Lee", "plain", 2.5, march1 + 1, march1 + 1.25, false);
    AddRow(3, "Cid", "Zed", "note", 10, march1 + 40, march1 + 40, true);
    data->First();
    grid = PlaceGrid(data);
    ShowForm();
  }
  void TearDown() override {
    FormatSettings = TFormatSettings::Default();
    gridtest::GridFormTest::TearDown();
  }
  void AddRow(Integer id, const char* name, const char* firstName, const char* notes, double price,
              TDateTime created, TDateTime stamp, bool active) {
    data->AppendRecord({id, name, firstName, notes, price, Variant::FromDate(created), Variant::FromDate(stamp),
                        active});
  }

  TVnColumn* ColumnOf(const char* fieldName) {
    for (Integer i = 0; i < grid->Columns()->Count(); ++i)
      if (grid->Columns()->GetColumn(i)->FieldName() == fieldName) return grid->Columns()->GetColumn(i);
    ADD_FAILURE() << "no column " << fieldName;
    return nullptr;
  }
  // A form for the column, as the grid makes it (not shown).
  TVnDBGridFilterForm* MakeFilterForm(const char* fieldName) {
    return TVnDBGridFilterForm::CreateForm(TVnDBGridFilterForm::StaticClass(), grid, ColumnOf(fieldName));
  }
  // Sets the first condition (and the second when given) and saves as OK would.
  static void Fill(TVnDBGridFilterForm* f, Integer clause1, const String& value1, Integer clause2 = 0,
                   const String& value2 = String()) {
    f->ClauseList1()->SetText(IntToStr(clause1));
    f->ValuesList1()->SetText(value1);
    f->ClauseList2()->SetText(IntToStr(clause2));
    f->ValuesList2()->SetText(value2);
  }
  // The IDs the dataset shows now.
  std::vector<int> VisibleIds() { return dbtest::ScanIds(data); }

  TMemoryDataSet* data = nullptr;
  TVnDBGrid* grid = nullptr;
};

}  // namespace filterformtest

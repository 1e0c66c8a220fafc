// The filter form tests' fixture: a grid over a small table with a field of every kind the
// form treats apart, and forms made for its columns.
#pragma once
#include <gtest/gtest.h>

#include "editors/VnDBDataList.h"
#include "grid/control/ActiveRecordSwitch.h"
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
  // Chooses the text in the editor's drop-down list as a user does: a click on its button, a
  // click on the row; the editor keeps the focus.
  static void ChooseInList(VnDBEditor::TVnDBEditor* editor, const String& text) {
    const TRect button = editor->ButtonRect();
    Input.Click(editor, TPoint((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2));
    Input.Pump();
    auto* host = dynamic_cast<VnDBDataList::TVnDBGridDataList*>(editor->ActiveList());
    ASSERT_NE(host, nullptr) << "the list did not drop down";
    VnDBDataList::TVnDBPopupDataList* list = host->PopupList();
    const String field = list->ListFields().substr(0, list->ListFields().find(';'));
    Integer row = 0;
    {
      VnDBGrids::TActiveRecordSwitch record(list->DataLink());
      for (; row < list->DataLink()->RecordCount(); ++row) {
        record.Switch(row);
        if (list->DataLink()->DataSet()->FieldByName(field)->AsString() == text) break;
      }
    }
    ASSERT_LT(row, list->DataLink()->RecordCount()) << text << " is not shown in the list";
    const TRect r = list->CellRect(list->DataToRawColumn(1), list->TitleOffset() + row);
    Input.Wait(1000);  // not the second click of a double click
    Input.Click(list, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));  // the list goes
    Input.Pump();
    EXPECT_FALSE(editor->GetListVisible());
  }
  // A click into the editor's text, then the text typed over what it held.
  static void TypeInto(TWinControl* editor, const String& text) {
    Input.Wait(1000);
    Input.Click(editor, TPoint(6, editor->Height() / 2));
    Input.Key('A', {ssCtrl});
    Input.Type(text);
  }
  // The IDs the dataset shows now.
  std::vector<int> VisibleIds() { return dbtest::ScanIds(data); }

  TMemoryDataSet* data = nullptr;
  TVnDBGrid* grid = nullptr;
};

}  // namespace filterformtest

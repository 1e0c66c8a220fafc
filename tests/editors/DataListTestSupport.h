// The calculator and calendar tests' fixture: a shown form with an edit that the popups' hosts
// sit on, a grid over a small order dataset with an amount (calculator) and a due date
// (calendar), and a count of the system beeps.
#pragma once
#include "editors/VnDBDataList.h"
#include "editors/VnDBEditor.h"
#include "platform/rtl/DateUtils.h"
#include "platform/ui/Application.h"
#include "tests/editors/DropDownTestSupport.h"

namespace datalisttest {
using namespace vcl;
using namespace VnDBDataList;
using VnDBEditor::TVnDBGridEditor;

class DataListTest : public dropdowntest::DropDownTest {
 protected:
  void SetUp() override {
    DropDownTest::SetUp();
    savedBeep = SetBeepHook([this](Cardinal) { ++beeps; });
    orders = TMemoryDataSet::Create(form);
    orders->FieldDefs()->Add("ID", ftInteger);
    orders->FieldDefs()->Add("Amount", ftFloat);
    orders->FieldDefs()->Add("Due", ftDateTime);
    orders->CreateDataSet();
    for (Integer i = 1; i <= 3; ++i) {
      orders->Append();
      orders->FieldByName("ID")->SetAsInteger(i);
      orders->FieldByName("Amount")->SetAsFloat(100 * i);
      orders->FieldByName("Due")->SetAsDateTime(EncodeDate(2026, 3, 10 + i));
      orders->Post();
    }
    orders->First();
    auto* source = TDataSource::Create(form);
    source->SetDataSet(orders);
    grid = TVnDBGrid::Create(form);
    grid->SetBounds(20, 60, 600, 200);
    grid->SetParent(form);
    grid->SetDataSource(source);
    amount = grid->Columns()->Add();
    amount->SetFieldName("Amount");
    amount->SetButtonStyle(cbsCalculator);
    due = grid->Columns()->Add();
    due->SetFieldName("Due");
    grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    SetBeepHook(savedBeep);
    DropDownTest::TearDown();
  }
  // Puts the grid on a column and shows its editor.
  TVnDBGridEditor* Edit(TVnColumn* column) {
    grid->SetSelectedColumn(column);
    grid->ShowEditor();
    Pump();
    return dynamic_cast<TVnDBGridEditor*>(grid->InplaceEditor());
  }
  // Opens the column's drop-down with Alt+Down; nil when no host of class T opened.
  template <class T>
  T* OpenList(TVnColumn* column) {
    TVnDBGridEditor* editor = Edit(column);
    if (!editor) return nullptr;
    Input.Key(VK_DOWN, {ssAlt});
    Pump();
    return editor->GetListVisible() ? dynamic_cast<T*>(editor->DropDownList()) : nullptr;
  }
  // A host of class T on the edit, without a column.
  template <class T>
  T* MakeLooseHost() {
    auto* host = static_cast<T*>(TVnDBGridDropDownList::CreateGridList(T::StaticClass(), edit, edit, nullptr));
    host->SetBounds(0, 0, edit->Width(), edit->Height());
    return host;
  }
  TVnDBGridEditor* Editor() { return dynamic_cast<TVnDBGridEditor*>(grid->InplaceEditor()); }

  Integer beeps = 0;
  TBeepHook savedBeep;
  TMemoryDataSet* orders = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnColumn* amount = nullptr;
  TVnColumn* due = nullptr;
};

}  // namespace datalisttest

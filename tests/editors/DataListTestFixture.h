// The data-list tests' fixture: a grid over orders whose Tags field holds several tag codes,
// a tags lookup dataset (Code, Name), a Size field with a pick list, and helpers to open a
// column's list, read the ticked keys and catch the messages the application shows.
#pragma once
#include <vector>

#include "editors/VnDBDataList.h"
#include "editors/VnDBEditor.h"
#include "platform/ui/Application.h"
#include "tests/editors/DropDownTestSupport.h"

namespace datalisttest {
using namespace vcl;
using namespace VnDBDataList;
using VnDBEditor::TVnDBGridEditor;

class CheckListHostTest : public dropdowntest::DropDownTest {
 protected:
  void SetUp() override {
    DropDownTest::SetUp();
    savedHook = Application->SetShowExceptionHook([this](const Exception& e) { messages.push_back(e.Message()); });
    tags = TMemoryDataSet::Create(form);
    tags->FieldDefs()->Add("Code", ftString, 10);
    tags->FieldDefs()->Add("Name", ftString, 20);
    tags->CreateDataSet();
    for (const auto& [code, name] : std::vector<std::pair<String, String>>{
             {"blue", "Blue sky"}, {"green", "Green grass"}, {"red", "Red rose"}, {"RED", "Shouting red"}}) {
      tags->Append();
      tags->FieldByName("Code")->SetAsString(code);
      tags->FieldByName("Name")->SetAsString(name);
      tags->Post();
    }
    tags->First();
    orders = TMemoryDataSet::Create(form);
    orders->FieldDefs()->Add("ID", ftInteger);
    orders->FieldDefs()->Add("Tags", ftString, 16);
    orders->FieldDefs()->Add("Size", ftString, 12);
    orders->CreateDataSet();
    orders->Append();
    orders->FieldByName("ID")->SetAsInteger(1);
    orders->FieldByName("Tags")->SetAsString("green,red");
    orders->FieldByName("Size")->SetAsString("M");
    orders->Post();
    orders->First();
    source = TDataSource::Create(form);
    source->SetDataSet(orders);
    grid = TVnDBGrid::Create(form);
    grid->SetBounds(20, 60, 600, 200);
    grid->SetParent(form);
    grid->SetDataSource(source);
    grid->Columns()->Add()->SetFieldName("ID");
    tagColumn = grid->Columns()->Add();
    tagColumn->SetFieldName("Tags");
    tagColumn->SetLookupDataSet(tags);
    tagColumn->SetLookupKeyField("Code");
    tagColumn->SetLookupResultField("Code");
    tagColumn->SetLookupListFields("Code;Name");
    tagColumn->SetLookupListTitles("Code;Name");
    tagColumn->SetListOptions({loMultiSelectList, loShowLookupListTitles});
    sizeColumn = grid->Columns()->Add();
    sizeColumn->SetFieldName("Size");
    sizeColumn->PickList()->SetText("S\nM\nL\nXL\n");
    sizeColumn->PickText()->SetText("Small\nMedium\nLarge\nExtra large\n");
    sizeColumn->SwitchPickOptions({poSelectPickText}, true);
    grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    Application->SetShowExceptionHook(savedHook);
    DropDownTest::TearDown();
  }
  // The order's field holds the value, posted.
  void StoreOrder(const char* fieldName, const String& value) {
    orders->Edit();
    orders->FieldByName(fieldName)->SetAsString(value);
    orders->Post();
  }
  // Opens the column's list with Alt+Down; nil when no host of class T opened.
  template <class T>
  T* OpenList(TVnColumn* column) {
    grid->SetSelectedColumn(column);
    grid->ShowEditor();
    Pump();
    auto* editor = dynamic_cast<TVnDBGridEditor*>(grid->InplaceEditor());
    if (!editor) return nullptr;
    Input.Key(VK_DOWN, {ssAlt});
    Pump();
    return editor->GetListVisible() ? dynamic_cast<T*>(editor->DropDownList()) : nullptr;
  }
  // The grid editor's list is open.
  bool ListOpen() {
    auto* editor = dynamic_cast<TVnDBGridEditor*>(grid->InplaceEditor());
    return editor && editor->GetListVisible();
  }
  // The key texts of the ticked rows, in the list's order.
  static std::vector<String> Ticked(TVnDBGridDataList* host) {
    TVnDBPopupDataList* list = host->PopupList();
    TDataSet* data = list->DataLink()->DataSet();
    std::vector<String> keys;
    const TBookmark mark = data->GetBookmark();
    for (Integer i = 0; i < list->SelectedRows()->Count(); ++i) {
      data->GotoBookmark(list->SelectedRows()->Items(i));
      keys.push_back(data->FieldByName(list->KeyFields())->AsString());
    }
    data->GotoBookmark(mark);
    return keys;
  }
  // Moves the list to the record with that key and ticks or unticks it with Space.
  static void Toggle(TVnDBGridDataList* host, const String& key) {
    TVnDBPopupDataList* list = host->PopupList();
    ASSERT_TRUE(list->DataLink()->DataSet()->Locate(list->KeyFields(), Variant(key), {}));
    Char space = U' ';
    list->KeyPress(space);
  }
  // The client point of a data cell (column 0: the select column; row 0: the first shown).
  static TPoint CellPoint(TVnDBPopupDataList* list, Integer column, Integer row) {
    const TRect r = list->CellRect(list->DataToRawColumn(column), list->TitleOffset() + row);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  String Field(const char* name) { return orders->FieldByName(name)->AsString(); }

  TShowExceptionHook savedHook;
  std::vector<String> messages;
  TMemoryDataSet* tags = nullptr;
  TMemoryDataSet* orders = nullptr;
  TDataSource* source = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnColumn* tagColumn = nullptr;
  TVnColumn* sizeColumn = nullptr;
};

}  // namespace datalisttest

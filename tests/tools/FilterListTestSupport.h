// The filter list tests' fixture: a shown form with an order grid whose titles show filter
// buttons, over orders of customers (text), amounts (float), quantities (integer), a note
// (memo) and a customer number with a lookup column over the customers.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/GridFilter.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Input.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tools/VnDBFilter.h"

namespace filterlisttest {
using namespace vcl;
using namespace VnDBFilter;

struct TOrder {
  const char* Customer;
  double Amount;
  Integer Quantity;
  Integer CustomerID;
};

class FilterListTest : public uitest::DesktopTest {
 protected:
  void SetUp() override {
    uitest::DesktopTest::SetUp();
    savedDelay = ListDropDownDelay;
    ListDropDownDelay = 0;
    form = TForm::Create(nullptr);
    form->SetBounds(50, 50, 700, 420);
    customers = TMemoryDataSet::Create(form);
    customers->FieldDefs()->Add("ID", ftInteger);
    customers->FieldDefs()->Add("Name", ftString, 20);
    customers->CreateDataSet();
    for (const auto& [id, name] : {std::pair{1, "Ann"}, std::pair{2, "Bob"}, std::pair{3, "Cid"}})
      customers->AppendRecord({Variant(id), Variant(name)});
    orders = TMemoryDataSet::Create(form);
    orders->FieldDefs()->Add("Customer", ftString, 30);
    orders->FieldDefs()->Add("Amount", ftFloat);
    orders->FieldDefs()->Add("Quantity", ftInteger);
    orders->FieldDefs()->Add("CustID", ftInteger);
    orders->FieldDefs()->Add("CustName", ftString, 20);
    orders->FieldDefs()->Add("Note", ftMemo);
    orders->CreateDataSet();
    source = TDataSource::Create(form);
    source->SetDataSet(orders);
    grid = TVnDBGrid::Create(form);
    grid->SetBounds(8, 8, 680, 380);
    grid->SetParent(form);
    grid->SetDataSource(source);
    grid->FilterGrid()->SetAutoFilter(true);
    grid->FilterGrid()->SetOptions(TVnDBGridFilterOptions{foAutoApplyList});
    for (const char* name : {"Customer", "Amount", "Quantity", "CustName", "Note"})
      grid->Columns()->Add()->SetFieldName(name);
    TVnColumn* lookup = Column("CustName");
    lookup->SetLookupDataSet(customers);
    lookup->SetKeyField("CustID");
    lookup->SetLookupKeyField("ID");
    lookup->SetLookupResultField("Name");
    form->Show();
    Pump();
    grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    vcl::Free(form);
    ListDropDownDelay = savedDelay;
    uitest::DesktopTest::TearDown();
  }

  void AddOrders(const std::vector<TOrder>& rows) {
    for (const TOrder& row : rows) {
      orders->Append();
      orders->FieldByName("Customer")->SetAsString(row.Customer);
      orders->FieldByName("Amount")->SetAsFloat(row.Amount);
      orders->FieldByName("Quantity")->SetAsInteger(row.Quantity);
      orders->FieldByName("CustID")->SetAsInteger(row.CustomerID);
      orders->Post();
    }
    orders->First();
    Pump();
  }
  void AddSomeOrders() {
    AddOrders({{"Cid", 10.5, 3, 3}, {"ann", 1234.5, -1, 1}, {"Bob", -2, 10, 2}, {"Ann", 7, 3, 1}, {"Bob", 0, 10, 2}});
  }

  TVnColumn* Column(const char* fieldName) {
    for (Integer i = 0; i < grid->Columns()->Count(); ++i)
      if (grid->Columns()->GetColumn(i)->FieldName() == fieldName) return grid->Columns()->GetColumn(i);
    return nullptr;
  }
  // The open filter list of the grid (the grid owns it until it frees itself).
  TVnDBGridFilterList* OpenList() {
    for (Integer i = 0; i < grid->ComponentCount(); ++i)
      if (auto* list = dynamic_cast<TVnDBGridFilterList*>(grid->Components(i)))
        if (list->ListVisible()) return list;
    return nullptr;
  }
  // A click on the filter button at the right end of the column's title.
  TVnDBGridFilterList* ClickFilterButton(TVnColumn* column) {
    const TRect title = grid->CellRect(grid->DataToRawColumn(column->Index()), 0);
    Input.Click(grid, TPoint(title.Right - 5, (title.Top + title.Bottom) / 2));
    Pump();
    return OpenList();
  }
  // "item|key" of the list's values, in list order.
  static std::vector<String> Values(TVnDBGridFilterList* list) {
    TVnDBFilterData* data = TVnDBFilterData::CreateList(nullptr, list->FilterDataList());
    auto done = Finally([data] { data->Free(); });
    data->Open();
    std::vector<String> values;
    for (; !data->Eof(); data->Next())
      values.push_back(data->FieldByName("Item")->AsString() + "|" + data->FieldByName("Key")->AsString());
    return values;
  }
  static std::vector<String> Items(TVnDBGridFilterList* list) {
    std::vector<String> items;
    for (const String& value : Values(list)) items.push_back(value.substr(0, value.find('|')));
    return items;
  }
  // The client centre of a cell of the popup: a data row (0: the first shown) of a column.
  static TPoint PopupCell(TVnDBPopupFilterList* popup, Integer column, Integer row) {
    const TRect r = popup->CellRect(popup->DataToRawColumn(column), popup->TitleOffset() + row);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Ticks or unticks the row of an item with a click on its check box.
  void ClickTick(TVnDBGridFilterList* list, const String& item) {
    const std::vector<String> items = Items(list);
    const auto at = std::find(items.begin(), items.end(), item);
    ASSERT_NE(at, items.end()) << item;
    TVnDBPopupFilterList* popup = list->PopupList();
    Input.Click(popup, PopupCell(popup, TVnDBPopupFilterList::CheckCol, static_cast<Integer>(at - items.begin())));
    Input.Wait(600);  // the delayed notice of the changed ticks
  }
  void ClickValueTitle(TVnDBPopupFilterList* popup) {
    const TRect r = popup->CellRect(popup->DataToRawColumn(TVnDBPopupFilterList::ValueCol), popup->TitleOffset() - 1);
    Input.Click(popup, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    Input.Wait(600);
  }
  // The items of the ticked rows.
  static std::vector<String> Ticked(TVnDBGridFilterList* list) {
    std::vector<String> ticked;
    TVnDBPopupFilterList* popup = list->PopupList();
    TVnDBFilterData* data = list->FilterData();
    const TBookmark mark = data->GetBookmark();
    for (data->First(); !data->Eof(); data->Next())
      if (popup->SelectedRows()->CurrentRowSelected()) ticked.push_back(data->FieldByName("Item")->AsString());
    data->GotoBookmark(mark);
    return ticked;
  }
  // The filter list of a column as one text.
  String FilterOf(const char* fieldName) { return Column(fieldName)->FilterList()->DelimitedText(); }
  // The values of a field over the records the grid lets through.
  std::vector<String> Shown(const char* fieldName = "Customer") {
    std::vector<String> shown;
    const TBookmark mark = orders->GetBookmark();
    for (orders->First(); !orders->Eof(); orders->Next()) shown.push_back(orders->FieldByName(fieldName)->AsString());
    if (orders->BookmarkValid(mark)) orders->GotoBookmark(mark);
    return shown;
  }

  Integer savedDelay = 0;
  TForm* form = nullptr;
  TMemoryDataSet* customers = nullptr;
  TMemoryDataSet* orders = nullptr;
  TDataSource* source = nullptr;
  TVnDBGrid* grid = nullptr;
};

}  // namespace filterlisttest

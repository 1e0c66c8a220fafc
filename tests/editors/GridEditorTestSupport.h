// The grid editor tests' fixture: an order grid on a shown form with a text column (Note), a
// pick-list column (Status) and a lookup column (Customer, keyed by CustomerID over the names),
// and a pick-list host class that the test installs in the grid's class hooks. The orders also
// hold a date (Ordered, 2/8/2019) and an amount (Amount) that no column shows yet.
#pragma once
#include "editors/VnDBEditor.h"
#include "platform/rtl/DateUtils.h"
#include "tests/editors/DropDownTestSupport.h"

namespace grideditortest {
using namespace vcl;
using namespace VnDBEditor;
using dropdowntest::TTestLookupPopup;

// A pick list: the popup shows a small dataset of the column's pick values; the chosen value
// goes into the column's field when the list closes with acceptance.
class TTestPickHost : public TVnDBGridDropDownList {
  VCL_CLASS(TTestPickHost, TVnDBGridDropDownList)
 public:
  explicit TTestPickHost(TComponent* owner) : TVnDBGridDropDownList(owner) {}
  TTestLookupPopup* List() const { return static_cast<TTestLookupPopup*>(PopupList()); }
  static inline TDataSet* Values = nullptr;

 protected:
  void InitGridList(TVnColumn* column) override {
    inherited::InitGridList(column);
    SetupPopupList(TTestLookupPopup::StaticClass());
    List()->ListSource()->SetDataSet(Values);
  }
  Variant GetListValue() override {
    return Values && !Values->IsEmpty() ? Values->FieldByName("Name")->AsVariant() : Null();
  }
  void DoCloseUp(bool& accept) override {
    inherited::DoCloseUp(accept);
    if (accept) SetupListValue(ListValue);
  }
};

class GridEditorTest : public dropdowntest::DropDownTest {
 protected:
  void SetUp() override {
    DropDownTest::SetUp();
    savedHooks = GridClassHooks();
    GridClassHooks().PickListClass = TTestPickHost::StaticClass();
    orders = TMemoryDataSet::Create(form);
    orders->FieldDefs()->Add("ID", ftInteger);
    orders->FieldDefs()->Add("Note", ftString, 20);
    orders->FieldDefs()->Add("Status", ftString, 10);
    orders->FieldDefs()->Add("CustomerID", ftInteger);
    orders->FieldDefs()->Add("Customer", ftString, 20);
    orders->FieldDefs()->Add("Ordered", ftDate);
    orders->FieldDefs()->Add("Amount", ftFloat);
    orders->CreateDataSet();
    for (Integer i = 1; i <= 3; ++i) {
      orders->Append();
      orders->FieldByName("ID")->SetAsInteger(i);
      orders->FieldByName("Note")->SetAsString("note" + IntToStr(i));
      orders->FieldByName("Status")->SetAsString("open");
      orders->FieldByName("CustomerID")->SetAsInteger(1);
      orders->FieldByName("Customer")->SetAsString("Ada");
      orders->FieldByName("Ordered")->SetAsDateTime(EncodeDate(2019, 2, 8));
      orders->FieldByName("Amount")->SetAsFloat(12.5 * i);
      orders->Post();
    }
    orders->First();
    statuses = dropdowntest::MakeNames(form, {"closed", "new", "open"});
    TTestPickHost::Values = statuses;
    auto* source = TDataSource::Create(form);
    source->SetDataSet(orders);
    grid = TVnDBGrid::Create(form);
    grid->SetBounds(20, 60, 600, 200);
    grid->SetParent(form);
    grid->SetDataSource(source);
    note = grid->Columns()->Add();
    note->SetFieldName("Note");
    status = grid->Columns()->Add();
    status->SetFieldName("Status");
    status->PickList()->Add("new");
    status->PickList()->Add("open");
    status->PickList()->Add("closed");
    customer = grid->Columns()->Add();
    customer->SetFieldName("Customer");
    customer->SetKeyField("CustomerID");
    customer->SetLookupDataSet(names);
    customer->SetLookupKeyField("ID");
    customer->SetLookupResultField("Name");
    grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    TTestPickHost::Values = nullptr;
    GridClassHooks() = savedHooks;
    DropDownTest::TearDown();
  }
  // Puts the grid on a column and shows its editor.
  TVnDBGridEditor* Edit(TVnColumn* column) {
    grid->SetSelectedColumn(column);
    grid->ShowEditor();
    Pump();
    return dynamic_cast<TVnDBGridEditor*>(grid->InplaceEditor());
  }
  TPoint ButtonCentre(TVnDBGridEditor* editor) {
    const TRect r = editor->ButtonRect();
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  String Field(const char* name) { return orders->FieldByName(name)->AsString(); }
  TVnColumn* AddColumn(const char* fieldName) {
    TVnColumn* column = grid->Columns()->Add();
    column->SetFieldName(fieldName);
    return column;
  }

  TGridClassHooks savedHooks;
  TMemoryDataSet* orders = nullptr;
  TMemoryDataSet* statuses = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnColumn* note = nullptr;
  TVnColumn* status = nullptr;
  TVnColumn* customer = nullptr;
};

}  // namespace grideditortest

// The drop-down tests' fixture: a form with an edit that owns a lookup host, the way the
// pack's editors use one, over a small dataset of sorted names.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/VnDBDropDown.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Timers.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace dropdowntest {
using namespace vcl;
using namespace VnDBDropDown;

// A lookup list: a click on a record row chooses it.
class TTestLookupPopup : public TVnDBPopupListEx {
  VCL_CLASS(TTestLookupPopup, TVnDBPopupListEx)
 public:
  explicit TTestLookupPopup(TComponent* owner) : TVnDBPopupListEx(owner) {}
  using TVnDBPopupListEx::GetMouseDoubleClick;
  Integer DoubleClicks = 0;

 protected:
  void InitList(TWinControl* parent, TCloseUpEvent onCloseUp) override {
    inherited::InitList(parent, onCloseUp);
    SetSearchField("Name");
    SwitchOptions({dgEditing}, false);  // a list: typed keys search, they open no cell editor
  }
  void DblClick() override {
    ++DoubleClicks;
    inherited::DblClick();
  }
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override {
    auto alive = AliveToken();
    inherited::MouseUp(button, shift, x, y);
    if (!*alive || button != mbLeft || !CloseOnClick) return;
    const Integer row = MouseCoord(x, y).Y - TitleOffset();
    if (row >= 0 && row < DataLink()->RecordCount()) CloseUp(true);
  }

 public:
  bool CloseOnClick = true;
};

// A host whose value is the Name of the popup's current record.
class TTestLookupHost : public TVnDBDropDownList {
  VCL_CLASS(TTestLookupHost, TVnDBDropDownList)
 public:
  explicit TTestLookupHost(TComponent* owner) : TVnDBDropDownList(owner) {}
  void AfterConstruction() override {
    inherited::AfterConstruction();
    SetupPopupList(TTestLookupPopup::StaticClass());
  }
  TTestLookupPopup* List() const { return static_cast<TTestLookupPopup*>(PopupList()); }

 protected:
  Variant GetListValue() override {
    TDataSet* ds = PopupList()->ListSource()->DataSet();
    return ds && !ds->IsEmpty() ? ds->FieldByName("Name")->AsVariant() : Null();
  }
};

// An edit that passes its keys to its host, as the pack's editors do.
class TTestEdit : public uitest::TTestBox {
  VCL_CLASS(TTestEdit, uitest::TTestBox)
 public:
  explicit TTestEdit(TComponent* owner) : uitest::TTestBox(owner) {
    DialogCode = DLGC_WANTARROWS | DLGC_WANTCHARS;
  }
  TVnDBDropDownList* Host = nullptr;

 protected:
  void KeyDown(Word& key, TShiftState shift) override {
    if (Host) Host->KeyDown(key, shift);
    if (key != 0) inherited::KeyDown(key, shift);
  }
  void KeyPress(vcl::Char& key) override {
    if (Host && Host->ListVisible()) {
      Host->KeyPress(key);
      key = 0;
    }
    if (key != 0) inherited::KeyPress(key);
  }
};

// Names in alphabetical order, one field Name (string 20) and ID.
inline TMemoryDataSet* MakeNames(TComponent* owner, const std::vector<std::string>& names) {
  TMemoryDataSet* ds = TMemoryDataSet::Create(owner);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 20);
  ds->CreateDataSet();
  Integer id = 1;
  for (const std::string& name : names) {
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(id++);
    ds->FieldByName("Name")->SetAsString(name);
    ds->Post();
  }
  ds->First();
  return ds;
}

inline std::vector<std::string> SomeNames() {
  return {"Ada",   "Alan",  "Albert", "Alice", "Amos",  "Anna",  "Bob",   "Boris", "Carl",  "Cid",
          "Dora",  "Edith", "Emil",  "Frank", "Greta", "Hugo",  "Ida",   "Jonas", "Karl",  "Lena",
          "Mia",   "Nils",  "Olga",  "Paul",  "Rita",  "Sven",  "Tina",  "Ulla",  "Vera",  "Walt"};
}

// A shown form at (100, 100) with an edit at (20, 20) owning a lookup host over the names.
class DropDownTest : public uitest::DesktopTest {
 protected:
  void SetUp() override {
    uitest::DesktopTest::SetUp();
    ListDropDownDelay = 0;
    form = TForm::Create(nullptr);
    form->SetBounds(100, 100, 640, 400);
    edit = TTestEdit::Create(form);
    edit->SetBounds(20, 20, 160, 22);
    edit->SetParent(form);
    names = MakeNames(form, SomeNames());
    form->Show();
    Pump();
    edit->SetFocus();
    host = MakeHost();
  }
  void TearDown() override {
    vcl::Free(form);
    ListDropDownDelay = savedDelay;
    uitest::DesktopTest::TearDown();
  }
  TTestLookupHost* MakeHost() {
    auto* h = TVnDBDropDownList::CreateList<TTestLookupHost>(edit, edit);
    h->SetBounds(0, 0, edit->Width(), edit->Height());
    h->List()->ListSource()->SetDataSet(names);
    h->OnCloseUp = [this](TObject* sender, bool& accept) {
      closeUps.push_back(accept);
      closedWith = VarToStr(static_cast<TVnDBDropDownList*>(sender)->ListValue);
    };
    edit->Host = h;
    return h;
  }
  // The popup's client point of a data row's middle (row 0: the first shown).
  TPoint RowPoint(Integer row) {
    TTestLookupPopup* list = host->List();
    return TPoint(20, list->GetTitleHeight() + row * list->GetRowHeight() + list->GetRowHeight() / 2);
  }
  String Current() { return names->FieldByName("Name")->AsString(); }

  vcl::TTextMetricsScope metrics{vcl::CreateFixedTextMetrics(6, 13)};
  Integer savedDelay = VnDBGrids::ListDropDownDelay;
  TForm* form = nullptr;
  TTestEdit* edit = nullptr;
  TMemoryDataSet* names = nullptr;
  TTestLookupHost* host = nullptr;
  std::vector<bool> closeUps;
  String closedWith;  // the value at the last close-up
};

}  // namespace dropdowntest

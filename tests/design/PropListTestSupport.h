// Shared fixture of the property-list tests: a designed form with a grid over three people and
// its form designer, and a designer window (an ordinary form) on which each test places the
// controls it binds, with their caption labels and up-downs.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/IDEPropList.h"
#include "platform/ide/HeadlessDesigner.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ColorBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/UpDown.h"
#include "platform/rtl/FormFiles.h"
#include "tests/grid/GridTestSupport.h"

namespace designtest {
using namespace vcl;
using namespace IDEPropList;
using namespace gridtest;
// The property-list tests build lists on a plain window: the framework's lists, not the grid
// designer's typed ones of the same names.
using IDEPropList::TVnColumnPropList;
using IDEPropList::TVnColumnTotalPropList;
using IDEPropList::TVnDBGridColumnsPropList;
using IDEPropList::TVnDBGridPropList;

class PropListTest : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    people = MakePeople(form);
    grid = PlaceGrid(people);
    grid->Columns()->RebuildColumns();
    ShowForm();
    designer = new THeadlessDesigner(form);
    window = TForm::Create(nullptr);
    window->SetName("DesignerWindow");
    window->SetBounds(100, 80, 560, 420);
  }
  void TearDown() override {
    for (TPropList* list : lists) list->Free();
    lists.clear();
    vcl::Free(window);
    delete designer;
    GridFormTest::TearDown();
  }

  // A list made by the test, freed at the end (before the window, as the designer window does).
  template <class L, class... A>
  L* MakeList(A&&... args) {
    L* list = L::Create(window, std::forward<A>(args)...);
    lists.push_back(list);
    return list;
  }
  void ShowWindow() {
    window->Show();
    Pump();
  }

  // Controls on the window (or inside a group box), each with a caption label when one is given.
  template <class T>
  T* Place(const char* name, Integer left, Integer top, Integer width = 120, TWinControl* parent = nullptr,
           const char* caption = nullptr) {
    parent = parent ? parent : window;
    T* control = T::Create(window);
    control->SetName(name);
    control->SetBounds(left, top, width, 21);
    control->SetParent(parent);
    if (caption) {
      TLabel* label = TLabel::Create(window);
      label->SetName(String(name) + "Label");
      label->SetCaption(caption);
      label->SetBounds(left, top - 16, width, 14);
      label->SetParent(parent);
      label->SetFocusControl(control);
    }
    return control;
  }
  TCheckBox* Check(const char* name, Integer left, Integer top, TWinControl* parent = nullptr) {
    TCheckBox* box = Place<TCheckBox>(name, left, top, 120, parent);
    box->SetCaption(name);
    return box;
  }
  // An edit with an up-down beside it.
  TEdit* SpinEdit(const char* name, Integer left, Integer top, TWinControl* parent = nullptr,
                  const char* caption = nullptr) {
    TEdit* edit = Place<TEdit>(name, left, top, 80, parent, caption);
    TUpDown* spin = TUpDown::Create(window);
    spin->SetName(String(name) + "UpDown");
    spin->SetParent(edit->Parent());
    spin->SetAssociate(edit);
    return edit;
  }
  TUpDown* SpinOf(TEdit* edit) {
    return static_cast<TUpDown*>(window->FindComponent(edit->Name() + "UpDown"));
  }

  // The designed form as its form file holds it.
  std::string FormFile() { return ComponentToText(form); }

  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
  THeadlessDesigner* designer = nullptr;
  TForm* window = nullptr;
  std::vector<TPropList*> lists;
};

// A grid list whose page is built by the test.
class TTestGridList : public TVnDBGridPropList {
  VCL_CLASS(TTestGridList, TVnDBGridPropList)
 public:
  using TVnDBGridPropList::TVnDBGridPropList;
  Integer UpdateEnabledCount = 0;
  void UpdateEnabled() override { ++UpdateEnabledCount; }
};

}  // namespace designtest

namespace designtest {

// Stands in for the designer window's part in deletion: what the IDE deletes reaches the root.
class TDeletionForwarder : public IDesignNotification {
 public:
  explicit TDeletionForwarder(TPropList* root) : Root(root) { RegisterDesignNotification(this); }
  ~TDeletionForwarder() override { UnregisterDesignNotification(this); }
  void ItemDeleted(IDesigner*, TPersistent* item) override { Root->ItemDeleted(item); }
  TPropList* Root;
};

}  // namespace designtest

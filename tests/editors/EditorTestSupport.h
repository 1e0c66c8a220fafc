// The stand-alone editor tests' fixture: a shown form with an orders dataset (ID, Note of size
// 20, Amount right-aligned, Status, CustomerID), a names dataset for lookups, a data source,
// and a second edit to move the focus to.
#pragma once
#include <gtest/gtest.h>

#include "editors/VnDBEditor.h"
#include "platform/db/Fields.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Forms.h"
#include "tests/editors/DropDownTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace editortest {
using namespace vcl;
using namespace VnDBEditor;

class EditorTest : public uitest::DesktopTest {
 protected:
  void SetUp() override {
    uitest::DesktopTest::SetUp();
    form = TForm::Create(nullptr);
    form->SetBounds(100, 100, 700, 480);
    orders = TMemoryDataSet::Create(form);
    orders->FieldDefs()->Add("ID", ftInteger);
    orders->FieldDefs()->Add("Note", ftString, 20);
    orders->FieldDefs()->Add("Amount", ftFloat);
    orders->FieldDefs()->Add("Status", ftString, 10);
    orders->FieldDefs()->Add("CustomerID", ftInteger);
    orders->CreateDataSet();
    const char* notes[] = {"first", "second", "third"};
    const char* statuses[] = {"N", "E", "S"};
    for (Integer i = 0; i < 3; ++i) {
      orders->Append();
      orders->FieldByName("ID")->SetAsInteger(i + 1);
      orders->FieldByName("Note")->SetAsString(notes[i]);
      orders->FieldByName("Amount")->SetAsFloat(10.5 * (i + 1));
      orders->FieldByName("Status")->SetAsString(statuses[i]);
      orders->FieldByName("CustomerID")->SetAsInteger(i + 1);
      orders->Post();
    }
    orders->First();
    orders->FieldByName("Amount")->SetAlignment(taRightJustify);
    names = dropdowntest::MakeNames(form, {"Ada", "Bob", "Cid", "Dora"});
    source = TDataSource::Create(form);
    source->SetDataSet(orders);
    other = TEdit::Create(form);
    other->SetBounds(400, 400, 100, 22);
    other->SetParent(form);
    form->Show();
    Pump();
  }
  void TearDown() override {
    vcl::Free(form);
    uitest::DesktopTest::TearDown();
  }

  // An editor of class T on the form at (20, 40), 160 x 22.
  template <class T>
  T* Make(const String& name = String()) {
    T* editor = T::Create(form);
    if (!name.empty()) editor->SetName(name);
    editor->SetBounds(20, 40, 160, 22);
    editor->SetParent(form);
    return editor;
  }
  String Field(const char* name) { return orders->FieldByName(name)->AsString(); }
  // Moves the focus away from the editor, as a click elsewhere does.
  void Leave() {
    other->SetFocus();
    Pump();
  }

  TTextMetricsScope metrics{CreateFixedTextMetrics(6, 13)};
  TForm* form = nullptr;
  TMemoryDataSet* orders = nullptr;
  TMemoryDataSet* names = nullptr;
  TDataSource* source = nullptr;
  TEdit* other = nullptr;
};

}  // namespace editortest

// A small designed form for the IDE tests: a root with a grid-like component that owns a
// collection of columns and a collection of totals, and a design window that records what it
// hears.
#pragma once
#include <string>
#include <vector>

#include "platform/ide/DesignIntf.h"
#include "platform/rtl/Collections.h"

namespace vcltest {

class TTestColumn : public vcl::TCollectionItem {
  VCL_CLASS(TTestColumn, vcl::TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
};

class TTestTotal : public vcl::TCollectionItem {
  VCL_CLASS(TTestTotal, vcl::TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
};

class TTestGrid : public vcl::TComponent {
  VCL_CLASS(TTestGrid, vcl::TComponent)
 public:
  explicit TTestGrid(vcl::TComponent* owner) : TComponent(owner) {
    FColumns = vcl::TOwnedCollection::Create(this, TTestColumn::StaticClass());
    FColumns->SetPropName("Columns");
    FTotals = vcl::TOwnedCollection::Create(this, TTestTotal::StaticClass());
    FTotals->SetPropName("Totals");
  }
  ~TTestGrid() override {
    vcl::Free(FTotals);
    vcl::Free(FColumns);
  }
  vcl::TCollection* Columns() const { return FColumns; }
  vcl::TCollection* Totals() const { return FTotals; }

 private:
  vcl::TCollection* FColumns = nullptr;
  vcl::TCollection* FTotals = nullptr;
};

class TTestButton : public vcl::TComponent {
  VCL_CLASS(TTestButton, vcl::TComponent)
 public:
  using TComponent::TComponent;
};

// A form with Grid1 (two columns, one total), Button1 and Button2.
struct TTestForm {
  vcl::TComponent* Root;
  TTestGrid* Grid;
  TTestButton* Button1;
  TTestButton* Button2;
  TTestForm() {
    Root = vcl::TComponent::Create(nullptr);
    Root->SetName("Form1");
    Grid = TTestGrid::Create(Root);
    Grid->SetName("Grid1");
    Grid->Columns()->Add();
    Grid->Columns()->Add();
    Grid->Totals()->Add();
    Button1 = TTestButton::Create(Root);
    Button1->SetName("Button1");
    Button2 = TTestButton::Create(Root);
    Button2->SetName("Button2");
  }
  ~TTestForm() { vcl::Free(Root); }
  TTestForm(const TTestForm&) = delete;
  TTestForm& operator=(const TTestForm&) = delete;
};

// A design window that writes down every notice, and forgets whatever is deleted the way a
// real window must.
class TRecordingWindow : public vcl::IDesignNotification {
 public:
  explicit TRecordingWindow(std::string name) : Name(std::move(name)) { vcl::RegisterDesignNotification(this); }
  ~TRecordingWindow() override { vcl::UnregisterDesignNotification(this); }

  void ItemDeleted(vcl::IDesigner*, vcl::TPersistent* item) override {
    Log.push_back("deleted " + item->ClassName());
    std::erase(Held, item);
  }
  void ItemsModified(vcl::IDesigner*) override { Log.push_back("modified"); }
  void SelectionChanged(vcl::IDesigner*, const vcl::TDesignerSelections& s) override {
    Log.push_back("selection " + std::to_string(s.Count()));
  }
  void DesignerClosed(vcl::IDesigner*, bool) override { Log.push_back("closed"); }

  std::string Name;
  std::vector<std::string> Log;
  std::vector<vcl::TPersistent*> Held;  // what the window shows
};

}  // namespace vcltest

// Component editors: what the form designer offers for a component on its context menu (the
// verbs) and runs on a double click (Edit).
#pragma once
#include <vector>

#include "platform/ide/DesignIntf.h"
#include "platform/rtl/Object.h"

namespace vcl {

class TMenuItem;

// The verb caption that stands for a separator line on the context menu.
inline constexpr const char* cVerbSeparator = "-";

class TComponentEditor : public TObject {
  VCL_CLASS(TComponentEditor, TObject)
 public:
  using TCtorArgs = std::tuple<TComponent*, IDesigner*>;

  TComponentEditor(TComponent* component, IDesigner* designer) : FComponent(component), FDesigner(designer) {}

  TComponent* Component() const { return FComponent; }
  IDesigner* Designer() const { return FDesigner; }

  // A double click on the component: runs the first verb, when there is one.
  virtual void Edit();
  virtual Integer GetVerbCount() { return 0; }
  // The caption of a verb; "-" is a separator.
  virtual String GetVerb(Integer index) { return String(); }
  virtual void ExecuteVerb(Integer index) {}
  // Lets the editor adjust the menu item made for a verb (checked, enabled, sub-items).
  virtual void PrepareItem(Integer index, TMenuItem* item) {}
  // Tells the designer that the component changed.
  void Modified();

  // The verbs in order, with whether each is a separator; a separator runs nothing.
  struct TVerb {
    String Caption;
    bool Separator;
  };
  std::vector<TVerb> Verbs();
  // Runs a verb the way the context menu does: a separator or an index outside the verbs
  // does nothing.
  void RunVerb(Integer index);

 private:
  TComponent* FComponent;
  IDesigner* FDesigner;
};

// The editor of a component without one of its own.
class TDefaultEditor : public TComponentEditor {
  VCL_CLASS(TDefaultEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
};

}  // namespace vcl

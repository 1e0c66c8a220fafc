// The page control's editor on the form surface (also a tab sheet's, for its page control):
// New Page, Next Page, Previous Page and Delete Page on the right-click menu; a double click adds
// a page. Each is one step of the design; the page it shows or adds is selected.
#pragma once
#include "platform/ide/ComponentEditors.h"
#include "platform/stdctrls/PageControl.h"

namespace vnide {

class TPageControlEditor : public vcl::TDefaultEditor {
  VCL_CLASS(TPageControlEditor, vcl::TDefaultEditor)
 public:
  using vcl::TDefaultEditor::TDefaultEditor;

  vcl::Integer GetVerbCount() override { return 4; }
  vcl::String GetVerb(vcl::Integer index) override;
  void ExecuteVerb(vcl::Integer index) override;
  void PrepareItem(vcl::Integer index, vcl::TMenuItem* item) override;

  // The page control edited: the component, or the tab sheet's.
  vcl::TPageControl* PageControl() const;
  // A new sheet at the end of the pages, named as the designer names components, shown.
  vcl::TTabSheet* NewPage();
  void ShowPage(bool forward);
  void DeletePage();
};

void RegisterPageControlEditor();

}  // namespace vnide

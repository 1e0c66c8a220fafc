// Unit VnDBGridsReg: the grid's registration with the IDE (palette, component editor, property
// editors, categories, the product's splash and About entries) and the grid's component editor.
//
// Its TVnDBGridEditor is the IDE's editor of a grid on a form; the grid's in-place cell editor of
// the same short name is VnDBEditor::TVnDBGridEditor. Always name this one with its unit.
#pragma once
#include "platform/ide/ComponentEditors.h"

namespace VnDBGridsReg {

// Context menu: About, a separator, the columns editor, the grid designer. A double click opens
// the columns editor and then the grid designer beside it.
class TVnDBGridEditor : public vcl::TDefaultEditor {
  VCL_CLASS(TVnDBGridEditor, vcl::TDefaultEditor)
 public:
  using vcl::TDefaultEditor::TDefaultEditor;

  void Edit() override;
  void ExecuteVerb(vcl::Integer index) override;
  vcl::String GetVerb(vcl::Integer index) override;
  vcl::Integer GetVerbCount() override;

  void ShowColumnsEditor();
  // beside: next to the screen's active form (the columns editor when Edit just opened it).
  void ShowDesignerForm(bool beside);
};

void Register();

}  // namespace VnDBGridsReg

// Unit VnDBListsReg: the columns dialogs' registration with the IDE and their component editor,
// which tries the dialog out as the application would show it.
#pragma once
#include "platform/ide/ComponentEditors.h"

namespace VnDBListsReg {

// Context menu: About, a separator, Test Dialog. A double click tests the dialog.
class TVnDBColumnsDialogEditor : public vcl::TDefaultEditor {
  VCL_CLASS(TVnDBColumnsDialogEditor, vcl::TDefaultEditor)
 public:
  using vcl::TDefaultEditor::TDefaultEditor;

  void Edit() override;
  void ExecuteVerb(vcl::Integer index) override;
  vcl::String GetVerb(vcl::Integer index) override;
  vcl::Integer GetVerbCount() override;

  void About();
  // Runs the dialog without its help topic (the designer has no help file to show) and gives the
  // topic back afterwards, also when the dialog raises; the error goes on to the IDE.
  void TestDialog();
};

void Register();

}  // namespace VnDBListsReg

// Unit VnDBListsReg: the columns dialogs' registration with the IDE and their component editor,
// which tries the dialog out as the application would show it.
#pragma once
#include "platform/ide/ComponentEditors.h"

namespace VnDBListsReg {
using namespace vcl;

// Context menu: About, a separator, Test Dialog. A double click tests the dialog.
class TVnDBColumnsDialogEditor : public TDefaultEditor {
  VCL_CLASS(TVnDBColumnsDialogEditor, TDefaultEditor)
 public:
  using TDefaultEditor::TDefaultEditor;

  void Edit() override;
  void ExecuteVerb(Integer index) override;
  String GetVerb(Integer index) override;
  Integer GetVerbCount() override;

  void About();
  // Runs the dialog without its help topic (the designer has no help file to show) and gives the
  // topic back afterwards, also when the dialog raises; the error goes on to the IDE.
  void TestDialog();
};

void Register();

}  // namespace VnDBListsReg

/*
 * Registers the two columns dialogs on the Data Controls palette page and files the main dialog's
 * properties and events into IDE categories. It also attaches a component editor to that dialog:
 * its verbs and its double click either show the product's About box or run the dialog at design
 * time. GetVerbCount, GetVerb and ExecuteVerb share one index table, so the menu the IDE builds
 * from the first two maps back to the same actions in the third.
 */
#include "design/VnDBListsReg.h"

#include "design/IDEAboutDlg.h"
#include "platform/ide/Registration.h"
#include "tools/VnDBLists.h"

using namespace vcl;

namespace VnDBListsReg {

using namespace VnDBLists;

namespace {

// The verb indexes shared by GetVerb and ExecuteVerb; vCount must stay one past the last entry,
// since GetVerbCount returns it and the IDE asks GetVerb for every index below it.
enum : Integer { vAbout = 0, vSeparator = 1, vTestDialog = 2, vCount = 3 };

}  // namespace

void TVnDBColumnsDialogEditor::Edit() { TestDialog(); }

void TVnDBColumnsDialogEditor::ExecuteVerb(Integer index) {
  switch (index) {
    case vAbout: About(); break;
    case vTestDialog: TestDialog(); break;
    default: break;  // the separator and unknown indexes
  }
}

String TVnDBColumnsDialogEditor::GetVerb(Integer index) {
  switch (index) {
    case vAbout: return IDEAboutDlg::cProductName;
    case vSeparator: return cVerbSeparator;
    case vTestDialog: return "Test Dialog";
    default: return String();
  }
}

Integer TVnDBColumnsDialogEditor::GetVerbCount() { return vCount; }

void TVnDBColumnsDialogEditor::About() { IDEAboutDlg::ShowAboutForm(); }

void TVnDBColumnsDialogEditor::TestDialog() {
  // Register attaches this editor only to TVnDBColumnsDialog, so the component being edited is of
  // that class.
  auto* dialog = As<TVnDBColumnsDialog>(Component());
  const Integer helpContext = dialog->HelpContext();
  dialog->SetHelpContext(0);
  // Restored on every way out: a topic left at 0 would be written into the form file.
  auto restore = Finally([&] { dialog->SetHelpContext(helpContext); });
  dialog->Execute();
}

void Register() {
  const TClass dialog = TVnDBColumnsDialog::StaticClass();
  RegisterComponents("Data Controls", {dialog, TVnDBPrintColumnsDialog::StaticClass()});
  RegisterComponentEditor(dialog, TVnDBColumnsDialogEditor::StaticClass());
  RegisterPropertiesInCategory("Linkage", dialog, {"DBGrid"});
  RegisterPropertiesInCategory("Localizable", dialog, {"ButtonsTitles", "ColumnsTitle", "Title"});
  RegisterPropertiesInCategory("Visual", dialog,
                               {"ButtonsTitles", "ColumnsTitle", "DefaultCount", "DefaultWidth", "MinimumCount",
                                "MinimumWidth", "Title"});
  RegisterPropertiesInCategory("VnDBColumnsDialog", dialog,
                               {"BorderStyle", "ButtonsTitles", "ColumnsTitle", "DBGrid", "DefaultCount",
                                "DefaultWidth", "HelpContext", "MinimumCount", "MinimumWidth", "Options", "Title"});
  // The categories match property names ignoring case, so "onShow" files OnShow.
  RegisterPropertiesInCategory("VnDBColumnsDialog", dialog, {"OnApply", "OnClose", "OnCreate", "onShow"});
}

}  // namespace VnDBListsReg

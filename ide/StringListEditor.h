// The inspector's editor of string-list properties (a query's SQL, a memo's Lines, a list's
// Items): the row reads "(TStrings)"; its ellipsis, or a double click on the value, opens the
// String List Editor, a dialog with the lines in a memo, and OK writes them to every selected
// component.
#pragma once
#include "platform/ide/PropertyEditors.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/Memo.h"
#include "platform/ui/Forms.h"

namespace vnide {

class TStringListProperty : public vcl::TClassProperty {
  VCL_CLASS(TStringListProperty, vcl::TClassProperty)
 public:
  using vcl::TClassProperty::TClassProperty;
  vcl::TPropertyAttributes GetAttributes() override { return {vcl::paMultiSelect, vcl::paDialog,
                                         vcl::paReadOnly}; }
  void Edit() override;
};

// The dialog: the lines in a memo, OK and Cancel. The memo keeps Enter for its lines: Escape
// there cancels and Ctrl+Enter confirms.
class TStringListEditor : public vcl::TForm {
  VCL_CLASS(TStringListEditor, vcl::TForm)
 public:
  explicit TStringListEditor(vcl::TComponent* owner);
  vcl::TMemo* Memo = nullptr;
  vcl::TButton* OkButton = nullptr;
  vcl::TButton* CancelButton = nullptr;

 private:
  void MemoKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift);
};

// Attaches the editor to every string-list property (the host's own registration).
void RegisterStringListEditor();

}  // namespace vnide

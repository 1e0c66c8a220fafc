/*
 * Edits string-list properties: Edit fills a TStringListEditor with the first selected component's
 * lines, runs it modally and on OK writes the text back to every selected component; the buttons'
 * modal results end ShowModal.
 */
#include "StringListEditor.h"

#include "platform/ide/Registration.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Keys.h"

using namespace vcl;

namespace vnide {

TStringListEditor::TStringListEditor(TComponent* owner) : TForm(owner) {
  SetCaption("String List Editor");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(420);
  SetClientHeight(280);
  Memo = TMemo::Create(this);
  Memo->SetParent(this);
  Memo->SetBounds(8, 8, 404, 228);
  Memo->SetScrollBars(ssBoth);
  Memo->SetWantTabs(false);
  OkButton = TButton::Create(this);
  OkButton->SetParent(this);
  OkButton->SetCaption("OK");
  // Right-aligned with the memo: OK spans 256 to 331 and Cancel 337 to 412, where the memo also
  // ends (8+404).
  OkButton->SetBounds(256, 246, 75, 25);
  OkButton->SetModalResult(mrOk);
  CancelButton = TButton::Create(this);
  CancelButton->SetParent(this);
  CancelButton->SetCaption("Cancel");
  CancelButton->SetBounds(337, 246, 75, 25);
  CancelButton->SetModalResult(mrCancel);
  CancelButton->SetCancel(true);
  SetActiveControl(Memo);
  Memo->OnKeyDown = TKeyEvent(this, &TStringListEditor::MemoKeyDown);
}

// Setting key to 0 keeps the memo from handling the key; Ctrl must be the only modifier held, so
// Ctrl+Shift+Enter does not confirm.
void TStringListEditor::MemoKeyDown(TObject*, Word& key, TShiftState shift) {
  if (key == VK_ESCAPE) {
    key = 0;
    CancelButton->Click();
  } else if (key == VK_RETURN && shift == TShiftState{ssCtrl}) {
    key = 0;  // no line break on the way out
    OkButton->Click();
  }
}

void TStringListProperty::Edit() {
  auto* first = dynamic_cast<TStringsBase*>(GetObjValue());
  if (!first) return;
  auto* dialog = CreateNew<TStringListEditor>(nullptr);
  // Frees the dialog however Edit leaves, on Cancel or an exception too.
  auto release = Finally([dialog] { dialog->Free(); });
  dialog->SetCaption(GetComponent(0)->GetNamePath() + "." + GetName());
  dialog->Memo->Lines()->SetText(first->Text());
  if (dialog->ShowModal() != mrOk) return;
  const String text = dialog->Memo->Lines()->Text();
  // Selected components whose value is not a string list are skipped; each other one gets the same
  // text.
  for (Integer i = 0; i < PropCount(); ++i)
    if (auto* strings = dynamic_cast<TStringsBase*>(GetObjValueAt(i))) strings->SetText(text);
  Modified();
}

void RegisterStringListEditor() {
  RegisterPropertyEditor(ClassTypeInfo(TStringsBase::StaticClass()), nullptr, "", TStringListProperty::StaticClass());
}

}  // namespace vnide

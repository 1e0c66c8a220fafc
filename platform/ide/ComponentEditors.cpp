#include "platform/ide/ComponentEditors.h"

#include "platform/stdctrls/Menus.h"

namespace vcl {

void TComponentEditor::Edit() {
  if (GetVerbCount() > 0) ExecuteVerb(0);
}

void TComponentEditor::Modified() {
  if (FDesigner) FDesigner->Modified();
}

std::vector<TComponentEditor::TVerb> TComponentEditor::Verbs() {
  std::vector<TVerb> verbs;
  const Integer count = GetVerbCount();
  for (Integer i = 0; i < count; ++i) {
    String caption = GetVerb(i);
    verbs.push_back({caption, caption == cVerbSeparator});
  }
  return verbs;
}

void TComponentEditor::RunVerb(Integer index) {
  if (index < 0 || index >= GetVerbCount() || GetVerb(index) == cVerbSeparator) return;
  ExecuteVerb(index);
}

void AddVerbsToMenu(TComponentEditor* editor, TMenuItem* parent, TComponent* owner) {
  const Integer count = editor->GetVerbCount();
  for (Integer i = 0; i < count; ++i) {
    auto* item = TMenuItem::Create(owner);
    item->SetCaption(editor->GetVerb(i));
    parent->Add(item);
    editor->PrepareItem(i, item);
    item->OnClick = [editor, i](TObject*) { editor->RunVerb(i); };
  }
}

}  // namespace vcl

/*
 * Default component-editor behaviour: Edit runs verb 0 if any verb exists, Modified forwards to a
 * present designer, and Verbs and RunVerb wrap the virtual verb calls, treating "-" captions as
 * separators that run nothing.
 */
#include "platform/ide/ComponentEditors.h"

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

}  // namespace vcl

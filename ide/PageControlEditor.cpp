/*
 * Gives the page control and its tab sheets one right-click menu of four verbs that add, walk and
 * delete pages. GetVerb names each index, PrepareItem enables it from the page control's state,
 * and ExecuteVerb runs it. Every action first resolves the control through PageControl, and each
 * one that changes the pages ends with Modified.
 */
#include "PageControlEditor.h"

#include <string>

#include "platform/ide/Registration.h"
#include "platform/stdctrls/Menus.h"

using namespace vcl;

namespace vnide {

namespace {

// The verb indices in menu order; they must stay in step with GetVerbCount's 4 and the switches
// below.
enum : Integer { vNewPage, vNextPage, vPreviousPage, vDeletePage };

// The first "TabSheetN" no component of the root and not the root itself is named.
String UniqueSheetName(TComponent* root) {
  // Counts up from 1 and takes the first free name: with TabSheet1 and TabSheet2 on the form, the
  // result is TabSheet3.
  for (Integer n = 1;; ++n) {
    const String name = "TabSheet" + std::to_string(n);
    if (!root->FindComponent(name) && !SameText(name, root->Name())) return name;
  }
}

}  // namespace

TPageControl* TPageControlEditor::PageControl() const {
  if (auto* pages = dynamic_cast<TPageControl*>(Component())) return pages;
  // A sheet on no page control yields nil, which disables every item and makes every action do
  // nothing.
  if (auto* sheet = dynamic_cast<TTabSheet*>(Component())) return sheet->PageControl();
  return nullptr;
}

String TPageControlEditor::GetVerb(Integer index) {
  switch (index) {
    case vNewPage: return "Ne&w Page";
    case vNextPage: return "Ne&xt Page";
    case vPreviousPage: return "&Previous Page";
    case vDeletePage: return "&Delete Page";
    default: return String();
  }
}

void TPageControlEditor::PrepareItem(Integer index, TMenuItem* item) {
  TPageControl* pages = PageControl();
  const Integer count = pages ? pages->PageCount() : 0;
  switch (index) {
    case vNewPage: item->SetEnabled(pages != nullptr); break;
    case vNextPage:
    case vPreviousPage: item->SetEnabled(count > 1); break;
    case vDeletePage: item->SetEnabled(pages && pages->ActivePage()); break;
    default: break;
  }
}

void TPageControlEditor::ExecuteVerb(Integer index) {
  switch (index) {
    case vNewPage: NewPage(); break;
    case vNextPage: ShowPage(true); break;
    case vPreviousPage: ShowPage(false); break;
    case vDeletePage: DeletePage(); break;
    default: break;
  }
}

TTabSheet* TPageControlEditor::NewPage() {
  TPageControl* pages = PageControl();
  IDesigner* designer = Designer();
  TComponent* root = designer ? designer->GetRoot() : nullptr;
  if (!pages || !root) return nullptr;
  // The sheet belongs to the form, as every designed control does, so that the form file keeps it.
  auto* sheet = TTabSheet::Create(root);
  // If naming or placing the sheet throws, the half-built sheet is freed before the exception goes
  // on.
  try {
    sheet->SetName(UniqueSheetName(root));
    sheet->SetDesigning(true);
    sheet->SetText(sheet->Name());
    sheet->SetPageControl(pages);
    pages->SetActivePage(sheet);
  } catch (...) {
    sheet->Free();
    throw;
  }
  NotifyItemInserted(designer, sheet);
  designer->SelectComponent(sheet);
  Modified();
  return sheet;
}

void TPageControlEditor::ShowPage(bool forward) {
  TPageControl* pages = PageControl();
  if (!pages) return;
  TTabSheet* next = pages->FindNextPage(pages->ActivePage(), forward, false);
  // Nothing found, or only the active page again, leaves the selection as it is and marks nothing
  // modified.
  if (!next || next == pages->ActivePage()) return;
  pages->SetActivePage(next);
  if (Designer()) Designer()->SelectComponent(next);
  Modified();
}

void TPageControlEditor::DeletePage() {
  TPageControl* pages = PageControl();
  TTabSheet* sheet = pages ? pages->ActivePage() : nullptr;
  if (!sheet) return;
  IDesigner* designer = Designer();
  // The page control is selected before the sheet is freed, so the selection does not hold the
  // sheet once it is gone.
  if (designer) designer->SelectComponent(pages);
  // The controls on the page go with it, as a delete of the sheet on the form takes them.
  sheet->Free();
  // With no pages left, the page control stays selected.
  if (designer && pages->ActivePage()) designer->SelectComponent(pages->ActivePage());
  Modified();
}

void RegisterPageControlEditor() {
  RegisterComponentEditor(TPageControl::StaticClass(), TPageControlEditor::StaticClass());
  // Registered for the sheet too, so right-clicking a sheet gives the same menu.
  RegisterComponentEditor(TTabSheet::StaticClass(), TPageControlEditor::StaticClass());
}

}  // namespace vnide

#include "design/GridDesigner.h"

#include <algorithm>
#include <vector>

#include "design/GridDesignerLists.h"
#include "grid/control/DBGrid.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/UnitInit.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ColorBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/ScrollBox.h"
#include "platform/stdctrls/UpDown.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/Bevel.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/ui/Screen.h"

using namespace vcl;

namespace IDEDesigner {
using namespace IDEPropList;

TVnDBGrid* TVnDBGridDesigner::Grid() const { return dynamic_cast<TVnDBGrid*>(Component); }

void TVnDBGridDesigner::CreatePropList() {
  VCL_ASSERT(!PropList);
  PropList = TPageControlPropList::Create(this, Grid());
}

void TVnDBGridDesigner::ReadFormState() {
  inherited::ReadFormState();
  if (EnableAllCmd->Checked() && PropList) PropList->SetAllEnabled(true);
  if (SaveTabsCmd->Checked()) {
    ReadTabsOrder("Tabs1", PageControl);
    ReadTabsOrder("Tabs2", ColumnsPageControl);
  }
}

void TVnDBGridDesigner::SaveFormState() {
  inherited::SaveFormState();
  const bool save = SaveTabsCmd->Checked();
  SaveTabsOrder("Tabs1", save ? PageControl : nullptr);
  SaveTabsOrder("Tabs2", save ? ColumnsPageControl : nullptr);
}

void TVnDBGridDesigner::ItemsModified(IDesigner* designer) {
  if (designer != Designer() && PageControl && PageControl->ActivePage() &&
      PageControl->ActivePage()->Name() == PageSheetName(pgFonts))
    return;
  inherited::ItemsModified(designer);
}

namespace {

// The item bound to the control, in the list or any list under it.
TPropItem* FindItemIn(TPropList* list, TWinControl* editControl) {
  if (TPropItem* item = list->FindItem(editControl)) return item;
  for (Integer i = 0; i < list->ListCount(); ++i)
    if (TPropItem* item = FindItemIn(list->Lists(i), editControl)) return item;
  return nullptr;
}

}  // namespace

void TVnDBGridDesigner::SelectionChanged(IDesigner* designer, const TDesignerSelections& selection) {
  inherited::SelectionChanged(designer, selection);
  if (designer != Designer() || !PropList || !Grid() || Closing() || selection.Count() != 1) return;
  // A column chosen elsewhere (the columns editor, the inspector) is the one the Columns page
  // edits: what is typed there goes to it.
  auto* column = dynamic_cast<TVnColumn*>(selection[0]);
  if (!column || column->Collection() != Grid()->Columns()) return;
  auto* chooser = dynamic_cast<TCollectionPropItem*>(FindItemIn(PropList, ColumnDisplayNameComboBox));
  if (!chooser || chooser->PropList()->CollItem() == column) return;
  chooser->PropList()->SetCollItem(column);
  chooser->PropList()->RefreshView();
}

TVnDBGridDesigner::TKeptView TVnDBGridDesigner::KeptView() {
  if (!PropList || !Grid() || Closing()) return nullptr;
  const auto shown = [](TPageControl* pages) { return pages && pages->ActivePage() ? pages->ActivePage()->Name() : String(); };
  const String page = shown(PageControl), columnPage = shown(ColumnsPageControl);
  Integer column = -1;
  if (auto* chooser = dynamic_cast<TCollectionPropItem*>(FindItemIn(PropList, ColumnDisplayNameComboBox)))
    if (TCollectionItem* item = chooser->PropList()->CollItem()) column = item->Index();
  return [page, columnPage, column](TVkDesigner* reopened) {
    auto* window = dynamic_cast<TVnDBGridDesigner*>(reopened);
    if (!window || !window->PropList || !window->Grid()) return;
    // The column first: the page shown last loads its list with it.
    auto* chooser = dynamic_cast<TCollectionPropItem*>(FindItemIn(window->PropList, window->ColumnDisplayNameComboBox));
    if (chooser && column >= 0 && column < window->Grid()->Columns()->Count())
      chooser->PropList()->SetCollItem(window->Grid()->Columns()->Items(column));
    for (auto [pages, name] : {std::pair(window->ColumnsPageControl, columnPage), std::pair(window->PageControl, page)}) {
      auto* sheet = dynamic_cast<TTabSheet*>(window->FindComponent(name));
      if (!pages || !sheet || sheet->PageControl() != pages || pages->ActivePage() == sheet) continue;
      pages->SetActivePage(sheet);
      window->PageControlChange(pages);
    }
    if (chooser) chooser->PropList()->RefreshView();
  };
}

namespace {

// The sheet's controls go into a scroll box that fills it: where the window is smaller than the
// page (a small screen, or the user made it so), the page scrolls instead of being cut. The
// controls keep their places, their siblings and their tab order.
void MakeSheetScroll(TTabSheet* sheet) {
  std::vector<TControl*> controls;
  std::vector<std::pair<TWinControl*, TTabOrder>> order;
  for (Integer i = 0; i < sheet->ControlCount(); ++i) {
    controls.push_back(sheet->Controls(i));
    if (auto* win = dynamic_cast<TWinControl*>(sheet->Controls(i))) order.emplace_back(win, win->TabOrder());
  }
  auto* box = TScrollBox::Create(sheet->Owner());
  box->SetBorderStyle(bsNone);
  box->SetParentColor(true);
  box->SetBounds(0, 0, sheet->ClientWidth(), sheet->ClientHeight());
  box->SetParent(sheet);
  box->SetAlign(alClient);
  box->DisableAutoRange();
  for (TControl* control : controls) control->SetParent(box);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const auto& [win, tabOrder] : order) win->SetTabOrder(tabOrder);
  box->EnableAutoRange();
}

void MakePagesScroll(TPageControl* pages) {
  for (Integer i = 0; i < pages->PageCount(); ++i) MakeSheetScroll(pages->Pages(i));
}

}  // namespace

void TVnDBGridDesigner::FormCreate(TObject* sender) {
  inherited::FormCreate(sender);
  // Its pages scroll: the user gives it any size, wherever it stands.
  SetBorderStyle(bsSizeable);
  MakePagesScroll(PageControl);
  MakePagesScroll(ColumnsPageControl);
  PageControl->SetHotTrack(true);
  ColumnsPageControl->SetHotTrack(true);
  // Columns right after Design.
  ColumnsTabSheet->SetPageIndex(5);
  PageControl->SetActivePage(LinksTabSheet);
  PageControl->SetActivePage(DesignTabSheet);
  ColumnsPageControl->SetActivePage(ColumnTabSheet);
}

void TVnDBGridDesigner::PageControlChange(TObject* sender) {
  auto* pages = dynamic_cast<TPageControl*>(sender);
  if (!PropList || !pages || !pages->ActivePage() || Closing()) return;
  // A page loaded for another one's sake (the Total page under Links) shows only while active.
  for (Integer i = 0; i < pages->PageCount(); ++i)
    if (pages->Pages(i) != pages->ActivePage()) pages->Pages(i)->SetVisible(false);
  PropList->LoadList(pages->ActivePage());
  SetSelection();
}

TVnDBGridDesigner* ShowVnDBGridDesigner(IDesigner* designer, TVnDBGrid* grid, bool beside) {
  TForm* form = beside && Screen ? dynamic_cast<TForm*>(Screen->ActiveForm()) : nullptr;
  return static_cast<TVnDBGridDesigner*>(
      IDEDesignEd::ShowVkDesignerClass(designer, grid, TVnDBGridDesigner::StaticClass(), form));
}

namespace {

// The classes the stored form names without fields to find them by.
std::vector<TClass> FormControlClasses() {
  return {TPageControl::StaticClass(), TTabSheet::StaticClass(), TGroupBox::StaticClass(), TCheckBox::StaticClass(),
          TComboBox::StaticClass(),    TColorBox::StaticClass(), TEdit::StaticClass(),     TUpDown::StaticClass(),
          TLabel::StaticClass(),       TMemo::StaticClass(),     TScrollBox::StaticClass(), TBevel::StaticClass()};
}

// Those, and the page lists, which the root list creates by their names.
void RegisterFormClasses() {
  for (TClass cls : PageListClasses()) RegisterClass(cls);
  for (TClass cls : FormControlClasses()) RegisterClass(cls);
}

void UnregisterFormClasses() {
  for (TClass cls : PageListClasses()) UnRegisterClass(cls);
  for (TClass cls : FormControlClasses()) UnRegisterClass(cls);
}

const TUnitRegistration gridDesignerUnit("IDEDesigner", {"VclDesignForms"}, &RegisterFormClasses,
                                         &UnregisterFormClasses);

}  // namespace

VCL_PUBLISHED(TVnDBGridDesigner,
  field("PageControl", &TVnDBGridDesigner::PageControl),
  field("ColumnsPageControl", &TVnDBGridDesigner::ColumnsPageControl),
  field("DesignTabSheet", &TVnDBGridDesigner::DesignTabSheet),
  field("LinksTabSheet", &TVnDBGridDesigner::LinksTabSheet),
  field("ColumnsTabSheet", &TVnDBGridDesigner::ColumnsTabSheet),
  field("ColumnTabSheet", &TVnDBGridDesigner::ColumnTabSheet),
  field("ColumnGroupBox", &TVnDBGridDesigner::ColumnGroupBox),
  field("ColumnDisplayNameComboBox", &TVnDBGridDesigner::ColumnDisplayNameComboBox),
  method("FormCreate", &TVnDBGridDesigner::FormCreate),
  method("PageControlChange", &TVnDBGridDesigner::PageControlChange));

}  // namespace IDEDesigner

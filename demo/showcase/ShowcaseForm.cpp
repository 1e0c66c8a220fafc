#include "ShowcaseForm.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include "ControlsPage.h"
#include "GridPage.h"
#include "Placement.h"
#include "TreePage.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/Application.h"
#include "tools/VnDBToolMenu.h"

namespace showcase {
using namespace vcl;
using namespace VktCtrls;

namespace {
constexpr Integer SwitcherWidth = 140;
constexpr Integer Margin = 8;
constexpr Integer StatusHeight = 22;
constexpr Integer PageWidth = std::max({GridPageWidth, ControlsPageWidth, TreePageWidth});
constexpr Integer PageHeight = std::max({GridPageHeight, ControlsPageHeight, TreePageHeight});
// The least room of a page: the record form's editors beside its picture, the grid with a few
// rows and its scroll bars above the record bar and form.
constexpr Integer PageMinWidth = 700;
constexpr Integer PageMinHeight = 300;

Integer RadioGroupHeight(size_t items) { return 28 + 24 * static_cast<Integer>(items); }
}  // namespace

const char* PageFileName(TShowcasePage page) {
  switch (page) {
    case spGrid: return "grid";
    case spControls: return "controls";
    case spTrees: return "tree";
  }
  return "page";
}

TShowcaseForm::TShowcaseForm(TComponent* owner) : TForm(owner) {
  SetCaption("Varnix Components - showcase");
  SetPosition(poDesigned);
  // The window is sized as the user likes: the pages take the room it gives them (the grid, the
  // trees, the pages of the controls), the switchers keep to the right and the status bar to the
  // bottom.
  SetBorderStyle(bsSizeable);

  const std::vector<String> styles = TStyleManager::StyleNames();
  const Integer pagesHeight = RadioGroupHeight(std::size(ShowcasePages));
  const Integer stylesTop = Margin + pagesHeight + Margin;
  const Integer stylesHeight = RadioGroupHeight(styles.size());
  const Integer clientWidth = PageWidth + SwitcherWidth + Margin;
  const Integer clientHeight = std::max(PageHeight, stylesTop + stylesHeight + Margin) + StatusHeight;
  // The client size allows for the frame, also before the window exists.
  SetClientWidth(clientWidth);
  SetClientHeight(clientHeight);
  const Integer frameWidth = Width() - ClientWidth(), frameHeight = Height() - ClientHeight();
  Constraints()->SetMinWidth(PageMinWidth + SwitcherWidth + Margin + frameWidth);
  Constraints()->SetMinHeight(std::max(PageMinHeight, stylesTop + stylesHeight + Margin) + StatusHeight + frameHeight);

  FGridPage = Place<TGridPage>(this, 0, 0, PageWidth, PageHeight);
  FControlsPage = Place<TPanel>(this, 0, 0, PageWidth, PageHeight);
  FControlsPage->SetBevelOuter(bvNone);
  FControlsPage->SetShowCaption(false);
  FControlsPage->SetParentBackground(true);
  BuildControlsPage(FControlsPage);
  FTreePage = Place<TTreePage>(this, 0, 0, PageWidth, PageHeight);
  for (TControl* page : std::initializer_list<TControl*>{FGridPage, FControlsPage, FTreePage})
    page->SetAnchors({akLeft, akTop, akRight, akBottom});

  FPageSwitcher = Place<TVkRadioGroup>(this, PageWidth, Margin, SwitcherWidth, pagesHeight, "Page");
  UseFlatBackground(FPageSwitcher);
  FPageSwitcher->Items()->Add("Grid");
  FPageSwitcher->Items()->Add("Controls");
  FPageSwitcher->Items()->Add("Trees");
  FPageSwitcher->OnClick = TNotifyEvent(this, &TShowcaseForm::PageClicked);
  FPageSwitcher->SetAnchors({akTop, akRight});

  FStyleSwitcher = Place<TVkRadioGroup>(this, PageWidth, stylesTop, SwitcherWidth, stylesHeight, "Style");
  UseFlatBackground(FStyleSwitcher);
  for (const String& name : styles) FStyleSwitcher->Items()->Add(name);
  FStyleSwitcher->OnClick = TNotifyEvent(this, &TShowcaseForm::StyleClicked);
  FStyleSwitcher->SetAnchors({akTop, akRight});

  FStatusBar = Place<TVkStatusBar>(this, 0, clientHeight - StatusHeight, clientWidth, StatusHeight);
  FStatusBar->SetAlign(alBottom);
  FStatusBar->Panels()->Add()->SetWidth(200);
  FStatusBar->Panels()->Add()->SetText("Varnix Components for C++");

  ShowPage(spGrid);
  ReflectActiveStyle();
}

void TShowcaseForm::ShowStyle(const String& name) {
  TStyleManager::SetStyle(name);
  ReflectActiveStyle();
}

void TShowcaseForm::ShowPage(TShowcasePage page) {
  FActivePage = page;
  FGridPage->SetVisible(page == spGrid);
  FControlsPage->SetVisible(page == spControls);
  FTreePage->SetVisible(page == spTrees);
  const Integer index = static_cast<Integer>(std::find(std::begin(ShowcasePages), std::end(ShowcasePages), page) -
                                             std::begin(ShowcasePages));
  if (FPageSwitcher->ItemIndex() != index) FPageSwitcher->SetItemIndex(index);
}

// Both pages say the same about the file: the grid page, shown first, makes it when it is
// missing, and the trees page is told so.
bool TShowcaseForm::OpenSampleDatabase(const std::string& path, std::string& message, long long orders) {
  std::error_code error;
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path, error));
  const bool grid = FGridPage->OpenDatabase(path, message, orders);
  std::string treeMessage;
  const bool trees = FTreePage->OpenDatabase(path, treeMessage, orders, grid && !existed);
  if (grid && !trees) message = treeMessage;
  return grid && trees;
}

// Each page's change not yet posted is asked about on its page, the orders first: a change left
// to the form's end would be posted without asking, and one the file refuses could no longer be
// corrected.
bool TShowcaseForm::CloseQuery() {
  if (!inherited::CloseQuery()) return false;
  struct TChange {
    TShowcasePage Page;
    TDataSet* DataSet;
    TWinControl* Grid;  // takes the focus when its page is brought back for the question
  };
  const TChange changes[] = {{spGrid, FGridPage->Query(), FGridPage->Grid()},
                             {spTrees, FTreePage->Categories(), FTreePage->CategoryGrid()},
                             {spTrees, FTreePage->Employees(), FTreePage->EmployeeGrid()}};
  for (const TChange& change : changes) {
    if (change.DataSet->State() != dsEdit && change.DataSet->State() != dsInsert) continue;
    if (change.Page != FActivePage) {
      ShowPage(change.Page);
      if (change.Grid->CanFocus()) change.Grid->SetFocus();
    }
    if (!VnDBToolMenu::QueryRecordChanges(change.DataSet)) return false;
  }
  return true;
}

void TShowcaseForm::DoClose(TCloseAction& action) {
  inherited::DoClose(action);
  if (action == vcl::caNone) return;
  // A layout that cannot be kept must not keep the form open: the application reports it.
  try {
    FGridPage->SaveLayout();
  } catch (const Exception&) {
    if (Application) Application->HandleException(this);
  }
}

void TShowcaseForm::StyleClicked(TObject*) {
  const Integer index = FStyleSwitcher->ItemIndex();
  if (index < 0) return;
  const String name = FStyleSwitcher->Items()->Strings(index);
  if (TStyleManager::ActiveStyle() == TStyleManager::Style(name)) return;
  ShowStyle(name);
}

void TShowcaseForm::PageClicked(TObject*) {
  const Integer index = FPageSwitcher->ItemIndex();
  if (index < 0 || index >= static_cast<Integer>(std::size(ShowcasePages))) return;
  const TShowcasePage page = ShowcasePages[index];
  if (page != FActivePage) ShowPage(page);
}

void TShowcaseForm::ReflectActiveStyle() {
  const std::vector<String> styles = TStyleManager::StyleNames();
  String active = TStyleManager::SystemStyleName;
  for (const String& name : styles)
    if (TStyleManager::Style(name) == TStyleManager::ActiveStyle()) active = name;
  const Integer index = FStyleSwitcher->Items()->IndexOf(active);
  if (FStyleSwitcher->ItemIndex() != index) FStyleSwitcher->SetItemIndex(index);
  FStatusBar->Panels()->Items(0)->SetText("Style: " + active);
  // Under a custom style the status bar's hook shows its caption, not its panels.
  FStatusBar->SetCaption("Style: " + active);
  // Forms have no style hook of their own: the client area takes the style's face colour here.
  SetColor(TStyleManager::ActiveStyle()->GetSystemColor(clBtnFace));
}

}  // namespace showcase

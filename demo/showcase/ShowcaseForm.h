// The showcase's main form: the grid page over the sample database (shown first), the page
// of general controls, the trees page, a page switcher, a style switcher listing the system style and every
// custom style, and a status bar naming the active style.
#pragma once
#include <string>

#include "SampleDatabase.h"
#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsGroupsItems.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Forms.h"

namespace showcase {

class TGridPage;
class TTreePage;

enum TShowcasePage { spGrid, spControls, spTrees };
inline constexpr TShowcasePage ShowcasePages[] = {spGrid, spControls, spTrees};
// The page's name in file names: "grid", "controls", "tree".
const char* PageFileName(TShowcasePage page);

class TShowcaseForm : public vcl::TForm {
  VCL_CLASS(TShowcaseForm, vcl::TForm)
 public:
  explicit TShowcaseForm(vcl::TComponent* owner);

  // Makes the named style active (the switcher and the status bar follow). Raises
  // ECustomStyleException for a style that is not registered.
  void ShowStyle(const vcl::String& name);
  // Shows one page and hides the others (the page switcher follows).
  void ShowPage(TShowcasePage page);
  TShowcasePage ActivePage() const { return FActivePage; }

  // The grid and trees pages show the sample database at path, made first (with orders orders)
  // when missing; false (the reason on the pages and in message) when it cannot.
  bool OpenSampleDatabase(const std::string& path, std::string& message, long long orders = ShowcaseOrders);

  VktCtrls::TVkRadioGroup* StyleSwitcher() const { return FStyleSwitcher; }
  VktCtrls::TVkRadioGroup* PageSwitcher() const { return FPageSwitcher; }
  TGridPage* GridPage() const { return FGridPage; }
  vcl::TPanel* ControlsPage() const { return FControlsPage; }
  TTreePage* TreePage() const { return FTreePage; }

 protected:
  // An order or a tree's record with changes not yet posted asks first, on its page, whether
  // to keep them (see VnDBToolMenu::QueryRecordChanges); Cancel keeps the form open.
  bool CloseQuery() override;
  // The grid page keeps its layout when the form closes.
  void DoClose(vcl::TCloseAction& action) override;

 private:
  void StyleClicked(vcl::TObject* sender);
  void PageClicked(vcl::TObject* sender);
  // The switcher and the status bar say which style is active.
  void ReflectActiveStyle();

  TGridPage* FGridPage = nullptr;
  vcl::TPanel* FControlsPage = nullptr;
  TTreePage* FTreePage = nullptr;
  TShowcasePage FActivePage = spGrid;
  VktCtrls::TVkRadioGroup* FPageSwitcher = nullptr;
  VktCtrls::TVkRadioGroup* FStyleSwitcher = nullptr;
  VktCtrls::TVkStatusBar* FStatusBar = nullptr;
};

}  // namespace showcase

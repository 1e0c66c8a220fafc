// Unit IDEDesignEd: TVkDesigner, the base of the package's designer windows. A non-modal tool
// window on the IDE's tool-bar design window that edits one component of one form through a
// tree of property lists (design/PropList.h), at most one window per (form designer, component).
//
// It keeps the IDE's selection in step with the page shown, closes itself when its component or
// its form designer goes, remembers its place and options in the registry (a section per window
// class under "<IDE key>\Property Editors\Varnix Designer", erased and rewritten on closing, the
// tab orders of its page controls among them), shows its controls' hints in its status bar while
// it is active, and offers Enable All, which lifts the pages' enabling rules. What is typed into
// a box is written when the box or the window loses the focus and when the window closes.
//
// Creating a window runs SetFormCaption, CreatePropList, ReadFormState and UpdatePropList; when any
// of them fails the window is freed and the error reaches the caller (ShowVkDesignerClass raises
// rather than answering nil, so that the command that opened it can show the user the reason).
#pragma once
#include <vector>

#include "design/PropListHost.h"
#include "platform/ide/ToolbarDesignWindow.h"

namespace vcl {
class TIdeImageList;
class TPanel;
class TPageControl;
class TStatusBar;
class TToolButton;
struct THintInfo;
}  // namespace vcl

namespace IDEPropList {
class TPropItem;
class TPropList;
}

namespace IDEDesignEd {
using namespace vcl;
using IDEPropList::TPropList;

class TVkDesigner : public TToolbarDesignWindow, public IDEPropList::IPropListHost {
  VCL_CLASS(TVkDesigner, TToolbarDesignWindow)
 public:
  explicit TVkDesigner(TComponent* owner) : TToolbarDesignWindow(owner) {}
  void BeforeDestruction() override;

  // The edited component (not owned) and the root property list (owned).
  TComponent* Component = nullptr;
  TPropList* PropList = nullptr;

  // The stored form's components.
  TToolButton* ToolButton1 = nullptr;
  TToolButton* ToolButton2 = nullptr;
  TToolButton* ToolButton3 = nullptr;
  TToolButton* ToolButton4 = nullptr;
  TToolButton* ToolButton5 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TPanel* Panel1 = nullptr;
  TIdeImageList* ImageList1 = nullptr;
  TAction* StatusBarCmd = nullptr;
  TAction* EnableAllCmd = nullptr;
  TAction* SaveTabsCmd = nullptr;
  TAction* Button4Cmd = nullptr;
  TAction* Button5Cmd = nullptr;

  // ---- Virtual operations ------------------------------------------------------------------
  // The client height for a content panel of this height with the bars now shown.
  virtual Integer CalcHeight(Integer panelHeight);
  // Gives the IDE what the shown list selects (when the window is the active one).
  virtual void SetSelection();
  virtual void CreatePropList();
  virtual void ReadFormState();
  virtual void SaveFormState();
  // Reloads the shown list and gives the IDE its selection.
  void UpdatePropList() override;
  virtual void FormShowHint(String& hintStr, bool& canShow, THintInfo& hintInfo);

  // ---- Registry ------------------------------------------------------------------------------
  String GetRegKey();
  // "active;page1;page2..." of the page control under ident of the class's section; without a
  // page control (or pages) the value is deleted.
  void SaveTabsOrder(const String& ident, TPageControl* pageControl);
  // The stored order back: named pages first, in their stored order, then the active page.
  void ReadTabsOrder(const String& ident, TPageControl* pageControl);

  void SetFormCaption();
  // Closes the window for good: later deletions are ignored, the list is freed.
  void CloseEditor();
  bool Closing() const { return FClosing; }

  IDesigner* FormDesigner() override { return Designer(); }

  // Closing writes what was typed into the focused box and not written yet; a value the
  // property refuses asks whether to close without it.
  bool CloseQuery() override;

  // ---- Event handlers bound by the stored form -------------------------------------------------
  void FormCreate(TObject* sender);
  void FormShow(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormDestroy(TObject* sender);
  void FormActivate(TObject* sender);
  void FormDeactivate(TObject* sender);
  void ToolBarCmdExecute(TObject* sender);
  void TextLabelsCmdExecute(TObject* sender);
  void StatusBarCmdExecute(TObject* sender);
  void StatusBarCmdUpdate(TObject* sender);
  void EnableAllCmdExecute(TObject* sender);
  void SaveTabsCmdExecute(TObject* sender);
  void PageControlMouseDown(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
  void PageControlDragOver(TObject* sender, TObject* source, Integer x, Integer y, TDragState state, bool& accept);
  void PageControlDragDrop(TObject* sender, TObject* source, Integer x, Integer y);

  // ---- Notifications -------------------------------------------------------------------------
  void ItemDeleted(IDesigner* designer, TPersistent* item) override;
  void ItemsModified(IDesigner* designer) override;
  void DesignerClosed(IDesigner* designer, bool goingDormant) override;

 protected:
  void Activated() override;

 private:
  // The item of the focused box (or of the box holding the focused control); nil when none.
  IDEPropList::TPropItem* FocusedItem();
  // Puts the saved hint handler back (on deactivation and when destroyed while active).
  void RestoreHintHandler();

  TShowHintEvent FOnShowHint;
  bool FHintInstalled = false;
  bool FClosing = false;
};

using TVkDesignerClass = TClass;

// Shows the window of this form designer and component, creating one of designerClass (a
// TVkDesigner descendant) when there is none, and places it beside form when one is given. A
// failure while creating it frees the window and raises; the caller shows the error (the grid
// editor's commands do).
TVkDesigner* ShowVkDesignerClass(IDesigner* designer, TComponent* component, TVkDesignerClass designerClass,
                                 TForm* form);
void ShowVkDesigner(IDesigner* designer, TComponent* component, TForm* form);
// The designer windows open now, in the order they were made.
std::vector<TVkDesigner*> OpenVkDesigners();

}  // namespace IDEDesignEd

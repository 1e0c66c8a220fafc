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
#include <functional>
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
using IDEPropList::TPropList;

class TVkDesigner : public vcl::TToolbarDesignWindow, public IDEPropList::IPropListHost {
  VCL_CLASS(TVkDesigner, vcl::TToolbarDesignWindow)
 public:
  explicit TVkDesigner(vcl::TComponent* owner) : vcl::TToolbarDesignWindow(owner) {}
  void BeforeDestruction() override;

  // The edited component (not owned) and the root property list (owned).
  vcl::TComponent* Component = nullptr;
  TPropList* PropList = nullptr;

  // The stored form's components.
  vcl::TToolButton* ToolButton1 = nullptr;
  vcl::TToolButton* ToolButton2 = nullptr;
  vcl::TToolButton* ToolButton3 = nullptr;
  vcl::TToolButton* ToolButton4 = nullptr;
  vcl::TToolButton* ToolButton5 = nullptr;
  vcl::TStatusBar* StatusBar1 = nullptr;
  vcl::TPanel* Panel1 = nullptr;
  vcl::TIdeImageList* ImageList1 = nullptr;
  vcl::TAction* StatusBarCmd = nullptr;
  vcl::TAction* EnableAllCmd = nullptr;
  vcl::TAction* SaveTabsCmd = nullptr;
  vcl::TAction* Button4Cmd = nullptr;
  vcl::TAction* Button5Cmd = nullptr;

  // ---- Virtual operations ------------------------------------------------------------------
  // The client height for a content panel of this height with the bars now shown.
  virtual vcl::Integer CalcHeight(vcl::Integer panelHeight);
  // Gives the IDE what the shown list selects (when the window is the active one).
  virtual void SetSelection();
  virtual void CreatePropList();
  virtual void ReadFormState();
  virtual void SaveFormState();
  // Reloads the shown list and gives the IDE its selection.
  void UpdatePropList() override;
  virtual void FormShowHint(vcl::String& hintStr, bool& canShow, vcl::THintInfo& hintInfo);

  // ---- Registry ------------------------------------------------------------------------------
  vcl::String GetRegKey();
  // "active;page1;page2..." of the page control under ident of the class's section; without a
  // page control (or pages) the value is deleted.
  void SaveTabsOrder(const vcl::String& ident, vcl::TPageControl* pageControl);
  // The stored order back: named pages first, in their stored order, then the active page.
  void ReadTabsOrder(const vcl::String& ident, vcl::TPageControl* pageControl);

  void SetFormCaption();
  // Closes the window for good: later deletions are ignored, the list is freed.
  void CloseEditor();
  bool Closing() const { return FClosing; }

  vcl::IDesigner* FormDesigner() override { return Designer(); }

  // Closing writes what was typed into the focused box and not written yet; a value the
  // property refuses asks whether to close without it.
  bool CloseQuery() override;

  // ---- Event handlers bound by the stored form -------------------------------------------------
  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
  void FormDestroy(vcl::TObject* sender);
  void FormActivate(vcl::TObject* sender);
  void FormDeactivate(vcl::TObject* sender);
  void ToolBarCmdExecute(vcl::TObject* sender);
  void TextLabelsCmdExecute(vcl::TObject* sender);
  void StatusBarCmdExecute(vcl::TObject* sender);
  void StatusBarCmdUpdate(vcl::TObject* sender);
  void EnableAllCmdExecute(vcl::TObject* sender);
  void SaveTabsCmdExecute(vcl::TObject* sender);
  void PageControlMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift,
                            vcl::Integer x, vcl::Integer y);
  void PageControlDragOver(vcl::TObject* sender, vcl::TObject* source, vcl::Integer x, vcl::Integer y,
                           vcl::TDragState state, bool& accept);
  void PageControlDragDrop(vcl::TObject* sender, vcl::TObject* source, vcl::Integer x, vcl::Integer y);

  // ---- Notifications -------------------------------------------------------------------------
  void ItemDeleted(vcl::IDesigner* designer, vcl::TPersistent* item) override;
  // The same window class on the component of the same name, where this one stands and showing
  // what it shows (KeptView).
  TReopen Reopener() override;
  // What the window shows besides its place (the pages chosen, the item edited), given to the
  // same window opened anew after an undo or a redo. Nil: it opens as any new one does.
  using TKeptView = std::function<void(TVkDesigner* reopened)>;
  virtual TKeptView KeptView() { return nullptr; }
  void ItemsModified(vcl::IDesigner* designer) override;
  void DesignerClosed(vcl::IDesigner* designer, bool goingDormant) override;

 protected:
  void Activated() override;

 private:
  // The item of the focused box (or of the box holding the focused control); nil when none.
  IDEPropList::TPropItem* FocusedItem();
  // Puts the saved hint handler back (on deactivation and when destroyed while active).
  void RestoreHintHandler();

  vcl::TShowHintEvent FOnShowHint;
  bool FHintInstalled = false;
  bool FClosing = false;
  bool FAskingToClose = false;  // CloseQuery's box is up
};

using TVkDesignerClass = vcl::TClass;

// Shows the window of this form designer and component, creating one of designerClass (a
// TVkDesigner descendant) when there is none, and places it beside form when one is given. A
// failure while creating it frees the window and raises; the caller shows the error (the grid
// editor's commands do).
TVkDesigner* ShowVkDesignerClass(vcl::IDesigner* designer, vcl::TComponent* component,
                                 TVkDesignerClass designerClass,
                                 vcl::TForm* form);
void ShowVkDesigner(vcl::IDesigner* designer, vcl::TComponent* component, vcl::TForm* form);
// The designer windows open now, in the order they were made.
std::vector<TVkDesigner*> OpenVkDesigners();

}  // namespace IDEDesignEd

// The design window with a tool bar: the stored form TToolbarDesignWindow holds ToolBar1 (its
// context menu PopupMenu2 switches the bar and its text labels), Splitter1 under it, ActionList1
// with ToolbarCmd and TextLabelsCmd, and PopupMenu1, the window's own context menu, which
// descendants fill. The large-buttons state shows the buttons' captions under bigger images.
// The window handles the shortcuts of ActionList1's actions.
#pragma once
#include "platform/ide/DesignWindow.h"

namespace vcl {

class TAction;
class TActionList;
class TPopupMenu;
class TSplitter;
class TToolBar;

class TToolbarDesignWindow : public TDesignWindow {
  VCL_CLASS(TToolbarDesignWindow, TDesignWindow)
 public:
  explicit TToolbarDesignWindow(TComponent* owner) : TDesignWindow(owner) {}

  // The stored form's components.
  TToolBar* ToolBar1 = nullptr;
  TSplitter* Splitter1 = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* ToolbarCmd = nullptr;
  TAction* TextLabelsCmd = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TPopupMenu* PopupMenu2 = nullptr;

  bool LargeButtons() const;
  void SetLargeButtons(bool value);

  // Event handlers bound by the stored form.
  void FormCreate(TObject* sender);
  void ToolbarCmdExecute(TObject* sender);
  void ToolbarCmdUpdate(TObject* sender);
  void TextLabelsCmdExecute(TObject* sender);
  void TextLabelsCmdUpdate(TObject* sender);

 protected:
  void KeyDown(Word& key, TShiftState shift) override;
};

}  // namespace vcl

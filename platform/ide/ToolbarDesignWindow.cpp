/*
 * Implements the tool-bar window's behaviour. The large-buttons state is read from ToolBar1, and
 * setting it switches the bar's captions along with it. The Execute handlers of the two actions
 * toggle the bar's visibility (together with Splitter1) and its text labels. Their Update handlers
 * copy that state back into the actions' checked and enabled flags. Key preview lets ActionList1's
 * shortcuts be tried before the focused control gets the key. VCL_PUBLISHED lists the components
 * and handlers by name, so the stored form can bind them.
 */
#include "platform/ide/ToolbarDesignWindow.h"

#include "platform/rtl/Published.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/ToolBar.h"

namespace vcl {

// Reads false when there is no ToolBar1.
bool TToolbarDesignWindow::LargeButtons() const { return ToolBar1 && ToolBar1->LargeButtons(); }

void TToolbarDesignWindow::SetLargeButtons(bool value) {
  if (!ToolBar1) return;
  ToolBar1->SetLargeButtons(value);
  // Captions follow the button size, so large buttons also show text labels.
  ToolBar1->SetShowCaptions(value);
}

void TToolbarDesignWindow::FormCreate(TObject*) {
  // Keys reach the window first, for the actions' shortcuts.
  SetKeyPreview(true);
}

void TToolbarDesignWindow::ToolbarCmdExecute(TObject*) {
  const bool show = !ToolBar1->Visible();
  ToolBar1->SetVisible(show);
  Splitter1->SetVisible(show);
  // Places the splitter directly under the bar when the bar reappears.
  if (show) Splitter1->SetTop(ToolBar1->Top() + ToolBar1->Height());
}

void TToolbarDesignWindow::ToolbarCmdUpdate(TObject*) { ToolbarCmd->SetChecked(ToolBar1->Visible()); }

void TToolbarDesignWindow::TextLabelsCmdExecute(TObject*) { SetLargeButtons(!LargeButtons()); }

void TToolbarDesignWindow::TextLabelsCmdUpdate(TObject*) {
  TextLabelsCmd->SetChecked(LargeButtons());
  // Text labels can only be toggled while the bar is visible.
  TextLabelsCmd->SetEnabled(ToolBar1->Visible());
}

void TToolbarDesignWindow::KeyDown(Word& key, TShiftState shift) {
  if (ActionList1 && key && ActionList1->IsShortCut(key, shift)) {
    // A handled shortcut zeroes key, so neither the inherited handler nor the control handles it
    // again.
    key = 0;
    return;
  }
  inherited::KeyDown(key, shift);
}

VCL_PUBLISHED(TToolbarDesignWindow,
  field("ToolBar1", &TToolbarDesignWindow::ToolBar1),
  field("Splitter1", &TToolbarDesignWindow::Splitter1),
  field("ActionList1", &TToolbarDesignWindow::ActionList1),
  field("ToolbarCmd", &TToolbarDesignWindow::ToolbarCmd),
  field("TextLabelsCmd", &TToolbarDesignWindow::TextLabelsCmd),
  field("PopupMenu1", &TToolbarDesignWindow::PopupMenu1),
  field("PopupMenu2", &TToolbarDesignWindow::PopupMenu2),
  method("FormCreate", &TToolbarDesignWindow::FormCreate),
  method("ToolbarCmdExecute", &TToolbarDesignWindow::ToolbarCmdExecute),
  method("ToolbarCmdUpdate", &TToolbarDesignWindow::ToolbarCmdUpdate),
  method("TextLabelsCmdExecute", &TToolbarDesignWindow::TextLabelsCmdExecute),
  method("TextLabelsCmdUpdate", &TToolbarDesignWindow::TextLabelsCmdUpdate));

}  // namespace vcl

// Mouse and key messages the grid takes before its base: presses take the focus first, typed
// characters open the editor only where it may show, the wheel goes to a focused editor, and
// cancel mode and the mouse leaving end every kind of tracking.
#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "platform/ui/Hints.h"
#include "platform/ui/WindowStyles.h"

namespace VnDBGrids {

namespace {

// Set while a wheel message is being handled: the editor that gets it may send it back to its
// grid. One flag for all grids; they all live on the main thread.
bool GridWheelGuard = false;

}  // namespace

void TVnCustomDBGrid::WMChar(TWMChar& message) {
  Char key = message.CharCode();
  if (FOptionsEx.Contains(dgShowEditorByCharOff)) {
    DoKeyPress(message);
    return;
  }
  const bool typed = key == 8 || (key >= 32 && key != 127);
  TVnColumn* column = SelectedColumn();
  if (typed && FOptions.Contains(dgEditing) && !(column && column->CanEditShow())) {
    // No editor may open here: the key press events still see the character.
    DoKeyPress(message);
    return;
  }
  // The base grid hands such characters straight to its editor: the grid's key processing sees
  // them first (a check box toggles, a handler changes or drops the key).
  if (inherited::Options().Contains(goEditing) && typed) {
    KeyPress(key);
    if (key == 0) {
      message.Result = 0;
      return;
    }
    message.SetCharCode(key);
    // The opening editor reports the character to the grid again; OnKeyPress has had it.
    const TKeyPressEvent handler = OnKeyPress;
    OnKeyPress = nullptr;
    auto alive = AliveToken();
    auto restore = Finally([this, alive, &handler] {
      if (*alive) OnKeyPress = handler;
    });
    inherited::WMChar(message);
    return;
  }
  inherited::WMChar(message);
}

void TVnCustomDBGrid::WMGetDlgCode(TWMGetDlgCode& message) {
  Inherited(message);
  if (FSearch->Incremental() && FSearch->Options().Contains(soFilterRows)) message.Result |= DLGC_WANTCHARS;
}

// A press takes the focus before anything else happens, except on a grid that is a popup window
// of its own (a drop-down list): the control it drops down from keeps the focus.
void TVnCustomDBGrid::WMLButtonDown(TWMLButtonDown& message) {
  if (HandleAllocated() && (GetWindowLong(Handle(), GWL_STYLE) & WS_POPUP) == 0) vcl::SetFocus(Handle());
  Inherited(message);
}

void TVnCustomDBGrid::WMRButtonDown(TWMRButtonDown& message) {
  if (HandleAllocated() && (GetWindowLong(Handle(), GWL_STYLE) & WS_POPUP) == 0) vcl::SetFocus(Handle());
  Inherited(message);
}

void TVnCustomDBGrid::WMCancelMode(TWMCancelMode& message) {
  StopTracking();
  StopCellTracking();
  StopScrollTracking();
  Inherited(message);
}

void TVnCustomDBGrid::CMMouseLeave(TCMMouseLeave& message) {
  inherited::SetHint(FMainHint);
  FHintPause = 0;
  UpdateHotButtons(-1, -1);
  UpdateHotCells(-1, -1);
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive) return;
  if (ShowHint() && !IsDesigning()) {
    if (TCustomHint* custom = CustomHint()) {
      custom->HideHint();
      FCustomRect = TRect(0, 0, 0, 0);
    }
  }
}

void TVnCustomDBGrid::CMMouseWheel(TCMMouseWheel& message) {
  if (GridWheelGuard) {
    message.Result = 1;
    return;
  }
  GridWheelGuard = true;
  auto clear = Finally([] { GridWheelGuard = false; });
  message.Result = 0;
  TInplaceEdit* editor = InplaceEditor();
  if (editor && editor->Focused()) message.Result = editor->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
  if (message.Result == 0) Inherited(message);
}

}  // namespace VnDBGrids

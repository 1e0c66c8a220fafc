// The combo box's drop-down list: opening it below (or above) the box, following the mouse and
// the keys, choosing, and closing it when the user presses anywhere else.
#include <algorithm>

#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ComboBoxParts.h"
#include "platform/ui/Application.h"
#include "platform/ui/PopupPressWatch.h"

namespace vcl {

TComboListBox* TCustomComboBox::PopupList() {
  if (!FList) {
    FList = TComboListBox::Create(this, true);
    FList->SetParent(this);
  }
  return FList;
}

void TCustomComboBox::SetDroppedDown(bool value) {
  if (value) OpenList();
  else CloseList();
}

void TCustomComboBox::OpenList() {
  if (FDroppedDown || FStyle == csSimple || !Enabled() || !HandleAllocated() || !Showing()) return;
  auto alive = AliveToken();
  // The handler may still fill the items or move and widen the box.
  DropDown();
  if (!*alive || FDroppedDown || !HandleAllocated() || !Showing()) return;

  TComboListBox* list = PopupList();
  FDroppedDown = true;
  FillList();
  const Integer rows = std::clamp(Count(), 1, FDropDownCount);
  const Integer height = list->RowsHeight(rows);
  const Integer width = DropDownWidth();
  const TPoint origin = ClientToScreen(TPoint(0, 0));
  const TRect desk = Desktop().WorkArea();
  Integer x = UseRightToLeftAlignment() ? origin.X + Width() - width : origin.X;
  x = std::max(desk.Left, std::min(x, desk.Right - width));
  Integer y = origin.Y + Height();
  // Above the box when the desktop has no room below it.
  if (y + height > desk.Bottom && origin.Y - height >= desk.Top) y = origin.Y - height;
  list->SetBounds(x, y, width, height);
  list->SetVisible(true);
  SetWindowPos(list->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  list->ScrollIntoView(list->ItemIndex());
  if (Application && !FPreprocessorId) {
    // A press anywhere but on the list closes it, and does nothing more.
    FPreprocessorId = Application->AddMessagePreprocessor([this](TMsg& msg) {
      if (!FDroppedDown || !IsMouseButtonPress(msg.message)) return false;
      if (FList && FList->HandleAllocated() && msg.hwnd == FList->Handle()) return false;
      CloseList();
      return true;
    });
  }
  Invalidate();
}

void TCustomComboBox::CloseList() {
  if (!FDroppedDown) return;
  FDroppedDown = false;
  FPressTracking = false;
  if (FPreprocessorId && Application) Application->RemoveMessagePreprocessor(FPreprocessorId);
  FPreprocessorId = 0;
  if (FList && FList->Popup()) {
    if (FList->HandleAllocated() && GetCapture() == FList->Handle()) ReleaseCapture();
    FList->SetVisible(false);
  }
  Invalidate();
  CloseUp();
}

void TCustomComboBox::ChooseFromList(Integer index) {
  auto alive = AliveToken();
  const bool chosen = index >= 0 && index < Count();
  // The item is shown before the list closes; OnCloseUp may look at it (and even change the
  // items), then the choice is reported as it stands.
  if (chosen) {
    SetItemIndex(index);
    if (FEdit && FEdit->Focused()) FEdit->SelectAll();
  }
  CloseList();
  if (!*alive || !chosen) return;
  FChoosingFromList = true;
  auto done = Finally([&] {
    if (*alive) FChoosingFromList = false;
  });
  Click();
  if (*alive) Select();
}

Integer TCustomComboBox::ListRowAt(TPoint screenPoint) {
  return FDroppedDown && FList ? FList->RowAtScreen(screenPoint) : -1;
}

// ---- Mouse on the box ----------------------------------------------------------------------------

void TCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  if (button == mbLeft && FStyle != csSimple && !ComponentState().Contains(csDesigning)) {
    if (CanFocus() && !Focused()) {
      SetFocus();
      if (!*alive) return;
    }
    // The list styles open anywhere on the face, the drop-down style on its button.
    if (!FDroppedDown && (!HasEdit() || ButtonRect().Contains(TPoint(x, y)))) {
      OpenList();
      if (!*alive) return;
      FPressTracking = FDroppedDown;
    }
  }
  inherited::MouseDown(button, shift, x, y);
}

void TCustomComboBox::MouseMove(TShiftState shift, Integer x, Integer y) {
  inherited::MouseMove(shift, x, y);
  // Pressed on the box, the mouse may go on into the list and pick an item there.
  if (!FPressTracking || !FDroppedDown || !FList) return;
  const Integer row = ListRowAt(ClientToScreen(TPoint(x, y)));
  if (row >= 0 && row != FList->ItemIndex()) FList->SetItemIndex(row);
}

void TCustomComboBox::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  inherited::MouseUp(button, shift, x, y);
  if (!*alive || button != mbLeft || !FPressTracking) return;
  FPressTracking = false;
  const Integer row = ListRowAt(ClientToScreen(TPoint(x, y)));
  if (row >= 0) ChooseFromList(row);
}

bool TCustomComboBox::DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) {
  auto alive = AliveToken();
  if (inherited::DoMouseWheel(shift, wheelDelta, mousePos) || !*alive) return true;
  const Integer notches = wheelDelta / WHEEL_DELTA;
  if (notches == 0) return true;
  if (FDroppedDown && FList) {
    FList->SetTopIndex(FList->TopIndex() - notches * (Mouse ? Mouse->WheelScrollLines() : 3));
    return true;
  }
  // The box with the focus steps through its items.
  if (!Focused() || Count() == 0) return false;
  GoToItem(std::clamp(FItemIndex - notches, 0, Count() - 1));
  return true;
}

void TCustomComboBox::CMMouseEnter(TCMMouseEnter& message) {
  Inherited(message);
  if (message.Control() == nullptr || message.Control() == this) {
    FMouseInControl = true;
    Invalidate();
  }
}

void TCustomComboBox::CMMouseLeave(TCMMouseLeave& message) {
  Inherited(message);
  if (message.Control() == nullptr || message.Control() == this) {
    FMouseInControl = false;
    Invalidate();
  }
}

void TCustomComboBox::WMCancelMode(TWMCancelMode& message) {
  FPressTracking = false;
  Inherited(message);
}

}  // namespace vcl

// The combo box's keyboard and focus: the list's keys, stepping through the items, typing to
// search, auto-completion, and the focus that goes on to the edit.
#include <algorithm>

#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ComboBoxParts.h"

namespace vcl {

// ---- Keys ----------------------------------------------------------------------------------------

void TCustomComboBox::KeyDown(Word& key, TShiftState shift) {
  // The inherited handler fires the user's key event, which may free the box or clear the key.
  // Only a live box with a nonzero key goes on to ComboKeyDown, and a key it used is set to 0 so
  // nothing else acts on it.
  auto alive = AliveToken();
  inherited::KeyDown(key, shift);
  if (!*alive || key == 0) return;
  if (ComboKeyDown(key, shift)) key = 0;
}

// As in KeyDown, the user's key event runs first and may free the box or swallow the key.
void TCustomComboBox::KeyPress(Char& key) {
  auto alive = AliveToken();
  inherited::KeyPress(key);
  if (!*alive || key == 0) return;
  ComboKeyPress(key);
}

bool TCustomComboBox::ComboKeyDown(Word& key, TShiftState shift) {
  const bool alt = shift.Contains(ssAlt);
  const bool ctrl = shift.Contains(ssCtrl);
  // F4 without Alt, or Alt with Up or Down, toggles the list. With the list open it chooses the
  // highlighted item; with no list the index is -1, which closes the list without a choice.
  if (FStyle != csSimple && ((key == VK_F4 && !alt) || (alt && (key == VK_DOWN || key == VK_UP)))) {
    if (FDroppedDown) ChooseFromList(FList ? FList->ItemIndex() : -1);
    else OpenList();
    return true;
  }
  // Other Alt and Ctrl combinations are left to the edit and the form.
  if (alt || ctrl) return false;
  // A page is one row less than the list shows, and never less than 1. With DropDownCount 8, Page
  // Down moves 7 items.
  const Integer page = std::max(1, FDropDownCount - 1);
  if (FDroppedDown && FList) {
    const Integer current = FList->ItemIndex();
    switch (key) {
      case VK_RETURN: ChooseFromList(current); return true;
      case VK_ESCAPE: CloseList(); return true;
      case VK_TAB: {
        // Tab takes the highlighted item and goes on to the next control.
        auto alive = AliveToken();
        ChooseFromList(current);
        if (!*alive) return true;
        if (TWinControl* form = GetParentForm(this)) form->SelectNext(this, !shift.Contains(ssShift), true);
        return true;
      }
      // With nothing highlighted, Up goes to item 0. GoToItem clamps, so Up on item 0 stays there.
      case VK_UP: GoToItem(current < 0 ? 0 : current - 1); return true;
      case VK_DOWN: GoToItem(current + 1); return true;
      case VK_PRIOR: GoToItem(current - page); return true;
      // From no highlight (-1), Page Down with a page of 7 lands on item 7, as it does from item
      // 0.
      case VK_NEXT: GoToItem(std::max(current, 0) + page); return true;
      case VK_HOME:
      case VK_END:
        if (HasEdit()) return false;  // the edit's caret keys
        GoToItem(key == VK_HOME ? 0 : Count() - 1);
        return true;
      default: return false;
    }
  }
  // The list is closed, so the same steps start from ItemIndex and GoToItem chooses the item at
  // once.
  switch (key) {
    case VK_UP: GoToItem(FItemIndex < 0 ? 0 : FItemIndex - 1); return true;
    case VK_DOWN: GoToItem(FItemIndex + 1); return true;
    case VK_PRIOR: GoToItem(FItemIndex - page); return true;
    case VK_NEXT: GoToItem(std::max(FItemIndex, 0) + page); return true;
    case VK_HOME:
    case VK_END:
      if (HasEdit()) return false;
      GoToItem(key == VK_HOME ? 0 : Count() - 1);
      return true;
    default: return false;
  }
}

void TCustomComboBox::GoToItem(Integer target) {
  // With 5 items, Down from item 4 asks for 5, which is clamped back to 4.
  if (Count() == 0) return;
  target = std::clamp(target, 0, Count() - 1);
  // An open list only moves its highlight; the choice comes when it closes.
  if (FDroppedDown && FList) {
    FList->SetItemIndex(target);
    return;
  }
  // Choosing again is skipped only when the edit already shows the item's text. Text the user
  // typed over the item is reset to the item.
  if (target == FItemIndex && (!FEdit || FEdit->Text() == FItems->Item(target).Text)) return;
  ChooseItem(target);
}

void TCustomComboBox::ComboKeyPress(Char& key) {
  // Only printable characters open the list, and they still go on to the search or the edit.
  if (FAutoDropDown && !FDroppedDown && FStyle != csSimple && key >= 32) {
    auto alive = AliveToken();
    OpenList();
    if (!*alive) return;
  }
  if (HasEdit()) {
    AutoCompleteText(key);
    return;
  }
  if (key < 32) return;
  const Integer current = FDroppedDown && FList ? FList->ItemIndex() : FItemIndex;
  // Without AutoComplete each key searches on its own.
  const Integer found = FTypeSearch.Find(FItems, key, current, FAutoComplete ? FAutoCompleteDelay : 0);
  // The key is used even when nothing matches, so the list styles never type it anywhere.
  key = 0;
  if (found >= 0) GoToItem(found);
}

void TCustomComboBox::AutoCompleteText(Char& key) {
  if (!FAutoComplete || !FEdit || key < 32 || FEdit->ReadOnly()) return;
  const String text = FEdit->Text();
  const Integer selStart = FEdit->SelStart();
  // Only typing at the end of the text completes it.
  if (selStart + FEdit->SelLength() != Length(text)) return;
  // The selected tail is replaced by the key. With "Ap" and the caret at 2, typing "p" gives the
  // prefix "App".
  String prefix = Copy(text, 1, selStart) + CharToString(key);
  if (FCharCase == ecUpperCase) prefix = AnsiUpperCase(prefix);
  else if (FCharCase == ecLowerCase) prefix = AnsiLowerCase(prefix);
  if (FMaxLength > 0 && Length(prefix) > FMaxLength) return;
  const Integer found = FItems->FindPrefix(prefix);
  if (found < 0) return;
  // The key is used here, and the edit gets the completed text instead.
  key = 0;
  // The item's own text: what is typed may differ in case.
  String full = FItems->Item(found).Text;
  if (FMaxLength > 0) full = Copy(full, 1, FMaxLength);
  const bool changed = found != FItemIndex;
  SetEditText(full);
  // With the prefix "App" and the item "Apple", SelStart is 3 and SelLength is 2.
  FEdit->SetSelStart(Length(prefix));
  FEdit->SetSelLength(Length(full) - Length(prefix));
  MarkSelected(found);
  // Only the simple style's list or an open popup follows the completion.
  if (FList && (!FList->Popup() || FDroppedDown)) FList->SetItemIndex(found);
  auto alive = AliveToken();
  // OnChange fires for every completion. OnClick and OnSelect fire only when the item changed, and
  // OnSelect is called directly, so there is no second OnChange.
  Change();
  if (!*alive || !changed) return;
  Click();
  if (*alive && OnSelect) OnSelect(this);
}

// ---- Focus ---------------------------------------------------------------------------------------

bool TCustomComboBox::Focused() { return TWinControl::Focused() || (FEdit && FEdit->Focused()); }

void TCustomComboBox::WMGetDlgCode(TWMGetDlgCode& message) {
  message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
  // While the list is open, Enter, Esc and Tab reach ComboKeyDown instead of the dialog.
  if (FDroppedDown) message.Result |= DLGC_WANTALLKEYS | DLGC_WANTTAB;
}

void TCustomComboBox::WMSetFocus(TWMSetFocus& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive) return;
  Invalidate();
  if (!FEdit || !FEdit->HandleAllocated() || !FEdit->Visible()) return;
  // The edit takes the typing; coming back from it (Shift+Tab), the focus goes on backwards.
  if (message.FocusedWnd() == FEdit->Handle()) {
    TWinControl* form = GetParentForm(this);
    TWinControl* previous = form ? form->FindNextControl(this, false, true, false) : nullptr;
    // Only another control takes the focus. Otherwise it goes to the edit, as for any other entry.
    if (previous && previous != this && previous != FEdit) {
      previous->SetFocus();
      return;
    }
  }
  FEdit->SetFocus();
}

void TCustomComboBox::WMKillFocus(TWMKillFocus& message) {
  Inherited(message);
  Invalidate();
}

void TCustomComboBox::CMExit(TCMExit& message) {
  // Leaving the box closes the list without a choice before the exit is reported.
  CloseList();
  Inherited(message);
}

}  // namespace vcl

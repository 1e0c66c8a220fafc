/*
 * Supplies the two inner parts of a combo box: an edit for the edit styles and a list that is
 * either a popup window or a child list for the simple style. Each part finds its box by casting
 * its owner, so with a different owner FCombo is null and the part acts as a plain edit or list.
 * Keys, typing, text changes, double-clicks, drawing, measuring and choices all go to the box
 * first. Calls out to the box are followed by an alive-token check, so a part does nothing more to
 * itself once the token reads false.
 */
#include "platform/stdctrls/ComboBoxParts.h"

#include <algorithm>

#include "platform/ui/Hints.h"

namespace vcl {

namespace {
// A part shows its box's hint.
void TakeBoxHint(TCMHintShow& message, const TControl* part, TCustomComboBox* box) {
  THintInfo* info = message.HintInfo();
  // The box's hint is used only when the part has no hint of its own, and only its short form.
  if (info && box && part->Hint().empty()) info->HintStr = GetShortHint(box->Hint());
}
}  // namespace

// ---- TComboEdit ----------------------------------------------------------------------------------

TComboEdit::TComboEdit(TComponent* owner) : TCustomEdit(owner), FCombo(dynamic_cast<TCustomComboBox*>(owner)) {
  SetBorderStyle(bsNone);
  SetAutoSize(false);
  SetTabStop(false);
}

void TComboEdit::KeyDown(Word& key, TShiftState shift) {
  auto alive = AliveToken();
  if (FCombo) {
    // The box sees the key first; clearing key to 0 there stops the edit from handling it.
    FCombo->KeyDown(key, shift);
    if (!*alive) return;
  }
  if (key != 0) inherited::KeyDown(key, shift);
}

void TComboEdit::KeyPress(Char& key) {
  auto alive = AliveToken();
  if (FCombo) {
    FCombo->KeyPress(key);
    if (!*alive) return;
  }
  if (key != 0) inherited::KeyPress(key);
}

void TComboEdit::Change() {
  auto alive = AliveToken();
  inherited::Change();
  // No EditChanged is sent while the box's FSettingEditText flag is set, so text the box writes
  // itself is not reported back to it.
  if (*alive && FCombo && !FCombo->FSettingEditText) FCombo->EditChanged();
}

void TComboEdit::DblClick() {
  auto alive = AliveToken();
  inherited::DblClick();
  if (*alive && FCombo) FCombo->DblClick();
}

void TComboEdit::CMHintShow(TCMHintShow& message) {
  Inherited(message);
  TakeBoxHint(message, this, FCombo);
}

void TComboEdit::WMGetDlgCode(TWMGetDlgCode& message) {
  Inherited(message);
  // While the list is open, Enter, Esc and Tab are the list's.
  if (FCombo && FCombo->DroppedDown()) message.Result |= DLGC_WANTALLKEYS | DLGC_WANTTAB;
}

// ---- TComboListBox -------------------------------------------------------------------------------

TComboListBox::TComboListBox(TComponent* owner, bool popup)
    : TCustomListBox(owner), FCombo(dynamic_cast<TCustomComboBox*>(owner)), FPopup(popup) {
  SetTabStop(false);
  if (popup) {
    FVisible = false;  // shown when the box opens it
    SetBorderStyle(bsNone);
  }
}

void TComboListBox::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  if (!FPopup) return;
  // A popup becomes a top-level window instead of a child. It gets a thin border in place of the
  // client edge, stays above other windows, and never takes activation from the form holding the
  // box.
  params.Style = (params.Style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
  params.ExStyle = (params.ExStyle & ~WS_EX_CLIENTEDGE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
}

void TComboListBox::CMHintShow(TCMHintShow& message) {
  Inherited(message);
  TakeBoxHint(message, this, FCombo);
}

void TComboListBox::WMMouseActivate(TWMMouseActivate& message) {
  // A click on the popup leaves the form's window active, matching WS_EX_NOACTIVATE; the child
  // list keeps the default behaviour.
  if (FPopup) message.Result = MA_NOACTIVATE;
  else Inherited(message);
}

void TComboListBox::TakeItems(TStrings* items, TListBoxStyle style, Integer itemHeight, Integer highlight) {
  SetStyle(style);
  SetItemHeight(itemHeight);
  RemeasureRows();
  // Style and item height are set before the items arrive. The highlight comes last, so the index
  // refers to the new items.
  Items()->Assign(items);
  SetItemIndex(highlight);
}

Integer TComboListBox::RowsHeight(Integer rows) {
  Integer height = 0;
  // The count is capped at the item count. For example, 5 rows with 3 items sums 3 row heights
  // plus 2; with no items, or rows of 0 or less, the result is one ItemHeight plus 2.
  rows = std::min(rows, Count());
  for (Integer i = 0; i < rows; ++i) height += RowHeight(i);
  if (rows <= 0) height = ItemHeight();
  return height + 2;
}

Integer TComboListBox::RowAtScreen(TPoint screenPoint) {
  if (!HandleAllocated() || !Visible()) return -1;
  return ItemAtPos(ScreenToClient(screenPoint), true);
}

// The box draws and measures its items, wherever they show.
void TComboListBox::DrawRow(HDC dc, Integer index, const TRect& rect, Cardinal itemState) {
  if (!FCombo) {
    inherited::DrawRow(dc, index, rect, itemState);
    return;
  }
  TDrawItemStruct item;
  item.CtlType = ODT_COMBOBOX;
  item.itemID = static_cast<Cardinal>(index);
  item.itemAction = ODA_DRAWENTIRE;
  // The focus bit is cleared because the box keeps the focus and the list never has it.
  item.itemState = itemState & ~ODS_FOCUS;
  item.hwndItem = FCombo->HandleAllocated() ? FCombo->Handle() : 0;
  item.hDC = dc;
  item.rcItem = rect;
  // An index past the box's items gets itemData 0 instead of reading Objects.
  item.itemData = index < FCombo->Count() ? reinterpret_cast<NativeUInt>(FCombo->Items()->Objects(index)) : 0;
  FCombo->Perform(CN_DRAWITEM, 0, &item);
}

Integer TComboListBox::MeasureRow(Integer index) {
  if (!FCombo) return inherited::MeasureRow(index);
  TMeasureItemStruct measure;
  measure.CtlType = ODT_COMBOBOX;
  measure.itemID = static_cast<Cardinal>(index);
  measure.itemHeight = static_cast<Cardinal>(FCombo->ItemHeight());
  FCombo->Perform(CN_MEASUREITEM, 0, &measure);
  // Whatever height the box reports is forced into 1..32767; a reported 0 gives 1.
  return std::clamp<Integer>(static_cast<Integer>(measure.itemHeight), 1, 32767);
}

Integer TComboListBox::StandardItemHeight() { return FCombo ? FCombo->ItemHeight() : inherited::StandardItemHeight(); }

TListLook TComboListBox::Look() { return FCombo ? FCombo->Look() : inherited::Look(); }

void TComboListBox::Click() {
  inherited::Click();
  // The simple style's list chooses at once; a popup chooses when the button is released.
  if (!FPopup && FCombo) FCombo->ChooseItem(ItemIndex());
}

void TComboListBox::DblClick() {
  auto alive = AliveToken();
  inherited::DblClick();
  if (*alive && FCombo) FCombo->DblClick();
}

void TComboListBox::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  if (!FPopup && FCombo && FCombo->CanFocus() && !FCombo->Focused()) {
    // A click on the simple style's list first gives the focus to the box, since the list cannot
    // take it. If that leaves the token false, the click goes no further.
    FCombo->SetFocus();
    if (!*alive) return;
  }
  inherited::MouseDown(button, shift, x, y);
}

void TComboListBox::MouseMove(TShiftState shift, Integer x, Integer y) {
  inherited::MouseMove(shift, x, y);
  // Only a popup tracks the mouse, and not while the mouse is captured.
  if (!FPopup || MouseCapture()) return;
  // The highlight follows the mouse over the open list.
  const Integer row = ItemAtPos(TPoint(x, y), true);
  // A point off every row gives a negative index and leaves the highlight alone; an unchanged row
  // is not set again.
  if (row >= 0 && row != ItemIndex()) SetItemIndex(row);
}

void TComboListBox::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  inherited::MouseUp(button, shift, x, y);
  // A choice needs a live popup, a left-button release and a box. The release must fall on a row;
  // elsewhere nothing is chosen.
  if (!*alive || !FPopup || button != mbLeft || !FCombo) return;
  const Integer row = ItemAtPos(TPoint(x, y), true);
  if (row >= 0) FCombo->ChooseFromList(row);
}

}  // namespace vcl

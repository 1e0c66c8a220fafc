/*
 * A list box that draws a check box in a column of its own in front of each item. The marks live
 * in each item's record in ListItems, so they travel with the items. Painting goes through
 * CNDrawItem: it draws the box itself, then hands the system's draw request on with the item
 * rectangle narrowed, so DrawItem paints only the text. Mouse and Space input end in
 * ToggleClickCheck, which sets the state and fires OnClickCheck. Setters called from code only
 * repaint.
 */
#include <algorithm>

#include "platform/stdctrls/CheckLst.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

TCustomCheckListBox::TCustomCheckListBox(TComponent* owner) : TCustomListBox(owner) {}

void TCustomCheckListBox::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // The check boxes are drawn with the items: the list is owner-drawn for the system.
  if (!(params.Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) params.Style |= LBS_OWNERDRAWFIXED;
}

Integer TCustomCheckListBox::StandardItemHeight() {
  // Rows must fit the 13-pixel box plus 2; if ScaleValue(13) is 13, rows are at least 15 pixels
  // high.
  return std::max(inherited::StandardItemHeight(), ScaleValue(13) + 2);
}

// The box plus a scaled 2-pixel gap; at 13 and 2 the column is 15 wide.
Integer TCustomCheckListBox::CheckWidth() { return ScaleValue(13) + ScaleValue(2); }

// ---- The marks -----------------------------------------------------------------------------------

bool TCustomCheckListBox::Checked(Integer index) const { return State(index) != cbUnchecked; }

void TCustomCheckListBox::SetChecked(Integer index, bool value) { SetState(index, value ? cbChecked : cbUnchecked); }

TCheckBoxState TCustomCheckListBox::State(Integer index) const {
  // CheckIndex raises before ListItems is touched, so a bad index never reaches the item array.
  CheckIndex(index);
  return ListItems()->Item(index).State;
}

void TCustomCheckListBox::SetState(Integer index, TCheckBoxState value) {
  CheckIndex(index);
  TListItem& item = ListItems()->Item(index);
  if (item.State == value) return;
  item.State = value;
  // Only the one item is repainted, and no OnClickCheck fires for a change made in code.
  InvalidateItem(index);
}

bool TCustomCheckListBox::ItemEnabled(Integer index) const {
  CheckIndex(index);
  return ListItems()->Item(index).Enabled;
}

void TCustomCheckListBox::SetItemEnabled(Integer index, bool value) {
  CheckIndex(index);
  TListItem& item = ListItems()->Item(index);
  if (item.Enabled == value) return;
  item.Enabled = value;
  InvalidateItem(index);
}

bool TCustomCheckListBox::Header(Integer index) const {
  CheckIndex(index);
  return ListItems()->Item(index).Header;
}

void TCustomCheckListBox::SetHeader(Integer index, bool value) {
  CheckIndex(index);
  TListItem& item = ListItems()->Item(index);
  if (item.Header == value) return;
  item.Header = value;
  InvalidateItem(index);
}

void TCustomCheckListBox::SetFlat(bool value) {
  if (value == FFlat) return;
  FFlat = value;
  Invalidate();
}

void TCustomCheckListBox::SetHeaderColor(TColor value) {
  if (value == FHeaderColor) return;
  FHeaderColor = value;
  Invalidate();
}

void TCustomCheckListBox::SetHeaderBackgroundColor(TColor value) {
  if (value == FHeaderBackgroundColor) return;
  FHeaderBackgroundColor = value;
  Invalidate();
}

void TCustomCheckListBox::CheckAll(TCheckBoxState state, bool allowGrayed, bool allowDisabled) {
  for (Integer i = 0; i < Count(); ++i) {
    const TListItem& item = ListItems()->Item(i);
    // Headers are always skipped; the two flags only widen which items may change.
    if (item.Header || (!item.Enabled && !allowDisabled) || (item.State == cbGrayed && !allowGrayed)) continue;
    // SetState repaints each changed item separately.
    SetState(i, state);
  }
}

void TCustomCheckListBox::ClickCheck() {
  if (OnClickCheck) OnClickCheck(this);
}

void TCustomCheckListBox::ToggleClickCheck(Integer index) {
  // ItemIndex from KeyPress is -1 when nothing is selected; that and any other out-of-range index
  // do nothing.
  if (index < 0 || index >= Count()) return;
  const TListItem& item = ListItems()->Item(index);
  if (!item.Enabled || item.Header) return;
  TCheckBoxState next = cbChecked;
  switch (item.State) {
    // The same cycle as TCustomCheckBox::Toggle.
    case cbUnchecked: next = FAllowGrayed ? cbGrayed : cbChecked; break;
    case cbChecked: next = cbUnchecked; break;
    case cbGrayed: next = cbChecked; break;
  }
  SetState(index, next);
  // OnClickCheck runs after the new state is stored, so its handler reads the changed mark.
  ClickCheck();
}

// ---- Input ---------------------------------------------------------------------------------------

bool TCustomCheckListBox::InCheckBox(Integer index, TPoint pos) {
  // Headers have no check box, so clicks on them never toggle.
  if (index < 0 || index >= Count() || ListItems()->Item(index).Header) return false;
  const TRect r = ItemRect(index);
  if (pos.Y < r.Top || pos.Y >= r.Bottom) return false;
  // With CheckWidth 15 and an item Left of 0, x from 0 to 14 hits the box; in right-to-left the
  // last 15 pixels do.
  return UseRightToLeftAlignment() ? pos.X >= r.Right - CheckWidth() : pos.X < r.Left + CheckWidth();
}

void TCustomCheckListBox::WMLButtonDown(TWMLButtonDown& message) {
  auto alive = AliveToken();
  // The click selects the item first, then toggles its check box.
  Inherited(message);
  // The inherited handler may run handlers that free the list.
  if (!*alive) return;
  const Integer index = ItemAtPos(message.Pos(), true);
  if (InCheckBox(index, message.Pos())) ToggleClickCheck(index);
}

void TCustomCheckListBox::WMLButtonDblClk(TWMLButtonDblClk& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive) return;
  // Quick clicks on a check box toggle it each time.
  const Integer index = ItemAtPos(message.Pos(), true);
  // Without this, the second click of a quick pair would go to the double-click and the box would
  // miss a toggle.
  if (InCheckBox(index, message.Pos())) ToggleClickCheck(index);
}

void TCustomCheckListBox::KeyPress(Char& key) {
  if (key != ' ') {
    inherited::KeyPress(key);
    return;
  }
  // Space is the check boxes' key (after OnKeyPress had its say), never a search.
  auto alive = AliveToken();
  // The inherited KeyPress is not called for Space, so OnKeyPress is fired here; a handler that
  // changes the key cancels the toggle.
  if (OnKeyPress) OnKeyPress(this, key);
  if (!*alive || key != ' ') return;
  // Clearing the key keeps Space away from any further handling.
  key = 0;
  ToggleClickCheck(ItemIndex());
}

// ---- Drawing -------------------------------------------------------------------------------------

void TCustomCheckListBox::CNDrawItem(TWMDrawItem& message) {
  TDrawItemStruct* item = message.DrawItemStruct();
  // Items outside the list and header items get the default drawing, with no check column.
  const Integer index = item ? static_cast<Integer>(item->itemID) : -1;
  if (index < 0 || index >= Count() || ListItems()->Item(index).Header) {
    Inherited(message);
    return;
  }
  // The check box stands in a column of its own, outside the item's selection and focus.
  TDrawItemStruct text = *item;
  TRect column = item->rcItem;
  const Integer width = CheckWidth();
  if (UseRightToLeftAlignment()) {
    column.Left = column.Right - width;
    text.rcItem.Right -= width;
  } else {
    column.Right = column.Left + width;
    text.rcItem.Left += width;
  }
  {
    // The canvas draws on the item's DC only inside this scope.
    TCanvasHandleScope scope(Canvas(), item->hDC);
    const TListItem& record = ListItems()->Item(index);
    DrawCheck(Canvas(), column, record.State, Enabled() && record.Enabled);
  }
  // The inherited handler then reads the narrowed copy; the local copy lives until Inherited
  // returns.
  message.LParam = reinterpret_cast<LPARAM>(&text);
  Inherited(message);
}

void TCustomCheckListBox::DrawCheck(TCanvas* canvas, const TRect& column, TCheckBoxState state, bool enabled) {
  canvas->Brush()->SetStyle(bsSolid);
  // Filling the column first removes the old box before the new one is drawn.
  canvas->Brush()->SetColor(Look().Back);
  canvas->FillRect(column);
  const Integer size = ScaleValue(13);
  // Centres the box: a column 15 wide and 17 high with a 13-pixel box puts it 1 pixel in from the
  // left and 2 down from the top.
  TRect box = Bounds(column.Left + (column.Width() - size) / 2, column.Top + (column.Height() - size) / 2, size, size);
  HDC dc = canvas->Handle();
  if (ThemeControl(this)) {
    Integer first = tbCheckBoxUncheckedNormal;
    if (state == cbChecked) first = tbCheckBoxCheckedNormal;
    else if (state == cbGrayed) first = tbCheckBoxMixedNormal;
    // Each check state has four members: normal, hot, pressed, disabled.
    const auto details = TCustomStyleServices::GetElementDetails(static_cast<TThemedButton>(first + (enabled ? 0 : 3)));
    // The themed path returns here, so Flat affects only the classic look.
    StyleServices(this)->DrawElement(dc, details, box, nullptr, static_cast<Cardinal>(FCurrentPPI));
    return;
  }
  UINT flags = DFCS_BUTTONCHECK;
  if (state == cbChecked) flags |= DFCS_CHECKED;
  // DFCS_BUTTON3STATE together with DFCS_CHECKED draws the indeterminate mark.
  if (state == cbGrayed) flags |= DFCS_BUTTON3STATE | DFCS_CHECKED;
  if (!enabled) flags |= DFCS_INACTIVE;
  if (FFlat) flags |= DFCS_FLAT;
  DrawFrameControl(dc, box, DFC_BUTTON, flags);
}

void TCustomCheckListBox::DrawItem(Integer index, TRect rect, TOwnerDrawState state) {
  // Only the colours are chosen here; the inherited DrawItem paints the text with them.
  if (index < Count()) {
    const TListItem& item = ListItems()->Item(index);
    TCanvas* canvas = Canvas();
    if (item.Header) {
      TCustomStyleServices* services = StyleServices(this);
      // Header colours pass through the style services, so the style can map them.
      canvas->Font()->SetColor(services->GetSystemColor(FHeaderColor));
      canvas->Brush()->SetColor(services->GetSystemColor(FHeaderBackgroundColor));
    } else if (!item.Enabled || !Enabled()) {
      // Disabled items, or every item of a disabled list, keep their background and only dim the
      // text.
      canvas->Font()->SetColor(Look().DisabledText);
    }
  }
  inherited::DrawItem(index, rect, state);
}

}  // namespace vcl

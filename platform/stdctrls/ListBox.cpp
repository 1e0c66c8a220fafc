// The list box: its items and selection, the rows' geometry and scrolling, and the LB_ queries.
#include "platform/stdctrls/ListBox.h"

#include <algorithm>

#include "platform/rtl/Math.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"

namespace vcl {

// The items store gets this list as its owner, so item changes arrive through the Item* callbacks
// below.
TCustomListBox::TCustomListBox(TComponent* owner)
    : TCustomControl(owner), FItems(TListItems::Create(static_cast<TListItemsOwner*>(this))) {
  // No csClickEvents: OnClick fires when the user changes the selection, not on every click.
  FControlStyle = {csSetCaption, csDoubleClicks, csCaptureMouse, csOpaque, csGestures};
  // Assigned directly to fields to set the initial size without going through SetBounds.
  FWidth = 121;
  FHeight = 97;
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetBorderStyle(bsSingle);
}

TCustomListBox::~TCustomListBox() { FreeAndNil(FItems); }

void TCustomListBox::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  params.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
  // Sorting, selection mode and owner drawing become window styles, so changing them needs a new
  // window.
  if (Sorted()) params.Style |= LBS_SORT;
  if (FMultiSelect) params.Style |= FExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  if (FStyle == lbOwnerDrawVariable) params.Style |= LBS_OWNERDRAWVARIABLE;
  else if (FStyle != lbStandard) params.Style |= LBS_OWNERDRAWFIXED;
}

void TCustomListBox::CreateWnd() {
  inherited::CreateWnd();
  UpdateScrollBar();
}

void TCustomListBox::Loaded() {
  inherited::Loaded();
  // Cached heights are dropped so rows are measured with the loaded font and style.
  RemeasureRows();
  ItemsChanged();
}

void TCustomListBox::CheckIndex(Integer index) const {
  if (index < 0 || index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// ---- Items ---------------------------------------------------------------------------------------

void TCustomListBox::ItemInserted(Integer index) {
  // Indices at or after the insertion point move down one; the top index moves only when the
  // insert is above it, so an item inserted at the top row becomes the first row shown.
  if (FItemIndex >= index) ++FItemIndex;
  if (FCaret >= index) ++FCaret;
  if (FAnchor >= index) ++FAnchor;
  if (index < FTopIndex) ++FTopIndex;
  ItemsChanged();
}

void TCustomListBox::ItemDeleted(Integer index) {
  // Deleting the selected item leaves no selection; a caret or anchor on the deleted row is left
  // at that index and is clamped by ItemsChanged.
  if (FItemIndex == index) FItemIndex = -1;
  else if (FItemIndex > index) --FItemIndex;
  if (FCaret > index) --FCaret;
  if (FAnchor > index) --FAnchor;
  if (index < FTopIndex) --FTopIndex;
  ItemsChanged();
}

void TCustomListBox::ItemChanged(Integer index) {
  // During a batch the whole list is refreshed at the end, so single rows are not repainted.
  if (FUpdating) return;
  // A variable-height row may have a new height, which shifts every row below it, so the whole
  // list is refreshed.
  if (FStyle == lbOwnerDrawVariable) {
    ItemsChanged();
    return;
  }
  InvalidateItem(index);
}

void TCustomListBox::ItemsReordered() {
  // The selection went with its item; the focus follows it in a single-selection list.
  FItemIndex = -1;
  // In a single-selection list the first item still flagged selected becomes the current one;
  // caret and anchor follow it.
  if (!FMultiSelect)
    for (Integer i = 0; i < Count(); ++i)
      if (FItems->Item(i).Selected) {
        FItemIndex = i;
        break;
      }
  if (!FMultiSelect) FCaret = FAnchor = FItemIndex;
  ItemsChanged();
}

void TCustomListBox::ItemsUpdating(bool updating) {
  // A nesting counter: only the outermost EndUpdate brings the count to zero, though each end
  // refreshes the clamps.
  FUpdating += updating ? 1 : -1;
  if (!updating) ItemsChanged();
}

void TCustomListBox::ItemsChanged() {
  // Caret and anchor are clamped even during a batch; with zero items last is -1, which clears
  // both.
  const Integer last = Count() - 1;
  FCaret = std::min(FCaret, last);
  FAnchor = std::min(FAnchor, last);
  if (FUpdating) return;
  // The top index is kept between 0 and the highest top that still fills the client.
  FTopIndex = std::clamp(FTopIndex, 0, std::max(0, LastTopIndex()));
  UpdateScrollBar();
  Invalidate();
}

// ---- Selection -----------------------------------------------------------------------------------

Integer TCustomListBox::ItemIndex() const { return FMultiSelect ? FCaret : FItemIndex; }

void TCustomListBox::SetItemSelectedFlag(Integer index, bool value) {
  TListItem& item = FItems->Item(index);
  if (item.Selected == value) return;
  item.Selected = value;
  // Records that the selection changed; flags already at the requested value change nothing.
  FSelectionChanged = true;
  InvalidateItem(index);
}

void TCustomListBox::SetItemIndex(Integer value) {
  // Any out-of-range value means no selection.
  if (value < 0 || value >= Count()) value = -1;
  if (FMultiSelect) {
    // A multi-selection list moves the caret and anchor and adds the item, without clearing the
    // others.
    SetCaretIndex(value);
    FAnchor = value;
    if (value >= 0) SetItemSelectedFlag(value, true);
  } else {
    if (value == FItemIndex) return;
    if (FItemIndex >= 0) SetItemSelectedFlag(FItemIndex, false);
    FItemIndex = value;
    if (value >= 0) SetItemSelectedFlag(value, true);
    SetCaretIndex(value);
    FAnchor = value;
  }
  if (value >= 0) ScrollIntoView(value);
}

void TCustomListBox::SetCaretIndex(Integer index) {
  if (index < -1 || index >= Count()) index = -1;
  if (index == FCaret) return;
  // Both the old and the new caret rows are repainted, so the focus mark moves.
  InvalidateItem(FCaret);
  FCaret = index;
  InvalidateItem(FCaret);
}

bool TCustomListBox::Selected(Integer index) const {
  CheckIndex(index);
  return FItems->Item(index).Selected;
}

void TCustomListBox::SetSelected(Integer index, bool value) {
  CheckIndex(index);
  if (!FMultiSelect) {
    // Without multi-selection, clearing an item that is not the current one does nothing.
    if (value) SetItemIndex(index);
    else if (FItemIndex == index) SetItemIndex(-1);
    return;
  }
  SetItemSelectedFlag(index, value);
}

Integer TCustomListBox::SelCount() const {
  // -1 tells a single-selection list apart from one with nothing selected.
  if (!FMultiSelect) return -1;
  Integer n = 0;
  for (Integer i = 0; i < Count(); ++i)
    if (FItems->Item(i).Selected) ++n;
  return n;
}

void TCustomListBox::SetMultiSelect(bool value) {
  if (value == FMultiSelect) return;
  FMultiSelect = value;
  if (!value) {
    // One selected item stays: the focused one when it is selected, else the first.
    Integer keep = FCaret >= 0 && FItems->Item(FCaret).Selected ? FCaret : -1;
    for (Integer i = 0; i < Count() && keep < 0; ++i)
      if (FItems->Item(i).Selected) keep = i;
    for (Integer i = 0; i < Count(); ++i) SetItemSelectedFlag(i, i == keep);
    FItemIndex = keep;
    FCaret = FAnchor = keep;
  }
  // Selection mode is a window style set in CreateParams, so the window must be rebuilt.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomListBox::ClearSelection() {
  if (!FMultiSelect) {
    SetItemIndex(-1);
    return;
  }
  for (Integer i = 0; i < Count(); ++i) SetItemSelectedFlag(i, false);
}

void TCustomListBox::SelectAll() {
  if (!FMultiSelect) return;
  for (Integer i = 0; i < Count(); ++i) SetItemSelectedFlag(i, true);
}

void TCustomListBox::DeleteSelected() {
  // The batch repaints once at the end, and Finally ends it even if a delete raises.
  FItems->BeginUpdate();
  auto end = Finally([&] { FItems->EndUpdate(); });
  // Walking backwards keeps the indices of rows not yet visited from shifting.
  for (Integer i = Count() - 1; i >= 0; --i)
    if (FItems->Item(i).Selected) FItems->Delete(i);
}

void TCustomListBox::SelectOnly(Integer index) {
  for (Integer i = 0; i < Count(); ++i) SetItemSelectedFlag(i, i == index);
  if (!FMultiSelect) FItemIndex = index;
}

void TCustomListBox::SelectRange(Integer from, Integer to, bool keepOthers) {
  // Accepts either order: SelectRange(7, 3, ...) selects rows 3 to 7.
  if (from > to) std::swap(from, to);
  for (Integer i = 0; i < Count(); ++i) {
    const bool inside = i >= from && i <= to;
    if (inside) SetItemSelectedFlag(i, true);
    else if (!keepOthers) SetItemSelectedFlag(i, false);
  }
}

void TCustomListBox::SelectionChangedByUser() { Click(); }

// ---- Style and geometry --------------------------------------------------------------------------

void TCustomListBox::SetStyle(TListBoxStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  RemeasureRows();
  if (HandleAllocated()) RecreateWnd();
  ItemsChanged();
}

// At least 1, so the row height never divides by zero.
Integer TCustomListBox::StandardItemHeight() { return std::max<Integer>(FontCharHeight(Font()), 1); }

Integer TCustomListBox::ItemHeight() {
  if (FStyle != lbStandard) return FItemHeight;
  // -1 marks the cached standard height as stale; RemeasureRows sets it.
  if (FStandardHeight < 0) FStandardHeight = StandardItemHeight();
  return FStandardHeight;
}

void TCustomListBox::SetItemHeight(Integer value) {
  CheckPropertyRange("ItemHeight", value, 1, MaxControlExtent);
  if (value == FItemHeight) return;
  FItemHeight = value;
  // A standard list draws at the font height, so the stored value takes effect only when an
  // owner-draw style is chosen.
  if (FStyle == lbStandard) return;
  RemeasureRows();
  ItemsChanged();
}

void TCustomListBox::RemeasureRows() {
  FStandardHeight = -1;
  for (Integer i = 0; i < Count(); ++i) FItems->Item(i).Height = -1;
}

void TCustomListBox::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  inherited::ChangeScale(m, d, isDpiChange);
  if (m == d) return;
  // Example: 16 scaled by 144/96 gives 24; the result never drops below 1.
  FItemHeight = std::max(1, MulDiv(FItemHeight, m, d));
  RemeasureRows();
  ItemsChanged();
}

Integer TCustomListBox::MeasureRow(Integer index) {
  TMeasureItemStruct measure;
  measure.CtlType = ODT_LISTBOX;
  measure.itemID = static_cast<Cardinal>(index);
  measure.itemHeight = static_cast<Cardinal>(ItemHeight());
  measure.itemData = reinterpret_cast<NativeUInt>(FItems->Item(index).Object);
  // The handler gets ItemHeight as the default and may change it; the answer is clamped to
  // 1..32767.
  Perform(CN_MEASUREITEM, 0, &measure);
  return std::clamp<Integer>(static_cast<Integer>(measure.itemHeight), 1, 32767);
}

Integer TCustomListBox::RowHeight(Integer index) {
  if (FStyle != lbOwnerDrawVariable) return ItemHeight();
  TListItem& item = FItems->Item(index);
  if (item.Height < 0) {
    const Integer height = MeasureRow(index);
    // Measuring may have changed the items (an event handler): read the record again.
    if (index < Count()) FItems->Item(index).Height = height;
    return height;
  }
  return item.Height;
}

TRect TCustomListBox::ItemRect(Integer index) {
  if (index < 0 || index >= Count()) return TRect();
  Integer y = 0;
  if (FStyle != lbOwnerDrawVariable) {
    // Example: top 3, row 5, height 16 puts the row at y 32; rows above the top get negative y.
    y = (index - FTopIndex) * ItemHeight();
  } else if (index >= FTopIndex) {
    for (Integer i = FTopIndex; i < index; ++i) y += RowHeight(i);
  } else {
    for (Integer i = index; i < FTopIndex; ++i) y -= RowHeight(i);
  }
  return TRect(0, y, ClientWidth(), y + RowHeight(index));
}

Integer TCustomListBox::ItemAtPos(TPoint pos, bool existing) {
  if (!ClientRect().Contains(pos)) return -1;
  Integer y = 0;
  for (Integer i = FTopIndex; i < Count(); ++i) {
    y += RowHeight(i);
    if (pos.Y < y) return i;
  }
  // With existing false a point below the last row answers Count(), the place after the end.
  return existing ? -1 : Count();
}

Integer TCustomListBox::LastTopIndex() {
  const Integer count = Count();
  if (count == 0) return 0;
  const Integer room = ClientHeight();
  // Example: 10 items, client 50 high, rows 16 high fit 3 rows, so the highest top is 7; at least
  // one row always counts as fitting.
  if (FStyle != lbOwnerDrawVariable) return std::max(0, count - std::max(1, room / ItemHeight()));
  Integer top = count, used = 0;
  while (top > 0 && used + RowHeight(top - 1) <= room) used += RowHeight(--top);
  return std::min(top, count - 1);
}

void TCustomListBox::SetTopIndex(Integer value) {
  // Every scroll request is clamped here, so callers may pass any value.
  value = std::clamp(value, 0, std::max(0, LastTopIndex()));
  if (value == FTopIndex) return;
  FTopIndex = value;
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::ScrollIntoView(Integer index) {
  if (index < 0 || index >= Count()) return;
  if (index <= FTopIndex) {
    SetTopIndex(index);
    return;
  }
  const Integer room = ClientHeight();
  // Already fully visible at its place: no scroll.
  if (ItemRect(index).Bottom <= room) return;
  // The smallest top that shows the whole item at the bottom.
  Integer top = index, used = RowHeight(index);
  while (top > 0 && used + RowHeight(top - 1) <= room) used += RowHeight(--top);
  SetTopIndex(top);
}

void TCustomListBox::InvalidateItem(Integer index) {
  if (!HandleAllocated() || index < 0 || index >= Count() || FUpdating) return;
  const TRect r = ItemRect(index);
  // Rows outside the visible client area need no repaint.
  if (r.Bottom <= 0 || r.Top >= ClientHeight()) return;
  InvalidateRect(FHandle, &r, false);
}

void TCustomListBox::Resize() {
  inherited::Resize();
  // A resize caused by the scroll bar appearing or disappearing would otherwise re-enter
  // UpdateScrollBar.
  if (FUpdatingBar) return;
  FTopIndex = std::clamp(FTopIndex, 0, std::max(0, LastTopIndex()));
  UpdateScrollBar();
}

void TCustomListBox::UpdateScrollBar() {
  if (!HandleAllocated() || FUpdatingBar || FUpdating) return;
  // Showing or hiding the bar resizes the client area: no second round from there.
  FUpdatingBar = true;
  auto done = Finally([&] { FUpdatingBar = false; });
  const Integer count = Count();
  TScrollInfo info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = std::max(0, count - 1);
  // The page is the number of rows at the highest top; with 10 items and top 7 it is 3, so the
  // thumb can reach the end.
  info.nPage = static_cast<Cardinal>(std::max(1, count - LastTopIndex()));
  info.nPos = FTopIndex;
  SetScrollInfo(FHandle, SB_VERT, info, true);
}

void TCustomListBox::WMVScroll(TWMScroll& message) {
  // One row fewer than a page, so a row stays visible across a page scroll; never below 1.
  const Integer page = std::max(1, static_cast<Integer>(Count() - LastTopIndex()) - 1);
  switch (message.ScrollCode()) {
    case SB_LINEUP: SetTopIndex(FTopIndex - 1); break;
    case SB_LINEDOWN: SetTopIndex(FTopIndex + 1); break;
    case SB_PAGEUP: SetTopIndex(FTopIndex - page); break;
    case SB_PAGEDOWN: SetTopIndex(FTopIndex + page); break;
    case SB_TOP: SetTopIndex(0); break;
    // Count() is beyond the range and is clamped to the highest top.
    case SB_BOTTOM: SetTopIndex(Count()); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      TScrollInfo info;
      info.fMask = SIF_TRACKPOS;
      // The thumb's dragged position is read from the bar, since the message carries only a 16-bit
      // position.
      if (GetScrollInfo(FHandle, SB_VERT, info)) SetTopIndex(info.nTrackPos);
      break;
    }
    default: break;
  }
}

void TCustomListBox::CMFontChanged(TMessage& message) {
  Inherited(message);
  RemeasureRows();
  ItemsChanged();
}

void TCustomListBox::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
  // RDW_FRAME also repaints the border outside the client area.
  if (HandleAllocated()) RedrawWindow(FHandle, nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
}

// ---- What the list answers -----------------------------------------------------------------------

void TCustomListBox::DefaultHandler(TMessage& message) {
  // Most LB_ queries carry the item index in WParam.
  const Integer index = static_cast<Integer>(message.WParam);
  const bool valid = index >= 0 && index < Count();
  switch (message.Msg) {
    case LB_GETCOUNT: message.Result = Count(); return;
    case LB_GETTOPINDEX: message.Result = FTopIndex; return;
    case LB_SETTOPINDEX: SetTopIndex(index); message.Result = 0; return;
    // Like ItemIndex, a multi-selection list reports its caret.
    case LB_GETCURSEL: message.Result = FMultiSelect ? FCaret : FItemIndex; return;
    case LB_SETCURSEL: SetItemIndex(index); message.Result = valid ? index : LB_ERR; return;
    case LB_GETCARETINDEX: message.Result = FCaret; return;
    case LB_SETCARETINDEX: SetCaretIndex(index); message.Result = valid ? 0 : LB_ERR; return;
    case LB_GETSELCOUNT: message.Result = FMultiSelect ? SelCount() : LB_ERR; return;
    case LB_GETSEL: message.Result = valid ? (FItems->Item(index).Selected ? 1 : 0) : LB_ERR; return;
    case LB_SETSEL: {
      const Integer target = static_cast<Integer>(message.LParam);
      if (!FMultiSelect) {
        message.Result = LB_ERR;
        return;
      }
      // LParam -1 applies the WParam state to every item.
      if (target == -1) {
        for (Integer i = 0; i < Count(); ++i) SetItemSelectedFlag(i, message.WParam != 0);
      } else if (target >= 0 && target < Count()) {
        SetItemSelectedFlag(target, message.WParam != 0);
      } else {
        message.Result = LB_ERR;
        return;
      }
      message.Result = 0;
      return;
    }
    case LB_GETTEXT:
      if (!valid) {
        message.Result = LB_ERR;
        return;
      }
      // LParam is read as a String pointer, not a character buffer; the result is the text length
      // either way.
      if (auto* text = reinterpret_cast<String*>(message.LParam)) *text = FItems->Item(index).Text;
      message.Result = Length(FItems->Item(index).Text);
      return;
    case LB_GETTEXTLEN: message.Result = valid ? Length(FItems->Item(index).Text) : LB_ERR; return;
    case LB_GETITEMRECT:
      if (!valid) {
        message.Result = LB_ERR;
        return;
      }
      if (auto* r = reinterpret_cast<TRect*>(message.LParam)) *r = ItemRect(index);
      message.Result = 1;
      return;
    // An invalid index answers the general item height instead of an error.
    case LB_GETITEMHEIGHT: message.Result = valid ? RowHeight(index) : ItemHeight(); return;
    case LB_ITEMFROMPOINT: {
      const Integer found = ItemAtPos(LParamToPoint(message.LParam), true);
      message.Result = found >= 0 ? found : LB_ERR;
      return;
    }
    default: break;
  }
  // Messages not answered here go on to the inherited handler.
  inherited::DefaultHandler(message);
}

}  // namespace vcl

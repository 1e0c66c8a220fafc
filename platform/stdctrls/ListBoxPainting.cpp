// How the list box paints: every visible item through the owner-draw protocol, the space below
// the items, and the frame in the themed and styled looks.
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/ListItemText.h"

namespace vcl {

TListLook TCustomListBox::Look() { return ListLookFor(this); }

// Rows are drawn from TopIndex down to the client bottom; the last may be cut off.
void TCustomListBox::Paint() {
  const TListLook look = Look();
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  const TRect client = ClientRect();
  Integer y = 0;
  const bool focused = Focused();
  for (Integer i = FTopIndex; i < Count() && y < client.Bottom; ++i) {
    // Measuring a variable row can fire OnMeasureItem, hence the count check after it.
    const Integer height = RowHeight(i);
    if (i >= Count()) break;  // a measuring handler took items away
    Cardinal state = 0;
    if (FItems->Item(i).Selected) state |= ODS_SELECTED;
    // The focus rectangle shows only while the control has the focus.
    if (focused && i == FCaret) state |= ODS_FOCUS;
    if (!Enabled()) state |= ODS_DISABLED;
    DrawRow(dc, i, TRect(0, y, client.Right, y + height), state);
    y += height;
  }
  // The space below the last row is filled with the list's background colour.
  if (y < client.Bottom) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(look.Back);
    canvas->FillRect(TRect(0, y, client.Right, client.Bottom));
  }
  // An empty list shows where the focus is, as the system's does.
  if (Count() == 0 && focused) DrawFocusRect(dc, TRect(0, 0, client.Right, ItemHeight()));
}

void TCustomListBox::DrawRow(HDC dc, Integer index, const TRect& rect, Cardinal itemState) {
  TDrawItemStruct item;
  item.CtlType = ODT_LISTBOX;
  item.itemID = static_cast<Cardinal>(index);
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = itemState;
  item.hwndItem = FHandle;
  item.hDC = dc;
  item.rcItem = rect;
  // itemData carries the item's object, as the system list passes an item's data.
  item.itemData = reinterpret_cast<NativeUInt>(FItems->Item(index).Object);
  // Sent through Perform, so overrides of CNDrawItem in descendants see every row.
  Perform(CN_DRAWITEM, 0, &item);
}

void TCustomListBox::CNDrawItem(TWMDrawItem& message) {
  const TDrawItemStruct* item = message.DrawItemStruct();
  if (!item) return;
  // Only the low 16 bits map to the set; bit n of the mask becomes member n.
  const TOwnerDrawState state = TOwnerDrawState::FromMask(item->itemState & 0xFFFF);
  const Integer index = static_cast<Integer>(item->itemID);
  const TListLook look = Look();
  TCanvas* canvas = Canvas();
  // The canvas draws on the row's DC for the rest of this method.
  TCanvasHandleScope scope(canvas, item->hDC);
  canvas->Font()->Assign(Font());
  canvas->Font()->SetColor(look.Text);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(look.Back);
  if (index >= 0 && state.Contains(odSelected)) {
    canvas->Brush()->SetColor(look.SelBack);
    canvas->Font()->SetColor(look.SelText);
  }
  // Disabled text colour wins over the selected one.
  if (state.Contains(odDisabled)) canvas->Font()->SetColor(look.DisabledText);
  // An index outside the items only gets the background.
  if (index >= 0 && index < Count())
    DrawItem(index, item->rcItem, state);
  else
    canvas->FillRect(item->rcItem);
  // The focus rectangle is drawn after the item, so it lies over what OnDrawItem painted.
  if (state.Contains(odFocused) && !state.Contains(odNoFocusRect)) DrawFocusRect(item->hDC, item->rcItem);
  message.Result = 1;
}

void TCustomListBox::DrawItem(Integer index, TRect rect, TOwnerDrawState state) {
  // The standard style never calls OnDrawItem, even when it is assigned.
  if (OwnerDrawn() && OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  TCanvas* canvas = Canvas();
  canvas->FillRect(rect);
  // The text keeps a 2-pixel margin, scaled with the control.
  DrawDefaultItemText(canvas, rect, FItems->Item(index).Text, ScaleValue(2), UseRightToLeftAlignment());
  canvas->Brush()->SetStyle(bsSolid);
}

void TCustomListBox::CNMeasureItem(TWMMeasureItem& message) {
  TMeasureItemStruct* measure = message.MeasureItemStruct();
  if (!measure) return;
  Integer height = static_cast<Integer>(measure->itemHeight);
  if (FStyle == lbOwnerDrawVariable) MeasureItem(static_cast<Integer>(measure->itemID), height);
  // A handler that sets a negative height gets 0.
  measure->itemHeight = static_cast<Cardinal>(std::max(height, 0));
  message.Result = 1;
}

void TCustomListBox::MeasureItem(Integer index, Integer& height) {
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TCustomListBox::WMNCPaint(TWMNCPaint& message) {
  Inherited(message);
  // The list frame is painted after the default non-client painting, so it shows on top.
  PaintListFrame(this, Look());
}

}  // namespace vcl

// The list view: its settings, the selection and focus, how each view style lays the items
// out, and scrolling.
#include "platform/stdctrls/ListView.h"

#include <algorithm>

#include "platform/rtl/ComponentReference.h"
#include "platform/rtl/Math.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "platform/ui/Application.h"

namespace vcl {

namespace {
constexpr Integer kIconCellWidth = 75;   // the system's icon spacing at 96 dpi
constexpr Integer kLargeImageSize = 32;  // what a view without large images leaves room for
constexpr Integer kTextMargin = 2;
}  // namespace

TCustomListView::TCustomListView(TComponent* owner)
    : TCustomControl(owner), FItems(TListViewItems::Create(this)), FColumns(TListColumns::Create(this)) {
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque, csGestures};
  FWidth = 250;
  FHeight = 150;
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetBorderStyle(bsSingle);
}

TCustomListView::~TCustomListView() {
  // The items go first: their OnDeletion still finds the view whole, and it lays out nothing
  // more.
  FItems->BeginUpdate();
  FItems->Clear();
  FreeAndNil(FItems);
  FreeAndNil(FColumns);
}

void TCustomListView::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  params.Style |= WS_VSCROLL | WS_HSCROLL;
}

void TCustomListView::CreateWnd() {
  inherited::CreateWnd();
  UpdateScrollBars();
}

void TCustomListView::Loaded() {
  inherited::Loaded();
  LayoutChanged();
}

void TCustomListView::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FSmallImages) SetSmallImages(nullptr);
  if (component == FLargeImages) SetLargeImages(nullptr);
}

// ---- Settings ------------------------------------------------------------------------------------

void TCustomListView::SetViewStyle(TViewStyle value) {
  if (value == FViewStyle) return;
  FViewStyle = value;
  FTopLine = 0;
  FScrollX = 0;
  LayoutChanged();
}

void TCustomListView::SetMultiSelect(bool value) {
  if (value == FMultiSelect) return;
  FMultiSelect = value;
  if (value) return;
  TListViewItem* keep = FFocused && FFocused->FSelected ? FFocused : Selected();
  SelectOnly(keep);
}

void TCustomListView::SetRowSelect(bool value) {
  if (value == FRowSelect) return;
  FRowSelect = value;
  Invalidate();
}

void TCustomListView::SetHideSelection(bool value) {
  if (value == FHideSelection) return;
  FHideSelection = value;
  Invalidate();
}

void TCustomListView::SetShowColumnHeaders(bool value) {
  if (value == FShowColumnHeaders) return;
  FShowColumnHeaders = value;
  LayoutChanged();
}

void TCustomListView::SetSmallImages(TCustomImageList* value) {
  if (!ReplaceComponentReference(this, FSmallImages, value)) return;
  FListCellWidth = -1;
  LayoutChanged();
}

void TCustomListView::SetLargeImages(TCustomImageList* value) {
  if (!ReplaceComponentReference(this, FLargeImages, value)) return;
  LayoutChanged();
}

// ---- Notifications from the items ----------------------------------------------------------------

void TCustomListView::ItemAdded(TListViewItem* item) {
  WidenListCell(item);
  LayoutChanged();
}

void TCustomListView::ItemRemoving(TListViewItem* item) {
  if (FEditItem == item) EndEditing(false);
  if (FFocused == item) FFocused = nullptr;
  if (FDropTarget == item) FDropTarget = nullptr;
  if (FAnchor == item) FAnchor = nullptr;
  // The item goes whatever the handler does: a failure is shown, not passed on, so that no
  // item is left half freed.
  try {
    Delete(item);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
}

void TCustomListView::ItemsReordered() {
  if (FItems->Count() == 0) FListCellWidth = -1;
  LayoutChanged();
}

void TCustomListView::ItemChanged(TListViewItem* item, TItemChange change) {
  const Integer width = FListCellWidth;
  if (change == ctText) WidenListCell(item);
  if (width != FListCellWidth && (FViewStyle == vsList || FViewStyle == vsSmallIcon)) LayoutChanged();
  else InvalidateItem(item);
  Change(item, change);
}

void TCustomListView::ItemsUpdating(bool updating) {
  if (!updating) LayoutChanged();
}

void TCustomListView::ColumnsChanged() {
  if (FViewStyle == vsReport) LayoutChanged();
}

void TCustomListView::Change(TListViewItem* item, TItemChange change) {
  if (OnChange) OnChange(this, item, change);
}

void TCustomListView::DoSelectItem(TListViewItem* item, bool selected) {
  if (OnSelectItem) OnSelectItem(this, item, selected);
}

void TCustomListView::Delete(TListViewItem* item) {
  if (OnDeletion) OnDeletion(this, item);
}

void TCustomListView::ColClick(TListColumn* column) {
  if (OnColumnClick) OnColumnClick(this, column);
}

// ---- Selection -----------------------------------------------------------------------------------

void TCustomListView::SetItemSelected(TListViewItem* item, bool value, Integer index) {
  if (!item || item->FSelected == value) return;
  item->FSelected = value;
  InvalidateItem(item, index);
  auto alive = AliveToken();
  Change(item, ctState);
  if (!*alive || item->ListView() != this) return;
  DoSelectItem(item, value);
}

void TCustomListView::SetFocusedItem(TListViewItem* item) {
  if (item == FFocused) return;
  TListViewItem* old = FFocused;
  FFocused = item;
  if (old) {
    old->FFocused = false;
    InvalidateItem(old);
  }
  if (item) {
    item->FFocused = true;
    InvalidateItem(item);
  }
  auto alive = AliveToken();
  if (old) Change(old, ctState);
  if (!*alive) return;
  if (item && item->ListView() == this) Change(item, ctState);
}

void TCustomListView::SelectOnly(TListViewItem* keep) {
  // Deselect first, so that a handler sees at most one item selected in a single selection.
  for (Integer i = 0; i < FItems->Count(); ++i) {
    TListViewItem* item = FItems->Item(i);
    if (item != keep) SetItemSelected(item, false, i);
  }
  if (keep && keep->ListView() == this) SetItemSelected(keep, true);
}

void TCustomListView::SelectRange(Integer from, Integer to, bool keepOthers) {
  if (from > to) std::swap(from, to);
  for (Integer i = 0; i < FItems->Count(); ++i) {
    const bool inside = i >= from && i <= to;
    if (inside) SetItemSelected(FItems->Item(i), true, i);
    else if (!keepOthers) SetItemSelected(FItems->Item(i), false, i);
  }
}

TListViewItem* TCustomListView::Selected() const { return GetNextSelected(nullptr); }

void TCustomListView::SetSelected(TListViewItem* item) {
  if (item && item->ListView() != this) return;
  SelectOnly(item);
  if (item) {
    SetFocusedItem(item);
    FAnchor = item;
  }
}

Integer TCustomListView::SelCount() const {
  Integer n = 0;
  for (Integer i = 0; i < FItems->Count(); ++i)
    if (FItems->Item(i)->FSelected) ++n;
  return n;
}

Integer TCustomListView::ItemIndex() const {
  TListViewItem* item = Selected();
  return item ? item->Index() : -1;
}

void TCustomListView::SetItemIndex(Integer value) {
  SetSelected(value >= 0 && value < FItems->Count() ? FItems->Item(value) : nullptr);
}

void TCustomListView::SetItemFocused(TListViewItem* item) {
  if (item && item->ListView() != this) return;
  SetFocusedItem(item);
}

TListViewItem* TCustomListView::GetNextSelected(TListViewItem* start) const {
  Integer from = start ? FItems->IndexOf(start) + 1 : 0;
  for (Integer i = std::max(from, 0); i < FItems->Count(); ++i)
    if (FItems->Item(i)->FSelected) return FItems->Item(i);
  return nullptr;
}

void TCustomListView::ClearSelection() { SelectOnly(nullptr); }

void TCustomListView::SelectAll() {
  if (!FMultiSelect) return;
  for (Integer i = 0; i < FItems->Count(); ++i) SetItemSelected(FItems->Item(i), true, i);
}

void TCustomListView::SetDropTarget(TListViewItem* item) {
  if (item == FDropTarget) return;
  InvalidateItem(FDropTarget);
  FDropTarget = item;
  InvalidateItem(FDropTarget);
}

// ---- Layout --------------------------------------------------------------------------------------

TSize TCustomListView::ImageSize(TCustomImageList* images, Integer fallback) const {
  if (images) return TSize(images->Width(), images->Height());
  return TSize(fallback, fallback);
}

TCustomImageList* TCustomListView::ImagesFor() const {
  return FViewStyle == vsIcon ? FLargeImages : FSmallImages;
}

Integer TCustomListView::TextHeight() {
  if (FTextHeight < 0) FTextHeight = FontCharHeight(Font());
  return FTextHeight;
}

Integer TCustomListView::RowHeight() {
  const Integer text = TextHeight();
  const Integer image = FSmallImages ? FSmallImages->Height() : 0;
  return std::max(text, image) + ScaleValue(3);
}

Integer TCustomListView::HeaderHeight() {
  if (FViewStyle != vsReport || !FShowColumnHeaders) return 0;
  return TextHeight() + ScaleValue(8);
}

Integer TCustomListView::ColumnsWidth() const {
  Integer width = 0;
  for (Integer i = 0; i < FColumns->Count(); ++i) width += FColumns->Items(i)->Width();
  return width;
}

Integer TCustomListView::CellWidthFor(const String& caption) {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  const Integer text = std::max(ScaleValue(20), canvas->TextWidth(caption));
  const Integer image = FSmallImages ? FSmallImages->Width() + ScaleValue(kTextMargin) : 0;
  return image + text + ScaleValue(4 * kTextMargin);
}

Integer TCustomListView::ListCellWidth() {
  if (FListCellWidth >= 0) return FListCellWidth;
  FListCellWidth = CellWidthFor("");
  for (Integer i = 0; i < FItems->Count(); ++i)
    FListCellWidth = std::max(FListCellWidth, CellWidthFor(FItems->Item(i)->Caption()));
  return FListCellWidth;
}

void TCustomListView::WidenListCell(TListViewItem* item) {
  // An empty caption fits the narrowest cell already.
  if (FListCellWidth >= 0 && !item->Caption().empty())
    FListCellWidth = std::max(FListCellWidth, CellWidthFor(item->Caption()));
}

TCustomListView::TLayout TCustomListView::Layout() {
  TLayout layout;
  const Integer count = FItems->Count();
  const TRect client = ClientRect();
  layout.Top = HeaderHeight();
  const Integer roomWidth = std::max<Integer>(client.Width(), 1);
  const Integer roomHeight = std::max<Integer>(client.Height() - layout.Top, 1);
  switch (FViewStyle) {
    case vsReport:
      layout.CellWidth = FColumns->Count() > 0 ? ColumnsWidth() : client.Width();
      layout.CellHeight = RowHeight();
      break;
    case vsIcon: {
      const TSize image = ImageSize(FLargeImages, ScaleValue(kLargeImageSize));
      layout.CellWidth = std::max(ScaleValue(kIconCellWidth), image.cx + ScaleValue(4 * kTextMargin));
      layout.CellHeight = image.cy + TextHeight() + ScaleValue(10);
      layout.PerLine = std::max<Integer>(1, roomWidth / layout.CellWidth);
      break;
    }
    case vsSmallIcon:
      layout.CellWidth = ListCellWidth();
      layout.CellHeight = RowHeight();
      layout.PerLine = std::max<Integer>(1, roomWidth / layout.CellWidth);
      break;
    case vsList:
      layout.CellWidth = ListCellWidth();
      layout.CellHeight = RowHeight();
      layout.PerLine = std::max<Integer>(1, roomHeight / layout.CellHeight);
      layout.ColumnMajor = true;
      break;
  }
  layout.CellWidth = std::max<Integer>(layout.CellWidth, 1);
  layout.CellHeight = std::max<Integer>(layout.CellHeight, 1);
  layout.Lines = (count + layout.PerLine - 1) / layout.PerLine;
  layout.VisibleLines = layout.ColumnMajor ? roomWidth / layout.CellWidth : roomHeight / layout.CellHeight;
  layout.VisibleLines = std::max<Integer>(layout.VisibleLines, 1);
  return layout;
}

TRect TCustomListView::CellRect(Integer index) {
  if (index < 0 || index >= FItems->Count()) return TRect();
  const TLayout layout = Layout();
  const Integer line = index / layout.PerLine - FTopLine;
  const Integer place = index % layout.PerLine;
  Integer x, y;
  if (layout.ColumnMajor) {
    x = line * layout.CellWidth;
    y = layout.Top + place * layout.CellHeight;
  } else {
    x = place * layout.CellWidth - FScrollX;
    y = layout.Top + line * layout.CellHeight;
  }
  return TRect(x, y, x + layout.CellWidth, y + layout.CellHeight);
}

TRect TCustomListView::ItemPartRect(Integer index, TDisplayCode code) {
  TRect cell = CellRect(index);
  if (cell.IsEmpty()) return cell;
  TListViewItem* item = FItems->Item(index);
  const Integer margin = ScaleValue(kTextMargin);
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  if (FViewStyle == vsIcon) {
    const TSize image = ImageSize(FLargeImages, ScaleValue(kLargeImageSize));
    const Integer imageLeft = cell.Left + (cell.Width() - image.cx) / 2;
    const TRect icon(imageLeft, cell.Top + margin, imageLeft + image.cx, cell.Top + margin + image.cy);
    const Integer textWidth = std::min<Integer>(canvas->TextWidth(item->Caption()) + 2 * margin, cell.Width());
    const Integer textLeft = cell.Left + (cell.Width() - textWidth) / 2;
    const TRect label(textLeft, icon.Bottom + margin, textLeft + textWidth,
                      icon.Bottom + margin + TextHeight() + margin);
    switch (code) {
      case drIcon: return icon;
      case drLabel: return label;
      case drSelectBounds: return TRect(std::min(icon.Left, label.Left), icon.Top, std::max(icon.Right, label.Right),
                                        label.Bottom);
      default: return cell;
    }
  }
  // A row: the image at the left, then the caption; the report's first column holds both.
  const Integer right = FViewStyle == vsReport && FColumns->Count() > 0
                            ? cell.Left + FColumns->Items(0)->Width()
                            : cell.Right;
  const Integer imageWidth = FSmallImages ? FSmallImages->Width() : 0;
  const TRect icon(cell.Left + margin, cell.Top, std::min(cell.Left + margin + imageWidth, right), cell.Bottom);
  const Integer textLeft = imageWidth ? icon.Right + margin : cell.Left;
  const Integer textRight = std::min<Integer>(textLeft + canvas->TextWidth(item->Caption()) + 2 * margin, right);
  const TRect label(textLeft, cell.Top, std::max(textLeft, textRight), cell.Bottom);
  switch (code) {
    case drIcon: return icon;
    case drLabel: return label;
    case drSelectBounds:
      if (FViewStyle == vsReport && FRowSelect) return cell;
      return TRect(imageWidth ? icon.Left : label.Left, cell.Top, label.Right, cell.Bottom);
    default:
      if (FViewStyle == vsReport && !FRowSelect) return TRect(cell.Left, cell.Top, right, cell.Bottom);
      return cell;
  }
}

TListViewItem* TCustomListView::GetItemAt(Integer x, Integer y) {
  const TPoint p(x, y);
  if (!ClientRect().Contains(p) || y < HeaderHeight()) return nullptr;
  const TLayout layout = Layout();
  Integer line, place;
  if (layout.ColumnMajor) {
    line = x / layout.CellWidth + FTopLine;
    place = (y - layout.Top) / layout.CellHeight;
  } else {
    if (x + FScrollX < 0) return nullptr;
    line = (y - layout.Top) / layout.CellHeight + FTopLine;
    place = (x + FScrollX) / layout.CellWidth;
  }
  if (place >= layout.PerLine) return nullptr;
  const Integer index = line * layout.PerLine + place;
  if (index < 0 || index >= FItems->Count()) return nullptr;
  // A report without RowSelect knows the first column as the item; the icons their picture
  // and caption.
  const TDisplayCode part = FViewStyle == vsIcon ? drSelectBounds : drBounds;
  return ItemPartRect(index, part).Contains(p) ? FItems->Item(index) : nullptr;
}

TListViewItem* TCustomListView::TopItem() {
  const Integer index = FTopLine * Layout().PerLine;
  return index < FItems->Count() ? FItems->Item(index) : nullptr;
}

Integer TCustomListView::VisibleRowCount() {
  const TLayout layout = Layout();
  return layout.VisibleLines * layout.PerLine;
}

TRect TCustomListView::HeaderRect() {
  const Integer height = HeaderHeight();
  return height ? TRect(0, 0, ClientWidth(), height) : TRect();
}

TRect TCustomListView::ColumnRect(Integer index) {
  if (index < 0 || index >= FColumns->Count() || HeaderHeight() == 0) return TRect();
  Integer left = -FScrollX;
  for (Integer i = 0; i < index; ++i) left += FColumns->Items(i)->Width();
  return TRect(left, 0, left + FColumns->Items(index)->Width(), HeaderHeight());
}

Integer TCustomListView::ColumnAtPos(TPoint pos) {
  for (Integer i = 0; i < FColumns->Count(); ++i)
    if (ColumnRect(i).Contains(pos)) return i;
  return -1;
}

// ---- Scrolling -----------------------------------------------------------------------------------

Integer TCustomListView::LastTopLine() {
  const TLayout layout = Layout();
  return std::max<Integer>(0, layout.Lines - layout.VisibleLines);
}

void TCustomListView::SetTopLine(Integer value) {
  value = std::clamp<Integer>(value, 0, LastTopLine());
  if (value == FTopLine) return;
  // The edit stays over its caption: scrolling ends the editing.
  if (FEditItem) EndEditing(true);
  FTopLine = value;
  UpdateScrollBars();
  Invalidate();
}

void TCustomListView::SetScrollX(Integer value) {
  const Integer room = FViewStyle == vsReport ? std::max<Integer>(0, ColumnsWidth() - ClientWidth()) : 0;
  value = std::clamp<Integer>(value, 0, room);
  if (value == FScrollX) return;
  if (FEditItem) EndEditing(true);
  FScrollX = value;
  UpdateScrollBars();
  Invalidate();
}

void TCustomListView::Scroll(Integer dx, Integer dy) {
  const TLayout layout = Layout();
  if (layout.ColumnMajor) {
    SetTopLine(FTopLine + dx / layout.CellWidth);
    return;
  }
  SetScrollX(FScrollX + dx);
  SetTopLine(FTopLine + dy / layout.CellHeight);
}

void TCustomListView::ScrollIntoView(Integer index, bool partialOK) {
  if (index < 0 || index >= FItems->Count()) return;
  const TLayout layout = Layout();
  const Integer line = index / layout.PerLine;
  if (line < FTopLine) SetTopLine(line);
  else if (line >= FTopLine + layout.VisibleLines && !(partialOK && line == FTopLine + layout.VisibleLines))
    SetTopLine(line - layout.VisibleLines + 1);
}

void TCustomListView::UpdateScrollBars() {
  if (!HandleAllocated() || FUpdatingBars || FItems->UpdateCount() > 0) return;
  // Showing or hiding a bar resizes the client area: no second round from there.
  FUpdatingBars = true;
  auto done = Finally([&] { FUpdatingBars = false; });
  const TLayout layout = Layout();
  TScrollInfo lines;
  lines.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  lines.nMin = 0;
  lines.nMax = std::max<Integer>(0, layout.Lines - 1);
  lines.nPage = static_cast<Cardinal>(layout.VisibleLines);
  lines.nPos = FTopLine;
  TScrollInfo none;
  none.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (layout.ColumnMajor) {
    SetScrollInfo(FHandle, SB_VERT, none, true);
    SetScrollInfo(FHandle, SB_HORZ, lines, true);
    return;
  }
  SetScrollInfo(FHandle, SB_VERT, lines, true);
  TScrollInfo across = none;
  if (FViewStyle == vsReport) {
    across.nMax = std::max<Integer>(0, ColumnsWidth() - 1);
    across.nPage = static_cast<Cardinal>(std::max<Integer>(1, ClientWidth()));
    across.nPos = FScrollX;
  }
  SetScrollInfo(FHandle, SB_HORZ, across, true);
}

void TCustomListView::LayoutChanged() {
  if (FItems->UpdateCount() > 0) return;
  FTopLine = std::clamp<Integer>(FTopLine, 0, LastTopLine());
  if (FViewStyle == vsReport) FScrollX = std::clamp<Integer>(FScrollX, 0, std::max(0, ColumnsWidth() - ClientWidth()));
  else FScrollX = 0;
  UpdateScrollBars();
  Invalidate();
}

void TCustomListView::Resize() {
  inherited::Resize();
  if (FUpdatingBars) return;
  LayoutChanged();
}

void TCustomListView::InvalidateItem(TListViewItem* item, Integer index) {
  if (!item || !HandleAllocated() || FItems->UpdateCount() > 0) return;
  // The report's row reaches across the sub-items.
  TRect r = CellRect(index >= 0 ? index : item->Index());
  if (r.IsEmpty()) return;
  if (FViewStyle == vsReport) {
    r.Left = 0;
    r.Right = ClientWidth();
  }
  InvalidateRect(FHandle, &r, false);
}

void TCustomListView::WMVScroll(TWMScroll& message) {
  const TLayout layout = Layout();
  if (layout.ColumnMajor) return;
  const Integer page = std::max<Integer>(1, layout.VisibleLines);
  switch (message.ScrollCode()) {
    case SB_LINEUP: SetTopLine(FTopLine - 1); break;
    case SB_LINEDOWN: SetTopLine(FTopLine + 1); break;
    case SB_PAGEUP: SetTopLine(FTopLine - page); break;
    case SB_PAGEDOWN: SetTopLine(FTopLine + page); break;
    case SB_TOP: SetTopLine(0); break;
    case SB_BOTTOM: SetTopLine(layout.Lines); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      TScrollInfo info;
      info.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(FHandle, SB_VERT, info)) SetTopLine(info.nTrackPos);
      break;
    }
    default: break;
  }
}

void TCustomListView::WMHScroll(TWMScroll& message) {
  const TLayout layout = Layout();
  // The list scrolls by its columns, the report by pixels.
  const Integer line = layout.ColumnMajor ? 1 : ScaleValue(16);
  const Integer page = layout.ColumnMajor ? layout.VisibleLines : std::max(1, ClientWidth() - line);
  const Integer pos = layout.ColumnMajor ? FTopLine : FScrollX;
  auto go = [&](Integer value) {
    if (layout.ColumnMajor) SetTopLine(value);
    else SetScrollX(value);
  };
  switch (message.ScrollCode()) {
    case SB_LINELEFT: go(pos - line); break;
    case SB_LINERIGHT: go(pos + line); break;
    case SB_PAGELEFT: go(pos - page); break;
    case SB_PAGERIGHT: go(pos + page); break;
    case SB_LEFT: go(0); break;
    case SB_RIGHT: go(MaxInt / 2); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      TScrollInfo info;
      info.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(FHandle, SB_HORZ, info)) go(info.nTrackPos);
      break;
    }
    default: break;
  }
}

void TCustomListView::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  inherited::ChangeScale(m, d, isDpiChange);
  if (m == d) return;
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TListColumn* column = FColumns->Items(i);
    column->SetWidth(MulDiv(column->Width(), m, d));
  }
  FTextHeight = -1;
  FListCellWidth = -1;
  LayoutChanged();
}

void TCustomListView::CMFontChanged(TMessage& message) {
  Inherited(message);
  FTextHeight = -1;
  FListCellWidth = -1;
  LayoutChanged();
}

void TCustomListView::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
  if (HandleAllocated()) RedrawWindow(FHandle, nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace vcl

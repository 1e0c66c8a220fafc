// How each view style lays the items out: the cells of the items in lines (rows, or the list's
// columns), the parts of an item, the column header, and what lies at a point.
#include <algorithm>

#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "platform/stdctrls/ListView.h"

namespace vcl {

namespace {
// The narrowest icon cell before ScaleValue; an image wider than this less the margins widens the
// cell instead.
constexpr Integer kIconCellWidth = 75;   // the system's icon spacing at 96 dpi
constexpr Integer kLargeImageSize = 32;  // what a view without large images leaves room for
// The gap before scaling between image and caption and around the caption; a cell adds four of
// them to its width.
constexpr Integer kTextMargin = 2;
}  // namespace

// ---- Layout --------------------------------------------------------------------------------------

TSize TCustomListView::ImageSize(TCustomImageList* images, Integer fallback) const {
  // A view with no image list still gets a square of fallback pixels on each side, so its cells
  // keep their shape.
  if (images) return TSize(images->Width(), images->Height());
  return TSize(fallback, fallback);
}

TCustomImageList* TCustomListView::ImagesFor() const {
  // Only the icon view draws large images; the small-icon, list and report views draw from the
  // small list, which RowHeight and the row parts also measure.
  return FViewStyle == vsIcon ? FLargeImages : FSmallImages;
}

Integer TCustomListView::TextHeight() {
  // A negative FTextHeight means not measured yet; ChangeScale sets it back to -1 so the next call
  // measures the font again.
  if (FTextHeight < 0) FTextHeight = FontCharHeight(Font());
  return FTextHeight;
}

Integer TCustomListView::RowHeight() {
  const Integer text = TextHeight();
  const Integer image = FSmallImages ? FSmallImages->Height() : 0;
  // A row fits the taller of text and small image plus ScaleValue(3): a text height of 16 and
  // images 20 high give 20 + ScaleValue(3).
  return std::max(text, image) + ScaleValue(3);
}

Integer TCustomListView::HeaderHeight() {
  // Only a report with its headers shown keeps a band at the top; in every other case rows start
  // at y = 0.
  if (FViewStyle != vsReport || !FShowColumnHeaders) return 0;
  return TextHeight() + ScaleValue(8);
}

Integer TCustomListView::ColumnsWidth() const {
  Integer width = 0;
  // The report's full row width, which is also its sideways scroll range.
  for (Integer i = 0; i < FColumns->Count(); ++i) width += FColumns->Items(i)->Width();
  return width;
}

Integer TCustomListView::CellWidthFor(const String& caption) {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  // A caption narrower than ScaleValue(20) still gets that much, so the empty caption gives the
  // narrowest cell.
  const Integer text = std::max(ScaleValue(20), canvas->TextWidth(caption));
  const Integer image = FSmallImages ? FSmallImages->Width() + ScaleValue(kTextMargin) : 0;
  // Where ScaleValue leaves values unchanged, 16-pixel images and a 40-pixel caption give 18 + 40
  // + 8 = 66.
  return image + text + ScaleValue(4 * kTextMargin);
}

Integer TCustomListView::ListCellWidth() {
  // A negative FListCellWidth means not measured; otherwise it is the widest cell over all
  // captions, kept until ChangeScale clears it.
  if (FListCellWidth >= 0) return FListCellWidth;
  // Starting from the empty caption gives a width even when there are no items.
  FListCellWidth = CellWidthFor("");
  for (Integer i = 0; i < FItems->Count(); ++i)
    FListCellWidth = std::max(FListCellWidth, CellWidthFor(FItems->Item(i)->Caption()));
  return FListCellWidth;
}

// Grows the kept width for one caption instead of measuring every item; an unmeasured width is
// left for ListCellWidth to build.
void TCustomListView::WidenListCell(TListViewItem* item) {
  // An empty caption fits the narrowest cell already.
  if (FListCellWidth >= 0 && !item->Caption().empty())
    FListCellWidth = std::max(FListCellWidth, CellWidthFor(item->Caption()));
}

// Works out the cell size for the style, how many cells share a line (PerLine), the number of
// lines, and how many whole lines fit. Lines are rows, except in vsList, where they are columns
// filled from the top down.
TCustomListView::TLayout TCustomListView::Layout() {
  TLayout layout;
  const Integer count = FItems->Count();
  const TRect client = ClientRect();
  layout.Top = HeaderHeight();
  // Both room sizes are at least 1, so a collapsed client still gives at least one cell per line
  // and one visible line.
  const Integer roomWidth = std::max<Integer>(client.Width(), 1);
  const Integer roomHeight = std::max<Integer>(client.Height() - layout.Top, 1);
  switch (FViewStyle) {
    case vsReport:
      // A report cell is a whole row, as wide as all columns together or as the client when there
      // are none; PerLine is not set here.
      layout.CellWidth = FColumns->Count() > 0 ? ColumnsWidth() : client.Width();
      layout.CellHeight = RowHeight();
      break;
    case vsIcon: {
      const TSize image = ImageSize(FLargeImages, ScaleValue(kLargeImageSize));
      layout.CellWidth = std::max(ScaleValue(kIconCellWidth), image.cx + ScaleValue(4 * kTextMargin));
      layout.CellHeight = image.cy + TextHeight() + ScaleValue(10);
      // A client 400 wide with 75-pixel cells holds 5 icons per row; a client narrower than one
      // cell still gets 1.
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
      // A room 200 high with rows 20 high puts 10 items in each column.
      layout.PerLine = std::max<Integer>(1, roomHeight / layout.CellHeight);
      layout.ColumnMajor = true;
      break;
  }
  // Cells at least 1 pixel in size keep the divisions here, in CellRect, GetItemAt and Scroll away
  // from zero.
  layout.CellWidth = std::max<Integer>(layout.CellWidth, 1);
  layout.CellHeight = std::max<Integer>(layout.CellHeight, 1);
  // Rounds up: 23 items at 5 per line need 5 lines.
  layout.Lines = (count + layout.PerLine - 1) / layout.PerLine;
  // Only whole lines count as visible; at least one is kept so paging still moves.
  layout.VisibleLines = layout.ColumnMajor ? roomWidth / layout.CellWidth : roomHeight / layout.CellHeight;
  layout.VisibleLines = std::max<Integer>(layout.VisibleLines, 1);
  return layout;
}

TRect TCustomListView::CellRect(Integer index) {
  if (index < 0 || index >= FItems->Count()) return TRect();
  const TLayout layout = Layout();
  // line is counted from FTopLine, so items above the top get negative coordinates.
  const Integer line = index / layout.PerLine - FTopLine;
  const Integer place = index % layout.PerLine;
  Integer x, y;
  if (layout.ColumnMajor) {
    // The list scrolls by whole columns through FTopLine; FScrollX moves only rows.
    x = line * layout.CellWidth;
    y = layout.Top + place * layout.CellHeight;
  } else {
    x = place * layout.CellWidth - FScrollX;
    y = layout.Top + line * layout.CellHeight;
  }
  return TRect(x, y, x + layout.CellWidth, y + layout.CellHeight);
}

// Returns the icon, label or select-bounds box of an item, or for any other code the area that
// counts as the item; empty for an index out of range.
TRect TCustomListView::ItemPartRect(Integer index, TDisplayCode code) {
  TRect cell = CellRect(index);
  if (cell.IsEmpty()) return cell;
  TListViewItem* item = FItems->Item(index);
  const Integer margin = ScaleValue(kTextMargin);
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  if (FViewStyle == vsIcon) {
    const TSize image = ImageSize(FLargeImages, ScaleValue(kLargeImageSize));
    // Icon view: the image is centred across the cell's top and the caption centred below it,
    // never wider than the cell.
    const Integer imageLeft = cell.Left + (cell.Width() - image.cx) / 2;
    const TRect icon(imageLeft, cell.Top + margin, imageLeft + image.cx, cell.Top + margin + image.cy);
    const Integer textWidth = std::min<Integer>(canvas->TextWidth(item->Caption()) + 2 * margin, cell.Width());
    const Integer textLeft = cell.Left + (cell.Width() - textWidth) / 2;
    const TRect label(textLeft, icon.Bottom + margin, textLeft + textWidth,
                      icon.Bottom + margin + TextHeight() + margin);
    switch (code) {
      case drIcon: return icon;
      case drLabel: return label;
      // The select bounds span the wider of icon and label, from the icon's top to the label's
      // bottom.
      case drSelectBounds: return TRect(std::min(icon.Left, label.Left), icon.Top, std::max(icon.Right, label.Right),
                                        label.Bottom);
      default: return cell;
    }
  }
  // A row: the image at the left, then the caption; the report's first column holds both.
  const Integer right = FViewStyle == vsReport && FColumns->Count() > 0
                            ? cell.Left + FColumns->Items(0)->Width()
                            : cell.Right;
  // right ends the row parts at the first column in a report with columns, else at the cell's
  // edge, so the icon and caption are clipped there.
  const Integer imageWidth = FSmallImages ? FSmallImages->Width() : 0;
  const TRect icon(cell.Left + margin, cell.Top, std::min(cell.Left + margin + imageWidth, right), cell.Bottom);
  // Without small images the caption starts at the cell's left edge.
  const Integer textLeft = imageWidth ? icon.Right + margin : cell.Left;
  const Integer textRight = std::min<Integer>(textLeft + canvas->TextWidth(item->Caption()) + 2 * margin, right);
  // The label never has negative width when textLeft is already past right.
  const TRect label(textLeft, cell.Top, std::max(textLeft, textRight), cell.Bottom);
  switch (code) {
    case drIcon: return icon;
    case drLabel: return label;
    case drSelectBounds:
      if (FViewStyle == vsReport && FRowSelect) return cell;
      // Without row select only the image and the caption's label are selected, not the blank
      // space after the caption.
      return TRect(imageWidth ? icon.Left : label.Left, cell.Top, label.Right, cell.Bottom);
    default:
      // A report without RowSelect reports only the first column as the item.
      if (FViewStyle == vsReport && !FRowSelect) return TRect(cell.Left, cell.Top, right, cell.Bottom);
      return cell;
  }
}

// Reverses CellRect: turns the point into a line and a place in that line, then tests it against
// the item's part, so blank space next to a short caption gives nullptr.
TListViewItem* TCustomListView::GetItemAt(Integer x, Integer y) {
  const TPoint p(x, y);
  // Points outside the client or in the header band hit no item.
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
  // Without this check a point past a line's last cell would fall into the next line's first item.
  if (place >= layout.PerLine) return nullptr;
  const Integer index = line * layout.PerLine + place;
  if (index < 0 || index >= FItems->Count()) return nullptr;
  // A report without RowSelect knows the first column as the item; the icons their picture
  // and caption.
  const TDisplayCode part = FViewStyle == vsIcon ? drSelectBounds : drBounds;
  // Uses the icon's select bounds or the row's hit area, as the comment above sets out.
  return ItemPartRect(index, part).Contains(p) ? FItems->Item(index) : nullptr;
}

TListViewItem* TCustomListView::TopItem() {
  // The first item of the top line, or nullptr when there are no items.
  const Integer index = FTopLine * Layout().PerLine;
  return index < FItems->Count() ? FItems->Item(index) : nullptr;
}

Integer TCustomListView::VisibleRowCount() {
  const TLayout layout = Layout();
  // Counts cells, not lines: 4 visible rows of 5 icons give 20.
  return layout.VisibleLines * layout.PerLine;
}

TRect TCustomListView::HeaderRect() {
  const Integer height = HeaderHeight();
  // An empty rect whenever HeaderHeight is 0, that is outside a report showing headers.
  return height ? TRect(0, 0, ClientWidth(), height) : TRect();
}

TRect TCustomListView::ColumnRect(Integer index) {
  if (index < 0 || index >= FColumns->Count() || HeaderHeight() == 0) return TRect();
  // Columns start at -FScrollX, so the header moves sideways with the report rows.
  Integer left = -FScrollX;
  for (Integer i = 0; i < index; ++i) left += FColumns->Items(i)->Width();
  return TRect(left, 0, left + FColumns->Items(index)->Width(), HeaderHeight());
}

Integer TCustomListView::ColumnAtPos(TPoint pos) {
  for (Integer i = 0; i < FColumns->Count(); ++i)
    if (ColumnRect(i).Contains(pos)) return i;
  // -1 when the point lies in no column, including below the header band.
  return -1;
}

}  // namespace vcl
